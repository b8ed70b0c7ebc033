// "Créer un PDF" clicked on the ribbon over the pages of the demonstration document, in
// French: the box that tells the file is saved shows as soon as the file is written, with no
// further input from the user (no mouse move, no key); the PDF is the page as shown.
#include "velAnswerModal.h"
#include "velBrowser/velBrowserCodes.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"
#include "velDemonstrationWindow.h"
#include "velBalance/velBalance.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velFrame/velCageControl.h"
#include "velGL/velGrandLivreBook.h"
#include "velGuiWait.h"
#include "velPopupMenu.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velRibbonPoints.h"
#include "velSearchField.h"
#include "velShownMessageBoxes.h"
#include "velSplitterWindow.h"
#include "velTreeBookBase.h"
#include "velTreeNode.h"
#include "veljournal/velJrn.h"

#include <wx/ffile.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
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

    /// The page's heading as it reads, its lines joined by " | ".
    static wxString heading(wxWebView* view)
    {
        return evaluate(view, "Array.from(document.querySelectorAll('.header > *'))"
                              ".map(e => e.textContent.trim()).join(' | ')");
    }

    /// The accounts of the trial balance's rows, separated by blanks.
    static wxString balanceAccounts(wxWebView* view)
    {
        return evaluate(view, "Array.from(document.querySelectorAll('tr')).filter(r => "
                              "r.cells.length == 8 && /^[0-9]/.test(r.cells[0].textContent))"
                              ".map(r => r.cells[0].textContent.trim()).join(' ')");
    }

    /// The text of the trial balance's total of that id.
    static wxString total(wxWebView* view, const char* id)
    {
        return evaluate(view, wxString("document.getElementById('") + id + "').textContent");
    }

    /// The day typed into the tool panel's picker as it shows dates, then Enter.
    void typeDay(wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        wxTextCtrl* text = velTextPart(picker);
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(velRunUntilActive(*frame)) << "the keys would go to another window";
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(day).utf8_str());
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil(
            [&] {
                return (picker == frame->getCageControl()->startDatePicker ? velUserStartDate()
                                                                           : velUserLimitDate())
                    .IsSameDate(day);
            },
            3000))
            << velDateAsShown(day) << " typed";
    }

    /// The navigation tree's node of the text clicked with the mouse.
    void clickTreeNode(const wxString& text)
    {
        auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
        ASSERT_NE(tree, nullptr);
        const wxTreeItemId item = velTreeNode(*tree, text);
        ASSERT_TRUE(item.IsOk()) << text;
        tree->EnsureVisible(item);
        wxRect rect;
        ASSERT_TRUE(velRunUntil([&] { return tree->GetBoundingRect(item, rect, true); }, 3000));
        simulator.MouseMove(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
        velRunFor(100);
        simulator.MouseClick();
    }

    /// "Grand livre" of the ribbon's period dialog: the keywords typed into its field, the
    /// period set, OK clicked.
    void openLedgerWithKeywords(const char* keywords, const wxDateTime& begin,
                                const wxDateTime& end)
    {
        velAnswerRibbonCommand<velSelectPeriodDlg>(
            *frame, simulator, "GL_BUTTON", [&](velSelectPeriodDlg* dialog) {
                dialog->Show();
                dialog->Raise();
                EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
                dialog->getBeginPicker()->SetValue(begin);
                dialog->getEndPicker()->SetValue(end);
                auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("text", dialog));
                EXPECT_NE(field, nullptr);
                if (!field)
                    return int(wxID_CANCEL);
                field->SetFocus();
                EXPECT_TRUE(velRunUntil([&] { return field->HasFocus(); }, 3000));
                simulator.Text(keywords);
                EXPECT_TRUE(velRunUntil([&] { return field->GetValue() == keywords; }, 3000))
                    << field->GetValue();
                const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
                simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
                velRunFor(100);
                simulator.MouseClick();
                const bool closed = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
                EXPECT_TRUE(closed);
                return closed ? int(wxID_OK) : int(wxID_CANCEL);
            });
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
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("Comptes : 4111"))) << text;

    // The period moved while the field reads the account: the page stays on it, and says so.
    ASSERT_NO_FATAL_FAILURE(
        typeDay(frame->getCageControl()->startDatePicker, wxDateTime(1, wxDateTime::Feb, 2025)));
    EXPECT_TRUE(velRunUntil(
        [&] {
            return heading(view).Contains(wxString::FromUTF8("Période du ") +
                                          wxDateTime(1, wxDateTime::Feb, 2025).Format("%x"));
        },
        30000))
        << heading(view);
    EXPECT_EQ(accountRows(view), 1) << "after the period moved";
    EXPECT_TRUE(heading(view).Contains(wxString::FromUTF8("Comptes : 4111"))) << heading(view);
    EXPECT_EQ(search->GetValue(), "4111");

    // The field's clear button: every account again.
    const wxPoint clear = velClearButtonPoint(*search);
    ASSERT_NE(clear, wxDefaultPosition);
    simulator.MouseMove(clear);
    velRunFor(100);
    simulator.MouseClick();
    EXPECT_TRUE(velRunUntil([&] { return accountRows(view) > 1; }, 30000));
    EXPECT_FALSE(heading(view).Contains("Comptes")) << heading(view);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// "41 banque" typed in the ledger's period dialog narrows the ledger alone, which says so and
