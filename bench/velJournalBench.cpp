// The journal book on a generated document of 100,000 entries: building the page list (the
// XML parse beside it, to compare with a plain parser), a full posting into a ledger that
// files each line into the six account lists, one edited line re-posted with its page
// refreshed (goal: under 100 ms), and the save through the book (goal: under 1 s).
#include "velDocGen.h"
#include "velConvert.h"
#include "velDocumentFile.h"
#include "velGlobals.h"
#include "velOperation.h"
#include "velFileFormat.h"
#include "velGL/velGrandLivre.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnReport.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"

#include "velBenchFrame.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <map>
#include <memory>
#include <unordered_map>

namespace
{
// Files each line of a posted entry as an operation into the lists its value date chooses.
class velStandInLedger : public velJrnLedger
{
public:
    void reset() override { m_lists.clear(); }
    void proceed(velArticle* entry, bool, bool) override
    {
        const wxDateTime& date = entry->valueDate;
        if (date.IsEarlierThan(m_opening) ||
            (date.IsLaterThan(velUserLimitDate()) && !date.IsSameDate(velUserLimitDate())))
            return;
        const wxString label = entry->getLabel();
        const velAccountLists::ListSet filed = velFileByExercise(date, true);
        for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
        {
            const velMouvement& line = entry->mouvements[i];
            const velOperation operation(line.type, date, label, line.getValue(), entry->recordDate,
                                         line.getAttributes());
            m_lists.addOperation(operation, accountOf(line.getNumber()), filed);
        }
    }
    void refresh(const wxString&) override { m_lists.sortByNumber(); }
    bool unpost(const velArticle*) override { return false; }
    void refreshAfterChanges() override {}

    const velAccountLists& lists() const { return m_lists; }

private:
    // The account of a number as the chart gives it; made once.
    const velAccount& accountOf(const wxString& number)
    {
        auto found = m_accounts.find(number);
        if (found == m_accounts.end())
            found = m_accounts.emplace(number, velAccount(number, "Compte " + number, "", 2, ""))
                        .first;
        return found->second;
    }

    velAccountLists m_lists;
    std::unordered_map<wxString, velAccount, wxStringHash, wxStringEqual> m_accounts;
    wxDateTime m_opening = velStringToDate("2016-01-01 00:00:00:000");
};

class velStandInModule : public velJrnModule
{
public:
    velJournal* getJournal() override { return journal; }
    velJrnLedger* getLedger() override { return &ledger; }
    void initJournal(bool force) override { journal->init(force, wxString()); }
    void setShouldUpdate() override { journal->setShouldUpdate(true); }
    void bookChanged() override {}
    bool integriteBilan() override { return true; }
    wxDateTime getOpeningBalanceDate() const override { return wxDateTime(); }

