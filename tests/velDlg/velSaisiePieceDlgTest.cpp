// The new-entry dialog over the main window of the demonstration document, driven in its modal
// run through the toolkit's modal-dialog hooks; cells are typed with the UI simulator.
#include "velJournalDialogs.h"

#include "velAccounting.h"
#include "velConvert.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velGL/velGrandLivreBook.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
using velSaisieAnswer = velAnswerModal<velSaisiePieceDlg>;

// Builds the dialog directly, without ShowModal, so its layout can be read with no modal loop and
// no answer hook.
TEST_F(velJournalDialogs, NewEntryLayout)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    // A remembered journal name that matches no journal, so the selection checked at the end
    // depends only on the journal page in front.
    velValueScope<wxString> journal{velLastJournalName, "nowhere"};
    // The stored date carries 10:05, but the picker is expected to give back the bare day of 3
    // February 2025 at midnight.
    velValueScope<wxDateTime> last{velLastEntryDate, wxDateTime(3, wxDateTime::Feb, 2025, 10, 5)};
    // The last entry date is offered while the period shows it.
    velChoosePeriod(wxDateTime(1, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
    velSaisiePieceDlg dialog(frame, document(), false);
    EXPECT_EQ(dialog.GetTitle(), wxS("Nouvelle écriture"));
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    wxGrid* grid = dialog.getGrid();
    EXPECT_EQ(grid->GetName(), "grid");
    // Ten rows to start with; the growth rule is checked in the next test.
    EXPECT_EQ(grid->GetNumberRows(), 10);
    ASSERT_EQ(grid->GetNumberCols(), 4);
    const char* const labels[] = {"Comptes", "Libellés", "Débit", "Crédit"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(grid->GetColLabelValue(column), wxString::FromUTF8(labels[column]));
    // Column 1 holds the wordings and is set to 420 pixels.
    EXPECT_EQ(grid->GetColSize(1), 420);
    // Amounts stand to the right, as on the journal page, in the rows appended too.
    grid->AppendRows(1);
    for (int row : {0, 10})
        for (int column = 0; column < 4; ++column)
        {
            int horizontal = 0;
            int vertical = 0;
            grid->GetCellAlignment(row, column, &horizontal, &vertical);
            // Columns 2 and 3 (debit and credit) are right-aligned and columns 0 and 1
            // left-aligned; the streamed row and column name the failing cell.
            EXPECT_EQ(horizontal, column >= 2 ? wxALIGN_RIGHT : wxALIGN_LEFT)
                << row << ", " << column;
        }
    // The box is as wide as the dialog's first outer width, which the grid does not exceed.
    EXPECT_GE(dialog.GetClientSize().GetWidth(), 600);

    // The picker is found by its window name under the dialog; dynamic_cast gives null for a
    // window of another type, which the assert then stops on.
    auto* picker =
        dynamic_cast<wxDatePickerCtrl*>(wxWindow::FindWindowByName("datectrl", &dialog));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetValue(), wxDateTime(3, wxDateTime::Feb, 2025));
    std::vector<wxString> hints;
    int choices = 0;
    // Walks the journal choice's siblings: the text controls are collected in child order for
    // their hints, and the wxChoice children named "choice" are counted.
    for (wxWindow* child : dialog.getJournalChoice()->GetParent()->GetChildren())
    {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            hints.push_back(text->GetHint());
        // The bool adds 0 or 1 to the count.
        choices += dynamic_cast<wxChoice*>(child) && child->GetName() == "choice";
    }
    EXPECT_EQ(hints, (std::vector<wxString>{wxS("Numéro de pièce"), wxS("Libellé")}));
    // Two choices with that name sit beside each other, the journal choice being one of them.
    EXPECT_EQ(choices, 2);
    // The journal whose page is in front is proposed; without one, a journal name that the
    // list lacks selects nothing.
    const velJrnCore* shown = frame->getCompta(false)->getJournal()->getShownJournal();
    EXPECT_EQ(velChosenJournal(dialog.getJournalChoice()), shown ? shown->getName() : wxString());
    // Building the dialog must log nothing.
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velJournalDialogs, TypingAnAccountFillsItsNameAndTheLastRowGrows)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    // wxTEST_DIALOG runs the block, and its ShowModal call is answered by the lambda instead of a
    // real modal loop; the lambda's return value becomes ShowModal's result.
    wxTEST_DIALOG(
        {
            velSaisiePieceDlg dialog(frame, document(), false);
            dialog.ShowModal();
        },
        velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
            // The UI simulator types into the focused window on screen, so the dialog is shown and
            // the test waits until it really is visible.
            dialog->Show();
            EXPECT_TRUE(velRunUntil([&] { return dialog->IsShownOnScreen(); }));
            wxGrid* grid = dialog->getGrid();
            // Typing an account in the last row (9) appends a row: the count goes from 10 to 11,
            // row 9 gets the account's wording and the new last row shows "Total".
            velTypeCell(grid, 9, 0, "6011");
            EXPECT_EQ(grid->GetNumberRows(), 11);
            EXPECT_EQ(grid->GetCellValue(9, 1), wxS("Dans la Région"));
            EXPECT_EQ(grid->GetCellValue(10, 1), "Total");
            // Filling row 10 moves "Total" down again, to row 11 of 12.
            velTypeCell(grid, 10, 0, "4011");
            EXPECT_EQ(grid->GetNumberRows(), 12);
            EXPECT_EQ(grid->GetCellValue(10, 1), "Fournisseurs");
            EXPECT_EQ(grid->GetCellValue(11, 1), "Total");
            // A row holds one amount: typing one side empties the other.
            velTypeCell(grid, 0, 2, "12");
            // After 12 in debit, 7 typed in credit clears the debit cell, so the row keeps only 7.
            velTypeCell(grid, 0, 3, "7");
            EXPECT_EQ(grid->GetCellValue(0, 2), "");
            EXPECT_EQ(grid->GetCellValue(0, 3), "7");
            // A number outside the chart leaves an empty wording.
            velTypeCell(grid, 1, 0, "0999");
            EXPECT_EQ(grid->GetCellValue(1, 1), "");
            EXPECT_EQ(grid->GetNumberRows(), 12);
            // Hidden before answering, so the dialog is not left on screen; wxID_CANCEL means
            // nothing is posted.
            dialog->Hide();
            return wxID_CANCEL;
        }));
    EXPECT_TRUE(log.records().empty());
}

