// Filters of the file selectors.
#pragma once

#include <wx/string.h>

/// The filter of a selector that offers every file: "*", since on GTK "*.*" hides the files
/// whose names have no dot.
inline wxString velAllFilesFilter(const wxString& description)
{
    return description + " (*)|*";
}
