// The docking manager of the main window.
#pragma once

#include <wx/aui/framemanager.h>

class velAuiManager : public wxAuiManager
{
public:
    explicit velAuiManager(wxWindow* managedWindow = nullptr,
                           unsigned int flags = wxAUI_MGR_DEFAULT);
    ~velAuiManager() override;

    /// Logs "Key 2" and keeps the key: no other handler sees it.
    void onKey(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};
