/*
 * Tests the document file layer, which reads and writes ".vel" files and ".kadu" archives and
 * picks the format from the end of the name. A ".vel" file is one line of strict base64 over the
 * XML. A ".kadu" file is a zip whose "zivur.xml" entry holds the XML with CRLF line ends. The
 * helpers in the anonymous namespace read raw bytes, run shell tools, list folders and build the
 * expected error messages. They also set up hostile conditions: a file-size limit, a tiny tmpfs
 * disk, crafted archives and a seccomp filter on flock. Most save tests share one pattern: write
 * old content, force a failure, then check the logged message, that the old bytes survive, and
 * that the folder listing shows no temporary file.
 */
#include "velDocumentFile.h"
#include "velFileFormat.h"
#include "velFileStamp.h"
#include "velGlobals.h"
#include "velSanitizer.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <regex>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace
{
// Two lines with non-ASCII text, as the XML writer makes them (LF line ends).
const std::string velXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<velmora nom=\"Caf\xC3\xA9 \xE2\x82\xAC\"/>\n";

std::string velBytes(const wxString& path)
{
    // Binary mode keeps CR, NUL and non-UTF-8 bytes exact for comparison. A missing file makes the
    // stream fail, so the iterators meet at once and the result is an empty string.
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The UTF-16LE bytes of a text of ISO-8859-1 bytes.
std::string velUtf16Le(const std::string& latin1)
{
    std::string bytes;
    // Each byte becomes one code unit, low byte first with a zero high byte; for example "a"
    // becomes "a\0". This is correct for ISO-8859-1 input, whose bytes equal the code points
    // U+0000 to U+00FF.
    for (const char c : latin1)
        bytes += std::string{c, '\0'};
    return bytes;
}

// The standard output of a shell command.
std::string velRun(const std::string& command)
{
    std::string out;
    // popen runs the command through the shell, which is why callers single-quote paths. Standard
    // error is not captured unless the command redirects it. A failed popen returns empty output,
    // which then fails the caller's comparison.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, count);
    // The command's exit status is discarded, so the test that needs it echoes "exit $?" into the
    // output instead.
    pclose(pipe);
    return out;
}

// The names in a folder, sorted, to show that no temporary file was left behind.
std::vector<wxString> velListing(const wxString& folder)
{
    std::vector<wxString> names;
    // Default wxDir flags list files, folders and hidden entries, so dot-prefixed temporary files
    // left by a save show up in the listing.
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    // Sorting makes comparisons independent of the order in which the file system returns entries.
    // A dot name sorts before an upper-case letter, for example ".Compta..." before "Compta.kadu".
    std::sort(names.begin(), names.end());
    return names;
}

// The messages of a failed save, followed by the reason on a line of its own when there is one.
wxString velCannotWrite(const wxString& path, const wxString& reason = wxString())
{
    // For example, path "/t/a.vel" with reason "The folder does not exist." gives the quoted-path
    // sentence, a line feed, then the reason. An empty reason adds no line feed.
    return "The file \"" + path + "\" could not be written." +
           (reason.empty() ? wxString() : "\n" + reason);
}

wxString velCannotSave(const wxString& path, const wxString& reason = wxString())
{
    // Unlike velCannotWrite, the path is unquoted and no full stop follows. The tests expect this
    // form from kadu write failures, and from either kind when the target itself is refused
    // (read-only file, broken link chain).
    return "Cannot save " + path + (reason.empty() ? wxString() : "\n" + reason);
}

// The reason the tests expect when a write fails because the disk is full (ENOSPC), as on the
// filled tmpfs.
const wxString velNoSpace = "No space is left on the disk.";
// The reason the tests expect when a write crosses RLIMIT_FSIZE; with SIGXFSZ ignored, that write
// fails with EFBIG.
const wxString velTooLarge = "The file is larger than the system allows.";

// Writes to regular files fail past this many bytes for the scope (as on a full disk).
class velFileSizeLimit
{
public:
    // Only the soft limit changes. The hard limit read by getrlimit is kept, so the destructor can
    // raise the soft limit back without privileges.
    explicit velFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        // Without this, SIGXFSZ would kill the process at the first write past the limit. The
        // handler is swapped before the limit is lowered, so no write in between can trip the
        // default action.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~velFileSizeLimit()
    {
        // The limit is restored before the handler. A write that could still raise SIGXFSZ
        // therefore never meets the restored default action.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    velFileSizeLimit(const velFileSizeLimit&) = delete;
    velFileSizeLimit& operator=(const velFileSizeLimit&) = delete;

private:
    // The limits in force before construction, including the hard limit, restored as a whole.
    rlimit m_previous;
    // The SIGXFSZ disposition that std::signal returned, restored by the destructor.
    void (*m_previousHandler)(int);
};

// A 64 KiB tmpfs over the folder for the scope, when asked and allowed (root): a real disk.
class velTinyDisk
{
public:
    velTinyDisk(const wxString& folder, bool wanted) : m_folder(folder.ToStdString())
    {
        // The folder is created whether or not a mount follows, so tests can write under it either
        // way. wxPATH_MKDIR_FULL also creates missing parents.
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // Mounting is tried only when wanted and running as root. Any failure leaves a plain
        // folder with mounted() false, which callers check before relying on a full disk.
        m_mounted = wanted && geteuid() == 0 &&
                    mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~velTinyDisk()
    {
        // MNT_DETACH unmounts lazily, so a descriptor still open in the test does not make the
        // unmount fail. The tmpfs contents vanish with the mount.
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
    }
    velTinyDisk(const velTinyDisk&) = delete;
    velTinyDisk& operator=(const velTinyDisk&) = delete;
    bool mounted() const { return m_mounted; }
    /// Fills the disk to its last byte with the file "filler".
    void fill() const
    {
        // "filler" is opened without truncation and takes 4 KiB blocks until write returns 0 or
        // -1. On a full tmpfs that is ENOSPC, and from then on no other file on the disk can grow.
        const int fd = open((m_folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0)
            continue;
        if (fd >= 0)
            close(fd);
    }

private:
    std::string m_folder;
    // Set once in the constructor; false both when no mount was wanted and when the mount failed.
    bool m_mounted;
};

// Hex digits that deflate hardly compresses.
wxString velNoisyText(size_t length)
{
    wxString text;
    // n steps through a multiplicative sequence and each value adds eight hex digits until the
    // text reaches the length. Lengths that are multiples of eight come out exact: 6000 gives 750
    // groups, 20000 gives 2500.
    for (unsigned n = 1; text.length() < length; n = n * 1103515245u + 12345u)
        text += wxString::Format("%08x", n);
    return text;
}

void velSetAge(const wxString& path, time_t seconds)
{
    // Access and modification times are both set that many seconds back. The sweep tests use this
    // to make leftovers look older than the running process or than a day.
    const utimbuf times{time(nullptr) - seconds, time(nullptr) - seconds};
    utime(path.fn_str(), &times);
}

// An archive of (name, bytes) entries written by the toolkit's zip writer.
void velWriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
{
    // Each entry gets the toolkit's default compression. zip.Close writes the central directory;
    // the file stream closes when it leaves scope.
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
    // Only a leading UTF-8 byte-order mark is tolerated. Any line end, blank, NUL, non-ASCII byte,
    // length not a multiple of four, padding before the end, or decoded bytes that are not UTF-8
    // make the read give an empty text.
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
        // The same path is rewritten for every case, so each read sees only its own bytes.
        const wxString path = dir.write("doc.vel", c.bytes);
        EXPECT_EQ(readVelFile(path), wxString::FromUTF8(c.text)) << c.what;
    }
    // Reading a missing file logs an error; this log object collects it. The result is the same
    // empty text a malformed file gives.
    velTestLog log;
    EXPECT_EQ(readVelFile(dir.path() + "/missing.vel"), "");
}

TEST(velDocumentFile, VelFileIsOneLineOfBase64AsOutsideToolsSeeIt)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/Compta.vel";
    const wxString xml = wxString::FromUTF8(velXml.c_str());
    // The written text holds non-ASCII characters, so the check covers UTF-8 encoding before
    // base64.
    ASSERT_TRUE(createVelFile(xml, path));
    const std::string bytes = velBytes(path);
    // No CR or LF anywhere, not even at the end: the file is a single unterminated line.
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    // A length that is a multiple of four shows the last group is padded rather than cut.
    EXPECT_EQ(bytes.size() % 4, 0u);
    // The system base64 tool must decode the file to exactly velXml's bytes, so the format is
    // standard base64 over UTF-8.
    EXPECT_EQ(velRun("base64 -d '" + std::string(path.utf8_str()) + "'"), velXml);
    EXPECT_EQ(readVelFile(path), xml);
    // Only the target remains, so the save left no temporary file beside it.
    EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{"Compta.vel"});
}

TEST(velDocumentFile, KaduArchiveHoldsOneCrLfEntryAsOutsideToolsSeeIt)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/Compta.kadu";
    ASSERT_TRUE(createKaduZipFile(wxString::FromUTF8(velXml.c_str()), path));
    const std::string quoted = "'" + std::string(path.utf8_str()) + "'";
    // unzip -Z1 lists one entry name per line: the archive holds exactly one entry.
    EXPECT_EQ(velRun("unzip -Z1 " + quoted), "zivur.xml\n");
    std::string crlf = velXml;
    // A CR is inserted before each LF. Because the insert moves the LF one place right, the next
    // search starts two past the old position. velXml's two LFs become two CRLF pairs.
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
    // A suffix with its dot matches in any letter case. Without the dot only lower-case "kadu" or
    // "vel" at the very end counts: "Comptakadu" and "Nouvel" are written, "TRAVEL" and
    // "ComptaKADU" are not.
    const Case cases[] = {
        {"Compta.kadu", "PK\x03\x04"},
        {"Compta.vel", "PGEvPg=="},
        {"Compta.novel", "PGEvPg=="},
        {"Comptakadu", "PK\x03\x04"},
        {"Nouvel", "PGEvPg=="},
        // A suffix with its dot, in any letter case.
        {"Compta.KADU", "PK\x03\x04"},
        {"Compta.Kadu", "PK\x03\x04"},
        {"Compta.VEL", "PGEvPg=="},
        {"Compta.Vel", "PGEvPg=="},
        // Without the dot the letters count as they stand.
        {"TRAVEL", nullptr},
        {"ComptaKADU", nullptr},
        {"Compta.xml", nullptr},
        {"Compta.kadu.bak", nullptr},
    };
    for (const auto& c : cases)
    {
        velScratchDir dir;
        const wxString path = dir.path() + "/" + c.name;
        // The result is true exactly when a kind was chosen. The first bytes then tell a zip
        // signature apart from the base64 of "<a/>".
        EXPECT_EQ(velWriteDocumentText("<a/>", path), c.start != nullptr) << c.name;
        if (c.start)
            EXPECT_EQ(velBytes(path).substr(0, std::strlen(c.start)), c.start) << c.name;
        else
            EXPECT_TRUE(velListing(dir.path()).empty()) << c.name;
    }
}

// Every name read before suffixes were taken in any letter case is read as it was, in its
// format only; names with a suffix in another letter case are read too, as they are written.
TEST(velDocumentFile, TheNameEndChoosesTheReader)
{
    velScratchDir dir;
    const std::string xml = "<a/>";
    std::string archive;
    {
        // The reference archive is built in its own block so both streams are closed and flushed
        // before its bytes are read.
        const wxString made = dir.path() + "/made";
        wxFFileOutputStream file(made);
        wxZipOutputStream zip(file);
        ASSERT_TRUE(zip.PutNextEntry("zivur.xml"));
        zip.Write(xml.data(), xml.size());
        ASSERT_TRUE(zip.Close() && file.Close());
        archive = velBytes(made);
    }
    // The base64 counterpart of the same XML, so both formats carry identical content.
    const std::string base64 = wxBase64Encode(xml.data(), xml.size()).ToStdString();
    const struct
    {
        const char* name;
        velDocumentFileKind kind;
    } cases[] = {
        {"Compta.kadu", velDocumentFileKind::kadu},
        {"Comptakadu", velDocumentFileKind::kadu},
        {"Compta.KADU", velDocumentFileKind::kadu},
        {"Compta.vel", velDocumentFileKind::vel},
        {"Compta.novel", velDocumentFileKind::vel},
        {"Nouvel", velDocumentFileKind::vel},
        {"Compta.Vel", velDocumentFileKind::vel},
        {"TRAVEL", velDocumentFileKind::none},
        {"Compta.xml", velDocumentFileKind::none},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(velDocumentFileKindOf(c.name), c.kind) << c.name;
        const wxString path = dir.path() + "/" + c.name;
        // Each name is filled with both formats in turn. Only the format its kind names may open,
        // so content is never read in the other format just because it fits. Names of kind none
        // open neither.
        for (const auto kind : {velDocumentFileKind::kadu, velDocumentFileKind::vel})
        {
            std::ofstream(path.fn_str(), std::ios::binary)
                << (kind == velDocumentFileKind::kadu ? archive : base64);
            velDocumentBytes read;
            const bool opens = velReadDocumentXml(path, read);
            EXPECT_EQ(opens, kind == c.kind) << c.name;
            if (opens)
            {
                EXPECT_EQ(std::string(read.data(), read.size()), xml) << c.name;
            }
        }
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
    // The entry name matches regardless of letter case ("ZIVUR.XML" is found) but only at the
    // archive's root. Of two matching entries the first wins, and an archive without one reports
    // false.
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
        // The "stale" start shows the output is overwritten on every call, with "" when nothing is
        // found.
        wxString text = "stale";
        EXPECT_EQ(velReadKaduFile(path, text), c.found) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }

    velTestLog log;
    wxString text;
    // A base64 file given a ".kadu" name is not an archive, and a missing file fails the same way.
    EXPECT_FALSE(velReadKaduFile(dir.write("plain.kadu", "PGEvPg=="), text));
    EXPECT_FALSE(velReadKaduFile(dir.path() + "/missing.kadu", text));
}

TEST(velDocumentFile, KaduReaderNeverInflatesOtherEntries)
{
    // The first entry's compressed data is garbage: inflating it would fail and log. The
    // reader must skip it by its stored size and read only "zivur.xml".
    velScratchDir dir;
    const wxString path = dir.path() + "/crafted.kadu";
    // 1 MiB of one repeated byte compresses to a small but nonempty data region. The overwritten
    // bytes land inside that compressed data, ahead of the second entry.
    velWriteZip(path, {{"bomb.bin", std::string(1 << 20, 'x')}, {"zivur.xml", "<a/>"}});
    std::string bytes = velBytes(path);
    // Local header (30 bytes), then the name and the extra field, then the data.
    const auto byte = [&bytes](size_t at) { return static_cast<unsigned char>(bytes[at]); };
    // Bytes 28 and 29 of a zip local header hold the extra field's length, little-endian.
    const size_t extra = byte(28) | byte(29) << 8;
    const size_t data = 30 + std::string("bomb.bin").size() + extra + 4;
    // 32 bytes of 0xFF replace the start of the first entry's compressed data, so any attempt to
    // inflate it fails.
    for (size_t i = data; i < data + 32; ++i)
        bytes[i] = '\xFF';
    // The same path is rewritten with the corrupted bytes, so the reader sees the crafted archive.
    dir.write("crafted.kadu", bytes);

    velTestLog log;
    wxString text;
    EXPECT_TRUE(velReadKaduFile(path, text));
    EXPECT_EQ(text, "<a/>");
    // An empty log shows the corrupted entry was never decompressed, only skipped.
    EXPECT_TRUE(log.records().empty());
}

TEST(velDocumentFile, AnExpectedLengthOnlySizesTheFirstBlock)
{
    // Longer than one read step, so that a block too small grows while reading; the longer one
    // grows from the heap into a mapping of its own, and that mapping grows in turn.
    for (const size_t length : {size_t(200000), size_t(9) << 20})
    {
        std::string bytes;
        // A 10-byte element repeats until the length is reached. 200000 is a multiple of 10 and
        // comes out exact; 9 << 20 = 9437184 is not, so that buffer ends at 9437190 bytes.
        while (bytes.size() < length)
            bytes += "<a b='1'/>";
        // The hints cover zero, one, just under, exact, just over, four times the size, the cap
        // and the largest size_t. Each must still yield all bytes, so a hint is never taken as a
        // limit, and even the cap or SIZE_MAX as a hint reads successfully.
        for (const size_t expected : {size_t(0), size_t(1), bytes.size() - 1, bytes.size(),
                                      bytes.size() + 1, 4 * bytes.size(), velMaxDocumentBytes,
                                      std::numeric_limits<size_t>::max()})
        {
            wxMemoryInputStream in(bytes.data(), bytes.size());
            velDocumentBytes read;
            ASSERT_TRUE(read.readAll(in, expected)) << length << " " << expected;
            EXPECT_EQ(std::string(read.data(), read.size()), bytes) << length << " " << expected;
        }
    }
}

TEST(velDocumentFile, KaduReaderRefusesTextPastTheCapInBoundedMemory)
{
    // About 600 KB of archive holding more blanks than the cap.
    velScratchDir dir;
    const wxString path = dir.path() + "/bomb.kadu";
    {
        wxFFileOutputStream file(path);
        // Level 9 is the strongest deflate, which shrinks the blanks as far as possible.
        wxZipOutputStream zip(file, 9);
        ASSERT_TRUE(zip.PutNextEntry("zivur.xml"));
        const std::string blanks(1 << 20, ' ');
        // Writes 1 MiB blocks while written <= the cap. With the 512 MiB cap the expected message
        // names, that is 513 blocks, one MiB past the cap.
        for (size_t written = 0; written <= velMaxDocumentBytes; written += blanks.size())
            zip.Write(blanks.data(), blanks.size());
        ASSERT_TRUE(zip.Close());
    }
    // The archive must stay under 1 MiB even though its entry inflates past the cap.
    EXPECT_LT(wxFileName::GetSize(path), wxULongLong(1 << 20));

    // Read in a child process, so that its peak memory is the reader's alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        velTestLog log;
        wxString text;
        const bool read = velReadKaduFile(path, text);
        const std::vector<wxString> expected{"The document \"" + path +
                                             "\" holds more than 512 MiB of text: it cannot be "
                                             "read."};
        // Exit 0 means refused with exactly the expected message, 1 means the text was read, 2
        // means other errors were logged. _exit skips the child's copies of test-framework
        // cleanup.
        _exit(read ? 1 : log.texts(wxLOG_Error) == expected ? 0 : 2);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the child's own resource usage, so ru_maxrss measures the process that ran the
    // reader.
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the text was read; 2: another message";
#ifndef VEL_ADDRESS_SANITIZER // the sanitizer's shadow and quarantine are no memory of ours
    const long peakMiB = usage.ru_maxrss / 1024; // ru_maxrss is in KiB
    // For a 512 MiB cap the bound is 512 + 64 = 576 MiB. At most one cap's worth of text plus 64
    // MiB of other memory may be resident at the peak.
    EXPECT_LT(peakMiB, static_cast<long>(velMaxDocumentBytes >> 20) + 64);
#endif
}

TEST(velDocumentFile, NoTemporaryFileWithoutTheTargetsFolder)
{
    velScratchDir dir;
    for (const char* name : {"Compta.vel", "Compta.kadu"})
    {
        velTestLog log;
        // The folder "missing" does not exist, so the save has nowhere to put either the target or
        // a temporary file.
        const wxString path = dir.path() + "/missing/" + name;
        EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << name;
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{velCannotWrite(path, "The folder does not exist.")})
            << name;
        // The scratch folder stays empty: no "missing" folder and no temporary file were created.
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
        // This makes a non-empty folder at the target's name. Renaming a file onto a directory
        // fails with EISDIR, so the save fails only at its last step.
        dir.write(wxString(name) + "/inside.txt", "kept");
        velTestLog log;
        EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << name;
        // The reason is the system's own text for EISDIR.
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{velCannotWrite(path, wxSysErrorMsgStr(EISDIR))})
            << name;
        EXPECT_EQ(velBytes(path + "/inside.txt"), "kept") << name;
        // The folder standing at the target path keeps its file and gains nothing.
        EXPECT_EQ(velListing(path), std::vector<wxString>{"inside.txt"}) << name;
    }
    // Only the two folders remain at the top; no temporary file from either save is left.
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
    const wxString big = velNoisyText(20000);
    for (const auto& c : cases)
    {
        velScratchDir dir;
        // CR LF, a control byte and 0xFF prove the old file survives as bytes, not merely as text.
        const std::string old = "old content\r\n\x01\xFF";
        const wxString path = dir.write(c.name, old);
        velTestLog log;
        {
            // The limit lives in its own block, so it is lifted before the checks read the file.
            velFileSizeLimit limit(4096);
            EXPECT_FALSE(velWriteDocumentText(big, path)) << c.name;
        }
        // Kadu write failures use the "Cannot save" form; vel failures use the "could not be
        // written" form.
        const wxString message =
            c.kadu ? velCannotSave(path, velTooLarge) : velCannotWrite(path, velTooLarge);
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{message}) << c.name;
        EXPECT_EQ(velBytes(path), old) << c.name;
        // The listing holds only the target, so the temporary file of the failed write was
        // removed.
        EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{c.name}) << c.name;
    }
}

