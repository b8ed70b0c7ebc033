// GTK's print dialog of the ribbon's prints, over a document kept in a folder of its own: once
// the user picks the file printer, its "File" button proposes output.pdf in that folder, not in
// the program's working one.
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velPrintDialog.h"
#include "velRibbonPoints.h"

#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <functional>

namespace
{
class velPrintDialogFolder : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    wxString folder;
    wxUIActionSimulator simulator;

    wxString documentPath() override
    {
        folder = dir.path() + "/Livres";
        const wxString path = folder + "/Sahel.kadu";
        EXPECT_TRUE(wxFileName::Mkdir(folder));
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    }
};

TEST_F(velPrintDialogFolder, APrintToAFileProposesTheDocumentsFolder)
{
    const struct
    {
        const char* what;
        std::function<void()> show; // the page printed, shown
        const char* command;
    } prints[] = {
        {"the trial balance",
         [this] {
             velClickRibbonCommand(*frame, simulator, "VIEW_BAL");
             ASSERT_TRUE(velRunUntil([&] {
                 auto* view = dynamic_cast<wxWebView*>(frame->getCurrentPage());
                 return view && !view->IsBusy();
             }));
         },
         "PRINT"},
        {"the chart", [] {}, "PRINT_PLAN"},
    };
    const wxString expected = folder + "/output.pdf";
    for (const auto& print : prints)
    {
        SCOPED_TRACE(print.what);
        ASSERT_NO_FATAL_FAILURE(print.show());
        velFilePrinterChoice choice(simulator);
        const wxString failure = velReadPrintDialog(
            [&] { velClickRibbonCommand(*frame, simulator, print.command); },
            [&](GtkPrintUnixDialog* dialog) { return choice.step(dialog); });
        EXPECT_EQ(failure, "");
        EXPECT_EQ(choice.file(), expected);
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
