// Small charts of accounts for the tests: parsed from a compact text and shown as an outline.
#pragma once

#include "velChart.h"
#include "velTestXml.h"

#include <memory>

/// A document whose root is a "plan_comptable" holding the given accounts (UTF-8 XML text).
inline std::unique_ptr<wxXmlDocument> velChartDocument(const char* accounts)
{
    return velParseXml(wxString::FromUTF8("<plan_comptable>") + wxString::FromUTF8(accounts) +
                       "</plan_comptable>");
}

/// The element children as "num nom" lines, indented two spaces per level.
inline wxString velOutline(const wxXmlNode* element, int depth = 0)
{
    wxString text;
    for (const wxXmlNode* child = velFirstElementChild(element); child;
         child = velNextElement(child))
    {
        text << wxString(' ', size_t(2 * depth)) << child->GetAttribute("num") << " "
             << child->GetAttribute("nom") << "\n";
        text << velOutline(child, depth + 1);
    }
    return text;
}
