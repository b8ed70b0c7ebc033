// The journal report on paper: every page of it, each numbered with the page count, the same
// pages in the preview as in the print.
#pragma once

#include <wx/string.h>

class wxHtmlEasyPrinting;
class wxPrintData;
class wxWindow;

/// The printer and paper of the journals' prints: the printing object's when there is one,
/// else the journals' own.
wxPrintData& velJrnPrintData(wxHtmlEasyPrinting* printer);
/// Opens the print dialog over the report's HTML, on all of its pages, and prints the pages
/// asked; the printer and paper chosen are kept for the next print. The printing object, when
/// given, gives the margins. The dialog's preview shows the pages as they print.
void velPrintJrnReport(wxWindow* parent, wxHtmlEasyPrinting* printer, const wxString& html);
/// Asks for a PDF file and writes the report's pages there, then tells whether it is saved.
void velPdfJrnReport(wxWindow* parent, wxHtmlEasyPrinting* printer, const wxString& html);