// Correcting a line's account keeps the wording typed on that line; a wording that the dialog
// filled follows the account.
TEST_F(velJournalDialogs, CorrectingAnAccountKeepsTheWordingTyped)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    wxTEST_DIALOG(
        {
            velSaisiePieceDlg dialog(frame, document(), false);
            dialog.ShowModal();
        },
        velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
            dialog->Show();
            EXPECT_TRUE(velRunUntil([&] { return dialog->IsShownOnScreen(); }));
            wxGrid* grid = dialog->getGrid();
            // 6011 fills a wording, and "Loyer avril" then overwrites it by typing, which marks
            // the wording as the user's own.
            velTypeCell(grid, 0, 0, "6011");
            velTypeCell(grid, 0, 1, "Loyer avril");
            // Correcting the account to 4011 keeps "Loyer avril".
            velTypeCell(grid, 0, 0, "4011");
            EXPECT_EQ(grid->GetCellValue(0, 1), "Loyer avril");
            // On row 1 the wording was filled by the dialog, so the new account 4011 brings its
            // own name, "Fournisseurs", in place of the one for 6011.
            velTypeCell(grid, 1, 0, "6011");
            velTypeCell(grid, 1, 0, "4011");
            EXPECT_EQ(grid->GetCellValue(1, 1), "Fournisseurs");
            dialog->Hide();
            return wxID_CANCEL;
        }));
    EXPECT_TRUE(log.records().empty());
}

// OK with no journal selected must log a message and leave the dialog open and the document
// untouched.
TEST_F(velJournalDialogs, OkWithoutJournalIsRefused)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    int result = 0;
    wxTEST_DIALOG(
        {
            velSaisiePieceDlg dialog(frame, document(), false);
            result = dialog.ShowModal();
        },
        velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
            // wxNOT_FOUND clears the journal selection.
            dialog->getJournalChoice()->SetSelection(wxNOT_FOUND);
            // pressOk runs the OK handler without a mouse click.
            pressOk(dialog);
            EXPECT_EQ(log.records(),
                      (std::vector<velLogRecord>{
                          {wxLOG_Message, wxS("Veuillez choisir le journal de cette écriture.")}}));
            // Still open: OK did not end the dialog.
            EXPECT_TRUE(dialog->IsShown());
            dialog->Hide();
            return wxID_CANCEL;
        }));
    // The lambda's wxID_CANCEL comes back as ShowModal's result.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(document()->IsModified());
}

