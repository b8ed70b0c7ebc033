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

/// The label that a list of the window shows for a journal's name: the name, cut in its middle
/// with an ellipsis when it is wider than such a list is made.
wxString velJournalLabel(const wxWindow* window, const wxString& name);

/// A choice (window name "choice") of the journals of the module of the budget flag, every
/// journal (all) or the ordinary ones, each shown by its label (velJournalLabel); none
/// selected. Empty without a module.
wxChoice* velCreateJournalChoice(wxWindow* parent, bool budget, bool all);

/// The whole name of the journal chosen in a choice of velCreateJournalChoice; "" for none.
wxString velChosenJournal(const wxChoice* choice);

/// Chooses the journal of that whole name in a choice of velCreateJournalChoice; false, the
/// choice unchanged, when it lists none of that name.
bool velChooseJournal(wxChoice* choice, const wxString& name);

/// Whether a file dialog's answer may be written to target, the name typed with a suffix added:
/// the dialog asked about the name typed only, so an existing target is asked about here. When
/// asked and answered yes, the file as it was when asked goes into the question given.
bool velMayReplaceSuffixed(const wxString& typed, const wxString& target,
                           velReplaceQuestion* question = nullptr);

/// The text field among the window's children, at any depth (a generic date picker's); null
/// when it has none, as a native picker.
wxTextCtrl* velTextPart(wxWindow* window);
