// A session as a user has it, meant for a fresh process each (bench/session.sh): the document
// opened with its main window until the trial balance has loaded, an entry reversed with
// Shift+Delete, then two Ctrl+S. Counters: the wall and CPU time of each step, the first save
// beside the next, and the process's peak memory against the XML's bytes. The document is the
// ".kadu" named by VEL_SESSION_DOCUMENT, with its plain XML beside it (same name, ".xml"), so
// that nothing generated counts in the peak; without it, one is generated here.
#include "velAccounting.h"
#include "velBalance/velBalance.h"
#include "velDocGen.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace
{
double velCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double velPeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The wall and CPU time of a step.
struct velStep
{
    wxStopWatch watch;
    double cpu = velCpuSeconds();
    double wall() const { return watch.TimeInMicro().ToDouble() / 1e6; }
    double used() const { return velCpuSeconds() - cpu; }
};

// The ".kadu" of the session: the named one, or one generated once into the temporary folder.
wxString velSessionDocument(int entries)
{
    if (const char* named = std::getenv("VEL_SESSION_DOCUMENT"))
        return wxString::FromUTF8(named);
    const wxString base =
        wxFileName::GetTempDir() + wxString::Format("/velSessionBench-%d", entries);
    if (!wxFileName::FileExists(base + ".kadu"))
    {
        velDocGenOptions options;
        options.seed = 17;
        options.entryCount = size_t(entries);
        options.year = wxDateTime::Today().GetYear(); // the window opens on today
        const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
        velWriteDocumentFile(*document, base + ".kadu");
        wxFFile xml(base + ".xml", "wb");
        xml.Write(velDocumentToText(*document), wxConvUTF8);
    }
    return base + ".kadu";
}

void velPressKey(velFrame& frame, int id)
{
    wxCommandEvent menu(wxEVT_MENU, id);
    menu.SetEventObject(&frame);
    frame.ProcessWindowEvent(menu);
}

void BM_SessionOpenEditTwoSaves(benchmark::State& state)
{
    const wxString kadu = velSessionDocument(int(state.range(0)));
    const wxString xml = kadu.BeforeLast('.') + ".xml";
    const wxString saved = wxFileName::GetTempDir() + "/velSessionBench-saved.kadu";
    for (auto _ : state)
    {
        velDocManager manager;
        velCreateDocumentTemplate(&manager);
        velStep whole;
        if (!manager.CreateDocument(kadu))
            return state.SkipWithError("the document did not open");
        velFrame* frame = velMainFrame();
        velAccounting* module = frame ? frame->getCompta(false) : nullptr;
        velBalance* balance = module ? module->getBalance() : nullptr;
        if (!balance || !balance->getWebView())
            return state.SkipWithError("no trial balance");
        bool loaded = false;
        const auto onLoaded = [&](wxWebViewEvent& event) {
            loaded = true;
            event.Skip();
        };
        balance->getWebView()->Bind(wxEVT_WEBVIEW_LOADED, onLoaded);
        module->openBal(velTranslate("Trial balance"), false);
        velRunUntil([&] { return loaded; }, 600000);
        balance->getWebView()->Unbind(wxEVT_WEBVIEW_LOADED, onLoaded);
        if (!loaded)
            return state.SkipWithError("the trial balance did not load");
        state.counters["open_s"] = whole.wall();
        state.counters["open_cpu_s"] = whole.used();

        // An edit: the first entry of the largest page reversed.
        velJrn* page = nullptr;
        for (velJrn* candidate : module->getJournalPages())
            if (!page || candidate->getCore()->getArticles().GetCount() >
                             page->getCore()->getArticles().GetCount())
                page = candidate;
        if (!page || page->getCore()->getArticles().IsEmpty())
            return state.SkipWithError("no journal page with entries");
        frame->showPage(page, page->getName(), wxString(), wxNullBitmap);
        velSetCurrentEntry(&page->getCore()->getArticles()[0]);
        velSetCurrentLine(nullptr);
        velPressKey(*frame, 2132);
        wxTheApp->ProcessPendingEvents();

        wxDocument* document = frame->getDocument();
        // A file left there by an earlier run is not the one read: the save would ask about it.
        if (wxFileExists(saved))
            wxRemoveFile(saved);
        document->SetFilename(saved, false);
        for (const char* name : {"first_save", "later_save"})
        {
            document->Modify(true);
            velStep save;
            velPressKey(*frame, 2187);
            state.counters[std::string(name) + "_s"] = save.wall();
            state.counters[std::string(name) + "_cpu_s"] = save.used();
            if (document->IsModified() || !wxFileName::FileExists(saved))
                return state.SkipWithError("the document was not saved");
        }
        state.SetIterationTime(whole.wall());
        const double xmlMiB = double(wxFileName::GetSize(xml).ToDouble()) / (1024.0 * 1024.0);
        state.counters["xml_mib"] = xmlMiB;
        state.counters["peak_mib"] = velPeakMiB();
        state.counters["peak_x_xml"] = xmlMiB > 0 ? velPeakMiB() / xmlMiB : 0;

        const wxWeakRef<velFrame> closing = frame;
        document->Modify(false);
        manager.CloseDocuments(true);
        velRunUntil(
            [&] {
                wxTheApp->ProcessIdle();
                return !closing;
            },
            10000);
    }
    wxRemoveFile(saved);
}
BENCHMARK(BM_SessionOpenEditTwoSaves)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(300000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace
