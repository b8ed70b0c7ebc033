// The wx side of a test or benchmark main, after its Qt application object: a wx application on
// this thread, as the program starts it, and its end.
#pragma once

#include "velGlobals.h"

#include <wx/app.h>
#include <wx/init.h>

#include <clocale>

/// Starts the wx application; false when it cannot start. The process locale is C afterwards.
inline bool velStartWx(int& argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    wxTheApp->SetAppName(velAppName);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return false;
    // Both toolkits set the user's locale; stored amounts and dates are read in the C locale.
    std::setlocale(LC_ALL, "C");
    return true;
}

/// Ends the wx application started by velStartWx.
inline void velStopWx()
{
    wxTheApp->OnExit();
    wxEntryCleanup();
}
