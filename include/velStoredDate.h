// The date-times stored in documents ("%Y-%m-%d %H:%M:%S:%l", local time), read many at a time.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

/// Reads the text as wxDateTime::ParseFormat does with the stored format, with the same result
/// and the same answer for every text: trailing text is allowed, unless wholeText, when the
/// format must end the text. False leaves *date unchanged; logs nothing. The local midnight of
/// each distinct day is made once (mktime reads the time zone on each call).
bool velParseStoredDateTime(const wxString& text, wxDateTime* date, bool wholeText = false);
