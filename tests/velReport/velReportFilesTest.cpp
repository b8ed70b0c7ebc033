// Report pages whose files were removed while they were shown (another start's clean-up, in
// another session): updating the page, showing it again or showing another page of the module
// writes the files again under their names, and the view renders the figures (the
// demonstration document, exercise 2025).
#include "velAccounting.h"
#include "velAmount.h"
#include "velBalance/velBalance.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velGL/velGrandLivreBook.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velGuiWait.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/webview.h>

#include <functional>

namespace
{
// The trial balance's total of the movements.
const double velTotalMovements = 188404000.0;

class velReportFiles : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        velChoosePeriod(wxDateTime(2, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
        module->openBal("TB", false);
        balance = module->getBalance()->getWebView();
        ASSERT_NE(balance, nullptr);
        ASSERT_TRUE(velRunUntil([&] { return shows(balance, velTotalMovements); }));
    }

    /// Whether the view renders the amount.
    static bool shows(wxWebView* view, double amount)
    {
        return view->GetPageText().Contains(velDoubleToCurrentLocale(amount));
    }

    /// The module's stylesheet copy and the page's files, removed (its data once written).
    std::vector<wxString> removeFiles(const velReportBase& page)
    {
        std::vector<wxString> files = {module->getStyleFile(), page.getTempPath()};
        if (!page.getDataFile().empty())
            files.push_back(page.getDataFile());
        for (const wxString& file : files)
            EXPECT_TRUE(wxRemoveFile(file)) << file;
        return files;
    }

    /// Whether the action started a load of the view that renders the amount.
    testing::AssertionResult loadsTheFigures(wxWebView* view, double amount,
                                             const std::function<void()>& action)
    {
        int loads = 0;
        const auto count = [&loads](wxWebViewEvent& event) {
            ++loads;
            event.Skip();
        };
        view->Bind(wxEVT_WEBVIEW_LOADED, count);
        action();
        const bool shown = velRunUntil([&] { return loads > 0 && shows(view, amount); });
        view->Unbind(wxEVT_WEBVIEW_LOADED, count);
        if (shown)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << loads << " loads, the view shows: \""
                                           << view->GetPageText() << '"';
    }

    wxWebView* balance = nullptr;
};

TEST_F(velReportFiles, AShownPageWritesItsFilesAgainWhenUpdatedOrShownAgain)
{
    struct Case
    {
        const char* what;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"Update", [this] { frame->clicUpdateBtn(); }},
        {"shown again", [this] { module->openBal("TB", false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<wxString> files = removeFiles(*module->getBalance());
        EXPECT_TRUE(loadsTheFigures(balance, velTotalMovements, c.action));
        for (const wxString& file : files)
            EXPECT_TRUE(wxFileExists(file)) << file;
    }
}

TEST_F(velReportFiles, APageFirstShownAfterwardsRendersItsFigures)
{
    velGrandLivreBook* ledger = module->getGrandLivre();
    ASSERT_NE(ledger, nullptr);
    const std::vector<wxString> files = removeFiles(*ledger);
    // The total of the suppliers' account.
    EXPECT_TRUE(loadsTheFigures(ledger->getWebView(), 25842000.0,
                                [&] { module->openGL("GL", false); }));
    for (const wxString& file : files)
        EXPECT_TRUE(wxFileExists(file)) << file;
}

TEST_F(velReportFiles, TheStatementsPageWritesItsFilesAgain)
{
    velReport* statements = module->getReportingManager()->getStatementsPage();
    ASSERT_NE(statements, nullptr);
    module->openLiasse("Financial statements", false);
    wxWebView* view = statements->getWebView();
    ASSERT_TRUE(velRunUntil([&] { return view->GetPageText().Contains("Sahel"); }));
    const std::vector<wxString> files = removeFiles(*statements);
    frame->clicUpdateBtn();
    for (const wxString& file : files)
        EXPECT_TRUE(wxFileExists(file)) << file;
    EXPECT_TRUE(velRunUntil([&] { return view->GetPageText().Contains("Sahel"); }))
        << view->GetPageText();
}
} // namespace
