// A company made by "Nouveau" followed over three exercises as its accountant keeps it: the
// opening typed in the opening-balances dialog, each year's entries booked through "Nouvelle
// écriture" with the period of that year typed into the tool panel, "Calculer les SIG" clicked
// for each year, the first closing on a loss. A late invoice is then booked into the first year,
// "Calculer les SIG" clicked again with the period there, and "SIG des exercices clos" with the
// period in the second year. The file keeps every year's closing, the later years' as they were;
// the statements page of each later year repeats in its N-1 column what the year before showed
// in its N column.
#include "velNewCompanyWindow.h"
#include "velTypedEntry.h"

#include "velBalance/velBalance.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velGL/velGrandLivreBook.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnNames.h"

#include <wx/choice.h>

#include <map>
#include <utility>

namespace
{
// Each statement's rows as the page shows them: the row's place and code, then the cells of
// one column (N or N-1), "/" between the TAFIRE's uses and resources.
using velShownColumn = std::vector<wxString>;
using velShownStatements = std::map<wxString, velShownColumn>;

// The SIG journal's closings of the file by year: "day label: side account amount" for each
// line, in the file's order.
using velClosings = std::map<int, std::vector<wxString>>;

const char* const velStatementCodes[] = {"BILAN", "RESULTAT", "TAFIRE"};

class velThreeExercises : public velNewCompanyStatements
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }
    std::vector<velArticle> firstYear() const override { return {}; }

    velValueScope<wxString> lastJournal{velLastJournalName, wxString()};
    velValueScope<wxDateTime> lastEntry{velLastEntryDate, velLastEntryDate};

    wxString path() const { return dir.path() + "/first.kadu"; }

    // The first journal a user keeps entries in.
    wxString journalName() const
    {
        for (velJrn* each : module->getJournalPages())
            if (!each->isSIG())
                return each->getName();
        return wxString();
    }

    // "au :" typed to the year's 31 December: "Du :" follows to its 1 January.
    void showYear(int year)
    {
        ASSERT_NO_FATAL_FAILURE(type(endPicker(), velDay(31, wxDateTime::Dec, year)));
        ASSERT_TRUE(velRunUntil([&] {
            return velUserStartDate().IsSameDate(velDay(1, wxDateTime::Jan, year));
        }, 3000)) << velDateAsShown(velUserStartDate());
    }

    // Types the text into the dialog's field, focused first.
    void typeInto(wxTextCtrl* text, const wxString& typed)
    {
        velTypeInto(simulator, text, typed);
    }

    // "Nouvelle écriture" clicked on the ribbon and the entry typed into the first journal.
    void book(const velTypedEntry& entry)
    {
        ASSERT_NO_FATAL_FAILURE(
            velTypeNewEntry(*frame, *module, simulator, journalName(), entry));
        EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << log.texts(wxLOG_Warning).front();
    }

    // The serials of the SIG journal's entries: a run replaces them all.
    std::vector<std::uint64_t> sigSerials() const
    {
        std::vector<std::uint64_t> serials;
        velJrnCore* sig = module->getSigJrn();
        for (size_t i = 0; sig && i < sig->getArticles().GetCount(); ++i)
            serials.push_back(sig->getArticles()[i].getSerial());
        return serials;
    }

    // The SIG command's button clicked on the ribbon; returns once the run has written.
    void runSig(const char* command)
    {
        const std::vector<std::uint64_t> before = sigSerials();
        ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, command));
        ASSERT_TRUE(velRunUntil([&] { return sigSerials() != before; }, 60000))
            << command << " wrote nothing";
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
    }

    // Ctrl+S pressed in the window.
    void save()
    {
        frame->Raise();
        ASSERT_TRUE(velRunUntilActive(*frame)) << "the keys would go to another window";
        simulator.Char('S', wxMOD_CONTROL);
        ASSERT_TRUE(velRunUntil([&] { return !frame->getDocument()->IsModified(); }, 10000));
    }

    // The closings the saved file's SIG journal holds.
    velClosings savedClosings() const
    {
        velClosings closings;
        wxString text;
        EXPECT_TRUE(velReadKaduFile(path(), text));
        const std::unique_ptr<wxXmlDocument> doc = velParseXml(text);
        std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            {
                if (child->GetName() != velJrnName::journal)
                {
                    walk(child);
                    continue;
                }
                if (child->GetAttribute(velJrnName::specialType) != velJrnName::sigType ||
                    child->GetAttribute(velJrnName::budget) == velJrnName::trueText)
                    continue;
                for (const wxXmlNode* entry = child->GetChildren(); entry;
                     entry = entry->GetNext())
                {
                    if (entry->GetName() != velJrnName::article ||
                        entry->GetAttribute(velJrnName::deleted) == velJrnName::trueText)
                        continue;
                    const wxString day = entry->GetAttribute(velJrnName::valueDate).Left(10);
                    long year = 0;
                    day.Left(4).ToLong(&year);
                    for (const wxXmlNode* line = entry->GetChildren(); line;
                         line = line->GetNext())
                        if (line->GetName() == velJrnName::mouvement)
                            closings[int(year)].push_back(
                                day + " " + entry->GetAttribute(velJrnName::label) + ": " +
                                line->GetAttribute(velJrnName::type) + " " +
                                line->GetAttribute(velJrnName::number) + " " +
                                line->GetAttribute(velJrnName::value));
                }
            }
        };
        if (doc && doc->GetRoot())
            walk(doc->GetRoot());
        return closings;
    }

    // The statements' entry of the navigation tree clicked, once the period shows the year;
    // returns once its page shows that year.
    void showStatementsOf(int year)
    {
        auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
        ASSERT_NE(tree, nullptr);
        velReport* statements = module->getReportingManager()->getStatementsPage();
        const wxTreeItemId item = statements->getTreeItem().m_treeItem;
        tree->EnsureVisible(item);
        wxRect rect;
        ASSERT_TRUE(velRunUntil([&] { return tree->GetBoundingRect(item, rect, true); }, 3000));
        simulator.MouseMove(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
        velRunFor(100);
        simulator.MouseClick();
        wxWebView* view = statements->getWebView();
        // The heading of the N column names the year; the TAFIRE is the last statement drawn.
        const wxString shown =
            "(document.querySelector('#TAFIRE tr#control') !== null && "
            "document.querySelector('#BILAN th[colspan]') !== null) ? "
            "document.querySelector('#BILAN th[colspan]').textContent : ''";
        const wxString heading = wxString::Format("(%d)", year);
        ASSERT_TRUE(velRunUntil([&] { return evaluate(view, shown).Contains(heading); }, 30000))
            << evaluate(view, shown);
    }

    // What the statements page of the year shows, once it shows that year.
    void readStatements(int year, velShownStatements* current, velShownStatements* previous)
    {
        ASSERT_NO_FATAL_FAILURE(showStatementsOf(year));
        wxWebView* view = module->getReportingManager()->getStatementsPage()->getWebView();
        for (const char* code : velStatementCodes)
        {
            // The TAFIRE has two cells a column (uses, resources); the others one.
            const int width = wxString(code) == "TAFIRE" ? 2 : 1;
            const wxString rows = wxString::Format(
                "Array.from(document.querySelectorAll('#%s tr[id]')).map((r, i) => {"
                " const c = Array.from(r.cells).map(x => x.textContent);"
                " const n = c.length;"
                " return i + ' ' + r.id + '=' + c.slice(n - %d, n - %d).join('/') +"
                " '|' + c.slice(n - %d).join('/'); }).join(';')",
                code, 2 * width, width, width);
            // The title that carries the text keeps no tab nor line break.
            const wxArrayString lines = wxSplit(evaluate(view, rows), ';', 0);
            ASSERT_FALSE(lines.empty()) << code;
            for (const wxString& line : lines)
            {
                const wxString head = line.BeforeFirst('=') + ": ";
                const wxString cells = line.AfterFirst('=');
                (*current)[code].push_back(head + cells.BeforeFirst('|'));
                (*previous)[code].push_back(head + cells.AfterFirst('|'));
            }
        }
    }

    // The line under CJ and XI of the statements page shown, for each statement that has one:
    // "BILAN: text | RESULTAT: text".
    wxString resultGapLines()
    {
        wxWebView* view = module->getReportingManager()->getStatementsPage()->getWebView();
        return evaluate(view, "Array.from(document.querySelectorAll('tr.result-gap')).map(r =>"
                              " r.closest('.statement').id + ': ' + r.textContent).join(' | ')");
    }

    // The year's entries, each booked with the period on that year.
    void bookYear(int year, const std::vector<velTypedEntry>& entries)
    {
        ASSERT_NO_FATAL_FAILURE(showYear(year));
        log.clear();
        for (const velTypedEntry& entry : entries)
            ASSERT_NO_FATAL_FAILURE(book(entry));
    }
};

