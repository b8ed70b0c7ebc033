// A chart of accounts imported from a text file.
#include "velChartFixtures.h"
#include "velChartImport.h"
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace
{
// Suffix added to the name of each account the import creates as a missing parent.
const wxString velAuto = wxString::FromUTF8(" - Ajouté automatiquement");

// Each test starts from a chart holding only account 9 and a comment. No expected outline below
// still shows 9, so a successful import replaces the whole chart.
class velChartImport : public testing::Test
{
protected:
    velScratchDir dir;
    std::unique_ptr<wxXmlDocument> doc =
        velChartDocument("<compt num='9' nom='Ancien'/><!-- ancien plan -->");
    velTestLog log;

    wxXmlNode* chart() { return doc->GetRoot(); }

    // Writes the bytes to plan.txt in the scratch directory and imports that file into the chart.
    bool import(const std::string& bytes)
    {
        return velImportChart(chart(), dir.write("plan.txt", bytes));
    }
};

// Emits a byte order mark FF FE, then each byte followed by a zero byte. This is little-endian
// UTF-16 only for characters below U+0100.
std::string velUtf16le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

TEST_F(velChartImport, EncodingsAndLineEndsReadTheSameChart)
{
    // The outline indents two spaces per level.
    const wxString expected = wxString::FromUTF8("4 Comptes de tiers\n  40 Fournisseurs\n"
                                                 "    401 Fournisseurs, dettes en compte\n"
                                                 "5 Trésorerie\n");
    const auto lines = [](const std::string& eol, const std::string& e_acute) {
        return "4 Comptes de tiers" + eol + "40 Fournisseurs" + eol +
               "401 Fournisseurs, dettes en compte" + eol + "5 Tr" + e_acute + "sorerie";
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Only the first case lacks a final line end, so a trailing one adds no empty account.
    const Case cases[] = {
        {"UTF-8 LF", lines("\n", "\xC3\xA9")},
        {"UTF-8 with a mark, CRLF", "\xEF\xBB\xBF" + lines("\r\n", "\xC3\xA9") + "\r\n"},
        {"Latin-1 CR", lines("\r", "\xE9") + "\r"},
        // UTF-16 with a mark: the accented letter is U+00E9.
        {"UTF-16 CRLF", velUtf16le(lines("\r\n", "\xE9"))},
    };
    for (const Case& c : cases)
    {
        // A fresh chart and an empty log for each case, so every import starts from the same
        // state.
        doc = velChartDocument("<compt num='9' nom='Ancien'/>");
        log.clear();
        EXPECT_TRUE(import(c.bytes)) << c.what;
        EXPECT_EQ(velOutline(chart()), expected) << c.what;
        EXPECT_TRUE(log.records().empty()) << c.what;
    }
}

TEST_F(velChartImport, MissingParentsAreCreatedWithWarningsThenNotices)
{
    EXPECT_TRUE(import("4011 X\n"));
    // Each created parent is named after its child plus the suffix. 401 gets "X" and one suffix,
    // 40 takes 401's name and adds a second, and 4 takes 40's and adds a third.
    EXPECT_EQ(velOutline(chart()), "4 X" + velAuto + velAuto + velAuto + "\n  40 X" + velAuto +
                                       velAuto + "\n    401 X" + velAuto + "\n      4011 X\n");
    const wxString missing = wxString::FromUTF8(
        " n'existe plus dans votre plan comptable actuel. Veuillez le recréer si vous l'avez "
        "supprimé. Il se peut que vous en ayez besoin ici dans le contexte actuel. \nCe compte "
        "intervient dans le contôle de l'utilisation des compte. Pour désactiver ce contrôle, "
        "activez le mode expert (déconseillé).");
    const auto created = [](const char* number) {
        return velLogRecord{wxLOG_Message,
                            "Le compte: " + wxString(number) +
                                wxString::FromUTF8(" a été créé automatiquement.")};
    };
    // Warnings run from the nearest missing parent upward (401, 40, 4). The creation notices
    // follow in the order the accounts are made, top down.
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Warning, "Le compte 401" + missing},
                                         {wxLOG_Warning, "Le compte 40" + missing},
                                         {wxLOG_Warning, "Le compte 4" + missing},
                                         created("4"), created("40"), created("401")}));
}

