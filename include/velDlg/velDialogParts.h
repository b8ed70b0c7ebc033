// Parts shared by the program's own dialogs and panels: the banner along their top edge, the
// choice of a journal and the text field of a date picker.
#pragma once

#include <wx/string.h>

#include <functional>

struct velReplaceQuestion;
class wxChoice;
class wxDialog;
class wxTextCtrl;
class wxWindow;

/// A banner at the top edge of the parent: the title and the message through the translation
/// table, on a gradient from white to light blue.
wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message);

/// Makes the dialog's Cancel ask the question (a translation key) before it drops what was typed,
/// while changed() holds; the Cancel button, Escape and the close box all come to it. The
/// question's default, and Escape on it, keep the dialog open.
void velAskBeforeDropping(wxDialog* dialog, std::function<bool()> changed,
                          const char* question);

/// A choice (window name "choice") of the journals of the module of the budget flag, every
/// journal (all) or the ordinary ones; none selected. Empty without a module.
wxChoice* velCreateJournalChoice(wxWindow* parent, bool budget, bool all);

/// Whether a file dialog's answer may be written to target, the name typed with a suffix added:
/// the dialog asked about the name typed only, so an existing target is asked about here. When
/// asked and answered yes, the file as it was when asked goes into the question given.
bool velMayReplaceSuffixed(const wxString& typed, const wxString& target,
                           velReplaceQuestion* question = nullptr);

/// The text field among the window's children, at any depth (a generic date picker's); null
/// when it has none, as a native picker.
wxTextCtrl* velTextPart(wxWindow* window);
