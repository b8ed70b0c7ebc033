// The opening-balances dialog over the main window of the demonstration document, as a user
// drives it: the balance's date typed, cells typed, a mouse click on OK.
#include "velJournalDialogs.h"

#include "velAccounting.h"
#include "velAmount.h"
#include "velConvert.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDocument.h"
#include "velTestXml.h"

#include <wx/dataview.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace
{
class velFirstBalanceGui : public velJournalDialogs
{
protected:
    velAccounting* module = nullptr;
    // The sheet's columns as wide as the program makes them.
    velScreenWidthScope widths;

    void SetUp() override
    {
        velJournalDialogs::SetUp();
        module = openDemoModule();
        ASSERT_NE(module, nullptr);
    }

    // The "date" of the document's realised balance, as stored.
    wxString storedDate() const
    {
        for (wxXmlNode* balance = document()->getBalancesNode()->GetChildren(); balance;
             balance = balance->GetNext())
            if (balance->GetAttribute("realisation") == "true")
                return balance->GetAttribute("date");
        return wxString();
    }

    // Opens the dialog, lets act do the user's work in it and clicks OK; whether OK closed it.
    bool confirm(const std::function<void(velFirstBalanceDlg*)>& act)
    {
        bool accepted = false;
        velAnswerModal<wxDialog> answer([&](wxDialog* dialog) {
            auto* sheet = dynamic_cast<velFirstBalanceDlg*>(dialog);
            if (!sheet)
                return int(wxID_NONE);
            dialog->Show();
            dialog->Raise();
            // Under a window manager the dialog is placed and made active after it shows: keys
            // and a click aimed before then go elsewhere.
            EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
            EXPECT_TRUE(velRunUntilPlaced(*dialog));
            act(sheet);
            clickOk(dialog, [&] { return !dialog->IsShown() || !log.records().empty(); });
            velRunFor(300);
            accepted = !dialog->IsShown();
            dialog->Hide();
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        });
        velDialogHook hook;
        hook.AddExpectation(answer);
        module->editFirstBalance();
        return accepted;
    }
};

// A date typed with a two-digit year, in French and in the order of the C locale (whose
// short date has a two-digit year): the year of its century is stored and shown again, and
// an untouched OK keeps it.
TEST_F(velFirstBalanceGui, ATwoDigitYearIsStoredAsTheYearOfItsCentury)
{
    struct Case
    {
        const char* locale; // of the process; the interface's date order follows it
        wxLanguage language;
        const char* typed;
        const char* shown; // the picker's text when the dialog opens again
        const char* day;   // stored
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", wxLANGUAGE_FRENCH, "15/12/24", "15/12/2024", "2024-12-15"},
        {"C.UTF-8", wxLANGUAGE_UNKNOWN, "12/15/24", "12/15/2024", "2024-12-15"},
        {"C.UTF-8", wxLANGUAGE_UNKNOWN, "12/15/2023", "12/15/2023", "2023-12-15"},
    };
    for (const Case& c : cases)
    {
        velLocaleScope process(c.locale);
        wxLocale interface;
        if (c.language != wxLANGUAGE_UNKNOWN)
        {
            ASSERT_TRUE(interface.Init(c.language, 0));
        }
        log.clear();
        EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
            // The century shown, whatever the locale's short date.
            EXPECT_TRUE(velTextPart(dialog->getDatePicker())->GetValue().Contains("2025"))
                << velTextPart(dialog->getDatePicker())->GetValue();
            typeDate(dialog->getDatePicker(), c.typed);
        })) << c.typed;
        const wxString day = c.day;
        EXPECT_TRUE(storedDate().StartsWith(day)) << storedDate() << ' ' << c.typed;
        for (int again = 0; again < 2; ++again)
        {
            EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
                EXPECT_EQ(velTextPart(dialog->getDatePicker())->GetValue(), c.shown);
            }));
            EXPECT_TRUE(storedDate().StartsWith(day)) << storedDate() << ' ' << c.typed;
        }
        // Back to the demonstration's date for the next case.
        EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
            dialog->getDatePicker()->SetValue(wxDateTime(1, wxDateTime::Jan, 2025));
        }));
    }
}