TEST_F(velChartImport, LinesAreCutAtTheFirstSpace)
{
    // Spaces after the number and at the end of the line are dropped, while inner ones stay. A
    // leading tab is passed over, whereas a leading space refuses the line in the next test.
    EXPECT_TRUE(import("6 Charges\n60 Achats\n601   Achats  de marchandises  \n512\n"
                       "\t5 Tab before\n"));
    // 512 alone has an empty name; its parents are named after it, 5 then by its own line.
    EXPECT_EQ(velOutline(chart()), "6 Charges\n  60 Achats\n    601 Achats  de marchandises\n"
                                   "5 Tab before\n  51 " + velAuto + "\n    512 \n");
}

TEST_F(velChartImport, RefusedLinesNameTheirNumberAndText)
{
    // Blank lines are skipped; 40 created for 401 takes its name from its own later line.
    EXPECT_TRUE(import("4 Tiers\n\n   \n401 Fournisseurs\n40 Fournisseurs groupe\n"
                       " 41 Clients\n411\tClients divers\n401 Encore\n4 Tiers\n"));
    // 401 keeps the name from its first line; the later "401 Encore" and the second "4 Tiers" are
    // refused.
    EXPECT_EQ(velOutline(chart()), "4 Tiers\n  40 Fournisseurs groupe\n    401 Fournisseurs\n");
    std::vector<wxString> refused = log.texts(wxLOG_Warning);
    ASSERT_EQ(refused.size(), 5u); // the automatic creation's, then the refusals
    refused.erase(refused.begin());
    EXPECT_EQ(refused,
              (std::vector<wxString>{
                  "Line 6 is refused: its account number is empty or holds a tab. \" 41 Clients\"",
                  "Line 7 is refused: its account number is empty or holds a tab. "
                  "\"411\tClients divers\"",
                  "Line 8 is refused: the account 401 is already given. \"401 Encore\"",
                  "Line 9 is refused: the account 4 is already given. \"4 Tiers\""}));
}

// The chart left by an import is saved, and the saved document reads again.
void velExpectSavedAndRead(const wxXmlDocument& doc, const velScratchDir& dir)
{
    // Each name is written, read back and parsed, and the parsed tree must give the same text as
    // the document.
    for (const char* name : {"Compta.kadu", "Compta.vel"})
    {
        const wxString path = dir.path() + "/" + name;
        ASSERT_TRUE(velWriteDocumentTree(doc, path)) << name;
        velDocumentBytes xml;
        ASSERT_TRUE(velReadDocumentXml(path, xml)) << name;
        velFileFormat read;
        EXPECT_TRUE(read.loadXmlBytes(xml.data(), xml.size())) << name;
        EXPECT_EQ(velXmlText(read.getDocument()), velXmlText(doc)) << name;
    }
}

// Each character of a number is a level of the chart: past the longest number a line is
// refused, with one warning whatever its length, and no parent is made for it.
TEST_F(velChartImport, ANumberPastTheLongestIsRefusedAtItsLine)
{
    const std::string longest(velMaxAccountNumberLength, '7');
    const std::string tooLong(velMaxAccountNumberLength + 1, '4');
    const std::string farTooLong(600, '5');
    const std::string bytes = "6 Charges\n" + longest + " Le plus long\n" + tooLong +
                              " Trop long\n" + farTooLong + " Bien trop long\n601 Achats\n";
    EXPECT_TRUE(import(bytes));
    EXPECT_NE(velFindAccountNode(chart(), wxString(longest), 0), nullptr);
    EXPECT_NE(velFindAccountNode(chart(), "601", 0), nullptr);
    // Neither refused number leaves a parent behind, so there is no 4 and no 5.
    EXPECT_EQ(velFindAccountNode(chart(), "4", 0), nullptr);
    EXPECT_EQ(velFindAccountNode(chart(), "5", 0), nullptr);
    std::vector<wxString> refused;
    size_t logged = 0;
    for (const velLogRecord& record : log.records())
    {
        // Adds up the text of every record, warnings and notices alike.
        logged += record.text.length();
        if (record.text.StartsWith("Line "))
            refused.push_back(record.text);
    }
    EXPECT_EQ(refused,
              (std::vector<wxString>{
                  "Line 3 is refused: its account number has more than 32 characters. \"" +
                      tooLong + " Trop long\"",
                  "Line 4 is refused: its account number has more than 32 characters. \"" +
                      farTooLong + " Bien trop long\""}));
    // A warning and a notice for each of the 31 parents of the longest number, the refusals:
    // the log does not grow with the square of a number's length.
    EXPECT_LT(logged, 31 * 600 + 2 * bytes.size());
    velExpectSavedAndRead(*doc, dir);
}

