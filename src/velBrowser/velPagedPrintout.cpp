#include "velBrowser/velPagedPrintout.h"

#include "velTranslate.h"

#include <wx/cmndata.h>
#include <wx/print.h>

void velPagedPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
    if (*selPageTo < *selPageFrom)
    {
        *selPageFrom = *minPage;
        *selPageTo = *maxPage;
    }
}

void velShowPrintPreview(wxWindow* parent, wxPrintout* shown, wxPrintout* printed,
                         const wxPrintData& data)
{
    wxPrintDialogData dialogData(data);
    auto* preview = new wxPrintPreview(shown, printed, &dialogData);
    if (!preview->IsOk())
    {
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, parent, velTranslate(wxS("Aperçu avant impression")),
                                     wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show();
}
