// The clipboard of the journal pages: one entry (velClipboardArticle), held by a copy or a cut
// of the current entry and pasted as a new entry of the page current then (velJrnCore's
// copyArticle, cutArticle and pasteArticle, which the page's gate admits first).
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/datetime.h>

/// The entry as the clipboard holds it: not validated nor deleted, recorded now, valued at the
/// day given, and never marked as a SIG run's (a pasted entry is the user's).
velArticle velClipboardCopy(const velArticle& entry, const wxDateTime& valueDate);