TEST(velDocumentFile, FullDiskFailsTheSaveCleanly)
{
    // A text small enough for the zip stream to hold it back until its final flush, on a disk
    // that takes not even the archive's first header.
    const wxString text = velNoisyText(6000);
    struct Case
    {
        const char* name;
        bool tmpfs; // else a file-size limit
    };
    // The kadu case is run both under a 30-byte limit and on a full tmpfs; vel is run on the full
    // tmpfs only.
    const Case cases[] = {{"Compta.kadu", false}, {"Compta.kadu", true}, {"Compta.vel", true}};
    for (const auto& c : cases)
    {
        velScratchDir dir;
        velTinyDisk disk(dir.path() + "/disk", c.tmpfs);
        // Without a mounted tmpfs, the tmpfs cases are skipped with a note instead of failing.
        if (c.tmpfs && !disk.mounted())
        {
            std::cout << "No tmpfs can be mounted here: " << c.name << " tried with a limit only\n";
            continue;
        }
        const std::string old = "old content\r\n";
        // The old file is written before the disk is filled, so it exists on the disk that is
        // later full.
        const wxString path = dir.write(wxString("disk/") + c.name, old);
        velTestLog log;
        if (c.tmpfs)
        {
            // After fill, the disk has no room for a temporary file of any size.
            disk.fill();
            EXPECT_FALSE(velWriteDocumentText(text, path)) << c.name;
        }
        else
        {
            // 30 bytes leaves no room for the archive's first header with its entry name, so the
            // first write to disk fails.
            velFileSizeLimit limit(30);
            EXPECT_FALSE(velWriteDocumentText(text, path)) << c.name;
        }
        // The message form follows the kind of the target's name, as in the other failure tests.
        const bool kadu = velDocumentFileKindOf(path) == velDocumentFileKind::kadu;
        const wxString reason = c.tmpfs ? velNoSpace : velTooLarge;
        const wxString message = kadu ? velCannotSave(path, reason) : velCannotWrite(path, reason);
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{message}) << c.name;
        EXPECT_EQ(velBytes(path), old) << c.name;
        // Only the document, plus "filler" on tmpfs, remains; the failed save's temporary file is
        // gone.
        std::vector<wxString> listing{c.name};
        if (c.tmpfs)
            listing.push_back("filler");
        EXPECT_EQ(velListing(dir.path() + "/disk"), listing) << c.name;
    }
}