// The N-1 column of the year after, one statement after the other, as the N column of the year
// showed.
void velExpectRepeated(const velShownStatements& shown, const velShownStatements& repeated,
                       int year)
{
    for (const char* code : velStatementCodes)
    {
        const auto was = shown.find(code);
        const auto now = repeated.find(code);
        ASSERT_NE(was, shown.end()) << code;
        ASSERT_NE(now, repeated.end()) << code;
        EXPECT_EQ(now->second, was->second)
            << code << " of " << year + 1 << ", N-1 column, against the N column of " << year;
    }
}

TEST_F(velThreeExercises, ALateEntryAndTheSigRunAgainKeepTheLaterClosingsAndTheirColumns)
{
    ASSERT_NE(wxDateTime::Today().GetYear(), 2025) << "the test needs today after 2025";
    // The capital paid into the bank.
    ASSERT_NO_FATAL_FAILURE(typeOpening(velDay(1, wxDateTime::Jan, 2025),
                                        {{"5211", "10000000"}}, {{"1013", "10000000"}}));

    // 2025: sales 2 000 000, charges 3 400 000; a loss of 1 400 000.
    ASSERT_NO_FATAL_FAILURE(bookYear(
        2025, {{velDay(15, wxDateTime::Mar, 2025), "Achat marchandises",
                {{"6011", "3000000", ""}, {"4011", "", "3000000"}}},
               {velDay(10, wxDateTime::Apr, 2025), "Materiel",
                {{"2441", "2000000", ""}, {"5211", "", "2000000"}}},
               {velDay(20, wxDateTime::Jun, 2025), "Vente",
                {{"4111", "2000000", ""}, {"7011", "", "2000000"}}},
               {velDay(15, wxDateTime::Sep, 2025), "Reglement fournisseur",
                {{"4011", "3000000", ""}, {"5211", "", "3000000"}}},
               {velDay(10, wxDateTime::Nov, 2025), "Encaissement client",
                {{"5211", "1500000", ""}, {"4111", "", "1500000"}}},
               {velDay(31, wxDateTime::Dec, 2025), "Dotation",
                {{"6813", "400000", ""}, {"2844", "", "400000"}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));

    // 2026: a profit of 1 900 000.
    ASSERT_NO_FATAL_FAILURE(bookYear(
        2026, {{velDay(12, wxDateTime::Feb, 2026), "Vente",
                {{"4111", "4000000", ""}, {"7011", "", "4000000"}}},
               {velDay(5, wxDateTime::Mar, 2026), "Achat marchandises",
                {{"6011", "1500000", ""}, {"4011", "", "1500000"}}},
               {velDay(20, wxDateTime::Jul, 2026), "Encaissement client",
                {{"5211", "3000000", ""}, {"4111", "", "3000000"}}},
               {velDay(30, wxDateTime::Sep, 2026), "Publicite",
                {{"6222", "200000", ""}, {"5211", "", "200000"}}},
               {velDay(31, wxDateTime::Dec, 2026), "Dotation",
                {{"6813", "400000", ""}, {"2844", "", "400000"}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));

    // 2027.
    ASSERT_NO_FATAL_FAILURE(bookYear(
        2027, {{velDay(10, wxDateTime::Jan, 2027), "Materiel a credit",
                {{"2441", "1000000", ""}, {"4812", "", "1000000"}}},
               {velDay(15, wxDateTime::May, 2027), "Vente",
                {{"4111", "2500000", ""}, {"7011", "", "2500000"}}},
               {velDay(30, wxDateTime::Aug, 2027), "Frais bancaires",
                {{"6611", "100000", ""}, {"5211", "", "100000"}}},
               {velDay(31, wxDateTime::Dec, 2027), "Dotation",
                {{"6813", "600000", ""}, {"2844", "", "600000"}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));
    ASSERT_NO_FATAL_FAILURE(save());
    const velClosings before = savedClosings();
    for (int year : {2025, 2026, 2027})
        ASSERT_FALSE(before.count(year) == 0) << "no closing of " << year << " was saved";

    // A late invoice of 2025, then "Calculer les SIG" with the period on 2025 again.
    ASSERT_NO_FATAL_FAILURE(bookYear(
        2025, {{velDay(28, wxDateTime::Dec, 2025), "Facture en retard",
                {{"6222", "150000", ""}, {"4011", "", "150000"}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));
    // "SIG des exercices clos" with the period on 2026.
    ASSERT_NO_FATAL_FAILURE(showYear(2026));
    ASSERT_NO_FATAL_FAILURE(runSig("CLEAR_SIG"));
    ASSERT_NO_FATAL_FAILURE(save());

    // Every year's closing is in the file; 2025's counts the late invoice in its loss of
    // 1 550 000; the later years' are those written before.
    const velClosings after = savedClosings();
    ASSERT_FALSE(after.count(2025) == 0) << "2025's closing is gone";
    const std::vector<wxString>& first = after.at(2025);
    EXPECT_NE(std::find_if(first.begin(), first.end(),
                           [](const wxString& line) {
                               return line.EndsWith(" debit 139 1550000");
                           }),
              first.end())
        << wxJoin(wxArrayString(first.size(), first.data()), '\n');
    for (int year : {2026, 2027})
    {
        const auto was = before.find(year);
        const auto now = after.find(year);
        ASSERT_NE(was, before.end());
        EXPECT_NE(now, after.end()) << year << "'s closing is gone";
        if (now != after.end())
        {
            EXPECT_EQ(now->second, was->second) << year << "'s closing changed";
        }
    }

    // The statements of each year: its N-1 column as the year before showed its N column.
    velShownStatements shown[3];
    velShownStatements repeated[3];
    wxString gaps[3];
    for (int year : {2025, 2026, 2027})
    {
        ASSERT_NO_FATAL_FAILURE(showYear(year));
        ASSERT_NO_FATAL_FAILURE(readStatements(year, &shown[year - 2025],
                                               &repeated[year - 2025]));
        gaps[year - 2025] = resultGapLines();
    }
    velExpectRepeated(shown[0], repeated[1], 2025);
    velExpectRepeated(shown[1], repeated[2], 2026);

    // No result was ever allocated: from 2026 on, CJ holds the earlier results beside the
    // year's, and the balance sheet and the income statement say so once, under CJ and XI:
    // 2025's loss, then 2026's profit beside it, each with its amount.
    EXPECT_EQ(gaps[0], "");
    const wxString of2025 =
        wxString::Format(wxString::FromUTF8("CJ diffère de XI de %s : le compte 13 porte encore "
                                            "le résultat de l'exercice 2025, non affecté."),
                         velCentsToCurrentLocale(-155000000)) +
        wxString::FromUTF8(" Comptabiliser son affectation (en report à nouveau débiteur 129, ou "
                           "en diminution des réserves 11 ou d'un report à nouveau créditeur "
                           "121, selon la décision de la société) fait de CJ le résultat de "
                           "l'exercice.");
    EXPECT_EQ(gaps[1], "BILAN: " + of2025 + " | RESULTAT: " + of2025);
    const wxString of2026And2025 =
        wxString::Format(wxString::FromUTF8("CJ diffère de XI de %s : le compte 13 porte encore "
                                            "les résultats des exercices 2026 (%s) et 2025 (%s), "
                                            "non affectés."),
                         velCentsToCurrentLocale(35000000), velCentsToCurrentLocale(190000000),
                         velCentsToCurrentLocale(-155000000)) +
        wxString::FromUTF8(" Comptabiliser leur affectation (un bénéfice en réserves 11, en "
                           "report à nouveau 12 ou en dividendes 465 ; une perte en report à "
                           "nouveau débiteur 129, ou en diminution des réserves 11 ou d'un "
                           "report à nouveau créditeur 121 ; selon la décision de la société) "
                           "fait de CJ le résultat de l'exercice.");
    EXPECT_EQ(gaps[2], "BILAN: " + of2026And2025 + " | RESULTAT: " + of2026And2025);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}
// The same company kept in either interface language, with an amount that has cents: the trial
// balance, the statements and a March ledger narrowed by a keyword, as their pages show them.
class velPagesAsRead : public velThreeExercises, public testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }
    bool french() const { return wxString(GetParam()) == "fr_FR"; }

    // The locale the program's start takes from the interface language.
    velLocaleScope locale{french() ? "fr_FR.UTF-8" : "en_US.UTF-8"};

    // An amount as the page writes it: "1 200,50" in French, "1,200.50" in English.
    wxString shown(const char* french, const char* english) const
    {
        return wxString::FromUTF8(this->french() ? french : english);
    }

    // The rows of the page's table, each row's cells trimmed and joined by "|".
    static wxString rows(wxWebView* view, const wxString& selector)
    {
        return evaluate(view, "Array.from(document.querySelectorAll('" + selector +
                                  "')).map(r => Array.from(r.cells).map(c => "
                                  "c.textContent.trim()).join('|')).join('\\n')");
    }

    // The rows the selector finds once the test holds for them (or as they stand after 30 s).
    wxString waitForPage(wxWebView* view, const wxString& selector,
                         const std::function<bool(const wxString&)>& test)
    {
        wxString text;
        velRunUntil([&] {
            text = rows(view, selector);
            return test(text);
        }, 30000);
        return text;
    }
};

TEST_P(velPagesAsRead, AmountsWithCentsTotalsAndKeywordsOnThePages)
{
    ASSERT_NO_FATAL_FAILURE(typeOpening(velDay(1, wxDateTime::Jan, 2025),
                                        {{"5211", "10000000"}}, {{"1013", "10000000"}}));
    const char* cents = french() ? "1200,50" : "1200.50";
    ASSERT_NO_FATAL_FAILURE(bookYear(
        2025, {{velDay(10, wxDateTime::Jan, 2025), "Achat janvier",
                {{"6011", "5000000", ""}, {"4011", "", "5000000"}}},
               {velDay(10, wxDateTime::Feb, 2025), "Reglement fevrier",
                {{"4011", "2000000", ""}, {"5211", "", "2000000"}}},
               {velDay(15, wxDateTime::Mar, 2025), "Achat mars",
                {{"6011", cents, ""}, {"4011", "", cents}}},
               {velDay(20, wxDateTime::Mar, 2025), "Reglement mars",
                {{"4011", "3000000", ""}, {"5211", "", "3000000"}}}}));

    // The year's trial balance: the purchases' row and the movements' total with their cents.
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "VIEW_BAL"));
    wxWebView* balance = module->getBalance()->getWebView();
    const wxString purchases = shown("5 001 200,50", "5,001,200.50");
    const wxString balanceRows = waitForPage(balance, "tr", [&](const wxString& text) {
        return text.Contains("6011|");
    });
    EXPECT_TRUE(balanceRows.Contains("|" + purchases + "|")) << balanceRows;
    EXPECT_EQ(evaluate(balance, "document.querySelector('#totalMouvementDebit').textContent"),
              shown("10 001 200,50", "10,001,200.50"));

    // The statements: the purchases of the year in the income statement.
    wxWebView* statements = showStatements();
    ASSERT_NE(statements, nullptr);
    const wxString income = texts(statements, "#RESULTAT td");
    EXPECT_TRUE(income.Contains(purchases)) << income;

    // The ledger of March, "4011" typed in the period dialog's keywords.
    const std::function<int(velSelectPeriodDlg*)> march = [&](velSelectPeriodDlg* dialog) {
        dialog->Show();
        dialog->Raise();
        EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
        typeInto(velTextPart(dialog->getBeginPicker()),
                 velDateAsShown(velDay(1, wxDateTime::Mar, 2025)));
        typeInto(velTextPart(dialog->getEndPicker()),
                 velDateAsShown(velDay(31, wxDateTime::Mar, 2025)));
        // The keywords' field is the dialog's own; the pickers' fields lie in their box.
        wxTextCtrl* keywords = nullptr;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                keywords = text;
        EXPECT_NE(keywords, nullptr);
        if (keywords)
            typeInto(keywords, "4011");
        const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
        simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
        velRunFor(100);
        simulator.MouseClick();
        const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
        EXPECT_TRUE(accepted);
        return accepted ? int(wxID_OK) : int(wxID_CANCEL);
    };
    ASSERT_NO_FATAL_FAILURE(velAnswerRibbonCommand(*frame, simulator, "GL_BUTTON", march));
    wxWebView* ledger = module->getGrandLivre()->getWebView();
    waitForPage(ledger, "tr.account", [&](const wxString& text) {
        return text.StartsWith("4011 ") && !text.Contains("\n");
    });
    const wxString accounts = rows(ledger, "tr.account");
    // Only the account the keyword names.
    EXPECT_EQ(accounts.BeforeFirst(' '), "4011") << accounts;
    EXPECT_EQ(accounts.Freq('\n'), 0) << accounts;
    const wxString ledgerRows = rows(ledger, "tr");
    // The March lines under the opening of 3 000 000 credit; the total adds them; the year to
    // date on a row of its own.
    EXPECT_TRUE(ledgerRows.Contains("||" + shown("1 200,50", "1,200.50"))) << ledgerRows;
    EXPECT_EQ(rows(ledger, "tr.total"), "|Total|" + shown("3 000 000", "3,000,000") + "|" +
                                            shown("3 001 200,50", "3,001,200.50"))
        << ledgerRows;
    EXPECT_EQ(rows(ledger, "tr.cumul"),
              shown("|Cumul de l'exercice|5 000 000|5 001 200,50",
                    "|Year to date|5,000,000|5,001,200.50"))
        << ledgerRows;
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// The line under CJ and XI names the years whose results account 13 still holds, as the books
// say: 2025 closed on a loss, 2026 on a profit; 2025's loss allocated in full in 2027, then
// raised by a late invoice and closed again; 2026's profit left, then allocated.
TEST_P(velPagesAsRead, TheLineUnderCJNamesTheResultsLeftOnThirteen)
{
    ASSERT_NO_FATAL_FAILURE(typeOpening(velDay(1, wxDateTime::Jan, 2025),
                                        {{"5211", "10000000"}}, {{"1013", "10000000"}}));
    const char* loss = french() ? "3119567,65" : "3119567.65";
    const char* profit = french() ? "2899999,50" : "2899999.50";
    ASSERT_NO_FATAL_FAILURE(bookYear(2025, {{velDay(15, wxDateTime::Mar, 2025), "Achats",
                                             {{"6011", loss, ""}, {"4011", "", loss}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));
    ASSERT_NO_FATAL_FAILURE(bookYear(2026, {{velDay(12, wxDateTime::Feb, 2026), "Vente",
                                             {{"4111", profit, ""}, {"7011", "", profit}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));
    ASSERT_NO_FATAL_FAILURE(
        bookYear(2027, {{velDay(30, wxDateTime::Jun, 2027), "Affectation 2025",
                         {{"1291", loss, ""}, {"139", "", loss}}}}));
    ASSERT_NO_FATAL_FAILURE(bookYear(2025, {{velDay(28, wxDateTime::Dec, 2025), "Facture",
                                             {{"6011", "500000", ""}, {"4011", "", "500000"}}}}));
    ASSERT_NO_FATAL_FAILURE(runSig("WRITE_SIG"));

    // Each year's statements page, until both statements show the line expected.
    const auto expectLine = [&](int year, const wxString& line) {
        ASSERT_NO_FATAL_FAILURE(showYear(year));
        ASSERT_NO_FATAL_FAILURE(showStatementsOf(year));
        const wxString both =
            line.empty() ? wxString() : "BILAN: " + line + " | RESULTAT: " + line;
        wxString shown;
        velRunUntil([&] { return (shown = resultGapLines()) == both; }, 30000);
        EXPECT_EQ(shown, both) << year;
    };
    const wxString lossAdvice = shown(
        " Comptabiliser son affectation (en report à nouveau débiteur 129, ou en diminution des "
        "réserves 11 ou d'un report à nouveau créditeur 121, selon la décision de la société) "
        "fait de CJ le résultat de l'exercice.",
        " Booking its allocation (to debit retained earnings 129, or against reserves 11 or "
        "credit retained earnings 121, as the company decides) makes CJ the year's result.");
    expectLine(2025, wxString());
    expectLine(2026, wxString::Format(shown("CJ diffère de XI de %s : le compte 13 porte encore "
                                            "le résultat de l'exercice 2025, non affecté.",
                                            "CJ differs from XI by %s: account 13 still holds "
                                            "the result of the financial year 2025, not "
                                            "allocated."),
                                      velCentsToCurrentLocale(-361956765)) +
                         lossAdvice);
    // 13 holds all of 2026's profit and what the late invoice added to 2025's loss.
    expectLine(2027,
               wxString::Format(shown("CJ diffère de XI de %s : le compte 13 porte encore les "
                                      "résultats des exercices 2026 (%s) et 2025 (en partie, "
                                      "%s), non affectés.",
                                      "CJ differs from XI by %s: account 13 still holds the "
                                      "results of the financial years 2026 (%s) and 2025 (in "
                                      "part, %s), not allocated."),
                                velCentsToCurrentLocale(239999950),
                                velCentsToCurrentLocale(289999950),
                                velCentsToCurrentLocale(-50000000)) +
                   shown(" Comptabiliser leur affectation (un bénéfice en réserves 11, en report "
                         "à nouveau 12 ou en dividendes 465 ; une perte en report à nouveau "
                         "débiteur 129, ou en diminution des réserves 11 ou d'un report à "
                         "nouveau créditeur 121 ; selon la décision de la société) fait de CJ le "
                         "résultat de l'exercice.",
                         " Booking their allocation (a profit to reserves 11, to retained "
                         "earnings 12 or to dividends 465; a loss to debit retained earnings "
                         "129, or against reserves 11 or credit retained earnings 121; as the "
                         "company decides) makes CJ the year's result."));
    // 2026's profit allocated in full: only 2025's loss is left, in part.
    ASSERT_NO_FATAL_FAILURE(
        bookYear(2027, {{velDay(1, wxDateTime::Jul, 2027), "Affectation 2026",
                         {{"131", profit, ""}, {"121", "", profit}}}}));
    expectLine(2027, wxString::Format(shown("CJ diffère de XI de %s : le compte 13 porte encore "
                                            "le résultat de l'exercice 2025 (en partie), non "
                                            "affecté.",
                                            "CJ differs from XI by %s: account 13 still holds "
                                            "the result of the financial year 2025 (in part), "
                                            "not allocated."),
                                      velCentsToCurrentLocale(-50000000)) +
                         lossAdvice);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(Languages, velPagesAsRead, testing::Values("fr_FR", "en_US"));
} // namespace
