// The banner along the top edge of the program's own dialogs.
#pragma once

#include <wx/string.h>

class wxWindow;

/// A banner at the top edge of the parent: the title and the message through the translation
/// table, on a gradient from white to light blue.
wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message);
