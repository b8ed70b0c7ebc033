/*
 * Tests the import of tabular journal rows, from splitting text into fields, through decoding
 * dates and choosing the file's day order, to grouping rows into balanced entries with
 * proceedMvtArray. Most tests are case tables run in a loop, and each failure is tagged with the
 * input text so the failing case can be found. velImport turns literal rows into a table, runs
 * proceedMvtArray with day first, and returns the entries together with every record logged during
 * the run. velLinesOf reduces each line to account, side and amount text so whole entries compare
 * in one expectation. The randomized test checks proceedMvtArray against a reference that
 * rebalances after each line.
 */
#include "veljournal/velJrnImport.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <random>
#include <vector>

namespace
{
// Each text becomes one field, in order. An empty list gives an empty row, which the import
// reports as a short line (see ReportsShortAndUndatedLines).
wxArrayString velFields(std::initializer_list<const char*> items)
{
    wxArrayString fields;
    for (const char* item : items)
        fields.Add(wxString::FromUTF8(item));
    return fields;
}

// Keeps the entries an import built next to what it logged, so a test can check both the result
// and the messages.
struct velImportResult
{
    velArticleObjContainer entries;
    std::vector<velLogRecord> records;
};

// Each inner list is one row of the file, the first being row 1 in the import's messages. The day
// order is always day first here, so month-first reading is only tested through velDecodeLineDate
// and velDayOrderFinder.
velImportResult velImport(std::initializer_list<std::initializer_list<const char*>> lines)
{
    wxVector<wxArrayString> table;
    for (const auto& line : lines)
        table.push_back(velFields(line));
    // The log exists before the import runs, so it holds every message proceedMvtArray emits, and
    // its records are copied out before it is destroyed at return.
    velTestLog log;
    velImportResult result;
    result.entries = proceedMvtArray(table, velDayOrder::dayFirst);
    result.records = log.records();
    return result;
}

// "number side amount" of every line, for short comparisons.
std::vector<wxString> velLinesOf(const velArticle& entry)
{
    std::vector<wxString> lines;
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        // Type 0 prints as D and every other type as C. The amount is the stored text, not a
        // number, so "100.00" and "100" stay distinct in comparisons.
        lines.push_back(line.getNumber() + (line.type == 0 ? " D " : " C ") + line.getValue());
    }
    return lines;
}

// A trailing separator drops only one empty last field: "a;b;" gives a and b, while "a;b;;" keeps
// one empty field. An empty text, or a lone separator, gives one empty field.
TEST(velStringToArray, SplitsAtEverySeparator)
{
    struct Case
    {
        const char* text;
        char separator;
        std::vector<wxString> fields;
    };
    // In the comma layout a doubled quote inside quotes yields one quote, a quote inside an
    // unquoted field stays literal ("5\" screen"), text right after a closing quote is joined
    // ("\"ab\"cd" gives abcd), and an unclosed quote runs to the end of the text.
    const Case cases[] = {
        {"a;;b", ';', {"a", "", "b"}},
        {"a;b;", ';', {"a", "b"}},
        {"a;b;;", ';', {"a", "b", ""}},
        {"", ';', {""}},
        {";", ';', {""}},
        {";;", ';', {"", ""}},
        {";a", ';', {"", "a"}},
        {"abc", ';', {"abc"}},
        {"a\tb c\t", '\t', {"a", "b c"}},
        {"a,b;c", ',', {"a", "b;c"}},
        // Only the comma layout reads quoted fields, as spreadsheets write them.
        {"a;\"b;c\"", ';', {"a", "\"b", "c\""}},
        {"1,\"1,200.50\",x", ',', {"1", "1,200.50", "x"}},
        {"\"say \"\"hi\"\", then go\",b", ',', {"say \"hi\", then go", "b"}},
        {"a,\"\"", ',', {"a", ""}},
        {"a,\"\",", ',', {"a", ""}},
        {"a,5\" screen,b", ',', {"a", "5\" screen", "b"}},
        {"\"ab\"cd,e", ',', {"abcd", "e"}},
        {"a,\"b,c", ',', {"a", "b,c"}},
        {"a,,b,", ',', {"a", "", "b"}},
        {",", ',', {""}},
        {"", ',', {""}},
        {"\xC3\xA9t\xC3\xA9;D\xC3\xBB", ';', {wxS("été"), wxS("Dû")}},
    };
    for (const auto& c : cases)
    {
        // Converting to std::vector lets a failure print both field lists, and the raw text is
        // streamed to name the case.
        const wxArrayString fields = velStringToArray(wxString::FromUTF8(c.text), c.separator);
        EXPECT_EQ(std::vector<wxString>(fields.begin(), fields.end()), c.fields) << c.text;
    }
}

