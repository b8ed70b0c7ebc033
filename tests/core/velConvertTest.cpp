/*
 * Tests the conversions between values and text: numbers, booleans and dates to and from strings,
 * wx and Qt strings, XML escaping, identifier checks and appending to an environment list. A
 * failed conversion is expected to log one error carrying its code and the rejected text, and to
 * return a fallback value. Each velTestLog collects the records logged while it lives, so the
 * loops make a new one per case to see only that case's messages.
 */
#include "velConvert.h"
#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace
{
TEST(velNumberText, DoublesUseTheCLocaleWhateverTheProcessLocale)
{
    // A French locale writes a comma as its decimal separator, so matching the C locale's text
    // proves the output ignores the process locale.
    for (const char* name : {"C", "fr_FR.UTF-8"})
    {
        velLocaleScope locale(name);
        // Stops the test when the system lacks the locale, rather than checking under the wrong
        // one.
        ASSERT_TRUE(locale.ok()) << name;
        // The sum is 0.30000000000000004 in binary, so "0.3" shows rounding to 15 significant
        // digits, as 1/3 below does; 1e15 and 0.00001 switch to exponent form while 0.0001 does
        // not.
        EXPECT_EQ(velDoubleToString(0.1 + 0.2), "0.3") << name;
        EXPECT_EQ(velDoubleToString(-12345.678), "-12345.678") << name;
        EXPECT_EQ(velDoubleToString(1e15), "1e+15") << name;
        EXPECT_EQ(velDoubleToString(0.0001), "0.0001") << name;
        EXPECT_EQ(velDoubleToString(0.00001), "1e-05") << name;
        EXPECT_EQ(velDoubleToString(1.0 / 3.0), "0.333333333333333") << name;
    }
}

TEST(velNumberText, LongsBooleansAndBits)
{
    // Zero gives an empty string, not "0".
    EXPECT_EQ(velLongToString(0), "");
    EXPECT_EQ(velLongToString(-3), "-3");
    EXPECT_EQ(velLongToString(12), "12");
    EXPECT_EQ(velBoolToString(true), "true");
    EXPECT_EQ(velBoolToString(false), "false");

    // The log opens only here, so the earlier conversions are not checked for messages.
    velTestLog log;
    EXPECT_EQ(vel01ToBoolString(0), "false");
    EXPECT_EQ(vel01ToBoolString(1), "true");
    EXPECT_TRUE(log.records().empty());
    // Any value other than 0 or 1 gives "false" and logs E345.
    EXPECT_EQ(vel01ToBoolString(2), "false");
    const std::vector<velLogRecord> expected = {{wxLOG_Error, "E345 0 ou 1 attendu, recu: 2"}};
    EXPECT_EQ(log.records(), expected);
}

TEST(velStringToLong, ReadsTheLeadingNumberAndLogsTheRest)
{
    struct Case
    {
        const char* text;
        long value;
        bool logged;
    };
    // Leading blanks, zeros and a sign are accepted; trailing text is logged but the leading
    // number is still returned, as "5 " gives 5; values outside 32 bits give 0 and are logged.
    const Case cases[] = {
        {"007", 7, false},
        {"-5", -5, false},
        {" 5", 5, false},
        {"+42", 42, false},
        {"5 ", 5, true},
        {"12abc", 12, true},
        {"abc", 0, true},
        {"", 0, true},
        {"2147483647", 2147483647L, false},
        {"-2147483648", -2147483647L - 1, false},
        {"2147483648", 0, true}, // beyond 32 bits, even with a 64-bit long
        {"-2147483649", 0, true},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        EXPECT_EQ(velStringToLong(c.text), c.value) << '"' << c.text << '"';
        if (c.logged)
            EXPECT_EQ(log.records(),
                      std::vector<velLogRecord>(
                          {{wxLOG_Error, wxString("E727b Impossible de convertir en long ") + c.text}}));
        else
            EXPECT_TRUE(log.records().empty()) << '"' << c.text << '"';
    }
}

TEST(velStringToBool, AcceptsOnlyTheTwoWordsInAnyCase)
{
    struct Case
    {
        const char* text;
        bool value;
        bool logged;
    };
    // The match ignores case but not blanks, and every refusal returns false with E282.
    const Case cases[] = {
        {"true", true, false}, {"TRUE", true, false}, {"False", false, false},
        {" true", false, true}, {"true ", false, true}, {"1", false, true}, {"", false, true},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        EXPECT_EQ(velStringToBool(c.text), c.value) << '"' << c.text << '"';
        if (c.logged)
            EXPECT_EQ(log.records(),
                      std::vector<velLogRecord>(
                          {{wxLOG_Error, wxString(wxS("E282 Impossible de convertir en booléen: ")) + c.text}}));
        else
            EXPECT_TRUE(log.records().empty());
    }
}

TEST(velDateText, RoundTripsToTheMillisecond)
{
    const wxDateTime date(31, wxDateTime::Mar, 2016, 14, 5, 9, 7);
    // The milliseconds are padded to three digits, 7 becoming "007".
    EXPECT_EQ(velDateTimeToString(date), "2016-03-31 14:05:09:007");

    velTestLog log;
    const wxDateTime back = velStringToDate(velDateTimeToString(date));
    ASSERT_TRUE(back.IsValid());
    // GetValue counts milliseconds, so the round trip must be exact to the millisecond.
    EXPECT_EQ(back.GetValue(), date.GetValue());
    // A summer date in a zone with daylight saving time.
    const wxDateTime summer(1, wxDateTime::Jul, 2024, 0, 0, 0, 999);
    EXPECT_EQ(velStringToDate(velDateTimeToString(summer)).GetValue(), summer.GetValue());
    // Text after a complete match is ignored.
    EXPECT_EQ(velStringToDate("2016-03-31 14:05:09:007 suite").GetValue(), date.GetValue());
    EXPECT_TRUE(log.records().empty());
}

// The same text as the toolkit's formatting of the pattern, whatever the date.
TEST(velDateText, IsTheToolkitsFormat)
{
    // Years of three and five digits check that the width matches the toolkit's own formatting.
    std::vector<wxDateTime> dates = {wxDateTime(1, wxDateTime::Jan, 999, 1, 2, 3, 4),
                                     wxDateTime(1, wxDateTime::Jan, 1000),
                                     wxDateTime(31, wxDateTime::Dec, 9999, 23, 59, 59, 999),
                                     wxDateTime(1, wxDateTime::Jan, 10000, 0, 0, 0, 1)};
    // Every 37 hours and 7 milliseconds over two years, through the changes of the clock.
    for (wxDateTime date(1, wxDateTime::Jan, 2024, 0, 0, 0, 3); date.GetYear() < 2026;
         date += wxTimeSpan(37, 0, 0, 7))
        dates.push_back(date);
    for (const wxDateTime& date : dates)
        EXPECT_EQ(velDateTimeToString(date), date.Format(velDateTimeFormat)) << date.GetValue();
}

TEST(velDateText, RefusesAnIncompleteDate)
{
    // A date without a time, text in another order, and an impossible day such as February 30 are
    // all refused with E272 and the format.
    for (const char* text : {"2016-03-31", "", "31/03/2016 00:00:00:000", "2016-02-30 00:00:00:000"})
    {
        velTestLog log;
        EXPECT_FALSE(velStringToDate(text).IsValid()) << text;
        EXPECT_EQ(log.records(),
                  std::vector<velLogRecord>(
                      {{wxLOG_Error, wxString("E272 Impossible de convertir une date: \"") + text +
                                         "\" avec le format %Y-%m-%d %H:%M:%S:%l"}}));
    }
}

TEST(velStringClasses, ConvertThroughUtf8)
{
    const wxString text = wxString::FromUTF8("Créances «clients» 12 €");
    const QString q = velWxStringToQString(text);
    EXPECT_EQ(q, QString::fromUtf8("Créances «clients» 12 €"));
    EXPECT_EQ(velQStringToWxString(q), text);
    // The Qt side stops at the first NUL.
    const wxString withNul = wxString("ab") + wxUniChar(0) + "cd";
    // The NUL and everything after it are dropped.
    EXPECT_EQ(velWxStringToQString(withNul), QString("ab"));
}

TEST(velXmlEscape, EscapesEveryMarkupCharacterOnce)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"&lt;", "&amp;lt;"},
        {"a<b>\"c\" 'd' & e", "a&lt;b&gt;&quot;c&quot; &apos;d&apos; &amp; e"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        velXmlEscape(text);
        EXPECT_EQ(text, c.escaped);
    }
}

