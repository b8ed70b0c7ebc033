// The account numbers of an imported file against a small chart: an entry on a number the
// statements cannot place is left out whole, named with its file lines; total accounts and
// numbers longer than the chart's are imported and listed once with their count of lines.
#include "veljournal/velImportAccounts.h"

#include "velChartFixtures.h"
#include "velDateText.h"
#include "velTestLog.h"
#include "velTranslate.h"
#include "veljournal/velEntryFile.h"
#include "veljournal/velJrnImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// 4111 has a sub-account; 74 is not in the chart.
const char* const velChart =
    "<compt num='4' nom='Tiers'><compt num='41' nom='Clients'><compt num='411' nom='Clients'>"
    "<compt num='4111' nom='Clients locaux'><compt num='41111' nom='Client A'/></compt>"
    "<compt num='4112' nom='Clients export'/></compt>"
    "<compt num='419' nom='Clients créditeurs'/></compt></compt>"
    "<compt num='5' nom='Trésorerie'><compt num='52' nom='Banques'><compt num='521' "
    "nom='Banques locales'><compt num='5211' nom='Banque A'/></compt></compt></compt>"
    "<compt num='7' nom='Produits'><compt num='70' nom='Ventes'><compt num='701' "
    "nom='Ventes de marchandises'><compt num='7011' nom='Ventes dans la région'/></compt>"
    "</compt></compt>";

