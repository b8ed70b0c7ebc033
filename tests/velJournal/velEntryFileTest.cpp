/*
 * Checks how velReadEntryFile turns the text of a velmora, perfecto or ccmx file into uniform
 * entry lines, and how it refuses a bad file. The uniform lines have eight fields: date, account,
 * amount, side, reference, label, voucher and journal. The helper velRead runs one read under a
 * velTestLog and gathers the return value, the lines, the logged records and the file's date facts
 * into a velReading, which each test compares with what it expects. Several tests then hand those
 * lines and the decided day order to proceedMvtArray, to check the value dates and movements of
 * the entries that the lines build.
 */
#include "veljournal/velEntryFile.h"

#include "velConvert.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTextFile.h"
#include "veljournal/velJrnData.h"
#include "veljournal/velJrnImport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using velLines = std::vector<std::vector<wxString>>;

// Everything one read leaves behind. ok is the reader's return value. lines is its output, copied
// into standard vectors so gtest can compare and print them. records is what the log caught during
// the read, and dates holds the file's date facts, such as the decided day order.
struct velReading
{
    bool ok = false;
    velLines lines;
    std::vector<velLogRecord> records;
    velFileDates dates;
};

// The velTestLog is built before the read and dies on return, so records holds only the messages
// of this one call. The UTF-8 text is converted to wxString before reading, and each wxArrayString
// line is copied field by field into a std::vector<wxString>.
velReading velRead(const char* text, const char* source)
{
    velTestLog log;
    wxVector<wxArrayString> lines;
    velReading reading;
    reading.ok = velReadEntryFile(wxString::FromUTF8(text), source, &lines, &reading.dates);
    for (const wxArrayString& line : lines)
        reading.lines.emplace_back(line.begin(), line.end());
    reading.records = log.records();
    return reading;
}

// Every refusal record starts with this same sentence, and the tests append the expected detail.
// For example, velRefusal("These lines lack information. Lines:2 5 ") is the whole record for the
// short ccmx lines.
wxString velRefusal(const char* rest)
{
    return wxString("The import cannot start. ") + wxString::FromUTF8(rest);
}

// Amounts are handed on in point notation with trailing zeros dropped, so 100.50 becomes 100.5.
// The date text is kept as the file wrote it, so 050216 stays 050216 for proceedMvtArray to read
// later.
const velLines velExpected = {
    {"2016-01-05", "601", "100", "D", "R1", "Loyer", "P1", "Achats"},
    {"2016-01-05", "401", "100.5", "C", "R1", "Loyer", "P1", "Achats"},
    {"050216", "512", "20", "D", "R2", "Banque", "P2", "Banque"},
};

// The same three lines in each layout. Perfecto may start with a blank line and names its columns
// in a header of its own order, with separate Débit and Crédit columns and an extra Note column.
// Ccmx has a leading field, the journal third, the debit and credit last, and CRLF line ends.
// Every layout must yield exactly velExpected.
TEST(velEntryFile, theThreeLayoutsGiveTheSameLines)
{
    const char* files[][2] = {
        {"velmora", "2016-01-05;601;100;D;R1;Loyer;P1;Achats\n"
                    "2016-01-05;401;100.50;C;R1;Loyer;P1;Achats\n"
                    "050216;512;20;D;R2;Banque;P2;Banque\n"},
        {"perfecto", "\nJournal\tDate\tPièce\tCompte\tLibellé\tRéférence\tCrédit\tDébit\tNote\n"
                     "Achats\t2016-01-05\tP1\t601\tLoyer\tR1\t0\t100\tx\n"
                     "Achats\t2016-01-05\tP1\t401\tLoyer\tR1\t100.50\t\t\n"
                     "Banque\t050216\tP2\t512\tBanque\tR2\t\t20\t"},
        {"ccmx", "x,2016-01-05,Achats,601,R1,Loyer,P1,100,0.00\r\n"
                 "x,2016-01-05,Achats,401,R1,Loyer,P1,0,100.50\r\n"
                 "x,050216,Banque,512,R2,Banque,P2,20,0\r\n"},
    };
    for (const auto& file : files)
    {
        const velReading reading = velRead(file[1], file[0]);
        EXPECT_TRUE(reading.ok) << file[0];
        EXPECT_EQ(reading.lines, velExpected) << file[0];
        // A read that succeeds logs nothing at all.
        EXPECT_TRUE(reading.records.empty()) << file[0];
    }
}

