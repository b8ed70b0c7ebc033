// The main window on a generated document, under a display (xvfb-run): opening it through the
// document manager until the trial balance page has loaded, at 10,000, 30,000 and 100,000
// entries beside "xmllint --noout" reading the same XML; and at 100,000 entries a change of
// the end date until that page has loaded again, and two keys through the dispatcher:
// Shift+Delete reversing an entry of a journal page, Ctrl+S saving the document. Wall-clock
// times; each run of the first two opens or reads the whole document.
#include "velAccounting.h"
#include "velBrowser/velBrowser.h"
#include "velBalance/velBalance.h"
#include "velDocGen.h"
#include "velDocument.h"
#include "velFrame/velCageControl.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"
#include "webview_chromium3.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/webview.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>

namespace
{
// The size of the documents of the benchmarks that take no size.
const int velEntries = 100000;

// The generated document, written once as ".kadu" and as plain XML beside it.
struct velBenchFiles
{
    wxString kadu;
    wxString xml;
};

const velBenchFiles& velFiles(int entries = velEntries)
{
    static std::map<int, velBenchFiles> sizes;
    velBenchFiles& files = sizes[entries];
    if (files.kadu.empty())
    {
        velDocGenOptions options;
        options.seed = 17;
        options.entryCount = size_t(entries);
        options.year = wxDateTime::Today().GetYear(); // the window opens on today
        const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
        const wxString base = wxFileName::GetTempDir() + wxString::Format("/velWindowBench-%d", entries);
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
                for (const auto& size : sizes)
                {
                    wxRemoveFile(size.second.kadu);
                    wxRemoveFile(size.second.xml);
                }
            }
        } remover;
    }
    return files;
}

// The sizes of the open and of xmllint beside it.
void velSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(30000)->Arg(100000);
    benchmark->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