// An empty result means the chart can place the number; otherwise the result is the refusal
// sentence with the number, followed by the cause. Placed numbers are leaves, total accounts such
// as 4111 and 411, and numbers begun by a chart account of two digits or more, such as 4199 under
// 419, even with letters after that prefix. 7O11 holds a letter O, and 74 and 60 are not in the
// chart, so 7411 and 6011 are refused. 7 alone is refused because it is begun only by the
// one-digit account.
TEST(velUnplacedAccountReason, NamesWhatTheStatementsCannotPlace)
{
    const auto chart = velChartDocument(velChart);
    const wxString refused = wxString::FromUTF8("Le compte %s ne peut être mouvementé. Veuillez "
                                                "vérifiez votre saisie. ");
    const struct
    {
        const char* number;
        const char* cause; // "" when placed
    } cases[] = {
        {"7011", ""},     {"41111", ""},   {"4111", ""}, {"411", ""},
        {"41", ""},       {"4199", ""},    {"41110000", ""}, {"701000", ""},
        {"4111DUPONT", ""}, {"41SONATEL", ""},
        {"7O11", "No account of the chart of two digits or more begins it."},
        {"7411", "No account of the chart of two digits or more begins it."},
        {"7", "No account of the chart of two digits or more begins it."},
        {"6011", "No account of the chart of two digits or more begins it."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velUnplacedAccountReason(c.number, chart->GetRoot()),
                  *c.cause ? wxString::Format(refused, c.number) + c.cause : wxString())
            << c.number;
    // With no chart root the function returns an empty reason whatever the number.
    EXPECT_EQ(velUnplacedAccountReason("7O11", nullptr), "");
}

// One layout's file text, used as a test parameter.
struct velLayoutFile
{
    const char* source;
    const char* text;
};

// Lets gtest name each parameter by its source when a case fails.
std::ostream& operator<<(std::ostream& out, const velLayoutFile& file)
{
    return out << file.source;
}

// The same entries in each layout: V1 on leaves, V2 on 7O11 (its 5211 line goes with it), V3
// on 7411, V4 on the total account 4111 and on 4199, V5 on 41110000 and 701000. The perfecto
// header and an empty line shift the file's line numbers.
const velLayoutFile velFiles[] = {
    {"velmora", "2025-08-10;5211;100;D;R1;Vente;V1;Banque\n"
                "2025-08-10;7011;100;C;R1;Vente;V1;Banque\n"
                "\n"
                "2025-08-13;5211;50;D;R2;Vente;V2;Banque\n"
                "2025-08-13;7O11;50;C;R2;Vente;V2;Banque\n"
                "2025-08-14;5211;30;D;R3;Vente;V3;Banque\n"
                "2025-08-14;7411;30;C;R3;Vente;V3;Banque\n"
                "2025-08-11;4111;118;D;R4;Vente;V4;Ventes\n"
                "2025-08-11;4199;118;C;R4;Vente;V4;Ventes\n"
                "2025-08-12;41110000;20;D;R5;Vente;V5;Ventes\n"
                "2025-08-12;701000;20;C;R5;Vente;V5;Ventes\n"},
    {"perfecto", u8"Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\n"
                 "2025-08-10\t5211\t100\t0\tR1\tVente\tV1\tBanque\n"
                 "2025-08-10\t7011\t0\t100\tR1\tVente\tV1\tBanque\n"
                 "\n"
                 "2025-08-13\t5211\t50\t0\tR2\tVente\tV2\tBanque\n"
                 "2025-08-13\t7O11\t0\t50\tR2\tVente\tV2\tBanque\n"
                 "2025-08-14\t5211\t30\t0\tR3\tVente\tV3\tBanque\n"
                 "2025-08-14\t7411\t0\t30\tR3\tVente\tV3\tBanque\n"
                 "2025-08-11\t4111\t118\t0\tR4\tVente\tV4\tVentes\n"
                 "2025-08-11\t4199\t0\t118\tR4\tVente\tV4\tVentes\n"
                 "2025-08-12\t41110000\t20\t0\tR5\tVente\tV5\tVentes\n"
                 "2025-08-12\t701000\t0\t20\tR5\tVente\tV5\tVentes\n"},
    {"ccmx", "1,2025-08-10,Banque,5211,R1,Vente,V1,100,0.00\n"
             "2,2025-08-10,Banque,7011,R1,Vente,V1,0.00,100\n"
             "\n"
             "3,2025-08-13,Banque,5211,R2,Vente,V2,50,0.00\n"
             "4,2025-08-13,Banque,7O11,R2,Vente,V2,0.00,50\n"
             "5,2025-08-14,Banque,5211,R3,Vente,V3,30,0.00\n"
             "6,2025-08-14,Banque,7411,R3,Vente,V3,0.00,30\n"
             "7,2025-08-11,Ventes,4111,R4,Vente,V4,118,0.00\n"
             "8,2025-08-11,Ventes,4199,R4,Vente,V4,0.00,118\n"
             "9,2025-08-12,Ventes,41110000,R5,Vente,V5,20,0.00\n"
             "10,2025-08-12,Ventes,701000,R5,Vente,V5,0.00,20\n"},
};

// Each test gets its own log capture and parses the chart again.
class velImportAccounts : public testing::TestWithParam<velLayoutFile>
{
protected:
    velTestLog log;
    std::unique_ptr<wxXmlDocument> chart = velChartDocument(velChart);

    // Runs the import steps in the order they depend on each other. It reads the file, collecting
    // each handed-on line's file number, then builds the entries with the decided day order and a
    // map from line to entry. Finally it drops the entries holding a number the chart cannot
    // place. entries is left with the kept entries, and the result tells what was refused and
    // listed.
    velImportAccountCheck check(const char* text, velArticleObjContainer* entries)
    {
        wxVector<wxArrayString> lines;
        velFileDates dates;
        std::vector<size_t> numbers;
        EXPECT_TRUE(velReadEntryFile(wxString::FromUTF8(text), GetParam().source, &lines,
                                     &dates, &numbers));
        std::vector<size_t> entryOfLine;
        *entries = proceedMvtArray(lines, dates.order, &entryOfLine);
        return velRemoveUnplacedEntries(*entries, lines, entryOfLine, numbers, chart->GetRoot());
    }
};

TEST_P(velImportAccounts, UnplacedEntriesGoWholeAndOffChartNumbersAreListed)
{
    velArticleObjContainer entries;
    const velImportAccountCheck found = check(GetParam().text, &entries);
    // The perfecto header adds one to every file line number.
    const size_t shift = GetParam().source == std::string("perfecto") ? 1 : 0;

    std::vector<wxString> kept;
    for (size_t i = 0; i < entries.size(); ++i)
        kept.push_back(entries[i].getVoucher());
    EXPECT_EQ(kept, (std::vector<wxString>{"V1", "V4", "V5"}));

    ASSERT_EQ(found.refused.size(), 2u);
    EXPECT_EQ(found.refused[0].voucher, "V2");
    EXPECT_EQ(found.refused[0].journal, "Banque");
    EXPECT_EQ(found.refused[0].date.Format("%Y-%m-%d"), "2025-08-13");
    EXPECT_EQ(found.refused[0].fileLines, (std::vector<size_t>{4 + shift, 5 + shift}));
    EXPECT_EQ(found.refused[0].numbers, wxArrayString(1, "7O11"));
    EXPECT_EQ(found.refused[1].voucher, "V3");
    EXPECT_EQ(found.refused[1].fileLines, (std::vector<size_t>{6 + shift, 7 + shift}));
    EXPECT_EQ(found.refused[1].numbers, wxArrayString(1, "7411"));

    // Listed in file order, each with the chart account that counts it. 4111 is itself a total
    // account, 4199 falls under 419, 41110000 under 4111 and 701000 under 701; each appears on one
    // line.
    ASSERT_EQ(found.offChart.size(), 4u);
    const struct
    {
        const char* number;
        const char* under;
        bool total;
    } listed[] = {{"4111", "4111", true},
                  {"4199", "419", false},
                  {"41110000", "4111", false},
                  {"701000", "701", false}};
    for (size_t i = 0; i < found.offChart.size(); ++i)
    {
        EXPECT_EQ(found.offChart[i].number, listed[i].number);
        EXPECT_EQ(found.offChart[i].countedUnder, listed[i].under) << listed[i].number;
        EXPECT_EQ(found.offChart[i].total, listed[i].total) << listed[i].number;
        EXPECT_EQ(found.offChart[i].lines, 1u) << listed[i].number;
    }
    EXPECT_TRUE(log.records().empty());
}

// A file whose lines are all on leaves keeps every entry and has nothing to say.
TEST_P(velImportAccounts, AFileOfLeavesKeepsEverythingAndSaysNothing)
{
    // The cut ends after the second newline, or the third with the perfecto header, so the text
    // holds entry V1 alone.
    const std::string text = GetParam().text;
    // Its first two lines (with the perfecto header): the entry V1.
    size_t end = 0;
    for (int newlines = GetParam().source == std::string("perfecto") ? 3 : 2; newlines > 0;
         --newlines)
        end = text.find('\n', end) + 1;
    velArticleObjContainer entries;
    const velImportAccountCheck found = check(text.substr(0, end).c_str(), &entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mouvements.GetCount(), 2u);
    EXPECT_TRUE(found.refused.empty());
    EXPECT_TRUE(found.offChart.empty());
    // With nothing refused or listed, the report is empty.
    EXPECT_EQ(velImportAccountReport(found), "");
}

// Runs both fixture tests once for each of the three layouts.
INSTANTIATE_TEST_SUITE_P(Layouts, velImportAccounts, testing::ValuesIn(velFiles));

// Accounts as other programs write them: a customer after its account (4111DUPONT), fields
// padded with blanks, no-break spaces among them. They are stored without the blanks and
// counted under the chart's account that begins them; 7O11 is still left out.
const velLayoutFile velPaddedFiles[] = {
    {"velmora", "2025-08-11;4111DUPONT;118;DE: 7011 ;R1;Vente;V1;Ventes\n"
                "2025-08-12; 5211 ;20;D;R2;Vente;V2;Ventes\n"
                "2025-08-12;7011 ;20;C;R2;Vente;V2;Ventes\n"
                // No-break spaces, as spreadsheets write them.
                u8"2025-08-14;\u00A05211;7;DE:\u202F7011\u00A0;R4;Vente;V4;Ventes\n"
                "2025-08-13;4111DUPONT;5;D;R3;Vente;V3;Ventes\n"
                "2025-08-13;7O11;5;C;R3;Vente;V3;Ventes\n"},
    {"perfecto", u8"Date\tCompte\tDébit\tCrédit\tRéférence\tLibellé\tPièce\tJournal\n"
                 "2025-08-11\t4111DUPONT\t118\t0\tR1\tVente\tV1\tVentes\n"
                 "2025-08-11\t 7011 \t0\t118\tR1\tVente\tV1\tVentes\n"
                 "2025-08-12\t 5211 \t20\t0\tR2\tVente\tV2\tVentes\n"
                 "2025-08-12\t7011 \t0\t20\tR2\tVente\tV2\tVentes\n"
                 u8"2025-08-14\t\u00A05211\t7\t0\tR4\tVente\tV4\tVentes\n"
                 u8"2025-08-14\t7011\u00A0\t0\t7\tR4\tVente\tV4\tVentes\n"
                 "2025-08-13\t4111DUPONT\t5\t0\tR3\tVente\tV3\tVentes\n"
                 "2025-08-13\t7O11\t0\t5\tR3\tVente\tV3\tVentes\n"},
    {"ccmx", "1,2025-08-11,Ventes,4111DUPONT ,R1,Vente,V1,118,0.00\n"
             "2,2025-08-11,Ventes, 7011 ,R1,Vente,V1,0.00,118\n"
             "3,2025-08-12,Ventes, 5211 ,R2,Vente,V2,20,0.00\n"
             "4,2025-08-12,Ventes,7011 ,R2,Vente,V2,0.00,20\n"
             u8"7,2025-08-14,Ventes,\u00A05211,R4,Vente,V4,7,0.00\n"
             u8"8,2025-08-14,Ventes,7011\u202F,R4,Vente,V4,0.00,7\n"
             "5,2025-08-13,Ventes,4111DUPONT,R3,Vente,V3,5,0.00\n"
             "6,2025-08-13,Ventes,7O11,R3,Vente,V3,0.00,5\n"},
};

// The same fixture, run over the padded files.
class velImportPaddedAccounts : public velImportAccounts
{
};

// Blanks and no-break spaces (U+00A0, U+202F) around a number, including around a DE: counterpart,
// are dropped, so 7011 and 5211 are stored plain. The letters after 4111 are kept, and that number
// is counted under 4111. The single velmora line of V1 names its counterpart, so it yields both
// movements. V3 holds 7O11 and is left out.
TEST_P(velImportPaddedAccounts, AreStoredWithoutBlanksAndCountedUnderTheChartAccount)
{
    velArticleObjContainer entries;
    const velImportAccountCheck found = check(GetParam().text, &entries);
    std::vector<wxString> kept;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        kept.push_back(entries[i].getVoucher());
        for (size_t k = 0; k < entries[i].mouvements.GetCount(); ++k)
            kept.push_back(entries[i].mouvements[k].getNumber());
    }
    EXPECT_EQ(kept, (std::vector<wxString>{"V1", "4111DUPONT", "7011", "V2", "5211", "7011", "V4",
                                           "5211", "7011"}));
    ASSERT_EQ(found.refused.size(), 1u);
    EXPECT_EQ(found.refused[0].voucher, "V3");
    EXPECT_EQ(found.refused[0].numbers, wxArrayString(1, "7O11"));
    ASSERT_EQ(found.offChart.size(), 1u);
    EXPECT_EQ(found.offChart[0].number, "4111DUPONT");
    EXPECT_EQ(found.offChart[0].countedUnder, "4111");
    EXPECT_EQ(found.offChart[0].lines, 1u);
    EXPECT_TRUE(log.records().empty());
}