// In each case the reader returns false and hands on no line, even when other lines of the file
// are good. One record gathers every problem: first the lines lacking fields, then the invalid
// lines with their reasons. Line numbers count blank lines, so the short ccmx lines after the
// empty third line are 2 and 5.
TEST(velEntryFile, aFileWithMissingPartsIsRefusedWhole)
{
    const struct
    {
        const char* source;
        const char* text;
        // The detail expected after the common opening sentence of velRefusal.
        const char* record;
    } cases[] = {
        {"perfecto", "Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\n1\t2\n",
         "These columns are missing. Columns:Pièce Journal "},
        {"ccmx",
         "x,050216,J,601,R,L,P,1,0\nx,050216,J,601,R,L,P,1\n\nx,050216,J,601,R,L,P,1,0\n"
         "x,050216,J,601,R,L,P,1\nx,050216,J,601,R,L,P,1,0\n",
         "These lines lack information. Lines:2 5 "},
        // The header of a velmora file is no entry line.
        {"velmora", "Date;Compte;Montant;Sens;Ref;Libelle;Piece\n050216;601;1;D;R;L;P\n",
         "These lines are invalid.\nLine 1: unreadable date \"Date\""},
        {"velmora", "050216;601;abc;D;R;L;P\n\n050216;;1;D;R;L;P\n050216;601;1;D;R;L\n",
         "These lines lack information. Lines:4 \n"
         "These lines are invalid.\nLine 1: unreadable amount \"abc\"\n"
         "Line 3: no account given"},
        // A blank account and an unknown side would make the entry lose a line, or take a
        // debit that the file does not say.
        {"velmora",
         "050216;601;1;D;R;L;P\n050216; ;1;C;R;L;P\n050216;\t;1;C;R;L;P\n050216;401;1;X;R;L;P\n"
         "050216;401;1;credit;R;L;P\n050216;401;1;;R;L;P\n050216;401;1;c;R;L;P\n",
         "These lines are invalid.\nLine 2: no account given\n"
         "Line 3: no account given\nLine 4: unknown side \"X\"\n"
         "Line 5: unknown side \"credit\"\n"
         "Line 6: unknown side \"\""},
        {"ccmx", "x,050216,J,601,R,L,P,1,0\nx,050216,J, ,R,L,P,0,1\n",
         "These lines are invalid.\nLine 2: no account given"},
        {"ccmx", "x,31/31/99,J,601,R,L,P,1,0\nx,050216,J,601,R,L,P,1,2\n",
         "These lines are invalid.\nLine 1: unreadable date \"31/31/99\"\n"
         "Line 2: both debit and credit given"},
        // A data line shorter than a recorded column is never read out of range.
        {"perfecto", "Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\n"
                     "050216\t601\t1\t0\tR\tL\tP\tJ\n050216\t601\t1\n",
         "These lines lack information. Lines:3 "},
        {"perfecto", "Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\n"
                     "050216\t601\t1\tx\tR\tL\tP\tJ\n",
         "These lines are invalid.\nLine 2: unreadable amount \"x\""},
    };
    for (const auto& c : cases)
    {
        const velReading reading = velRead(c.text, c.source);
        EXPECT_FALSE(reading.ok) << c.text;
        EXPECT_TRUE(reading.lines.empty()) << c.text;
        // Exactly one record, at message level, for the whole file.
        const std::vector<velLogRecord> expected = {{wxLOG_Message, velRefusal(c.record)}};
        EXPECT_EQ(reading.records, expected) << c.text;
    }
}

