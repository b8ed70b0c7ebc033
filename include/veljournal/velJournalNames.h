// The rule by which journal names are told apart: blanks around a name and letter case do not
// make a new journal.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

/// The name as a journal keeps it: without leading and trailing blanks.
wxString velTrimJournalName(const wxString& text);
/// What names that differ only by blanks or letter case share; empty for a name of blanks.
wxString velJournalNameKey(const wxString& text);
/// The name that the other new-document template gives the journal that a template names as
/// the text does, blanks and letter case aside ("Purchases journal" for "journal des achats",
/// and back); "" for any other text.
wxString velTemplateJournalTwin(const wxString& text);
/// The journals the templates make, in their order: the French ones (0) or the English ones.
wxArrayString velTemplateJournalNames(int language);