// Dates in numbers are read by their shape: a real day in a four-digit year, its day and month
// in the file's order (a time of day is kept only in the stored form), any other numeric text
// refused; dates in words go to the toolkit's parsers.
TEST(velDecodeLineDate, ReadsRealDaysOnlyInEveryShape)
{
    const velDayOrder monthFirst = velDayOrder::monthFirst;
    struct Case
    {
        const char* text;
        // When refused, the call returns false and the date keeps the value it had before the
        // call.
        const char* date; // nullptr: refused
        velDayOrder order = velDayOrder::dayFirst;
    };
    // Six digits read as DDMMYY, with year 29 giving 2029 and year 30 giving 1930. Text after a
    // complete date is ignored ("2025-03-15 extra"), but a longer last number refuses it
    // ("2025-03-150", "15/03/20251"). A time is kept only in the stored form HH:MM:SS:mmm right
    // after one or two spaces. A bad time there ("24:00:00:000") keeps the day at midnight, and a
    // leading space before the date also drops the time.
    const Case cases[] = {
        {"150325", "2025-03-15 00:00:00:000"},
        {"010116", "2016-01-01 00:00:00:000"},
        {"311299", "1999-12-31 00:00:00:000"},
        {"290216", "2016-02-29 00:00:00:000"},
        {"300216", nullptr},
        {"320116", nullptr},
        {"011316", nullptr},
        {"150629", "2029-06-15 00:00:00:000"},
        {"150630", "1930-06-15 00:00:00:000"},
        {"2025-03-15", "2025-03-15 00:00:00:000"},
        {"2025-3-5", "2025-03-05 00:00:00:000"},
        {"2025-03-5", "2025-03-05 00:00:00:000"},
        {"2025-3-15", "2025-03-15 00:00:00:000"},
        {"2024-02-29", "2024-02-29 00:00:00:000"},
        {"2025-02-29", nullptr},
        {"2025-02-30", nullptr},
        {"2025-13-01", nullptr},
        {"2025-00-10", nullptr},
        {"2025-01-00", nullptr},
        {"2025-01-32", nullptr},
        {"0000-01-01", nullptr},
        {"0001-01-01", "0001-01-01 00:00:00:000"},
        {"1899-12-31", "1899-12-31 00:00:00:000"},
        {"1900-01-01", "1900-01-01 00:00:00:000"},
        {"1969-12-31", "1969-12-31 00:00:00:000"},
        {"1970-01-01", "1970-01-01 00:00:00:000"},
        {"2037-12-31", "2037-12-31 00:00:00:000"},
        {"2038-01-19", "2038-01-19 00:00:00:000"},
        {"2100-02-28", "2100-02-28 00:00:00:000"},
        {"9999-12-31", "9999-12-31 00:00:00:000"},
        {"10000-01-01", nullptr},
        {"-2025-01-01", nullptr},
        {"+2025-01-01", nullptr},
        {"025-01-01", nullptr},
        {"25-01-01", nullptr},
        {"2025-001-01", nullptr},
        {"2025-01-001", nullptr},
        {" 2025-03-15", "2025-03-15 00:00:00:000"},
        {"2025-03-15 ", "2025-03-15 00:00:00:000"},
        {"2025-03-15 extra", "2025-03-15 00:00:00:000"},
        {"2025-03-15x", "2025-03-15 00:00:00:000"},
        {"2025-03-15;", "2025-03-15 00:00:00:000"},
        {"2025/03/15", "2025-03-15 00:00:00:000"},
        {"2025/3/5", "2025-03-05 00:00:00:000"},
        {"2025/13/01", nullptr},
        {"2025/02/30", nullptr},
        {"2025/02/29", nullptr},
        {"2024/02/29", "2024-02-29 00:00:00:000"},
        {"2025/00/10", nullptr},
        {"2025/01/32", nullptr},
        {"10000/01/01", nullptr},
        {"-2025/01/01", nullptr},
        {"2025/03/15 extra", "2025-03-15 00:00:00:000"},
        {"2025.03.15", "2025-03-15 00:00:00:000"},
        {"2025.3.5", "2025-03-05 00:00:00:000"},
        {"2025.13.01", nullptr},
        {"2025.02.30", nullptr},
        {"2024.02.29", "2024-02-29 00:00:00:000"},
        {"15-03-2025", "2025-03-15 00:00:00:000"},
        {"5-3-2025", "2025-03-05 00:00:00:000"},
        {"03-04-2025", "2025-04-03 00:00:00:000"},
        {"13-01-2025", "2025-01-13 00:00:00:000"},
        {"30-02-2025", nullptr},
        {"29-02-2024", "2024-02-29 00:00:00:000"},
        {"01-13-2025", nullptr},
        {"12-25-2025", nullptr},
        {"32-01-2025", nullptr},
        {"00-01-2025", nullptr},
        {"15-03-10000", nullptr},
        {"15-03-25", nullptr},
        {"15-03-0025", "0025-03-15 00:00:00:000"},
        {"15/03/2025", "2025-03-15 00:00:00:000"},
        {"5/3/2025", "2025-03-05 00:00:00:000"},
        {"03/04/2025", "2025-04-03 00:00:00:000"},
        {"04/03/2025", "2025-03-04 00:00:00:000"},
        {"01/02/2025", "2025-02-01 00:00:00:000"},
        {"12/11/2025", "2025-11-12 00:00:00:000"},
        {"13/01/2025", "2025-01-13 00:00:00:000"},
        {"01/13/2025", nullptr},
        {"12/25/2025", nullptr},
        {"30/02/2025", nullptr},
        {"02/30/2025", nullptr},
        {"29/02/2024", "2024-02-29 00:00:00:000"},
        {"02/29/2024", nullptr},
        {"29/02/2025", nullptr},
        {"31/04/2025", nullptr},
        {"04/31/2025", nullptr},
        {"32/01/2025", nullptr},
        {"00/01/2025", nullptr},
        {"15/03/25", nullptr},
        {"15/03/0025", "0025-03-15 00:00:00:000"},
        {"15/03/10000", nullptr},
        {"15/3/2025", "2025-03-15 00:00:00:000"},
        {"1/1/2025", "2025-01-01 00:00:00:000"},
        {"15/03/2025 extra", "2025-03-15 00:00:00:000"},
        {"15.03.2025", "2025-03-15 00:00:00:000"},
        {"5.3.2025", "2025-03-05 00:00:00:000"},
        {"03.04.2025", "2025-04-03 00:00:00:000"},
        {"13.01.2025", "2025-01-13 00:00:00:000"},
        {"01.13.2025", nullptr},
        {"12.25.2025", nullptr},
        {"30.02.2025", nullptr},
        {"29.02.2024", "2024-02-29 00:00:00:000"},
        {"32.01.2025", nullptr},
        {"2025-03/15", "2025-03-15 00:00:00:000"},
        {"15/03-2025", "2025-03-15 00:00:00:000"},
        {"2025/03.15", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30:00:000", "2025-03-15 10:30:00:000"},
        {"2025-03-15 10:30:00:123", "2025-03-15 10:30:00:123"},
        {"2025-03-15 23:59:59:999", "2025-03-15 23:59:59:999"},
        {"2025-03-15 10:30:00:000 extra", "2025-03-15 10:30:00:000"},
        {"2025-03-15  10:30:00:000", "2025-03-15 10:30:00:000"},
        {"2025-02-30 10:30:00:000", nullptr},
        {"2025-13-01 10:30:00:000", nullptr},
        {"2025-03-15 24:00:00:000", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:60:00:000", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30:00:5", "2025-03-15 10:30:00:005"},
        {"1969-12-31 10:30:00:000", "1969-12-31 10:30:00:000"},
        {"2040-03-15 10:30:00:000", "2040-03-15 10:30:00:000"},
        {"2025-03-15 10:30", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30:15", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30:15.250", "2025-03-15 00:00:00:000"},
        {"2025-03-15 9:05", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30 PM", "2025-03-15 00:00:00:000"},
        {"2025-03-15 25:00", "2025-03-15 00:00:00:000"},
        {"2025/03/15 10:30", "2025-03-15 00:00:00:000"},
        {"2025/03/15 10:30:15", "2025-03-15 00:00:00:000"},
        {"2025/02/30 10:30", nullptr},
        {"2025.03.15 10:30", "2025-03-15 00:00:00:000"},
        {"15/03/2025 10:30", "2025-03-15 00:00:00:000"},
        {"15/03/2025 10:30:15", "2025-03-15 00:00:00:000"},
        {"03/04/2025 10:30:15", "2025-04-03 00:00:00:000"},
        {"13/01/2025 10:30", "2025-01-13 00:00:00:000"},
        {"12/25/2025 10:30", nullptr},
        {"15-03-2025 10:30:15", "2025-03-15 00:00:00:000"},
        {"15.03.2025 10:30:15", "2025-03-15 00:00:00:000"},
        {"30/02/2025 10:30", nullptr},
        {"2025-03-15T10:30:00", "2025-03-15 00:00:00:000"},
        {"2025-03-15T10:30", "2025-03-15 00:00:00:000"},
        {"2025-03-15T10:30:00.250", "2025-03-15 00:00:00:000"},
        {"2025-03-15T10:30:00Z", "2025-03-15 00:00:00:000"},
        {"2025-03-15T10:30:00+01:00", "2025-03-15 00:00:00:000"},
        {"2025-02-30T10:30:00", nullptr},
        {"2025-13-01T10:30:00", nullptr},
        {"2025/03/15T10:30:00", "2025-03-15 00:00:00:000"},
        {"20250315", nullptr},
        {"20250315T103000", nullptr},
        {"2025-03", nullptr},
        {"2025", nullptr},
        {"15/03", nullptr},
        {"03/2025", nullptr},
        {"2025 03 15", "2025-03-15 00:00:00:000"},
        {"15 03 2025", "2025-03-15 00:00:00:000"},
        {"2025-03-150", nullptr},
        {"13/13/2025", nullptr},
        {"2025/13/13", nullptr},
        {"01/32/2025", nullptr},
        {"1/2/3", nullptr},
        {"2025-1-1", "2025-01-01 00:00:00:000"},
        {"  15/03/2025  ", "2025-03-15 00:00:00:000"},
        {"15/03/2025\t", "2025-03-15 00:00:00:000"},
        {"\t15/03/2025", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30:00:000x", "2025-03-15 10:30:00:000"},
        {"2025-03-15+01", "2025-03-15 00:00:00:000"},
        {"2025-03-15 10:30:00:00", "2025-03-15 10:30:00:000"},
        {"2025-03-15 10:30:00:0000", "2025-03-15 10:30:00:000"},
        {"2025-03-15-01", "2025-03-15 00:00:00:000"},
        {"2025-03-15.5", "2025-03-15 00:00:00:000"},
        {"2025-03-15/1", "2025-03-15 00:00:00:000"},
        {"15/03/2025/1", "2025-03-15 00:00:00:000"},
        {"15/03/20251", nullptr},
        {"2025-3-5 10:30:00:000", "2025-03-05 10:30:00:000"},
        {" 2025-03-15 10:30:00:000", "2025-03-15 00:00:00:000"},
        {"2025-03-15T10:30:00:000", "2025-03-15 00:00:00:000"},
        {"2025--03-15", "2025-03-15 00:00:00:000"},
        {"2025-03-15,", "2025-03-15 00:00:00:000"},
        {"15/03/2025,10:30", "2025-03-15 00:00:00:000"},
        {"0001-01-01 10:00:00:000", "0001-01-01 10:00:00:000"},
        {"12/05/2025", "2025-05-12 00:00:00:000"},
        {"13/5/2025", "2025-05-13 00:00:00:000"},
        {"5/13/2025", nullptr},
        {"12.31.2025", nullptr},
        {"1.2.2025", "2025-02-01 00:00:00:000"},
        {"2025-12-31", "2025-12-31 00:00:00:000"},
        {"31/12/2025", "2025-12-31 00:00:00:000"},
        {"12/31/2025", nullptr},
        // Month first: the file's other dates said so.
        {"5-3-2025", "2025-05-03 00:00:00:000", monthFirst},
        {"03-04-2025", "2025-03-04 00:00:00:000", monthFirst},
        {"01-13-2025", "2025-01-13 00:00:00:000", monthFirst},
        {"12-25-2025", "2025-12-25 00:00:00:000", monthFirst},
        {"5/3/2025", "2025-05-03 00:00:00:000", monthFirst},
        {"03/04/2025", "2025-03-04 00:00:00:000", monthFirst},
        {"04/03/2025", "2025-04-03 00:00:00:000", monthFirst},
        {"01/02/2025", "2025-01-02 00:00:00:000", monthFirst},
        {"12/11/2025", "2025-12-11 00:00:00:000", monthFirst},
        {"01/13/2025", "2025-01-13 00:00:00:000", monthFirst},
        {"12/25/2025", "2025-12-25 00:00:00:000", monthFirst},
        {"02/29/2024", "2024-02-29 00:00:00:000", monthFirst},
        {"5.3.2025", "2025-05-03 00:00:00:000", monthFirst},
        {"03.04.2025", "2025-03-04 00:00:00:000", monthFirst},
        {"01.13.2025", "2025-01-13 00:00:00:000", monthFirst},
        {"12.25.2025", "2025-12-25 00:00:00:000", monthFirst},
        {"03/04/2025 10:30:15", "2025-03-04 00:00:00:000", monthFirst},
        {"12/25/2025 10:30", "2025-12-25 00:00:00:000", monthFirst},
        {"5/13/2025", "2025-05-13 00:00:00:000", monthFirst},
        {"12.31.2025", "2025-12-31 00:00:00:000", monthFirst},
        {"1.2.2025 10:30", "2025-01-02 00:00:00:000", monthFirst},
        {"13/5/2025", nullptr, monthFirst},
        {"04/31/2025", nullptr, monthFirst},
        {"2025-03-04", "2025-03-04 00:00:00:000", monthFirst},
        {"2025-03-04 10:30:00:000", "2025-03-04 10:30:00:000", monthFirst},
        {"030425", "2025-04-03 00:00:00:000", monthFirst},
        {"5 Jan 2016", "2016-01-05 00:00:00:000", monthFirst},
        {"0099-01-01", "0099-01-01 00:00:00:000"},
        {"1000-01-01", "1000-01-01 00:00:00:000"},
        {"Tue, 5 Jan 2016 10:30:00", "2016-01-05 00:00:00:000"},
        {"5 Jan 2016", "2016-01-05 00:00:00:000"},
        {"Jan 5 2016", "2016-01-05 00:00:00:000"},
        {"15 mars 2025", nullptr},
        {"March 15, 2025", "2025-03-15 00:00:00:000"},
        {"30 Feb 2025", nullptr},
        {"2025-Mar-15", "2025-03-15 00:00:00:000"},
        {"abc", nullptr},
        {"", nullptr},
        {" ", nullptr},
        {"n'importe", nullptr},
        {"abcdef", nullptr},
    };
    // Decoding logs nothing, not even when it refuses a text; the check after the loop covers
    // every case.
    velTestLog log;
    // Every field of this sentinel differs, so a refusal that wrote any part of the date would
    // show in the second expectation.
    const wxDateTime untouched = velStringToDate("2001-02-03 04:05:06:007");
    for (const auto& c : cases)
    {
        wxDateTime date = untouched;
        // Used only in failure messages, to tell the month-first cases from the day-first cases
        // with the same text.
        const char* const order = c.order == monthFirst ? " month first" : "";
        EXPECT_EQ(velDecodeLineDate(wxString::FromUTF8(c.text), c.order, &date), c.date != nullptr)
            << '"' << c.text << '"' << order;
        EXPECT_EQ(velDateTimeToString(date), c.date ? c.date : "2001-02-03 04:05:06:007")
            << '"' << c.text << '"' << order;
    }
    EXPECT_TRUE(log.records().empty());
}

// A file's day-and-month dates are read day first unless one proves month first (a second
// number above 12) and none day first (a first number above 12); proving both names a line of
// each. Year-first dates, six digits, words and days that no order makes real prove nothing.
TEST(velDayOrderFinder, DecidesOnceFromEveryLine)
{
    const velDayOrder dayFirst = velDayOrder::dayFirst;
    const velDayOrder monthFirst = velDayOrder::monthFirst;
    struct Case
    {
        std::vector<const char*> dates; // lines 1, 2, ...
        bool found;
        velDayOrder order;
        size_t dayLine;   // the line that proves day first, 0 for none
        size_t monthLine; // the line that proves month first, 0 for none
    };
    const Case cases[] = {
        {{"03/04/2025", "12/05/2025", "13/05/2025"}, true, dayFirst, 3, 0},
        {{"04/03/2025", "05/12/2025", "05/13/2025", "05/14/2025"}, true, monthFirst, 0, 3},
        {{"03/04/2025", "12/05/2025"}, true, dayFirst, 0, 0},
        {{"13/05/2025", "14/05/2025", "05/13/2025", "05/14/2025"}, true, dayFirst, 1, 3},
        {{"13.05.2025", "5-13-2025 10:30"}, true, dayFirst, 1, 2},
        {{"05/13/2025T10:30:00", "3 4 2025"}, true, monthFirst, 0, 1},
        // Proving nothing.
        {{"2025/04/13", "2025-13-04", "2025.04.03", "130425", "13 May 2025"}, false, dayFirst, 0,
         0},
        {{"130425", "05/13/2025"}, true, monthFirst, 0, 2},
        {{"May 13 2025", "13 May 2025", "12/13/2025"}, true, monthFirst, 0, 3},
        {{"13/14/2025", "31/02/2025", "02/30/2025", "31/04/2025", "04/31/2025"}, false, dayFirst,
         0, 0},
        {{"29/02/2025", "02/13/2025"}, true, monthFirst, 0, 2},
        {{"29/02/2024", "02/13/2025"}, true, dayFirst, 1, 2},
        {{"13/05/25", "13/05/20251", "-13/05/2025", "13/05", ""}, false, dayFirst, 0, 0},
        {{}, false, dayFirst, 0, 0},
    };
    for (const auto& c : cases)
    {
        // A new finder for each case, so no count carries over from one file to the next.
        velDayOrderFinder finder;
        wxString file;
        for (size_t i = 0; i < c.dates.size(); ++i)
        {
            finder.count(c.dates[i], i + 1);
            // Builds a readable list of the file's dates for failure messages only.
            file << c.dates[i] << " | ";
        }
        EXPECT_EQ(finder.found(), c.found) << file;
        EXPECT_EQ(finder.order(), c.order) << file;
        EXPECT_EQ(finder.dayFirstProof().line, c.dayLine) << file;
        EXPECT_EQ(finder.monthFirstProof().line, c.monthLine) << file;
        // A conflict is reported exactly when both orders have a proving line.
        EXPECT_EQ(finder.conflicting(), c.dayLine != 0 && c.monthLine != 0) << file;
        if (c.dayLine)
        {
            // A proof keeps the text of the line it came from, so a message can quote it back to
            // the user.
            EXPECT_EQ(finder.dayFirstProof().text, c.dates[c.dayLine - 1]) << file;
        }
        if (c.monthLine)
        {
            EXPECT_EQ(finder.monthFirstProof().text, c.dates[c.monthLine - 1]) << file;
        }
    }
}

TEST(velParseDDMMYY, TakesOnlySixDigitsThatFormARealDate)
{
    struct Case
    {
        const char* text;
        const char* date; // nullptr: refused
    };
    // "010100" gives 2000, and "150630" gives 1930. Anything other than exactly six digits is
    // refused, including a sign, a leading space, a seventh digit or only five digits. So is a day
    // or month of 00, and a day that its month or a non-leap year lacks ("290217").
    const Case cases[] = {
        {"010116", "2016-01-01 00:00:00:000"},
        {"311299", "1999-12-31 00:00:00:000"},
        {"150629", "2029-06-15 00:00:00:000"},
        {"150630", "1930-06-15 00:00:00:000"},
        {"290216", "2016-02-29 00:00:00:000"},
        {"010100", "2000-01-01 00:00:00:000"},
        {"290217", nullptr},
        {"300216", nullptr},
        {"320116", nullptr},
        {"001216", nullptr},
        {"011316", nullptr},
        {"010016", nullptr},
        {"01a116", nullptr},
        {"+10116", nullptr},
        {" 10116", nullptr},
        {"0101166", nullptr},
        {"01011", nullptr},
        {"", nullptr},
    };
    velTestLog log;
    const wxDateTime untouched = velStringToDate("2001-02-03 04:05:06:007");
    for (const auto& c : cases)
    {
        wxDateTime date = untouched;
        // The date comes first and the text second, the reverse of velDecodeLineDate; an untouched
        // result on refusal is checked as above.
        EXPECT_EQ(velParseDDMMYY(date, c.text), c.date != nullptr) << c.text;
        EXPECT_EQ(velDateTimeToString(date), c.date ? c.date : "2001-02-03 04:05:06:007")
            << c.text;
    }
    EXPECT_TRUE(log.records().empty());
}

// A line whose date cannot be decoded produces no entry; the import instead logs one message
// listing the row numbers of all such lines.
TEST(proceedMvtArray, DecodesTheLineDate)
{
    struct Case
    {
        const char* text;
        const char* valueDate; // nullptr: the line is reported as undated
    };
    const Case cases[] = {
        {"010116", "2016-01-01 00:00:00:000"},
        {"2016-01-05", "2016-01-05 00:00:00:000"},
        {"2016-01-05 10:30:00:000", "2016-01-05 10:30:00:000"},
        {"2016-01-05 10:30:00:000 extra", "2016-01-05 10:30:00:000"},
        {"Tue, 5 Jan 2016 10:30:00", "2016-01-05 00:00:00:000"},
        {"320116", nullptr},
        {"abcdef", nullptr},
        {"n'importe", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        // Column order: date, account, amount, side, label, reference, voucher, then an optional
        // journal and an optional reference prefix.
        const velImportResult result = velImport({{c.text, "601", "100", "D", "", "Loyer", "V1"}});
        if (c.valueDate)
        {
            // ASSERT stops here because entries[0] would be out of range if the import produced no
            // entry.
            ASSERT_EQ(result.entries.GetCount(), 1u) << c.text;
            EXPECT_EQ(velDateTimeToString(result.entries[0].valueDate), c.valueDate) << c.text;
            EXPECT_TRUE(result.records.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(result.entries.GetCount(), 0u) << c.text;
        EXPECT_EQ(result.records,
                  (std::vector<velLogRecord>{
                      {wxLOG_Message, "The lines whose numbers follow have been ignored because "
                                      "their dates could not be decoded.\n Lines: 1 "}}))
            << c.text;
    }
}

TEST(proceedMvtArray, NewEntryTakesItsFieldsFromTheFirstLine)
{
    // Taken before the import so the check below shows the record date is set to the import time,
    // not copied from the value date.
    const wxDateTime before = wxDateTime::UNow();
    // A lower-case "d" is accepted as the debit side, like "D".
    const velImportResult result = velImport(
        {{"2016-01-05 10:30:00:000", "601", "1500.5", "d", "REF-1", "Loyer", "V1", "Achats"}});
    ASSERT_EQ(result.entries.GetCount(), 1u);
    const velArticle& entry = result.entries[0];
    EXPECT_EQ(entry.getVoucher(), "V1");
    EXPECT_EQ(entry.getJournal(), "Achats");
    // The fifth column becomes both the entry's label and the line's label, and the sixth becomes
    // both references.
    EXPECT_EQ(entry.getStoredLabel(), "REF-1");
    EXPECT_EQ(entry.getStoredReference(), "Loyer");
    EXPECT_TRUE(entry.isAutogenerated());
    EXPECT_FALSE(entry.validated);
    EXPECT_FALSE(entry.hasCounterpart);
    EXPECT_FALSE(entry.recordDate.IsEarlierThan(before));
    ASSERT_EQ(entry.mouvements.GetCount(), 1u);
    const velMouvement& line = entry.mouvements[0];
    EXPECT_EQ(line.getNumber(), "601");
    EXPECT_EQ(line.getValue(), "1500.5");
    EXPECT_EQ(line.getLabel(), "REF-1");
    EXPECT_EQ(line.getStoredReference(), "Loyer");
    EXPECT_EQ(line.getLettrage(), "");
    EXPECT_FALSE(line.echeance.IsValid());
    EXPECT_TRUE(result.records.empty());
}

TEST(proceedMvtArray, GroupsByVoucherJournalAndDay)
{
    // Rows group on voucher, journal and calendar day. The 10:30 and 18:00 rows join one entry,
    // the 6 January row starts another, and a different journal or voucher also starts another. A
    // missing journal column and an empty journal fall in the same group. The last row has a
    // different reference yet joins the first entry, even though other groups came in between.
    const velImportResult result = velImport({
        {"2016-01-05 10:30:00:000", "601", "100", "D", "", "Loyer", "V1", "Achats"},
        {"2016-01-05 18:00:00:000", "401", "100", "C", "", "Loyer", "V1", "Achats"},
        {"2016-01-06", "602", "5", "D", "", "Loyer", "V1", "Achats"},
        {"2016-01-05", "603", "6", "D", "", "Loyer", "V1", "Ventes"},
        {"2016-01-05", "604", "7", "D", "", "Loyer", "V2", "Achats"},
        {"2016-01-05", "605", "8", "D", "", "Loyer", "V1"},
        {"2016-01-05", "606", "9", "D", "", "Loyer", "V1", ""},
        {"050116", "607", "10", "D", "", "Autre", "V1", "Achats"},
    });
    // Entries appear in the order their first row was read, and the first entry keeps its first
    // row's time as its value date.
    ASSERT_EQ(result.entries.GetCount(), 5u);
    EXPECT_EQ(velLinesOf(result.entries[0]),
              (std::vector<wxString>{"601 D 100", "401 C 100", "607 D 10"}));
    EXPECT_EQ(velDateTimeToString(result.entries[0].valueDate), "2016-01-05 10:30:00:000");
    EXPECT_EQ(velLinesOf(result.entries[1]), std::vector<wxString>{"602 D 5"});
    EXPECT_EQ(velLinesOf(result.entries[2]), std::vector<wxString>{"603 D 6"});
    EXPECT_EQ(result.entries[2].getJournal(), "Ventes");
    EXPECT_EQ(velLinesOf(result.entries[3]), std::vector<wxString>{"604 D 7"});
    EXPECT_EQ(velLinesOf(result.entries[4]), (std::vector<wxString>{"605 D 8", "606 D 9"}));
    EXPECT_EQ(result.entries[4].getJournal(), "");
    EXPECT_TRUE(result.records.empty());
}

TEST(proceedMvtArray, ReferenceOfANewEntry)
{
    struct Case
    {
        std::initializer_list<const char*> line;
        const char* reference;
    };
    // A non-blank ninth column is trimmed and placed, with a space, before the trimmed reference
    // ("X Loyer"). A blank ninth column leaves the reference trimmed. With no ninth column the
    // reference keeps its spaces (" Loyer "). A tenth column is ignored.
    const Case cases[] = {
        {{"010116", "601", "1", "D", "", "Loyer", "V", "J", "X"}, "X Loyer"},
        {{"010116", "601", "1", "D", "", "Loyer", "V", "J", ""}, "Loyer"},
        {{"010116", "601", "1", "D", "", " Loyer ", "V", "J", "  "}, "Loyer"},
        {{"010116", "601", "1", "D", "", " Loyer ", "V", "J"}, " Loyer "},
        {{"010116", "601", "1", "D", "", "", "V", "J", "X"}, "X"},
        {{"010116", "601", "1", "D", "", "", "V", "J", " "}, ""},
        {{"010116", "601", "1", "D", "", "Loyer", "V", "J", "X", "ignored"}, "X Loyer"},
    };
    for (const auto& c : cases)
    {
        const velImportResult result = velImport({c.line});
        ASSERT_EQ(result.entries.GetCount(), 1u) << c.reference;
        EXPECT_EQ(result.entries[0].getStoredReference(), c.reference);
    }
}

TEST(proceedMvtArray, SideOfALine)
{
    // This message is in the program's language and matched exactly; for an unknown side the line
    // is still added, as a debit.
    const wxString unknown = wxS("Type de mouvement non reconnu: D / C / DE:num / CE:num attendu. "
                                 "La valeur reçue est: %s . Le type débit est présumé");
    const wxString noCounterpart = "The side \"%s\" names no counterpart account: the line keeps "
                                   "its side and no counterpart line is added.";
    struct Case
    {
        const char* side;
        std::vector<wxString> lines;
        const char* counterpart;
        wxString error;
    };
    // D and C are read without regard to case. With "CE:401" the line goes to the credit side and
    // a debit line of the same amount is added on 401. The account name is everything after the
    // first colon, kept as written ("401:x"). An empty or blank name after the colon keeps the
    // line's side, adds no counterpart line and logs the second message.
    const Case cases[] = {
        {"d", {"601 D 100"}, "", ""},
        {"D", {"601 D 100"}, "", ""},
        {"c", {"601 C 100"}, "", ""},
        {"C", {"601 C 100"}, "", ""},
        {"credit", {"601 D 100"}, "", wxString::Format(unknown, "credit")},
        {"", {"601 D 100"}, "", wxString::Format(unknown, "")},
        {"CE:401", {"601 C 100", "401 D 100"}, "401", ""},
        {"de:5211", {"601 D 100", "5211 C 100"}, "5211", ""},
        {"Ce:Fourn", {"601 C 100", "Fourn D 100"}, "Fourn", ""},
        {"CE:401:x", {"601 C 100", "401:x D 100"}, "401:x", ""},
        {"ce:", {"601 C 100"}, "", wxString::Format(noCounterpart, "ce:")},
        {"DE: ", {"601 D 100"}, "", wxString::Format(noCounterpart, "DE: ")},
    };
    for (const auto& c : cases)
    {
        // A seven-column row with no journal, so the only thing varying between cases is the side.
        const velImportResult result = velImport({{"010116", "601", "100", c.side, "", "L", "V"}});
        ASSERT_EQ(result.entries.GetCount(), 1u) << c.side;
        const velArticle& entry = result.entries[0];
        EXPECT_EQ(velLinesOf(entry), c.lines) << c.side;
        EXPECT_EQ(entry.getCounterpart(), c.counterpart) << c.side;
        // hasCounterpart must be true exactly when a non-empty counterpart account was read.
        EXPECT_EQ(entry.hasCounterpart, *c.counterpart != 0) << c.side;
        const std::vector<velLogRecord> expected =
            c.error.empty() ? std::vector<velLogRecord>{}
                            : std::vector<velLogRecord>{{wxLOG_Error, c.error}};
        EXPECT_EQ(result.records, expected) << c.side;
    }
}

// Lines that make one entry, and that entry's lines afterwards.
struct velOneEntryCase
{
    // Names the case in failure messages.
    const char* what;
    std::initializer_list<std::initializer_list<const char*>> lines;
    std::vector<wxString> expected;
};

// Asserts exactly one entry before indexing it, and expects no log record, so these cases must all
// be valid input.
void velExpectOneEntry(const velOneEntryCase& c)
{
    const velImportResult result = velImport(c.lines);
    ASSERT_EQ(result.entries.GetCount(), 1u) << c.what;
    EXPECT_EQ(velLinesOf(result.entries[0]), c.expected) << c.what;
    EXPECT_TRUE(result.records.empty()) << c.what;
}

TEST(proceedMvtArray, CounterpartKeepsTheEntryBalanced)
{
    // For the second case, after the third row the entry holds 601 D 100, 401 C 100, 602 D 50, 401
    // C 50, 601 C 100 and a rebalancing 401 D 100. The two 601 lines cancel and so do 401 C 100
    // and 401 D 100, which leaves only the 602 line and its 401 line.
    const velOneEntryCase cases[] = {
        {"each line rebalances on 401",
         {{"010116", "601", "100", "DE:401", "", "L", "V"},
          {"010116", "602", "50", "DE:401", "", "L", "V"}},
         {"601 D 100", "401 C 100", "602 D 50", "401 C 50"}},
        {"opposite pairs cancel out",
         {{"010116", "601", "100", "DE:401", "", "L", "V"},
          {"010116", "602", "50", "DE:401", "", "L", "V"},
          {"010116", "601", "100", "CE:401", "", "L", "V"}},
         {"602 D 50", "401 C 50"}},
        {"once a line named the counterpart, plain lines rebalance too",
         {{"010116", "4111", "118", "DE:7011", "", "L", "V"},
          {"010116", "4431", "18", "C", "", "L", "V"}},
         {"4111 D 118", "7011 C 118", "4431 C 18", "7011 D 18"}},
    };
    for (const auto& c : cases)
        velExpectOneEntry(c);
}

TEST(proceedMvtArray, BalanceComparesToTheCent)
{
    // The third case shows that the rebalancing line covers the whole entry's difference, not just
    // the new line: 1234567.89 from the plain row plus 0.1 gives a single 401 C 1234567.99.
    const velOneEntryCase cases[] = {
        {"0.1 + 0.2 - 0.3 is 5.55e-17 in double arithmetic: balanced, no tiny line",
         {{"010116", "601", "0.1", "D", "", "L", "V"},
          {"010116", "602", "0.2", "D", "", "L", "V"},
          {"010116", "571", "0.3", "CE:571", "", "L", "V"}},
         {"601 D 0.1", "602 D 0.2", "571 C 0.3"}},
        {"a cent is no rounding noise; 100.01 - 100 is written to the cent",
         {{"010116", "601", "100.01", "D", "", "L", "V"},
          {"010116", "401", "100", "CE:401", "", "L", "V"}},
         {"601 D 100.01", "401 C 100", "401 C 0.01"}},
        {"large amounts keep their cents",
         {{"010116", "601", "1234567.89", "D", "", "L", "V"},
          {"010116", "602", "0.1", "DE:401", "", "L", "V"}},
         {"601 D 1234567.89", "602 D 0.1", "401 C 1234567.99"}},
    };
    for (const auto& c : cases)
        velExpectOneEntry(c);
}

// Lines of a few vouchers on few accounts and amounts, so that opposite pairs abound; plain
// lines come before the first counterpart of a voucher, and the counterpart changes.
wxVector<wxArrayString> velMixedLines(size_t count, const std::vector<const char*>& amounts,
                                      unsigned seed)
{
    // Few accounts and only three vouchers make it likely that a line meets its opposite. The
    // sides mix plain debits and credits with counterparts on 401, 512 and 601, so a voucher's
    // counterpart can change.
    const char* const accounts[] = {"601", "602", "401", "512"};
    const char* const sides[] = {"D", "C", "d", "CE:401", "DE:512", "ce:601", "D", "C"};
    const char* const vouchers[] = {"V1", "V2", "V3"};
    // A fixed seed makes each run reproducible, so a failure reported with its seed can be
    // replayed.
    std::mt19937 random(seed);
    const auto pick = [&random](size_t n) { return size_t(random() % n); };
    wxVector<wxArrayString> lines;
    for (size_t i = 0; i < count; ++i)
    {
        // The first six rows only use the first three sides, all plain, so some vouchers start
        // without a counterpart before one is named.
        const size_t side = i < 6 ? pick(3) : pick(8);
        lines.push_back(velFields({"010116", accounts[pick(4)], amounts[pick(amounts.size())],
                                   sides[side], "", "L", vouchers[pick(3)]}));
    }
    return lines;
}

TEST(proceedMvtArray, BalancesAsEachLineFollowedByBalanceOnCounterpart)
{
    const std::vector<const char*> wholeCents = {"100", "100.00", "50", "0.1", "0.2", "0.3",
                                                 "7", "", "1234567.89", "100.01"};
    // A cent fraction is no amount: its lines are left out, each with a message.
    std::vector<const char*> subCents = wholeCents;
    subCents.push_back("0.005");
    // A few of them make a counterpart past the largest amount.
    const std::vector<const char*> nearLargest = {"9999999999999.99", "10000000000000", "0.01",
                                                  "5000000000000", "100"};
    const velLogRecord refusal{wxLOG_Error, "\"0.005\" is not a valid amount: the line is ignored."};
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        // Seeds that are multiples of 4 include a sub-cent amount, seeds 2 mod 4 use amounts near
        // the largest one, and the others use whole cents, including an empty amount.
        const wxVector<wxArrayString> lines = velMixedLines(
            150, seed % 4 == 0 ? subCents : seed % 4 == 2 ? nearLargest : wholeCents, seed);
        // The plain way: every line, then the whole entry rebalanced.
        std::map<wxString, velArticle> plain, single;
        std::vector<wxString> order;
        for (const wxArrayString& line : lines)
        {
            // All rows share one date and have no journal, so the voucher alone decides the group
            // in both references.
            const wxString& voucher = line[6];
            if (plain.count(voucher) == 0)
            {
                order.push_back(voucher);
                plain.emplace(voucher, velArticle(-1, "", "", ""));
                single.emplace(voucher, velArticle(-1, "", "", ""));
            }
            velArticle& entry = plain.at(voucher);
            // The first reference rebalances only when a line was actually appended and the entry
            // has a counterpart; the second feeds each row through proceedMvt.
            if (entry.appendTabularLine(line) && entry.hasCounterpart)
                entry.balanceOnCounterpart();
            single.at(voucher).proceedMvt(line);
        }
        // Created only after both reference runs, so that the records checked below are those
        // proceedMvtArray logs.
        velTestLog log;
        const velArticleObjContainer entries = proceedMvtArray(lines, velDayOrder::dayFirst);
        ASSERT_EQ(entries.GetCount(), order.size()) << seed;
        for (size_t i = 0; i < order.size(); ++i)
        {
            const std::vector<wxString> expected = velLinesOf(plain.at(order[i]));
            EXPECT_EQ(velLinesOf(entries[i]), expected) << seed << " " << order[i];
            EXPECT_EQ(velLinesOf(single.at(order[i])), expected) << seed << " " << order[i];
        }
        // Refusing "0.005" is the only message allowed in any run, and seeds that never use that
        // amount must log nothing at all.
        for (const velLogRecord& record : log.records())
            EXPECT_EQ(record, refusal) << seed;
        if (seed % 4)
        {
            EXPECT_TRUE(log.records().empty()) << seed;
        }
    }
}

// Plain lines near the largest amount, then a line that names the counterpart: the balance
// passes the largest amount, and from about 9,300 lines what 64 bits hold. The counterpart
// is made of lines that are amounts, every one read again, and the entry balances.
TEST(proceedMvtArray, ACounterpartPastTheLargestAmountIsMadeOfAmounts)
{
    // Three rows stay within 64-bit cents. With 10000 rows the total is near 10000 times 10^15
    // cents, about 10^19, which is past the signed 64-bit limit of about 9.22 × 10^18.
    for (const size_t count : {size_t(3), size_t(10000)})
    {
        wxVector<wxArrayString> lines(count, velFields({"010116", "601", "9999999999999.99", "D",
                                                        "", "L", "V"}));
        lines.push_back(velFields({"010116", "602", "0.01", "DE:512", "", "L", "V"}));
        velTestLog log;
        const velArticleObjContainer entries = proceedMvtArray(lines, velDayOrder::dayFirst);
        ASSERT_EQ(entries.GetCount(), 1u);
        const velArticle& entry = entries[0];
        // The check sums in 128 bits so that it cannot overflow itself where the import would.
        __int128 sum = 0;
        size_t counterpart = 0;
        for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
        {
            const velMouvement& line = entry.mouvements[i];
            std::int64_t cents = 0;
            // Every stored amount must read back as cents, so no line may hold a value outside the
            // amounts the program accepts.
            ASSERT_TRUE(velReadStoredCents(line.getValue(), &cents))
                << count << " " << line.getValue();
            // Type 1 is a credit and counts negative, so a balanced entry sums to zero.
            sum += line.type == 1 ? -cents : cents;
            // Only the counterpart account is counted. All of its lines must be credits, because
            // every row being rebalanced is a debit.
            if (line.getNumber() == "512")
            {
                EXPECT_EQ(line.type, 1) << count;
                ++counterpart;
            }
        }
        EXPECT_TRUE(sum == 0) << count;
        // count * (10^15 - 1) + 1 cents: count - 1 lines of the largest amount and the rest.
        EXPECT_EQ(counterpart, count) << count;
        // The counterpart is split into count credit lines, and the last one holds
        // velAmountLimitCents - count + 1 cents.
        EXPECT_EQ(entry.mouvements.Last().getValue(),
                  velCentsToCLocale(velAmountLimitCents - std::int64_t(count) + 1));
        EXPECT_TRUE(log.records().empty()) << count;
    }
}

TEST(proceedMvtArray, ReportsShortAndUndatedLines)
{
    // Row 2 lacks the voucher and row 5 is empty, so both are too short; row 7 has no real day.
    // The V1 and V2 rows on either side of a skipped row still join their entries.
    const velImportResult result = velImport({
        {"010116", "601", "100", "D", "", "L", "V1"},
        {"010116", "601", "100", "D", "", "L"},
        {"010116", "401", "100", "C", "", "L", "V1"},
        {"020116", "601", "5", "D", "", "L", "V2"},
        {},
        {"020116", "401", "5", "C", "", "L", "V2"},
        {"32/13/2016", "601", "5", "D", "", "L", "V3"},
    });
    ASSERT_EQ(result.entries.GetCount(), 2u);
    EXPECT_EQ(velLinesOf(result.entries[0]), (std::vector<wxString>{"601 D 100", "401 C 100"}));
    EXPECT_EQ(velLinesOf(result.entries[1]), (std::vector<wxString>{"601 D 5", "401 C 5"}));
    // Short rows are reported before undated ones, each kind in one message listing its row
    // numbers in order.
    EXPECT_EQ(result.records,
              (std::vector<velLogRecord>{
                  {wxLOG_Message, "The lines whose numbers follow have been ignored because they "
                                  "don't contain enough information.\n Lines: 2 5 "},
                  {wxLOG_Message, "The lines whose numbers follow have been ignored because "
                                  "their dates could not be decoded.\n Lines: 7 "}}));
}

TEST(proceedMvtArray, LineWithoutAccountIsNeverCreated)
{
    const wxString missing = wxS("Numéro de compte non spécifié. La ligne sera ignorée");
    // A blank or all-space account adds no line but logs an error each time. The V1 group still
    // yields an entry, left with no lines, and the V2 group keeps only its valid line.
    const velImportResult result = velImport({
        {"010116", "", "100", "D", "", "L", "V1"},
        {"010116", "  ", "100", "C", "", "L", "V1"},
        {"020116", "", "100", "D", "", "L", "V2"},
        {"020116", "401", "100", "C", "", "L", "V2"},
    });
    ASSERT_EQ(result.entries.GetCount(), 2u);
    EXPECT_FALSE(result.entries[0].hasMouvements());
    EXPECT_EQ(velLinesOf(result.entries[1]), std::vector<wxString>{"401 C 100"});
    EXPECT_EQ(result.records, (std::vector<velLogRecord>{{wxLOG_Error, missing},
                                                        {wxLOG_Error, missing},
                                                        {wxLOG_Error, missing}}));
}

TEST(velArticle, ProceedMvtNeedsSevenPositions)
{
    velTestLog log;
    velArticle entry(-1, "", "", "");
    // Only six fields, one short of the seven proceedMvt requires, so no line is added and the
    // message below is logged once.
    entry.proceedMvt(velFields({"010116", "601", "100", "D", "", "L"}));
    EXPECT_FALSE(entry.hasMouvements());
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{
                  {wxLOG_Message, wxS("Chaque ligne doit comporter au mois 7 colonnes séparées "
                                      "par des points-virgule.")}}));
}

TEST(velArticle, RemoveOppositePairsTakesTheFirstOppositeInOrder)
{
    velArticle entry(-1, "", "", "");
    // Adds a line with no label, reference, lettrage or due date; only account, side and amount
    // matter here.
    const auto add = [&entry](const char* number, int type, const char* value) {
        entry.addMouvement(velMouvement(-1, type, number, value, "", "", "", wxArrayString(),
                                        wxDateTime()));
    };
    add("601", 0, "100");
    add("401", 1, "100");
    add("601", 1, "100.00");
    add("601", 1, "100");
    add("602", 0, "7");
    add("602", 0, "7");
    // 601 D 100 pairs with the first opposite line, 601 C "100.00", because amounts are compared
    // as values, not as text. The later 601 C 100 therefore stays. Same-side duplicates such as
    // the two 602 D 7 lines are never paired, and the remaining lines keep their order.
    entry.removeOppositePairs();
    EXPECT_EQ(velLinesOf(entry),
              (std::vector<wxString>{"401 C 100", "601 C 100", "602 D 7", "602 D 7"}));
}
} // namespace
