// A journal page fills its account tree each time it is shown: the cost of filling a tree
// control and a tree list with the installed chart of 1,416 accounts. Needs a display.
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velTreeCtrlBase.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>

namespace
{
// A main window over the installed French chart, without its other data.
struct velChartFrame
{
    velChartFrame()
    {
        if (!model.Load(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/fr_FR/template.xml"))
            return;
        document.setPlanComptableNode(model.GetRoot()->GetChildren()->GetChildren());
        frame = new velFrame(&manager, nullptr, wxID_ANY, "bench");
        frame->setDocument(&document);
    }
    ~velChartFrame()
    {
        if (!frame)
            return;
        frame->setDocument(nullptr);
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxXmlDocument model;
    velDocManager manager;
    velDocument document;
    velFrame* frame = nullptr;
};

void velFill(benchmark::State& state, velFrame& frame, velTreeCtrlBase& tree)
{
    frame.createAccountsTree(&tree);
    for (auto _ : state)
        frame.createAccountsTree(&tree);
    if (!frame.isDebitPossible("6011"))
        state.SkipWithError("the chart was not read");
}

void BM_FillAccountTreeCtrl(benchmark::State& state)
{
    velChartFrame chart;
    if (!chart.frame)
        return state.SkipWithError("the installed chart was not read");
    velTreeCtrlBase tree(new wxTreeCtrl(chart.frame, wxID_ANY));
    velFill(state, *chart.frame, tree);
}

void BM_FillAccountTreeList(benchmark::State& state)
{
    velChartFrame chart;
    if (!chart.frame)
        return state.SkipWithError("the installed chart was not read");
    auto* list = new wxTreeListCtrl(chart.frame, wxID_ANY);
    list->AppendColumn("Comptes");
    velTreeCtrlBase tree(list);
    velFill(state, *chart.frame, tree);
}

BENCHMARK(BM_FillAccountTreeCtrl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAccountTreeList)->Unit(benchmark::kMillisecond);
} // namespace
