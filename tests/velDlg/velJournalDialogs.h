// The demonstration document opened in its main window, for the tests of the journal dialogs.
#pragma once

#include "velAccounting.h"
#include "velChartWindow.h"
#include "velDataViewCells.h"
#include "velDlg/velDialogParts.h"
#include "velGuiWait.h"
#include "velPeriodForTests.h"

#include <gtk/gtk.h>
#include <wx/dataview.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

/// Types the text into the grid's cell as a user does: the cell chosen, the text typed, Enter.
inline void velTypeCell(wxGrid* grid, int row, int column, const wxString& text)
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

class velJournalDialogs : public velChartWindow
{
protected:
    velValueScope<wxString> lastJournal{velLastJournalName, wxString()};
    velValueScope<wxDateTime> lastDate{velLastEntryDate, velLastEntryDate};
    velPeriodValueScope<wxDateTime> start{&velPeriodValues::userStartDate, velUserStartDate()};
    velPeriodValueScope<wxDateTime> end{&velPeriodValues::userLimitDate, velUserLimitDate()};

    /// Opens a copy of the demonstration document.
    velFrame* openDemo()
    {
        const wxString path = dir.path() + "/Sahel-Negoce-2025.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        updateTranslations();
        return openFrame(path);
    }

    /// The realised module of a copy of the demonstration document; null when it cannot open.
    velAccounting* openDemoModule()
    {
        velFrame* frame = openDemo();
        return frame ? frame->getCompta(false) : nullptr;
    }

    /// Saves the screen to the file that the environment variable names, if it names one.
    static void screenshot(const char* variable)
    {
        if (const char* shot = wxGetenv(variable))
        {
            velRunFor(800);
            wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC);
        }
    }

    /// Presses OK in a dialog shown without modal loop: the dialog is hidden when accepted.
    static void pressOk(wxDialog* dialog)
    {
        if (!dialog->IsShown())
        {
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); });
        }
        wxCommandEvent event(wxEVT_BUTTON, wxID_OK);
        event.SetEventObject(dialog->FindWindow(wxID_OK));
        dialog->GetEventHandler()->ProcessEvent(event);
    }

    /// Clicks OK with the mouse as the user does, the focus going to the button first, and
    /// waits until done() holds.
    static bool clickOk(wxDialog* dialog, const std::function<bool()>& done)
    {
        const wxRect button = dialog->FindWindow(wxID_OK)->GetScreenRect();
        wxUIActionSimulator simulator;
        simulator.MouseMove(button.x + button.width / 2, button.y + button.height / 2);
        velRunFor(100);
        simulator.MouseClick();
        return velRunUntil(done, 3000);
    }

    static GtkWidget* cellEditor(wxDataViewCtrl* list) { return velCellEditor(list); }
    static wxString editorText(wxDataViewCtrl* list) { return velCellEditorText(list); }
    static bool openCellEditor(wxDataViewListCtrl* list, unsigned row, unsigned column)
    {
        return velOpenCellEditor(list, row, column);
    }

    /// Types the text over the date picker's own, its field focused first; the field.
    static wxTextCtrl* typeDate(wxWindow* picker, const char* typed)
    {
        wxTextCtrl* text = velTextPart(picker);
        if (!text)
            return nullptr;
        text->SetFocus();
        velRunUntil([&] { return text->HasFocus(); }, 3000);
        text->SelectAll();
        wxUIActionSimulator simulator;
        simulator.Text(typed);
        velRunUntil([&] { return text->GetValue() == typed; }, 3000);
        return text;
    }
};