// A text that an entry takes and that no document can hold refuses the file; a column that
// no entry takes may hold anything.
TEST(velEntryFile, aCharacterNoDocumentHoldsRefusesTheFile)
{
    const struct
    {
        const char* source;
        const char* text;
        const char* record;
    } cases[] = {
        {"velmora", "050216;601;1;D;R;L;P\n050216;401;1;C;R;Loyer \x1B[0m;P\n",
         "Line 2: character U+001B cannot be saved"},
        {"velmora", "050216;601;1;D;R;L;P;J;Extra\x07\n050216;401;1;C;R;L;P;J;x;\x01\n",
         "Line 1: character U+0007 cannot be saved"},
        {"perfecto", "Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\tNote\n"
                     "050216\t601\t1\t0\tR\tL\tP\tJ\t\x1B\n"
                     "050216\t401\t0\t1\tR\tL\tP\xEF\xBF\xBE\tJ\t\n",
         "Line 3: character U+FFFE cannot be saved"},
        {"ccmx", "x,050216,J,601,R\x1F,L,P,1,0\nx,050216,J,401,R,L,P,0,1,\x02\n",
         "Line 1: character U+001F cannot be saved"},
        // Named as such, not as an amount that does not read.
        {"ccmx", "x,050216,J,601,R,L,P,1\x1B,0\n",
         "Line 1: character U+001B cannot be saved"},
    };
    for (const auto& c : cases)
    {
        const velReading reading = velRead(c.text, c.source);
        EXPECT_FALSE(reading.ok) << c.source;
        EXPECT_TRUE(reading.lines.empty()) << c.source;
        // The refusal sentence, the invalid-lines heading and the per-line detail are joined in
        // that order.
        const wxString record = velRefusal("These lines are invalid.\n") +
                                wxString::FromUTF8(c.record);
        EXPECT_EQ(reading.records, (std::vector<velLogRecord>{{wxLOG_Message, record}}))
            << c.source;
    }
}

// Sides written as d and C, and the forms de: and Ce: followed by a counterpart account, are all
// accepted whatever the letter case. Only the count of handed-on lines is checked here, not the
// side each line becomes.
TEST(velEntryFile, everySideFormIsReadInAnyCase)
{
    const velReading reading = velRead("050216;601;1;d;R;L;P\n050216;401;1;C;R;L;P\n"
                                       "050216;601;2;de:512;R;L;P\n050216;701;2;Ce:411;R;L;P\n",
                                       "velmora");
    EXPECT_TRUE(reading.ok);
    EXPECT_EQ(reading.lines.size(), 4u);
    EXPECT_TRUE(reading.records.empty());
}

const char* const velPerfectoHeader =
    "Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\n";

