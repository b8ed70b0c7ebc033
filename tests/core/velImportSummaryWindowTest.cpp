// The summary of an import of entries into many new journals, as the program's log target
// shows it in the demonstration document's main window on the Makefile's 1366x768 screen: the
// list scrolls inside a dialog that fits the screen's work area, its button on the screen, and
// Enter closes it.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velLogDialog.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
class velImportSummaryWindow : public velDemonstrationWindow,
                               public testing::WithParamInterface<int>
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    static wxString journalName(int number) { return wxString::Format("Nouveau %05d", number); }

    /// One balanced entry in each of that many new journals.
    wxString entryFile(int journals)
    {
        wxString text;
        for (int i = 1; i <= journals; ++i)
            text << wxString::Format("2025-03-11;6011;10;D;FA-%d;Import;IMP%d;", i, i)
                 << journalName(i) << "\n"
                 << wxString::Format("2025-03-11;4011;10;C;FA-%d;Import;IMP%d;", i, i)
                 << journalName(i) << "\n";
        return dir.write("entries.csv", text.utf8_string());
    }
};

TEST_P(velImportSummaryWindow, TheSummaryScrollsInsideTheWorkArea)
{
    const int journals = GetParam();
    const wxString path = entryFile(journals);
    const int command = velCommandId(*frame, "IMPORT_ECRITURES");
    ASSERT_NE(command, 0);

    velLogGui target;
    wxLog* testLog = wxLog::SetActiveTarget(&target);
    wxString shown;
    wxRect rect;
    wxRect button;
    bool buttonShown = false;
    bool closedByEnter = false;
    wxUIActionSimulator simulator;
    wxTEST_DIALOG(
        {
            frame->clicBtn(command);
            wxLog::FlushActive();
        },
        velAnswerModal<wxFileDialog>([&](wxFileDialog* dialog) {
            dialog->SetPath(path);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000));
            return wxID_OK;
        }),
        velAnswerModal<velLongMessageDialog>([&](velLongMessageDialog* dialog) {
            wxLog::SetActiveTarget(testLog); // the shown dialog may log
            shown = dialog->getText()->GetValue();
            dialog->Show();
            velRunUntilPlaced(*dialog, 3000);
            rect = dialog->GetScreenRect();
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            buttonShown = ok && ok->IsShownOnScreen();
            if (ok)
                button = ok->GetScreenRect();
            if (const char* folder = wxGetenv("VEL_SCREENSHOT_DIR"))
            {
                velRunFor(800);
                wxExecute(wxString::Format("import -window root %s/import-summary-%d.png",
                                           folder, journals),
                          wxEXEC_SYNC);
            }
            // Enter closes it, as it closes a message box.
            dialog->Raise();
            EXPECT_TRUE(velRunUntilActive(*dialog)) << "the key would go to another window";
            simulator.Char(WXK_RETURN);
            closedByEnter = velRunUntil([&] { return !dialog->IsShown(); }, 3000);
            dialog->Hide();
            return wxID_OK;
        }));
    wxLog::SetActiveTarget(testLog);
    EXPECT_TRUE(closedByEnter);

    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(area.GetSize(), wxSize(1366, 768)); // the Makefile's screen
    EXPECT_TRUE(area.Contains(rect))
        << "dialog at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(area.Contains(button) && rect.Contains(button))
        << "button at " << button.x << "," << button.y;
    // The whole list is there, to scroll through.
    const auto quoted = [](const wxString& name) {
        return wxString::FromUTF8("« ") + name + wxString::FromUTF8(" »");
    };
    EXPECT_TRUE(shown.Contains(quoted(journalName(1))));
    EXPECT_TRUE(shown.Contains(quoted(journalName(journals))));
    size_t added = 0;
    for (velJrn* page : module->getJournalPages())
        added += page->getName().StartsWith("Nouveau ");
    EXPECT_EQ(added, size_t(journals));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(NewJournals, velImportSummaryWindow, testing::Values(500, 2000));
} // namespace
