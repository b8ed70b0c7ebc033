// Selector texts that choose the operations of an account ("min-date:", "max-date:", "flux:"),
// and the XML list of account numbers.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

/// Reads the date window and the flux or stock mode of a selector list; the outputs are written
/// only when a text of their kind occurs, the last one of a kind deciding.
void analyzeAttributes(const wxArrayString& selectors, bool* hasMinDate, bool* hasMaxDate,
                       wxString* mode, wxDateTime* minDate, wxDateTime* maxDate);

/// "<comptes>" with one "compt" per non-empty number, without the XML declaration.
/// Returns "<comptes/>" when the document cannot be written.
wxString getBudgetAccountsXml(const wxArrayString& numbers);
