// An import turns tabular lines into entries; a line whose side names a counterpart keeps its
// entry balanced after every line. All lines here go to one voucher of one day, the case where
// an entry grows with the file: the cost per line must stay the same from 500 to 20,000 lines
// (BigO, items per second), for whole amounts, amounts with cents and amounts near the largest
// one accepted.
#include "veljournal/velJrnImport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <utility>

namespace
{
enum class velAmountKind
{
    whole,
    cents,
    nearLargest
};

wxString velAmountText(velAmountKind kind, std::mt19937& random)
{
    switch (kind)
    {
    case velAmountKind::whole:
        return wxString::Format("%u", unsigned(random() % 100000));
    case velAmountKind::cents:
        return wxString::Format("%u.%02u", unsigned(random() % 100000), unsigned(random() % 100));
    case velAmountKind::nearLargest:
        break;
    }
    // 9,999,999,999,000 to 9,999,999,999,999.99: a few lines pass the largest amount.
    return wxString::Format("9999999999%03u.%02u", unsigned(random() % 1000),
                            unsigned(random() % 100));
}

// Lines on 40 accounts balanced on the bank account, some of them reversing an earlier
// line (so that opposite pairs cancel out), some plain lines.
wxVector<wxArrayString> velCounterpartLines(size_t count, velAmountKind kind)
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
            line.Add(velAmountText(kind, random));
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

// Plain debit lines near the largest amount, then one line whose side names the counterpart:
// the balance passes what 64 bits hold from about 9,300 lines on.
wxVector<wxArrayString> velLinesThenCounterpart(size_t count)
{
    std::mt19937 random(11);
    wxVector<wxArrayString> lines;
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        wxArrayString line;
        line.Add("150325");
        line.Add(wxString::Format("6%02u", unsigned(random() % 40)));
        line.Add(velAmountText(velAmountKind::nearLargest, random));
        line.Add(i + 1 == count ? "DE:512" : "D");
        line.Add("REF");
        line.Add("Relevé de mars");
        line.Add("BQ-03");
        line.Add("Banque");
        lines.push_back(line);
    }
    return lines;
}

const wxVector<wxArrayString>& velLines(benchmark::State& state, velAmountKind kind)
{
    static std::map<std::pair<velAmountKind, int64_t>, wxVector<wxArrayString>> lines;
    const auto key = std::make_pair(kind, state.range(0));
    auto found = lines.find(key);
    if (found == lines.end())
        found = lines.emplace(key, velCounterpartLines(size_t(state.range(0)), kind)).first;
    return found->second;
}

void velImportLines(benchmark::State& state, velAmountKind kind)
{
    const wxVector<wxArrayString>& lines = velLines(state, kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(proceedMvtArray(lines));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportCounterpartLines(benchmark::State& state)
{
    velImportLines(state, velAmountKind::cents);
}

void BM_ImportCounterpartWholeAmounts(benchmark::State& state)
{
    velImportLines(state, velAmountKind::whole);
}

void BM_ImportCounterpartNearLargestAmounts(benchmark::State& state)
{
    velImportLines(state, velAmountKind::nearLargest);
}

void BM_ImportNearLargestAmountsThenCounterpart(benchmark::State& state)
{
    const wxVector<wxArrayString> lines = velLinesThenCounterpart(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(proceedMvtArray(lines));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define VEL_IMPORT_SIZES(name)                                                                   \
    BENCHMARK(name)                                                                              \
        ->Arg(500)                                                                               \
        ->Arg(2000)                                                                              \
        ->Arg(5000)                                                                              \
        ->Arg(20000)                                                                             \
        ->Unit(benchmark::kMillisecond)                                                          \
        ->Complexity(benchmark::oN)

VEL_IMPORT_SIZES(BM_ImportCounterpartWholeAmounts);
VEL_IMPORT_SIZES(BM_ImportCounterpartLines);
VEL_IMPORT_SIZES(BM_ImportCounterpartNearLargestAmounts);
VEL_IMPORT_SIZES(BM_ImportNearLargestAmountsThenCounterpart);
} // namespace
