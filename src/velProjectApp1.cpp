// The application object: start-up, command line and exit.
#include "velProjectApp.h"

#include "velBrowser/velBrowserRuntime.h"
#include "velConvert.h"
#include "velDlg/velLogDialog.h"
#include "velDocument.h"
#include "velGlobals.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velSettings.h"
#include "velStartup.h"
#include "velTranslate.h"
#include "webview_chromium3.h"

#include <QLocale>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/fs_inet.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/snglinst.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/xrc/xmlres.h>

namespace
{
// The lock every process of the program holds for its life.
const char* const velProgramLockName = "VELMORAPC";

wxString velInstancesFolder()
{
    return velAppDir + wxFileName::GetPathSeparator() + "instances";
}
} // namespace

void velInitToolkitValues()
{
    velSetScreenWidth(wxDisplay(0u).GetGeometry().GetWidth());
}

velProjectApp::velProjectApp() = default;

velProjectApp::~velProjectApp()
{
    // OnExit does not run when OnInit failed.
    releaseResources();
}

bool velProjectApp::OnInit()
{
    // Before anything is logged: the target would otherwise be wx's own.
    delete wxLog::SetActiveTarget(new velLogGui);
    velRegisterWebViewBackends();
    if (!wxApp::OnInit())
        return false;
    wxInitAllImageHandlers();
    if (velAppDir.empty())
        velAppDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    SetAppName(velAppName);
    SetUseBestVisual(true);
    velInitToolkitValues();

    velInstanceName = velMakeInstanceName(velAppName, velLoginName());
    // Today, both dates from one moment: a start-up across midnight keeps them in one day.
    velApplyPeriod(velPeriodCause::StartUp, velTodaysPeriod(wxDateTime::UNow()),
                   velOpeningBalance());
    enterInstancesFolder();
    velTempPrefix = velMakeTempPrefix(velInstanceName);
    m_checker = std::make_unique<wxSingleInstanceChecker>();
    velStartInstance(*m_checker, velInstanceName, velInstancesFolder(), velTempPrefix);
    m_namedLock = std::make_unique<velNamedLock>(velLockFolder(), velProgramLockName);

    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxFileSystem::AddHandler(new wxInternetFSHandler);
    wxXmlResource::Get()->InitAllHandlers();

    velInstallSettingsStore();
    setUpLanguages();
    enterInstancesFolder();
    velServerBaseUrl = wxConfigBase::Get()->Read(velKeyServerBaseUrl, velServerBaseUrl);

    const bool started = velOffLine ? startDesktop() : velStartWebErp();
    if (!started)
        wxLog::FlushActive(); // the user sees why before the process ends
    return started;
}

int velProjectApp::OnExit()
{
    releaseResources();
    return wxApp::OnExit();
}

void velProjectApp::releaseResources()
{
    velShutdownBrowserRuntime();
    m_printer.reset();
    delete m_docManager; // with its documents and templates
    m_docManager = nullptr;
    m_docTemplate = nullptr;
    // Never the files of a running process: another start of the same user may still use its own.
    velEndInstance(velInstancesFolder(), velTempPrefix);
    m_namedLock.reset();
    m_checker.reset();
}

void velProjectApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    velDeclareCommandLine(parser);
}

bool velProjectApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_files = velCommandLineFiles(parser, velStartingFolder());
    if (parser.GetParamCount() > 0)
        velHasParameters = true;
    return wxApp::OnCmdLineParsed(parser);
}

void velProjectApp::enterInstancesFolder()
{
    velChangeDir(velInstancesFolder() + "/",
                 wxS("Erreur de d'incohérence interne n°3847, impossible de changer le "
                     "repertoire courrant."),
                 wxS("Erreur de d'incohérence interne n°3848, impossible de changer le "
                     "repertoire courrant."));
}

void velProjectApp::setUpLanguages()
{
    if (velHasParameters)
    {
        // The wizard did not run: this run chooses the language and loads the catalogue.
        if (velCurrentLanguage.empty())
            velCurrentLanguage = wxConfigBase::Get()->Read(velKeyCurrentLanguage, wxString());
        if (velCurrentLanguage.empty())
            velCurrentLanguage = velSystemLanguageName();
        if (velCurrentLanguage.empty())
            velCurrentLanguage = velDefaultLanguage;
        updateTranslations();
        initReferentiels();
        initPlans();
    }
    else
    {
        updateTranslations();
    }

    velSetUpToolkitLanguage(m_locale);
    QLocale::setDefault(QLocale(velWxStringToQString(velCurrentLanguage)));
}

void velSetUpToolkitLanguage(wxLocale& locale)
{
    const wxString sep(wxFileName::GetPathSeparator());
    wxLocale::AddCatalogLookupPathPrefix(velAppDir + sep + "locales" + sep);
    const wxString prefix = velCurrentLanguage.BeforeFirst('_');
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(velCurrentLanguage);
    // Only a locale the system has: initialising another one fails with an error box.
    if (prefix != "ar" && info && wxLocale::IsAvailable(info->Language))
        locale.Init(info->Language, wxLOCALE_LOAD_DEFAULT);
    if (!wxTranslations::Get())
    {
        // Without the system's locale the toolkit's own texts still follow the language.
        auto* translations = new wxTranslations;
        translations->SetLanguage(velCurrentLanguage);
        wxTranslations::Set(translations);
        translations->AddStdCatalog();
    }
    wxTranslations::Get()->AddCatalog(prefix);
}
