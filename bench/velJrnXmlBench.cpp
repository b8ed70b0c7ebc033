// The journal part is read when a document opens and written at every save. Each must cost
// in proportion to the number of entries: the figures at 10,000, 30,000 and 100,000 entries show it (BigO). Each
// run is preceded by one untimed run, so that the process's first use of so much memory
// (page faults) is not counted against the largest size only.
#include "velDocGen.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
velDocGenOptions velOptions(benchmark::State& state)
{
    velDocGenOptions options;
    options.seed = 7;
    options.entryCount = size_t(state.range(0));
    return options;
}

// Generated once per size and kept for the runs that follow.
const std::vector<velGeneratedJournal>& velJournals(benchmark::State& state)
{
    static std::map<int64_t, std::vector<velGeneratedJournal>> journals;
    auto found = journals.find(state.range(0));
    if (found == journals.end())
        found = journals.emplace(state.range(0), velGenerateJournals(velOptions(state))).first;
    return found->second;
}

const wxXmlDocument& velBenchDocument(benchmark::State& state)
{
    static std::map<int64_t, std::unique_ptr<wxXmlDocument>> documents;
    std::unique_ptr<wxXmlDocument>& document = documents[state.range(0)];
    if (!document)
        document = velGenerateDocument(velOptions(state));
    return *document;
}

std::vector<const wxXmlNode*> velJournalElements(const wxXmlDocument& document)
{
    std::vector<const wxXmlNode*> elements;
    for (const wxXmlNode* part = document.GetRoot()->GetChildren()->GetChildren(); part;
         part = part->GetNext())
        if (part->GetName() == velJrnName::journalBook)
            for (const wxXmlNode* journal = part->GetChildren(); journal;
                 journal = journal->GetNext())
                elements.push_back(journal);
    return elements;
}

void velSetComplexity(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WriteJournalPart(benchmark::State& state)
{
    const std::vector<velGeneratedJournal>& journals = velJournals(state);
    std::vector<velArticlePtrArray> displayed(journals.size());
    for (size_t j = 0; j < journals.size(); ++j)
        for (size_t i = 0; i < journals[j].articles.GetCount(); ++i)
            displayed[j].Add(&journals[j].articles[i]);
    const auto write = [&] {
        std::vector<wxXmlNode*> elements;
        for (size_t j = 0; j < journals.size(); ++j)
            elements.push_back(velJournalToXml(journals[j].name, false, displayed[j]));
        return elements;
    };
    for (wxXmlNode* element : write())
        delete element;
    for (auto _ : state)
    {
        const std::vector<wxXmlNode*> elements = write();
        state.PauseTiming();
        for (wxXmlNode* element : elements)
            delete element;
        state.ResumeTiming();
    }
    velSetComplexity(state);
}

void BM_ReadJournalPart(benchmark::State& state)
{
    const std::vector<const wxXmlNode*> elements = velJournalElements(velBenchDocument(state));
    const auto read = [&elements] {
        std::vector<velArticleObjContainer> pages(elements.size());
        for (size_t j = 0; j < elements.size(); ++j)
        {
            benchmark::DoNotOptimize(velReadJournalBudget(*elements[j]));
            velLoadJournalArticles(*elements[j], &pages[j]);
        }
        return pages;
    };
    read();
    for (auto _ : state)
    {
        std::vector<velArticleObjContainer> pages = read();
        state.PauseTiming();
        pages.clear();
        state.ResumeTiming();
    }
    velSetComplexity(state);
}

void velSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(30000)->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_WriteJournalPart)->Apply(velSizes);
BENCHMARK(BM_ReadJournalPart)->Apply(velSizes);
} // namespace