// An impossible date, then a click on OK: one message names the field and the text, which
// stays with the focus; nothing is stored.
TEST_F(velFirstBalanceGui, AnImpossibleDateIsRefusedOnOk)
{
    velLocaleScope french("fr_FR.UTF-8");
    const wxString before = storedDate();
    wxTextCtrl* text = nullptr;
    EXPECT_FALSE(confirm([&](velFirstBalanceDlg* dialog) {
        text = typeDate(dialog->getDatePicker(), "31/02/2024");
    }));
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{wxS("« 31/02/2024 » saisi dans le champ « Date de la "
                                        "balance » n'est pas une date du calendrier : il y est "
                                        "gardé pour que vous le corrigiez. Les dates se "
                                        "saisissent sous la forme mois/jour/année.")});
    EXPECT_EQ(storedDate(), before);
    EXPECT_FALSE(document()->IsModified());
}

// An amount typed in a cell, no Enter, then a click on OK: the cell's text counts, as Enter
// would have stored it, and is saved.
TEST_F(velFirstBalanceGui, AnAmountBeingTypedCountsWhenOkIsClicked)
{
    velLocaleScope french("fr_FR.UTF-8");
    std::vector<wxString> numbers;
    EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
        // Two accounts without opening amounts: one side typed with Enter, the other's being
        // typed as OK is clicked.
        std::vector<unsigned> empty;
        const std::vector<velFirstBalanceRow>& rows = dialog->getSheet().getRows();
        for (unsigned row = 0; row < rows.size() && empty.size() < 2; ++row)
            if (rows[row].debit.empty() && rows[row].credit.empty() && !rows[row].number.empty())
            {
                empty.push_back(row);
                numbers.push_back(rows[row].number);
            }
        ASSERT_EQ(empty.size(), 2u);
        dialog->editAmount(empty[0], velFirstBalanceSheet::debitColumn, "125");
        // The cell double-clicked, as a user opens its editor.
        wxDataViewListCtrl* list = dialog->getList();
        ASSERT_TRUE(openCellEditor(list, empty[1], velFirstBalanceSheet::creditColumn));
        wxUIActionSimulator simulator;
        simulator.Text("125");
        velRunUntil([&] { return editorText(list) == "125"; }, 3000);
        ASSERT_EQ(editorText(list), "125");
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    ASSERT_EQ(numbers.size(), 2u);
    const wxString saved = velXmlText(*document()->getBalancesNode());
    EXPECT_TRUE(saved.Contains("<debit num=\"" + numbers[0] + "\" solde=\"125\"/>")) << saved;
    EXPECT_TRUE(saved.Contains("<credit num=\"" + numbers[1] + "\" solde=\"125\"/>")) << saved;
    EXPECT_TRUE(log.records().empty());
}

// Amounts typed in cells show grouped once the cell is left (by Tab, by a click on another
// row), as loaded amounts and the totals do, and are stored as typed.
TEST_F(velFirstBalanceGui, TypedAmountsShowGroupedOnceTheCellIsLeft)
{
    velLocaleScope french("fr_FR.UTF-8");
    const wxString grouped = velCentsToCurrentLocale(700000000);
    ASSERT_NE(grouped, "7000000");
    std::vector<wxString> numbers;
    std::vector<wxString> shown;
    EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
        const std::vector<velFirstBalanceRow>& rows = dialog->getSheet().getRows();
        std::vector<unsigned> empty;
        for (unsigned row = 0; row < rows.size() && empty.size() < 2; ++row)
            if (rows[row].debit.empty() && rows[row].credit.empty() && !rows[row].number.empty())
            {
                empty.push_back(row);
                numbers.push_back(rows[row].number);
            }
        ASSERT_EQ(empty.size(), 2u);
        wxDataViewListCtrl* list = dialog->getList();
        ASSERT_TRUE(velTypeInCell(list, empty[0], velFirstBalanceSheet::debitColumn, "7000000",
                                  velCellLeaving::tab));
        ASSERT_TRUE(velTypeInCell(list, empty[1], velFirstBalanceSheet::creditColumn, "7000000",
                                  velCellLeaving::click));
        shown = {list->GetTextValue(empty[0], velFirstBalanceSheet::debitColumn),
                 list->GetTextValue(empty[1], velFirstBalanceSheet::creditColumn)};
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    EXPECT_EQ(shown, (std::vector<wxString>{grouped, grouped}));
    ASSERT_EQ(numbers.size(), 2u);
    const wxString saved = velXmlText(*document()->getBalancesNode());
    EXPECT_TRUE(saved.Contains("<debit num=\"" + numbers[0] + "\" solde=\"7000000\"/>")) << saved;
    EXPECT_TRUE(saved.Contains("<credit num=\"" + numbers[1] + "\" solde=\"7000000\"/>")) << saved;
}