TEST(velDocumentFile, InterruptedSaveLeavesAHiddenFileThatALaterSaveRemoves)
{
    velScratchDir dir;
    const wxString path = dir.write("Compta.kadu", "old");
    // A save that dies halfway: the child ends in the middle of its write.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // In the child, crossing the size limit raises SIGXFSZ, whose handler exits at once with
        // 3. The save dies mid-write with no cleanup.
        std::signal(SIGXFSZ, [](int) { _exit(3); });
        rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        // A soft limit of zero makes the very first byte written to a file fail.
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        createKaduZipFile(velNoisyText(6000), path);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit code 3 proves the save was cut off by the signal rather than finishing or returning.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the save was not cut short";
    EXPECT_EQ(velBytes(path), "old");
    std::vector<wxString> names = velListing(dir.path());
    // Two names: the leftover sorts before "Compta.kadu" because '.' precedes 'C'.
    ASSERT_EQ(names.size(), 2u);
    const wxString leftover = names[0];
    // The leftover is hidden and named: dot, the document's name, "~vel~", six letters or digits,
    // then ".tmp".
    EXPECT_TRUE(std::regex_match(leftover.ToStdString(),
                                 std::regex(R"(\.Compta\.kadu\.~vel~[A-Za-z0-9]{6}\.tmp)")))
        << leftover;

    // Once older than the running process it is removed by the next save of that document;
    // a fresh one (another process saving now) and those of another document stay.
    velSetAge(dir.path() + "/" + leftover, 3600);
    // A fresh leftover keeps the current time, as another process's save in progress would.
    dir.write(".Compta.kadu.~vel~Fresh1.tmp", "");
    // An old leftover of another document, which this document's save must not touch.
    velSetAge(dir.write(".Autre.kadu.~vel~Stale1.tmp", ""), 3600);
    // The ".bak" ending makes the name fall outside the leftover pattern, so it stays despite its
    // age.
    velSetAge(dir.write(".Compta.kadu.~vel~Stale1.tmp.bak", ""), 3600);
    ASSERT_TRUE(createKaduZipFile("<a/>", path));
    // Of the four candidates, only this document's aged leftover was removed.
    EXPECT_EQ(velListing(dir.path()),
              (std::vector<wxString>{".Autre.kadu.~vel~Stale1.tmp", ".Compta.kadu.~vel~Fresh1.tmp",
                                     ".Compta.kadu.~vel~Stale1.tmp.bak", "Compta.kadu"}));
}