// A date of a documented form that names no real day refuses the file in every layout, by its
// line number; a real day, edge days included, is that very day.
TEST(velEntryFile, aDateOfNoRealDayRefusesTheFile)
{
    // Six-digit dates read as day, month, two-digit year, so 290224 is 29 February 2024 and 311299
    // is 31 December 1999. Four-digit years follow the Gregorian leap rule: 2000 is a leap year,
    // while 1900 and 2100 are not. A time part is kept on the value date.
    const struct
    {
        const char* text;
        const char* day; // the value date it gives; nullptr: refused
    } cases[] = {
        {"290224", "2024-02-29 00:00:00:000"},
        {"311299", "1999-12-31 00:00:00:000"},
        {"290225", nullptr},
        {"310425", nullptr},
        {"001225", nullptr},
        {"011325", nullptr},
        {"2024-02-29", "2024-02-29 00:00:00:000"},
        {"2000-02-29", "2000-02-29 00:00:00:000"},
        {"2025-12-31", "2025-12-31 00:00:00:000"},
        {"2025-01-01", "2025-01-01 00:00:00:000"},
        {"2025-13-01", nullptr},
        {"2025-02-29", nullptr},
        {"2025-00-10", nullptr},
        {"2100-02-29", nullptr},
        {"1900-02-29", nullptr},
        {"2025-04-31", nullptr},
        {"2025-01-32", nullptr},
        {"2025-01-00", nullptr},
        {"0000-01-01", nullptr},
        {"2024-02-29 10:30:00:000", "2024-02-29 10:30:00:000"},
        {"2025-02-29 10:30:00:000", nullptr},
        {"2025-13-01 10:30:00:000", nullptr},
    };
    for (const auto& c : cases)
    {
        // Each file holds a good first line dated 050216 and then the tested date on a second line
        // with another voucher, so a good date gives two entries.
        const std::string date = c.text;
        const std::pair<const char*, std::string> files[] = {
            {"velmora", "050216;601;1;D;R;L;P1;J\n" + date + ";601;1;D;R;L;P2;J\n"},
            {"perfecto", std::string(velPerfectoHeader) + "050216\t601\t1\t0\tR\tL\tP1\tJ\n" +
                             date + "\t601\t1\t0\tR\tL\tP2\tJ\n"},
            {"ccmx", "1,050216,J,601,R,L,P1,1,0.00\n2," + date + ",J,601,R,L,P2,1,0.00\n"},
        };
        for (const auto& file : files)
        {
            const std::string what = std::string(file.first) + " " + c.text;
            const velReading reading = velRead(file.second.c_str(), file.first);
            if (!c.day)
            {
                EXPECT_FALSE(reading.ok) << what;
                EXPECT_TRUE(reading.lines.empty()) << what;
                const int number = file.first == std::string("perfecto") ? 3 : 2;
                const wxString record = wxString::Format(
                    "These lines are invalid.\nLine %d: unreadable date \"%s\"",
                    number, c.text);
                EXPECT_EQ(reading.records, (std::vector<velLogRecord>{
                                               {wxLOG_Message, velRefusal(record.utf8_str())}}))
                    << what;
                continue;
            }
            // A good date is checked by building the entries with the decided order and formatting
            // the second entry's value date. Building must log nothing.
            ASSERT_TRUE(reading.ok) << what;
            wxVector<wxArrayString> lines;
            for (const auto& line : reading.lines)
                lines.push_back(wxArrayString(line.size(), line.data()));
            velTestLog log;
            const velArticleObjContainer entries = proceedMvtArray(lines, reading.dates.order);
            ASSERT_EQ(entries.size(), 2u) << what;
            EXPECT_EQ(velDateTimeToString(entries[1].valueDate), c.day) << what;
            EXPECT_TRUE(log.records().empty()) << what;
        }
    }
}

