#include "velStartup.h"

#include "velDocumentFile.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velSaveTarget.h"
#include "velTextFile.h"
#include "velTranslate.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
const char* const velArgNew = "new";
const char* const velArgOpen = "open";
const char* const velArgClient = "client";

// The model folder's new-document template.
const char* const velTemplateName = "template.xml";

void velLogModelMissing(const velSystem& system)
{
    wxLogError("%s", wxString::Format(velTranslate("The presentation model \"%s\" is not "
                                                   "installed. No document was created."),
                                      system.getModelCode()));
}

void velLogTemplateUnreadable(const wxString& path)
{
    wxLogError("%s", wxString::Format(velTranslate("The template \"%s\" of the presentation "
                                                   "model is missing or cannot be read. No "
                                                   "document was created."),
                                      path));
}

bool velIsXml(const wxString& text)
{
    wxStringInputStream in(text);
    wxXmlDocument doc;
    wxLogNull quiet; // the caller reports an unreadable template in its own words
    return doc.Load(in, "UTF-8") && doc.GetRoot();
}
} // namespace

velWayIn velWayInOf(int argc, const char* const* argv)
{
    if (argc < 2 || !argv[1])
        return velWayIn::wizard;
    const char* first = argv[1];
    if (std::strcmp(first, velArgClient) == 0)
        return velWayIn::client;
    if (std::strcmp(first, velArgNew) == 0)
        return velWayIn::newDocument;
    if (std::strcmp(first, velArgOpen) == 0)
        return velWayIn::open;
    return velWayIn::path;
}

void velApplyWayIn(velWayIn way)
{
    switch (way)
    {
    case velWayIn::newDocument:
        velNewDocument = true;
        break;
    case velWayIn::open:
        velOpenDocument = true;
        velLaunch = true;
        break;
    case velWayIn::path:
        velLaunch = true;
        break;
    case velWayIn::client:
        velOffLine = false; // the web ERP shell
        break;
    case velWayIn::wizard:
        break;
    }
}

bool velWayInShowsWizard(velWayIn way)
{
    return way == velWayIn::wizard || way == velWayIn::newDocument;
}

bool velStartsAfterWizard(int loopResult)
{
    return loopResult == velWizardGoOn || velLaunch;
}

wxString velSystemLanguageName()
{
    const int language = wxLocale::GetSystemLanguage();
    if (language == wxLANGUAGE_UNKNOWN || language == wxLANGUAGE_DEFAULT)
        return wxString();
    return wxLocale::GetLanguageCanonicalName(language);
}