// Makes every flock(2) of the calling process fail with ENOLCK, as on a network folder without
// a lock service; false where no such filter can be installed. The process's calls are all of
// its own architecture.
bool velFailFlock()
{
    // Loads the system-call number and compares it with flock's. On a match the next instruction
    // returns ENOLCK as the error; otherwise it jumps over that instruction to allow the call.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The program length is the filter's four instructions.
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // No-new-privileges must be set first, or an unprivileged process may not install a filter.
    // Failure of either call returns false.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Where files cannot be locked, a save's sweep cannot tell a dead save's temporary file from a
// live one's by its lock: it removes those older than a day (and than the process), and keeps
// younger ones. Where they can, a file that another save holds is kept whatever its age.
TEST(velDocumentFile, LeftoversThatCannotBeLockedAreSweptByAge)
{
    velScratchDir dir;
    const wxString path = dir.write("Compta.kadu", "old");
    // Two days old, more than the day after which an unlockable leftover counts as dead.
    velSetAge(dir.write(".Compta.kadu.~vel~Days02.tmp", "a dead save's copy"), 2 * 24 * 3600);
    // Three hours old: older than the process but younger than a day, so it must survive the
    // unlocked sweep.
    velSetAge(dir.write(".Compta.kadu.~vel~Hours3.tmp", "a younger copy"), 3 * 3600);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Exit 2 tells the parent that no filter could be installed, and the test is skipped.
        if (!velFailFlock())
            _exit(2);
        const int fd = ::open(path.fn_str(), O_RDWR);
        // Checks the filter works: flock must fail with ENOLCK, or the child exits 3.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != ENOLCK)
            _exit(3);
        ::close(fd);
        // The save itself must succeed even though it cannot lock anything.
        _exit(createKaduZipFile("<a/>", path) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no system-call filter can be installed here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save without locks failed";
    // Only the three-hour leftover and the saved document remain.
    EXPECT_EQ(velListing(dir.path()),
              (std::vector<wxString>{".Compta.kadu.~vel~Hours3.tmp", "Compta.kadu"}));
    wxString text;
    EXPECT_TRUE(velReadKaduFile(path, text));
    EXPECT_EQ(text, "<a/>");

    // With locks: an unheld file older than the process goes, a held one stays.
    const wxString held = dir.write(".Compta.kadu.~vel~Held01.tmp", "a live save's copy");
    velSetAge(held, 2 * 24 * 3600);
    // O_CLOEXEC keeps the lock's descriptor from leaking into programs this process executes.
    const int fd = ::open(held.fn_str(), O_RDWR | O_CLOEXEC);
    // The exclusive lock stands for a live save holding its temporary file until the close after
    // the save.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(createKaduZipFile("<b/>", path));
    ::close(fd);
    // The held leftover stayed despite its age; the unheld one from before is gone.
    EXPECT_EQ(velListing(dir.path()),
              (std::vector<wxString>{".Compta.kadu.~vel~Held01.tmp", "Compta.kadu"}));
}

TEST(velDocumentFile, ReadOnlyTargetIsRefused)
{
    // The permissions do not stop root: the writer must look at the file's itself.
    for (const char* name : {"Compta.kadu", "Compta.vel"})
    {
        velScratchDir dir;
        const wxString path = dir.write(name, "old");
        // Mode 0444 is the only sign the target is read-only, since root may write regardless.
        chmod(path.fn_str(), 0444);
        velTestLog log;
        EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << name;
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{velCannotSave(path, "The file is read-only.")})
            << name;
        EXPECT_EQ(velBytes(path), "old") << name;
        struct stat info;
        ASSERT_EQ(stat(path.fn_str(), &info), 0);
        // The refused save leaves the file's mode untouched.
        EXPECT_EQ(info.st_mode & 07777, 0444u) << name;
        EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{name}) << name;
    }
    // A read-only folder stops an ordinary user only.
    if (geteuid() != 0)
        for (const char* name : {"Compta.kadu", "Compta.vel"})
        {
            velScratchDir dir;
            const wxString path = dir.write(wxString("closed/") + name, "old");
            // Mode 0555 forbids new entries, so no temporary file can be made beside the target.
            chmod((dir.path() + "/closed").fn_str(), 0555);
            velTestLog log;
            EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << name;
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{velCannotWrite(path, "The folder is read-only.")})
                << name;
            EXPECT_EQ(velBytes(path), "old") << name;
            EXPECT_EQ(velListing(dir.path() + "/closed"), std::vector<wxString>{name}) << name;
            // Write permission is restored so the scratch folder can be removed.
            chmod((dir.path() + "/closed").fn_str(), 0755);
        }
    // A disk mounted read-only stops root too.
    if (geteuid() == 0)
    {
        velScratchDir dir;
        const std::string folder = (dir.path() + "/disk").ToStdString();
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT);
        // A read-only tmpfs refuses writes even to root. The target does not exist there, so the
        // reason names the disk.
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0)
        {
            const wxString path = folder + "/Compta.kadu";
            velTestLog log;
            EXPECT_FALSE(velWriteDocumentText("<a/>", path));
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{velCannotWrite(path, "The disk is read-only.")});
            umount2(folder.c_str(), MNT_DETACH);
        }
        else
            std::cout << "No tmpfs can be mounted here: the read-only disk is not tried\n";
    }

    // The same as an ordinary user, for whom the permissions hold.
    if (geteuid() != 0 || std::getenv("VEL_TEST_AS_NOBODY") || access("/usr/bin/setpriv", X_OK))
        return;
    char self[PATH_MAX] = {};
    // readlink does not NUL-terminate. The buffer is zeroed and one byte is held back so the path
    // ends in NUL.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The variable stops the rerun from rerunning itself. TMPDIR and HOME point at /tmp so nobody
    // can create scratch folders.
    const std::string command = std::string("VEL_TEST_AS_NOBODY=1 TMPDIR=/tmp HOME=/tmp "
                                            "setpriv --reuid=nobody --regid=nogroup "
                                            "--clear-groups '") +
                                self + "' --gtest_filter=velDocumentFile.ReadOnlyTargetIsRefused";
    // The output merges standard error, and "exit $?" carries the rerun's status, which velRun
    // discards.
    const std::string out = velRun(command + " 2>&1; echo \"exit $?\"");
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
}

