// Opening a document takes memory as its reading needs it and gives it back with the document:
// nothing made resident ahead of need, no copy of its bytes, nothing kept once it is closed.
#include "velDocGen.h"
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velSanitizer.h"
#include "veljournal/velJrnParse.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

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

// A valid document of one entry whose elements are set apart by blanks, to about that size.
std::string velPaddedDocument(size_t bytes)
{
    const std::vector<std::string> parts{
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<velmora>",
        "<exercice plan=\"CG\">",
        "<plan_comptable>",
        "<compte num=\"6\" nom=\"Charges\"/>",
        "</plan_comptable>",
        "<livre_journal>",
        "<journal_auxiliaire budget=\"false\" id=\"\" deleted=\"false\" nom=\"Achats\">",
        "<article label=\"F1\" reference=\"Fournitures\" lettrage=\"\" deleted=\"false\" "
        "recordDate=\"2016-03-01 10:00:00:000\" valueDate=\"2016-03-01 00:00:00:000\" "
        "validated=\"false\" expanded=\"false\">",
        "<mouvement label=\"\" reference=\"\" lettrage=\"\" echeance=\"\" type=\"debit\" "
        "number=\"601\" deleted=\"false\" value=\"100\"/>",
        "<mouvement label=\"\" reference=\"\" lettrage=\"\" echeance=\"\" type=\"credit\" "
        "number=\"401\" deleted=\"false\" value=\"100\"/>",
        "</article>",
        "</journal_auxiliaire>",
        "</livre_journal>",
        "<balances/>",
        "</exercice>",
        "</velmora>",
    };
    size_t text = 0;
    for (const std::string& part : parts)
        text += part.size();
    const size_t gap = (bytes - text) / (parts.size() - 1);
    std::string xml;
    xml.reserve(bytes);
    for (const std::string& part : parts)
    {
        if (!xml.empty())
            xml.append(gap, ' ');
        xml += part;
    }
    return xml;
}

// What a reader in a process of its own measured, in MiB.
struct velReadFigures
{
    double before = 0; // resident before the open
    double peak = 0;   // resident at most, from the open to a while after the close
    double after = 0;  // resident a while after the close
    double xml = 0;
    size_t entries = 0;
    bool measured = false;
};

// Reads the document in a child process, so that the memory measured is the reading's alone,
// then closes it as the program does; the document is removed afterwards.
bool velMeasureOpen(const wxString& path, velReadFigures* figures)
{
    int channel[2];
    const pid_t child = pipe(channel) == 0 ? fork() : -1;
    if (child < 0)
    {
        wxRemoveFile(path);
        return false;
    }
    if (child == 0)
    {
        close(channel[0]);
        velReadFigures own;
        own.before = velStatusMiB("VmRSS:");
        // The peak starts again from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        own.measured = velStatusMiB("VmHWM:") < own.before + 1;
        {
            velFileFormat format;
            velJournalStore store;
            {
                velDocumentBytes bytes;
                if (velReadDocumentXml(path, bytes) &&
                    velLoadDocumentXml(format, store, bytes.data(), bytes.size()))
                    own.xml = double(bytes.size()) / (1 << 20);
            }
            store.takeTreeEntries(format.getDocument());
            for (wxXmlNode* journal : velJournalElements(format.getDocument()))
                own.entries += store.entriesOf(*journal).GetCount();
        }
        velReturnFreedMemory();
        // Work that an open leaves running has its time to show.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        own.peak = velStatusMiB("VmHWM:");
        own.after = velStatusMiB("VmRSS:");
        const bool sent = write(channel[1], &own, sizeof own) == sizeof own;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    const bool answered = read(channel[0], figures, sizeof *figures) == sizeof *figures;
    close(channel[0]);
    int status = 0;
    const bool ended = waitpid(child, &status, 0) == child;
    wxRemoveFile(path);
    return ended && answered && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

wxString velTempDocumentPath()
{
    const wxString name = wxFileName::CreateTempFileName("velDocumentMemory");
    wxRemoveFile(name);
    return name + ".kadu";
}

// A block's first growth may be a large one: sized at once for a known length, or read in
// one step. The sanitized build checks that nothing is copied from the block it has not got.
TEST(velDocumentMemory, AnEmptyBlockGrowsToALargeOneAtOnce)
{
    const size_t large = size_t(5) << 20;
    velDocumentBytes resized;
    char* data = resized.resize(large);
    ASSERT_NE(data, nullptr);
    std::memset(data, 'x', large);
    EXPECT_EQ(resized.size(), large);

    const std::string text(large, 'y');
    wxMemoryInputStream in(text.data(), text.size());
    velDocumentBytes read;
    ASSERT_TRUE(read.readAll(in, text.size()));
    EXPECT_TRUE(std::string(read.data(), read.size()) == text);
}

TEST(velDocumentMemory, AnOpenTakesItsBytesOnceAndGivesItsMemoryBack)
{
#ifdef VEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow and quarantine are no memory of ours";
#endif
    const wxString path = velTempDocumentPath();
    const std::string xml = velPaddedDocument(size_t(64) << 20);
    ASSERT_TRUE(velWriteDocumentXml(
        [&xml](wxOutputStream& out) { return out.WriteAll(xml.data(), xml.size()); }, path));
    velReadFigures figures;
    ASSERT_TRUE(velMeasureOpen(path, &figures));
    if (!figures.measured)
        GTEST_SKIP() << "this system cannot start the peak memory again";

    EXPECT_EQ(figures.entries, 1u);
    EXPECT_NEAR(figures.xml, 64, 1);
    const double taken = figures.peak - figures.before;
    EXPECT_LE(taken, 1.5 * figures.xml) << "MiB at most, for " << figures.xml << " MiB of XML";
    EXPECT_LE(figures.after - figures.before, 0.1 * taken)
        << "MiB kept after the close, of " << taken << " MiB taken";
}

// A book's many small records leave the heap in pieces: what they freed must still go back.
TEST(velDocumentMemory, ABookOfManyEntriesGivesItsMemoryBack)
{
#ifdef VEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow and quarantine are no memory of ours";
#endif
    const wxString path = velTempDocumentPath();
    velDocGenOptions options;
    options.seed = 17;
    options.entryCount = 40000;
    options.journalCount = 3;
    // Made in a process of its own: the generator's freed memory is no part of the reading's.
    const pid_t maker = fork();
    ASSERT_GE(maker, 0);
    if (maker == 0)
        _exit(velWriteDocumentFile(*velGenerateDocument(options), path) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(maker, &status, 0), maker);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    velReadFigures figures;
    ASSERT_TRUE(velMeasureOpen(path, &figures));
    if (!figures.measured)
        GTEST_SKIP() << "this system cannot start the peak memory again";

    EXPECT_EQ(figures.entries, 40000u);
    const double taken = figures.peak - figures.before;
    EXPECT_GT(taken, figures.xml);
    EXPECT_LE(figures.after - figures.before, 0.1 * taken)
        << "MiB kept after the close, of " << taken << " MiB taken";
}
} // namespace