// An amount typed in a cell, Enter, then the same cell double-clicked again and another amount
// typed: it replaces the first, as on the first double-click; the caret keys then move within
// the text.
TEST_F(velFirstBalanceGui, ASecondDoubleClickOnACellLetsTheTypedAmountReplaceItsOwn)
{
    velLocaleScope french("fr_FR.UTF-8");
    wxString number;
    std::vector<wxString> shown;
    EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
        // Two accounts without opening amounts: one typed in, the other balancing it.
        std::vector<unsigned> empty;
        const std::vector<velFirstBalanceRow>& rows = dialog->getSheet().getRows();
        for (unsigned at = 0; at < rows.size() && empty.size() < 2; ++at)
            if (rows[at].debit.empty() && rows[at].credit.empty() && !rows[at].number.empty())
                empty.push_back(at);
        ASSERT_EQ(empty.size(), 2u);
        const unsigned row = empty[0];
        number = rows[row].number;
        wxDataViewListCtrl* list = dialog->getList();
        const unsigned debit = velFirstBalanceSheet::debitColumn;
        wxUIActionSimulator simulator;
        // Typed as the user types, without selecting the cell's text first.
        const auto typeAfterDoubleClick = [&](const char* typed, const char* before) {
            if (*before)
            {
                // The row is current: a double click at a person's pace, two clicks 120 ms
                // apart, the first of which opens the editor.
                const wxRect cell = velShowCell(list, row, debit);
                ASSERT_FALSE(cell.IsEmpty());
                velRunFor(600);
                simulator.MouseMove(list->ClientToScreen(cell.GetPosition() +
                                                         cell.GetSize() / 2));
                velRunFor(100);
                simulator.MouseClick();
                velRunFor(120);
                simulator.MouseClick();
                ASSERT_TRUE(velRunUntil([&] { return velCellEditor(list) != nullptr; }, 3000));
            }
            else
                ASSERT_TRUE(openCellEditor(list, row, debit));
            simulator.Text(typed);
            velRunUntil([&] { return editorText(list) != before; }, 3000);
            velRunFor(200);
            shown.push_back(editorText(list));
        };
        typeAfterDoubleClick("50", "");
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return velCellEditor(list) == nullptr; }, 3000));
        typeAfterDoubleClick("70", "50");
        // The caret moves within the typed text: Home, then a digit before it.
        simulator.Char(WXK_HOME);
        simulator.Text("1");
        velRunUntil([&] { return editorText(list) == "170"; }, 3000);
        shown.push_back(editorText(list));
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return velCellEditor(list) == nullptr; }, 3000));
        dialog->editAmount(empty[1], velFirstBalanceSheet::creditColumn, "170");
        shown.push_back(list->GetTextValue(row, debit));
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    EXPECT_EQ(shown, (std::vector<wxString>{"50", "70", "170", "170"}));
    const wxString saved = velXmlText(*document()->getBalancesNode());
    EXPECT_TRUE(saved.Contains("<debit num=\"" + number + "\" solde=\"170\"/>")) << saved;
}

// A date after entries of the document: OK stores it and tells how many entries the ledger
// now leaves out, as opening the document would; a date before them all tells nothing.
TEST_F(velFirstBalanceGui, ADateAfterEntriesTellsTheirCount)
{
    velLocaleScope french("fr_FR.UTF-8");
    wxLocale interface;
    ASSERT_TRUE(interface.Init(wxLANGUAGE_FRENCH, 0));
    EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
        typeDate(dialog->getDatePicker(), "15/06/2026");
    }));
    EXPECT_TRUE(storedDate().StartsWith("2026-06-15")) << storedDate();
    const size_t early = module->getJournal()->countPostedBefore(module->firstBalanceDate());
    EXPECT_GT(early, 0u);
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{velBeforeOpeningMessage(early)});

    log.clear();
    EXPECT_TRUE(confirm([&](velFirstBalanceDlg* dialog) {
        typeDate(dialog->getDatePicker(), "01/01/2025");
    }));
    EXPECT_TRUE(storedDate().StartsWith("2025-01-01")) << storedDate();
    EXPECT_TRUE(log.records().empty());
}
} // namespace