// The failures of a save in the interface's language: a full disk under a ".vel" name, and a
// file whose disk is mounted read-only, which names the disk and not the file.
TEST(velDocumentFile, FailedSavesSpeakTheInterfaceLanguage)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can mount the disks";
    const struct
    {
        const char* language;
        const char* cannotWrite; // of the file "%s"
        const char* cannotSave;
        const char* noSpace;
        const char* readOnlyDisk;
    } cases[] = {
        {"en_US", "The file \"%s\" could not be written.", "Cannot save",
         "No space is left on the disk.",
         "The disk is read-only."},
        {"fr_FR", "Impossible d'\xC3\xA9" "crire dans le fichier \xC2\xAB %s \xC2\xBB.",
         "Impossible d'enregistrer", "Il ne reste plus de place sur le disque.",
         "Le disque est en lecture seule."},
    };
    // The scopes put back the working directory, program folder, language and translation table
    // when the test ends.
    velCwdScope cwd;
    velValueScope<wxString> appDir(velAppDir, VEL_PROGRAM_DIR);
    velValueScope<wxString> language(velCurrentLanguage, velCurrentLanguage);
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    for (const auto& c : cases)
    {
        velCurrentLanguage = c.language;
        // The table for the chosen language is loaded from the program folder before the saves
        // fail.
        updateTranslations();
        velScratchDir dir;
        velTinyDisk disk(dir.path() + "/disk", true);
        ASSERT_TRUE(disk.mounted()) << "no tmpfs can be mounted here";
        const wxString full = dir.write("disk/Compta.vel", "old");
        const wxString kept = dir.write("disk/Compta.kadu", "old");
        disk.fill();
        velTestLog log;
        // On the filled disk the vel save fails for lack of space.
        EXPECT_FALSE(velWriteDocumentText(velNoisyText(6000), full)) << c.language;
        const std::string folder = (dir.path() + "/disk").ToStdString();
        // The remount makes the same disk read-only, so the kadu save fails for a different
        // reason.
        ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        EXPECT_FALSE(velWriteDocumentText("<a/>", kept)) << c.language;
        // Both messages, in save order, must be wholly in the case's language, reasons included.
        const std::vector<wxString> expected = {
            wxString::Format(wxString::FromUTF8(c.cannotWrite), full) + "\n" +
                wxString::FromUTF8(c.noSpace),
            wxString::FromUTF8(c.cannotSave) + " " + kept + "\n" +
                wxString::FromUTF8(c.readOnlyDisk)};
        EXPECT_EQ(log.texts(wxLOG_Error), expected) << c.language;
        EXPECT_EQ(velBytes(full), "old");
        EXPECT_EQ(velBytes(kept), "old");
    }
}

// A failed save says all of its message in the interface's language: English from its table
// or, in a language without one, from the keys themselves; French from its table.
TEST(velDocumentFile, AFailedSaveIsWhollyInTheInterfaceLanguage)
{
    const struct
    {
        const char* language; // "": no table, the keys
        const char* cannotWrite;
        const char* noFolder;
    } cases[] = {
        {"en_US", "The file \"%s\" could not be written.", "The folder does not exist."},
        {"", "The file \"%s\" could not be written.", "The folder does not exist."},
        {"fr_FR", "Impossible d'\xC3\xA9" "crire dans le fichier \xC2\xAB %s \xC2\xBB.",
         "Le dossier n'existe pas."},
    };
    velCwdScope cwd;
    velValueScope<wxString> appDir(velAppDir, VEL_PROGRAM_DIR);
    velValueScope<wxString> language(velCurrentLanguage, velCurrentLanguage);
    velValueScope<velStringMap> table(velTranslations, velStringMap());
    for (const auto& c : cases)
    {
        // Clearing the table first means the empty-language case runs with no table at all,
        // showing the keys themselves.
        velTranslations.clear();
        if (*c.language)
        {
            velCurrentLanguage = c.language;
            updateTranslations();
        }
        velScratchDir dir;
        for (const char* kind : {".kadu", ".vel"})
        {
            velTestLog log;
            const wxString path = dir.path() + "/missing/Compta" + kind;
            EXPECT_FALSE(velWriteDocumentText("<a/>", path)) << c.language << kind;
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{
                          wxString::Format(wxString::FromUTF8(c.cannotWrite), path) + "\n" +
                          wxString::FromUTF8(c.noFolder)})
                << c.language << kind;
        }
    }
}

// Where the symbolic link leads, as it is written in it; "(no link)" for anything else.
wxString velLinkText(const wxString& link)
{
    char target[PATH_MAX];
    const ssize_t length = readlink(link.fn_str(), target, sizeof target);
    // The length is passed explicitly because readlink writes no terminator. Conversion uses the
    // file-name encoding.
    return length < 0 ? wxString("(no link)") : wxString(target, wxConvFile, size_t(length));
}

