// Opening a document takes memory as its reading needs it and gives it back with the document:
// nothing made resident ahead of need, no copy of its bytes, nothing kept once it is closed.
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velSanitizer.h"
#include "veljournal/velJrnParse.h"
#include "veljournal/velJrnXml.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <chrono>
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

TEST(velDocumentMemory, AnOpenTakesItsBytesOnceAndGivesItsMemoryBack)
{
#ifdef VEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow and quarantine are no memory of ours";
#endif
    const wxString name = wxFileName::CreateTempFileName("velDocumentMemory");
    wxRemoveFile(name);
    const wxString path = name + ".kadu";
    const std::string xml = velPaddedDocument(size_t(64) << 20);
    ASSERT_TRUE(velWriteDocumentXml(
        [&xml](wxOutputStream& out) { return out.WriteAll(xml.data(), xml.size()); }, path));

    // Read in a child process, so that the memory it measures is the reading's alone.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(channel[0]);
        velReadFigures figures;
        figures.before = velStatusMiB("VmRSS:");
        // The peak starts again from what is resident now.
        std::ofstream("/proc/self/clear_refs") << "5";
        figures.measured = velStatusMiB("VmHWM:") < figures.before + 1;
        {
            velFileFormat format;
            velArticleObjContainer entries;
            {
                velDocumentBytes bytes;
                if (velReadDocumentXml(path, bytes) &&
                    velLoadDocumentXml(format, bytes.data(), bytes.size()))
                    figures.xml = double(bytes.size()) / (1 << 20);
            }
            const wxXmlNode* root = format.getDocument().GetRoot();
            wxXmlNode* journal = nullptr;
            if (root && root->GetChildren() && root->GetChildren()->GetChildren())
                for (wxXmlNode* part = root->GetChildren()->GetChildren(); part;
                     part = part->GetNext())
                    if (part->GetName() == "livre_journal")
                        journal = part->GetChildren();
            if (journal)
                velTakeJournalArticles(*journal, &entries);
            figures.entries = entries.GetCount();
        }
        // Work that an open leaves running has its time to show.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        figures.peak = velStatusMiB("VmHWM:");
        figures.after = velStatusMiB("VmRSS:");
        const bool sent = write(channel[1], &figures, sizeof figures) == sizeof figures;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    velReadFigures figures;
    const bool answered = read(channel[0], &figures, sizeof figures) == sizeof figures;
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    wxRemoveFile(path);
    ASSERT_TRUE(answered && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (!figures.measured)
        GTEST_SKIP() << "this system cannot start the peak memory again";

    EXPECT_EQ(figures.entries, 1u);
    EXPECT_NEAR(figures.xml, 64, 1);
    const double taken = figures.peak - figures.before;
    EXPECT_LE(taken, 1.5 * figures.xml) << "MiB at most, for " << figures.xml << " MiB of XML";
    EXPECT_LE(figures.after - figures.before, 0.1 * taken)
        << "MiB kept after the close, of " << taken << " MiB taken";
}
} // namespace
