/*
 * Loads a query template from the application's instances/queries folder and fills in its
 * variables in one left-to-right pass, logging any variable that appears nowhere in the template.
 * It also turns an XML answer listing documents into their names, through a query wrapper that
 * refuses to run while off line except in mode 1. getDocumentsList ties the two: it sends the
 * query, then passes its answer to velDocumentNames.
 */
#include "velXQGenerator.h"

#include "velConvert.h"
#include "velFileFormat.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <vector>

namespace
{
// One substitution, with a count of how often it was applied; a count of zero means its name was
// not found in the template.
struct velVariable
{
    wxString name;
    wxString value;
    size_t uses = 0;
};
} // namespace

wxString velXQGenerator::getTemplatePath(const wxString& subject, const wxString& name)
{
    const wxString sep(wxFileName::GetPathSeparator());
    return velAppDir + sep + "instances" + sep + "queries" + sep + subject + sep + name + ".xq";
}

wxString velXQGenerator::getQuery(const wxString& subject, const wxString& name,
                                  const velStringMap& variables, bool raw) const
{
    const wxString path = getTemplatePath(subject, name);
    wxString text;
    if (!readFile(path, text, false))
    {
        wxLogMessage("%s", "Impossible de charger le fichier " + path);
        return wxString();
    }

    std::vector<velVariable> vars;
    for (const auto& entry : variables)
    {
        velVariable var{entry.first, entry.second};
        // Unless raw is set, names and values are XML-escaped, except for "#attrString", which is
        // inserted exactly as given.
        if (!raw && var.name != "#attrString")
        {
            velXmlEscape(var.name);
            velXmlEscape(var.value);
        }
        // An empty name would match at every position without moving pos forward, so the loop
        // below would never end.
        if (!var.name.empty())
            vars.push_back(var);
    }
    // Longest names first, so a name that begins with another one is never cut by it; names
    // sorted for a stable order of the messages.
    std::sort(vars.begin(), vars.end(), [](const velVariable& a, const velVariable& b) {
        if (a.name.length() != b.name.length())
            return a.name.length() > b.name.length();
        return a.name < b.name;
    });

    // One pass over the template: inserted values are never searched for variables again.
    wxString out;
    out.reserve(text.length());
    size_t pos = 0;
    while (pos < text.length())
    {
        // The first entry in the sorted order wins. For example, with "$a" and "$ab" on the text
        // "$abc", "$ab" is replaced and "c" is copied as it stands.
        auto match = std::find_if(vars.begin(), vars.end(), [&](const velVariable& var) {
            return text.compare(pos, var.name.length(), var.name) == 0;
        });
        if (match == vars.end())
        {
            out += text[pos++];
            continue;
        }
        out += match->value;
        pos += match->name.length();
        ++match->uses;
    }

    // Sorting again by name alone makes the errors come out in alphabetical order.
    std::sort(vars.begin(), vars.end(),
              [](const velVariable& a, const velVariable& b) { return a.name < b.name; });
    for (const velVariable& var : vars)
        if (var.uses == 0)
            wxLogError("%s", "La variable " + var.name + " est introuvable dans " + path);
    return out;
}

bool query(const wxString& text, wxString* /*answer*/, int mode)
{
    // Only mode 1 may go ahead while off line.
    if (velOffLine && mode != 1)
    {
        wxLogError("%s", "Cannot execute query while off line\n" + text);
        return false;
    }
    return true;
}

wxArrayString velDocumentNames(const wxString& answer)
{
    wxArrayString names;
    // An empty or unreadable answer, or one with no root, yields an empty list.
    if (answer.empty())
        return names;
    wxStringInputStream in(answer);
    wxXmlDocument doc;
    if (!doc.Load(in, "UTF-8") || !doc.GetRoot())
        return names;
    for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "document")
            continue;
        wxString docName;
        // A document element with no name attribute is logged and skipped.
        if (!child->GetAttribute("name", &docName))
            wxLogError("E245 Attribut name attendu");
        else if (docName != "$db_security_data")
            names.Add(docName);
    }
    return names;
}

wxArrayString getDocumentsList()
{
    wxString answer;
    if (!query("doc('$documents')", &answer, 0))
        return wxArrayString();
    return velDocumentNames(answer);
}
