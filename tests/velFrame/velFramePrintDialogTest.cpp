// GTK's print dialog of the ribbon's prints, over a document kept in a folder of its own: once
// the user picks the file printer, its "File" button proposes output.pdf in that folder, not in
// the program's working one; a journal printed there with the dialog's defaults is whole, and
// the pages typed there print as asked. The statements' PDF from their nodes.
#include "velBrowser/velBrowserCodes.h"
#include "velDataViewCells.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velPrintDialog.h"
#include "velRibbonPoints.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <algorithm>
#include <functional>
#include <vector>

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

// The text of each page of a PDF file, once it reads; none when it never does.
std::vector<wxString> velPdfPages(const wxString& path)
{
    wxArrayString lines;
    wxArrayString errors;
    if (!velRunUntil(
            [&] {
                lines.clear();
                return wxFileExists(path) && wxExecute("pdftotext -layout \"" + path + "\" -",
                                                       lines, errors, wxEXEC_SYNC) == 0;
            },
            20000))
        return {};
    // pdftotext ends each page with a form feed.
    wxString text;
    for (const wxString& line : lines)
        text << line << "\n";
    std::vector<wxString> pages;
    for (const wxString& page : wxStringTokenize(text, "\f", wxTOKEN_RET_EMPTY_ALL))
        pages.push_back(page);
    if (!pages.empty() && pages.back().Strip(wxString::both).empty())
        pages.pop_back();
    return pages;
}

// The "Page N sur M" of each page, as "N/M"; "?" for a page that has none.
std::vector<wxString> velPageNumbers(const std::vector<wxString>& pages)
{
    const wxRegEx number("Page ([0-9]+) sur ([0-9]+)");
    std::vector<wxString> numbers;
    for (const wxString& page : pages)
        numbers.push_back(number.Matches(page)
                              ? number.GetMatch(page, 1) + "/" + number.GetMatch(page, 2)
                              : wxString("?"));
    return numbers;
}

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