// The dialog's validator attached to a plain text control of the frame, rather than to the dialog.
TEST_F(velJournalDialogs, ValidatorOfAnotherWindowRefuses)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    wxTextCtrl text(frame, wxID_ANY);
    text.SetValidator(velSaisiePieceValidator());
    // Validate fails in that case and logs exactly one error record, the one compared below.
    EXPECT_FALSE(text.GetValidator()->Validate(frame));
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Error, "E2633 Internal error"}}));
}
} // namespace

namespace
{
// Fills the dialog as a user does before OK: journal, date, voucher, description and lines.
void velFillEntry(velSaisiePieceDlg* dialog, const wxString& journal, const wxDateTime& date,
                  const std::vector<velSaisieRow>& rows)
{
    // SetStringSelection returns false when the list lacks the name; the name is streamed so the
    // failure shows which journal was missing.
    EXPECT_TRUE(dialog->getJournalChoice()->SetStringSelection(journal)) << journal;
    auto* picker =
        dynamic_cast<wxDatePickerCtrl*>(wxWindow::FindWindowByName("datectrl", dialog));
    picker->SetValue(date);
    // The text controls are taken in child order: the first has the voucher-number hint and the
    // second the description hint, as the layout test checks.
    std::vector<wxTextCtrl*> texts;
    for (wxWindow* child : dialog->getJournalChoice()->GetParent()->GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            texts.push_back(text);
    // at() throws if fewer than two text controls are found.
    texts.at(0)->SetValue("BQ-2025-099");
    // The tests below look entries up by this description, which they read back through
    // getStoredReference.
    texts.at(1)->SetValue("Virement de trésorerie");
    wxGrid* grid = dialog->getGrid();
    // Cells are set directly, not typed, so the dialog need not be on screen; rows past
    // rows.size() keep whatever they held.
    for (size_t row = 0; row < rows.size(); ++row)
    {
        grid->SetCellValue(int(row), 0, rows[row].account);
        grid->SetCellValue(int(row), 1, rows[row].wording);
        grid->SetCellValue(int(row), 2, rows[row].debit);
        grid->SetCellValue(int(row), 3, rows[row].credit);
    }
}

// The entries of a journal whose reference is the text.
std::vector<velArticle*> velEntriesOf(velJrnCore* page, const wxString& reference)
{
    std::vector<velArticle*> found;
    // A null page ends the loop at once and gives an empty result; the pointers point into the
    // page's article array.
    for (size_t i = 0; page && i < page->getArticles().GetCount(); ++i)
        if (page->getArticles()[i].getStoredReference() == reference)
            found.push_back(&page->getArticles()[i]);
    return found;
}

TEST_F(velJournalDialogs, RefusedLinesKeepTheDialogOpenAsTyped)
{
    // A French locale, so that "999,99" reads with a comma as its decimal separator.
    velLocaleScope french("fr_FR.UTF-8");
    velAccounting* module = openDemoModule();
    ASSERT_NE(module, nullptr);
    // saisirPiece opens the dialog modally, and the hook answers it.
    wxTEST_DIALOG(module->saisirPiece(), velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
                      velFillEntry(dialog, wxS("Journal de banque"), wxDateTime::Today(),
                                   {{"5211", "Banque", "1000", ""}, {"4111", "Client", "", "999,99"}});
                      pressOk(dialog);
                      EXPECT_TRUE(dialog->IsShown());
                      dialog->getGrid()->SetCellValue(1, 3, "1 000x");
                      pressOk(dialog);
                      EXPECT_TRUE(dialog->IsShown());
                      // The refused text stays in the cell as typed.
                      EXPECT_EQ(dialog->getGrid()->GetCellValue(1, 3), "1 000x");
                      dialog->Hide();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{
                  {wxLOG_Message, wxS("La partie double n'est pas respectée.")},
                  {wxLOG_Message, wxS("Le montant de la ligne 2 n'est pas un montant valide.")}}));
    EXPECT_FALSE(document()->IsModified());
    EXPECT_TRUE(velEntriesOf(module->getJrn(wxS("Journal de banque")),
                             wxS("Virement de trésorerie")).empty());
    // After two refusals and Cancel, the remembered journal name is still empty.
    EXPECT_TRUE(velLastJournalName.empty());
}

// An impossible date typed in the dialog: OK straight after typing, or Tab or Enter then OK,
// each tell the field and the text; the text stays with the focus, the dialog stays open and no
// entry is made. A click on OK takes the focus from the field first.
TEST_F(velJournalDialogs, AnImpossibleDateIsRefusedAndKeptAsTyped)
{
    velLocaleScope french("fr_FR.UTF-8");
    velAccounting* module = openDemoModule();
    ASSERT_NE(module, nullptr);
    // The picker's own order: no interface locale is set, so the C locale's.
    const wxString told = wxS("« 31/02/2025 » saisi dans le champ « Date » n'est pas une date du "
                              "calendrier : il y est gardé pour que vous le corrigiez. Les dates "
                              "se saisissent sous la forme mois/jour/année.");
    // Each case either presses a key before OK or not, and either clicks OK or runs its handler;
    // messages lists the warnings expected in that order.
    struct Case
    {
        const char* name;
        int key; // pressed before OK; 0 for none
        bool click; // OK clicked with the mouse, else its handler run
        std::vector<wxString> messages;
    };
    // A key pressed before OK adds its own warning, so those cases expect the message twice.
    const Case cases[] = {{"OK", 0, false, {told}},
                          {"Tab then OK", WXK_TAB, false, {told, told}},
                          {"a click on OK", 0, true, {told}},
                          {"Enter then a click on OK", WXK_RETURN, true, {told, told}}};
    for (const Case& c : cases)
    {
        log.clear();
        wxTEST_DIALOG(
            module->saisirPiece(), velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
                velFillEntry(dialog, wxS("Journal de banque"), wxDateTime::Today(),
                             {{"5211", "Remise", "250", ""}, {"4111", "Client", "", "250"}});
                dialog->Show();
                velRunUntil([&] { return dialog->IsShownOnScreen(); });
                // velTextPart gives the text entry inside the picker, which is where the
                // characters are typed.
                wxTextCtrl* text = velTextPart(wxWindow::FindWindowByName("datectrl", dialog));
                text->SetFocus();
                velRunUntil([&] { return text->HasFocus(); }, 3000);
                // Selecting all makes the typed text replace the picker's current date.
                text->SelectAll();
                wxUIActionSimulator simulator;
                simulator.Text("31/02/2025");
                velRunUntil([&] { return text->GetValue() == "31/02/2025"; }, 3000);
                if (c.key)
                {
                    simulator.Char(c.key);
                    // Waits up to 3000 ms for the key to raise its warning; the checks then show
                    // the text is kept and still has the focus.
                    velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
                    EXPECT_EQ(log.texts(wxLOG_Warning).size(), 1u) << c.name;
                    EXPECT_EQ(text->GetValue(), "31/02/2025") << c.name;
                    EXPECT_TRUE(text->HasFocus()) << c.name;
                }
                if (c.click)
                {
                    // Clicks OK and waits until the dialog closes or all the expected warnings
                    // have arrived.
                    clickOk(dialog, [&] {
                        return !dialog->IsShown() ||
                               log.texts(wxLOG_Warning).size() == c.messages.size();
                    });
                    // Runs events for another 300 ms, so a late warning or closing is seen before
                    // the checks.
                    velRunFor(300);
                }
                else
                    pressOk(dialog);
                // Read before Hide, which would otherwise make the dialog look accepted.
                const bool accepted = !dialog->IsShown();
                EXPECT_FALSE(accepted) << c.name;
                EXPECT_EQ(text->GetValue(), "31/02/2025") << c.name;
                EXPECT_TRUE(text->HasFocus()) << c.name;
                dialog->Hide();
                return accepted ? wxID_OK : wxID_CANCEL;
            }));
        // All warning texts of the case, in order, must match.
        EXPECT_EQ(log.texts(wxLOG_Warning), c.messages) << c.name;
        EXPECT_TRUE(velEntriesOf(module->getJrn(wxS("Journal de banque")),
                                 wxS("Virement de trésorerie")).empty())
            << c.name;
        EXPECT_FALSE(document()->IsModified()) << c.name;
    }
}

