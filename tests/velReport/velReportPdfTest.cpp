// "Créer un PDF" clicked on the ribbon over the statements of the demonstration document, in
// French: the box that tells the file is saved shows as soon as the file is written, with no
// further input from the user (no mouse move, no key).
#include "velAnswerModal.h"
#include "velBrowser/velBrowserCodes.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velRibbonPoints.h"
#include "velShownMessageBoxes.h"
#include "velTreeBookBase.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
class velReportPdf : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    wxUIActionSimulator simulator;

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->Raise();
        ASSERT_TRUE(velRunUntilActive(*frame));
    }

    /// Whether the page shows the element of that id, read back through the page title.
    static bool shows(wxWebView* view, const char* id)
    {
        view->RunScript(wxString("document.title = 'v=' + (document.getElementById('") + id +
                        "') !== null)");
        velRunUntil([&] { return view->GetCurrentTitle().StartsWith("v="); }, 5000);
        const bool shown = view->GetCurrentTitle() == "v=true";
        view->RunScript("document.title = ''");
        velRunUntil([&] { return view->GetCurrentTitle().empty(); }, 5000);
        return shown;
    }
};

TEST_F(velReportPdf, TheSavedFileIsToldWithoutFurtherInput)
{
    auto* control = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(control, nullptr);
    velReport* page = module->getReportingManager()->getStatementsPage();
    control->SelectItem(page->getTreeItem().m_treeItem);
    ASSERT_TRUE(velRunUntil([&] { return shows(page->getWebView(), "A3"); }, 30000));

    const wxString path = dir.path() + "/etats.pdf";
    {
        velDialogHook hook;
        bool named = false;
        const velAnswerModal<wxFileDialog> answer([&](wxFileDialog* dialog) {
            dialog->SetPath(path);
            named = true;
            return int(wxID_OK);
        });
        hook.AddExpectation(answer);
        velClickRibbonCommand(*frame, simulator, "PAGE_SETUP");
        ASSERT_TRUE(velRunUntilUnprompted([&] { return named; }, 20000));
        hook.CheckUnmetExpectations();
    }
    // The boxes as the program shows them, from here on: the box of the file's end is awaited
    // long past what the writing takes, as a user may wait.
    velShownMessageBoxes boxes;
    ASSERT_TRUE(boxes.closeNextUnprompted(60000)) << "no box; the file is "
                                                  << (wxFileExists(path) ? "" : "not ")
                                                  << "written";
    EXPECT_EQ(boxes.messages(), std::vector<wxString>{velPdfSavedMessage(path, true)});
    EXPECT_TRUE(boxes.messages().front().StartsWith(wxString::FromUTF8("Le fichier")))
        << boxes.messages().front();
    wxFFile pdf(path, "rb");
    char head[5] = {};
    ASSERT_TRUE(pdf.IsOpened());
    pdf.Read(head, 4);
    EXPECT_EQ(std::string(head), "%PDF");
}
} // namespace