// A name that is a symbolic link, or the first of a chain of them, is saved into the file at
// the chain's end, which the stamp names; the links stay as they were. A chain that leads to
// no file is refused, and nothing is written anywhere.
TEST(velDocumentFile, SavesFollowSymbolicLinksAndNeverReplaceThem)
{
    for (const wxString kind : {".kadu", ".vel"})
    {
        velScratchDir dir;
        const wxString file = dir.write("share/Compta" + kind, "old");
        const wxString link = dir.path() + "/home/Compta" + kind;
        const wxString chain = dir.path() + "/Chain" + kind;
        ASSERT_TRUE(wxFileName::Mkdir(dir.path() + "/home"));
        // A relative link: home/Compta resolves through "../share" to the real file.
        ASSERT_EQ(symlink(("../share/Compta" + kind).fn_str(), link.fn_str()), 0);
        // An absolute link to the first link makes a two-step chain.
        ASSERT_EQ(symlink(link.fn_str(), chain.fn_str()), 0);
        for (const wxString& name : {link, chain})
        {
            velTestLog log;
            wxXmlDocument tree;
            tree.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "velmora"));
            // The name saved in the root attribute lets the read-back XML show that this very save
            // reached the file.
            tree.GetRoot()->AddAttribute("nom", name);
            velFileStamp written;
            EXPECT_TRUE(velWriteDocumentTree(tree, name, nullptr, &written)) << name;
            // The stamp names the file at the end of the chain, not the link that was given.
            EXPECT_EQ(written.path, file) << name;
            velDocumentBytes xml;
            velFileStamp read;
            ASSERT_TRUE(velReadDocumentXml(name, xml, &read)) << name;
            EXPECT_NE(std::string(xml.data(), xml.size()).find(name.ToStdString()),
                      std::string::npos)
                << name;
            EXPECT_EQ(read.path, file) << name;
            // Reading through the link finds the same inode the save recorded.
            EXPECT_EQ(read.inode, written.inode) << name;
            EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << name;
        }
        EXPECT_EQ(velLinkText(link), "../share/Compta" + kind);
        EXPECT_EQ(velLinkText(chain), link);
        // The links stay links and no temporary file remains in any of the three folders.
        EXPECT_EQ(velListing(dir.path()), (std::vector<wxString>{"Chain" + kind, "home", "share"}));
        EXPECT_EQ(velListing(dir.path() + "/home"), std::vector<wxString>{"Compta" + kind});
        EXPECT_EQ(velListing(dir.path() + "/share"), std::vector<wxString>{"Compta" + kind});

        // The file gone, or links that lead back to themselves: nothing there to replace.
        ASSERT_TRUE(wxRemoveFile(file));
        const wxString loop = dir.path() + "/Loop" + kind;
        ASSERT_EQ(symlink(("Loop2" + kind).fn_str(), loop.fn_str()), 0);
        // Loop and Loop2 point at each other, so resolution never ends at a file.
        ASSERT_EQ(symlink(loop.fn_str(), (dir.path() + "/Loop2" + kind).fn_str()), 0);
        const struct
        {
            wxString name;
            wxString reason;
        } refused[] = {
            {chain, "It is a link to \"" + file + "\", which does not exist."},
            {loop, "It is a chain of links that leads to no file."},
        };
        for (const auto& r : refused)
        {
            velTestLog log;
            EXPECT_FALSE(velWriteDocumentText("<a/>", r.name)) << r.name;
            EXPECT_EQ(log.texts(wxLOG_Error),
                      std::vector<wxString>{velCannotSave(r.name, r.reason)});
        }
        EXPECT_EQ(velLinkText(chain), link);
        EXPECT_EQ(velLinkText(link), "../share/Compta" + kind);
        // The refused saves created nothing where the missing file was.
        EXPECT_TRUE(velListing(dir.path() + "/share").empty());
        EXPECT_EQ(velListing(dir.path() + "/home"), std::vector<wxString>{"Compta" + kind});
    }

    // The file at the link's end lies on a disk mounted read-only: the reason says so, and
    // where the link leads.
    if (geteuid() != 0)
        return;
    velScratchDir dir;
    velTinyDisk disk(dir.path() + "/disk", true);
    if (!disk.mounted())
    {
        std::cout << "No tmpfs can be mounted here: a link onto a read-only disk is not tried\n";
        return;
    }
    const wxString file = dir.write("disk/Compta.kadu", "old");
    const std::string folder = (dir.path() + "/disk").ToStdString();
    ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const wxString link = dir.path() + "/Compta.kadu";
    ASSERT_EQ(symlink(file.fn_str(), link.fn_str()), 0);
    velTestLog log;
    EXPECT_FALSE(velWriteDocumentText("<a/>", link));
    // The reason joins the read-only disk and the link's target on separate lines.
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{velCannotSave(
                  link, "The disk is read-only.\nIt is a link to \"" + file + "\".")});
    EXPECT_EQ(velBytes(file), "old");
    EXPECT_EQ(velLinkText(link), file);
}

// A relative link inside a folder that is itself reached through a link: its ".." goes up from
// the physical folder, as the system reads it, so the save replaces the file that was read and
// never one beside the folder link, whether a file is there or not.
TEST(velDocumentFile, ARelativeLinkInALinkedFolderIsFollowedFromThePhysicalFolder)
{
    for (const wxString kind : {".kadu", ".vel"})
        for (const bool beside : {true, false})
        {
            velScratchDir dir;
            velTestLog log;
            const wxString file = dir.write("real/Compta" + kind, "old");
            ASSERT_TRUE(wxFileName::Mkdir(dir.path() + "/real/sub"));
            // From real/sub, "../Compta" resolves physically to real/Compta.
            ASSERT_EQ(symlink(("../Compta" + kind).fn_str(),
                              (dir.path() + "/real/sub/Compta" + kind).fn_str()),
                      0);
            // The folder link home leads to real/sub.
            ASSERT_EQ(symlink("real/sub", (dir.path() + "/home").fn_str()), 0);
            const wxString besidePath = dir.path() + "/Compta" + kind;
            if (beside)
                dir.write("Compta" + kind, "another document");
            // Read lexically, "home/../Compta" would be dir/Compta; read physically it is
            // real/Compta, which is what the tests expect.
            const wxString name = dir.path() + "/home/Compta" + kind;
            // velFindRealFile must resolve physically, matching what the system does when it opens
            // the name.
            EXPECT_EQ(velFindRealFile(name).path, file) << kind;

            wxXmlDocument tree;
            tree.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "velmora"));
            velFileStamp written;
            EXPECT_TRUE(velWriteDocumentTree(tree, name, nullptr, &written)) << kind;
            EXPECT_EQ(written.path, file) << kind;
            velDocumentBytes xml;
            velFileStamp read;
            ASSERT_TRUE(velReadDocumentXml(name, xml, &read)) << kind;
            EXPECT_EQ(read.path, file) << kind;
            EXPECT_EQ(read.inode, written.inode) << kind;
            // A file beside the folder link stays untouched, and where none existed none is
            // created.
            if (beside)
                EXPECT_EQ(velBytes(besidePath), "another document") << kind;
            else
                EXPECT_FALSE(wxFileExists(besidePath)) << kind;
            EXPECT_EQ(velLinkText(dir.path() + "/real/sub/Compta" + kind), "../Compta" + kind);
            EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << kind;
        }
}

TEST(velDocumentFile, SavingKeepsTheFilesPermissions)
{
    velScratchDir dir;
    const wxString path = dir.write("Compta.vel", "PGEvPg==");
    // The saved file must keep the old mode 0640 rather than take a mode of its own.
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
    // Bytes that are not UTF-8 and carry no byte-order mark are read as Windows-1252, so 0x80
    // becomes the euro sign.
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
    // A missing file returns false and empties the text rather than leaving "stale".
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
    // The kadu entry stores the template's LF line ends as CRLF.
    EXPECT_EQ(text, "<velmora>\r\n</velmora>\r\n");

    // A template declared in another encoding is read as text and written in UTF-8, declared
    // so: the new document reads as the template did.
    const std::pair<const char*, std::string> declared[] = {
        {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><velmora nom='caf\xE9'/>"},
        {"utf16.xml", std::string("\xFF\xFE", 2) +
                          velUtf16Le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                     "<velmora nom=\"caf\xE9\"/>")},
    };
    for (const auto& c : declared)
        for (const char* suffix : {".vel", ".kadu"})
        {
            const wxString target = dir.path() + "/declared" + suffix;
            ASSERT_TRUE(createDocumentFromTemplate(dir.write(c.first, c.second), target))
                << c.first;
            velDocumentBytes xml;
            velFileFormat read;
            ASSERT_TRUE(velReadDocumentXml(target, xml)) << c.first << suffix;
            // 38 bytes is the exact length of the declaration <?xml version="1.0"
            // encoding="UTF-8"?>.
            const std::string declaration(xml.data(), std::min<size_t>(xml.size(), 38));
            EXPECT_NE(declaration.find("encoding=\"UTF-8\""), std::string::npos)
                << c.first << suffix << ": " << declaration;
            // Parsing the stored bytes must give the attribute as "café", the way the template
            // read it.
            ASSERT_TRUE(read.loadXmlBytes(xml.data(), xml.size())) << c.first << suffix;
            EXPECT_EQ(read.getDocument().GetRoot()->GetAttribute("nom"),
                      wxString::FromUTF8("caf\xC3\xA9"))
                << c.first << suffix;
            // Both the target and the template are removed, so the final listing shows only the
            // first two documents.
            wxRemoveFile(target);
            wxRemoveFile(dir.path() + "/" + c.first);
        }

    // Neither kind, or no template: nothing is written.
    velTestLog log;
    EXPECT_FALSE(createDocumentFromTemplate(model, dir.path() + "/new.xml"));
    EXPECT_FALSE(createDocumentFromTemplate(dir.path() + "/none.xml", dir.path() + "/b.vel"));
    // The refused creations left no file: neither "new.xml" nor "b.vel" exists.
    EXPECT_EQ(velListing(dir.path()), (std::vector<wxString>{"model", "new.kadu", "new.vel"}));
}