void BM_XmllintNoout(benchmark::State& state)
{
    const wxString command = "xmllint --noout " + velFiles(int(state.range(0))).xml;
    for (auto _ : state)
    {
        wxStopWatch watch;
        if (wxExecute(command, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
            state.SkipWithError("xmllint failed");
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}
BENCHMARK(BM_XmllintNoout)->Apply(velSizes);

// The trial balance page of the main window's realised module; null without one.
velBalance* velTrialBalance()
{
    velFrame* frame = velMainFrame();
    velAccounting* module = frame ? frame->getCompta(false) : nullptr;
    return module ? module->getBalance() : nullptr;
}

// Runs the action, then the event loop until the page's view has loaded; the wall time taken,
// or a negative time when the view did not load within ten minutes.
double velUntilLoaded(wxWebView* view, const std::function<void()>& action)
{
    bool loaded = false;
    const auto onLoaded = [&](wxWebViewEvent& event) {
        loaded = true;
        event.Skip();
    };
    view->Bind(wxEVT_WEBVIEW_LOADED, onLoaded);
    wxStopWatch watch;
    action();
    velRunUntil([&] { return loaded; }, 600000);
    const double seconds = watch.TimeInMicro().ToDouble() / 1e6;
    view->Unbind(wxEVT_WEBVIEW_LOADED, onLoaded);
    return loaded ? seconds : -1;
}

// Whether the screen shows anything but a white page where the view's engine draws: the frame
// check, read from the display.
bool velViewPainted(wxWebView* view)
{
    auto* chromium = dynamic_cast<wxWebViewChromium*>(view);
    auto* browser = chromium ? static_cast<velBrowser*>(chromium->GetNativeBackend()) : nullptr;
    wxWindow* inner = browser ? browser->GetHost()->GetWindowHandle() : nullptr;
    auto* engine = dynamic_cast<wxWebView*>(inner);
    auto* widget = engine ? static_cast<GtkWidget*>(engine->GetNativeBackend()) : nullptr;
    if (!widget || !gtk_widget_get_mapped(widget))
        return false;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0;
    if (!gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y))
        return false;
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    GdkPixbuf* pixels =
        width > 0 && height > 0
            ? gdk_pixbuf_get_from_window(gtk_widget_get_window(top), x, y, width, height)
            : nullptr;
    if (!pixels)
        return false;
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    bool painted = false;
    for (int row = 0; row < height && !painted; ++row)
        for (int column = 0; column < width && !painted; ++column)
        {
            const guchar* p = data + row * stride + column * channels;
            painted = p[0] != 255 || p[1] != 255 || p[2] != 255;
        }
    g_object_unref(pixels);
    return painted;
}

// Opens the document with its main window and shows the trial balance: the time from the
// document manager's open until the page has loaded, and until it is painted.
struct velOpenWindow
{
    velDocManager manager;
    double seconds = -1; // the whole
    double opened = -1;  // the document and its window, until the initialisation's end
    double painted = -1; // until the screen shows the page

    explicit velOpenWindow(int entries = velEntries)
    {
        velCreateDocumentTemplate(&manager);
        const wxString path = velFiles(entries).kadu; // generated outside the timing
        wxStopWatch watch;
        if (!manager.CreateDocument(path))
            return;
        opened = watch.TimeInMicro().ToDouble() / 1e6;
        velBalance* balance = velTrialBalance();
        if (!balance || !balance->getWebView())
            return;
        const double shown = velUntilLoaded(balance->getWebView(), [] {
            velMainFrame()->getCompta(false)->openBal(velTranslate("Trial balance"), false);
        });
        if (shown < 0)
            return;
        seconds = watch.TimeInMicro().ToDouble() / 1e6;
        if (velRunUntil([&] { return velViewPainted(balance->getWebView()); }, 60000))
            painted = watch.TimeInMicro().ToDouble() / 1e6;
    }
    ~velOpenWindow()
    {
        // The window asks its manager for events until it is deleted: it must go first.
        const wxWeakRef<velFrame> frame = velMainFrame();
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        velRunUntil([&] {
            wxTheApp->ProcessIdle();
            return !frame;
        }, 10000);
    }
};

void BM_OpenDocumentToTrialBalance(benchmark::State& state)
{
    for (auto _ : state)
    {
        velOpenWindow window(int(state.range(0)));
        if (window.seconds < 0)
            return state.SkipWithError("the document or its trial balance did not open");
        state.SetIterationTime(window.seconds);
        state.counters["window_s"] = window.opened;
        state.counters["page_s"] = window.seconds - window.opened;
        // The blank stretch between the page's load event and its first frame.
        state.counters["blank_s"] = window.painted < 0 ? -1 : window.painted - window.seconds;
        state.counters["painted_s"] = window.painted;
    }
}
BENCHMARK(BM_OpenDocumentToTrialBalance)->Apply(velSizes);

// With the trial balance shown, the end picker moved back and forth within the exercise: the
// journals are posted again and the page reloads.
void BM_EndDateChangeReloadsTheTrialBalance(benchmark::State& state)
{
    velOpenWindow window;
    if (window.seconds < 0)
        return state.SkipWithError("the document or its trial balance did not open");
    velFrame* frame = velMainFrame();
    wxDatePickerCtrl* picker = frame->getCageControl()->endDatePicker;
    const int year = wxDateTime::Today().GetYear();
    const wxDateTime days[] = {wxDateTime(30, wxDateTime::Jun, year),
                               wxDateTime(31, wxDateTime::Oct, year)};
    int turn = 0;
    for (auto _ : state)
    {
        const wxDateTime day = days[++turn % 2];
        const double seconds = velUntilLoaded(velTrialBalance()->getWebView(), [&] {
            picker->SetValue(day);
            wxDateEvent event(picker, day, wxEVT_DATE_CHANGED);
            picker->GetEventHandler()->ProcessEvent(event);
        });
        if (seconds < 0)
            return state.SkipWithError("the trial balance did not reload");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_EndDateChangeReloadsTheTrialBalance)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A key of the window as the toolkit sends it: a menu event of the accelerator's id.
void velPressKey(velFrame& frame, int id)
{
    wxCommandEvent menu(wxEVT_MENU, id);
    menu.SetEventObject(&frame);
    frame.ProcessWindowEvent(menu);
}

// Shift+Delete on the largest journal page, its first entry selected: the reversing entry is
// added and the page rebuilt before the dispatch returns.
void BM_ShiftDeleteReversesAnEntry(benchmark::State& state)
{
    velOpenWindow window;
    if (window.seconds < 0)
        return state.SkipWithError("the document or its trial balance did not open");
    velFrame* frame = velMainFrame();
    velJrn* page = nullptr;
    for (velJrn* candidate : frame->getCompta(false)->getJournalPages())
        if (!page || candidate->getCore()->getArticles().GetCount()
                         > page->getCore()->getArticles().GetCount())
            page = candidate;
    if (!page || page->getCore()->getArticles().IsEmpty())
        return state.SkipWithError("no journal page with entries");
    frame->showPage(page, page->getName(), wxString(), wxNullBitmap);
    velArticle* entry = &page->getCore()->getArticles()[0];
    state.counters["entries"] = double(page->getCore()->getArticles().GetCount());
    for (auto _ : state)
    {
        velSetCurrentEntry(entry);
        velSetCurrentLine(nullptr);
        wxStopWatch watch;
        velPressKey(*frame, 2132);
        wxTheApp->ProcessPendingEvents();
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}
BENCHMARK(BM_ShiftDeleteReversesAnEntry)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Ctrl+S with the document modified, until the file is written.
void BM_CtrlSSavesTheDocument(benchmark::State& state)
{
    velOpenWindow window;
    if (window.seconds < 0)
        return state.SkipWithError("the document or its trial balance did not open");
    velFrame* frame = velMainFrame();
    wxDocument* document = frame->getDocument();
    const wxString path = wxFileName::GetTempDir() + "/velWindowBench-saved.kadu";
    // A file left there by an earlier run is not the one read: the save would ask about it.
    if (wxFileExists(path))
        wxRemoveFile(path);
    document->SetFilename(path, false);
    for (auto _ : state)
    {
        document->Modify(true);
        wxStopWatch watch;
        velPressKey(*frame, 2187);
        const double seconds = watch.TimeInMicro().ToDouble() / 1e6;
        if (document->IsModified() || !wxFileName::FileExists(path))
            return state.SkipWithError("the document was not saved");
        state.SetIterationTime(seconds);
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_CtrlSSavesTheDocument)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
} // namespace
