// An import whose entries name a new journal each, from 500 to 8,000 journals, into a document
// opened in its main window, under a display (xvfb-run): from the file read to the journals'
// tabs and navigation nodes made and the window drawn again. The cost per journal
// (per_journal_ms) must stay the same; bench/cold.sh runs each size in a fresh process.
#include "velAccounting.h"
#include "velAUI/velAuiNotebook.h"
#include "velDocGen.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "veljournal/velJrn.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/weakref.h>

#include <memory>

namespace
{
// A small document of the current year (the window opens on today), written once.
const wxString& velSmallDocument()
{
    static wxString path;
    if (path.empty())
    {
        velDocGenOptions options;
        options.seed = 29;
        options.entryCount = 200;
        options.year = wxDateTime::Today().GetYear();
        path = wxFileName::GetTempDir() + "/velJrnImportWindowBench.kadu";
        velWriteDocumentFile(*velGenerateDocument(options), path);
    }
    return path;
}

// A "velmora" file of two lines per journal, one entry in each of "Import 00001" and on.
wxString velImportFile(size_t journals)
{
    const wxString path =
        wxFileName::GetTempDir() + wxString::Format("/velJrnImportWindowBench-%zu.csv", journals);
    const wxString day = wxDateTime::Today().Format("%Y-%m-%d");
    wxString text;
    for (size_t i = 0; i < journals; ++i)
    {
        const wxString number = wxString::Format("%05zu", i + 1);
        text << day << ";6011;1200.50;D;FA-" << number << ";Achat " << number << ";FA-" << number
             << ";Import " << number << "\n";
        text << day << ";4011;1200.50;C;FA-" << number << ";Achat " << number << ";FA-" << number
             << ";Import " << number << "\n";
    }
    wxFFile file(path, "wb");
    file.Write(text, wxConvUTF8);
    return path;
}

void BM_ImportIntoNewJournalsWithWindow(benchmark::State& state)
{
    const size_t journals = size_t(state.range(0));
    const wxString file = velImportFile(journals);
    for (auto _ : state)
    {
        velDocManager manager;
        velCreateDocumentTemplate(&manager);
        if (!manager.CreateDocument(velSmallDocument()))
            return state.SkipWithError("the document did not open");
        velFrame* frame = velMainFrame();
        velAccounting* module = frame ? frame->getCompta(false) : nullptr;
        if (!module)
            return state.SkipWithError("no accounting module");
        wxTheApp->ProcessPendingEvents();
        const size_t before = module->getJournalPages().size();
        const size_t tabs = frame->getNotebook()->GetPageCount();

        wxStopWatch watch;
        const bool imported = module->importEcritures("velmora", file);
        wxTheApp->ProcessPendingEvents();
        frame->Update();
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);

        if (!imported || module->getJournalPages().size() != before + journals ||
            frame->getNotebook()->GetPageCount() != tabs + journals)
            state.SkipWithError("the import did not give each journal its page and tab");
        state.counters["per_journal_ms"] = watch.TimeInMicro().ToDouble() / 1e3 / double(journals);

        // The window asks its manager for events until it is deleted: it must go first.
        const wxWeakRef<velFrame> closing = frame;
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        velRunUntil([&] {
            wxTheApp->ProcessIdle();
            return !closing;
        }, 60000);
    }
    wxRemoveFile(file);
}
BENCHMARK(BM_ImportIntoNewJournalsWithWindow)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(8000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