TEST_F(velJournalDialogs, AcceptedEntryIsShownPostedAndSaved)
{
    velLocaleScope french("fr_FR.UTF-8");
    velAccounting* module = openDemoModule();
    ASSERT_NE(module, nullptr);
    // The entry's day; it is also expected as the remembered last entry date afterwards.
    const wxDateTime day(15, wxDateTime::Jun, 2025);
    // The period of the demonstration's year.
    velChoosePeriod(wxDateTime(1, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
    // With no journal page in front, the journal last chosen comes back.
    velMainFrame()->clicCloseAllBtn();
    velLastJournalName = wxS("Journal de caisse");
    log.clear();
    wxTEST_DIALOG(
        module->saisirPiece(), velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
            // The journal last chosen comes selected.
            EXPECT_EQ(dialog->getJournalChoice()->GetStringSelection(), wxS("Journal de caisse"));
            // Another journal is chosen over the proposed one; the middle row is left blank, and
            // the amounts "1 000,5" and "1000,50" are the same sum written two ways.
            velFillEntry(dialog, wxS("Journal de banque"), day,
                         {{"5211", "Remise", "1 000,5", ""}, {"", "", "", ""},
                          {"4111", "Client Diop", "", "1000,50"}});
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); });
            // Takes a screenshot of the filled dialog under that name.
            screenshot("VEL_SCREENSHOT_ENTRY");
            pressOk(dialog);
            EXPECT_FALSE(dialog->IsShown());
            return wxID_OK;
        }));
    EXPECT_TRUE(log.records().empty());
    // Acceptance remembers both the chosen journal and the day.
    EXPECT_EQ(velLastJournalName, wxS("Journal de banque"));
    EXPECT_EQ(velLastEntryDate, day);
    EXPECT_TRUE(document()->IsModified());

    velJrnCore* page = module->getJrn(wxS("Journal de banque"));
    const std::vector<velArticle*> entries = velEntriesOf(page, wxS("Virement de trésorerie"));
    ASSERT_EQ(entries.size(), 1u);
    velArticle* entry = entries[0];
    EXPECT_EQ(entry->getStoredLabel(), "BQ-2025-099");
    EXPECT_EQ(entry->valueDate, day);
    // The blank middle row gives no movement, so only two movements are made.
    ASSERT_EQ(entry->mouvements.GetCount(), 2u);
    // The amount is stored with a dot whatever the comma or spaces typed.
    EXPECT_EQ(entry->mouvements[0].getValue(), "1000.5");
    EXPECT_EQ(entry->mouvements[1].type, 1);
    // Shown by the page's refresh and posted again into the ledger.
    EXPECT_NE(page->getRows().Index(entry), wxNOT_FOUND);
    EXPECT_NE(module->getJournal()->getPostedArticles().Index(entry), wxNOT_FOUND);

    // Saved, then read again from the file.
    const wxString path = document()->GetFilename();
    // Saved to its own file, then all documents are closed.
    ASSERT_TRUE(document()->Save());
    manager->CloseDocuments(true);
    // Pending events are run so the closing finishes before the file is opened again.
    wxTheApp->ProcessPendingEvents();
    velFrame* again = openFrame(path);
    ASSERT_NE(again, nullptr);
    velJrnCore* reread = again->getCompta(false)->getJrn(wxS("Journal de banque"));
    const std::vector<velArticle*> saved = velEntriesOf(reread, wxS("Virement de trésorerie"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->getStoredLabel(), "BQ-2025-099");
    EXPECT_EQ(saved[0]->valueDate, day);
    ASSERT_EQ(saved[0]->mouvements.GetCount(), 2u);
    EXPECT_EQ(saved[0]->mouvements[0].getNumber(), "5211");
    EXPECT_EQ(saved[0]->mouvements[0].getLabel(), "Remise");
    EXPECT_EQ(saved[0]->mouvements[1].getNumber(), "4111");
    EXPECT_EQ(saved[0]->mouvements[1].getValue(), "1000.5");
    // The movements carry the voucher number as their stored reference, which is the article's
    // stored label.
    EXPECT_EQ(saved[0]->mouvements[1].getStoredReference(), "BQ-2025-099");
}
// The opening balance of 1 January is held at 23:00 and the picker gives 00:00: an entry on
// that day takes the balance's moment, so that it is shown and posted; an earlier day is said
// and takes it too.
TEST_F(velJournalDialogs, AnEntryUpToTheOpeningBalancesDayTakesItsMoment)
{
    velLocaleScope french("fr_FR.UTF-8");
    // Gives the warning's dates in day/month/year order.
    wxLocale interface; // the dates in the warning in the interface's order
    ASSERT_TRUE(interface.Init(wxLANGUAGE_FRENCH, 0));
    velAccounting* module = openDemoModule();
    ASSERT_NE(module, nullptr);
    velChoosePeriod(wxDateTime(1, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
    const wxDateTime opening = module->firstBalanceDate();
    // The opening balance sits at 23:00 on 1 January, while the picker's 1 January is at 00:00.
    ASSERT_EQ(velDateTimeToString(opening), "2025-01-01 23:00:00:000");
    const wxString warning = wxS("La date que vous avez saisie (31/12/2024) est antérieure à "
                                 "celle de la balance d'ouverture (01/01/2025). La date de la "
                                 "balance d'ouverture a été retenue pour cette écriture.");
    struct Case
    {
        wxDateTime day;
        std::vector<wxString> warnings;
    };
    // 1 January at midnight comes before 23:00 but is the same day, so it gets no warning; 31
    // December 2024 gets one. Both end at the balance's moment.
    const Case cases[] = {{wxDateTime(1, wxDateTime::Jan, 2025), {}},
                          {wxDateTime(31, wxDateTime::Dec, 2024), {warning}}};
    for (const Case& c : cases)
    {
        log.clear();
        wxTEST_DIALOG(module->saisirPiece(), velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
                          velFillEntry(dialog, wxS("Journal de banque"), c.day,
                                       {{"5211", "Remise", "250", ""},
                                        {"4111", "Client", "", "250"}});
                          pressOk(dialog);
                          return wxID_OK;
                      }));
        EXPECT_EQ(log.texts(wxLOG_Warning), c.warnings) << c.day.FormatISODate();
        // The remembered date is the moment actually used, not the day typed.
        EXPECT_EQ(velLastEntryDate, opening);
        velJrnCore* page = module->getJrn(wxS("Journal de banque"));
        const std::vector<velArticle*> entries = velEntriesOf(page, wxS("Virement de trésorerie"));
        ASSERT_FALSE(entries.empty());
        // Entries from earlier cases stay, so the last one found is the one just made.
        velArticle* entry = entries.back();
        EXPECT_EQ(entry->valueDate, opening) << c.day.FormatISODate();
        EXPECT_NE(page->getRows().Index(entry), wxNOT_FOUND) << "shown";
        bool posted = false;
        // Posted means that some operation on account 5211 in the grand ledger has this entry as
        // its source.
        for (const velAccount* account : module->getGrandLivre()->sortedAll())
            if (account->number == "5211")
                for (const velOperation* operation : account->getSortedOperations())
                    posted = posted || operation->source() == entry;
        EXPECT_TRUE(posted) << c.day.FormatISODate();
    }
}
} // namespace

