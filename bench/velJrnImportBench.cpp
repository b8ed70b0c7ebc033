// An import turns tabular lines into entries; a line whose side names a counterpart keeps its
// entry balanced after every line. All lines here go to one voucher of one day, the case where
// an entry grows with the file: the cost per line must stay the same from 2,000 to 20,000
// lines (BigO, items per second).
#include "veljournal/velJrnImport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>

namespace
{
// Lines on 40 accounts balanced on the bank account, some of them reversing an earlier
// line (so that opposite pairs cancel out), some plain lines, in whole cents.
wxVector<wxArrayString> velCounterpartLines(size_t count)
{
    std::mt19937 random(11);
    wxVector<wxArrayString> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        wxArrayString line;
        line.Add("150325");
        if (i > 0 && random() % 10 == 0)
        {
            // The reversal of an earlier line.
            const wxArrayString& earlier = lines[random() % i];
            line.Add(earlier[1]);
            line.Add(earlier[2]);
            line.Add(earlier[3] == "DE:512" ? "CE:512" : earlier[3] == "CE:512" ? "DE:512"
                     : earlier[3] == "D"    ? "C"
                                            : "D");
        }
        else
        {
            line.Add(wxString::Format("6%02u", unsigned(random() % 40)));
            line.Add(wxString::Format("%u.%02u", unsigned(random() % 100000),
                                      unsigned(random() % 100)));
            const unsigned side = random() % 20;
            line.Add(side == 0 ? "D" : side == 1 ? "C" : side % 2 ? "DE:512" : "CE:512");
        }
        line.Add("REF");
        line.Add("Relevé de mars");
        line.Add("BQ-03");
        line.Add("Banque");
        lines.push_back(line);
    }
    return lines;
}

const wxVector<wxArrayString>& velLines(benchmark::State& state)
{
    static std::map<int64_t, wxVector<wxArrayString>> lines;
    auto found = lines.find(state.range(0));
    if (found == lines.end())
        found = lines.emplace(state.range(0), velCounterpartLines(size_t(state.range(0)))).first;
    return found->second;
}

void BM_ImportCounterpartLines(benchmark::State& state)
{
    const wxVector<wxArrayString>& lines = velLines(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(proceedMvtArray(lines));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ImportCounterpartLines)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
} // namespace