// The day and month of every date are read in one order decided from the whole file, in every
// layout: day first unless a date proves month first and none day first; a file whose dates
// prove both is refused, naming a line of each; a date of no real day in either order is named
// and proves nothing.
TEST(velEntryFile, theWholeFileDecidesTheOrderOfItsDates)
{
    const velDayOrder dayFirst = velDayOrder::dayFirst;
    const velDayOrder monthFirst = velDayOrder::monthFirst;
    // Worked cases. In the first, 13/05/2025 can only be day first, so 03/04/2025 is 3 April. In
    // the second, 05/13/2025 proves month first, so 04/03/2025 is also 3 April. In the fifth, the
    // six-digit 130525 still gives 13 May while 03/04/2025 becomes 4 March.
    const struct
    {
        std::vector<const char*> dates;
        velDayOrder order;
        bool dayAndMonth;
        std::vector<const char*> days; // the entries' days; empty when refused
        // Each nth date gets its line number substituted into the @n placeholders before
        // comparison.
        const char* record; // the refusal; @n stands for the file's number of the nth date's line
    } cases[] = {
        {{"03/04/2025", "12/05/2025", "13/05/2025"}, dayFirst, true,
         {"2025-04-03", "2025-05-12", "2025-05-13"}, nullptr},
        {{"04/03/2025", "05/12/2025 10:30", "05.13.2025"}, monthFirst, true,
         {"2025-04-03", "2025-05-12", "2025-05-13"}, nullptr},
        {{"03/04/2025", "2025-12-05", "130525"}, dayFirst, true,
         {"2025-04-03", "2025-12-05", "2025-05-13"}, nullptr},
        {{"2025-04-03", "130525", "2025/05/12"}, dayFirst, false,
         {"2025-04-03", "2025-05-13", "2025-05-12"}, nullptr},
        {{"130525", "05/13/2025", "03/04/2025"}, monthFirst, true,
         {"2025-05-13", "2025-05-13", "2025-03-04"}, nullptr},
        {{"13/05/2025", "2025-05-13", "05/13/2025"}, dayFirst, false, {},
         "The file's dates put the day first (line @0: \"13/05/2025\") and the month first "
         "(line @2: \"05/13/2025\"): write them all in one order."},
        {{"13/14/2025", "05/13/2025"}, dayFirst, false, {},
         "These lines are invalid.\nLine @0: unreadable date \"13/14/2025\""},
        {{"13/05/2025", "31/02/2025", "05/13/2025", "14/05/2025"}, dayFirst, false, {},
         "These lines are invalid.\nLine @1: unreadable date \"31/02/2025\"\nThe file's dates "
         "put the day first (line @0: \"13/05/2025\") and the month first (line @2: "
         "\"05/13/2025\"): write them all in one order."},
    };
    for (const auto& c : cases)
        for (const char* source : {"velmora", "perfecto", "ccmx"})
        {
            const bool perfecto = source == std::string("perfecto");
            // Only perfecto needs a header; the other layouts start directly with entry lines.
            std::string file = perfecto ? velPerfectoHeader : "";
            wxString what = wxString(source) + ":";
            for (size_t i = 0; i < c.dates.size(); ++i)
            {
                const std::string date = c.dates[i];
                const std::string voucher = "P" + std::to_string(i);
                // Each date gets its own voucher P0, P1, and so on, so every line builds an entry
                // of its own and the days come back in file order.
                file += source == std::string("velmora") ? date + ";601;1;D;R;L;" + voucher + ";J\n"
                        : perfecto ? date + "\t601\t1\t0\tR\tL\t" + voucher + "\tJ\n"
                                   : "1," + date + ",J,601,R,L," + voucher + ",1,0.00\n";
                what << " " << date;
            }
            const velReading reading = velRead(file.c_str(), source);
            if (c.record)
            {
                // The lines the record names, as the file numbers them.
                wxString record = c.record;
                // @n becomes n+1 in velmora and ccmx and n+2 in perfecto, after its header. The
                // refusals name at most the first three dates, so three placeholders are enough.
                for (int i = 0; i < 3; ++i)
                    record.Replace(wxString::Format("@%d", i),
                                   wxString::Format("%d", i + (perfecto ? 2 : 1)));
                EXPECT_FALSE(reading.ok) << what;
                EXPECT_TRUE(reading.lines.empty()) << what;
                EXPECT_EQ(reading.records, (std::vector<velLogRecord>{
                                               {wxLOG_Message, velRefusal(record.utf8_str())}}))
                    << what;
                continue;
            }
            ASSERT_TRUE(reading.ok) << what;
            EXPECT_EQ(reading.dates.order, c.order) << what;
            EXPECT_EQ(reading.dates.dayAndMonth, c.dayAndMonth) << what;
            wxVector<wxArrayString> lines;
            for (const auto& line : reading.lines)
                lines.push_back(wxArrayString(line.size(), line.data()));
            velTestLog log;
            const velArticleObjContainer entries = proceedMvtArray(lines, reading.dates.order);
            std::vector<wxString> days;
            for (size_t i = 0; i < entries.size(); ++i)
                days.push_back(entries[i].valueDate.Format("%Y-%m-%d"));
            EXPECT_EQ(days, std::vector<wxString>(c.days.begin(), c.days.end())) << what;
            EXPECT_TRUE(log.records().empty()) << what;
        }
}