void velDeclareCommandLine(wxCmdLineParser& parser)
{
    for (int i = 0; i < 6; ++i)
        parser.AddParam(wxString(), wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
    // Accepted for the users' habits; nothing reads them.
    parser.AddSwitch("o", "ohada", wxS("Démarre KADU pour l'OHADA"));
    parser.AddSwitch("s", "standard", wxS("Démarre KADU en mode standard"));
    parser.AddSwitch("q", "quit", wxS("Met fin à l'exécution du programme"));
    parser.AddSwitch("i", "invisible", wxS("Rend le programme invisible"));
    parser.AddSwitch("r", "reporting", wxS("Démarre KADU en mode Reporting"));
    parser.AddSwitch("c", "crm", wxS("Démarre Active le module CRM"));
}

wxString velStartingFolder()
{
    static const std::string s_folder = [] {
        std::error_code error;
        return std::filesystem::current_path(error).string();
    }();
    return wxString(s_folder.c_str(), wxConvFile);
}

wxArrayString velCommandLineFiles(const wxCmdLineParser& parser, const wxString& folder)
{
    wxArrayString files;
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
    {
        const wxString param = parser.GetParam(i);
        if (param == velArgNew || param == velArgOpen)
            continue;
        // The program works in its own folder: a path typed by the user means the user's.
        // The folder goes in front as text: "link/.." is for the system to resolve, through
        // the link, and not to be squashed.
        if (wxFileName(param).IsAbsolute() || folder.empty())
            files.Add(param);
        else if (folder.EndsWith(wxFileName::GetPathSeparator()))
            files.Add(folder + param);
        else
            files.Add(folder + wxFileName::GetPathSeparator() + param);
    }
    return files;
}

wxString velDocumentDialogFilter()
{
    return velAppName + " (*.kadu)|*.kadu|" + velAppName + " (*.vel)|*.vel";
}

wxString velFileDialogFolderFor(const wxString& documentPath)
{
    // Folders as the system resolves them: a ".." goes up from where a link leads, not by the
    // name's text, and the program folder is recognised under any of its names.
    const auto real = [](const wxString& folder) {
        std::error_code error;
        const std::filesystem::path path =
            std::filesystem::canonical(std::string(folder.fn_str()), error);
        return error ? wxString() : wxString(path.c_str(), wxConvFile);
    };
    const wxString program = velAppDir.empty() ? wxString() : real(velAppDir);
    const auto usable = [&](const wxString& folder) {
        const wxString path = folder.empty() || !wxDirExists(folder) ? wxString() : real(folder);
        const bool apart = program.empty() || (path != program &&
                                               !path.StartsWith(program + wxFILE_SEP_PATH));
        return apart ? path : wxString();
    };
    const wxString documentFolder = usable(wxFileName(documentPath).GetPath());
    if (!documentFolder.empty())
        return documentFolder;
    const wxString documents = usable(wxStandardPaths::Get().GetDocumentsDir());
    if (!documents.empty())
        return documents;
    return wxFileName::GetHomeDir();
}

wxString velNewDocumentTarget(const wxString& chosen, int filterIndex)
{
    // The GTK dialog does not add the selected filter's suffix itself. A name that merely
    // ends with the letters ("Nouvel") gets it too.
    if (chosen.empty() || velHasDocumentSuffix(chosen))
        return chosen;
    return chosen + (filterIndex == 0 ? velSuffixKadu : velSuffixVel);
}

wxString velModelTemplatePath(const velSystem& system, const wxString& instancesDir)
{
    const wxString source = system.getModelSource();
    if (source.empty())
        return wxString();
    const wxString sep(wxFileName::GetPathSeparator());
    const wxString folder = instancesDir + sep + source;
    if (!wxDirExists(folder))
        return wxString();
    return folder + (folder.EndsWith(sep) ? "" : sep) + velTemplateName;
}

namespace
{
// The new document written; a file changed since the question about replacing it (when one was
// asked) is written over only when the user says so.
bool velWriteTemplate(const velSystem& system, const wxString& instancesDir,
                      const wxString& target, const velReplaceQuestion* question,
                      const velSaveQuestions& questions)
{
    const wxString templatePath = velModelTemplatePath(system, instancesDir);
    if (templatePath.empty())
    {
        velLogModelMissing(system);
        return false;
    }
    std::string bytes;
    velFileReading reading;
    {
        wxLogNull quiet; // reported below in our own words
        reading = velReadFileBytes(templatePath, bytes);
    }
    const wxString text = velDecodeText(bytes);
    if (reading != velFileReading::ok || !velIsXml(text))
    {
        velLogTemplateUnreadable(templatePath);
        return false;
    }
    // The writer logs its own failure and leaves no file behind.
    if (!question)
        return velWriteDocumentText(text, target);
    velSaveTarget resolved = velResolveSaveTarget(target);
    if (velSaveDoubtAbout(resolved, velFileStamp(), false, question) == velSaveDoubt::changed &&
        !(questions.changed && questions.changed()))
        return false;
    return velWriteDocumentText(text, resolved, questions);
}
} // namespace

bool velWriteNewDocument(const velSystem& system, const wxString& instancesDir,
                         const wxString& target)
{
    return velWriteTemplate(system, instancesDir, target, nullptr, velSaveQuestions());
}

bool velWriteNewDocument(const velSystem& system, const wxString& instancesDir,
                         const wxString& target, const velReplaceQuestion& question,
                         const velSaveQuestions& questions)
{
    return velWriteTemplate(system, instancesDir, target, &question, questions);
}

void velKeepLocalTimeZone()
{
    if (!std::getenv("TZ"))
    {
        setenv("TZ", ":/etc/localtime", 0);
        tzset();
    }
}
