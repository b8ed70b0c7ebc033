/*
 * Tests for the attribute reader analyzeAttributes and the account-list writer
 * getBudgetAccountsXml. Each test gives the reader a list of tagged texts through Outputs and
 * checks two things: which out-parameters it wrote, and the wx log records that a velTestLog
 * captured during the call.
 */
#include "velSelector.h"
#include "velConvert.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

namespace
{
// The fields start at sentinels: both flags false, the mode "unset" and both dates 2000-01-01. A
// value still equal to its sentinel after the call shows that the reader left it alone.
struct Outputs
{
    bool hasMin = false;
    bool hasMax = false;
    wxString mode = "unset";
    wxDateTime min = wxDateTime(1, wxDateTime::Jan, 2000);
    wxDateTime max = wxDateTime(1, wxDateTime::Jan, 2000);

    // Copies the texts into the wxArrayString that analyzeAttributes takes, then passes the
    // address of each field as an out-parameter.
    void analyze(const std::vector<wxString>& texts)
    {
        wxArrayString list;
        for (const auto& t : texts)
            list.Add(t);
        analyzeAttributes(list, &hasMin, &hasMax, &mode, &min, &max);
    }
};

TEST(analyzeAttributes, EmptyListTouchesNothing)
{
    velTestLog log;
    Outputs out;
    out.analyze({});
    EXPECT_FALSE(out.hasMin);
    EXPECT_FALSE(out.hasMax);
    EXPECT_EQ(out.mode, "unset");
    EXPECT_EQ(out.min.FormatISODate(), "2000-01-01");
    EXPECT_TRUE(log.records().empty());
}

TEST(analyzeAttributes, ReadsTheWindowAndTheMode)
{
    velTestLog log;
    Outputs out;
    // The untagged "virement" and the entry with a leading space are expected to be ignored. min
    // stays at 2016 and no repeat is logged, so a tag only counts when it starts the text.
    out.analyze({"min-date:2016-01-01 00:00:00:000", "virement", "max-date:2016-12-31 23:59:59:999",
                 "flux:TRUE", " min-date:2017-01-01 00:00:00:000"});
    EXPECT_TRUE(out.hasMin);
    EXPECT_TRUE(out.hasMax);
    EXPECT_EQ(out.mode, "flux");
    EXPECT_EQ(velDateTimeToString(out.min), "2016-01-01 00:00:00:000");
    EXPECT_EQ(velDateTimeToString(out.max), "2016-12-31 23:59:59:999");
    EXPECT_TRUE(log.records().empty());
}

TEST(analyzeAttributes, ModeTable)
{
    struct Case
    {
        const char* text;
        const char* mode;
        bool logged;
    };
    // The value after flux: is read without regard to case, as true and TRUE both give flux. FALSE
    // gives stock, and any other word also gives stock but adds one log record.
    const Case cases[] = {
        {"flux:true", "flux", false},
        {"flux:FALSE", "stock", false},
        {"flux:yes", "stock", true},
    };
    for (const auto& c : cases)
    {
        velTestLog log;
        Outputs out;
        out.analyze({c.text});
        EXPECT_EQ(out.mode, c.mode) << c.text;
        EXPECT_EQ(log.records().size(), c.logged ? 1u : 0u) << c.text;
    }
}

TEST(analyzeAttributes, LastOfAKindWinsAndRepeatsAreCounted)
{
    velTestLog log;
    Outputs out;
    // min-date appears twice and flux three times, and the last of each (2017 and true) is kept.
    // One message per repeated tag gives its count; the single max-date is not reported.
    out.analyze({"min-date:2016-01-01 00:00:00:000", "flux:true", "min-date:2017-01-01 00:00:00:000",
                 "flux:false", "flux:true", "max-date:2018-01-01 00:00:00:000"});
    EXPECT_EQ(velDateTimeToString(out.min), "2017-01-01 00:00:00:000");
    EXPECT_EQ(out.mode, "flux");
    const std::vector<velLogRecord> expected = {
        {wxLOG_Message, wxS("E382C L'attribut min-date: est spécifié 2 fois.")},
        {wxLOG_Message, wxS("E382E L'attribut flux: est spécifié 3 fois.")},
    };
    EXPECT_EQ(log.records(), expected);
}

TEST(analyzeAttributes, UnreadableDateRaisesTheFlag)
{
    velTestLog log;
    Outputs out;
    // A date without its time part fails the full format. hasMin is still set but min is left
    // invalid, and the conversion error is logged at error level.
    out.analyze({"min-date:2016-01-01"});
    EXPECT_TRUE(out.hasMin);
    EXPECT_FALSE(out.min.IsValid());
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E272 Impossible de convertir une date: \"2016-01-01\" avec le "
                                    "format %Y-%m-%d %H:%M:%S:%l"});
}

TEST(getBudgetAccountsXml, ListsTheNumbersWithoutTheDeclaration)
{
    wxArrayString numbers;
    // The empty string in the middle must be skipped, not written as a compt with an empty num.
    for (const char* n : {"401", "", "6011"})
        numbers.Add(n);
    EXPECT_EQ(getBudgetAccountsXml(numbers),
              "\n<comptes>\n  <compt num=\"401\"/>\n  <compt num=\"6011\"/>\n</comptes>\n");

    wxArrayString empties;
    // A list holding only empty strings yields a self-closed comptes element, still with a leading
    // newline and no XML declaration.
    empties.Add("");
    empties.Add("");
    EXPECT_EQ(getBudgetAccountsXml(empties), "\n<comptes/>\n");
}
} // namespace
