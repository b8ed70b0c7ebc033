// A journal page fills its account tree each time it is shown: the cost of filling a tree
// control and a tree list with the installed chart of 1,416 accounts. Needs a display.
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velTreeCtrlBase.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>

namespace
{
velFrame* velBenchFrame = nullptr;

void velFill(benchmark::State& state, velTreeCtrlBase& tree)
{
    velBenchFrame->createAccountsTree(&tree);
    for (auto _ : state)
        velBenchFrame->createAccountsTree(&tree);
    if (!velBenchFrame->isDebitPossible("6011"))
        state.SkipWithError("the chart was not read");
}

void BM_FillAccountTreeCtrl(benchmark::State& state)
{
    velTreeCtrlBase tree(new wxTreeCtrl(velBenchFrame, wxID_ANY));
    velFill(state, tree);
}

void BM_FillAccountTreeList(benchmark::State& state)
{
    auto* list = new wxTreeListCtrl(velBenchFrame, wxID_ANY);
    list->AppendColumn("Comptes");
    velTreeCtrlBase tree(list);
    velFill(state, tree);
}

BENCHMARK(BM_FillAccountTreeCtrl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAccountTreeList)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QApplication qtApp(argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    velAppDir = VEL_PROGRAM_DIR;
    wxXmlDocument model;
    if (!model.Load(VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/fr_FR/template.xml"))
        return 3;
    wxXmlNode* chart = model.GetRoot()->GetChildren()->GetChildren();
    velDocManager manager;
    velDocument document;
    document.setPlanComptableNode(chart);
    velBenchFrame = new velFrame(&manager, nullptr, wxID_ANY, "bench");
    velBenchFrame->setDocument(&document);
    benchmark::RunSpecifiedBenchmarks();
    velBenchFrame->setDocument(nullptr);
    velBenchFrame->Destroy();
    wxTheApp->ProcessIdle();
    wxEntryCleanup();
    return 0;
}
