// What the accounting module hands its report pages, without windows: its temporary files,
// the document's current instance as XML text and the stylesheet instruction of its data.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

/// Creates an empty file in the working folder from the name template, whose six "X" become a
/// unique text; answers its absolute path, or "" when it cannot be created. The file is kept.
wxString velMakeTempFile(const wxString& nameTemplate);

/// Writes the text in UTF-8 without a byte-order mark, replacing the file; false when it cannot
/// be opened or written.
bool velWriteUtf8File(const wxString& path, const wxString& text);

/// The "instance" of velCurrentExercise under exercice/instances/prevision (forecast) or
/// realisation; null when there is none. Logs E343 for a tree without root and a warning for
/// a root other than "velmora".
wxXmlNode* velFindCurrentInstance(const wxXmlDocument& tree, bool forecast);

/// The element as XML text on one line: line feeds removed, apostrophes written "&apos;".
wxString velInstanceText(const wxXmlNode& instance);

/// The xml-stylesheet processing instruction of an XSL stylesheet at the address.
wxString velStylesheetInstruction(const wxString& styleUrl);

/// The error text of a temporary file that cannot be made or written.
wxString velTempFileError(const wxString& path);
