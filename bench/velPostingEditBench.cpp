// What a user waits for after changing the book, on generated documents of 10,000, 30,000
// and 100,000 entries, the journals posted once beforehand into a real ledger:
//   - one amount edited on a journal page, a deletion, an import of 100 lines: from the change
//     to the ledger's accounts and the trial balance's rows current in memory;
//   - from there, the trial balance's data written (ledger, trial and aged balances in the
//     statements data file, as its page reads them);
//   - a whole posting, beside "xmllint --noout" reading the same XML.
// Run each figure in a fresh process (bench/cold.sh), as a user meets it.
#include "velBenchPeriod.h"
#include "velAccountingData.h"
#include "velBalance/velBalanceXml.h"
#include "velConvert.h"
#include "velDocGen.h"
#include "velFileFormat.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velXml.h"
#include "veljournal/velJournal.h"

#include "velBenchFrame.h"

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <memory>
#include <string>

extern char** environ;

namespace
{
class velBenchLedger : public velJrnLedger
{
public:
    void reset() override { ledger.reset(chart, balances); }
    void proceed(velArticle* entry, bool, bool) override { ledger.proceed(*entry); }
    void refresh(const wxString&) override { ledger.refresh(); }
    void repost(velArticle* entry) override { ledger.repost(*entry); }
    bool unpost(const velArticle* entry) override { return ledger.unpost(entry); }
    void refreshAfterChanges() override
    {
        if (ledger.accountsChanged())
            ledger.refresh();
    }

    velGrandLivre ledger{false};
    const wxXmlNode* chart = nullptr;
    const wxXmlNode* balances = nullptr;
};

class velBenchModule : public velJrnModule
{
public:
    velJournal* getJournal() override { return journal; }
    velJrnLedger* getLedger() override { return &ledger; }
    void initJournal(bool force) override
    {
        force ? journal->init(true, wxString()) : void(journal->sync());
    }
    void setShouldUpdate() override {}
    void bookChanged() override {}
    bool integriteBilan() override { return true; }
    wxDateTime getOpeningBalanceDate() const override { return ledger.ledger.opening().moment(); }

    velJournal* journal = nullptr;
    velBenchLedger ledger;
};


// The generated document's XML file, written once per size; removed when the process ends.
wxString velXmlFile(int64_t entries)
{
    static struct Files
    {
        std::map<int64_t, wxString> paths;
        ~Files()
        {
            for (const auto& [size, path] : paths)
                wxRemoveFile(path);
        }
    } files;
    wxString& path = files.paths[entries];
    if (path.empty())
    {
        velDocGenOptions options;
        options.seed = 11;
        options.entryCount = size_t(entries);
        path = wxFileName::GetTempDir() + wxString::Format("/velPostingEditBench-%lld.xml",
                                                           (long long)entries);
        wxFFile xml(path, "wb");
        xml.Write(velDocumentToText(*velGenerateDocument(options)), wxConvUTF8);
    }
    return path;
}

// A document read from its file, its journal book built and posted once.
struct velPostedBook
{
    velFileFormat format;
    velJournalStore store;
    velBenchFrame<velBenchModule> frame;
    velJrnServices services;
    std::unique_ptr<velJournal> book;
    wxString dataFile = wxFileName::CreateTempFileName("velPostingEditBench-data");

    explicit velPostedBook(int64_t entries)
    {
        velSetBenchPeriod();
        wxFFile file(velXmlFile(entries), "rb");
        wxString text;
        file.ReadAll(&text, wxConvUTF8);
        format.loadXmlText(text);
        for (const wxXmlNode* part = format.getDocument().GetRoot()->GetChildren()->GetChildren();
             part; part = part->GetNext())
        {
            if (velIsElement(part, "plan_comptable"))
                frame.module.ledger.chart = part;
            else if (velIsElement(part, "balances"))
                frame.module.ledger.balances = part;
        }
        services.frame = &frame;
        book = std::make_unique<velJournal>(services, &format.getDocument(), store, false);
        frame.module.journal = book.get();
        book->displayList();
        book->init(true, wxString());
        page().init(wxString()); // the page's rows, as it shows them
    }
    ~velPostedBook() { wxRemoveFile(dataFile); }

    velGrandLivre& ledger() { return frame.module.ledger.ledger; }
    velJrnCore& page() { return *book->getPages()[0]; }