// A comma ends a ccmx field: "0,00" is a credit of a perfecto file, read in the user's locale.
TEST(velEntryFile, everyLayoutRefusesWhatIsNotAnAmount)
{
    // Not finite, beyond 10^13, or not a whole number of cents.
    const char* refused[] = {"nan", "inf", "-inf", "1e308", "10000000000000.01", "0.004",
                             "1.005"};
    for (const char* amount : refused)
    {
        const wxString velmora = wxString::Format("050216;601;%s;D;R;L;P;J\n", amount);
        const wxString perfecto =
            wxString::FromUTF8("Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\n") +
            wxString::Format("050216\t601\t%s\t\tR\tL\tP\tJ\n", amount);
        const wxString ccmx = wxString::Format("x,050216,J,601,R,L,P,1,%s\n", amount);
        const std::pair<const char*, wxString> files[] = {
            {"velmora", velmora}, {"perfecto", perfecto}, {"ccmx", ccmx}};
        const int lineNumber[] = {1, 2, 1};
        for (size_t i = 0; i < 3; ++i)
        {
            const velReading reading = velRead(files[i].second.utf8_str(), files[i].first);
            EXPECT_FALSE(reading.ok) << files[i].first << " " << amount;
            // Ccmx names a refused amount with the point-notation hint; the other two layouts call
            // it unreadable.
            const wxString record = wxString::Format(
                i == 2 ? "These lines are invalid.\nLine %d: \"%s\": write amounts without a "
                         "thousands separator, such as 1200.50"
                       : "These lines are invalid.\nLine %d: unreadable amount \"%s\"",
                lineNumber[i], amount);
            const std::vector<velLogRecord> expected = {
                {wxLOG_Message, velRefusal(record.utf8_str())}};
            EXPECT_EQ(reading.records, expected) << files[i].first << " " << amount;
        }
    }
    // The limit itself, and trailing zeros after the cents, are amounts.
    const velReading reading =
        velRead("050216;601;10000000000000;D;R;L;P\n050216;601;1.500;C;R;L;P\n", "velmora");
    // Exactly 10^13 is kept as written, and 1.500, a whole number of cents, is trimmed to 1.5.
    ASSERT_TRUE(reading.ok);
    EXPECT_EQ(reading.lines[0][2], "10000000000000");
    EXPECT_EQ(reading.lines[1][2], "1.5");
}

// The comma layout as an English spreadsheet writes it: fields in double quotes are read
// whole, commas and doubled quotes within; an amount is read in the point notation alone, and
// a refused one is named as written with the form expected.
TEST(velEntryFile, theCommaLayoutReadsQuotedFields)
{
    const struct
    {
        const char* locale;
        const char* line;
        const char* amount;    // the line's amount as handed on; "" when refused
        const char* reference; // its reference, or why the line is refused
    } cases[] = {
        {"en_US.UTF-8", "1,2025-03-15,Achats,6011,\"FA-118\",\"Achat, 2 cartons\",P,"
                        "\"1200.50\",\"0.00\"",
         "1200.5", "FA-118"},
        {"en_US.UTF-8", "1,\"2025-03-15\",\"Achats\",\"6011\",\"FA \"\"118\"\"\",L,P,0.00,\"12\"",
         "12", "FA \"118\""},
        {"en_US.UTF-8", "1,2025-03-15,Achats,6011,FA-118,L,P,\"1,200.50\",0.00", "",
         "\"1,200.50\": write amounts without a thousands separator, such as 1200.50"},
        {"fr_FR.UTF-8", "1,2025-03-15,Achats,6011,FA-118,L,P,0.00,\"1 200,50\"", "",
         "\"1 200,50\": write amounts without a thousands separator, such as 1200.50"},
        {"fr_FR.UTF-8", "1,2025-03-15,Achats,6011,FA-118,L,P,0.00,\"1200,50\"", "",
         "\"1200,50\": write amounts without a thousands separator, such as 1200.50"},
    };
    for (const auto& c : cases)
    {
        // The case runs under the named locale, which must be available on the machine. The French
        // cases show that a decimal comma is refused in ccmx even where the locale uses one.
        velLocaleScope locale(c.locale);
        ASSERT_TRUE(locale.ok()) << c.locale;
        const velReading reading = velRead((std::string(c.line) + "\n").c_str(), "ccmx");
        // An empty amount marks a refused line.
        if (*c.amount)
        {
            ASSERT_TRUE(reading.ok) << c.line;
            ASSERT_EQ(reading.lines.size(), 1u) << c.line;
            // In the handed-on line, field 2 is the amount and field 4 the reference. The
            // surrounding quotes are gone and a doubled quote is one quote, so the written "FA
            // ""118""" becomes FA "118".
            EXPECT_EQ(reading.lines[0][2], c.amount) << c.line;
            EXPECT_EQ(reading.lines[0][4], wxString::FromUTF8(c.reference)) << c.line;
            continue;
        }
        EXPECT_FALSE(reading.ok) << c.line;
        const std::string record = std::string("These lines are invalid.\nLine 1: ") + c.reference;
        const std::vector<velLogRecord> expected = {{wxLOG_Message, velRefusal(record.c_str())}};
        EXPECT_EQ(reading.records, expected) << c.line;
    }
}