// The pages typed in the print dialog's "Pages" field, for the bank journal of 2025 and for the
// chart: each range prints its pages and no other, each with its own number; pages past the
// last one print what there is and are told, and a print of none of them says so.
TEST_F(velPrintDialogFolder, ThePagesTypedPrintAsAsked)
{
    velPeriodValues period = velCurrentPeriodValues();
    period.userStartDate = wxDateTime(1, wxDateTime::Jan, 2025);
    period.exerciseStart = period.userStartDate;
    period.userLimitDate = wxDateTime(31, wxDateTime::Dec, 2025, 23);
    velSetPeriodForTests(period);
    frame->clicBtn(2180);
    velJrn* bank = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == wxS("Journal de banque"))
            bank = each;
    ASSERT_NE(bank, nullptr);
    frame->showPage(bank, bank->getName(), wxString(), wxNullBitmap);
    ASSERT_TRUE(velRunUntil([&] { return bank->IsShownOnScreen(); }));

    const wxString path = folder + "/output.pdf";
    // Prints the pages typed through the command's dialog; the numbers of the file's pages.
    const auto print = [&](const char* command, const wxString& pages) {
        if (wxFileExists(path))
            wxRemoveFile(path);
        velPrintToFile typed(simulator, pages);
        const wxString failure = velPrintThroughDialog(
            [&] { velClickRibbonCommand(*frame, simulator, command); }, typed);
        EXPECT_EQ(failure, "") << pages;
        return failure.empty() && wxFileExists(path) ? velPageNumbers(velPdfPages(path))
                                                     : std::vector<wxString>();
    };
    for (const char* command : {"PRINT", "PRINT_PLAN"})
    {
        SCOPED_TRACE(command);
        const std::vector<wxString> first = print(command, "1");
        ASSERT_EQ(first.size(), 1u);
        const wxString count = first[0].AfterFirst('/');
        long pages = 0;
        ASSERT_TRUE(count.ToLong(&pages) && pages >= 8) << first[0];
        const auto numbered = [&](std::vector<int> numbers) {
            std::vector<wxString> expected;
            for (int number : numbers)
                expected.push_back(wxString::Format("%d/", number) + count);
            return expected;
        };
        EXPECT_EQ(print(command, "2-3"), numbered({2, 3}));
        EXPECT_EQ(print(command, "3-5"), numbered({3, 4, 5}));
        EXPECT_EQ(print(command, "2,4"), numbered({2, 4}));
        EXPECT_EQ(print(command, "5-7"), numbered({5, 6, 7}));
    }
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty()) << log.texts(wxLOG_Warning).front();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();

    // Past the bank journal's last page.
    const std::vector<wxString> whole = print("PRINT", wxString());
    const int last = int(whole.size());
    ASSERT_GT(last, 2);
    // No page ends on an entry's heading (its voucher, its date): a line of it comes after.
    const wxRegEx lineRow("^[[:space:]]*[0-9]{3,}[[:space:]]");
    const std::vector<wxString> texts = velPdfPages(path);
    for (size_t page = 0; page < texts.size(); ++page)
    {
        const wxArrayString lines = wxStringTokenize(texts[page], "\n");
        int heading = -1;
        for (size_t at = 0; at < lines.size(); ++at)
            if (lines[at].Contains(wxString::FromUTF8("Pièce :")))
                heading = int(at);
        bool followed = heading < 0;
        for (size_t at = size_t(heading + 1); heading >= 0 && at < lines.size(); ++at)
            followed = followed || lineRow.Matches(lines[at]);
        EXPECT_TRUE(followed) << "page " << page + 1 << " ends on a heading:\n" << texts[page];
    }
    EXPECT_EQ(print("PRINT", wxString::Format("%d-%d", last - 1, last + 3)),
              std::vector<wxString>(
                  {wxString::Format("%d/%d", last - 1, last), wxString::Format("%d/%d", last, last)}));
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>({wxString::Format(
                  wxString::FromUTF8("L'impression compte %d pages : les pages %d-%d n'existent "
                                     "pas. Les pages %d-%d ont été imprimées."),
                  last, last + 1, last + 3, last - 1, last)}));
    if (wxFileExists(path))
        wxRemoveFile(path);
    velPrintToFile none(simulator, wxString::Format("%d-%d", last + 2, last + 5));
    EXPECT_EQ(velPrintThroughDialog([&] { velClickRibbonCommand(*frame, simulator, "PRINT"); },
                                    none),
              "");
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>({wxString::Format(
                  wxString::FromUTF8("Rien n'a été imprimé : l'impression compte %d pages, et "
                                     "les pages %d-%d n'existent pas."),
                  last, last + 2, last + 5)}));
}

