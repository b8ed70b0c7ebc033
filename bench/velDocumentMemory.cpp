// The memory a document takes while it is open and what stays once it is closed, meant for a
// fresh process per figure (bench/memory.sh):
//   velDocumentMemory make FILE ENTRIES [PADDED_MIB]
//       writes a generated document (".kadu" or ".vel"); with PADDED_MIB, its XML padded with
//       blanks between the elements, spread evenly, up to that many MiB
//   velDocumentMemory open FILE [OPENS]
//       opens the document OPENS times (default 1) as the program holds it: the file read, the
//       tree built, the journals' entries taken and the book posted into the ledger; then all
//       of it freed and given back. Prints one CSV line per open: open,rss_before_mib,peak_mib,
//       rss_after_mib,xml_mib,seconds,rss_open_mib,rss_open_floor_mib. rss_after is read 2 s
//       after the close, as it stands; rss_open while the document is open, as the program holds
//       it (it gives freed memory back only once a document's window has gone); rss_open_floor
//       while it is open too, but after giving back what the reading freed: the least it holds.
#include "velBenchPeriod.h"
#include "velAccountingData.h"
#include "velConvert.h"
#include "velDocGen.h"
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velXml.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnParse.h"

#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
double velStatusMiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return -1;
}

// The peak starts again from what is resident now.
void velResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The document's text with blanks after each line end, spread so that it reaches the size.
std::string velPadded(const std::string& text, size_t bytes)
{
    const size_t gaps = size_t(std::count(text.begin(), text.end(), '\n'));
    if (bytes <= text.size() || gaps == 0)
        return text;
    const size_t blanks = bytes - text.size();
    std::string padded;
    padded.reserve(bytes);
    size_t gap = 0;
    for (const char c : text)
    {
        padded += c;
        if (c != '\n')
            continue;
        // Gap g gets the blanks between its share of the whole and the next one's.
        const size_t from = blanks * gap / gaps;
        const size_t to = blanks * (gap + 1) / gaps;
        padded.append(to - from, ' ');
        ++gap;
    }
    return padded;
}

int velMake(const wxString& path, long entries, long paddedMiB)
{
    velDocGenOptions options;
    options.seed = 17;
    options.entryCount = size_t(std::max(0L, entries));
    const std::unique_ptr<wxXmlDocument> document = velGenerateDocument(options);
    if (paddedMiB <= 0)
        return velWriteDocumentFile(*document, path) ? 0 : 1;
    const wxString text = velDocumentToText(*document);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::string xml =
        velPadded(std::string(utf8.data(), utf8.length()), size_t(paddedMiB) << 20);
    const bool written = velWriteDocumentXml(
        [&xml](wxOutputStream& out) { return out.WriteAll(xml.data(), xml.size()); }, path);
    return written ? 0 : 1;
}

// What an open document holds: its tree, its journals' entries and the posted ledger.
struct velOpenDocument
{
    velFileFormat format;
    velJournalStore store;
    velGrandLivre ledger{false};
    size_t xmlBytes = 0;

    bool open(const wxString& path)
    {
        {
            velDocumentBytes xml;
            if (!velReadDocumentXml(path, xml) ||
                !velLoadDocumentXml(format, store, xml.data(), xml.size()))
                return false;
            xmlBytes = xml.size();
        }
        const wxXmlNode* root = format.getDocument().GetRoot();
        const wxXmlNode* exercice = root ? root->GetChildren() : nullptr;
        if (!exercice)
            return false;
        const wxXmlNode* chart = nullptr;
        const wxXmlNode* balances = nullptr;
        for (wxXmlNode* part = exercice->GetChildren(); part; part = part->GetNext())
        {
            if (velIsElement(part, "plan_comptable"))
                chart = part;
            else if (velIsElement(part, "balances"))
                balances = part;
        }
        store.takeTreeEntries(format.getDocument());
        std::vector<velArticle*> entries; // date order
        for (wxXmlNode* element : velJournalElements(format.getDocument()))
        {
            velArticleObjContainer& journal = store.entriesOf(*element);
            for (size_t i = 0; i < journal.GetCount(); ++i)
                entries.push_back(&journal[i]);
        }
        std::stable_sort(entries.begin(), entries.end(), [](velArticle* a, velArticle* b) {
            return velCompareArticles(&a, &b) < 0;
        });
        ledger.reset(chart, balances);
        ledger.expect(std::vector<const velArticle*>(entries.begin(), entries.end()));
        for (velArticle* entry : entries)
            ledger.proceed(*entry);
        ledger.refresh();
        return true;
    }
};

int velOpen(const wxString& path, long opens)
{
    velSetBenchPeriod();
    std::printf("open,rss_before_mib,peak_mib,rss_after_mib,xml_mib,seconds,rss_open_mib,"
                "rss_open_floor_mib\n");
    for (long round = 1; round <= opens; ++round)
    {
        const double before = velStatusMiB("VmRSS:");
        velResetPeak();
        const auto start = std::chrono::steady_clock::now();
        auto document = std::make_unique<velOpenDocument>();
        if (!document->open(path))
        {
            std::fprintf(stderr, "The document could not be read.\n");
            return 1;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double xmlMiB = double(document->xmlBytes) / (1 << 20);
        const double open = velStatusMiB("VmRSS:");
        velReturnFreedMemory();
        const double openFloor = velStatusMiB("VmRSS:");
        document.reset();
        velReturnFreedMemory(); // as the program does once a document's window has gone
        // Work that goes on after the open, if any, has its time to show.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        std::printf("%ld,%.1f,%.1f,%.1f,%.1f,%.3f,%.1f,%.1f\n", round, before,
                    velStatusMiB("VmHWM:"), velStatusMiB("VmRSS:"), xmlMiB, seconds, open,
                    openFloor);
        std::fflush(stdout);
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer wx(argc, argv);
    if (!wx.IsOk() || argc < 3)
    {
        std::fprintf(stderr, "velDocumentMemory make FILE ENTRIES [PADDED_MIB]\n"
                             "velDocumentMemory open FILE [OPENS]\n");
        return 2;
    }
    wxLog::SetLogLevel(wxLOG_Warning); // the generated documents' notices are not figures
    const std::string mode = argv[1];
    const wxString path = wxString::FromUTF8(argv[2]);
    if (mode == "make" && argc >= 4)
        return velMake(path, std::atol(argv[3]), argc >= 5 ? std::atol(argv[4]) : 0);
    if (mode == "open")
        return velOpen(path, argc >= 4 ? std::atol(argv[3]) : 1);
    return 2;
}
