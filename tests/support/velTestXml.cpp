/*
 * Parses fixture text into wx XML documents and writes documents or single elements back as UTF-8
 * text.
 */
#include "velTestXml.h"

#include <wx/log.h>
#include <wx/sstream.h>

std::unique_ptr<wxXmlDocument> velParseXml(const wxString& text)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(text);
    wxLogNull quiet; // a broken fixture shows as a missing root
    doc->Load(in, "UTF-8");
    return doc;
}

wxString velXmlText(const wxXmlDocument& doc)
{
    wxStringOutputStream out(nullptr, wxConvUTF8);
    doc.Save(out, 2);
    return out.GetString();
}

wxString velXmlText(const wxXmlNode& element)
{
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(element));
    const wxString text = velXmlText(doc);
    // Drops the declaration line written before the copied root element.
    return text.AfterFirst('\n');
}
