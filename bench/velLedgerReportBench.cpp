// The general ledger's reports on generated documents: from the ".kadu" file to the trial
// balance fragment, beside xmllint reading the same XML (the goal: at most twice its time),
// the book posted and the data document written, each to cost in proportion to the entries,
// and one changed entry posted again with the statements data file rewritten (goal 100 ms);
// a SIG run of the model's table, each line posting the whole book again; the annual
// statements of the model: computed, the integrity test (posting included), and one changed
// entry posted again with the statements data file rewritten (goal 100 ms).
#include "velBenchPeriod.h"
#include "velAccountingData.h"
#include "velBalance/velBalanceXml.h"
#include "velConvert.h"
#include "velDocGen.h"
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velReferenceManager.h"
#include "velReferentiel.h"
#include "velSIGArticle.h"
#include "velSIGClosings.h"
#include "velXml.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace
{
wxString velBenchPath(const wxString& name)
{
    return wxFileName::GetTempDir() + wxFileName::GetPathSeparator() + "velLedgerReportBench"
           + name;
}

// The files of the documents, removed when the benchmarks end.
struct velBenchFiles
{
    std::map<int64_t, wxString> kadu;
    ~velBenchFiles()
    {
        for (const auto& [size, path] : kadu)
        {
            wxRemoveFile(path);
            wxRemoveFile(path.BeforeLast('.') + ".xml");
        }
    }
};

// The document of that size written once as ".kadu" and as plain XML; answers the ".kadu".
wxString velBenchDocumentFile(benchmark::State& state)
{
    static velBenchFiles files;
    wxString& path = files.kadu[state.range(0)];
    if (path.empty())
    {
        velDocGenOptions options;
        options.seed = 11;
        options.entryCount = size_t(state.range(0));
        const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
        path = velBenchPath(wxString::Format("%lld.kadu", (long long)state.range(0)));
        if (!velWriteDocumentFile(*document, path))
            state.SkipWithError("cannot write the document");
        wxFFile xml(velBenchPath(wxString::Format("%lld.xml", (long long)state.range(0))), "wb");
        xml.Write(velDocumentToText(*document), wxConvUTF8);
    }
    return path;
}

// A document's entries, read from its journals, and the elements the ledger reads.
struct velBenchBooks
{
    std::unique_ptr<velFileFormat> format{new velFileFormat};
    std::vector<velArticleObjContainer> journals;
    const wxXmlNode* chart = nullptr;
    const wxXmlNode* balances = nullptr;
    std::vector<velArticle*> entries; // date order

    explicit velBenchBooks(const wxString& kadu)
    {
        velDocumentBytes xml;
        if (velReadDocumentXml(kadu, xml))
            format->loadXmlBytes(xml.data(), xml.size());
        for (const wxXmlNode* part = format->getDocument().GetRoot()->GetChildren()->GetChildren();
             part; part = part->GetNext())
        {
            if (velIsElement(part, "plan_comptable"))
                chart = part;
            else if (velIsElement(part, "balances"))
                balances = part;
            else if (velIsElement(part, velJrnName::journalBook))
                for (const wxXmlNode* journal = part->GetChildren(); journal;
                     journal = journal->GetNext())
                {
                    journals.emplace_back();
                    velLoadJournalArticles(*journal, &journals.back());
                }
        }
        for (velArticleObjContainer& journal : journals)
            for (size_t i = 0; i < journal.GetCount(); ++i)
                entries.push_back(&journal[i]);
        std::stable_sort(entries.begin(), entries.end(), [](velArticle* a, velArticle* b) {
            return velCompareArticles(&a, &b) < 0;
        });
    }

    // One posting run, as the journal book drives it; the opening's moment as the module
    // answers it.
    void post(velGrandLivre& ledger, wxDateTime* firstBalanceDate) const
    {
        ledger.reset(chart, balances);
        *firstBalanceDate = ledger.opening().moment();
        ledger.expect(std::vector<const velArticle*>(entries.begin(), entries.end()));
        for (velArticle* entry : entries)
            ledger.proceed(*entry);
        ledger.refresh();
    }
};

void velSetSize(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KaduToTrialBalance(benchmark::State& state)
{
    velSetBenchPeriod();
    const wxString kadu = velBenchDocumentFile(state);
    const auto run = [&kadu] {
        velBenchBooks books(kadu);
        velGrandLivre ledger(false);
        wxDateTime firstBalanceDate;
        books.post(ledger, &firstBalanceDate);
        std::unique_ptr<wxXmlNode> balance(velBalanceToXml(ledger.sortedAll(), wxString()));
        return balance->GetChildren() != nullptr;
    };
    if (!run())
        state.SkipWithError("the trial balance is empty");
    for (auto _ : state)
        benchmark::DoNotOptimize(run());
    velSetSize(state);
}

void BM_XmllintSameXml(benchmark::State& state)
{
    velBenchDocumentFile(state);
    const wxString command = "xmllint --noout "
                             + velBenchPath(wxString::Format("%lld.xml", (long long)state.range(0)));
    for (auto _ : state)
        if (std::system(command.utf8_str()) != 0)
            state.SkipWithError("xmllint failed");
    velSetSize(state);
}

// The statements data document as a module writes it: the ledger's operations streamed, the
// trial balances and the statement fragments (when given) as trees.
bool velWriteDataDocument(const velGrandLivre& ledger, velReferenceManager* statements,
                          const wxString& path)
{
    wxXmlDocument document;
    wxXmlNode* root = velStatementsRoot();
    document.SetRoot(root);
    velChildAppender children(root);
    const wxXmlNode* gl = children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "gl"));
    children.append(velBalanceToXml(ledger.sortedAll(), wxString()));
    children.append(velBalanceAgeToXml(ledger.sortedAll(), wxString()));
    if (statements)
        for (wxXmlNode* result : statements->generate())
            children.append(result);
    const wxString filter;
    const velLedgerXmlSource source(gl, &ledger, filter);
    return velWriteXmlFile(document, path, &source);
}

