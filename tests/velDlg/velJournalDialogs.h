// The demonstration document opened in its main window, for the tests of the journal dialogs.
#pragma once

#include "velAccounting.h"
#include "velChartWindow.h"
#include "velGuiWait.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/utils.h>

class velJournalDialogs : public velChartWindow
{
protected:
    velValueScope<wxString> lastJournal{velLastJournalName, wxString()};
    velValueScope<wxDateTime> lastDate{velLastEntryDate, velLastEntryDate};
    velValueScope<wxDateTime> start{velUserStartDate, velUserStartDate};
    velValueScope<wxDateTime> end{velUserLimitDate, velUserLimitDate};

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
};
