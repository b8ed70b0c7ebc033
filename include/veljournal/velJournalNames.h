// The rule by which journal names are told apart: blanks around a name and letter case do not
// make a new journal.
#pragma once

#include <wx/string.h>

/// The name as a journal keeps it: without leading and trailing blanks.
wxString velTrimJournalName(const wxString& text);
/// What names that differ only by blanks or letter case share; empty for a name of blanks.
wxString velJournalNameKey(const wxString& text);
