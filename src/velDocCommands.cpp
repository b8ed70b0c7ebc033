#include "velDocCommands.h"

#include "velTextFile.h"
#include "velTranslate.h"
#include "velXml.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace
{
wxString s_programPath;

QString toQt(const wxString& text)
{
    return QString::fromUtf8(text.utf8_str());
}
}

const char* const velProjectContact = "https://norsalis.example/contact";

wxString velSupportNotice()
{
    return _(wxS("Pour toute demande d'assistance ou de mise à jour, veuillez contacter notre "
                 "service commercial."))
           + "\n" + _(wxS("Service commercial : ")) + velProjectContact;
}

wxString velPutInstanceFile()
{
    return velAppDir + "instances/put_instance.xml";
}

bool velPutInstanceVariables(const wxString& file, const wxString& documentName,
                             const wxString& exercise, velStringMap& variables)
{
    std::string bytes;
    {
        wxLogNull quiet; // the caller reports the missing file with its own code
        if (velReadFileBytes(file, bytes) != velFileReading::ok)
            return false;
    }
    const wxString content = velDecodeText(bytes);
    wxString text;
    size_t start = 0;
    while (start < content.length())
    {
        size_t end = content.find('\n', start);
        if (end == wxString::npos)
            end = content.length();
        wxString line = content.substr(start, end - start);
        if (line.EndsWith("\r"))
            line.RemoveLast();
        text << line << '\n';
        start = end + 1;
    }
    variables["#doc"] = documentName;
    variables["#target"] = "realisation";
    variables["#exercice"] = exercise;
    variables["#newInstance"] = text;
    return true;
}

bool velRewriteEnterpriseInfo(wxXmlDocument& document, const wxString& name,
                              const wxString& address, const wxString& id)
{
    wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != "velmora")
        return false;
    wxXmlNode* exercise = root->GetChildren();
    if (!exercise || exercise->GetName() != "exercice")
        return false;
    const wxString names[] = {"designation_entreprise", "addresse", "numero_identification"};
    const wxString values[] = {name, address, id};
    for (const wxString& value : values)
        if (!velCheckStorableText(value))
            return false;
    for (const wxString& attribute : names)
        while (exercise->DeleteAttribute(attribute))
        {
        }
    for (int i = 0; i < 3; ++i)
        exercise->AddAttribute(names[i], values[i]);
    return true;
}

const wxArrayString& velCalculatorNames()
{
    static const wxArrayString names = [] {
        wxArrayString list;
        for (const char* name :
             {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
            list.Add(name);
        return list;
    }();
    return names;
}

wxString velFindCalculator(const wxString& searchPath)
{
    const wxArrayString folders = wxStringTokenize(searchPath, ":", wxTOKEN_STRTOK);
    for (const wxString& name : velCalculatorNames())
        for (const wxString& folder : folders)
        {
            const wxFileName file(folder, name);
            if (file.IsAbsolute() && file.FileExists() && file.IsFileExecutable())
                return file.GetFullPath();
        }
    return wxString();
}

wxString velNoCalculatorMessage()
{
    return _(wxS("La calculatrice standard n'est pas installée sur cet ordinateur."));
}

wxString velProgramPath()
{
    if (!s_programPath.empty())
        return s_programPath;
    if (QCoreApplication::instance())
        return wxString::FromUTF8(QCoreApplication::applicationFilePath().toUtf8().constData());
    return wxStandardPaths::Get().GetExecutablePath();
}

void velSetProgramPath(const wxString& path)
{
    s_programPath = path;
}

bool velStartDetached(const wxString& program, const wxArrayString& arguments)
{
    QStringList list;
    for (const wxString& argument : arguments)
        list << toQt(argument);
    if (QProcess::startDetached(toQt(program), list))
        return true;
    wxLogWarning("%s", wxString::Format(velTranslate("The program %s could not be started."), program));
    return false;
}