namespace
{
// A year typed in two digits is read as the import's six-digit dates read it; a year of three
// digits, or outside 1900 to 2199, is no date. The date then clicked on OK, in the order of
// either language.
TEST_F(velJournalDialogs, ATwoDigitYearIsTheYearOfItsCentury)
{
    velLocaleScope french("fr_FR.UTF-8");
    velAccounting* module = openDemoModule();
    ASSERT_NE(module, nullptr);
    velChoosePeriod(wxDateTime(1, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
    struct Case
    {
        wxLanguage language;
        const char* typed;
        const char* day;    // ISO day of the entry made; empty when the text is refused
        const char* warned; // the date the warning names when it comes before the balance
    };
    // day is the entry's ISO day, or empty when the text is refused; "15/02/24" falls before the
    // opening balance, so it takes 2025-01-01 and its warning names 15/02/2024.
    const Case cases[] = {
        {wxLANGUAGE_FRENCH, "15/06/25", "2025-06-15", ""},
        {wxLANGUAGE_FRENCH, "15/02/24", "2025-01-01", "(15/02/2024)"},
        {wxLANGUAGE_FRENCH, "15/03/202", "", ""},
        {wxLANGUAGE_FRENCH, "15/03/0024", "", ""},
        {wxLANGUAGE_ENGLISH_US, "06/15/25", "2025-06-15", ""},
        {wxLANGUAGE_ENGLISH_US, "02/15/24", "2025-01-01", "(02/15/2024)"},
        {wxLANGUAGE_ENGLISH_US, "03/15/202", "", ""},
        // Near the period's year, not in the century before: after the period, as told.
        {wxLANGUAGE_FRENCH, "15/06/30", "2030-06-15", "(15/06/2030)"},
        {wxLANGUAGE_ENGLISH_US, "06/15/30", "2030-06-15", "(06/15/2030)"},
    };
    for (const Case& c : cases)
    {
        // Set for each case, so the picker reads and the warning writes in that language's order.
        wxLocale interface; // the picker's order and the warning's
        ASSERT_TRUE(interface.Init(c.language, 0));
        velJrnCore* page = module->getJrn(wxS("Journal de banque"));
        // Entries from earlier cases stay, so each case counts against the number found before it.
        const size_t before = velEntriesOf(page, wxS("Virement de trésorerie")).size();
        wxTextCtrl* text = nullptr;
        log.clear();
        wxTEST_DIALOG(
            module->saisirPiece(), velSaisieAnswer([&](velSaisiePieceDlg* dialog) {
                velFillEntry(dialog, wxS("Journal de banque"), wxDateTime::Today(),
                             {{"5211", "Remise", "250", ""}, {"4111", "Client", "", "250"}});
                dialog->Show();
                velRunUntil([&] { return dialog->IsShownOnScreen(); });
                // typeDate types the case's text into the picker and returns the picker's text
                // part.
                text = typeDate(wxWindow::FindWindowByName("datectrl", dialog), c.typed);
                // Waits until the dialog closes or any log record arrives.
                clickOk(dialog, [&] { return !dialog->IsShown() || !log.records().empty(); });
                velRunFor(300);
                const bool accepted = !dialog->IsShown();
                if (!accepted)
                {
                    // A refused text stays as typed and keeps the focus.
                    EXPECT_EQ(text->GetValue(), c.typed);
                    EXPECT_TRUE(text->HasFocus()) << c.typed;
                }
                dialog->Hide();
                return accepted ? wxID_OK : wxID_CANCEL;
            }));
        const std::vector<velArticle*> entries = velEntriesOf(page, wxS("Virement de trésorerie"));
        const std::vector<wxString> warnings = log.texts(wxLOG_Warning);
        // An empty day string marks a case whose text is refused.
        if (*c.day)
        {
            ASSERT_EQ(entries.size(), before + 1) << c.typed;
            EXPECT_EQ(entries.back()->valueDate.FormatISODate(), c.day) << c.typed;
            // Exactly one warning when the case names a date, none otherwise; only the bracketed
            // date in the text is checked.
            ASSERT_EQ(warnings.size(), *c.warned ? 1u : 0u) << c.typed;
            if (*c.warned)
            {
                EXPECT_TRUE(warnings[0].Contains(c.warned)) << warnings[0];
            }
        }
        else
        {
            EXPECT_EQ(entries.size(), before) << c.typed;
            // The refusal states the order of the interface language: day first in French, month
            // first in US English.
            const wxString order = c.language == wxLANGUAGE_FRENCH ? wxS("jour/mois/année")
                                                                   : wxS("mois/jour/année");
            EXPECT_EQ(warnings, std::vector<wxString>{wxString(wxS("« ")) + c.typed +
                                                      wxS(" » saisi dans le champ « Date » n'est "
                                                          "pas une date du calendrier : il y est "
                                                          "gardé pour que vous le corrigiez. Les "
                                                          "dates se saisissent sous la forme ") +
                                                      order + "."});
        }
    }
}
} // namespace