TEST(velDocumentFile, ConvertVelFile)
{
    velScratchDir dir;
    const std::string base64 = "PHZlbG1vcmEvPgo="; // "<velmora/>\n"
    const wxString source = dir.write("a.vel", base64);

    // Converting vel to vel reproduces the source's exact bytes.
    ASSERT_TRUE(convertVelFile(source, dir.path() + "/b.vel"));
    EXPECT_EQ(velBytes(dir.path() + "/b.vel"), base64);

    ASSERT_TRUE(convertVelFile(source, dir.path() + "/c.kadu"));
    wxString text;
    ASSERT_TRUE(velReadKaduFile(dir.path() + "/c.kadu", text));
    EXPECT_EQ(text, "<velmora/>\r\n");

    velTestLog log;
    EXPECT_FALSE(convertVelFile(source, dir.path() + "/d.xml"));
    // A source with a trailing line feed is invalid, so the conversion fails and "e.kadu" is never
    // created.
    EXPECT_FALSE(convertVelFile(dir.write("bad.vel", "PGEv\n"), dir.path() + "/e.kadu"));
    EXPECT_FALSE(convertVelFile(dir.path() + "/none.vel", dir.path() + "/f.vel"));
    EXPECT_EQ(velListing(dir.path()),
              (std::vector<wxString>{"a.vel", "b.vel", "bad.vel", "c.kadu"}));
}

TEST(velDocumentFile, EncodingStopsAtTheFirstNul)
{
    // The wxString holds nine characters, NUL included; only "<a/>" before the NUL is encoded.
    EXPECT_EQ(encodeBase64Text(wxString("<a/>\0tail", 9)), "PGEvPg==");
    // "é" is encoded as its two UTF-8 bytes, giving three base64 characters plus padding.
    EXPECT_EQ(encodeBase64Text(wxString::FromUTF8("\xC3\xA9")), "w6k=");
    EXPECT_EQ(encodeBase64Text(""), "");
}
// The streaming writers give the bytes of the text writers, whatever the size of each write:
// blocks, base64 groups and CRLF pairs cut across writes.
TEST(velDocumentFile, StreamedWritesGiveTheTextWritersBytes)
{
    std::string xml;
    for (int i = 0; xml.size() < 200000; ++i)
        xml += "<ligne n=\"" + std::to_string(i) + "\" libelle=\"Caf\xC3\xA9 \xE2\x82\xAC\"/>\n";
    const wxString text = wxString::FromUTF8(xml.data(), xml.size());
    // Steps of 1, 2, 5 and 7 cut base64 groups, multi-byte characters and CRLF pairs across
    // writes. 65536 and 200001 cover big and whole writes.
    const std::vector<size_t> steps = {1, 2, 5, 7, 65536, 200001};
    for (const char* name : {"Compta.vel", "Compta.kadu"})
    {
        velScratchDir dir;
        ASSERT_TRUE(velWriteDocumentText(text, dir.path() + "/text-" + name));
        // Archives are compared by their unpacked entry, not by their bytes.
        std::string expected = velBytes(dir.path() + "/text-" + name);
        if (velDocumentFileKindOf(name) == velDocumentFileKind::kadu)
            expected = velRun("unzip -p '" + std::string(dir.path().utf8_str()) + "/text-" +
                              name + "' zivur.xml");
        for (size_t step : steps)
        {
            const wxString path = dir.path() + "/" + name;
            ASSERT_TRUE(velWriteDocumentXml(
                [&](wxOutputStream& out) {
                    for (size_t at = 0; at < xml.size(); at += step)
                    {
                        const size_t size = std::min(step, xml.size() - at);
                        // A short write stops the writer, which returns false and fails the save.
                        if (out.Write(xml.data() + at, size).LastWrite() != size)
                            return false;
                    }
                    return true;
                },
                path))
                << name << " " << step;
            std::string written = velBytes(path);
            if (velDocumentFileKindOf(name) == velDocumentFileKind::kadu)
                written = velRun("unzip -p '" + std::string(path.utf8_str()) + "' zivur.xml");
            EXPECT_EQ(written, expected) << name << " " << step;

            velDocumentBytes read;
            ASSERT_TRUE(velReadDocumentXml(path, read)) << name;
            std::string back(read.data(), read.size());
            if (velDocumentFileKindOf(name) == velDocumentFileKind::kadu)
                back.erase(std::remove(back.begin(), back.end(), '\r'), back.end());
            EXPECT_EQ(back, xml) << name << " " << step;
        }
    }
}

// The piped stream gives the next stream the same bytes in the same order whatever the writes'
// sizes, so the archive's compressed bytes are those of a direct write; a next stream that
// fails fails the writes that follow and the finish, and nothing may be written after it.
TEST(velDocumentFile, PipedWritesReachTheNextStreamWholeAndInOrder)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 3000000; ++i)
        bytes += "<ligne n=\"" + std::to_string(i * 7919 % 100003) + "\"/>\n";
    const auto deflated = [&](size_t step, bool piped) {
        wxMemoryOutputStream memory;
        {
            // wxZLIB_NO_HEADER gives raw deflate, the form zip entries hold.
            wxZlibOutputStream zlib(memory, -1, wxZLIB_NO_HEADER);
            velPipedOutputStream pipe(zlib);
            wxOutputStream& out = piped ? static_cast<wxOutputStream&>(pipe) : zlib;
            for (size_t at = 0; at < bytes.size(); at += step)
            {
                const size_t size = std::min(step, bytes.size() - at);
                EXPECT_EQ(out.Write(bytes.data() + at, size).LastWrite(), size);
            }
            // After finish, the pipe refuses further bytes.
            EXPECT_TRUE(pipe.finish());
            EXPECT_EQ(pipe.Write("x", 1).LastWrite(), 0u) << "written after the finish";
        }
        const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
        return std::string(static_cast<const char*>(buffer->GetBufferStart()),
                           size_t(memory.GetLength()));
    };
    // The direct reference is written to zlib in 64 KiB blocks; each piped variant must produce
    // identical compressed bytes.
    const std::string direct = deflated(65536, false);
    for (size_t step : {size_t(1) << 16, size_t(1000), size_t(3000000)})
        EXPECT_EQ(deflated(step, true), direct) << step;

    // The next stream takes 100,000 bytes, then fails.
    struct velShortStream : wxOutputStream
    {
        size_t left = 100000;
        std::string got;
        // A write is taken only whole and only while it fits in what is left; a larger one is
        // refused completely.
        size_t OnSysWrite(const void* buffer, size_t size) override
        {
            if (size > left)
                return 0;
            left -= size;
            got.append(static_cast<const char*>(buffer), size);
            return size;
        }
    } shortStream;
    velPipedOutputStream pipe(shortStream);
    size_t accepted = 0;
    // With 100000 bytes left, the first 65536-byte block fits and leaves 34464, so the second
    // block is refused.
    for (size_t at = 0; at < bytes.size(); at += 65536)
        accepted += pipe.Write(bytes.data() + at, 65536).LastWrite();
    EXPECT_FALSE(pipe.finish());
    EXPECT_LT(accepted, bytes.size());
    // Only the first block reached the stream: the pipe passed nothing out of order or after the
    // failure.
    EXPECT_EQ(shortStream.got, bytes.substr(0, 65536));
}

