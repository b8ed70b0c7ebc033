// "Importer des écritures" clicked on the ribbon of the demonstration document, in French, the
// file chosen in its dialog, then "Calculer les SIG" clicked: an entry on a number the
// statements cannot place is left out whole and named; total accounts and numbers longer than
// the chart's come in and are listed; the income statement's result is the balance sheet's and
// the TAFIRE's uses equal its resources. The chart holds 41111 under 4111, as the chart editor
// leaves it once 41111 is added.
#include "velAmount.h"
#include "velAnswerModal.h"
#include "velChart.h"
#include "velDateText.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
struct velAccountsFile
{
    const char* what;
    // The file's lines, each "%s" the working day.
    const char* lines;
    std::vector<const char*> imported; // vouchers that come in
    std::vector<const char*> refused;  // vouchers left out
    // What the summary says after its totals, each "%s" the working day as shown; "" for
    // nothing more.
    const char* said;
};

std::ostream& operator<<(std::ostream& out, const velAccountsFile& file)
{
    return out << file.what;
}

const char* const velLeafEntry = "%s;5211;70000;D;IM1;Vente;IM1;Journal de banque\n"
                                 "%s;7011;70000;C;IM1;Vente;IM1;Journal de banque\n";

const velAccountsFile velAccountsFiles[] = {
    {"leaves", "", {"IM1"}, {}, ""},
    {"a letter O for a zero",
     "%s;5211;50000;D;IM4;Vente au comptant;IM4;Journal de banque\n"
     "%s;7O11;50000;C;IM4;Vente au comptant;IM4;Journal de banque\n",
     {"IM1"},
     {"IM4"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », pièce « IM4 », %s, lignes 3, 4 : Le "
     u8"compte 7O11 ne peut être mouvementé. Veuillez vérifier votre saisie. Il contient un "
     u8"caractère autre qu'un chiffre."},
    {"a counterpart with a letter O",
     "%s;5211;50000;DE:7O11;IM4;Vente au comptant;IM4;Journal de banque\n",
     {"IM1"},
     {"IM4"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », pièce « IM4 », %s, lignes 3 : Le "
     u8"compte 7O11 ne peut être mouvementé. Veuillez vérifier votre saisie. Il contient un "
     u8"caractère autre qu'un chiffre."},
    {"a class the chart does not have",
     "%s;5211;30000;D;IM5;Subvention;IM5;Journal de banque\n"
     "%s;7411;30000;C;IM5;Subvention;IM5;Journal de banque\n",
     {"IM1"},
     {"IM5"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », pièce « IM5 », %s, lignes 3, 4 : Le "
     u8"compte 7411 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun compte du plan "
     u8"de deux chiffres ou plus ne le commence."},
    {"a total account and a number off the chart",
     "%s;4111;118000;DE:7011;IM2;Vente;IM2;Journal de banque\n"
     "%s;4199;100000;DE:5211;IM3;Compte inconnu;IM3;Journal de banque\n",
     {"IM1", "IM2", "IM3"},
     {},
     u8"Ces numéros de compte ne sont pas des comptes de détail du plan : leurs lignes ont été "
     u8"importées, et les états les comptent sous le compte indiqué. Ajoutez-les au plan pour "
     u8"les mouvementer.\n- 4111 (lignes : 1) : compte de regroupement « Clients », qui a des "
     u8"sous-comptes.\n- 4199 (lignes : 1) : compté sous 419 « Clients créditeurs »."},
    {"longer numbers",
     "%s;41110000;20000;D;IM6;Vente;IM6;Journal de banque\n"
     "%s;701000;20000;C;IM6;Vente;IM6;Journal de banque\n",
     {"IM1", "IM6"},
     {},
     u8"Ces numéros de compte ne sont pas des comptes de détail du plan : leurs lignes ont été "
     u8"importées, et les états les comptent sous le compte indiqué. Ajoutez-les au plan pour "
     u8"les mouvementer.\n- 41110000 (lignes : 1) : compté sous 4111 « Clients ».\n- 701000 "
     u8"(lignes : 1) : compté sous 701 « Ventes de marchandises »."},
};

class velImportAccountsWindow : public velDemonstrationWindow,
                                public testing::WithParamInterface<velAccountsFile>
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        wxXmlNode* chart = frame->getDocument()->getPlanComptableNode();
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(velAddChartAccount(chart, "41111", "Client A"), nullptr);
        module->chartChanged();
        // The demonstration's year, whose statements its books close.
        ASSERT_TRUE(frame->changePeriod(wxDateTime(1, wxDateTime::Jan, 2025),
                                        wxDateTime(31, wxDateTime::Dec, 2025, 23, 59, 59)));
        frame->SetSize(0, 0, 1366, 740);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        log.clear();
    }

    // The text with each "%s" replaced by the value.
    static wxString filled(const char* text, const wxString& value)
    {
        wxString result = wxString::FromUTF8(text);
        result.Replace("%s", value);
        return result;
    }

    // "Importer des écritures" clicked, the file chosen in its dialog.
    void import(const wxString& text)
    {
        const wxString path = dir.write("ecritures.txt", text.utf8_string());
        const std::function<int(wxFileDialog*)> answer = [&](wxFileDialog* dialog) {
            dialog->SetPath(path);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000))
                << dialog->GetPath();
            return int(wxID_OK);
        };
        ASSERT_NO_FATAL_FAILURE(
            velAnswerRibbonCommand(*frame, simulator, "IMPORT_ECRITURES", answer));
    }

    // The SIG journal's entries as text, their days and amounts.
    wxString sigEntries()
    {
        wxString text;
        if (velJrnCore* sig = module->getSigJrn())
            for (size_t i = 0; i < sig->getArticles().size(); ++i)
            {
                const velArticle& entry = sig->getArticles()[i];
                text << entry.valueDate.FormatISOCombined() << entry.valueDate.GetMillisecond();
                for (size_t k = 0; k < entry.mouvements.GetCount(); ++k)
                    text << ";" << entry.mouvements[k].getNumber() << "="
                         << entry.mouvements[k].getValue();
                text << "\n";
            }
        return text;
    }

    // "Calculer les SIG" clicked; true once the SIG journal was written again.
    bool computeSig()
    {
        const wxString before = sigEntries();
        velClickRibbonCommand(*frame, simulator, "WRITE_SIG");
        return velRunUntil([&] { return sigEntries() != before; }, 20000);
    }

    // The statement lines of the data document, by reference.
    std::map<wxString, const wxXmlNode*> statementLines(wxXmlDocument& data)
    {
        std::map<wxString, const wxXmlNode*> lines;
        module->generate(true, wxString());
        if (!data.Load(module->getDataFile()))
            return lines;
        for (const wxXmlNode* part = data.GetRoot()->GetChildren(); part; part = part->GetNext())
            if (part->GetName() == "references")
                for (const wxXmlNode* line = part->GetChildren(); line; line = line->GetNext())
                    lines[line->GetAttribute("ref")] = line;
        return lines;
    }

    // The vouchers of the entries of the bank journal.
    std::vector<wxString> bankVouchers()
    {
        std::vector<wxString> vouchers;
        const velArticleObjContainer& entries = module->getJrn("Journal de banque")->getArticles();
        for (size_t i = 0; i < entries.size(); ++i)
            vouchers.push_back(entries[i].getVoucher());
        return vouchers;
    }

    wxUIActionSimulator simulator;
};

