// "Créer un PDF" clicked on the ribbon over the pages of the demonstration document, in
// French: the box that tells the file is saved shows as soon as the file is written, with no
// further input from the user (no mouse move, no key); the PDF is the page as shown.
#include "velAnswerModal.h"
#include "velBrowser/velBrowserCodes.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velFrame/velCageControl.h"
#include "velGuiWait.h"
#include "velPopupMenu.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velRibbonPoints.h"
#include "velSearchField.h"
#include "velShownMessageBoxes.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"

#include <wx/ffile.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>
#include <wx/srchctrl.h>
#include <wx/utils.h>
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

    /// The number of accounts the page lists, read back through the page title; -1 when it
    /// cannot be read.
    static int accountRows(wxWebView* view)
    {
        view->RunScript("document.title = 'n=' + document.querySelectorAll('tr.account').length");
        velRunUntil([&] { return view->GetCurrentTitle().StartsWith("n="); }, 5000);
        long count = -1;
        if (!view->GetCurrentTitle().Mid(2).ToLong(&count))
            count = -1;
        view->RunScript("document.title = ''");
        velRunUntil([&] { return view->GetCurrentTitle().empty(); }, 5000);
        return int(count);
    }

    /// The text of the PDF, as pdftotext reads it.
    static wxString pdfText(const wxString& path)
    {
        wxArrayString lines;
        wxArrayString errors;
        wxExecute("pdftotext -layout \"" + path + "\" -", lines, errors, wxEXEC_SYNC);
        wxString text;
        for (const wxString& line : lines)
            text << line << "\n";
        return text;
    }

    /// Clicks "Créer un PDF" and answers its file dialog with the path, or cancels it when the
    /// path is empty; answers the dialog's title.
    wxString createPdf(const wxString& path)
    {
        wxString title;
        velDialogHook hook;
        bool answered = false;
        const velAnswerModal<wxFileDialog> answer([&](wxFileDialog* dialog) {
            title = dialog->GetMessage();
            answered = true;
            if (path.empty())
                return int(wxID_CANCEL);
            dialog->SetPath(path);
            return int(wxID_OK);
        });
        hook.AddExpectation(answer);
        velClickRibbonCommand(*frame, simulator, "PAGE_SETUP");
        EXPECT_TRUE(velRunUntilUnprompted([&] { return answered; }, 20000));
        hook.CheckUnmetExpectations();
        return title;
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

// The ledger of March narrowed to one account through the search field's menu: its PDF holds
// that account alone, and the page stays narrowed whether the file dialog is cancelled or
// answered.
TEST_F(velReportPdf, ALedgerNarrowedToAnAccountIsPrintedAsShown)
{
    velAnswerRibbonCommand<velSelectPeriodDlg>(
        *frame, simulator, "GL_BUTTON", [](velSelectPeriodDlg* dialog) {
            dialog->getBeginPicker()->SetValue(wxDateTime(1, wxDateTime::Mar, 2025));
            dialog->getEndPicker()->SetValue(wxDateTime(31, wxDateTime::Mar, 2025));
            return int(wxID_OK);
        });
    ASSERT_FALSE(HasFatalFailure());
    auto* view = dynamic_cast<wxWebView*>(frame->getCurrentPage());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(velRunUntil([&] { return accountRows(view) > 1; }, 30000));

    // 4111 typed in the search field, then "Compte..." chosen in its menu.
    wxSearchCtrl* search = frame->getCageControl()->searchCtrl;
    const wxRect field = velRunUntilSettled([&] { return search->GetScreenRect(); });
    ASSERT_FALSE(field.IsEmpty());
    simulator.MouseMove(field.GetLeft() + field.GetWidth() / 2, field.GetTop() + field.GetHeight() / 2);
    simulator.MouseClick();
    ASSERT_TRUE(velRunUntil([&] { return search->HasFocus(); }, 5000));
    simulator.Text("4111");
    ASSERT_TRUE(velRunUntil([&] { return search->GetValue() == "4111"; }, 5000));
    const wxPoint button = velSearchButtonPoint(*search);
    ASSERT_NE(button, wxDefaultPosition);
    simulator.MouseMove(button);
    simulator.MouseClick();
    // "Compte..." clicked once the menu shows it.
    bool chosen = false;
    ASSERT_TRUE(velRunUntil(
        [&] {
            wxRect item;
            for (const auto& each : velShownMenuItems())
                if (each.first.Contains("Compte"))
                    item = each.second;
            if (item.IsEmpty())
                return false;
            const wxPoint middle(item.x + item.width / 2, item.y + item.height / 2);
            if (wxGetMousePosition() != middle)
                simulator.MouseMove(middle);
            else
            {
                simulator.MouseClick();
                chosen = true;
            }
            return chosen;
        },
        10000))
        << "the search field's menu showed no \"Compte...\"";
    ASSERT_TRUE(velRunUntil([&] { return accountRows(view) == 1; }, 30000));

    // Cancelled, then answered: the page stays on its account, and so is the PDF.
    EXPECT_EQ(createPdf(wxString()), wxString::FromUTF8("Sélectionnez un fichier"));
    velRunFor(500);
    EXPECT_EQ(accountRows(view), 1) << "after the dialog was cancelled";
    const wxString path = dir.path() + "/grand-livre.pdf";
    createPdf(path);
    velShownMessageBoxes boxes;
    ASSERT_TRUE(boxes.closeNextUnprompted(60000)) << "no box; the file is "
                                                  << (wxFileExists(path) ? "" : "not ")
                                                  << "written";
    EXPECT_EQ(accountRows(view), 1) << "after the PDF was made";
    const wxString text = pdfText(path);
    EXPECT_TRUE(text.Contains("4111")) << text;
    EXPECT_FALSE(text.Contains("1013")) << text;
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The purchases journal's "Aperçu" chosen in the page's list, then "Créer un PDF": the PDF of
// the report shown is made and told, with every entry of the period.
TEST_F(velReportPdf, AJournalsViewIsMadeAPdf)
{
    velPeriodValues period = velCurrentPeriodValues();
    period.userStartDate = wxDateTime(1, wxDateTime::Jan, 2025);
    period.exerciseStart = period.userStartDate;
    period.userLimitDate = wxDateTime(31, wxDateTime::Dec, 2025, 23);
    velSetPeriodForTests(period);
    frame->clicBtn(2180);
    velJrn* purchases = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == wxS("Journal des achats"))
            purchases = each;
    ASSERT_NE(purchases, nullptr);
    frame->showPage(purchases, purchases->getName(), wxString(), wxNullBitmap);
    ASSERT_TRUE(velRunUntil([&] { return purchases->IsShownOnScreen(); }));
    auto* pages = dynamic_cast<wxChoice*>(purchases->GetChoiceCtrl());
    ASSERT_NE(pages, nullptr);
    const wxRect list = velRunUntilSettled([&] { return pages->GetScreenRect(); });
    ASSERT_FALSE(list.IsEmpty());
    simulator.MouseMove(list.x + list.width / 2, list.y + list.height / 2);
    simulator.MouseClick();
    bool chosen = false;
    ASSERT_TRUE(velRunUntil(
        [&] {
            const auto items = velShownMenuItems();
            if (items.size() < 2 || items[1].second.IsEmpty())
                return false;
            const wxRect item = items[1].second;
            const wxPoint middle(item.x + item.width / 2, item.y + item.height / 2);
            if (wxGetMousePosition() != middle)
                simulator.MouseMove(middle);
            else if (!chosen)
            {
                simulator.MouseClick();
                chosen = true;
            }
            return chosen;
        },
        10000))
        << "the page's list showed no second item";
    ASSERT_TRUE(velRunUntil([&] { return purchases->GetSelection() == 1; }, 5000));
    EXPECT_EQ(purchases->GetPageText(1), wxS("Aperçu"));

    const wxString path = dir.path() + "/achats.pdf";
    createPdf(path);
    velShownMessageBoxes boxes;
    ASSERT_TRUE(boxes.closeNextUnprompted(60000)) << "no box; the file is "
                                                  << (wxFileExists(path) ? "" : "not ")
                                                  << "written";
    EXPECT_EQ(boxes.messages(), std::vector<wxString>{velPdfSavedMessage(path, true)});
    const wxString text = pdfText(path);
    // Each entry opens with the row of its voucher and date.
    const wxRegEx entryRow(wxString::FromUTF8("Pièce :.*[0-9]{2}/[0-9]{2}/[0-9]{2,4}[[:space:]]*$"));
    int entries = 0;
    for (const wxString& line : wxStringTokenize(text, "\n\f", wxTOKEN_RET_EMPTY_ALL))
        entries += entryRow.Matches(line) ? 1 : 0;
    EXPECT_EQ(entries, 13) << text;
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
