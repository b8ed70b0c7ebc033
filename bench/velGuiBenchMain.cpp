// Main of the window benchmarks: both toolkits on this thread as the program starts them, the
// program folder of the build, its catalogue and English texts, and no message box.
#include "velGlobals.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velTranslate.h"
#include "velWxStart.h"
#include "webview_chromium3.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QApplication qtApp(argc, argv);
    if (!velStartWx(argc, argv))
        return 2;
    wxInitAllImageHandlers();
    // Notices go to the error stream: a message box would wait for a click that never comes.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    velRegisterWebViewBackends();
    velAppDir = VEL_PROGRAM_DIR;
    velCurrentLanguage = "en_US";
    updateTranslations();
    initReferentiels();
    wxSetWorkingDirectory(velAppDir + "/instances");
    velApplyPeriod(velPeriodCause::StartUp, velTodaysPeriod(wxDateTime::UNow()),
                   velOpeningBalance());
    velTempPrefix = "tmp.norsalis-bench.";

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    velRemoveOwnTempFiles();
    wxTheApp->ProcessIdle();
    velStopWx();
    return 0;
}
