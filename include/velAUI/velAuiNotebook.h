// The notebook of pages in the main window's centre.
#pragma once

#include <wx/aui/auibook.h>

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

private:
    wxDECLARE_EVENT_TABLE();
};
