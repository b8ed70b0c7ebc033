// A line added on a journal page of 100,000 entries through the chart: the account activated,
// the amount dialog answered by a test hook, the line added and the page refreshed. Wall-clock
// time of the whole, under a display (xvfb-run).
#include "velAccounting.h"
#include "velAnswerModal.h"
#include "velDocGen.h"
#include "velDocument.h"
#include "velDlg/velDebitOrCreditDialog.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velTreeCtrlBase.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>
#include <wx/dataview.h>
#include <wx/weakref.h>

#include <memory>
#include <vector>

namespace
{
// The generated document of one journal, written once; it goes when the process ends.
wxString velOneJournalFile(size_t entries)
{
    static wxString path;
    if (path.empty())
    {
        velDocGenOptions options;
        options.seed = 23;
        options.entryCount = entries;
        options.oneJournal = true;
        options.year = wxDateTime::Today().GetYear(); // the window opens on today
        const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
        path = wxFileName::GetTempDir() + "/velJrnEditBench.kadu";
        velWriteDocumentFile(*document, path);
        static const struct velRemover
        {
            ~velRemover() { wxRemoveFile(path); }
        } remover;
    }
    return path;
}

void BM_LineAddedThroughTheAmountDialog(benchmark::State& state)
{
    velDocManager manager;
    velCreateDocumentTemplate(&manager);
    if (!manager.CreateDocument(velOneJournalFile(size_t(state.range(0)))))
        return state.SkipWithError("the document did not open");
    velFrame* frame = velMainFrame();
    velAccounting* module = frame ? frame->getCompta(false) : nullptr;
    velJrn* jrn = module && !module->getJournalPages().empty() ? module->getJournalPages()[0]
                                                                : nullptr;
    if (!jrn)
        return state.SkipWithError("no journal page");
    frame->showPage(jrn, jrn->getName(), wxString(), wxNullBitmap);
    jrn->getDataView()->Select(jrn->getModel()->GetItem(0));
    jrn->saveSelection();
    velArticle* entry = velCurrentArticle;
    if (!entry)
        return state.SkipWithError("no entry shown");

    // The leaf accounts of the chart tree that the entry does not use yet, one per run.
    auto* tree = dynamic_cast<wxTreeListCtrl*>(jrn->getAccountsTree()->getWindow());
    std::vector<wxTreeListItem> leaves;
    for (wxTreeListItem item = tree->GetFirstItem(); item.IsOk(); item = tree->GetNextItem(item))
    {
        auto* data = dynamic_cast<velAccountData*>(tree->GetItemData(item));
        bool used = false;
        for (size_t i = 0; data && i < entry->mouvements.GetCount(); ++i)
            used = used || entry->mouvements[i].getNumber() == data->getNum();
        if (data && !used && frame->isDebitPossible(data->getNum()))
            leaves.push_back(item);
    }
    size_t next = 0;
    for (auto _ : state)
    {
        if (next == leaves.size())
            return state.SkipWithError("out of accounts");
        // The activation as the chart's view sends it on a double click.
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_ACTIVATED, tree->GetDataView(),
                              wxDataViewItem(leaves[next++].GetID()));
        wxStopWatch watch;
        wxTEST_DIALOG(tree->GetDataView()->GetEventHandler()->ProcessEvent(event),
                      velAnswerModal<velDebitOrCreditDialog>([](velDebitOrCreditDialog* dialog) {
                          dialog->getDebitField()->ChangeValue("12.5");
                          return wxID_OK;
                      }));
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
    state.counters["lines"] = double(entry->mouvements.GetCount());

    const wxWeakRef<velFrame> window = frame;
    for (wxDocument* document : manager.GetDocumentsVector())
        document->Modify(false);
    manager.CloseDocuments(true);
    velRunUntil([&] {
        wxTheApp->ProcessIdle();
        return !window;
    }, 10000);
}
BENCHMARK(BM_LineAddedThroughTheAmountDialog)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
} // namespace