// Under the French locale, a credit of 0, 0.00, 0,00 or nothing beside a debit of 12.5 gives a
// single debit line of 12.5. Perfecto also reads 12,5 as 12.5 there.
TEST(velEntryFile, aZeroCreditMakesADebitLine)
{
    velLocaleScope locale("fr_FR.UTF-8");
    ASSERT_TRUE(locale.ok());
    const std::pair<const char*, std::string> files[] = {
        {"perfecto", std::string(velPerfectoHeader) + "050216\t601\t12.5\t0\tR\tL\tP\tJ\n"},
        {"perfecto", std::string(velPerfectoHeader) + "050216\t601\t12.5\t0.00\tR\tL\tP\tJ\n"},
        {"perfecto", std::string(velPerfectoHeader) + "050216\t601\t12,5\t0,00\tR\tL\tP\tJ\n"},
        {"perfecto", std::string(velPerfectoHeader) + "050216\t601\t12.5\t\tR\tL\tP\tJ\n"},
        {"ccmx", "x,050216,J,601,R,L,P,12.5,0\n"},
        {"ccmx", "x,050216,J,601,R,L,P,12.5,0.00\n"},
        // An empty last field is no field: the empty Crédit is followed by another.
        {"ccmx", "x,050216,J,601,R,L,P,12.5,,x\n"},
    };
    for (const auto& file : files)
    {
        const velReading reading = velRead(file.second.c_str(), file.first);
        ASSERT_EQ(reading.lines.size(), 1u) << file.second;
        EXPECT_EQ(reading.lines[0][2], "12.5") << file.second;
        EXPECT_EQ(reading.lines[0][3], "D") << file.second;
    }
}

// Perfecto amounts follow the locale: under fr_FR, 1234567,50 reads as 1234567.5, and the point
// form is read in both locales. In every case the stored text uses a point and drops the trailing
// zero. The amount is in Crédit, so the side is C.
TEST(velEntryFile, amountsAreHandedOnAsCLocaleText)
{
    const struct
    {
        const char* locale;
        const char* amount;
        const char* stored;
    } cases[] = {
        {"fr_FR.UTF-8", "1234567,50", "1234567.5"},
        {"fr_FR.UTF-8", "1234567.50", "1234567.5"},
        {"en_US.UTF-8", "1234567.50", "1234567.5"},
        {"en_US.UTF-8", "0.10", "0.1"},
    };
    for (const auto& c : cases)
    {
        velLocaleScope locale(c.locale);
        ASSERT_TRUE(locale.ok()) << c.locale;
        const std::string text =
            std::string(velPerfectoHeader) + "050216\t601\t\t" + c.amount + "\tR\tL\tP\tJ\n";
        const velReading reading = velRead(text.c_str(), "perfecto");
        ASSERT_EQ(reading.lines.size(), 1u) << c.locale << " " << c.amount;
        EXPECT_EQ(reading.lines[0][2], c.stored) << c.locale << " " << c.amount;
        EXPECT_EQ(reading.lines[0][3], "C");
    }
}

