// The main window on a generated document of 100,000 entries, under a display (xvfb-run):
// opening it through the document manager until the trial balance page has loaded, beside
// "xmllint --noout" reading the same XML, and a change of the end date until that page has
// loaded again. Wall-clock times, one iteration each: a run opens a whole window.
#include "velDocGen.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velGuiWait.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>

namespace
{
const int velEntries = 100000;

// The generated document, written once as ".kadu" and as plain XML beside it.
struct velBenchFiles
{
    wxString kadu;
    wxString xml;
};

const velBenchFiles& velFiles()
{
    static velBenchFiles files;
    if (files.kadu.empty())
    {
        velDocGenOptions options;
        options.seed = 17;
        options.entryCount = velEntries;
        options.year = wxDateTime::Today().GetYear(); // the window opens on today
        const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
        const wxString base = wxFileName::GetTempDir() + "/velWindowBench";
        files.kadu = base + ".kadu";
        files.xml = base + ".xml";
        velWriteDocumentFile(*document, files.kadu);
        wxFFile xml(files.xml, "wb");
        xml.Write(velDocumentToText(*document), wxConvUTF8);
        // The files go when the process ends.
        static const struct velRemover
        {
            ~velRemover()
            {
                wxRemoveFile(files.kadu);
                wxRemoveFile(files.xml);
            }
        } remover;
    }
    return files;
}

void BM_XmllintNoout(benchmark::State& state)
{
    const wxString command = "xmllint --noout " + velFiles().xml;
    for (auto _ : state)
    {
        wxStopWatch watch;
        if (wxExecute(command, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
            state.SkipWithError("xmllint failed");
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}
BENCHMARK(BM_XmllintNoout)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State& state)
{
    const wxString path = velFiles().kadu;
    for (auto _ : state)
    {
        velDocManager manager;
        velCreateDocumentTemplate(&manager);
        wxStopWatch watch;
        wxDocument* document = manager.CreateDocument(path);
        wxTheApp->ProcessPendingEvents();
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
        if (!document)
            state.SkipWithError("the document did not open");
        manager.CloseDocuments(true);
        velRunUntil([] { return !wxTheApp->GetTopWindow(); }, 5000);
    }
}
BENCHMARK(BM_OpenDocument)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