// Files longer than one read step: the strict rules hold across the steps.
TEST(velDocumentFile, LargeVelFilesAreStrictAcrossReadSteps)
{
    std::string groups;
    while (groups.size() < 200000)
        groups += "PGEv"; // "<a/"
    struct Case
    {
        const char* what;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"plain", groups, true},
        {"byte-order mark: steps cut groups", "\xEF\xBB\xBF" + groups, true},
        {"padding, then more groups", "PQ==" + groups, false},
        {"padding at the end of the first step", groups.substr(0, 65532) + "PQ==" + groups, false},
        {"a group cut at the end", groups + "PG", false},
        {"non-ASCII past the first step", groups + "\xC3\xA9", false},
    };
    velScratchDir dir;
    for (const auto& c : cases)
    {
        const wxString path = dir.write("doc.vel", c.bytes);
        velDocumentBytes xml;
        EXPECT_EQ(velReadDocumentXml(path, xml), c.read) << c.what;
        if (c.read)
        {
            std::string expected;
            // Each of the 50000 groups decodes to "<a/".
            for (size_t i = 0; i < groups.size() / 4; ++i)
                expected += "<a/";
            EXPECT_EQ(std::string(xml.data(), xml.size()), expected) << c.what;
        }
    }
}

TEST(velDocumentFile, StreamedVelStopsAtTheFirstNulAcrossWrites)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/Compta.vel";
    ASSERT_TRUE(velWriteDocumentXml(
        [](wxOutputStream& out) {
            out.Write("<a", 2);
            // The NUL arrives in the middle of the second write. Everything from it on, including
            // the third write, is dropped, so the file matches the base64 of "<a/>".
            out.Write("/>\0ta", 5);
            out.Write("il", 2);
            return true;
        },
        path));
    EXPECT_EQ(velBytes(path), "PGEvPg==");
}

// A writer that fails, a tree or a text that no XML document can hold (a control character,
// half a surrogate pair, a nesting deeper than the reader takes) fail the save with their
// reason: the file keeps its last good content.
TEST(velDocumentFile, FailedWriterLeavesTheTargetAsItWas)
{
    const auto treeWith = [](const wxString& label, size_t depth) {
        // Each new node is attached to the previous one, so the chain is depth elements deep, the
        // root included.
        auto tree = std::make_shared<wxXmlDocument>();
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
        node->AddAttribute("libelle", label);
        tree->SetRoot(node);
        for (size_t level = 1; level < depth; ++level)
            node = new wxXmlNode(node, wxXML_ELEMENT_NODE, "compt");
        return tree;
    };
    // The tree is held by shared_ptr so the returned lambda stays copyable inside std::function.
    const auto treeSave = [](std::shared_ptr<wxXmlDocument> tree) {
        return [tree](const wxString& path) { return velWriteDocumentTree(*tree, path); };
    };
    const wxString character = "The document holds the character U+%s, which a file cannot hold.";
    const wxString tooDeep = "The document nests its elements more than 256 levels deep.";
    wxString deepText;
    // 257 opening tags, one level past the 256 the reason names.
    for (int level = 0; level < 257; ++level)
        deepText += "<a>";
    struct Case
    {
        const char* what;
        std::function<bool(const wxString&)> save;
        wxString reason;
    };
    const Case cases[] = {
        {"failing writer",
         [](const wxString& path) {
             return velWriteDocumentXml(
                 [](wxOutputStream& out) { return out.Write("<a>", 3).IsOk() && false; }, path);
         },
         wxString()},
        {"half a surrogate pair", treeSave(treeWith(wxString("Loyer ") + wxUniChar(0xD800), 1)),
         wxString::Format(character, "D800")},
        {"escape", treeSave(treeWith("Loyer \x1B[0m", 1)), wxString::Format(character, "001B")},
        {"U+FFFE", treeSave(treeWith(wxString(wxUniChar(0xFFFE)), 1)),
         wxString::Format(character, "FFFE")},
        {"257 levels", treeSave(treeWith("Loyer", 257)), tooDeep},
        {"text with a control character",
         [](const wxString& path) { return velWriteDocumentText("<a b='\x01'/>", path); },
         wxString::Format(character, "0001")},
        {"text of 257 levels",
         [&deepText](const wxString& path) { return velWriteDocumentText(deepText, path); },
         tooDeep},
        {"a name that the declared encoding cannot hold",
         [](const wxString& path) {
             wxXmlDocument tree;
             // "œ" has no ISO-8859-1 byte, so the declared encoding cannot hold the element name.
             tree.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8("\xC5\x93uvre")));
             tree.SetFileEncoding("ISO-8859-1");
             return velWriteDocumentTree(tree, path);
         },
         wxString::FromUTF8("The document holds the name \"\xC5\x93uvre\", which a file in "
                            "ISO-8859-1 cannot hold.")},
    };
    for (const Case& c : cases)
        for (const char* name : {"Compta.vel", "Compta.kadu"})
        {
            velScratchDir dir;
            const std::string old = "old content\r\n";
            const wxString path = dir.write(name, old);
            velTestLog log;
            const bool written = c.save(path);
            EXPECT_FALSE(written) << c.what << " " << name;
            // As elsewhere, kadu targets use the "Cannot save" form and vel targets the "could not
            // be written" form.
            const wxString message = velDocumentFileKindOf(path) == velDocumentFileKind::kadu
                                         ? velCannotSave(path, c.reason)
                                         : velCannotWrite(path, c.reason);
            EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{message})
                << c.what << " " << name;
            // The old content survives byte for byte, and the listing shows no temporary file.
            EXPECT_EQ(velBytes(path), old) << c.what << " " << name;
            EXPECT_EQ(velListing(dir.path()), std::vector<wxString>{name}) << c.what << " " << name;
        }
}

// The deepest tree the reader takes is saved and read again.
TEST(velDocumentFile, TheDeepestReadableTreeIsSaved)
{
    wxXmlDocument tree;
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    tree.SetRoot(node);
    // The chain stops at exactly velMaxDocumentDepth levels, the root counted.
    for (size_t level = 1; level < velMaxDocumentDepth; ++level)
        node = new wxXmlNode(node, wxXML_ELEMENT_NODE, "compt");
    // Tab, line feed and CR are allowed in XML, unlike the control characters of the failure
    // cases.
    node->AddAttribute("nom", "Tab\tline\nreturn\r");
    for (const char* name : {"Compta.vel", "Compta.kadu"})
    {
        velScratchDir dir;
        ASSERT_TRUE(velWriteDocumentTree(tree, dir.path() + "/" + name)) << name;
        velDocumentBytes xml;
        ASSERT_TRUE(velReadDocumentXml(dir.path() + "/" + name, xml)) << name;
        velFileFormat format;
        EXPECT_TRUE(format.loadXmlBytes(xml.data(), xml.size())) << name;
    }
}

TEST(velDocumentFile, TreeIsWrittenAsItsSavedText)
{
    wxXmlDocument tree;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "velmora");
    root->AddAttribute("nom", wxString::FromUTF8("Caf\xC3\xA9 & \"th\xC3\xA9\""));
    root->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "exercice"));
    tree.SetRoot(root);
    // Save with indent 2 into a UTF-8 string gives the reference text the tree writer must match.
    wxStringOutputStream saved(nullptr, wxConvUTF8);
    ASSERT_TRUE(tree.Save(saved, 2));
    for (const char* name : {"a.vel", "a.kadu"})
    {
        velScratchDir dir;
        ASSERT_TRUE(velWriteDocumentTree(tree, dir.path() + "/" + name)) << name;
        ASSERT_TRUE(velWriteDocumentText(saved.GetString(), dir.path() + "/text-" + name));
        velDocumentBytes fromTree;
        velDocumentBytes fromText;
        ASSERT_TRUE(velReadDocumentXml(dir.path() + "/" + name, fromTree));
        ASSERT_TRUE(velReadDocumentXml(dir.path() + "/text-" + name, fromText));
        // The XML read back from the tree save and from the text save must be identical bytes.
        EXPECT_EQ(std::string(fromTree.data(), fromTree.size()),
                  std::string(fromText.data(), fromText.size()))
            << name;
    }
    velTestLog log;
    velDocumentBytes none;
    // A name of neither kind is refused for reading.
    EXPECT_FALSE(velReadDocumentXml("a.xml", none));
}
} // namespace