// The same perfecto file is given as Latin-1 bytes, as UTF-8 after a byte-order mark, and as
// little-endian UTF-16 after its mark. velDecodeText must turn each into text whose accented
// header names match, leaving one line and no message.
TEST(velEntryFile, theHeaderReadsInEveryEncoding)
{
    const std::string latin1 =
        "Date\tCompte\tD\xe9" "bit\tCr\xe9" "dit\tR\xe9" "f\xe9" "rence\tLibell\xe9\tPi\xe8" "ce\tJournal\n"
        "050216\t601\t1\t0\tR\tL\tP\tJ\n";
    const wxString text = wxString(latin1.c_str(), wxConvISO8859_1);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string withBom = "\xef\xbb\xbf" + std::string(utf8.data(), utf8.length());
    std::string utf16 = "\xff\xfe";
    for (wxUniChar c : text)
    {
        // Low byte, then high byte, of each character. Every character came from Latin-1, so all
        // of them fit in two bytes.
        utf16 += char(c.GetValue() & 0xff);
        utf16 += char(c.GetValue() >> 8);
    }
    for (const std::string& bytes : {latin1, withBom, utf16})
    {
        velTestLog log;
        wxVector<wxArrayString> lines;
        velFileDates dates;
        EXPECT_TRUE(velReadEntryFile(velDecodeText(bytes), "perfecto", &lines, &dates));
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_TRUE(log.records().empty());
    }
}

// An unknown source still returns true but hands on no line. The same French message is logged
// twice for this text with two non-blank lines.
TEST(velEntryFile, anUnknownSourceUsesNoLine)
{
    const velReading reading = velRead("a\n\nb\n", "autre");
    EXPECT_TRUE(reading.ok);
    EXPECT_TRUE(reading.lines.empty());
    const velLogRecord record = {wxLOG_Message,
                                 wxString::FromUTF8("La source \"autre\" n'est pas implémentée.")};
    EXPECT_EQ(reading.records, std::vector<velLogRecord>({record, record}));
}
// The README's example of each layout is read as it says: one purchase of 1,200.50 on 6011
// against 4011, in "Journal des achats" on 15 March 2025.
TEST(velEntryFile, theReadmesExamplesMakeTheEntryTheyDescribe)
{
    wxFFile file(VEL_SOURCE_DIR "/README.md", "rb");
    wxString readme;
    ASSERT_TRUE(file.IsOpened() && file.ReadAll(&readme, wxConvUTF8));
    // The test keeps only the Importing entries section, up to the next second-level heading or to
    // the end of the file.
    const size_t start = readme.find("\n## Importing entries\n");
    ASSERT_NE(start, wxString::npos);
    const size_t end = readme.find("\n## ", start + 1);
    const wxString section =
        readme.Mid(start, end == wxString::npos ? wxString::npos : end - start);
    wxStringTokenizer parts(section, "\n");
    wxString layout;
    std::map<wxString, wxString> examples;
    // A ### heading names a layout between its first pair of double quotes. The
    // four-space-indented lines below it form that layout's example, with the indent stripped.
    while (parts.HasMoreTokens())
    {
        const wxString line = parts.GetNextToken();
        if (line.StartsWith("### "))
            layout = line.AfterFirst('"').BeforeFirst('"');
        else if (line.StartsWith("    ") && !layout.empty())
            examples[layout] << line.Mid(4) << "\n";
    }
    // One example is expected for each of the three layouts.
    ASSERT_EQ(examples.size(), 3u);
    for (const auto& example : examples)
    {
        velTestLog log;
        wxVector<wxArrayString> lines;
        velFileDates dates;
        ASSERT_TRUE(velReadEntryFile(example.second, example.first, &lines, &dates))
            << example.first;
        const velArticleObjContainer entries = proceedMvtArray(lines, dates.order);
        EXPECT_TRUE(log.records().empty()) << example.first;
        ASSERT_EQ(entries.size(), 1u) << example.first;
        const velArticle& entry = entries[0];
        EXPECT_EQ(entry.getJournal(), "Journal des achats") << example.first;
        EXPECT_EQ(entry.valueDate.Format("%Y-%m-%d"), "2025-03-15") << example.first;
        EXPECT_EQ(entry.getStoredReference(), "Achat de marchandises") << example.first;
        std::vector<wxString> sides;
        for (size_t i = 0; i < entry.mouvements.size(); ++i)
            sides.push_back(wxString::Format("%d %s %s", entry.mouvements[i].type,
                                             entry.mouvements[i].getNumber(),
                                             entry.mouvements[i].getValue()));
        EXPECT_EQ(sides, (std::vector<wxString>{"0 6011 1200.5", "1 4011 1200.5"}))
            << example.first;
    }
}
} // namespace
