#include "veljournal/velJrnPrint.h"

#include "velBrowser/velPagedPrintout.h"
#include "velChartHtml.h"
#include "velGlobals.h"

#include <wx/cmndata.h>
#include <wx/html/htmprint.h>
#include <wx/print.h>

#include <memory>

namespace
{
// The report's printout; the footer numbers the pages as the chart's printout does.
wxHtmlPrintout* velNewJrnPrintout(wxHtmlEasyPrinting* printer, const wxString& html)
{
    auto* printout = new velPagedPrintout(printer ? printer->GetName() : velAppName);
    printout->SetHtmlText(html, wxString(), true);
    printout->SetFooter(velPlanPrintFooter());
    if (printer)
        printout->SetMargins(*printer->GetPageSetupData());
    return printout;
}
} // namespace

wxPrintData& velJrnPrintData(wxHtmlEasyPrinting* printer)
{
    static wxPrintData own;
    return printer ? *printer->GetPrintData() : own;
}

void velPrintJrnReport(wxWindow* parent, wxHtmlEasyPrinting* printer, const wxString& html)
{
    std::unique_ptr<wxHtmlPrintout> printout(velNewJrnPrintout(printer, html));
    wxPrintDialogData data(velJrnPrintData(printer));
    wxPrinter job(&data);
    if (job.Print(parent, printout.get(), true))
        velJrnPrintData(printer) = job.GetPrintDialogData().GetPrintData();
}

void velPreviewJrnReport(wxWindow* parent, wxHtmlEasyPrinting* printer, const wxString& html)
{
    velShowPrintPreview(parent, velNewJrnPrintout(printer, html), velNewJrnPrintout(printer, html),
                        velJrnPrintData(printer));
}
