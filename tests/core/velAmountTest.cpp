/*
 * Conversions between amount texts and numbers are checked case by case: stored C-notation text to
 * and from doubles and whole cents, and displayed locale text to and from values. The stored-form
 * tests are parameterised over the process locale to show it has no effect, while the display
 * tests set the locale each case needs. QLocale::c() serves as the reference reader for plain
 * decimals. Each case also checks what is logged: E-coded errors from converters that fall back to
 * 0, and translated "is not a valid amount." notices from the displayed-form checks.
 */
#include "velAmount.h"
#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
// No-break space, which a locale may use as a group separator.
const wxString nbsp(wxUniChar(0x00A0));
// Narrow no-break space, which a locale may also use as a group separator.
const wxString narrowNbsp(wxUniChar(0x202F));

// The stored form must not follow the process locale: run under C and under French.
class velStoredAmount : public testing::TestWithParam<const char*>
{
};

// The stored form read into a double, C then French (velDoubleFromCLocale, which logs E27k and
// gives 0 for a text it refuses), and in the C locale alone (velGetCLocalDouble, silent).
TEST_P(velStoredAmount, ReadsCThenFrenchNotation)
{
    // Sets the process locale for this test; ok() fails when the locale is not installed.
    velLocaleScope locale(GetParam());
    ASSERT_TRUE(locale.ok()) << GetParam();
    struct Case
    {
        const char* text;
        double value;
        bool logged;
        bool cLocale; // the C locale alone reads it, to the same value
    };
    const Case cases[] = {
        {"12345.5", 12345.5, false, true},
        {"-12.5", -12.5, false, true},
        {"12.5", 12.5, false, true},
        {"-3.25", -3.25, false, true},
        {"1e-05", 1e-05, false, true},
        {"1.5E+20", 1.5e20, false, true},
        {"-0", 0, false, true},
        {"123456789012.34", 123456789012.34, false, true},
        {"1e400", 0, true, false},   // out of range
        {"1e-400", 0, true, false},  // below the least double
        {"1.", 1, false, true},      // read by the locale, as before
        {"+5", 5, false, true},
        {".5", 0.5, false, true},    // C notation only: French refuses it
        {"-.5", -0.5, false, true},
        {" 5", 5, false, true},      // white space around, as the locale reads it
        {"1.005", 1.005, false, true},                     // not whole cents: still read
        {"12345678901234.56", 12345678901234.56, false, true}, // beyond the amount limit
        {"9007199254740993", 9007199254740992.0, false, true}, // the nearest double
        {"--1", 0, true, false},
        {"1,5", 1.5, false, false},       // French notation accepted silently
        {"12,5", 12.5, false, false},
        {"1,234", 1.234, false, false},   // never read as a C-locale group separator
        {"1 234,5", 1234.5, false, false}, // French with a plain space between groups
        {"", 0, false, true},
        {"abc", 0, true, false},
        {"12abc", 0, true, false},
        {"nan", 0, true, false},
        {"inf", 0, true, false},
    };
    // A fresh log for each case, so records belong only to that case.
    for (const auto& c : cases)
    {
        velTestLog log;
        EXPECT_DOUBLE_EQ(velDoubleFromCLocale(c.text), c.value) << c.text;
        if (c.logged)
        {
            const velLogRecord expected{wxLOG_Error, wxString("E27k Cannot convert this amount: ") + c.text};
            EXPECT_EQ(log.records(), std::vector<velLogRecord>{expected});
        }
        else
            EXPECT_TRUE(log.records().empty()) << c.text;
        // Preset to 7 to show that a refused text leaves the output untouched.
        double value = 7;
        EXPECT_EQ(velGetCLocalDouble(c.text, &value), c.cLocale) << c.text;
        EXPECT_EQ(velIsCLocalDouble(c.text), c.cLocale) << c.text;
        EXPECT_DOUBLE_EQ(value, c.cLocale ? c.value : 7) << c.text;
        // After both C readers, the log still holds only the record from velDoubleFromCLocale, so
        // those readers never log.
        EXPECT_EQ(log.records().size(), c.logged ? 1u : 0u) << c.text;
    }
}

