// What the accounting module hands its report pages, without windows: the document's current
// instance as XML text, the stylesheet instruction of its data and the writing of its files.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

class QTemporaryFile;
class velXmlChildSource;

/// Writes the text in UTF-8 without a byte-order mark, replacing the file; false when it cannot
/// be opened or written.
bool velWriteUtf8File(const wxString& path, const wxString& text);

/// Creates the temporary file of the object, kept until the exit clean-up; an object without a
/// file name gets the template velProcessTempPrefix() + pattern, whose "XXXXXX" becomes a unique
/// text.
/// Sets name to the file's absolute path; on failure logs "Impossible de créer le fichier
/// temporaire d'instance: " and the name, and leaves name as it was.
void setup1File(QTemporaryFile& file, wxString& name, const wxString& pattern);
/// Writes the text (UTF-8, no byte-order mark) over the object's file; logs "Impossible de
/// créer le fichier " and the file's name when it cannot.
void setup2File(QTemporaryFile& file, const wxString& text);

/// The "instance" of velCurrentExercise under exercice/instances/prevision (forecast) or
/// realisation; null when there is none. Logs E343 for a tree without root and a warning for
/// a root other than "velmora".
wxXmlNode* velFindCurrentInstance(const wxXmlDocument& tree, bool forecast);

/// A copy of the element as an XML document's text: the declaration, then the element indented
/// by two spaces a level.
wxString velInstanceXml(const wxXmlNode& instance);
/// velInstanceXml without its declaration, on one line, for a JavaScript string in a report:
/// line feeds removed, apostrophes written "&apos;".
wxString velInstanceText(const wxXmlNode& instance);

/// The xml-stylesheet processing instruction of an XSL stylesheet at the address, exactly
/// <?xml-stylesheet href="..." type="text/xsl"?>.
wxString velStylesheetInstruction(const wxString& styleUrl);

/// The address of a file of the working folder as seen from a file beside it: its name,
/// percent-encoded.
wxString velSiblingAddress(const wxString& path);

/// The model's stylesheet for the module's data: every "export.xml" replaced by the address.
wxString velStyleForDataFile(const wxString& style, const wxString& dataAddress);

/// A new root "xbrl" of the statements data document (owned by the caller) with its fifteen
/// attributes from the program-wide enterprise, exercise and period values, in their order.
wxXmlNode* velStatementsRoot();

/// Writes the document (indentation step 2, UTF-8) over the file, the children of the elements
/// that the source provides written from it; false, logging nothing, when it cannot be written.
bool velWriteXmlFile(const wxXmlDocument& document, const wxString& path,
                     const velXmlChildSource* children = nullptr);

/// The error text of a temporary file that cannot be made or written.
wxString velTempFileError(const wxString& path);