// The purchases journal of 2025 (13 entries) printed to a file with the print dialog's other
// choices as they come: every page is printed, each says its number and the page count.
TEST_F(velPrintDialogFolder, AJournalPrintsAllItsPagesNumbered)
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

    velPrintToFile print(simulator);
    EXPECT_EQ(velPrintThroughDialog([&] { velClickRibbonCommand(*frame, simulator, "PRINT"); },
                                    print),
              "");
    const wxString path = folder + "/output.pdf";
    ASSERT_EQ(print.file(), path);
    wxArrayString lines;
    wxArrayString errors;
    ASSERT_TRUE(velRunUntil(
        [&] {
            lines.clear();
            return wxExecute("pdftotext -layout \"" + path + "\" -", lines, errors,
                             wxEXEC_SYNC) == 0;
        },
        20000))
        << "no PDF at " << path;
    // Each entry opens with a row of its voucher and date, the date on a line of its own;
    // pdftotext ends each page with a form feed.
    const wxRegEx dateRow("^[[:space:]]*[0-9]{2}/[0-9]{2}/[0-9]{2,4}[[:space:]]*$");
    int entries = 0;
    int pages = 0;
    wxString text;
    for (const wxString& line : lines)
    {
        pages += int(line.Freq('\f'));
        text << line << "\n";
        for (const wxString& part : wxStringTokenize(line, "\f", wxTOKEN_RET_EMPTY_ALL))
            entries += dateRow.Matches(part) ? 1 : 0;
    }
    EXPECT_EQ(entries, 13) << text;
    EXPECT_GT(pages, 1) << text;
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(text.Contains(wxString::Format("Page %d sur %d", page, pages)))
            << "page " << page << " of " << pages << "\n" << text;
    // The last page ends on the journal's totals.
    const wxString lastPage = text.BeforeLast('\f').AfterLast('\f');
    EXPECT_TRUE(wxRegEx("Total[[:space:]]+[0-9]").Matches(lastPage)) << lastPage;

    // "Créer un PDF" on the same page asks for the file and writes the same pages there.
    const wxString pdf = folder + "/achats.pdf";
    const size_t told = log.texts(wxLOG_Message).size();
    velAnswerRibbonCommand<wxFileDialog>(*frame, simulator, "PAGE_SETUP",
                                         [&](wxFileDialog* dialog) {
                                             dialog->SetPath(pdf);
                                             return int(wxID_OK);
                                         });
    ASSERT_TRUE(velRunUntil([&] { return log.texts(wxLOG_Message).size() > told; }));
    EXPECT_EQ(log.texts(wxLOG_Message).back(), velPdfSavedMessage(pdf, true));
    const std::vector<wxString> written = velPageNumbers(velPdfPages(pdf));
    EXPECT_EQ(int(written.size()), pages);
    for (int page = 1; page <= int(written.size()); ++page)
        EXPECT_EQ(written[size_t(page - 1)], wxString::Format("%d/%d", page, pages));

    // The print dialog's "Aperçu" previews it on as many pages.
    velSettledClick previewButton(simulator);
    EXPECT_EQ(velPrintThroughDialog([&] { velClickRibbonCommand(*frame, simulator, "PRINT"); },
                                    [&](GtkPrintUnixDialog* dialog) {
                                        return previewButton.step(velWidgetRect(
                                            gtk_dialog_get_widget_for_response(
                                                GTK_DIALOG(dialog), GTK_RESPONSE_APPLY)));
                                    }),
              "");
    wxPreviewFrame* preview = nullptr;
    wxPreviewControlBar* bar = nullptr;
    ASSERT_TRUE(velRunUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxPreviewFrame*>(window); shown && shown->IsShown())
                for (wxWindow* child : shown->GetChildren())
                    if (auto* controls = dynamic_cast<wxPreviewControlBar*>(child))
                    {
                        preview = shown;
                        bar = controls;
                    }
        return bar && bar->GetPrintPreview();
    }));
    // The preview counts its pages once it has drawn the first.
    velRunUntil([&] { return bar->GetPrintPreview()->GetMaxPage() == pages; }, 5000);
    EXPECT_EQ(bar->GetPrintPreview()->GetMaxPage(), pages);
    preview->Close(true);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The chart's "Aperçu du plan" shows the pages that its print writes.
TEST_F(velPrintDialogFolder, TheChartsPreviewHasThePagesOfItsPrint)
{
    const wxString path = folder + "/output.pdf";
    velPrintToFile print(simulator, "1");
    ASSERT_EQ(velPrintThroughDialog(
                  [&] { velClickRibbonCommand(*frame, simulator, "PRINT_PLAN"); }, print),
              "");
    const std::vector<wxString> first = velPageNumbers(velPdfPages(path));
    ASSERT_EQ(first.size(), 1u);
    long pages = 0;
    ASSERT_TRUE(first[0].AfterFirst('/').ToLong(&pages)) << first[0];

    velClickRibbonCommand(*frame, simulator, "PREVIEW_PLAN");
    wxPreviewFrame* preview = nullptr;
    wxPreviewControlBar* bar = nullptr;
    ASSERT_TRUE(velRunUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<wxPreviewFrame*>(window); shown && shown->IsShown())
                for (wxWindow* child : shown->GetChildren())
                    if (auto* controls = dynamic_cast<wxPreviewControlBar*>(child))
                    {
                        preview = shown;
                        bar = controls;
                    }
        return bar && bar->GetPrintPreview();
    }));
    // The preview counts its pages once it has drawn the first.
    velRunUntil([&] { return bar->GetPrintPreview()->GetMaxPage() == pages; }, 5000);
    EXPECT_EQ(bar->GetPrintPreview()->GetMaxPage(), pages);
    preview->Close(true);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The window with its navigation tree, as wide as the program opens it on such a screen.
