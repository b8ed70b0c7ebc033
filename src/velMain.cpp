// The process entry: the browser sub-process check, the Qt side with its wizard, then the wx
// side, all on the main thread.
#include "velBrowser/velBrowserRuntime.h"
#include "velGlobals.h"
#include "velProjectApp.h"
#include "velQApplication.h"
#include "velStartup.h"
#include "velToolkitLeaks.h"
#include "velWizard.h"

#include <QApplication>

#include <memory>

namespace
{
// The application-creation hook that wxEntry calls: the toolkit's build check, naming the
// program, then the application object.
wxAppConsole* velCreateApp()
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, velAppName.utf8_str().data());
    return new velProjectApp;
}

wxAppInitializer velAppInitializer(velCreateApp);
} // namespace

velProjectApp& wxGetApp()
{
    return *static_cast<velProjectApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv)
{
    velKeepLocalTimeZone(); // before any date is read
    velStartingFolder();    // before the Qt side moves to the program folder
    const int subProcess = velBrowserSubProcessEntry(argc, argv);
    if (subProcess >= 0)
        return subProcess;

    initQt(argc, argv);
    const velWayIn way = velWayInOf(argc, argv);
    velApplyWayIn(way);
    if (velWayInShowsWizard(way))
    {
        const std::unique_ptr<velWizard> wizard(showWizard());
        const int result = QApplication::exec();
        if (!velStartsAfterWizard(result))
            return result;
    }
    return wxEntry(argc, argv);
}
