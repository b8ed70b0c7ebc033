// The notebook of pages in the main window's centre.
#pragma once

#include <wx/aui/auibook.h>

#include <vector>

/// A page to add to the notebook and its tab's caption.
struct velNotebookPage
{
    wxWindow* window;
    wxString caption;
};

class velAuiNotebook : public wxAuiNotebook
{
public:
    velAuiNotebook(wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxAUI_NB_DEFAULT_STYLE);
    ~velAuiNotebook() override;

    /// Hands the event to the web view shown in the main window's notebook; skips it when
    /// the current page is not a web view.
    void forwardToWebView(wxEvent& event);

    /// Adds the pages as unselected tabs after the others, in order, measuring the tab row and
    /// laying the notebook out once for all of them; the first page of an empty notebook is
    /// selected, as AddPage selects it.
    void addPages(const std::vector<velNotebookPage>& pages);

private:
    wxDECLARE_EVENT_TABLE();
};