class velPrintDialogTree : public velPrintDialogFolder
{
protected:
    velScreenWidthScope width;
};

// "Créer un PDF" on the income statement's node of the navigation tree, clicked, writes that
// statement alone; on "États financiers", every statement.
TEST_F(velPrintDialogTree, AStatementsNodeMakesThePdfOfItsStatement)
{
    velPeriodValues period = velCurrentPeriodValues();
    period.userStartDate = wxDateTime(1, wxDateTime::Jan, 2025);
    period.exerciseStart = period.userStartDate;
    period.userLimitDate = wxDateTime(31, wxDateTime::Dec, 2025, 23);
    velSetPeriodForTests(period);
    auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(tree, nullptr);
    velReport* statements = module->getReportingManager()->getStatementsPage();
    const wxTreeItemId all = statements->getTreeItem().m_treeItem;
    ASSERT_TRUE(all.IsOk());
    tree->Expand(all);
    wxTreeItemId income;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(all, cookie); child.IsOk();
         child = tree->GetNextChild(all, cookie))
        if (tree->GetItemText(child).StartsWith("RESULTAT - "))
            income = child;
    ASSERT_TRUE(income.IsOk());

    const wxString titles[] = {wxS("Bilan"), wxString::FromUTF8("Compte de résultat"),
                               "Tableau des immobilisations", "Tableau des amortissements",
                               "Tableau des plus-values et moins-values de cession"};
    // The statements' titles the node's PDF holds, each at the start of a line (the TAFIRE's
    // comes with a ligature).
    const auto printed = [&](const wxTreeItemId& node, const wxString& name) {
        tree->EnsureVisible(node);
        wxRect rect;
        EXPECT_TRUE(velRunUntil([&] { return tree->GetBoundingRect(node, rect, true); }, 3000));
        simulator.MouseMove(tree->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2));
        velRunFor(100);
        simulator.MouseClick();
        wxWebView* view = statements->getWebView();
        EXPECT_TRUE(velRunUntil([&] {
            return frame->getCurrentPage() == view && !view->IsBusy() &&
                   view->GetCurrentURL().Contains("#") &&
                   (node != income || view->GetCurrentURL().EndsWith("#RESULTAT"));
        }));
        velRunFor(500);
        const wxString pdf = folder + "/" + name + ".pdf";
        const size_t told = log.texts(wxLOG_Message).size();
        velAnswerRibbonCommand<wxFileDialog>(*frame, simulator, "PAGE_SETUP",
                                             [&](wxFileDialog* dialog) {
                                                 dialog->SetPath(pdf);
                                                 return int(wxID_OK);
                                             });
        EXPECT_TRUE(velRunUntil([&] { return log.texts(wxLOG_Message).size() > told; }, 30000));
        std::vector<wxString> shown;
        for (const wxString& page : velPdfPages(pdf))
            for (const wxString& line : wxStringTokenize(page, "\n"))
                for (const wxString& title : titles)
                    if (line.Strip(wxString::both).StartsWith(title) &&
                        std::find(shown.begin(), shown.end(), title) == shown.end())
                        shown.push_back(title);
        return shown;
    };
    EXPECT_EQ(printed(income, "resultat"), std::vector<wxString>({titles[1]}));
    EXPECT_EQ(printed(all, "etats"), std::vector<wxString>(std::begin(titles), std::end(titles)));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
