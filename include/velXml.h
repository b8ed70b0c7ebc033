// Small helpers over the toolkit's XML nodes.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

/// True when the node is an element of that name; false for null, comments and text.
bool velIsElement(const wxXmlNode* node, const wxString& name);
