// Rewrites older forms of a document tree into the current one, in memory, when the document
// is opened: dated versions of the chart, numbered versions of entries, missing default
// attributes, and the two journals of the intermediate management balances.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

/// The version of an older entry that the upgrade keeps: the last one whose "number" is a whole
/// number other than 0. Null for a null element, another element name, or no such version.
wxXmlNode* getLastVersionNode(wxXmlNode* element);

/// Appends to the parent a new empty element of that name with "count"="0".
void appendCountedNode(const wxString& name, wxXmlNode* parent);

/// Replaces a chart holding dated "version" elements by its latest version, appended as the
/// last child of the chart's parent. Returns the chart element to use from now on (the given
/// one when nothing was replaced).
wxXmlNode* velRegularisePlan(wxXmlNode* chart);

/// Converts the older entries of a journal book, adds the missing default attributes and the
/// missing journals of the intermediate management balances.
void velRegulariseJournal(wxXmlNode* book);

/// Adds the attribute with the value at the end of the element's list when it is missing.
void velAddMissingAttribute(wxXmlNode* element, const wxString& name, const wxString& value);
