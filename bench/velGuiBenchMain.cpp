// Main of the window benchmarks: both toolkits on this thread as the program starts them, the
// program folder of the build, its catalogue and English texts.
#include "velGlobals.h"
#include "velInstance.h"
#include "velReferentiel.h"
#include "velTranslate.h"
#include "webview_chromium3.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/init.h>

#include <clocale>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QApplication qtApp(argc, argv);
    wxApp::SetInstance(new wxApp);
    wxTheApp->SetAppName(velAppName);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    // Both toolkits set the user's locale; documents are read in the C locale.
    std::setlocale(LC_ALL, "C");
    wxInitAllImageHandlers();
    velRegisterWebViewBackends();
    velAppDir = VEL_PROGRAM_DIR;
    velCurrentLanguage = "en_US";
    updateTranslations();
    initReferentiels();
    wxSetWorkingDirectory(velAppDir + "/instances");
    velUserStartDate.ResetTime();
    velTempPrefix = "tmp.norsalis-bench.";

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    velRemoveOwnTempFiles();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
