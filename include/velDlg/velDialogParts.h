// Parts shared by the program's own dialogs: the banner along their top edge and the choice of
// a journal.
#pragma once

#include <wx/string.h>

class wxChoice;
class wxWindow;

/// A banner at the top edge of the parent: the title and the message through the translation
/// table, on a gradient from white to light blue.
wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message);

/// A choice (window name "choice") of the journals of the module of the budget flag, every
/// journal (all) or the ordinary ones; none selected. Empty without a module.
wxChoice* velCreateJournalChoice(wxWindow* parent, bool budget, bool all);