    velJournal* journal = nullptr;
    velStandInLedger ledger;
};


void velSetPeriod()
{
    velPeriodValues period = velCurrentPeriodValues();
    period.exerciseStart = velStringToDate("2016-01-01 00:00:00:000");
    period.previousExerciseStart = velStringToDate("2015-01-01 00:00:00:000");
    period.previousExercise2Start = velStringToDate("2014-01-01 00:00:00:000");
    period.userStartDate = period.exerciseStart;
    period.userLimitDate = velStringToDate("2016-12-31 23:59:59:999");
    velSetPeriodForTests(period);
}

// The generated document's text, once per size and layout.
const wxString& velDocumentText(int64_t entries, bool oneJournal = false)
{
    static std::map<std::pair<int64_t, bool>, wxString> texts;
    wxString& text = texts[{entries, oneJournal}];
    if (text.empty())
    {
        velDocGenOptions options;
        options.seed = 7;
        options.entryCount = size_t(entries);
        options.oneJournal = oneJournal;
        text = velDocumentToText(*velGenerateDocument(options));
    }
    return text;
}

// The document's tree read from its text.
std::unique_ptr<velFileFormat> velParse(const wxString& text)
{
    std::unique_ptr<velFileFormat> format(new velFileFormat);
    format->loadXmlText(text);
    return format;
}

// A document and its realised book with the page list built, posted once.
struct velBenchBook
{
    explicit velBenchBook(int64_t entries, bool oneJournal = false)
        : format(velParse(velDocumentText(entries, oneJournal))), tree(&format->getDocument()),
          book(velJrnServices{&frame, nullptr, nullptr}, tree, store, false)
    {
        velSetPeriod();
        frame.module.journal = &book;
        book.display();
        book.init(false, wxString());
    }
    velBenchFrame<velStandInModule> frame;
    std::unique_ptr<velFileFormat> format;
    wxXmlDocument* tree;
    velJournalStore store;
    velJournal book;
};

void velReport(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BuildPageList(benchmark::State& state)
{
    velSetPeriod();
    std::unique_ptr<velFileFormat> format = velParse(velDocumentText(state.range(0)));
    for (auto _ : state)
    {
        auto store = std::make_unique<velJournalStore>();
        std::unique_ptr<velJournal> book(
            new velJournal(velJrnServices(), &format->getDocument(), *store, false));
        book->displayList();
        benchmark::DoNotOptimize(book->getPages().size());
        state.PauseTiming(); // the entries are freed outside the timing
        book.reset();
        store.reset();
        state.ResumeTiming();
    }
    velReport(state);
}

// The same, with the XML text parsed first: to be set beside "xmllint --noout".
void BM_ParseAndBuildPageList(benchmark::State& state)
{
    velSetPeriod();
    const wxString& text = velDocumentText(state.range(0));
    for (auto _ : state)
    {
        std::unique_ptr<velFileFormat> format = velParse(text);
        auto store = std::make_unique<velJournalStore>();
        std::unique_ptr<velJournal> book(
            new velJournal(velJrnServices(), &format->getDocument(), *store, false));
        book->displayList();
        benchmark::DoNotOptimize(book->getPages().size());
        state.PauseTiming();
        book.reset();
        store.reset();
        format.reset();
        state.ResumeTiming();
    }
    velReport(state);
}

void BM_FullPosting(benchmark::State& state)
{
    velBenchBook bench(state.range(0));
    for (auto _ : state)
        bench.book.init(true, wxString());
    state.counters["accounts"] = double(bench.frame.module.ledger.lists().getList(0).GetCount());
    velReport(state);
}

// One line's amount edited on a page and the page refreshed; every journal posted again when
// asked (the whole of an edit), else the page's refresh alone.
void velEditAndRefresh(benchmark::State& state, bool repost, bool oneJournal = false)
{
    velBenchBook bench(state.range(0), oneJournal);
    velJrnCore* page = bench.book.getPages().front();
    velMouvement* line = &page->getArticles()[0].mouvements[0];
    const wxString amounts[] = {line->getValue(), line->getValue() + "1"};
    int turn = 0;
    for (auto _ : state)
    {
        page->setMvtAttribute("value", amounts[++turn % 2], line);
        page->init(wxString());
        if (repost)
            bench.frame.module.initJournal(true);
    }
    state.counters["page entries"] = double(page->getArticles().GetCount());
    velReport(state);
}

void BM_EditRepostAndRefresh(benchmark::State& state)
{
    velEditAndRefresh(state, true);
}

void BM_EditAndRefreshPage(benchmark::State& state)
{
    velEditAndRefresh(state, false);
}

// The same on a journal that holds every entry.
void BM_EditAndRefreshWholeJournal(benchmark::State& state)
{
    velEditAndRefresh(state, false, true);
}

// The save's share of the book: its journals made and put in the tree, nothing written.
void BM_RebuildJournalPart(benchmark::State& state)
{
    velBenchBook bench(state.range(0));
    for (auto _ : state)
        velRebuildJournalPart(*bench.tree, bench.store, nullptr, &bench.book);
    velReport(state);
}

void velSaveThroughBook(benchmark::State& state, const char* suffix)
{
    velBenchBook bench(state.range(0));
    const wxString path = wxFileName::GetTempDir() + "/velJournalBench" + suffix;
    for (auto _ : state)
    {
        velRebuildJournalPart(*bench.tree, bench.store, nullptr, &bench.book);
        if (!velWriteDocumentFile(*bench.tree, path))
            state.SkipWithError("cannot write the document");
    }
    wxRemoveFile(path);
    velReport(state);
}

void BM_SaveThroughBookKadu(benchmark::State& state)
{
    velSaveThroughBook(state, ".kadu");
}

void BM_SaveThroughBookVel(benchmark::State& state)
{
    velSaveThroughBook(state, ".vel");
}

// The report and export texts of a journal that holds every entry, with its account names.
void BM_JournalReportTexts(benchmark::State& state)
{
    velBenchBook bench(state.range(0), true);
    velJrnCore* page = bench.book.getPages().front();
    page->init(wxString());
    const velAccountNameLookup names = [](const wxString& number) { return "Compte " + number; };
    size_t length = 0;
    for (auto _ : state)
    {
        wxString code, exportText;
        velJrnReportTexts(velCurrentJrnReportHeading(page->getName()), page->getRows(), names,
                          &code, &exportText);
        length = code.length();
    }
    state.counters["characters"] = double(length);
    velReport(state);
}

void velSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BuildPageList)->Apply(velSizes);
BENCHMARK(BM_ParseAndBuildPageList)->Apply(velSizes);
BENCHMARK(BM_FullPosting)->Apply(velSizes);
BENCHMARK(BM_EditRepostAndRefresh)->Apply(velSizes);
BENCHMARK(BM_EditAndRefreshPage)->Apply(velSizes);
BENCHMARK(BM_EditAndRefreshWholeJournal)->Apply(velSizes);
BENCHMARK(BM_RebuildJournalPart)->Apply(velSizes);
BENCHMARK(BM_JournalReportTexts)->Apply(velSizes);
BENCHMARK(BM_SaveThroughBookKadu)->Apply(velSizes);
BENCHMARK(BM_SaveThroughBookVel)->Apply(velSizes);
} // namespace