TEST(velIsIdentifier, AcceptsAsciiWordCharactersOnly)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    // The empty string counts as an identifier; an accented letter does not.
    const Case cases[] = {
        {"journal_2", true}, {"", true}, {"a b", false}, {"a-b", false}, {"caissé", false},
    };
    for (const auto& c : cases)
    {
        bool flag = false;
        EXPECT_EQ(velIsIdentifier(wxString::FromUTF8(c.text), &flag), c.ok) << c.text;
        // The flag is set true whatever the result.
        EXPECT_TRUE(flag);
    }
}

TEST(velAppendToEnvList, SeparatesWithOneSemicolon)
{
    struct Case
    {
        const char* before; // nullptr: the variable is absent
        const char* after;
    };
    const Case cases[] = {
        {"a;b", "a;b;c"}, {"a;b;", "a;b;c"}, {"", ";c"}, {nullptr, ";c"},
    };
    for (const auto& c : cases)
    {
        if (c.before)
            wxSetEnv("VEL_TEST_LIST", c.before);
        else
            wxUnsetEnv("VEL_TEST_LIST");
        velAppendToEnvList("VEL_TEST_LIST", "c");
        wxString value;
        EXPECT_TRUE(wxGetEnv("VEL_TEST_LIST", &value));
        EXPECT_EQ(value, c.after);
    }
    // Removes the variable so it does not carry over into later tests.
    wxUnsetEnv("VEL_TEST_LIST");
}
} // namespace