// Text that no document can hold (a control character, a NUL) refuses its line: the chart
// never holds it, and the document saved afterwards reads again.
TEST_F(velChartImport, ACharacterNoDocumentHoldsRefusesItsLine)
{
    // The length 9 keeps the embedded NUL, since a plain literal would end at it ("603", NUL, "
    // Nul", line end).
    const std::string bytes = std::string("6 Charges\n601\x1B[0m Achats\n602 Loyer \x1B[0m\n") +
                              std::string("603\0 Nul\n", 9) + "604 Sonnerie\x07\n605 Services\n" +
                              "606 Tab\tand spaces kept\n";
    EXPECT_TRUE(import(bytes));
    EXPECT_EQ(velOutline(chart()), "6 Charges\n  60 Services" + velAuto +
                                       "\n    605 Services\n    606 Tab\tand spaces kept\n");
    const auto refusal = [](int line, const char* code) {
        return wxString::Format("Line %d is refused: it holds the character U+%s, which a "
                                "document cannot hold.",
                                line, code);
    };
    std::vector<wxString> refused;
    for (const wxString& text : log.texts(wxLOG_Warning))
        if (text.StartsWith("Line "))
            refused.push_back(text);
    // Each refusal gives its line number and the character as four hex digits.
    EXPECT_EQ(refused, (std::vector<wxString>{refusal(2, "001B"), refusal(3, "001B"),
                                              refusal(4, "0000"), refusal(5, "0007")}));
    velExpectSavedAndRead(*doc, dir);
}

TEST_F(velChartImport, AFailedImportLeavesTheChartAsItWas)
{
    const wxString before = velXmlText(*chart());
    struct Case
    {
        wxString path;
        velLogRecord message;
    };
    // Holds only blank lines and a refused one, so the file gives no account.
    const wxString blank = dir.write("blank.txt", "\n  \n 1 Refused\n");
    const Case cases[] = {
        {dir.path() + "/missing.txt", {wxLOG_Error, "Erreur 850b: Impossible d'ouvrir le fichier"}},
        {dir.path(),
         {wxLOG_Error, "The file \"" + dir.path() +
                           "\" could not be read. The chart of accounts is unchanged."}},
        {blank,
         {wxLOG_Error,
          "The file \"" + blank + "\" gives no account. The chart of accounts is unchanged."}},
        // Taken as a local path, never fetched.
        {"file://" + blank, {wxLOG_Error, "Erreur 850b: Impossible d'ouvrir le fichier"}},
    };
    for (const Case& c : cases)
    {
        log.clear();
        EXPECT_FALSE(velImportChart(chart(), c.path)) << c.path;
        // Only the last record is checked, because the blank file also logs a refusal for " 1
        // Refused" before its final error.
        EXPECT_EQ(log.records().back(), c.message);
        EXPECT_EQ(velXmlText(*chart()), before);
    }
    log.clear();
    // A null chart fails with this single record, and blank.txt's refusal is never logged, so the
    // chart is checked before the file is read.
    EXPECT_FALSE(velImportChart(nullptr, blank));
    const wxString noChart = wxString::FromUTF8("Erreur n°601: Plan invalide");
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, noChart}}));
}
} // namespace