// The whole book posted into the ledger, its views sorted.
void BM_BookPosted(benchmark::State& state)
{
    velSetBenchPeriod();
    velBenchBooks books(velBenchDocumentFile(state));
    velGrandLivre ledger(false);
    wxDateTime firstBalanceDate;
    for (auto _ : state)
        books.post(ledger, &firstBalanceDate);
    velSetSize(state);
}

// The data document of a posted book written, without statements.
void BM_DataDocumentWritten(benchmark::State& state)
{
    velSetBenchPeriod();
    velBenchBooks books(velBenchDocumentFile(state));
    velGrandLivre ledger(false);
    wxDateTime firstBalanceDate;
    books.post(ledger, &firstBalanceDate);
    const wxString data = velBenchPath("-data.xml");
    for (auto _ : state)
        if (!velWriteDataDocument(ledger, nullptr, data))
            state.SkipWithError("cannot write the data file");
    wxRemoveFile(data);
    velSetSize(state);
}

// One entry changed, the book posted again and the statements data file written, with the
// statement fragments when a model's tables are given.
void velChangeOneEntry(benchmark::State& state, const wxXmlDocument* model)
{
    velSetBenchPeriod();
    velBenchBooks books(velBenchDocumentFile(state));
    velGrandLivre ledger(false);
    wxDateTime firstBalanceDate;
    velReferenceManager statements;
    if (model)
        statements.init(model, &ledger, false);
    const wxString data = velBenchPath("-data.xml");
    velArticle* changed = books.entries[books.entries.size() / 2];
    int round = 0;
    for (auto _ : state)
    {
        // The entry's first line takes another amount, as typed on a journal page.
        changed->mouvements[0].setValue(wxString::Format("%d", 100 + round++ % 7));
        books.post(ledger, &firstBalanceDate);
        if (!velWriteDataDocument(ledger, model ? &statements : nullptr, data))
            state.SkipWithError("cannot write the data file");
    }
    wxRemoveFile(data);
    velSetSize(state);
}

void BM_OneEntryChangedPostedAndDataWritten(benchmark::State& state)
{
    velChangeOneEntry(state, nullptr);
}

