// Small XML fixtures: parse a text into a document, write a document or element back as text.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>

/// The parsed document; without a root when the text is not well-formed.
std::unique_ptr<wxXmlDocument> velParseXml(const wxString& text);
/// The document as the program's writer lays it out (indent 2, with the declaration).
wxString velXmlText(const wxXmlDocument& doc);
/// One element and its descendants, without the declaration.
wxString velXmlText(const wxXmlNode& element);