    // The change posted and the trial balance's rows made from the accounts.
    void post()
    {
        book->sync();
        std::unique_ptr<wxXmlNode> rows(velBalanceToXml(ledger().sortedAll(), wxString()));
        benchmark::DoNotOptimize(rows.get());
    }

    // The trial balance page's data file: the ledger, the trial and the aged balance.
    void writeData()
    {
        wxXmlDocument data;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "xbrl");
        data.SetRoot(root);
        velChildAppender children(root);
        children.append(ledger().toXml(wxString()));
        children.append(velBalanceToXml(ledger().sortedAll(), wxString()));
        children.append(velBalanceAgeToXml(ledger().sortedAll(), wxString()));
        velWriteXmlFile(data, dataFile);
    }
};

// Every benchmark reports wall-clock seconds of the step it names.
void velSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(30000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

template <typename Change> void velTimeChange(benchmark::State& state, Change change)
{
    velPostedBook posted(state.range(0));
    size_t round = 0;
    for (auto _ : state)
    {
        wxStopWatch watch;
        change(posted, round++);
        posted.post();
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}

void BM_AmountEditedThenPosted(benchmark::State& state)
{
    velTimeChange(state, [](velPostedBook& posted, size_t round) {
        velArticleObjContainer& entries = posted.page().getArticles();
        // The line edited is one of the current entry, as the page makes it.
        velArticle& entry = entries[(round * 7919) % entries.GetCount()];
        velSetCurrentEntry(&entry);
        posted.page().setMvtAttribute("value", wxString::Format("%zu.25", 100 + round),
                                      &entry.mouvements[0]);
    });
}
BENCHMARK(BM_AmountEditedThenPosted)->Apply(velSizes);

void BM_DeletionThenPosted(benchmark::State& state)
{
    velTimeChange(state, [](velPostedBook& posted, size_t round) {
        // The entry's row goes and the entry is marked deleted, as the page's Delete does.
        velArticleObjContainer& entries = posted.page().getArticles();
        posted.page().removeFromModel(&entries[(round * 7919) % entries.GetCount()]);
    });
}
BENCHMARK(BM_DeletionThenPosted)->Apply(velSizes);

void BM_ImportOf100LinesThenPosted(benchmark::State& state)
{
    velTimeChange(state, [](velPostedBook& posted, size_t round) {
        for (int i = 0; i < 50; ++i)
        {
            velArticle entry(-1, wxString(), wxString(), wxString());
            entry.valueDate = velStringToDate("2016-06-15 10:00:00:000") + wxDateSpan::Days(i);
            entry.recordDate = entry.valueDate;
            entry.setReference(wxString::Format("Import %zu-%d", round, i));
            for (int side = 0; side < 2; ++side)
                entry.addMouvement(velMouvement(-1, side, side ? "521" : "601", "1250.50",
                                                wxString(), wxString(), wxString(),
                                                wxArrayString(), wxDateTime()));
            posted.page().addArticle(entry, false);
        }
    });
}
BENCHMARK(BM_ImportOf100LinesThenPosted)->Apply(velSizes);

void BM_TrialBalanceDataWritten(benchmark::State& state)
{
    velPostedBook posted(state.range(0));
    for (auto _ : state)
    {
        wxStopWatch watch;
        posted.writeData();
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}
BENCHMARK(BM_TrialBalanceDataWritten)->Apply(velSizes);

void BM_WholePosting(benchmark::State& state)
{
    velPostedBook posted(state.range(0));
    for (auto _ : state)
    {
        wxStopWatch watch;
        posted.book->init(true, wxString());
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}
BENCHMARK(BM_WholePosting)->Apply(velSizes);

void BM_XmllintBesideThePosting(benchmark::State& state)
{
    const std::string xml(velXmlFile(state.range(0)).fn_str());
    for (auto _ : state)
    {
        char* const argv[] = {const_cast<char*>("xmllint"), const_cast<char*>("--noout"),
                              const_cast<char*>(xml.c_str()), nullptr};
        wxStopWatch watch;
        pid_t child;
        int status = 0;
        if (posix_spawnp(&child, "xmllint", nullptr, nullptr, argv, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("xmllint failed");
        state.SetIterationTime(watch.TimeInMicro().ToDouble() / 1e6);
    }
}
BENCHMARK(BM_XmllintBesideThePosting)->Apply(velSizes);
} // namespace