// A figure of the data document, written in the interface's locale; nil is empty.
double velNumber(const wxXmlNode* line, const char* attribute)
{
    std::int64_t cents = 0;
    const wxString text = line ? line->GetAttribute(attribute) : wxString();
    EXPECT_TRUE(text.empty() || velGetCurrentLocalCents(text, &cents)) << text;
    return double(cents) / 100;
}

TEST_P(velImportAccountsWindow, TheStatementsAgreeAndTheSummaryNamesTheNumbers)
{
    const velAccountsFile& file = GetParam();
    const wxDateTime day(15, wxDateTime::Dec, 2025);
    const std::vector<wxString> before = bankVouchers();
    import(filled(velLeafEntry, day.FormatISODate()) + filled(file.lines, day.FormatISODate()));
    if (HasFatalFailure())
        return;

    // The entry left out takes none of its lines into any journal.
    const std::vector<wxString> after = bankVouchers();
    std::vector<wxString> added(after.begin() + std::ptrdiff_t(before.size()), after.end());
    std::vector<wxString> expected(file.imported.begin(), file.imported.end());
    EXPECT_EQ(added, expected);
    for (const char* voucher : file.refused)
        for (velJrnCore* journal : module->getJournal()->getPages())
            for (size_t i = 0; i < journal->getArticles().size(); ++i)
                EXPECT_NE(journal->getArticles()[i].getVoucher(), voucher) << journal->getName();

    // The summary: its totals as before, then what the numbers brought.
    wxString said = wxString::FromUTF8(
        u8"Écritures importées : %d, journaux : 1, nouveaux journaux : 0.\n");
    said = wxString::Format(said, int(file.imported.size()));
    said << (file.imported.size() == 1
                 ? wxString::FromUTF8(u8"Une écriture a été importée dans le journal « Journal "
                                      u8"de banque ».")
                 : wxString::Format(wxString::FromUTF8(u8"%d écritures ont été importées dans "
                                                       u8"le journal « Journal de banque »."),
                                    int(file.imported.size())));
    if (*file.said)
        said << "\n" << filled(file.said, velDateAsShown(day));
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{said});

    // The result the income statement shows is the one the balance sheet holds, and the
    // TAFIRE's uses equal its resources.
    ASSERT_TRUE(computeSig());
    wxXmlDocument data;
    const std::map<wxString, const wxXmlNode*> lines = statementLines(data);
    ASSERT_TRUE(lines.count("XI") && lines.count("CJ") && lines.count("control"));
    EXPECT_NEAR(velNumber(lines.at("XI"), "net"), velNumber(lines.at("CJ"), "net"), 0.005);
    EXPECT_NEAR(velNumber(lines.at("control"), "emplois"),
                velNumber(lines.at("control"), "ressources"), 0.005);
    EXPECT_GT(velNumber(lines.at("control"), "emplois"), 0);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(Files, velImportAccountsWindow, testing::ValuesIn(velAccountsFiles));
} // namespace
