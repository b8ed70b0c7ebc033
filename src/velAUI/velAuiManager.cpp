#include "velAUI/velAuiManager.h"

#include <wx/log.h>

wxBEGIN_EVENT_TABLE(velAuiManager, wxAuiManager)
wxEND_EVENT_TABLE()

velAuiManager::velAuiManager(wxWindow* managedWindow, unsigned int flags)
    : wxAuiManager(managedWindow, flags)
{
}

velAuiManager::~velAuiManager() = default;

void velAuiManager::onKey(wxKeyEvent&)
{
    // The event is not skipped, so the key goes no further.
    wxLogMessage("Key 2");
}
