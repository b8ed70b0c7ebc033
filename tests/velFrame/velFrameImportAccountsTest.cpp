// "Importer des écritures" clicked on the ribbon of the demonstration document, in French, the
// file chosen in its dialog, then "Calculer les SIG" clicked: an entry on a number the
// statements cannot place is left out whole and named; total accounts and numbers longer than
// the chart's come in and are listed, as do numbers that other programs write with letters after
// an account (4111DUPONT) or pad with blanks, in each layout; the income statement's result is
// the balance sheet's and the TAFIRE's uses equal its resources. The chart holds 41111 under
// 4111, as the chart editor leaves it once 41111 is added.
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

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
struct velAccountsFile
{
    const char* what;
    // The file's lines in the ";" layout, each "%s" the working day; written in the source's
    // layout.
    const char* lines;
    std::vector<const char*> imported; // vouchers that come in
    std::vector<const char*> refused;  // vouchers left out
    // What the summary says after its totals, each "%s" the working day as shown; "" for
    // nothing more.
    const char* said;
    const char* source = "velmora";
    std::vector<const char*> numbers = {}; // some numbers its imported lines are stored on
};

std::ostream& operator<<(std::ostream& out, const velAccountsFile& file)
{
    return out << file.what;
}

const char* const velLeafEntry = "%s;5211;70000;D;IM1;Vente;IM1;Journal de banque\n"
                                 "%s;7011;70000;C;IM1;Vente;IM1;Journal de banque\n";

