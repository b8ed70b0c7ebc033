/*
 * Writes report and instance data to disk and locates the current exercise's instance in a
 * "velmora" XML tree. Temporary files need two calls in order: setup1File creates the file from a
 * per-process template and records its name, then setup2File fills it with UTF-8 text.
 * velInstanceText turns an instance node into single-line XML for embedding in a report. The
 * stylesheet helpers build a processing instruction and point a style at a data file's encoded
 * name, while velStatementsRoot builds an "xbrl" root carrying enterprise and period attributes.
 */
#include "velAccountingData.h"

#include "velConvert.h"
#include "velGlobals.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velReport/velReportText.h"
#include "velXml.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/buffer.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/sstream.h>

// Succeeds only if the path is non-empty, the file opens, every UTF-8 byte is written and the
// close succeeds; "wb" truncates any existing content.
bool velWriteUtf8File(const wxString& path, const wxString& text)
{
    if (path.empty())
        return false;
    wxLogNull quiet; // the callers report in their own words
    wxFFile file(path, "wb");
    if (!file.IsOpened())
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    return file.Write(bytes.data(), bytes.length()) == bytes.length() && file.Close();
}

void setup1File(QTemporaryFile& file, wxString& name, const wxString& pattern)
{
    // The template is set only while the file has no name, so a file that was already created
    // keeps its name.
    if (file.fileName().isEmpty())
        file.setFileTemplate(velWxStringToQString(velProcessTempPrefix() + pattern));
    // On failure the message is logged and the caller's name is left unchanged.
    const wxString path = velCreateTempFile(file);
    if (path.empty())
    {
        // A file that could not be made has no name yet: its template says which it was.
        const QString tried = file.fileName().isEmpty() ? file.fileTemplate() : file.fileName();
        wxLogMessage("%s", wxS("Impossible de créer le fichier temporaire d'instance: ")
                               + velQStringToWxString(tried));
        return;
    }
    name = path;
}

void setup2File(QTemporaryFile& file, const wxString& text)
{
    const QString fileName = file.fileName();
    // A file that was never created has an empty name, which becomes an empty path;
    // velWriteUtf8File rejects it and the message is logged without a name.
    const wxString path = fileName.isEmpty()
                              ? wxString()
                              : velQStringToWxString(QFileInfo(fileName).absoluteFilePath());
    if (!velWriteUtf8File(path, text))
        wxLogMessage("%s", wxS("Impossible de créer le fichier ") + path);
}

wxXmlNode* velFindCurrentInstance(const wxXmlDocument& tree, bool forecast)
{
    wxXmlNode* root = tree.GetRoot();
    if (!root)
    {
        wxLogError("E343 Document invalide");
        return nullptr;
    }
    if (root->GetName() != "velmora")
    {
        wxLogWarning("Le format de votre document n'est pas pris en charge par cette version "
                     "de VELMORA.");
        return nullptr;
    }
    // Returns the first element child with that name, skipping text and comment nodes; a null
    // parent yields null, so a missing level anywhere in the chain below ends in nullptr.
    const auto child = [](const wxXmlNode* parent, const wxString& name) -> wxXmlNode* {
        for (wxXmlNode* node = parent ? parent->GetChildren() : nullptr; node;
             node = node->GetNext())
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name)
                return node;
        return nullptr;
    };
    const wxXmlNode* kind =
        child(child(child(root, "exercice"), "instances"), forecast ? "prevision" : "realisation");
    // Returns the first instance whose exercice attribute equals velCurrentExercise(); later
    // matches are ignored.
    for (wxXmlNode* node = kind ? kind->GetChildren() : nullptr; node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "instance"
            && node->GetAttribute("exercice") == velCurrentExercise())
            return node;
    return nullptr;
}

wxString velInstanceXml(const wxXmlNode& instance)
{
    wxXmlDocument document;
    // The document takes ownership of a copy, so the caller's node is never detached from its own
    // tree.
    document.SetRoot(new wxXmlNode(instance));
    wxStringOutputStream out(nullptr, wxConvUTF8);
    document.Save(out, 2);
    return out.GetString();
}

wxString velInstanceText(const wxXmlNode& instance)
{
    wxString text = velInstanceXml(instance);
    // The text goes inside a report's own XML, where a second declaration is ill-formed.
    if (text.StartsWith("<?xml "))
        text = text.AfterFirst('\n');
    // Removing newlines puts the XML on one line, and each apostrophe becomes the &apos; entity.
    text.Replace("\n", "");
    text.Replace("'", "&apos;");
    return text;
}

wxString velStylesheetInstruction(const wxString& styleUrl)
{
    wxString href = styleUrl;
    // The URL is escaped first because it is placed inside double quotes.
    velXmlEscape(href);
    return "<?xml-stylesheet href=\"" + href + "\" type=\"text/xsl\"?>";
}

wxString velSiblingAddress(const wxString& path)
{
    return velPercentEncode(wxFileName(path).GetFullName());
}

wxString velStyleForDataFile(const wxString& style, const wxString& dataAddress)
{
    wxString text = style;
    // Every occurrence of "export.xml" is replaced, not only the first.
    text.Replace("export.xml", dataAddress);
    return text;
}

wxXmlNode* velStatementsRoot()
{
    long year = 0;
    // A non-numeric exercise falls back to the limit date's year, which then drives year_n and the
    // two years before it.
    if (!velCurrentExercise().ToLong(&year))
        year = velUserLimitDate().GetYear();
    // Formatted once with the locale's %x date format and used for both the date and
    // velUserLimitDate attributes.
    const wxString limit = velUserLimitDate().Format("%x");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "xbrl");
    const std::pair<const char*, wxString> attributes[] = {
        {"etat", "C"},
        {"enterprise", velTheEnterpriseName},
        {"date", limit},
        {"year_n", wxString::Format("%ld", year)},
        {"year_n_1", wxString::Format("%ld", year - 1)},
        {"year_n_2", wxString::Format("%ld", year - 2)},
        {"period", "P:A"},
        {"monnaie", "M:1 (en Francs CFA)"},
        {"appName", velAppName},
        {"velTheEnterpriseName", velTheEnterpriseName},
        {"velTheEnterpriseAddress", velTheEnterpriseAddress},
        {"velTheEnterpriseID", velTheEnterpriseID},
        {"velUserStartDate", velUserStartDate().Format("%x")},
        {"velUserLimitDate", limit},
        {"length", (velUserLimitDate() - velUserStartDate()).Format("%D")},
    };
    for (const auto& [name, value] : attributes)
        root->AddAttribute(name, value);
    // The caller owns the returned node and must attach it to a document or delete it.
    return root;
}

// Same contract as velWriteUtf8File; success also requires velSaveXmlTree to succeed with the
// optional children source.
bool velWriteXmlFile(const wxXmlDocument& document, const wxString& path,
                     const velXmlChildSource* children)
{
    if (path.empty())
        return false;
    wxLogNull quiet; // the callers report in their own words
    wxFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    return velSaveXmlTree(document, file, 2, children) && file.Close();
}

// Only builds the message text; the caller decides how to report it.
wxString velTempFileError(const wxString& path)
{
    return "Impossible d'ouvrir le fichier temporaire. Fichier: " + path;
}
