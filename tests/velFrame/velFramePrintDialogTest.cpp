// GTK's print dialog of the ribbon's prints, over a document kept in a folder of its own: once
// the user picks the file printer, its "File" button proposes output.pdf in that folder, not in
// the program's working one; a journal printed there with the dialog's defaults is whole.
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velPrintDialog.h"
#include "velRibbonPoints.h"
#include "veljournal/velJrn.h"

#include <wx/filename.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>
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

    // "Créer un PDF" on the same page previews it on as many pages.
    velClickRibbonCommand(*frame, simulator, "PAGE_SETUP");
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
} // namespace