const velAccountsFile velAccountsFiles[] = {
    {"leaves", "", {"IM1"}, {}, ""},
    // Named by its reference, which the page would show, and by the voucher of the file.
    {"a letter O for a zero",
     "%s;5211;50000;D;FA-4;Vente au comptant;IM4;Journal de banque\n"
     "%s;7O11;50000;C;FA-4;Vente au comptant;IM4;Journal de banque\n",
     {"IM1"},
     {"IM4"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », référence « FA-4 », pièce « IM4 », "
     u8"%s, lignes 3, 4 : Le "
     u8"compte 7O11 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun compte du "
     u8"plan de deux chiffres ou plus ne le commence."},
    {"a counterpart with a letter O",
     "%s;5211;50000;DE:7O11;IM4;Vente au comptant;IM4;Journal de banque\n",
     {"IM1"},
     {"IM4"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », référence « IM4 », pièce « IM4 », "
     u8"%s, ligne 3 : Le "
     u8"compte 7O11 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun compte du "
     u8"plan de deux chiffres ou plus ne le commence."},
    {"a class the chart does not have",
     "%s;5211;30000;D;IM5;Subvention;IM5;Journal de banque\n"
     "%s;7411;30000;C;IM5;Subvention;IM5;Journal de banque\n",
     {"IM1"},
     {"IM5"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », référence « IM5 », pièce « IM5 », "
     u8"%s, lignes 3, 4 : Le "
     u8"compte 7411 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun compte du plan "
     u8"de deux chiffres ou plus ne le commence."},
    {"a total account and a number off the chart",
     "%s;4111;118000;DE:7011;IM2;Vente;IM2;Journal de banque\n"
     "%s;4199;100000;DE:5211;IM3;Compte inconnu;IM3;Journal de banque\n",
     {"IM1", "IM2", "IM3"},
     {},
     u8"Ces numéros de compte ne sont pas des comptes de détail du plan : leurs lignes ont été "
     u8"importées, et les états les comptent sous le compte indiqué. Ajoutez-les au plan pour "
     u8"les mouvementer.\n- 4111 (une ligne) : compte de regroupement « Clients », qui a des "
     u8"sous-comptes.\n- 4199 (une ligne) : compté sous 419 « Clients créditeurs »."},
    {"longer numbers",
     "%s;41110000;20000;D;IM6;Vente;IM6;Journal de banque\n"
     "%s;701000;20000;C;IM6;Vente;IM6;Journal de banque\n",
     {"IM1", "IM6"},
     {},
     u8"Ces numéros de compte ne sont pas des comptes de détail du plan : leurs lignes ont été "
     u8"importées, et les états les comptent sous le compte indiqué. Ajoutez-les au plan pour "
     u8"les mouvementer.\n- 41110000 (une ligne) : compté sous 4111 « Clients ».\n- 701000 "
     u8"(une ligne) : compté sous 701 « Ventes de marchandises »."},
    // Other programs' numbers: a customer or a supplier written after its account, fields
    // padded with blanks (a counterpart too); the letter O and the class 74 still left out.
    {"letters and blanks, velmora",
     "%s;4111DUPONT;118000;DE: 7011 ;IM7;Vente;IM7;Journal de banque\n"
     "%s; 7011 ;25000;CE:5711;IM8;Vente;IM8;Journal de banque\n"
     "%s;5211;25000;D;IM9;Facture;IM9;Journal de banque\n"
     "%s;401SONATEL;25000;C;IM9;Facture;IM9;Journal de banque\n"
     "%s;5711;9000;D;IM10;Vente;IM10;Journal de banque\n"
     "%s;7011 ;9000;C;IM10;Vente;IM10;Journal de banque\n"
     "%s;4111DUPONT;2000;D;IM11;Vente;IM11;Journal de banque\n"
     "%s;4111DUPONT;2000;D;IM11;Vente;IM11;Journal de banque\n"
     "%s;7O11;4000;C;IM11;Vente;IM11;Journal de banque\n",
     {"IM1", "IM7", "IM8", "IM9", "IM10"},
     {"IM11"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », référence « IM11 », pièce « IM11 », "
     u8"%s, lignes 9, 10, "
     u8"11 : Le compte 7O11 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun "
     u8"compte du plan de deux chiffres ou plus ne le commence.\nCes numéros de compte ne sont "
     u8"pas des comptes de détail du plan : leurs lignes ont été importées, et les états les "
     u8"comptent sous le compte indiqué. Ajoutez-les au plan pour les mouvementer.\n- 4111DUPONT "
     u8"(une ligne) : compté sous 4111 « Clients ».\n- 401SONATEL (une ligne) : compté sous 401 "
     u8"« Fournisseurs, dettes en compte ».",
     "velmora",
     {"4111DUPONT", "401SONATEL", "7011", "5711"}},
    {"letters and blanks, perfecto",
     "%s;4111DUPONT;118000;D;IM7;Vente;IM7;Journal de banque\n"
     "%s; 7011 ;118000;C;IM7;Vente;IM7;Journal de banque\n"
     "%s;5211;25000;D;IM9;Facture;IM9;Journal de banque\n"
     "%s;401SONATEL;25000;C;IM9;Facture;IM9;Journal de banque\n"
     "%s;4111DUPONT;9000;D;IM10;Vente;IM10;Journal de banque\n"
     "%s;7011 ;9000;C;IM10;Vente;IM10;Journal de banque\n"
     "%s;5711;4000;D;IM11;Vente;IM11;Journal de banque\n"
     "%s;7O11;4000;C;IM11;Vente;IM11;Journal de banque\n",
     {"IM1", "IM7", "IM9", "IM10"},
     {"IM11"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », référence « IM11 », pièce « IM11 », "
     u8"%s, lignes 10, "
     u8"11 : Le compte 7O11 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun "
     u8"compte du plan de deux chiffres ou plus ne le commence.\nCes numéros de compte ne sont "
     u8"pas des comptes de détail du plan : leurs lignes ont été importées, et les états les "
     u8"comptent sous le compte indiqué. Ajoutez-les au plan pour les mouvementer.\n- 4111DUPONT "
     u8"(2 lignes) : compté sous 4111 « Clients ».\n- 401SONATEL (une ligne) : compté sous 401 "
     u8"« Fournisseurs, dettes en compte ».",
     "perfecto",
     {"4111DUPONT", "401SONATEL", "7011"}},
    {"letters and blanks, ccmx",
     "%s; 4111DUPONT;118000;D;IM7;Vente;IM7;Journal de banque\n"
     "%s; 7011 ;118000;C;IM7;Vente;IM7;Journal de banque\n"
     "%s;5211;25000;D;IM9;Facture;IM9;Journal de banque\n"
     "%s;401SONATEL ;25000;C;IM9;Facture;IM9;Journal de banque\n"
     "%s;5711;9000;D;IM10;Vente;IM10;Journal de banque\n"
     "%s;7011 ;9000;C;IM10;Vente;IM10;Journal de banque\n"
     "%s;5711;4000;D;IM5;Subvention;IM5;Journal de banque\n"
     "%s;7411;4000;C;IM5;Subvention;IM5;Journal de banque\n",
     {"IM1", "IM7", "IM9", "IM10"},
     {"IM5"},
     u8"Ces écritures n'ont pas été importées : les états ne peuvent placer l'un de leurs "
     u8"numéros de compte.\n- Journal « Journal de banque », référence « IM5 », pièce « IM5 », "
     u8"%s, lignes 9, 10 : "
     u8"Le compte 7411 ne peut être mouvementé. Veuillez vérifier votre saisie. Aucun compte du "
     u8"plan de deux chiffres ou plus ne le commence.\nCes numéros de compte ne sont pas des "
     u8"comptes de détail du plan : leurs lignes ont été importées, et les états les comptent "
     u8"sous le compte indiqué. Ajoutez-les au plan pour les mouvementer.\n- 4111DUPONT (une "
     u8"ligne) : compté sous 4111 « Clients ».\n- 401SONATEL (une ligne) : compté sous 401 "
     u8"« Fournisseurs, dettes en compte ».",
     "ccmx",
     {"4111DUPONT", "401SONATEL", "7011"}},
};

// The lines of the ";" layout (date, account, amount, D or C, reference, label, voucher,
// journal) written in the source's layout.
std::string velInLayout(const wxString& lines, const std::string& source)
{
    if (source == "velmora")
        return lines.utf8_string();
    wxString text = source == "perfecto"
                        ? wxString::FromUTF8(u8"Date\tCompte\tDébit\tCrédit\tRéférence\t"
                                             u8"Libellé\tPièce\tJournal\n")
                        : wxString();
    const wxArrayString rows = wxSplit(lines, '\n', '\0');
    for (size_t n = 0; n < rows.size(); ++n)
    {
        if (rows[n].empty())
            continue;
        const wxArrayString f = wxSplit(rows[n], ';', '\0');
        const bool debit = f[3] == "D";
        if (source == "perfecto")
            text << f[0] << '\t' << f[1] << '\t' << (debit ? f[2] : "0") << '\t'
                 << (debit ? "0" : f[2]) << '\t' << f[4] << '\t' << f[5] << '\t' << f[6] << '\t'
                 << f[7] << '\n';
        else
            text << n << ',' << f[0] << ',' << f[7] << ',' << f[1] << ',' << f[4] << ','
                 << f[5] << ',' << f[6] << ',' << (debit ? f[2] : "0.00") << ','
                 << (debit ? "0.00" : f[2]) << '\n';
    }
    return text.utf8_string();
}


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

    // The import of the source's layout clicked on the ribbon, the file chosen in its dialog.
    void import(const std::string& text, const std::string& source)
    {
        const wxString path = dir.write("ecritures.txt", text);
        const std::function<int(wxFileDialog*)> answer = [&](wxFileDialog* dialog) {
            dialog->SetPath(path);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000))
                << dialog->GetPath();
            return int(wxID_OK);
        };
        const std::map<std::string, const char*> commands = {
            {"velmora", "IMPORT_ECRITURES"},
            {"perfecto", "IMPORT_ECRITURES_PERFECTO"},
            {"ccmx", "IMPORT_ECRITURES_CCMX"}};
        ASSERT_NO_FATAL_FAILURE(
            velAnswerRibbonCommand(*frame, simulator, commands.at(source), answer));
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
    import(velInLayout(filled(velLeafEntry, day.FormatISODate()) +
                           filled(file.lines, day.FormatISODate()),
                       file.source),
           file.source);
    if (HasFatalFailure())
        return;

    // The entry left out takes none of its lines into any journal.
    const std::vector<wxString> after = bankVouchers();
    std::vector<wxString> added(after.begin() + std::ptrdiff_t(before.size()), after.end());
    std::vector<wxString> expected(file.imported.begin(), file.imported.end());
    EXPECT_EQ(added, expected);
    // Stored as written, without the blanks around them.
    std::vector<wxString> numbers;
    const velArticleObjContainer& entries = module->getJrn("Journal de banque")->getArticles();
    for (size_t i = before.size(); i < entries.size(); ++i)
        for (size_t k = 0; k < entries[i].mouvements.GetCount(); ++k)
            numbers.push_back(entries[i].mouvements[k].getNumber());
    for (const char* number : file.numbers)
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), number), numbers.end()) << number;
    for (const wxString& number : numbers)
        EXPECT_EQ(number, wxString(number).Strip(wxString::both));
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
