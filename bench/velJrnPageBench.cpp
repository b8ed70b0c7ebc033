// A journal page of 100,000 entries in its main window, under a display (xvfb-run): the
// page made and shown with its first refresh (beside "xmllint --noout" reading the same XML),
// the view scrolled to its end, one line's amount edited through the model until the page is
// refreshed and drawn (goal: under 100 ms), and the journal's report text. Wall-clock times.
#include "velAccounting.h"
#include "velDocGen.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velAUI/velAuiNotebook.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"
#include "webview_chromium3.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>

namespace
{
const int velJournalEntries = 100000;
const int velJournalYear = 2016;

// The generated document with every entry in "Journal des achats", as ".kadu" and as XML.
struct velJournalFiles
{
    wxString kadu;
    wxString xml;
    velJournalFiles()
    {
        velDocGenOptions options;
        options.seed = 23;
        options.entryCount = velJournalEntries;
        options.year = velJournalYear;
        options.oneJournal = true;
        const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
        const wxString base = wxFileName::GetTempDir() + "/velJrnPageBench";
        kadu = base + ".kadu";
        xml = base + ".xml";
        velWriteDocumentFile(*document, kadu);
        wxFFile file(xml, "wb");
        file.Write(velDocumentToText(*document), wxConvUTF8);
    }
    ~velJournalFiles()
    {
        wxRemoveFile(kadu);
        wxRemoveFile(xml);
    }
};

const velJournalFiles& velFiles()
{
    static const velJournalFiles files;
    return files;
}

// The document opened in its main window, over its year; the purchases journal's page. Each
// benchmark opens it before its timings and closes it after them.
struct velOpenedJournal
{
    wxLogStderr m_log; // no message box stops a run
    wxLog* m_previousLog = nullptr;
    velDocManager manager{0, true};
    velFrame* frame = nullptr;
    velJrn* page = nullptr;

