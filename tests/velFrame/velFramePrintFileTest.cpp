// A print to a file, as the print dialog proposes it: the file goes beside the document, not
// into the program's working folder. The dialog is reached from the ribbon as the user reaches
// it, and read as it opens: the settings it shows the file printer's file from.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "veljournal/velJrn.h"

#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/printdlg.h>
#include <wx/uiaction.h>

namespace
{
class velPrintToFile : public velDemonstrationWindow
{
protected:
    wxUIActionSimulator simulator;

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Livres/Sahel.kadu";
        EXPECT_TRUE(wxFileName::Mkdir(dir.path() + "/Livres"));
        wxString text;
        EXPECT_TRUE(velReadKaduFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", text));
        EXPECT_TRUE(velWriteDocumentText(text, path));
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

    /// The file the print dialog that the command opens proposes for a print to a file.
    wxString proposedFile(const char* command)
    {
        wxString proposed = "(no dialog)";
        velAnswerRibbonCommand<wxPrintDialogBase>(
            *frame, simulator, command, [&](wxPrintDialogBase* dialog) {
                auto* native = dynamic_cast<wxGtkPrintNativeData*>(
                    dialog->GetPrintDialogData().GetPrintData().GetNativeData());
                const gchar* uri = native ? gtk_print_settings_get(native->GetPrintConfig(),
                                                                   GTK_PRINT_SETTINGS_OUTPUT_URI)
                                          : nullptr;
                proposed = uri ? wxString::FromUTF8(uri) : wxString("(none)");
                return int(wxID_CANCEL); // nothing is printed
            });
        return proposed;
    }
};

TEST_F(velPrintToFile, ThePrintDialogProposesTheDocumentsFolder)
{
    const wxString expected = "file://" + dir.path() + "/Livres/output.pdf";
    // A journal page, then the chart.
    velJrn* sales = nullptr;
    for (velJrn* page : module->getJournalPages())
        if (page->getName() == wxS("Journal des ventes"))
            sales = page;
    ASSERT_NE(sales, nullptr);
    frame->getNotebook()->SetSelection(size_t(frame->getNotebook()->GetPageIndex(sales)));
    ASSERT_TRUE(velRunUntil([&] { return sales->IsShownOnScreen(); }));
    EXPECT_EQ(proposedFile("PRINT"), expected) << "the journal page";
    EXPECT_EQ(proposedFile("PRINT_PLAN"), expected) << "the chart";
}
} // namespace
