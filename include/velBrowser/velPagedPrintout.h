// An HTML printout that opens the print dialog on all of its pages, the print through GTK's
// print dialog, and the print preview's window.
#pragma once

#include <wx/html/htmprint.h>

#include <functional>
#include <vector>

class wxPrintData;

class velPagedPrintout : public wxHtmlPrintout
{
public:
    using wxHtmlPrintout::wxHtmlPrintout;

    /// Until laid out on the printer's pages the toolkit's printout knows no page count and
    /// answers pages 1 to -1, which opens the print dialog on page 1 alone: the whole range is
    /// answered instead.
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    /// Keeps the pages laid out by velLayOutAsPrinted: the preview would lay them out again
    /// on its screen image, whose fonts measure otherwise and make other pages.
    void OnPreparePrinting() override;

private:
    friend void velLayOutAsPrinted(velPagedPrintout& printout, const wxPrintData& data);
    bool m_laidOutAsPrinted = false;
};

/// Lays the printout out for its preview as the printer lays it out, on a print context of
/// GTK's own with the paper and quality of the data, so that the preview shows the printed
/// pages; the preview lays it out itself when that fails.
void velLayOutAsPrinted(velPagedPrintout& printout, const wxPrintData& data);

class wxPrintout;
class wxWindow;

/// Pages from first to last, both counted.
struct velPageRange
{
    int first = 0;
    int last = 0;
};

/// What a print of the ranges does on a printout of that many pages: "" when every page asked
/// exists, else the message (translated) that tells which did not and what was printed.
wxString velPageRangeNotice(const std::vector<velPageRange>& asked, int pages);

/// Makes a new printout, laid out by the print or the preview that takes it.
using velPrintoutMaker = std::function<wxPrintout*()>;

/// Prints a printout of make() through the print dialog on the printer and paper of the data,
/// which keep the user's choices once it printed; answers whether it printed. The pages typed
/// in the dialog print as asked, each with its own number; pages asked past the last one are
/// told, and so is a print of none of them. The dialog's preview opens the print preview.
bool velPrintWithDialog(wxWindow* parent, const velPrintoutMaker& make, wxPrintData& data);

/// Writes every page of the printout into the PDF file at that path, without a dialog, on the
/// paper of the data; answers whether the file was written.
bool velPrintToPdfFile(wxWindow* parent, wxPrintout& printout, const wxString& path,
                       const wxPrintData& data);

/// Shows a print preview of the printouts (shown, then printed; it owns both) in a frame of
/// its own over the parent; nothing when it cannot be made, as without a printer.
void velShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                         const wxPrintData& data);
