// The document's XML tree and its presentation model's "conf.xml" tree, held by the document;
// and the reader of the program's text files with "§key§" markers.
#pragma once

#include "velXml.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

class velFileFormat
{
public:
    /// Loads "conf.xml" of the model folder of velCurrentSystem; on failure logs and keeps the
    /// tree it held.
    void loadConfig();
    /// Parses the text into the document tree; false when it is no well-formed XML (the toolkit
    /// logs) or nests deeper than velMaxDocumentDepth (logged): the tree is then kept.
    bool loadXmlText(const wxString& text);
    /// The same from the text's UTF-8 bytes, handed to the parser as they are.
    bool loadXmlBytes(const char* data, size_t size);
    /// The same from pieces of UTF-8 bytes read in turn as one text, none of them copied.
    bool loadXmlBytes(const std::vector<velBytePiece>& pieces);
    /// Takes the other's document tree, its elements unmoved, and file name; the other is
    /// left without them. The configuration trees stay where they are.
    void takeDocument(velFileFormat& other);

    wxXmlDocument& getDocument() { return m_document; }
    const wxXmlDocument& getDocument() const { return m_document; }
    wxXmlDocument& getConfig() { return m_config; }
    const wxXmlDocument& getConfig() const { return m_config; }
    /// The path of the document file last read into the tree.
    const wxString& getFileName() const { return m_fileName; }
    void setFileName(const wxString& fileName) { m_fileName = fileName; }

private:
    wxXmlDocument m_document;
    wxXmlDocument m_config;
    wxString m_fileName;
};

/// Reads a local text file (inModelFolder: name is relative to velCurrentSystem's model folder)
/// into out, each line followed by "\n", every "§key§" marker translated once. False (logged,
/// out unchanged) when the file cannot be opened or read.
bool readFile(wxString name, wxString& out, bool inModelFolder);

/// The text with each "§key§" marker, left to right, replaced by velTranslate(key); the
/// translations are not searched again. An unpaired "§" or an empty marker "§§" ends the
/// translation there.
wxString velTranslateMarkers(const wxString& text);

/// The text's lines, each ended by "\n"; CRLF, LF and CR all end a line.
wxString velNormaliseLines(const wxString& text);
