// The main window's centre notebook of pages and how a page is shown in it.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

class velAuiNotebook;
class velFrame;
class wxWindow;

/// The main window's centre notebook of pages; null when it has none.
velAuiNotebook* velGetPageNotebook(const velFrame& frame);

/// Shows a page window in the centre notebook under the caption: sets the caption of its page
/// (when not empty), shows it and selects its tab, or adds the tab when it is not there.
/// With no page and the caption "Journal" (translated), runs the journal command instead.
/// The text and the bitmap are not used.
void velShowPage(velFrame& frame, wxWindow* page, const wxString& caption, const wxString& text,
                 const wxBitmap& bitmap);

/// The control id of the command that opens the journals.
constexpr int velJournalCommandId = 2107;
