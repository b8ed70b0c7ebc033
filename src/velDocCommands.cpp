/*
 * Collects document-level helpers. They read the instance template into substitution variables,
 * edit attributes of the exercise element, append a journal with a fresh id to the book, write CSV
 * text through a temporary file, and locate or launch external programs. The XML helpers share
 * velEnterpriseElement, so each one acts only on a document whose root is velmora with exercice as
 * its first child. Programs are launched through QProcess, and the program path prefers an
 * explicitly set value, then Qt's application path, then the wxWidgets one.
 */
#include "velDocCommands.h"

#include "velFileStamp.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "velXml.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>

#include <sys/stat.h>

namespace
{
// Set by velSetProgramPath; while it is empty, velProgramPath works the path out itself.
wxString s_programPath;

QString toQt(const wxString& text)
{
    // Goes through UTF-8 so no character is lost between the two string types.
    return QString::fromUtf8(text.utf8_str());
}

// The "exercice" element, the first child of the root "velmora"; null otherwise.
wxXmlNode* velEnterpriseElement(wxXmlDocument& document)
{
    wxXmlNode* root = document.GetRoot();
    if (!root || root->GetName() != "velmora")
        return nullptr;
    // Only the first child is looked at, so an exercice element that follows another node is not
    // found.
    wxXmlNode* exercise = root->GetChildren();
    return exercise && exercise->GetName() == "exercice" ? exercise : nullptr;
}

// Gives the new file the permissions of the file it replaces, or those of a new file.
void velKeepFileMode(wxFile& file, const wxString& target)
{
    struct stat old;
    mode_t mode;
    if (stat(target.fn_str(), &old) == 0)
        mode = old.st_mode & 07777;
    else
    {
        // umask can only be read by setting it, so it is set and put straight back. For example, a
        // mask of 022 gives mode 0644.
        const mode_t mask = umask(0777);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(file.fd(), mode);
}
} // namespace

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
    // Normalises line endings: each line, CRLF or LF, ends with a single LF, and non-empty text
    // always ends with one. For example, "a\r\nb" becomes "a\nb\n", and empty content gives empty
    // text.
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
    // #target is fixed; the other three values come from the arguments and from the file read.
    variables["#target"] = "realisation";
    variables["#exercice"] = exercise;
    variables["#newInstance"] = text;
    return true;
}

bool velRewriteEnterpriseInfo(wxXmlDocument& document, const wxString& name,
                              const wxString& address, const wxString& id)
{
    wxXmlNode* exercise = velEnterpriseElement(document);
    if (!exercise)
        return false;
    const wxString names[] = {velEnterpriseAttr::name, velEnterpriseAttr::address,
                              velEnterpriseAttr::id};
    const wxString values[] = {name, address, id};
    // Every value is checked before anything is removed, so a refused value leaves the element
    // untouched.
    for (const wxString& value : values)
        if (!velCheckStorableText(value))
            return false;
    // Every copy of each attribute is removed before one is added, so duplicates collapse to a
    // single value.
    for (const wxString& attribute : names)
        while (exercise->DeleteAttribute(attribute))
        {
        }
    for (int i = 0; i < 3; ++i)
        exercise->AddAttribute(names[i], values[i]);
    return true;
}

bool velSetEnterpriseAttribute(wxXmlDocument& document, const wxString& attribute,
                               const wxString& value)
{
    wxXmlNode* exercise = velEnterpriseElement(document);
    if (!exercise)
        return false;
    // Updates the first attribute of that name in place, keeping its position; a missing attribute
    // is added at the end.
    for (wxXmlAttribute* it = exercise->GetAttributes(); it; it = it->GetNext())
        if (it->GetName() == attribute)
        {
            it->SetValue(value);
            return true;
        }
    exercise->AddAttribute(attribute, value);
    return true;
}