// keeps it through a period change; the trial balance clicked in the navigation tree then shows
// every account, balanced, on screen and in its PDF; the ledger clicked there shows as it was.
TEST_F(velReportPdf, KeywordsNarrowOnlyThePageTheirDialogOpened)
{
    const wxString narrowed = wxString::FromUTF8("Comptes : 41 banque");
    frame->getSplitter()->SetSashPosition(220); // the navigation tree in sight
    ASSERT_NO_FATAL_FAILURE(openLedgerWithKeywords("41 banque",
                                                   wxDateTime(1, wxDateTime::Mar, 2025),
                                                   wxDateTime(31, wxDateTime::Mar, 2025)));
    wxWebView* ledger = module->getGrandLivre()->getWebView();
    ASSERT_EQ(frame->getCurrentPage(), ledger);
    const auto ledgerAccounts = [&] {
        return evaluate(ledger, "Array.from(document.querySelectorAll('tr.account'))"
                                ".map(r => r.textContent.trim().split(' ')[0]).join(' ')");
    };
    EXPECT_TRUE(velRunUntil([&] { return heading(ledger).Contains(narrowed); }, 30000))
        << heading(ledger);
    EXPECT_EQ(ledgerAccounts(), "4111 5211");

    // "Du" moved on the tool panel: the ledger keeps its narrowing over the new period.
    ASSERT_NO_FATAL_FAILURE(
        typeDay(frame->getCageControl()->startDatePicker, wxDateTime(1, wxDateTime::Jan, 2025)));
    const wxString period = wxString::FromUTF8("Période du ") +
                             wxDateTime(1, wxDateTime::Jan, 2025).Format("%x") + " au " +
                             wxDateTime(31, wxDateTime::Mar, 2025).Format("%x");
    EXPECT_TRUE(velRunUntil([&] { return heading(ledger).Contains(period); }, 30000))
        << heading(ledger);
    EXPECT_TRUE(heading(ledger).Contains(narrowed)) << heading(ledger);
    EXPECT_EQ(ledgerAccounts(), "4111 5211");

    // The trial balance of the tree: every account, its totals balanced, its heading plain.
    ASSERT_NO_FATAL_FAILURE(clickTreeNode(wxString::FromUTF8("Balance générale")));
    wxWebView* balance = module->getBalance()->getWebView();
    ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == balance; }, 5000));
    EXPECT_TRUE(velRunUntil([&] { return heading(balance).Contains(period); }, 30000))
        << heading(balance);
    EXPECT_FALSE(heading(balance).Contains("Comptes")) << heading(balance);
    const wxString accounts = balanceAccounts(balance);
    EXPECT_TRUE(accounts.StartsWith("1013 ")) << accounts;
    EXPECT_GT(wxSplit(accounts, ' ').size(), 10u) << accounts;
    EXPECT_EQ(total(balance, "totalMouvementDebit"), total(balance, "totalMouvementCredit"));
    EXPECT_EQ(total(balance, "totalSoldeFinalDebit"), total(balance, "totalSoldeFinalCredit"));
    const wxString balancePdf = dir.path() + "/balance.pdf";
    createPdf(balancePdf);
    {
        velShownMessageBoxes boxes;
        ASSERT_TRUE(boxes.closeNextUnprompted(60000)) << "no box for the balance's PDF";
    }
    const wxString balanceText = pdfText(balancePdf);
    EXPECT_TRUE(balanceText.Contains("1013")) << balanceText;
    EXPECT_FALSE(balanceText.Contains("Comptes :")) << balanceText;

    // The ledger's node: the page as it was, and so is its PDF.
    ASSERT_NO_FATAL_FAILURE(clickTreeNode("Grand livre"));
    ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == ledger; }, 5000));
    velRunFor(500);
    EXPECT_TRUE(heading(ledger).Contains(narrowed)) << heading(ledger);
    EXPECT_EQ(ledgerAccounts(), "4111 5211");
    const wxString ledgerPdf = dir.path() + "/grand-livre.pdf";
    createPdf(ledgerPdf);
    {
        velShownMessageBoxes boxes;
        ASSERT_TRUE(boxes.closeNextUnprompted(60000)) << "no box for the ledger's PDF";
    }
    const wxString ledgerText = pdfText(ledgerPdf);
    EXPECT_TRUE(ledgerText.Contains(narrowed)) << ledgerText;
    EXPECT_FALSE(ledgerText.Contains("1013")) << ledgerText;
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
