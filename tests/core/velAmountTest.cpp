#include "velAmount.h"
#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
const wxString nbsp(wxUniChar(0x00A0));
const wxString narrowNbsp(wxUniChar(0x202F));

// The stored form must not follow the process locale: run under C and under French.
class velStoredAmount : public testing::TestWithParam<const char*>
{
};

TEST_P(velStoredAmount, ReadsCThenFrenchNotation)
{
    velLocaleScope locale(GetParam());
    ASSERT_TRUE(locale.ok()) << GetParam();
    struct Case
    {
        const char* text;
        double value;
        bool logged;
    };
    const Case cases[] = {
        {"12345.5", 12345.5, false},
        {"-12.5", -12.5, false},
        {"1e-05", 1e-05, false},
        {"1.5E+20", 1.5e20, false},
        {"-0", 0, false},
        {"123456789012.34", 123456789012.34, false},
        {"1e400", 0, true},         // out of range
        {"1.", 1, false},          // read by the locale, as before
        {"--1", 0, true},
        {"1,5", 1.5, false},       // French notation accepted silently
        {"1,234", 1.234, false},   // never read as a C-locale group separator
        {"1 234,5", 1234.5, false}, // French with a plain space between groups
        {"", 0, false},
        {"abc", 0, true},
        {"12abc", 0, true},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        EXPECT_DOUBLE_EQ(velDoubleFromCLocale(c.text), c.value) << c.text;
        EXPECT_DOUBLE_EQ(velDoubleFromCOrFrLocale(c.text), c.value) << c.text;
        EXPECT_DOUBLE_EQ(velStringToDouble(c.text), c.value) << c.text;
        if (c.logged)
        {
            const velLogRecord expected{wxLOG_Error, wxString("E27k Cannot convert this amount: ") + c.text};
            EXPECT_EQ(log.records(), std::vector<velLogRecord>(3, expected));
        }
        else
            EXPECT_TRUE(log.records().empty()) << c.text;
    }
}

TEST_P(velStoredAmount, PlainDecimalsReadAsTheCLocaleReadsThem)
{
    velLocaleScope locale(GetParam());
    for (const char* text : {"0.1", "-1234.56", "123456789012345", "0.30000000000000004", "007",
                             "-0", "99999999999999999999.5", "1.", ".5", "-.5", "1.2.3", "--1"})
    {
        bool cOk = false;
        const double c = QLocale::c().toDouble(QString::fromLatin1(text), &cOk);
        double value = -1;
        EXPECT_EQ(velGetCLocalDouble(text, &value), cOk) << text;
        if (cOk)
        {
            EXPECT_EQ(value, c) << text;
            EXPECT_EQ(std::signbit(value), std::signbit(c)) << text;
            EXPECT_EQ(velDoubleFromCLocale(text), c) << text;
        }
    }
}

TEST_P(velStoredAmount, WritesFifteenDigitsWithAPoint)
{
    velLocaleScope locale(GetParam());
    ASSERT_TRUE(locale.ok()) << GetParam();
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {12345.5, "12345.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-1234567.25, "-1234567.25"},
        {0, "0"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(velDoubleToCLocale(c.value), c.text);
        EXPECT_EQ(velCurrentToCLocale(velDoubleToCurrentLocale(c.value)), c.text);
    }
}

TEST_P(velStoredAmount, CLocaleOnlyTests)
{
    velLocaleScope locale(GetParam());
    velTestLog log;
    double value = 7;
    EXPECT_TRUE(velIsCLocalDouble("12.5"));
    EXPECT_TRUE(velIsCLocalDouble(""));
    EXPECT_FALSE(velIsCLocalDouble("12,5"));
    EXPECT_FALSE(velIsCLocalDouble("1,234"));
    EXPECT_FALSE(velGetCLocalDouble("12,5", &value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(velGetCLocalDouble("", &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(velGetCLocalDouble("-3.25", &value));
    EXPECT_EQ(value, -3.25);
    EXPECT_TRUE(log.records().empty());
}

INSTANTIATE_TEST_SUITE_P(ProcessLocales, velStoredAmount,
                         testing::Values("C", "fr_FR.UTF-8", "en_US.UTF-8"));

TEST(velDisplayedAmount, FollowsTheInterfaceLocaleWithPlainSpaces)
{
    struct Case
    {
        const char* locale;
        double value;
        const char* displayed;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", 12345.5, "12 345,5"},
        {"fr_FR.UTF-8", -1234567.25, "-1 234 567,25"},
        {"fr_FR.UTF-8", 0.1 + 0.2, "0,3"},
        {"en_US.UTF-8", 12345.5, "12,345.5"},
        {"C", 12345.5, "12345.5"},
    };
    for (const auto& c : cases)
    {
        velLocaleScope locale(c.locale);
        const wxString displayed = velDoubleToCurrentLocale(c.value);
        EXPECT_EQ(displayed, c.displayed) << c.locale;
        EXPECT_EQ(displayed.Find(nbsp), wxNOT_FOUND);
        EXPECT_EQ(displayed.Find(narrowNbsp), wxNOT_FOUND);
        EXPECT_EQ(velCToCurrentLocale(velDoubleToCLocale(c.value)), c.displayed) << c.locale;
    }
}

TEST(velDisplayedAmount, ReadsBackWhatItShows)
{
    velLocaleScope locale("fr_FR.UTF-8");
    velTestLog log;
    double value = 0;
    EXPECT_TRUE(velGetCurrentLocalDouble("12 345,5", &value));
    EXPECT_EQ(value, 12345.5);
    EXPECT_TRUE(velGetCurrentLocalDouble("12" + nbsp + "345,5", &value));
    EXPECT_EQ(value, 12345.5);
    EXPECT_EQ(velCurrentToCLocale("12 345,5"), "12345.5");
    EXPECT_EQ(velDoubleFromCurrentLocale("-0,75"), -0.75);
    EXPECT_TRUE(velIsCurrentLocalDouble(""));
    EXPECT_EQ(velCurrentToCLocale(""), "0");
    EXPECT_EQ(velCToCurrentLocale(""), "0");
    EXPECT_TRUE(log.records().empty());
}

TEST(velDisplayedAmount, RefusesTextsWithTheExactMessages)
{
    velLocaleScope locale("fr_FR.UTF-8");
    velTestLog log;
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    velTranslations["is not a valid amount."] = "n'est pas un montant valide.";

    double value = 4;
    EXPECT_FALSE(velGetCurrentLocalDouble("abc", &value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(log.records().empty());

    EXPECT_FALSE(velIsCurrentLocalDouble("abc"));
    EXPECT_EQ(velCurrentToCLocale("1.2.3"), "0");
    EXPECT_EQ(velDoubleFromCurrentLocale("x"), 0);
    EXPECT_EQ(velCToCurrentLocale("y"), "0");
    const std::vector<velLogRecord> expected = {
        {wxLOG_Message, "abc n'est pas un montant valide."},
        {wxLOG_Message, "1.2.3 n'est pas un montant valide."},
        {wxLOG_Error, "E27I Cannot convert this amount: x"},
        {wxLOG_Error, "E26i Cannot convert this amount: y"},
    };
    EXPECT_EQ(log.records(), expected);
}

TEST(velDisplayedAmount, UntranslatedNoticeUsesTheKey)
{
    velLocaleScope locale("en_US.UTF-8");
    velTestLog log;
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    EXPECT_FALSE(velIsCurrentLocalDouble("douze"));
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{"douze is not a valid amount."});
}
} // namespace