    velOpenedJournal()
    {
        wxSetWorkingDirectory(VEL_PROGRAM_DIR "/instances");
        initReferentiels();
        velRegisterWebViewBackends();
        m_previousLog = wxLog::SetActiveTarget(&m_log);
        velCreateDocumentTemplate(&manager);
        manager.CreateDocument(velFiles().kadu);
        frame = dynamic_cast<velFrame*>(wxTheApp->GetTopWindow());
        if (!frame)
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->setStartDate(wxDateTime(2, wxDateTime::Jan, velJournalYear));
        frame->setDate(wxDateTime(31, wxDateTime::Dec, velJournalYear, 12));
        frame->doDateChanged();
        frame->doStartDateChanged();
        for (velJrn* each : frame->getCompta(false)->getJournalPages())
            if (each->getName() == "Journal des achats")
                page = each;
    }
    ~velOpenedJournal()
    {
        for (wxDocument* document : manager.GetDocumentsVector())
            document->Modify(false);
        manager.CloseDocuments(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxLog::SetActiveTarget(m_previousLog);
    }
    /// The purchases journal's page shown; null, the run skipped, without one.
    velJrn* showPage(benchmark::State& state)
    {
        if (!page)
        {
            state.SkipWithError("no journal page");
            return nullptr;
        }
        show(page);
        return page;
    }
    /// Shows the page as its navigation node does, and lets the view draw.
    void show(velJrn* shown)
    {
        frame->showPage(shown, "Journal des achats", wxString(), wxNullBitmap);
        shown->getDataView()->Update();
        wxTheApp->ProcessPendingEvents();
    }
};

double velSeconds(const wxStopWatch& watch)
{
    return watch.TimeInMicro().ToDouble() / 1e6;
}

void BM_JournalXmllintNoout(benchmark::State& state)
{
    const wxString command = "xmllint --noout " + velFiles().xml;
    for (auto _ : state)
    {
        wxStopWatch watch;
        if (wxExecute(command, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
            state.SkipWithError("xmllint failed");
        state.SetIterationTime(velSeconds(watch));
    }
}

// A new page of the journal, shown with its first refresh (chart tree filled, rows built and
// drawn); the module's page takes the journal back afterwards.
void BM_JournalPageFirstRefresh(benchmark::State& state)
{
    velOpenedJournal opened;
    if (!opened.page)
    {
        state.SkipWithError("no journal page");
        return;
    }
    velJrnCore* core = opened.page->getCore();
    for (auto _ : state)
    {
        wxStopWatch watch;
        auto* page = new velJrn(opened.frame->getNotebook(), core);
        opened.frame->getNotebook()->AddPage(page, "Journal des achats", false);
        opened.show(page);
        state.SetIterationTime(velSeconds(watch));
        state.counters["rows"] = page->getModel()->GetCount();
        opened.frame->getNotebook()->DeletePage(
            size_t(opened.frame->getNotebook()->GetPageIndex(page)));
        core->setDisplay(opened.page);
    }
    state.counters["entries"] = double(core->getArticles().GetCount());
}

// More rows than the view shows at once (the native view does not tell its count per page).
const unsigned velRowsInSight = 60;

// Runs the toolkit's events until the view's first row in sight is at least that row.
bool velWaitForTop(wxDataViewCtrl* view, velArticleModel* model, unsigned row)
{
    wxStopWatch watch;
    while (watch.Time() < 5000)
    {
        const wxDataViewItem top = view->GetTopItem();
        if (top.IsOk() && model->GetRow(top) >= row)
            return true;
        wxTheApp->Yield(true);
    }
    return false;
}

// The view moved from its first row to its last, until the last rows are in sight.
void BM_JournalPageScrollToEnd(benchmark::State& state)
{
    velOpenedJournal opened;
    velJrn* page = opened.showPage(state);
    if (!page)
        return;
    wxDataViewCtrl* view = page->getDataView();
    velArticleModel* model = page->getModel();
    const unsigned last = model->GetCount() - 1;
    for (auto _ : state)
    {
        view->EnsureVisible(model->GetItem(0));
        velWaitForTop(view, model, 0);
        wxStopWatch watch;
        view->EnsureVisible(model->GetItem(last));
        if (!velWaitForTop(view, model, last - velRowsInSight))
            state.SkipWithError("the view did not reach its end");
        view->Update();
        state.SetIterationTime(velSeconds(watch));
    }
}

// One line's amount typed into the view's model, until the page is refreshed and drawn.
void BM_JournalPageEditAmount(benchmark::State& state)
{
    velOpenedJournal opened;
    velJrn* page = opened.showPage(state);
    if (!page)
        return;
    velArticleModel* model = page->getModel();
    // The first debit line of an expanded entry.
    unsigned row = 0;
    while (row < model->GetCount() &&
           !(model->getTable()[row].kind == velJrnRowKind::line &&
             model->getTable()[row].line->type == 0))
        ++row;
    if (row == model->GetCount())
    {
        state.SkipWithError("no line shown");
        return;
    }
    velMouvement* line = model->getTable()[row].line;
    const wxString amounts[] = {"1000", "2000"};
    int turn = 0;
    for (auto _ : state)
    {
        const wxDataViewItem item = model->GetItem(row);
        page->getDataView()->Select(item);
        wxStopWatch watch;
        model->ChangeValue(wxVariant(amounts[++turn % 2]), item, velColDebit);
        wxTheApp->ProcessPendingEvents(); // the refresh the edit asked for
        page->getDataView()->Update();
        state.SetIterationTime(velSeconds(watch));
        if (line->getValue() != amounts[turn % 2])
            state.SkipWithError("the amount was not stored");
    }
    state.counters["rows"] = model->GetCount();
}

// The report text of the journal's 100,000 entries, as the "View" page asks for it.
void BM_JournalReportText(benchmark::State& state)
{
    velOpenedJournal opened;
    if (!opened.page)
    {
        state.SkipWithError("no journal page");
        return;
    }
    const velArticlePtrArray& rows = opened.page->getCore()->getRows();
    for (auto _ : state)
    {
        wxString code, exportText;
        wxStopWatch watch;
        velJrnReportTexts(velCurrentJrnReportHeading(opened.page->getName()), rows,
                          opened.page->getAccountNames(), &code, &exportText);
        state.SetIterationTime(velSeconds(watch));
        state.counters["MB of text"] = double(code.length()) / 1e6;
    }
}

BENCHMARK(BM_JournalXmllintNoout)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalPageFirstRefresh)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalPageScrollToEnd)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalPageEditAmount)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalReportText)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
