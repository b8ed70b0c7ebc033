// Document files. A ".vel" file is the base64 text (one line) of the document's UTF-8 XML; a
// ".kadu" file is a zip archive with the one entry "zivur.xml", CRLF line ends. Writers go
// through a hidden temporary file beside the target (".<name>.<random>.tmp") that replaces it
// only once complete: a failed write leaves the old target as it was. A name that is a symbolic
// link is followed to the real file, which is the target: a link is never replaced, and one
// that leads to no file is refused. A read-only target is refused. A failure is logged with its reason on a second line (a read-only file, folder or disk,
// a full disk, a document that could not be read again). A save holds its temporary file
// locked while it exists; each write, and each opening of the document, removes the target's
// temporary files left by crashed saves of earlier processes, which no save holds.
// The last look at the target and the rename are done under an advisory lock of its folder
// (velFolderLock), so that two programs saving it at the same moment cannot both replace it
// unasked.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

class velXmlChildSource;
struct velFileStamp;
struct velSaveTarget;

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// The suffixes of the two formats, which the file dialogs add.
inline constexpr char velSuffixKadu[] = ".kadu";
inline constexpr char velSuffixVel[] = ".vel";
/// The one entry of a ".kadu" archive.
inline constexpr char velKaduEntryName[] = "zivur.xml";

/// Which format a file name is read and written in: "kadu" at its very end, or the suffix
/// ".kadu" in any letter case; else the same for "vel" and ".vel".
enum class velDocumentFileKind
{
    kadu,
    vel,
    none
};
/// The kind of a document file name; without the dot the letters count as they stand
/// ("Compta.novel" is a ".vel" name, "Compta.KADU" a ".kadu" one, "TRAVEL" none).
velDocumentFileKind velDocumentFileKindOf(const wxString& name);
/// True when the name ends with ".kadu" or ".vel", dot included, in any letter case: the
/// suffixes that a name typed in a file dialog may already have.
bool velHasDocumentSuffix(const wxString& name);

/// The whole file decoded (byte-order mark, else UTF-8, else Windows-1252); empty when it
/// cannot be read (the toolkit logs why).
wxString readTextFile(const wxString& path);
/// The same, answering false when the file cannot be opened or read.
bool velReadTextFile(const wxString& path, wxString& text);

/// The XML text of a ".vel" file; empty when unreadable or not strict one-line base64.
wxString readVelFile(const wxString& path);
/// The text of strict base64 (no blank, no line break, padded), decoded as UTF-8; false when
/// the base64 or the UTF-8 is invalid.
bool velDecodeVelText(const wxString& base64, wxString& text);
/// The base64 text (standard alphabet, padded, one line) of the text's UTF-8 bytes up to the
/// first NUL.
wxString encodeBase64Text(const wxString& text);

/// Writes the text's UTF-8 bytes into the file; false (logged) when nothing was replaced.
bool createVelFileFromBase64(const wxString& text, const wxString& path);
/// Writes the text as a ".vel" file; false (logged) on failure, or when the text could not be
/// read again (a character that no XML text holds, a nesting deeper than velMaxDocumentDepth).
bool createVelFile(const wxString& text, const wxString& path);
/// Writes the text as a ".kadu" archive; false (logged) as createVelFile.
bool createKaduZipFile(const wxString& text, const wxString& path);
/// Writes the text by the kind of the name, as those two; false without writing for a name of
/// neither kind.
bool velWriteDocumentText(const wxString& text, const wxString& path);

/// Puts a document's XML into the stream as UTF-8 bytes with LF line ends; false on failure.
using velXmlWriter = std::function<bool(wxOutputStream&)>;
/// Writes a document file by the kind of the name from the bytes the writer gives, in steps:
/// they go straight into the archive entry or the base64 text (up to the first NUL, as
/// encodeBase64Text), never whole into memory. False (logged) on failure, the target untouched;
/// false without writing for a name of neither kind.
bool velWriteDocumentXml(const velXmlWriter& writeXml, const wxString& path);
/// The questions a save asks while it replaces its target, each true when the user says to go
/// on; an empty one is answered no. None is asked while the save holds the folder's lock.
struct velSaveQuestions
{
    std::function<bool()> changed; // the target is no longer what it was expected to be
    std::function<bool()> busy;    // another program's save of the folder goes on past the wait
};
/// Called by every save once its new file is complete, before the last check and the
/// replacement, with the real target's path: a test plays another program's save there.
/// Empty in the program.
extern std::function<void(const wxString& target)> velBeforeReplaceSeam;
/// Called by every save between its last check and the replacement, while it holds the
/// folder's lock: a test pauses a save there. Empty in the program.
extern std::function<void(const wxString& target)> velAfterLastCheckSeam;

/// Removes the temporary files that saves of the document's file left beside it when they died
/// (a crash, a kill), as each save does before it writes: only those older than this process
/// and held by no save. The name's links are followed to the file the saves write.
void velRemoveLeftoverSaveFiles(const wxString& document);

