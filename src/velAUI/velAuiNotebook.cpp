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

void velAuiNotebook::addPages(const std::vector<velNotebookPage>& pages)
{
    if (pages.empty())
        return;
    size_t next = 0;
    // The first tab of an empty notebook becomes its selection, the toolkit's own way.
    if (GetPageCount() == 0)
    {
        AddPage(pages.front().window, pages.front().caption, false);
        next = 1;
    }
    // What AddPage does for each page, but for measuring every tab, laying out every page and
    // hiding every page again after each one: that is done once at the end.
    wxAuiTabCtrl* tabs = GetActiveTabCtrl();
    for (; next < pages.size(); ++next)
    {
        wxWindow* page = pages[next].window;
        page->Reparent(this);
        wxAuiNotebookPage info;
        info.window = page;
        info.caption = pages[next].caption;
        info.active = false;
        m_tabs.AddPage(page, info);
        tabs->AddPage(page, info);
    }
    if (!UpdateTabCtrlHeight())
        DoSizing();
    tabs->DoShowHide();
}