// Appends a copy of journal to the book under an id one above both the book's count and every
// numeric child id, then stores that id as the new count. For example, count 3 with child ids 1, 2
// and 5 gives id 6 and count 6. The book owns the copy, and journal itself stays with the caller.
bool doAddJrn(wxXmlNode* journal, wxXmlNode* book)
{
    if (!journal)
    {
        wxLogError("E338a Journal invalide");
        return false;
    }
    if (!book)
    {
        wxLogError("E338b Journal invalide");
        return false;
    }
    if (book->GetName() != "livre_journal")
    {
        wxLogError(wxS("E737 Incohérence interne"));
        return false;
    }
    long count = 0;
    // A missing, unreadable or negative count starts from 0.
    if (!book->GetAttribute("count", "0").ToLong(&count) || count < 0)
        count = 0;
    // Two journals of one id would be one for the queries that name journals by id.
    for (const wxXmlNode* child = book->GetChildren(); child; child = child->GetNext())
    {
        long id = 0;
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetAttribute("id").ToLong(&id))
            count = std::max(count, id);
    }
    const wxString id = wxString::Format("%ld", count + 1);
    auto* copy = new wxXmlNode(*journal);
    // Any id the source journal carried is removed, so the copy has exactly one.
    while (copy->DeleteAttribute("id"))
    {
    }
    copy->AddAttribute("id", id);
    book->AddChild(copy);
    while (book->DeleteAttribute("count"))
    {
    }
    book->AddAttribute("count", id);
    return true;
}

// Writes text in the local encoding to a temporary file beside the target, then renames it over
// the target. The target is therefore either replaced whole or left as it was. Any failure gives
// one of three warnings and returns false.
bool velWriteCsvFile(const wxString& path, const wxString& text)
{
    const wxString cannotCreate = wxString::FromUTF8("Impossible de créer le fichier");
    const wxString cannotWrite = wxString::FromUTF8("Impossible d'écrire dans le fichier");
    const wxString cannotClose = "Impossible de fermer le fichier";
    // Text that the encoding cannot hold is not written in part.
    const wxScopedCharBuffer bytes = text.mb_str(wxConvLocal);
    // A failed conversion gives an empty buffer. Empty text is still accepted and writes an empty
    // file.
    if (!text.empty() && bytes.length() == 0)
    {
        wxLogWarning("%s", cannotWrite);
        return false;
    }
    // In the folder as the system resolves it: a ".." is never taken by its text.
    const wxString resolved = velNameInRealFolder(path);
    if (resolved.empty())
    {
        wxLogWarning("%s", cannotCreate);
        return false;
    }
    const wxFileName target(resolved);
    // A folder at the target path is refused before any temporary file is made.
    if (wxDirExists(target.GetFullPath()))
    {
        wxLogWarning("%s", cannotCreate);
        return false;
    }
    wxFile file;
    wxString temp;
    {
        wxLogNull quiet; // said below in our words
        // The temporary file is hidden in the same folder, with a name such as .out.csv. plus
        // unique characters for out.csv, so the rename stays on one file system.
        temp = wxFileName::CreateTempFileName(
            target.GetPathWithSep() + "." + target.GetFullName() + ".", &file);
    }
    if (temp.empty())
    {
        wxLogWarning("%s", cannotCreate);
        return false;
    }
    // Permissions are set before writing, so the renamed file keeps the replaced file's mode.
    velKeepFileMode(file, target.GetFullPath());
    bool written;
    bool closed;
    {
        wxLogNull quiet;
        written = file.Write(bytes.data(), bytes.length()) == bytes.length();
        // Each step runs only if the previous one succeeded. On any failure the temporary file is
        // closed and removed, and the target stays unchanged.
        closed = written && file.Flush() && file.Close() &&
                 wxRename(temp, target.GetFullPath()) == 0;
        if (!closed)
        {
            file.Close();
            wxRemoveFile(temp);
        }
    }
    // A failed rename is reported with the close message.
    if (!written)
        wxLogWarning("%s", cannotWrite);
    else if (!closed)
        wxLogWarning("%s", cannotClose);
    return closed;
}

const wxArrayString& velCalculatorNames()
{
    // The list is built once, on the first call; its order is the order of preference.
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
    // wxTOKEN_STRTOK skips empty entries between colons.
    const wxArrayString folders = wxStringTokenize(searchPath, ":", wxTOKEN_STRTOK);
    // Names are tried in order across all folders, so an earlier name in any folder wins over a
    // later name in an earlier folder. Relative folders are skipped.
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
    // Qt's path is used only once a QCoreApplication exists.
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
    // The program runs detached and is not waited for; only a failure to start is reported.
    if (QProcess::startDetached(toQt(program), list))
        return true;
    wxLogWarning("%s", wxString::Format(velTranslate("The program %s could not be started."), program));
    return false;
}
