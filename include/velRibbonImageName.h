// Image names from a ribbon description as file names under "img".
#pragma once

#include <wx/string.h>

/// The image name as a file name: letters, digits, "_" and "-" only; any other name gives "a".
/// An empty name stays empty.
wxString velRibbonImageName(const wxString& name);
