// Interface texts: English keys looked up in the table of the interface language, loaded from
// the ".lang" files of langs/<language>/ under the program folder.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

/// The current language's text for the key, or the key itself. Never changes the table.
wxString velTranslate(const wxString& key);
/// The same lookup in the alternative table.
wxString velTranslateAlt(const wxString& key);

/// The key's text in each installed language (the key itself where one has none), each text
/// once.
wxArrayString velTranslateEveryLanguage(const wxString& key);

/// Reloads the table for velCurrentLanguage; leaves the working folder at <program>/instances/.
void updateTranslations();
/// Adds the entries of one translation file to the table.
void retrieveTranslations(const wxString& path);
/// Grows each time the two above change the table: a text translated before may read otherwise.
size_t velTranslationsVersion();

/// The offered languages' display names; appends their codes, index for index, to codes.
/// Leaves the working folder at <program>/langs/.
wxArrayString getLanguagesList(wxArrayString& codes);

/// Makes the folder current through Qt, then through wx; logs each failure's text at the error
/// level (an empty text logs nothing).
void velChangeDir(const wxString& path, const wxString& qtFailure, const wxString& wxFailure);

/// One "key=text" line split as translation files are; false for comments and empty sides.
bool velSplitTranslationLine(const wxString& line, wxString* key, wxString* text);