// Runs the padded test once for each of the three layouts.
INSTANTIATE_TEST_SUITE_P(Layouts, velImportPaddedAccounts, testing::ValuesIn(velPaddedFiles));

// The counterpart that a side names is one of the entry's numbers: DE:7O11 leaves the entry
// out, and DE:4199 counts the counterpart lines it brings; lines of one entry are counted
// together.
TEST(velImportAccountsCounterpart, TheCounterpartIsCheckedAndCounted)
{
    velTestLog log;
    const auto chart = velChartDocument(velChart);
    const char* const text = "2025-08-13;5211;50;DE:7O11;R2;Vente;V2;Banque\n"
                             "2025-08-11;5211;118;CE:4199;R4;Vente;V4;Banque\n"
                             "2025-08-11;5211;2;CE:4199;R4;Vente;V4;Banque\n"
                             "2025-08-12;4111;20;D;R5;Vente;V5;Banque\n"
                             "2025-08-12;4111;20;D;R5;Vente;V5;Banque\n"
                             "2025-08-12;7011;40;C;R5;Vente;V5;Banque\n";
    wxVector<wxArrayString> lines;
    velFileDates dates;
    std::vector<size_t> numbers;
    ASSERT_TRUE(velReadEntryFile(text, "velmora", &lines, &dates, &numbers));
    std::vector<size_t> entryOfLine;
    velArticleObjContainer entries = proceedMvtArray(lines, dates.order, &entryOfLine);
    const velImportAccountCheck found =
        velRemoveUnplacedEntries(entries, lines, entryOfLine, numbers, chart->GetRoot());
    ASSERT_EQ(found.refused.size(), 1u);
    EXPECT_EQ(found.refused[0].numbers, wxArrayString(1, "7O11"));
    EXPECT_EQ(found.refused[0].fileLines, std::vector<size_t>{1});
    ASSERT_EQ(entries.size(), 2u);
    // 4199 comes from the two V4 lines that name it as their counterpart, and 4111 from the two V5
    // debit lines; each count is 2. They are listed in the order they first appear.
    ASSERT_EQ(found.offChart.size(), 2u);
    EXPECT_EQ(found.offChart[0].number, "4199");
    EXPECT_EQ(found.offChart[0].lines, 2u);
    EXPECT_EQ(found.offChart[1].number, "4111");
    EXPECT_EQ(found.offChart[1].lines, 2u);

    // The summary's paragraphs, in English.
    EXPECT_EQ(velImportAccountReport(found),
              wxString::FromUTF8(
                  "These entries were not imported: the statements cannot place an account "
                  "number of theirs.\n"
                  "- Journal \"Banque\", reference \"R2\", voucher \"V2\", ") +
                  velDateAsShown(wxDateTime(13, wxDateTime::Aug, 2025)) +
                  wxString::FromUTF8(
                      ", line 1: Le compte 7O11 ne peut être mouvementé. Veuillez vérifiez "
                      "votre saisie. No account of the chart of two digits or more begins it.\n"
                      "These account numbers are not leaves of the chart: their lines were "
                      "imported, and the statements count them under the account shown. Add "
                      "them to the chart to post to them.\n"
                      "- 4199 (2 lines): counted under 419 \"Clients créditeurs\".\n"
                      "- 4111 (2 lines): total account \"Clients locaux\", which has "
                      "sub-accounts."));
}
} // namespace
