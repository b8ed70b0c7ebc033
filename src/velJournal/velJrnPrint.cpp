/*
 * Prints the journal report or writes it to a PDF file, building the printout the same way for
 * both. velJrnPrintHtml first regroups the report's HTML so that entries are kept whole on pages.
 * When a printer object is given, it supplies the printout's name, margins and print settings.
 * Without one, the application's name is used, along with a single static wxPrintData that every
 * call shares.
 */
#include "veljournal/velJrnPrint.h"

#include "velBrowser/velBrowserCodes.h"
#include "velBrowser/velPagedPrintout.h"
#include "velChartHtml.h"
#include "velDlg/velDialogParts.h"
#include "velDocument.h"
#include "velGlobals.h"
#include "velTranslate.h"
#include "veljournal/velJrnReport.h"

#include <wx/cmndata.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/print.h>

#include <memory>

namespace
{
// The report's printout; the footer numbers the pages as the chart's printout does.
wxHtmlPrintout* velNewJrnPrintout(wxHtmlEasyPrinting* printer, const wxString& html)
{
    auto* printout = new velPagedPrintout(printer ? printer->GetName() : velAppName);
    printout->SetHtmlText(velJrnPrintHtml(html), wxString(), true);
    printout->SetFooter(velPlanPrintFooter());
    if (printer)
        printout->SetMargins(*printer->GetPageSetupData());
    return printout;
}

// The PDF file the user chooses; "" when the dialog is cancelled.
wxString velAskPdfFile(wxWindow* parent)
{
    wxFileDialog dialog(parent, velTranslate("Select a file"), velFileDialogFolder(), wxString(),
                        "*.pdf|*.pdf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Cancelling ends the loop with an empty path. An empty choice, or a refused replacement,
    // shows the dialog again.
    while (dialog.ShowModal() == wxID_OK)
    {
        wxString chosen = dialog.GetPath();
        // When the dialog gives no full path but does give a file name, the path is built from its
        // folder and that name.
        if (chosen.empty() && !dialog.GetFilename().empty())
            chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
        if (chosen.empty())
            continue;
        const wxString path = velPdfTarget(chosen);
        // A No chooses again.
        if (velMayReplaceSuffixed(chosen, path))
            return path;
    }
    return wxString();
}
} // namespace

wxPrintData& velJrnPrintData(wxHtmlEasyPrinting* printer)
{
    static wxPrintData own;
    // Settings changed in the print dialog are kept in the printer's data, or in the shared static
    // one when there is no printer, so the next print starts from them.
    return printer ? *printer->GetPrintData() : own;
}

void velPrintJrnReport(wxWindow* parent, wxHtmlEasyPrinting* printer, const wxString& html)
{
    velPrintWithDialog(
        parent, [&] { return velNewJrnPrintout(printer, html); }, velJrnPrintData(printer));
}

void velPdfJrnReport(wxWindow* parent, wxHtmlEasyPrinting* printer, const wxString& html)
{
    const wxString path = velAskPdfFile(parent);
    if (path.empty())
        return;
    // Here the printout is owned by this function and freed when it returns, whether or not the
    // PDF was written.
    std::unique_ptr<wxHtmlPrintout> printout(velNewJrnPrintout(printer, html));
    const bool ok = velPrintToPdfFile(parent, *printout, path, velJrnPrintData(printer));
    wxLogMessage("%s", velPdfSavedMessage(path, ok));
}