TEST_P(velStoredAmount, PlainDecimalsReadAsTheCLocaleReadsThem)
{
    velLocaleScope locale(GetParam());
    for (const char* text : {"0.1", "-1234.56", "123456789012345", "0.30000000000000004", "007",
                             "-0", "99999999999999999999.5", "1.", ".5", "-.5", "1.2.3", "--1",
                             "+5", "+.5", "1.e5", ".5e1", "1e22", "1e23", "9007199254740993",
                             "123456789012345678901234567890", "1e-310", "4.9e-324",
                             "1.7976931348623157e308", "1.8e308", "1e-400", " 5", "5 "})
    {
        bool cOk = false;
        // QLocale's C reader decides what counts as valid and what value it gives.
        const double c = QLocale::c().toDouble(QString::fromLatin1(text), &cOk);
        // Preset to -1, but compared only when the reference reader succeeds.
        double value = -1;
        EXPECT_EQ(velGetCLocalDouble(text, &value), cOk) << text;
        if (cOk)
        {
            EXPECT_EQ(value, c) << text;
            // Equal values would let -0 pass as 0, so the sign bit is compared separately.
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
        bool amount; // a whole number of cents, which velCurrentToCLocale takes back
    };
    const Case cases[] = {
        {12345.5, "12345.5", true},
        {0.1 + 0.2, "0.3", true},
        {1.0 / 3.0, "0.333333333333333", false},
        {-1234567.25, "-1234567.25", true},
        {0, "0", true},
        {-0.0, "0", true},
        {1e-05, "0.00001", false},
        {1e15, "1000000000000000", false},
        {12345678901234.56, "12345678901234.56", false},
        {1e20, "100000000000000000000", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(velDoubleToCLocale(c.value), c.text);
        if (c.amount)
        {
            // Only whole-cent amounts are checked to come back unchanged through the displayed
            // form.
            EXPECT_EQ(velCurrentToCLocale(velDoubleToCurrentLocale(c.value)), c.text);
        }
    }
}

// The stored form read into cents: an amount, C then French, up to the amount limit
// (velReadStoredCents; velStoredToCents logs E27k and gives 0 for a text it refuses), and a
// total, the written C form alone whatever the limit (velReadTotalCents).
TEST_P(velStoredAmount, ReadsWholeCentsUpToTheLimit)
{
    velLocaleScope locale(GetParam());
    ASSERT_TRUE(locale.ok()) << GetParam();
    struct Case
    {
        const char* text;
        bool ok;
        std::int64_t cents;
        bool totalOk;
        std::int64_t total;
    };
    // The limit is 10^13 units, so "10000000000000" reads to velAmountLimitCents. A total ignores
    // this limit but still refuses sub-cent digits, French notation and more than 18 digits of
    // cents: "99999999999999" fails as an amount yet reads as the total 9999999999999900.
    const Case cases[] = {
        {"25000", true, 2500000, true, 2500000},
        {"0.1", true, 10, true, 10},
        {"1.500", true, 150, true, 150},
        {"-12.35", true, -1235, true, -1235},
        {"", true, 0, false, 0},
        {"0.00", true, 0, true, 0},
        {"007.5", true, 750, true, 750},
        {"-0", true, 0, true, 0},
        {"+5", true, 500, true, 500},
        {"1.", true, 100, true, 100},
        {".5", true, 50, true, 50},
        {"-.5", true, -50, true, -50},
        {"5e-2", true, 5, true, 5},
        {"99999999999999", false, 0, true, 9999999999999900},
        {"1.5.0", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"1,5", true, 150, false, 0}, // French notation
        {"1 234,56", true, 123456, false, 0},
        {" 5", true, 500, false, 0}, // read by the C locale
        {"1.5E+3", true, 150000, true, 150000},
        {"10000000000000", true, velAmountLimitCents, true, velAmountLimitCents},
        {"-1e13", true, -velAmountLimitCents, true, -velAmountLimitCents},
        {"10000000000000.01", false, 0, true, velAmountLimitCents + 1},
        {"12345678901234.56", false, 0, true, 1234567890123456},
        {"9999999999999999.99", false, 0, true, 999999999999999999},
        {"-9999999999999999.99", false, 0, true, -999999999999999999},
        {"10000000000000000", false, 0, false, 0}, // 18 digits of cents at most
        {"00000000000000000000000012.5", true, 1250, true, 1250},
        {"1.50000000000000000000000", true, 150, true, 150},
        {"100000000000000000000e-10", true, 1000000000000, true, 1000000000000},
        {"0.10000000000000000000001", false, 0, false, 0},
        {"0e99999", true, 0, true, 0},
        {"1e99999", false, 0, false, 0},
        {"1e-99999", false, 0, false, 0},
        {"1e308", false, 0, false, 0},
        {"1e400", false, 0, false, 0},
        {"nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"-inf", false, 0, false, 0},
        {"0.004", false, 0, false, 0},
        {"1.005", false, 0, false, 0},
        {"1,005", false, 0, false, 0},
        {"1e-05", false, 0, false, 0},
        {"abc", false, 0, false, 0},
    };
    for (const auto& c : cases)
    {
        // Preset to -7 to show a refused text leaves the output untouched.
        std::int64_t cents = -7;
        EXPECT_EQ(velReadStoredCents(c.text, &cents), c.ok) << c.text;
        EXPECT_EQ(cents, c.ok ? c.cents : -7) << c.text;
        std::int64_t total = -7;
        EXPECT_EQ(velReadTotalCents(c.text, &total), c.totalOk) << c.text;
        EXPECT_EQ(total, c.totalOk ? c.total : -7) << c.text;
        // Created after both readers ran, so only velStoredToCents's records are checked. It
        // yields c.cents, which is 0 for every refused case.
        velTestLog log;
        EXPECT_EQ(velStoredToCents(c.text), c.cents) << c.text;
        if (!c.ok)
        {
            const velLogRecord expected{wxLOG_Error,
                                        wxString("E27k Cannot convert this amount: ") + c.text};
            EXPECT_EQ(log.records(), std::vector<velLogRecord>{expected});
        }
        else
            EXPECT_TRUE(log.records().empty()) << c.text;
    }
}

TEST_P(velStoredAmount, WritesEveryCentWithoutExponent)
{
    velLocaleScope locale(GetParam());
    struct Case
    {
        std::int64_t cents;
        const char* text;
    };
    // Trailing zero cents are dropped, as in "0.1". Every digit is written even at 10^17 cents,
    // and the int64 minimum is written in full.
    const Case cases[] = {
        {2500000, "25000"},
        {10, "0.1"},
        {5, "0.05"},
        {-1235, "-12.35"},
        {0, "0"},
        {1234567890123456, "12345678901234.56"},
        {100000000000000000, "1000000000000000"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(velCentsToCLocale(c.cents), c.text);
        std::int64_t back = 0;
        // Only values within the amount limit are read back, since the reader refuses larger ones.
        if (c.cents >= -velAmountLimitCents && c.cents <= velAmountLimitCents)
        {
            EXPECT_TRUE(velReadStoredCents(c.text, &back)) << c.text;
            EXPECT_EQ(back, c.cents) << c.text;
        }
    }
}

TEST(velDisplayedAmount, TypedAmountsAreWholeCentsUpToTheLimit)
{
    velLocaleScope locale("fr_FR.UTF-8");
    // An empty translation table makes the notice use the English key.
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    struct Case
    {
        const char* text;
        bool ok;
        const char* stored;
    };
    const Case cases[] = {
        {"1 234,5", true, "1234.5"},
        {"1,500", true, "1.5"},
        {"10 000 000 000 000", true, "10000000000000"},
        {"", true, "0"},
        {"10 000 000 000 000,01", false, "0"},
        {"1e308", false, "0"},
        {"nan", false, "0"},
        {"inf", false, "0"},
        {"-inf", false, "0"},
        {"0,004", false, "0"},
        {"1,005", false, "0"},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        std::int64_t cents = 0;
        EXPECT_EQ(velGetCurrentLocalCents(c.text, &cents), c.ok) << c.text;
        EXPECT_EQ(velIsCurrentLocalDouble(c.text), c.ok) << c.text;
        EXPECT_EQ(velCurrentToCLocale(c.text), c.stored) << c.text;
        // A refused text yields exactly two identical notices over the three calls; an accepted
        // one yields none.
        const std::vector<wxString> notices(c.ok ? 0 : 2,
                                            wxString(c.text) + " is not a valid amount.");
        EXPECT_EQ(log.texts(wxLOG_Message), notices) << c.text;
    }
}

TEST(velDisplayedAmount, LargeFiguresShowEveryDigit)
{
    struct Case
    {
        const char* locale;
        std::int64_t cents;
        const char* displayed;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", 1234567890123456, "12 345 678 901 234,56"},
        {"en_US.UTF-8", 1234567890123456, "12,345,678,901,234.56"},
        {"en_US.UTF-8", -100000000000000000, "-1,000,000,000,000,000"},
        {"C", 1234567890123456, "12345678901234.56"},
        {"fr_FR.UTF-8", -5, "-0,05"},
    };
    for (const auto& c : cases)
    {
        velLocaleScope locale(c.locale);
        EXPECT_EQ(velCentsToCurrentLocale(c.cents), c.displayed) << c.locale;
        // The double path must give the same text as the cents path.
        EXPECT_EQ(velDoubleToCurrentLocale(double(c.cents) / 100), c.displayed) << c.locale;
        std::int64_t back = 0;
        EXPECT_TRUE(velReadDisplayedTotalCents(c.displayed, &back)) << c.locale;
        EXPECT_EQ(back, c.cents) << c.locale;
    }
    // Totals read back to the cent, whatever the amount limit; nothing else does.
    velLocaleScope locale("fr_FR.UTF-8");
    std::int64_t cents = 7;
    // The no-break space is accepted as a group separator. 1200000000000003 cents lies above the
    // amount limit, but totals ignore that limit.
    EXPECT_TRUE(velReadDisplayedTotalCents("12" + nbsp + "000 000 000 000,03", &cents));
    EXPECT_EQ(cents, 1200000000000003);
    // Each refusal leaves the last value read in place.
    for (const char* text : {"", "0,004", "1,2,3", "12,3 4", "abc", "1e3", " 5"})
        EXPECT_FALSE(velReadDisplayedTotalCents(wxString::FromUTF8(text), &cents)) << text;
    EXPECT_EQ(cents, 1200000000000003);
}

TEST(velDisplayedAmount, NotFiniteNumbersDoNotRead)
{
    velLocaleScope locale("C");
    velTestLog log;
    double value = 4;
    for (const char* text : {"nan", "inf", "-inf", "1e400"})
    {
        EXPECT_FALSE(velGetCurrentLocalDouble(text, &value)) << text;
        EXPECT_FALSE(velGetCLocalDouble(text, &value)) << text;
        EXPECT_EQ(velDoubleFromCLocale(text), 0) << text;
    }
    EXPECT_EQ(value, 4);
    // One error per velDoubleFromCLocale call, four texts in all.
    EXPECT_EQ(log.texts(wxLOG_Error).size(), 4u);
}

// Run under C, French and US English to show the stored form is the same in each.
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
    // Fractions show two decimals, and whole amounts show none, as in "1 200".
    const Case cases[] = {
        {"fr_FR.UTF-8", 12345.5, "12 345,50"}, // the cents in two digits
        {"fr_FR.UTF-8", -1234567.25, "-1 234 567,25"},
        {"fr_FR.UTF-8", 0.1 + 0.2, "0,30"},
        {"fr_FR.UTF-8", 1200, "1 200"}, // a whole amount without decimals
        {"en_US.UTF-8", 12345.5, "12,345.50"},
        {"C", 12345.5, "12345.50"},
    };
    for (const auto& c : cases)
    {
        velLocaleScope locale(c.locale);
        const wxString displayed = velDoubleToCurrentLocale(c.value);
        EXPECT_EQ(displayed, c.displayed) << c.locale;
        EXPECT_EQ(displayed.Find(nbsp), wxNOT_FOUND);
        EXPECT_EQ(displayed.Find(narrowNbsp), wxNOT_FOUND);
        // Going from the stored text to the displayed form gives the same result as formatting the
        // double directly.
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
    // The no-break space is read as a group separator, just as a plain space is.
    EXPECT_TRUE(velGetCurrentLocalDouble("12" + nbsp + "345,5", &value));
    EXPECT_EQ(value, 12345.5);
    EXPECT_EQ(velCurrentToCLocale("12 345,5"), "12345.5");
    EXPECT_EQ(velDoubleFromCurrentLocale("-0,75"), -0.75);
    // An empty text counts as a valid zero in every direction.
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
    // Refusing through this reader logs nothing and leaves the value at 4.
    EXPECT_FALSE(velGetCurrentLocalDouble("abc", &value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(log.records().empty());

    EXPECT_FALSE(velIsCurrentLocalDouble("abc"));
    EXPECT_EQ(velCurrentToCLocale("1.2.3"), "0");
    EXPECT_EQ(velDoubleFromCurrentLocale("x"), 0);
    EXPECT_EQ(velCToCurrentLocale("y"), "0");
    // The display checks log a translated notice after the text. The two converters log errors
    // with distinct codes instead.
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
    // With no translation, the English key follows the refused text.
    EXPECT_FALSE(velIsCurrentLocalDouble("douze"));
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{"douze is not a valid amount."});
}
} // namespace
