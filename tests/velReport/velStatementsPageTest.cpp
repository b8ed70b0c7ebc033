// The statements page of the demonstration document, as a user reaches it: each annex entry
// under the financial statements shows the page at that statement, whose totals read back.
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velTreeBookBase.h"

#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

namespace
{
class velStatementsPage : public velDemonstrationWindow,
                          public ::testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override
    {
        return GetParam();
    }

    /// What the script's expression gives, read back through the page title.
    static wxString evaluate(wxWebView* view, const wxString& expression)
    {
        view->RunScript("document.title = 'v=' + (" + expression + ")");
        velRunUntil([&] { return view->GetCurrentTitle().StartsWith("v="); }, 5000);
        const wxString value = view->GetCurrentTitle().Mid(2);
        view->RunScript("document.title = ''");
        velRunUntil([&] { return view->GetCurrentTitle().empty(); }, 5000);
        return value;
    }
};

TEST_P(velStatementsPage, EachAnnexEntryShowsThePageAtItsStatement)
{
    auto* control = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(control, nullptr);
    velReport* page = module->getReportingManager()->getStatementsPage();
    const wxTreeItemId statements = page->getTreeItem().m_treeItem;
    ASSERT_TRUE(statements.IsOk());
    wxWebView* view = page->getWebView();

    const char* const codes[] = {"BILAN", "RESULTAT", "TAFIRE", "A1", "A2", "A3"};
    wxTreeItemIdValue cookie;
    wxTreeItemId child = control->GetFirstChild(statements, cookie);
    for (const char* code : codes)
    {
        ASSERT_TRUE(child.IsOk()) << code;
        EXPECT_TRUE(control->GetItemText(child).StartsWith(wxString(code) + " - "));
        control->SelectItem(child);
        ASSERT_TRUE(
            velRunUntil([&] { return view->GetCurrentURL().EndsWith(wxString("#") + code); }))
            << code << " " << view->GetCurrentURL();
        ASSERT_TRUE(velRunUntil(
            [&] {
                return evaluate(view, wxString("document.getElementById('") + code +
                                          "') !== null") == "true";
            }))
            << code;
        // The statement's block is in view.
        const wxString visible = "(function(){var r = document.getElementById('" + wxString(code) +
                                 "').getBoundingClientRect(); return r.top >= -1 && r.top < "
                                 "window.innerHeight;})()";
        EXPECT_TRUE(velRunUntil([&] { return evaluate(view, visible) == "true"; }, 10000)) << code;
        if (const char* folder = wxGetenv("VEL_SCREENSHOT_DIR"))
        {
            velRunFor(500);
            wxExecute(wxString("import -window root ") + folder + "/" + GetParam() + "-" + code +
                          ".png",
                      wxEXEC_SYNC);
        }
        child = control->GetNextChild(statements, cookie);
    }
    EXPECT_FALSE(child.IsOk());

    // The two grand totals of the balance sheet read back equal, and not empty.
    const wxString assets = evaluate(view, "document.getElementById('BZ').cells[5].textContent");
    const wxString liabilities =
        evaluate(view, "document.getElementById('DZ').cells[3].textContent");
    EXPECT_FALSE(assets.empty());
    EXPECT_EQ(assets, liabilities);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(Languages, velStatementsPage, ::testing::Values("fr_FR", "en_US"));
} // namespace
