// Importing an entry file: the text of a "velmora" file written from a generated document
// (one line per debit or credit line), checked whole, then made into entries.
#include "veljournal/velEntryFile.h"
#include "veljournal/velJrnImport.h"
#include "velDocGen.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{
// Builds one text line per debit or credit line of each generated entry, as eight
// semicolon-separated fields: value date as ddmmyy, account number, amount, D when the line's type
// is 0 and C otherwise, line label, entry reference, entry label and journal name; seed 7 makes
// every run read the same text.
wxString velMoraText(size_t entries)
{
    velDocGenOptions options;
    options.seed = 7;
    options.entryCount = entries;
    wxString text;
    for (const velGeneratedJournal& journal : velGenerateJournals(options))
        for (size_t i = 0; i < journal.articles.GetCount(); ++i)
        {
            const velArticle& entry = journal.articles[i];
            // Formatted once per entry and shared by all its lines.
            const wxString date = entry.valueDate.Format("%d%m%y");
            for (size_t j = 0; j < entry.mouvements.GetCount(); ++j)
            {
                const velMouvement& line = entry.mouvements[j];
                text << date << ';' << line.getNumber() << ';' << line.getValue() << ';'
                     << (line.type == 0 ? "D" : "C") << ';' << line.getLabel() << ';'
                     << entry.getStoredReference() << ';' << entry.getStoredLabel() << ';'
                     << journal.name << '\n';
            }
        }
    return text;
}

const wxString& velText(benchmark::State& state)
{
    // Static and keyed by entry count, so each size's text is generated once and outside the
    // timing.
    static std::map<int64_t, wxString> texts;
    auto found = texts.find(state.range(0));
    if (found == texts.end())
        found = texts.emplace(state.range(0), velMoraText(size_t(state.range(0)))).first;
    return found->second;
}

// Reading and checking the file, then the entries made from its lines.
void BM_ImportVelmoraFile(benchmark::State& state)
{
    const wxString& text = velText(state);
    for (auto _ : state)
    {
        // Fresh containers each iteration, so one pass's lines and dates are never added to the
        // next.
        wxVector<wxArrayString> lines;
        velFileDates dates;
        if (!velReadEntryFile(text, "velmora", &lines, &dates))
            state.SkipWithError("the generated file was refused");
        // The date order the check found in the file is handed on with the lines.
        benchmark::DoNotOptimize(proceedMvtArray(lines, dates.order));
    }
    // Items are entries, not file lines, so figures compare across sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The check alone.
void BM_ReadVelmoraFile(benchmark::State& state)
{
    const wxString& text = velText(state);
    for (auto _ : state)
    {
        wxVector<wxArrayString> lines;
        velFileDates dates;
        benchmark::DoNotOptimize(velReadEntryFile(text, "velmora", &lines, &dates));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each size is timed over a single iteration.
BENCHMARK(BM_ImportVelmoraFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadVelmoraFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
