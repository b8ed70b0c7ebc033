// The document generator makes the benchmarks' documents: the tree and its text must each
// cost in proportion to the number of entries (BigO over 10,000, 30,000 and 100,000
// entries); velJrnXmlBench times the writing of the files. Each run is preceded by one
// untimed run, so that the process's first use of so much memory is not counted against the
// largest size only.
#include "velDocGen.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{
velDocGenOptions velOptions(benchmark::State& state)
{
    velDocGenOptions options;
    options.seed = 11;
    options.entryCount = size_t(state.range(0));
    return options;
}

void velSetComplexity(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Generated once per size and kept for the runs that follow.
const wxXmlDocument& velGenDocument(benchmark::State& state)
{
    static std::map<int64_t, std::unique_ptr<wxXmlDocument>> documents;
    std::unique_ptr<wxXmlDocument>& document = documents[state.range(0)];
    if (!document)
        document = velGenerateDocument(velOptions(state));
    return *document;
}

void BM_GenerateDocumentTree(benchmark::State& state)
{
    velGenerateDocument(velOptions(state));
    for (auto _ : state)
    {
        std::unique_ptr<wxXmlDocument> document = velGenerateDocument(velOptions(state));
        state.PauseTiming(); // the tree is freed outside the timing
        document.reset();
        state.ResumeTiming();
    }
    velSetComplexity(state);
}

void BM_GenerateJournals(benchmark::State& state)
{
    velGenerateJournals(velOptions(state));
    for (auto _ : state)
    {
        std::vector<velGeneratedJournal> journals = velGenerateJournals(velOptions(state));
        state.PauseTiming();
        journals.clear();
        state.ResumeTiming();
    }
    velSetComplexity(state);
}

void BM_GeneratedDocumentText(benchmark::State& state)
{
    const wxXmlDocument& document = velGenDocument(state);
    velDocumentToText(document);
    for (auto _ : state)
        benchmark::DoNotOptimize(velDocumentToText(document).length());
    velSetComplexity(state);
}

void velSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(30000)->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_GenerateDocumentTree)->Apply(velSizes);
BENCHMARK(BM_GenerateJournals)->Apply(velSizes);
BENCHMARK(BM_GeneratedDocumentText)->Apply(velSizes);
} // namespace
