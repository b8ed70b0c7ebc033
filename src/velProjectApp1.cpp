#include "velProjectApp.h"

#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/display.h>
#include <wx/stdpaths.h>


void velInitToolkitValues()
{
    const int language = wxLocale::GetSystemLanguage();
    velCurrentLanguage = language == wxLANGUAGE_UNKNOWN
                             ? velDefaultLanguage
                             : wxLocale::GetLanguageCanonicalName(language);
    velSetScreenWidth(wxDisplay(0u).GetGeometry().GetWidth());
}

bool velProjectApp::OnInit()
{
    SetAppName(velAppName);
    if (velAppDir.empty())
        velAppDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    velInitToolkitValues();
    velUserStartDate.ResetTime();
    updateTranslations();
    return true;
}

int velProjectApp::OnRun()
{
    // Nothing to show yet: the program starts, settles its values and ends.
    return 0;
}
