// An HTML printout that opens the print dialog on all of its pages, and the print preview's
// window.
#pragma once

#include <wx/html/htmprint.h>

class velPagedPrintout : public wxHtmlPrintout
{
public:
    using wxHtmlPrintout::wxHtmlPrintout;

    /// Until laid out on the printer's pages the toolkit's printout knows no page count and
    /// answers pages 1 to -1, which opens the print dialog on page 1 alone: the whole range is
    /// answered instead.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
};

class wxPrintData;
class wxPrintout;
class wxWindow;

/// Shows a print preview of the printouts (shown, then printed; it owns both) in a frame of
/// its own over the parent; nothing when it cannot be made, as without a printer.
void velShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                         const wxPrintData& data);
