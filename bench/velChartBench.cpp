// The ledger asks the chart for the name of each posted line's account: the cost of that
// lookup over every line of generated documents of 10,000, 30,000 and 100,000 entries.
#include "velChart.h"
#include "velDocGen.h"
#include "veljournal/velJrnNames.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
struct velChartBenchData
{
    std::unique_ptr<wxXmlDocument> document;
    const wxXmlNode* chart = nullptr;
    std::vector<wxString> lineAccounts;
};

// Each size's document is generated and walked once, then kept in the static cache keyed by entry
// count for later runs; a null document marks an entry not filled yet.
const velChartBenchData& velLinesOf(benchmark::State& state)
{
    static std::map<int64_t, velChartBenchData> cache;
    velChartBenchData& data = cache[state.range(0)];
    if (data.document)
        return data;
    velDocGenOptions options;
    options.seed = 7;
    options.entryCount = size_t(state.range(0));
    data.document = velGenerateDocument(options);
    // Parts are the children of the root's first child: the chart part is remembered, and in the
    // journal book each journal's entries yield the account number of each line named mouvement.
    for (const wxXmlNode* part = data.document->GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
    {
        if (part->GetName() == velChartName::chart)
            data.chart = part;
        if (part->GetName() != velJrnName::journalBook)
            continue;
        for (const wxXmlNode* journal = part->GetChildren(); journal; journal = journal->GetNext())
            for (const wxXmlNode* entry = journal->GetChildren(); entry; entry = entry->GetNext())
                for (const wxXmlNode* line = entry->GetChildren(); line; line = line->GetNext())
                    if (line->GetName() == velJrnName::mouvement)
                        data.lineAccounts.push_back(line->GetAttribute(velJrnName::number));
    }
    return data;
}

void BM_AccountNameOfEveryLine(benchmark::State& state)
{
    const velChartBenchData& data = velLinesOf(state);
    size_t named = 0;
    for (auto _ : state)
        for (const wxString& account : data.lineAccounts)
            named += !velGetAccountName(data.chart, account, 0).empty();
    // Every lookup must give a non-empty name: three iterations over 40,000 lines must count
    // 120,000, else the run is marked as an error.
    if (named != data.lineAccounts.size() * state.iterations())
        state.SkipWithError("an account without name");
    state.counters["lines"] = double(data.lineAccounts.size());
    // N is the entry count, not the line count, so the linear fit is per entry.
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(int64_t(state.iterations() * data.lineAccounts.size()));
}

BENCHMARK(BM_AccountNameOfEveryLine)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace
