#include "velDocumentFile.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <csignal>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// Two lines with non-ASCII text, as the XML writer makes them (LF line ends).
const std::string velXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<velmora nom=\"Caf\xC3\xA9 \xE2\x82\xAC\"/>\n";

std::string velBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The standard output of a shell command.
std::string velRun(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, count);
    pclose(pipe);
    return out;
}

// The names in a folder, sorted, to show that no temporary file was left behind.
std::vector<wxString> velListing(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

wxString velCannotWrite(const wxString& path)
{
    return wxS("Impossible d'écrire dans le fichier \"") + path + "\".";
}

// Writes to regular files fail past this many bytes for the scope (as on a full disk).
class velFileSizeLimit
{
public:
    explicit velFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~velFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    velFileSizeLimit(const velFileSizeLimit&) = delete;
    velFileSizeLimit& operator=(const velFileSizeLimit&) = delete;

private:
    rlimit m_previous;
    void (*m_previousHandler)(int);
};

// An archive of (name, bytes) entries written by the toolkit's zip writer.
void velWriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& entry : entries)
    {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
    }
    zip.Close();
}

TEST(velDocumentFile, VelReadingIsStrictBase64)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"plain", "PGEvPg==", "<a/>"},
        {"byte-order mark dropped", "\xEF\xBB\xBFPGEvPg==", "<a/>"},
        {"trailing line feed", "PGEvPg==\n", ""},
        {"trailing CRLF", "PGEvPg==\r\n", ""},
        {"blank inside", "PGEv Pg==", ""},
        {"blank file", " ", ""},
        {"four blanks", "    ", ""},
        {"empty file", "", ""},
        {"non-ASCII", "PGEvP\xC3\xA9==", ""},
        {"NUL inside", std::string("PGEv\0Pg==", 9), ""},
        {"bad length", "PGEvPg=", ""},
        {"bad length, no padding", "PGEvPg", ""},
        {"padding inside", "PQ==PGEv", ""},
        {"bytes not UTF-8", "/w==", ""},
    };
    velScratchDir dir;
    for (const auto& c : cases)
    {
        const wxString path = dir.write("doc.vel", c.bytes);
        EXPECT_EQ(readVelFile(path), wxString::FromUTF8(c.text)) << c.what;
    }
    velTestLog log;
    EXPECT_EQ(readVelFile(dir.path() + "/missing.vel"), "");
}

TEST(velDocumentFile, VelFileIsOneLineOfBase64AsOutsideToolsSeeIt)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/Compta.vel";
    const wxString xml = wxString::FromUTF8(velXml.c_str());
    ASSERT_TRUE(createVelFile(xml, path));
    const std::string bytes = velBytes(path);
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(bytes.size() % 4, 0u);
    EXPECT_EQ(velRun("base64 -d '" + std::string(path.utf8_str()) + "'"), velXml);
    EXPECT_EQ(readVelFile(path), xml);
    EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{"Compta.vel"});
}

TEST(velDocumentFile, KaduArchiveHoldsOneCrLfEntryAsOutsideToolsSeeIt)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/Compta.kadu";
    ASSERT_TRUE(createKaduZipFile(wxString::FromUTF8(velXml.c_str()), path));
    const std::string quoted = "'" + std::string(path.utf8_str()) + "'";
    EXPECT_EQ(velRun("unzip -Z1 " + quoted), "zivur.xml\n");
    std::string crlf = velXml;
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2))
        crlf.insert(at, "\r");
    EXPECT_EQ(velRun("unzip -p " + quoted + " zivur.xml"), crlf);

    wxString text;
    ASSERT_TRUE(velReadKaduFile(path, text));
    EXPECT_EQ(text, wxString::FromUTF8(crlf.c_str())); // the reader keeps the stored line ends
    EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{"Compta.kadu"});
}

TEST(velDocumentFile, TheNameEndChoosesTheWriter)
{
    struct Case
    {
        const char* name;
        const char* start; // of the written file; nullptr: nothing written
    };
    const Case cases[] = {
        {"Compta.kadu", "PK\x03\x04"},
        {"Compta.vel", "PGEvPg=="},
        {"Compta.novel", "PGEvPg=="},
        {"Comptakadu", "PK\x03\x04"},
        {"Compta.KADU", nullptr},
        {"Compta.VEL", nullptr},
        {"Compta.xml", nullptr},
        {"Compta.kadu.bak", nullptr},
    };
    for (const auto& c : cases)
    {
        velScratchDir dir;
        const wxString path = dir.path() + "/" + c.name;
        EXPECT_EQ(velWriteDocumentText("<a/>", path), c.start != nullptr) << c.name;
        if (c.start)
            EXPECT_EQ(velBytes(path).substr(0, std::strlen(c.start)), c.start) << c.name;
        else
            EXPECT_TRUE(velListing(dir.path()).empty()) << c.name;
    }
}

TEST(velDocumentFile, KaduReaderTakesTheFirstRootEntryOfThatName)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<wxString, std::string>> entries;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {"other entry first", {{"readme.txt", "hello"}, {"ZIVUR.XML", "<b/>"}}, true, "<b/>"},
        {"first of two", {{"zivur.xml", "<a/>"}, {"Zivur.xml", "<b/>"}}, true, "<a/>"},
        {"inside a folder", {{"data/zivur.xml", "<a/>"}}, false, ""},
        {"empty archive", {}, false, ""},
    };
    velScratchDir dir;
    for (const auto& c : cases)
    {
        const wxString path = dir.path() + "/doc.kadu";
        velWriteZip(path, c.entries);
        wxString text = "stale";
        EXPECT_EQ(velReadKaduFile(path, text), c.found) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }

    velTestLog log;
    wxString text;
    EXPECT_FALSE(velReadKaduFile(dir.write("plain.kadu", "PGEvPg=="), text));
    EXPECT_FALSE(velReadKaduFile(dir.path() + "/missing.kadu", text));
}

TEST(velDocumentFile, KaduReaderNeverInflatesOtherEntries)
{
    // The first entry's compressed data is garbage: inflating it would fail and log. The
    // reader must skip it by its stored size and read only "zivur.xml".
    velScratchDir dir;
    const wxString path = dir.path() + "/crafted.kadu";
    velWriteZip(path, {{"bomb.bin", std::string(1 << 20, 'x')}, {"zivur.xml", "<a/>"}});
    std::string bytes = velBytes(path);
    // Local header (30 bytes), then the name and the extra field, then the data.
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const size_t extra = byte(28) | byte(29) << 8;
    const size_t data = 30 + std::string("bomb.bin").size() + extra + 4;
    for (size_t i = data; i < data + 32; ++i)
        bytes[i] = '\xFF';
    dir.write("crafted.kadu", bytes);

    velTestLog log;
    wxString text;
    EXPECT_TRUE(velReadKaduFile(path, text));
    EXPECT_EQ(text, "<a/>");
    EXPECT_TRUE(log.records().empty());
}

TEST(velDocumentFile, NoTemporaryFileWithoutTheTargetsFolder)
{
    velScratchDir dir;
    for (const char* name : {"Compta.vel", "Compta.kadu"})
    {
        velTestLog log;
        const wxString path = dir.path() + "/missing/" + name;
        EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << name;
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{velCannotWrite(path)}) << name;
        EXPECT_TRUE(velListing(dir.path()).empty()) << name;
    }
}

TEST(velDocumentFile, FailedCommitLeavesTheFolderAsItWas)
{
    // A folder stands at the target's path: the rename over it fails.
    velScratchDir dir;
    for (const char* name : {"Compta.vel", "Compta.kadu"})
    {
        const wxString path = dir.path() + "/" + name;
        dir.write(wxString(name) + "/inside.txt", "kept");
        velTestLog log;
        EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << name;
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{velCannotWrite(path)}) << name;
        EXPECT_EQ(velBytes(path + "/inside.txt"), "kept") << name;
        EXPECT_EQ(velListing(path), std::vector<wxString>{"inside.txt"}) << name;
    }
    EXPECT_EQ(velListing(dir.path()), (std::vector<wxString>{"Compta.kadu", "Compta.vel"}));
}

TEST(velDocumentFile, FailedWriteKeepsTheOldTargetByteForByte)
{
    struct Case
    {
        const char* name;
        bool kadu;
    };
    const Case cases[] = {{"Compta.vel", false}, {"Compta.kadu", true}};
    // Text that does not compress, so the archive too outgrows the limit.
    wxString big;
    for (unsigned n = 1; big.length() < 20000; n = n * 1103515245u + 12345u)
        big += wxString::Format("%08x", n);
    for (const auto& c : cases)
    {
        velScratchDir dir;
        const std::string old = "old content\r\n\x01\xFF";
        const wxString path = dir.write(c.name, old);
        velTestLog log;
        {
            velFileSizeLimit limit(4096);
            EXPECT_FALSE(velWriteDocumentText(big, path)) << c.name;
        }
        const wxString message = c.kadu ? "Cannot save " + path : velCannotWrite(path);
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{message}) << c.name;
        EXPECT_EQ(velBytes(path), old) << c.name;
        EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{c.name}) << c.name;
    }
}

