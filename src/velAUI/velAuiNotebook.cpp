#include "velAUI/velAuiNotebook.h"

#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"

#include <wx/webview.h>

wxBEGIN_EVENT_TABLE(velAuiNotebook, wxAuiNotebook)
wxEND_EVENT_TABLE()

velAuiNotebook::velAuiNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
}

velAuiNotebook::~velAuiNotebook() = default;

void velAuiNotebook::forwardToWebView(wxEvent& event)
{
    const velFrame* frame = velMainFrame();
    wxAuiNotebook* notebook = frame ? velGetPageNotebook(*frame) : nullptr;
    wxWindow* page = nullptr;
    if (notebook && notebook->GetPageCount() > 0 && notebook->GetSelection() != wxNOT_FOUND)
        page = notebook->GetPage(static_cast<size_t>(notebook->GetSelection()));
    if (auto* view = dynamic_cast<wxWebView*>(page))
    {
        view->GetEventHandler()->ProcessEvent(event);
        return;
    }
    event.Skip();
}