/// Writes the tree as documents are saved (indentation step 2) by the kind of the name; the
/// children of the elements the source provides are written from it. False (logged) as
/// velWriteDocumentXml, and for a tree that velSaveXmlTree refuses. When written, the stamp of
/// the new file, its digest that of the bytes written, goes there.
bool velWriteDocumentTree(const wxXmlDocument& tree, const wxString& path,
                          const velXmlChildSource* children = nullptr,
                          velFileStamp* written = nullptr);
/// The same into the target as it was resolved, never resolving its name again: the file is
/// replaced only while it is what the target expects, or once the user said so (the target
/// then expects what the user was asked about). False without a message when the user said
/// no.
bool velWriteDocumentTree(const wxXmlDocument& tree, velSaveTarget& target,
                          const velXmlChildSource* children, velFileStamp* written,
                          const velSaveQuestions& questions);
/// The text, as velWriteDocumentText writes it, into the target as it was resolved, as that
/// velWriteDocumentTree.
bool velWriteDocumentText(const wxString& text, velSaveTarget& target,
                          const velSaveQuestions& questions);

/// Passes what is written on to the next stream from a second thread, so that the writer goes
/// on while the next stream works (the archive's compression is most of a save). The next
/// stream gets the same bytes in the same order, and only from that thread until finish().
/// Where no thread can be had, the bytes go on at once.
class velPipedOutputStream : public wxOutputStream
{
public:
    explicit velPipedOutputStream(wxOutputStream& next);
    ~velPipedOutputStream() override;

    /// Waits until the next stream has taken all; false when a write into it failed. A write
    /// after it fails.
    bool finish();

private:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    void run();
    bool pass(const void* data, size_t size);

    wxOutputStream& m_next;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_waiting;
    std::vector<std::string> m_spare; // taken blocks, kept for their room
    bool m_direct = false; // no thread: the bytes go on at once
    bool m_closed = false;
    bool m_failed = false;
    std::thread m_thread;
};

/// The most text a ".kadu" entry may inflate to: seven times the text of a 100,000-entry
/// document.
constexpr size_t velMaxDocumentBytes = size_t(512) << 20;
/// The most text that a document's bytes may decode to from another encoding than UTF-8:
/// velMaxDocumentBytes. A test lowers it.
extern size_t velMaxDecodedBytes;
/// The message, translated, that refuses the document at the path for holding more text than
/// velMaxDocumentBytes.
wxString velTooMuchTextMessage(const wxString& path);

/// The text of the first entry named "zivur.xml" (any letter case, at the archive's root);
/// false when the file is no readable archive or has no such entry, or when the entry
/// inflates past velMaxDocumentBytes (logged). Other entries are skipped unread.
bool velReadKaduFile(const wxString& path, wxString& text);

/// The bytes of a document's XML, read in one block that never grows past a cap.
class velDocumentBytes
{
public:
    velDocumentBytes() = default;
    velDocumentBytes(const velDocumentBytes&) = delete;
    velDocumentBytes& operator=(const velDocumentBytes&) = delete;
    ~velDocumentBytes();

    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    /// True after readAll stopped at the cap.
    bool tooLong() const { return m_tooLong; }

    /// The whole stream, read in steps straight into the block; false when the stream fails
    /// or holds more than velMaxDocumentBytes. The expected length, when known, sizes the block
    /// once; a wrong one only costs growing it.
    bool readAll(wxInputStream& in, size_t expected = 0);
    /// Room for size bytes, which the caller fills; null when it cannot be had.
    char* resize(size_t size);

private:
    bool grow(size_t capacity);

    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    bool m_mapped = false; // the block is a mapping of its own, not one of the heap's
    bool m_tooLong = false;
};

/// The XML bytes of a ".kadu" or ".vel" document (by the kind of the name), as velReadKaduFile
/// and readVelFile read them but without making a text of them; false when unreadable, and
/// false without reading for a name of neither kind. The stamp, when asked for, gets the file
/// as it was when opened, with the digest of the bytes read; it knows nothing after a failure.
bool velReadDocumentXml(const wxString& path, velDocumentBytes& xml,
                        velFileStamp* read = nullptr);

/// Gives the memory that a closed document freed back to the system. The allocator keeps freed
/// pages resident, for its next requests, as long as anything above them is still in use.
void velReturnFreedMemory();

/// Writes a new document from a model's template by the target's kind; false without writing
/// when the target is of neither kind or the template cannot be read.
bool createDocumentFromTemplate(const wxString& templatePath, const wxString& targetPath);
/// Copies a ".vel" file into a ".kadu" or ".vel" target; false without writing when the target
/// is of neither kind or the source cannot be read.
bool convertVelFile(const wxString& sourcePath, const wxString& targetPath);
