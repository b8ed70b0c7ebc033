// An import turns tabular lines into entries; a line whose side names a counterpart keeps its
// entry balanced after every line. All lines here go to one voucher of one day, the case where
// an entry grows with the file: the cost per line must stay the same from 500 to 20,000 lines
// (BigO, items per second), for whole amounts, amounts with cents and amounts near the largest
// one accepted.
// An import whose journal column names a new journal on every entry, from 500 to 8,000
// journals: the cost per journal (per_journal_us) must stay the same. bench/cold.sh runs each
// size in a fresh process.
#include "velConvert.h"
#include "velFileFormat.h"
#include "veljournal/velBookImport.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnImport.h"

#include "velBenchFrame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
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
        benchmark::DoNotOptimize(proceedMvtArray(lines, velDayOrder::dayFirst));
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
        benchmark::DoNotOptimize(proceedMvtArray(lines, velDayOrder::dayFirst));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Two lines per entry, each entry of its own voucher and journal ("Journal 00001" and on).
wxVector<wxArrayString> velLinesOfNewJournals(size_t journals)
{
    wxVector<wxArrayString> lines;
    lines.reserve(2 * journals);
    for (size_t i = 0; i < journals; ++i)
    {
        const wxString number = wxString::Format("%05u", unsigned(i + 1));
        for (const char* side : {"D", "C"})
        {
            wxArrayString line;
            line.Add("150325");
            line.Add(side[0] == 'D' ? "6011" : "4011");
            line.Add("1200.50");
            line.Add(side);
            line.Add("Achat " + number);
            line.Add("FA-" + number);
            line.Add("FA-" + number);
            line.Add("Journal " + number);
            lines.push_back(line);
        }
    }
    return lines;
}

// A ledger that takes the posted entries and keeps nothing of them.
class velCountingLedger : public velJrnLedger
{
public:
    void reset() override { lines = 0; }
    void proceed(velArticle* entry, bool, bool) override { lines += entry->mouvements.GetCount(); }
    void refresh(const wxString&) override {}
    bool unpost(const velArticle*) override { return false; }
    void refreshAfterChanges() override {}

    size_t lines = 0;
};

class velImportModule : public velJrnModule
{
public:
    velJournal* getJournal() override { return journal; }
    velJrnLedger* getLedger() override { return &ledger; }
    void initJournal(bool force) override { journal->init(force, wxString()); }
    void setShouldUpdate() override {}
    void bookChanged() override {}
    bool integriteBilan() override { return true; }
    wxDateTime getOpeningBalanceDate() const override { return opening; }

    velJournal* journal = nullptr;
    velCountingLedger ledger;
    wxDateTime opening = velStringToDate("2025-01-01 00:00:00:000");
};

// A document whose journal part is empty, its realised book built and posted.
struct velImportBook
{
    velImportBook()
    {
        format.loadXmlText("<velmora><exercice><livre_journal/><instances/></exercice></velmora>");
        book.reset(new velJournal(velJrnServices{&frame, nullptr, nullptr}, &format.getDocument(),
                                  store, false));
        frame.module.journal = book.get();
        book->display();
        book->init(true, wxString());
    }

    velBenchFrame<velImportModule> frame;
    velFileFormat format;
    velJournalStore store;
    std::unique_ptr<velJournal> book;
};

// From the lines to the entries posted, as the import command goes: the entries made, each
// given to its journal (which the book adds), then what changed posted.
void BM_ImportIntoNewJournals(benchmark::State& state)
{
    const wxVector<wxArrayString> lines = velLinesOfNewJournals(size_t(state.range(0)));
    double seconds = 0;
    for (auto _ : state)
    {
        std::unique_ptr<velImportBook> bench(new velImportBook);
        const auto start = std::chrono::steady_clock::now();
        velArticleObjContainer entries = proceedMvtArray(lines, velDayOrder::dayFirst);
        const velImportedEntries imported = velAddImportedEntries(
            *bench->book, entries, bench->frame.module.opening, velImportProgress());
        bench->book->sync();
        const double run =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(run);
        seconds += run;
        if (imported.byJournal.size() != size_t(state.range(0)) ||
            bench->book->getPages().size() != size_t(state.range(0)) ||
            bench->frame.module.ledger.lines != lines.size())
            state.SkipWithError("the import did not make one journal per entry");
    }
    state.counters["per_journal_us"] =
        seconds * 1e6 / double(state.iterations()) / double(state.range(0));
}

BENCHMARK(BM_ImportIntoNewJournals)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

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
