// The new-entry dialog over the main window of the demonstration document, driven in its modal
// run through the toolkit's modal-dialog hooks; cells are typed with the UI simulator.
#include "velJournalDialogs.h"

#include "velDlg/velSaisiePieceDlg.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
using velSaisieAnswer = velAnswerModal<velSaisiePieceDlg>;

// Types the text into the cell as a user does: the cell chosen, the text typed, Enter.
void velTypeCell(wxGrid* grid, int row, int column, const wxString& text)
{
    grid->SetFocus();
    grid->SetGridCursor(row, column);
    grid->MakeCellVisible(row, column);
    velRunFor(50);
    wxUIActionSimulator simulator;
    simulator.Text(text.utf8_str());
    simulator.Char(WXK_RETURN);
    velRunUntil([&] { return !grid->IsCellEditControlEnabled() &&
                             grid->GetCellValue(row, column) == text; },
                5000);
}

TEST_F(velJournalDialogs, NewEntryLayout)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    velValueScope<wxString> journal{velLastJournalName, "nowhere"};
    velValueScope<wxDateTime> last{velLastEntryDate, wxDateTime(3, wxDateTime::Feb, 2025, 10, 5)};
    velSaisiePieceDlg dialog(frame, document(), false);
    EXPECT_EQ(dialog.GetTitle(), wxS("Nouvelle écriture"));
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    wxGrid* grid = dialog.getGrid();
    EXPECT_EQ(grid->GetName(), "grid");
    EXPECT_EQ(grid->GetNumberRows(), 10);
    ASSERT_EQ(grid->GetNumberCols(), 4);
    const char* const labels[] = {"Comptes", "Libellés", "Débit", "Crédit"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(grid->GetColLabelValue(column), wxString::FromUTF8(labels[column]));
    EXPECT_EQ(grid->GetColSize(1), 420);
    // The box is as wide as the dialog's first outer width, which the grid does not exceed.
    EXPECT_GE(dialog.GetClientSize().GetWidth(), 600);

    auto* picker = wxDynamicCast(wxWindow::FindWindowByName("datectrl", &dialog),
                                 wxDatePickerCtrl);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetValue(), wxDateTime(3, wxDateTime::Feb, 2025));
    std::vector<wxString> hints;
    int choices = 0;
    for (wxWindow* child : dialog.getJournalChoice()->GetParent()->GetChildren())
    {
        if (auto* text = wxDynamicCast(child, wxTextCtrl))
            hints.push_back(text->GetHint());
        choices += wxDynamicCast(child, wxChoice) && child->GetName() == "choice";
    }
    EXPECT_EQ(hints, (std::vector<wxString>{wxS("Numéro de pièce"), wxS("Libellé")}));
    EXPECT_EQ(choices, 2);
    // A journal name that the list lacks selects nothing.
    EXPECT_EQ(dialog.getJournalChoice()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velJournalDialogs, TypingAnAccountFillsItsNameAndTheLastRowGrows)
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
            velTypeCell(grid, 9, 0, "6011");
            EXPECT_EQ(grid->GetNumberRows(), 11);
            EXPECT_EQ(grid->GetCellValue(9, 1), wxS("Dans la Région"));
            EXPECT_EQ(grid->GetCellValue(10, 1), "Total");
            velTypeCell(grid, 10, 0, "4011");
            EXPECT_EQ(grid->GetNumberRows(), 12);
            EXPECT_EQ(grid->GetCellValue(10, 1), "Fournisseurs");
            EXPECT_EQ(grid->GetCellValue(11, 1), "Total");
            // A row holds one amount: typing one side empties the other.
            velTypeCell(grid, 0, 2, "12");
            velTypeCell(grid, 0, 3, "7");
            EXPECT_EQ(grid->GetCellValue(0, 2), "");
            EXPECT_EQ(grid->GetCellValue(0, 3), "7");
            // A number outside the chart leaves an empty wording.
            velTypeCell(grid, 1, 0, "0999");
            EXPECT_EQ(grid->GetCellValue(1, 1), "");
            EXPECT_EQ(grid->GetNumberRows(), 12);
            velTypeCell(grid, 9, 2, "1 250 000");
            velTypeCell(grid, 10, 3, "1 250 000");
            screenshot("VEL_SCREENSHOT_ENTRY");
            dialog->Hide();
            return wxID_CANCEL;
        }));
    EXPECT_TRUE(log.records().empty());
}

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
            dialog->getJournalChoice()->SetSelection(wxNOT_FOUND);
            pressOk(dialog);
            EXPECT_EQ(log.records(),
                      (std::vector<velLogRecord>{
                          {wxLOG_Message, wxS("Veuillez choisir le journal de cette écriture.")}}));
            // Still open: OK did not end the dialog.
            EXPECT_TRUE(dialog->IsShown());
            dialog->Hide();
            return wxID_CANCEL;
        }));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(document()->IsModified());
}

TEST_F(velJournalDialogs, ValidatorOfAnotherWindowRefuses)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    wxTextCtrl text(frame, wxID_ANY);
    text.SetValidator(velSaisiePieceValidator());
    EXPECT_FALSE(text.GetValidator()->Validate(frame));
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Error, "E2633 Internal error"}}));
}
} // namespace