TEST(velDocumentFile, SavingKeepsTheFilesPermissions)
{
    velScratchDir dir;
    const wxString path = dir.write("Compta.vel", "PGEvPg==");
    chmod(path.fn_str(), 0640);
    ASSERT_TRUE(createVelFile("<b/>", path));
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readVelFile(path), "<b/>");
}

TEST(velDocumentFile, TextFilesAreDecodedAutomatically)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC", L"caf\u00E9 \u20AC"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "a\xC3\xA9", L"a\u00E9"},
        {"UTF-16LE with byte-order mark", std::string("\xFF\xFE" "a\0\xE9\0", 6), L"a\u00E9"},
        {"Windows-1252", "caf\xE9 \x80", L"caf\u00E9 \u20AC"}, // 0x80 is the euro, not U+0080
        {"empty", "", L""},
    };
    velScratchDir dir;
    for (const auto& c : cases)
        EXPECT_EQ(readTextFile(dir.write("t.txt", c.bytes)), wxString(c.text)) << c.what;

    velTestLog log;
    wxString text = "stale";
    EXPECT_FALSE(velReadTextFile(dir.path() + "/missing.txt", text));
    EXPECT_EQ(text, "");
}

TEST(velDocumentFile, NewDocumentFromTemplate)
{
    velScratchDir dir;
    const wxString model =
        dir.write("model/template.xml", "\xEF\xBB\xBF" "<velmora>\n</velmora>\n");

    const wxString vel = dir.path() + "/new.vel";
    ASSERT_TRUE(createDocumentFromTemplate(model, vel));
    EXPECT_EQ(readVelFile(vel), "<velmora>\n</velmora>\n"); // the byte-order mark is gone

    const wxString kadu = dir.path() + "/new.kadu";
    ASSERT_TRUE(createDocumentFromTemplate(model, kadu));
    wxString text;
    ASSERT_TRUE(velReadKaduFile(kadu, text));
    EXPECT_EQ(text, "<velmora>\r\n</velmora>\r\n");

    // Neither kind, or no template: nothing is written.
    velTestLog log;
    EXPECT_FALSE(createDocumentFromTemplate(model, dir.path() + "/new.xml"));
    EXPECT_FALSE(createDocumentFromTemplate(dir.path() + "/none.xml", dir.path() + "/b.vel"));
    EXPECT_EQ(velListing(dir.path()), (std::vector<wxString>{"model", "new.kadu", "new.vel"}));
}

TEST(velDocumentFile, ConvertVelFile)
{
    velScratchDir dir;
    const std::string base64 = "PHZlbG1vcmEvPgo="; // "<velmora/>\n"
    const wxString source = dir.write("a.vel", base64);

    ASSERT_TRUE(convertVelFile(source, dir.path() + "/b.vel"));
    EXPECT_EQ(velBytes(dir.path() + "/b.vel"), base64);

    ASSERT_TRUE(convertVelFile(source, dir.path() + "/c.kadu"));
    wxString text;
    ASSERT_TRUE(velReadKaduFile(dir.path() + "/c.kadu", text));
    EXPECT_EQ(text, "<velmora/>\r\n");

    velTestLog log;
    EXPECT_FALSE(convertVelFile(source, dir.path() + "/d.xml"));
    EXPECT_FALSE(convertVelFile(dir.write("bad.vel", "PGEv\n"), dir.path() + "/e.kadu"));
    EXPECT_FALSE(convertVelFile(dir.path() + "/none.vel", dir.path() + "/f.vel"));
    EXPECT_EQ(velListing(dir.path()),
              (std::vector<wxString>{"a.vel", "b.vel", "bad.vel", "c.kadu"}));
}

TEST(velDocumentFile, EncodingStopsAtTheFirstNul)
{
    EXPECT_EQ(encodeBase64Text(wxString("<a/>\0tail", 9)), "PGEvPg==");
    EXPECT_EQ(encodeBase64Text(wxString::FromUTF8("\xC3\xA9")), "w6k=");
    EXPECT_EQ(encodeBase64Text(""), "");
}
} // namespace
