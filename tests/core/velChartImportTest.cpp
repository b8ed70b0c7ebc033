// A chart of accounts imported from a text file.
#include "velChartFixtures.h"
#include "velChartImport.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace
{
const wxString velAuto = wxString::FromUTF8(" - Ajouté automatiquement");

class velChartImport : public testing::Test
{
protected:
    velScratchDir dir;
    std::unique_ptr<wxXmlDocument> doc =
        velChartDocument("<compt num='9' nom='Ancien'/><!-- ancien plan -->");
    velTestLog log;

    wxXmlNode* chart() { return doc->GetRoot(); }

    bool import(const std::string& bytes)
    {
        return velImportChart(chart(), dir.write("plan.txt", bytes));
    }
};

std::string velUtf16le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

TEST_F(velChartImport, EncodingsAndLineEndsReadTheSameChart)
{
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
    const Case cases[] = {
        {"UTF-8 LF", lines("\n", "\xC3\xA9")},
        {"UTF-8 with a mark, CRLF", "\xEF\xBB\xBF" + lines("\r\n", "\xC3\xA9") + "\r\n"},
        {"Latin-1 CR", lines("\r", "\xE9") + "\r"},
        // UTF-16 with a mark: the accented letter is U+00E9.
        {"UTF-16 CRLF", velUtf16le(lines("\r\n", "\xE9"))},
    };
    for (const Case& c : cases)
    {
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
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Warning, "Le compte 401" + missing},
                                         {wxLOG_Warning, "Le compte 40" + missing},
                                         {wxLOG_Warning, "Le compte 4" + missing},
                                         created("4"), created("40"), created("401")}));
}

TEST_F(velChartImport, LinesAreCutAtTheFirstSpace)
{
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

TEST_F(velChartImport, AFailedImportLeavesTheChartAsItWas)
{
    const wxString before = velXmlText(*chart());
    struct Case
    {
        wxString path;
        velLogRecord message;
    };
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
        EXPECT_EQ(log.records().back(), c.message);
        EXPECT_EQ(velXmlText(*chart()), before);
    }
    log.clear();
    EXPECT_FALSE(velImportChart(nullptr, blank));
    const wxString noChart = wxString::FromUTF8("Erreur n°601: Plan invalide");
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Error, noChart}}));
}
} // namespace