// A SIG run as the SIG object drives it, on the ledger without window: per exercise the book
// posted at its end, then per line of the model's table one entry added and the book posted.
void BM_SigRun(benchmark::State& state)
{
    velSetBenchPeriod();
    velBenchBooks books(velBenchDocumentFile(state));
    wxXmlDocument conf;
    if (!conf.Load(VEL_SOURCE_DIR "/data/instances/SYSCOHADA_SN/default/fr_FR/conf.xml"))
        state.SkipWithError("no model configuration");
    static const char* const codes[3] = {"24jm", "24jn", "24jo"};
    std::vector<velSIGLine> lines;
    for (const wxXmlNode* model = conf.GetRoot()->GetChildren(); model; model = model->GetNext())
        for (const wxXmlNode* table = model->GetChildren(); table; table = table->GetNext())
            if (table->GetName() == "sig")
                for (const wxXmlNode* a = table->GetChildren(); a; a = a->GetNext())
                    lines.push_back(velReadSIGLine(a, codes));
    const wxDateTime working = velUserLimitDate();
    velGrandLivre ledger(false);
    wxDateTime firstBalanceDate;
    books.post(ledger, &firstBalanceDate);
    const std::vector<velArticle*> own = books.entries;
    for (auto _ : state)
    {
        velArticleObjContainer sig;
        sig.Alloc(lines.size() * 4);
        books.entries = own;
        velWorkingDateCut cut;
        for (const wxDateTime& end : velSIGYearEnds(firstBalanceDate, working, false))
        {
            cut.cut(end);
            books.post(ledger, &firstBalanceDate);
            for (const velSIGLine& line : lines)
            {
                velSIGArticle built(line.num, line.prefixes, line.ref, ledger.sortedAll(),
                                    firstBalanceDate);
                if (!built.sigEntry.hasMouvements())
                    continue;
                sig.Add(built.sigEntry);
                books.entries.push_back(&sig.Last());
                books.post(ledger, &firstBalanceDate);
            }
        }
        cut.restore();
        books.entries = own;
    }
    velSetSize(state);
}

// The shipped model's configuration, the statements' model chosen.
std::unique_ptr<wxXmlDocument> velBenchModel(benchmark::State& state)
{
    velCurrentSystem = velSystem("SYSCOHADA_CG", "SYSCOHADA_SN");
    auto conf = std::make_unique<wxXmlDocument>();
    if (!conf->Load(VEL_SOURCE_DIR "/data/instances/SYSCOHADA_SN/default/fr_FR/conf.xml"))
        state.SkipWithError("no model configuration");
    return conf;
}

// A document's books, its ledger and the statements of the shipped model over it.
struct velBenchStatements
{
    explicit velBenchStatements(benchmark::State& state)
        : books(velBenchDocumentFile(state)), conf(velBenchModel(state))
    {
        manager.init(conf.get(), &ledger, false);
    }

    velBenchBooks books;
    std::unique_ptr<wxXmlDocument> conf;
    velGrandLivre ledger{false};
    wxDateTime firstBalanceDate;
    velReferenceManager manager;
};

void BM_StatementsComputed(benchmark::State& state)
{
    velSetBenchPeriod();
    velBenchStatements bench(state);
    bench.books.post(bench.ledger, &bench.firstBalanceDate);
    for (auto _ : state)
        for (wxXmlNode* result : bench.manager.generate())
            delete result;
    velSetSize(state);
}

void BM_StatementsIntegrityTest(benchmark::State& state)
{
    velSetBenchPeriod();
    velBenchStatements bench(state);
    for (auto _ : state)
    {
        bench.books.post(bench.ledger, &bench.firstBalanceDate);
        if (!bench.manager.integriteBilan())
            state.SkipWithError("the balance sheet does not balance");
    }
    velSetSize(state);
}

void BM_OneEntryChangedStatementsWritten(benchmark::State& state)
{
    const auto conf = velBenchModel(state);
    velChangeOneEntry(state, conf.get());
}

void velSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(30000)->Arg(100000);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// Meant for a fresh process per size (bench/cold.sh), the largest included.
void velColdSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(30000)->Arg(100000)->Arg(300000);
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_KaduToTrialBalance)->Apply(velSizes);
BENCHMARK(BM_BookPosted)->Apply(velColdSizes);
BENCHMARK(BM_DataDocumentWritten)->Apply(velColdSizes);
BENCHMARK(BM_XmllintSameXml)->Apply(velSizes);
BENCHMARK(BM_OneEntryChangedPostedAndDataWritten)->Apply(velSizes);
BENCHMARK(BM_StatementsComputed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementsIntegrityTest)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneEntryChangedStatementsWritten)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SigRun)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
