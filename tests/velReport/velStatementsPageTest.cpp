// The statements page of the demonstration document, as a user reaches it: each annex entry
// under the financial statements shows the page at that statement, whose totals read back.
#include "velAnswerModal.h"
#include "velBrowser/velBrowserCodes.h"
#include "velDemonstrationWindow.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velTreeBookBase.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

namespace
{
// The save dialog of the PDF output, answered with the path.
class velPdfPath : public wxExpectModalBase<wxFileDialog, velPdfPath>
{
public:
    velPdfPath(const wxString& path, bool* shown) : m_path(path), m_shown(shown) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *m_shown = true;
        dialog->SetPath(m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
    bool* m_shown;
};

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

TEST_P(velStatementsPage, PrintsTheStatementsToPdf)
{
    auto* control = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(control, nullptr);
    velReport* page = module->getReportingManager()->getStatementsPage();
    control->SelectItem(page->getTreeItem().m_treeItem);
    wxWebView* view = page->getWebView();
    ASSERT_TRUE(velRunUntil([&] {
        return evaluate(view, "document.getElementById('A3') !== null") == "true";
    }));
    const char* folder = wxGetenv("VEL_SCREENSHOT_DIR");
    const wxString path = (folder ? wxString(folder) : wxFileName::GetTempDir()) + "/statements-" +
                          GetParam() + ".pdf";
    wxRemoveFile(path);
    velDialogHook hook;
    bool shown = false;
    const velPdfPath answer(path, &shown);
    hook.AddExpectation(answer);
    page->print(true);
    ASSERT_TRUE(velRunUntil([&] { return shown; }));
    hook.CheckUnmetExpectations();
    ASSERT_TRUE(velRunUntil([&] { return !log.texts(wxLOG_Message).empty(); }));
    EXPECT_EQ(log.texts(wxLOG_Message).back(), velPdfSavedMessage(path, true));
    wxFFile pdf(path, "rb");
    char head[5] = {};
    ASSERT_TRUE(pdf.IsOpened());
    pdf.Read(head, 4);
    EXPECT_STREQ(head, "%PDF");
    pdf.Close();
    if (!folder)
        wxRemoveFile(path);
}

// "Create PDF..." on the shown statements: a name typed without ".pdf" gets it, and a file of
// that name is asked about, since the dialog asked only about the name as typed.
TEST_P(velStatementsPage, CreatePdfAddsTheSuffixAndAsksBeforeReplacing)
{
    auto* control = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(control, nullptr);
    velReport* page = module->getReportingManager()->getStatementsPage();
    control->SelectItem(page->getTreeItem().m_treeItem);
    ASSERT_TRUE(velRunUntil([&] {
        return evaluate(page->getWebView(), "document.getElementById('A3') !== null") == "true";
    }));
    const int command = velCommandId(*frame, "PAGE_SETUP");
    ASSERT_NE(command, 0);
    const wxString typed = dir.path() + "/etats-fr";
    const wxString target = typed + ".pdf";
    const bool french = wxString(GetParam()) == "fr_FR";
    const wxString question =
        french ? wxString::FromUTF8("Le fichier « ") + target +
                     wxString::FromUTF8(" » existe déjà. Voulez-vous le remplacer ?")
               : "The file \"" + target + "\" already exists. Do you want to replace it?";
    std::vector<wxString> asked;
    // Runs the command with the dialogs answered in turn; true once each was shown and the
    // outcome was told.
    const auto createPdf = [&](std::vector<std::pair<wxString, int>> answers) {
        velDialogHook hook;
        size_t shown = 0;
        std::vector<std::unique_ptr<velPdfPath>> paths;
        std::vector<std::unique_ptr<velAnswerModal<wxMessageDialog>>> questions;
        bool dummy = false;
        for (const auto& [path, answer] : answers)
        {
            if (path.empty())
            {
                questions.push_back(std::make_unique<velAnswerModal<wxMessageDialog>>(
                    [&, answer = answer](wxMessageDialog* box) {
                        asked.push_back(box->GetMessage());
                        ++shown;
                        return answer;
                    }));
                hook.AddExpectation(*questions.back());
            }
            else
            {
                paths.push_back(std::make_unique<velPdfPath>(path, &dummy));
                hook.AddExpectation(*paths.back());
            }
        }
        const size_t told = log.texts(wxLOG_Message).size();
        frame->clicBtn(command);
        const bool done =
            velRunUntil([&] { return log.texts(wxLOG_Message).size() > told; }, 30000);
        hook.CheckUnmetExpectations();
        return done;
    };
    const auto isPdf = [](const wxString& path) {
        wxFFile pdf(path, "rb");
        char head[5] = {};
        return pdf.IsOpened() && pdf.Read(head, 4) == 4 && std::string(head) == "%PDF";
    };

    // Typed without the suffix: written with it, nothing asked.
    ASSERT_TRUE(createPdf({{typed, wxID_OK}}));
    EXPECT_EQ(log.texts(wxLOG_Message).back(), velPdfSavedMessage(target, true));
    EXPECT_TRUE(isPdf(target));
    EXPECT_FALSE(wxFileExists(typed));
    EXPECT_TRUE(asked.empty());

    // Typed again: asked; No chooses again, and a name typed with the suffix (in any case) is
    // taken as it is, with no question of ours (the dialog asks about it itself).
    wxFFile(target, "wb").Write(wxString("kept"));
    const wxString upper = dir.path() + "/autre.PDF";
    ASSERT_TRUE(createPdf({{typed, wxID_OK}, {wxString(), wxID_NO}, {upper, wxID_OK}}));
    EXPECT_EQ(asked, std::vector<wxString>{question});
    EXPECT_EQ(log.texts(wxLOG_Message).back(), velPdfSavedMessage(upper, true));
    EXPECT_TRUE(isPdf(upper));
    EXPECT_FALSE(isPdf(target));

    // Yes replaces it.
    asked.clear();
    ASSERT_TRUE(createPdf({{typed, wxID_OK}, {wxString(), wxID_YES}}));
    EXPECT_EQ(asked, std::vector<wxString>{question});
    EXPECT_EQ(log.texts(wxLOG_Message).back(), velPdfSavedMessage(target, true));
    EXPECT_TRUE(isPdf(target));

    // The existing file typed whole: replaced with no question of ours.
    asked.clear();
    wxFFile(target, "wb").Write(wxString("kept"));
    ASSERT_TRUE(createPdf({{target, wxID_OK}}));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(isPdf(target));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(Languages, velStatementsPage, ::testing::Values("fr_FR", "en_US"));
} // namespace
