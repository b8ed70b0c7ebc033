#include "velAccountingData.h"

#include "velConvert.h"
#include "velGlobals.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/sstream.h>

wxString velMakeTempFile(const wxString& nameTemplate)
{
    QTemporaryFile file(velWxStringToQString(nameTemplate));
    file.setAutoRemove(false);
    if (!file.open())
        return wxString();
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    return velQStringToWxString(path);
}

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
    const auto child = [](const wxXmlNode* parent, const wxString& name) -> wxXmlNode* {
        for (wxXmlNode* node = parent ? parent->GetChildren() : nullptr; node;
             node = node->GetNext())
            if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name)
                return node;
        return nullptr;
    };
    const wxXmlNode* kind =
        child(child(child(root, "exercice"), "instances"), forecast ? "prevision" : "realisation");
    for (wxXmlNode* node = kind ? kind->GetChildren() : nullptr; node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "instance"
            && node->GetAttribute("exercice") == velCurrentExercise)
            return node;
    return nullptr;
}

wxString velInstanceText(const wxXmlNode& instance)
{
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(instance));
    wxStringOutputStream out;
    document.Save(out, wxXML_NO_INDENTATION);
    wxString text = out.GetString();
    // Only the element: the declaration goes.
    if (text.StartsWith("<?xml"))
        text = text.AfterFirst('>');
    text.Replace("\n", "");
    text.Replace("'", "&apos;");
    return text;
}

wxString velStylesheetInstruction(const wxString& styleUrl)
{
    wxString href = styleUrl;
    velXmlEscape(href);
    return "<?xml-stylesheet type=\"text/xsl\" href=\"" + href + "\"?>";
}

wxString velTempFileError(const wxString& path)
{
    return "Impossible d'ouvrir le fichier temporaire. Fichier: " + path;
}
