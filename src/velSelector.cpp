/*
 * Two helpers for selector and budget-account text. analyzeAttributes scans "name:value" selectors
 * for min-date, max-date and flux, writes what it finds through the pointers, and logs each
 * attribute given more than once. getBudgetAccountsXml writes account numbers as compt children of
 * a comptes element, as text.
 */
#include "velSelector.h"

#include "velConvert.h"

#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

// Outputs are written only for attributes present, so the others keep the caller's values. A
// repeated attribute overwrites the earlier value, so the last one wins; the counts only drive the
// messages.
void analyzeAttributes(const wxArrayString& selectors, bool* hasMinDate, bool* hasMaxDate,
                       wxString* mode, wxDateTime* minDate, wxDateTime* maxDate)
{
    int minCount = 0;
    int maxCount = 0;
    int fluxCount = 0;
    for (const wxString& text : selectors)
    {
        const wxString value = text.AfterFirst(':');
        if (text.StartsWith("min-date:"))
        {
            ++minCount;
            *hasMinDate = true;
            *minDate = velStringToDate(value);
        }
        else if (text.StartsWith("max-date:"))
        {
            ++maxCount;
            *hasMaxDate = true;
            *maxDate = velStringToDate(value);
        }
        else if (text.StartsWith("flux:"))
        {
            ++fluxCount;
            *mode = velStringToBool(value) ? "flux" : "stock";
        }
    }
    if (minCount > 1)
        wxLogMessage(wxS("E382C L'attribut min-date: est spécifié %d fois."), minCount);
    if (maxCount > 1)
        wxLogMessage(wxS("E382D L'attribut max-date: est spécifié %d fois."), maxCount);
    if (fluxCount > 1)
        wxLogMessage(wxS("E382E L'attribut flux: est spécifié %d fois."), fluxCount);
}

// Empty numbers are skipped: {"601", "", "602"} gives two compt elements, in that order.
wxString getBudgetAccountsXml(const wxArrayString& numbers)
{
    wxXmlDocument doc;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "comptes");
    doc.SetRoot(root);
    wxXmlNode* last = nullptr;
    for (const wxString& number : numbers)
    {
        if (number.empty())
            continue;
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, "compt");
        node->AddAttribute("num", number);
        // Appending after the last child keeps the list's order without a walk per number.
        if (last)
            root->InsertChildAfter(node, last);
        else
            root->AddChild(node);
        last = node;
    }
    wxStringOutputStream out(nullptr, wxConvUTF8);
    if (!doc.Save(out, 2))
    {
        wxLogError("E383 Erreur interne");
        return "<comptes/>";
    }
    // Cutting at the first '>' drops the declaration Save writes ahead of the root element. A
    // failed save returns an empty comptes element.
    return out.GetString().AfterFirst('>');
}
