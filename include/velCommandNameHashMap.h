// Control id to text: a window's command names.
#pragma once

#include <wx/hashmap.h>
#include <wx/string.h>

WX_DECLARE_HASH_MAP(int, wxString, wxIntegerHash, wxIntegerEqual, velCommandNameHashMap);
