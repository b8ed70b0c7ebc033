// An entry booked through "Nouvelle écriture" as a user books it: the dialog opened from the
// ribbon, the journal chosen, the voucher, label and day typed, each line's account and amounts
// typed into the grid, OK clicked.
#pragma once

#include "../velDlg/velJournalDialogs.h"
#include "velAccounting.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

// One grid row: the account goes to column 0, the debit to column 2 and the credit to column 3.
// Debit and credit are read through their first character, so each must point to a string, and an
// empty one leaves its cell untyped.
struct velTypedLine
{
    const char* account;
    const char* debit;
    const char* credit;
};

// The day is typed twice: as the voucher, "P" followed by year, month and day (5 March 2024 gives
// "P20240305"), and into the date picker as the picker shows it. The lines fill the grid from row
// 0.
struct velTypedEntry
{
    wxDateTime day;
    const char* label;
    std::vector<velTypedLine> lines;
};

/// The journal's entries with lines.
inline size_t velBookedIn(velAccounting& module, const wxString& journal)
{
    size_t count = 0;
    // A journal the module does not know gives 0, because the loop stops at once on a null core.
    // Each entry adds the bool from hasMouvements, which counts as 1.
    velJrnCore* kept = module.getJrn(journal);
    for (size_t i = 0; kept && i < kept->getArticles().GetCount(); ++i)
        count += kept->getArticles()[i].hasMouvements();
    return count;
}

/// Types the text into the dialog's field, focused first.
inline void velTypeInto(wxUIActionSimulator& simulator, wxTextCtrl* text, const wxString& typed)
{
    // The field is focused and its text selected before typing, so the simulated keys land in it
    // and replace what it held.
    text->SetFocus();
    velRunUntil([&] { return text->HasFocus(); }, 3000);
    text->SelectAll();
    simulator.Text(typed.utf8_str());
    EXPECT_TRUE(velRunUntil([&] { return text->GetValue() == typed; }, 3000))
        << text->GetValue();
}

/// "Nouvelle écriture" clicked on the ribbon and the entry typed into the journal; returns
/// once the journal holds it.
inline void velTypeNewEntry(velFrame& frame, velAccounting& module,
                            wxUIActionSimulator& simulator, const wxString& journal,
                            const velTypedEntry& entry)
{
    ASSERT_NE(module.getJrn(journal), nullptr) << journal;
    // Counting before the dialog opens lets the last wait tell the new entry from those already
    // booked.
    const size_t before = velBookedIn(module, journal);
    const std::function<int(velSaisiePieceDlg*)> answer = [&](velSaisiePieceDlg* dialog) {
        dialog->Show();
        dialog->Raise();
        EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
        EXPECT_TRUE(dialog->getJournalChoice()->SetStringSelection(journal));
        std::vector<wxTextCtrl*> texts;
        // The text fields are the siblings of the journal choice, in child order: the first takes
        // the voucher and the second the label. Any other count fails, and both fields are then
        // skipped.
        for (wxWindow* child : dialog->getJournalChoice()->GetParent()->GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                texts.push_back(text);
        EXPECT_EQ(texts.size(), 2u);
        if (texts.size() == 2)
        {
            velTypeInto(simulator, texts[0], entry.day.Format("P%Y%m%d"));
            velTypeInto(simulator, texts[1], entry.label);
        }
        auto* picker =
            dynamic_cast<wxDatePickerCtrl*>(wxWindow::FindWindowByName("datectrl", dialog));
        EXPECT_NE(picker, nullptr);
        if (picker)
            velTypeInto(simulator, velTextPart(picker), velDateAsShown(entry.day));
        wxGrid* grid = dialog->getGrid();
        for (size_t row = 0; row < entry.lines.size(); ++row)
        {
            const velTypedLine& line = entry.lines[row];
            velTypeCell(grid, int(row), 0, line.account);
            if (*line.debit)
                velTypeCell(grid, int(row), 2, line.debit);
            if (*line.credit)
                velTypeCell(grid, int(row), 3, line.credit);
        }
        // OK is clicked with the mouse at its centre on screen. The short run between the move and
        // the click lets the pointer settle.
        const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
        simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
        velRunFor(100);
        simulator.MouseClick();
        // The dialog counts as accepted only if it hides within 5000. The answer then reports
        // wxID_OK, and wxID_CANCEL otherwise.
        const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
        EXPECT_TRUE(accepted) << entry.label;
        return accepted ? int(wxID_OK) : int(wxID_CANCEL);
    };
    ASSERT_NO_FATAL_FAILURE(velAnswerRibbonCommand(frame, simulator, "SAISIR_PIECE", answer));
    ASSERT_TRUE(velRunUntil([&] { return velBookedIn(module, journal) > before; }, 5000))
        << entry.label << " not booked";
}
