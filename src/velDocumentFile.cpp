#include "velDocumentFile.h"

#include "velFileStamp.h"
#include "velGlobals.h"
#include "velGrowingOutputStream.h"
#include "velSaveTarget.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "velXml.h"
#include "velXmlEncoding.h"

#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __UNIX__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace
{
const char* const velTempSuffix = ".tmp";
// Marks our temporary files: no word of a name a user gives has it.
const char* const velTempMark = "~vel~";
const size_t velTempRandomLength = 6;

// The reason, when there is one, follows the message on a line of its own.
void velLogCannotWrite(const wxString& path, const wxString& reason)
{
    // TRANSLATORS: %s is the document file's path.
    const wxString message =
        wxString::Format(velTranslate("The file \"%s\" could not be written."), path);
    wxLogError("%s", reason.empty() ? message : message + "\n" + reason);
}

void velLogCannotSave(const wxString& path, const wxString& reason)
{
    // The fixed text is the key; the path is appended after the lookup.
    const wxString message = velTranslate("Cannot save") + " " + path;
    wxLogError("%s", reason.empty() ? message : message + "\n" + reason);
}

// Why a file operation failed, from its error number; "" for none.
wxString velSystemReason(int error)
{
    switch (error)
    {
    case 0:
        return wxString();
    case EACCES:
    case EPERM:
        return velTranslate("The folder is read-only.");
    case EROFS:
        return velTranslate("The disk is read-only.");
    case ENOENT:
    case ENOTDIR:
        return velTranslate("The folder does not exist.");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return velTranslate("No space is left on the disk.");
    case EFBIG:
        return velTranslate("The file is larger than the system allows.");
    default:
        return wxSysErrorMsgStr(error);
    }
}

// Why a name's chain of links leads to no file that a save could replace.
wxString velLinkReason(const velRealFile& real)
{
    if (!real.missing.empty())
        // TRANSLATORS: %s is the path where the link leads.
        return wxString::Format(velTranslate("It is a link to \"%s\", which does not exist."),
                                real.missing);
    if (real.error == ELOOP)
        return velTranslate("It is a chain of links that leads to no file.");
    return velSystemReason(real.error);
}

// The reason of a linked name's failure also says where the link leads.
wxString velWithLink(const wxString& reason, const velRealFile& real)
{
    if (!real.linked)
        return reason;
    // TRANSLATORS: %s is the path of the file where the link leads.
    const wxString link = wxString::Format(velTranslate("It is a link to \"%s\"."), real.path);
    return reason.empty() ? link : reason + "\n" + link;
}

// Why a tree or a text could not be written so as to be read again; "" when it could.
wxString velContentReason(const velXmlTreeFault& fault)
{
    switch (fault.kind)
    {
    case velXmlTreeFault::none:
        break;
    case velXmlTreeFault::character:
        // TRANSLATORS: %04X is the character's code, as in U+001B.
        return wxString::Format(velTranslate("The document holds the character U+%04X, which a "
                                             "file cannot hold."),
                                static_cast<unsigned>(fault.code));
    case velXmlTreeFault::depth:
        return wxString::Format(velTranslate("The document nests its elements more than %d "
                                             "levels deep."),
                                static_cast<int>(velMaxDocumentDepth));
    case velXmlTreeFault::badName:
        // TRANSLATORS: the first %s is an element's or attribute's name, the second the
        // encoding of the file, as in UTF-8.
        return wxString::Format(velTranslate("The document holds the name \"%s\", which a file "
                                             "in %s cannot hold."),
                                fault.name, fault.encoding);
    }
    return wxString();
}

// Why a writer failed when no file operation did; "" when it is not known.
using velWriterFault = std::function<wxString()>;

// Why an existing target may not be replaced: its disk is mounted read-only, or the user made
// the file read-only (which stops root too, whom permissions do not stop); "" otherwise.
wxString velReadOnlyReason(const wxString& path)
{
#ifdef __UNIX__
    struct stat info;
    if (stat(path.fn_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return wxString();
    struct statvfs disk;
    if (statvfs(path.fn_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
        return velTranslate("The disk is read-only.");
    if ((info.st_mode & 0222) == 0 || access(path.fn_str(), W_OK) != 0)
        return velTranslate("The file is read-only.");
    return wxString();
#else
    if (wxFileExists(path) && !wxFileName::IsFileWritable(path))
        return velTranslate("The file is read-only.");
    return wxString();
#endif
}

// Our temporary files are hidden beside the target: ".<name>.~vel~<six letters or digits>.tmp".
// A user's ".<name>.<six letters>.tmp" is none of ours.
wxString velSaveTempPrefix(const wxFileName& target)
{
    return "." + target.GetFullName() + "." + velTempMark;
}

bool velIsTempName(const wxString& name, const wxString& prefix)
{
    wxString rest;
    if (!name.StartsWith(prefix, &rest) || rest.length() != velTempRandomLength + 4 ||
        !rest.EndsWith(velTempSuffix))
        return false;
    for (size_t i = 0; i < velTempRandomLength; ++i)
        if (!wxIsalnum(rest[i]) || !rest[i].IsAscii())
            return false;
    return true;
}

wxString velRandomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    wxString text;
    for (size_t i = 0; i < velTempRandomLength; ++i)
        text += letters[pick(random)];
    return text;
}

// Takes the lock that a save holds on its temporary file for as long as the file exists, on a
// descriptor of its own: no other program removes a file so held. The error number where the
// file cannot be locked now (EWOULDBLOCK: another holds it); 0 once locked.
int velTryLockTempFile(int fd)
{
    for (;;)
    {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

bool velLockTempFile(int fd)
{
    return velTryLockTempFile(fd) == 0;
}

// Where the system cannot lock files (a network folder without a lock service), a temporary
// file older than this is taken for a dead save's: a live save keeps its file only while it
// writes or waits on a question.
constexpr time_t velUnlockableTempFileAge = 24 * 60 * 60;

// Removes the temporary file at the path when no save holds it: its lock is taken first, and
// only the file locked is removed. A file that cannot be locked at all is removed once it is
// older than the process and than velUnlockableTempFileAge.
void velRemoveUnheldTempFile(const wxString& path, time_t processStart)
{
    // An exclusive lock over NFS needs a descriptor open for writing; another user's file may
    // only be read.
    int fd = ::open(path.fn_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(path.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    const int lockError = velTryLockTempFile(fd);
    struct stat held, named;
    const bool unheld =
        ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        (lockError == 0 ||
         (lockError != EWOULDBLOCK && held.st_mtime < processStart &&
          held.st_mtime < std::time(nullptr) - velUnlockableTempFileAge));
    if (unheld && ::lstat(path.fn_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        ::unlink(path.fn_str());
    ::close(fd);
}

// Temporary files of this target left by saves that died before renaming them (a crash, a
// kill): older than this process, for a newer one may not be locked yet, and held by no save,
// for a live save holds its file locked while it waits on a question (where files cannot be
// locked, older than a day as well).
void velRemoveStaleTempFiles(const wxFileName& target)
{
    wxLogNull quiet; // a folder that cannot be listed is reported by the save itself
    wxDir dir(target.GetPath());
    if (!dir.IsOpened())
        return;
    const wxString prefix = velSaveTempPrefix(target);
    const time_t start = velStartTime.GetTicks();
    std::vector<wxString> stale;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
        if (!velIsTempName(name, prefix))
            continue;
        const wxString path = target.GetPathWithSep() + name;
        const time_t modified = wxFileModificationTime(path);
        if (modified != static_cast<time_t>(-1) && modified < start)
            stale.push_back(path);
    }
    for (const wxString& path : stale)
        velRemoveUnheldTempFile(path, start);
}

// A new temporary file beside the target; commit() renames it over the target in one step.
// Until then the target is untouched, and the temporary file is removed unless it was
// committed.
class velTempFile
{
public:
    explicit velTempFile(const wxString& target)
    {
        // In the folder as the system resolves it: a ".." is never taken by its text.
        m_target = velNameInRealFolder(target, &m_error);
        if (m_target.empty())
            return;
        const wxFileName name(m_target);
        velRemoveStaleTempFiles(name);
        wxLogNull quiet; // the caller reports the failure in its own words
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const wxString path = name.GetPathWithSep() + velSaveTempPrefix(name) +
                                  velRandomLetters() + velTempSuffix;
            // Created only when no file of that name exists.
            if (m_file.Create(path, false, wxS_IRUSR | wxS_IWUSR))
            {
                m_tempPath = path;
                m_error = 0;
                // The lock outlives the writing descriptor, which is closed before the rename.
                if (velLockTempFile(m_file.fd()))
                    m_lockFd = ::fcntl(m_file.fd(), F_DUPFD_CLOEXEC, 0);
                break;
            }
            m_error = wxSysErrorCode();
            if (!wxFileExists(path))
                break; // not a clash of names: the folder is missing or closed to us
        }
        if (created())
            keepTargetMode();
    }

    ~velTempFile()
    {
        if (!m_committed && created())
        {
            wxLogNull quiet; // nothing to report: the save has already failed
            m_file.Close();
            wxRemoveFile(m_tempPath);
        }
        // Let go only once the file is gone or has taken the target's place.
        if (m_lockFd >= 0)
            ::close(m_lockFd);
    }

    velTempFile(const velTempFile&) = delete;
    velTempFile& operator=(const velTempFile&) = delete;

    bool created() const { return !m_tempPath.empty(); }
    /// The error number of the file operation that failed; 0 when none did.
    int error() const { return m_error; }

    /// Writes every byte; false when a write failed (a full disk).
    bool write(const void* data, size_t size)
    {
        if (!created())
            return false;
        wxLogNull quiet; // the caller reports the failure in its own words
        for (auto* bytes = static_cast<const char*>(data); size > 0;)
        {
            const size_t written = m_file.Write(bytes, size);
            if (written == 0)
            {
                m_error = wxSysErrorCode();
                return false;
            }
            m_digest.add(bytes, written);
            bytes += written;
            size -= written;
        }
        return true;
    }

    /// Flushes the written bytes to disk and closes the file; false when that failed.
    bool finish()
    {
        wxLogNull quiet;
        if (!created())
            return false;
        if (!m_file.Flush())
        {
            m_error = wxSysErrorCode();
            return false;
        }
        if (velStampOpenFile(m_file.fd(), m_target, m_stamp) &&
            ::fstat(m_file.fd(), &m_finished) == 0)
            m_stamp.digest = m_digest.value();
        else
            m_stamp = velFileStamp();
        if (m_file.Close())
            return true;
        m_error = wxSysErrorCode();
        return false;
    }

    /// What the target is once committed; knows nothing when the system could not say.
    const velFileStamp& stamp() const { return m_stamp; }

    /// Renames the written file over the target.
    bool commit()
    {
        if (!created() || m_file.IsOpened())
            return false;
        wxLogNull quiet;
        // rename(2) replaces the target in one step; when it fails the old file stays whole.
        m_committed = wxRename(m_tempPath, m_target) == 0;
        if (!m_committed)
            m_error = wxSysErrorCode();
        else if (m_lockFd >= 0)
        {
            // The rename changed the file's status-change time: the stamp takes the new one,
            // so that the next look knows the file without reading it. Bytes written into it
            // meanwhile would have moved its size or modification time.
            struct stat renamed;
            if (m_stamp.known() && ::fstat(m_lockFd, &renamed) == 0 &&
                uint64_t(renamed.st_size) == m_stamp.size &&
                renamed.st_mtim.tv_sec == m_finished.st_mtim.tv_sec &&
                renamed.st_mtim.tv_nsec == m_finished.st_mtim.tv_nsec)
                m_stamp.statusChanged =
                    int64_t(renamed.st_ctim.tv_sec) * 1000000000 + renamed.st_ctim.tv_nsec;
            ::close(m_lockFd);
            m_lockFd = -1;
        }
        return m_committed;
    }

private:
    // The new file gets the old target's permissions, or those of a new file (the umask).
    void keepTargetMode()
    {
#ifdef __UNIX__
        struct stat old;
        mode_t mode;
        if (stat(m_target.fn_str(), &old) == 0)
            mode = old.st_mode & 07777;
        else
        {
            const mode_t mask = umask(0777);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(m_file.fd(), mode);
#endif
    }

    wxString m_target;
    wxString m_tempPath;
    wxFile m_file;
    velByteDigest m_digest;
    velFileStamp m_stamp;
    struct stat m_finished = {}; // the file as written, before the rename
    int m_error = 0;
    int m_lockFd = -1; // holds the file's lock; -1 where it could not be locked
    bool m_committed = false;
};

// A filter that passes the bytes on in blocks of about 64 KiB, each made by transform().
class velBlockOutputStream : public wxFilterOutputStream
{
public:
    explicit velBlockOutputStream(wxOutputStream& next) : wxFilterOutputStream(next) {}

    /// Passes on what is held; false when the stream failed.
    virtual bool finish() { return pass() && IsOk(); }

protected:
    static constexpr size_t velBlock = size_t(1) << 16;

    /// Turns the bytes into block text.
    virtual void transform(const char* data, size_t size) = 0;

    bool pass()
    {
        if (m_block.empty())
            return true;
        const bool ok = GetFilterOutputStream()->Write(m_block.data(), m_block.size())
                            .LastWrite() == m_block.size();
        m_block.clear();
        if (!ok)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return ok;
    }

    std::string m_block;

private:
    // A large write is taken in slices, so that a block never holds much more than its size.
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const auto* bytes = static_cast<const char*>(buffer);
        for (size_t at = 0; at < size; at += velBlock)
        {
            transform(bytes + at, std::min(velBlock, size - at));
            if (m_block.size() >= velBlock && !pass())
                return 0;
        }
        return size;
    }
};

// The format keeps CRLF line ends whatever the platform's own are: each LF gets a CR before it.
class velCrLfOutputStream : public velBlockOutputStream
{
public:
    using velBlockOutputStream::velBlockOutputStream;

private:
    void transform(const char* data, size_t size) override
    {
        for (const char* end = data + size; data < end;)
        {
            const char* lf = static_cast<const char*>(std::memchr(data, '\n', size_t(end - data)));
            if (!lf)
            {
                m_block.append(data, size_t(end - data));
                break;
            }
            m_block.append(data, size_t(lf - data));
            m_block += "\r\n";
            data = lf + 1;
        }
    }
};

// Base64 text of the bytes up to the first NUL, in one line.
class velBase64OutputStream : public velBlockOutputStream
{
public:
    using velBlockOutputStream::velBlockOutputStream;

    bool finish() override
    {
        encode(m_rest.data(), m_rest.size());
        m_rest.clear();
        return velBlockOutputStream::finish();
    }

private:
    void transform(const char* data, size_t size) override
    {
        if (m_ended)
            return;
        if (const void* nul = std::memchr(data, 0, size))
        {
            size = size_t(static_cast<const char*>(nul) - data);
            m_ended = true;
        }
        // Whole groups of three bytes are encoded now; one or two wait for more.
        if (!m_rest.empty())
        {
            const size_t taken = std::min(size, 3 - m_rest.size());
            m_rest.append(data, taken);
            data += taken;
            size -= taken;
            if (m_rest.size() < 3)
                return;
            encode(m_rest.data(), 3);
            m_rest.clear();
        }
        const size_t whole = size - size % 3;
        encode(data, whole);
        m_rest.assign(data + whole, size - whole);
    }

    void encode(const char* data, size_t size)
    {
        if (size == 0)
            return;
        const size_t at = m_block.size();
        m_block.resize(at + wxBase64EncodedSize(size));
        wxBase64Encode(&m_block[at], m_block.size() - at, data, size);
    }

    std::string m_rest;
    bool m_ended = false;
};

// A stream into the temporary file.
class velTempFileOutputStream : public wxOutputStream
{
public:
    explicit velTempFileOutputStream(velTempFile& file) : m_file(file) {}

private:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        if (m_file.write(buffer, size))
            return size;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }

    velTempFile& m_file;
};

} // namespace

std::function<void(const wxString& target)> velBeforeReplaceSeam;
std::function<void(const wxString& target)> velAfterLastCheckSeam;

void velRemoveLeftoverSaveFiles(const wxString& document)
{
    // Beside the real file, where the saves write theirs.
    const velRealFile real = velFindRealFile(document);
    if (real.found())
        velRemoveStaleTempFiles(wxFileName(real.path));
}

velPipedOutputStream::velPipedOutputStream(wxOutputStream& next) : m_next(next)
{
    try
    {
        m_thread = std::thread(&velPipedOutputStream::run, this);
    }
    catch (const std::system_error&)
    {
        m_direct = true;
    }
}

velPipedOutputStream::~velPipedOutputStream()
{
    finish();
}

bool velPipedOutputStream::finish()
{
    if (m_thread.joinable())
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    m_closed = true;
    return !m_failed;
}

bool velPipedOutputStream::pass(const void* data, size_t size)
{
    return m_next.Write(data, size).LastWrite() == size;
}

size_t velPipedOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    if (m_direct)
    {
        if (!m_closed && !m_failed && pass(buffer, size))
            return size;
        m_failed = m_failed || !m_closed;
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    // A few blocks wait at most: the writer is held while the next stream catches up.
    static constexpr size_t velMostWaiting = 8;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.size() < velMostWaiting || m_failed; });
    if (m_failed || m_closed)
    {
        m_lasterror = wxSTREAM_WRITE_ERROR;
        return 0;
    }
    std::string block;
    if (!m_spare.empty())
    {
        block.swap(m_spare.back());
        m_spare.pop_back();
    }
    block.assign(static_cast<const char*>(buffer), size);
    m_waiting.push_back(std::move(block));
    lock.unlock();
    m_changed.notify_all();
    return size;
}

void velPipedOutputStream::run()
{
    wxLogNull quiet; // this thread's own; the writer reports the failure
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closed; });
        if (m_waiting.empty())
            return;
        std::string block = std::move(m_waiting.front());
        m_waiting.pop_front();
        const bool failed = m_failed;
        lock.unlock();
        const bool ok = !failed && pass(block.data(), block.size());
        lock.lock();
        m_failed = m_failed || !ok;
        m_spare.push_back(std::move(block));
        m_changed.notify_all();
    }
}

namespace
{
// Builds the archive with its one entry in memory, so that no failure of the disk can reach
// the zip and zlib streams (on a full disk the toolkit's zip stream crashes in its destructor).
// The archive is small: only the XML is large, and it passes through in blocks.
bool velWriteKaduArchive(const velXmlWriter& writeXml, velGrowingOutputStream& out)
{
    wxLogNull quiet; // the caller reports the failure with the file's path
    wxZipOutputStream zip(out, -1);
    bool ok = zip.PutNextEntry(velKaduEntryName, wxDateTime::Now());
    if (ok)
    {
        // The compression works in a second thread while the XML is made.
        velPipedOutputStream compressed(zip);
        velCrLfOutputStream crlf(compressed);
        ok = writeXml(crlf) && crlf.finish();
        ok = compressed.finish() && ok;
    }
    ok = zip.CloseEntry() && ok;
    ok = zip.Close() && ok;
    return ok && out.IsOk();
}

// Why the written file could not be renamed over the target: a file that is gone from a folder
// that is there was the written one.
wxString velRenameReason(int error, const wxString& target)
{
    if (error == ENOENT && wxDirExists(wxFileName(target).GetPath()))
        return velTranslate("The temporary file written beside it was removed before it could "
                            "take its place.");
    return velSystemReason(error);
}

// The message of a save that another program's save of the folder kept out.
wxString velBusyReason()
{
    return velTranslate("Another program is saving this file at this moment.");
}

// Renames the written file over the target under the lock of its folder, when the target is
// still what it is expected to be or the user says to replace it all the same. The lock is let
// go before any question, so that the other program's save ends meanwhile. False when the user
// said no, when another program's save held the lock and no one said to wait again (logged),
// or when the rename failed (logged).
bool velCommitChecked(velTempFile& out, velSaveTarget& target, const velSaveQuestions& questions)
{
    const velRealFile& real = target.real;
    for (;;)
    {
        velFolderLock lock(target.openFolder);
        if (!lock.take(real.path))
        {
            // The folder is gone or moved: what was written there replaces nothing.
            if (lock.error())
            {
                velLogCannotWrite(target.name, velWithLink(velSystemReason(lock.error()), real));
                return false;
            }
            if (questions.busy && questions.busy())
                continue;
            if (!questions.busy)
                velLogCannotSave(target.name, velWithLink(velBusyReason(), real));
            return false;
        }
        if (velSaveTargetChanged(target))
        {
            // What the user is asked about: a change made while the question waits is asked
            // about again.
            velFileStamp now;
            velStampFile(real.path, now);
            lock.release();
            if (!questions.changed || !questions.changed())
                return false;
            target.expected = now;
            target.expectsNoFile = false;
            continue;
        }
        if (velAfterLastCheckSeam)
            velAfterLastCheckSeam(real.path);
        if (out.commit())
            return true;
        velLogCannotWrite(target.name, velWithLink(velRenameReason(out.error(), real.path), real));
        return false;
    }
}

// Writes through a temporary file what write puts into it; logs the failure with its reason
// (cannot save: the writing; else the file's own message) and answers false, the target
// untouched. A failed write that no file operation explains is the writer's own fault.
// The real file of the target is replaced, and messages name the target's name. A refusal
// of the user is no failure to log.
bool velReplaceFile(velSaveTarget& target, const std::function<bool(velTempFile&)>& write,
                    bool cannotSave, const velWriterFault& fault = velWriterFault(),
                    velFileStamp* stamp = nullptr,
                    const velSaveQuestions& questions = velSaveQuestions())
{
    const wxString& path = target.name;
    const velRealFile& real = target.real;
    if (real.unresolved)
    {
        // As for a folder that is not there: nothing is written through a name whose folder
        // the system cannot resolve.
        velLogCannotWrite(path, velSystemReason(real.error));
        return false;
    }
    if (!real.found())
    {
        velLogCannotSave(path, velLinkReason(real));
        return false;
    }
    const wxString readOnly = velReadOnlyReason(real.path);
    if (!readOnly.empty())
    {
        velLogCannotSave(path, velWithLink(readOnly, real));
        return false;
    }
    velTempFile out(real.path);
    if (!out.created())
    {
        const wxString reason = velSystemReason(out.error());
        if (real.linked)
            velLogCannotSave(path, velWithLink(reason, real));
        else
            velLogCannotWrite(path, reason);
        return false;
    }
    bool written;
    {
        wxLogNull quiet; // reported below in our words
        written = write(out) && out.finish();
    }
    if (!written)
    {
        const wxString reason = velWithLink(
            out.error() || !fault ? velSystemReason(out.error()) : fault(), real);
        if (cannotSave)
            velLogCannotSave(path, reason);
        else
            velLogCannotWrite(path, reason);
        return false;
    }
    if (velBeforeReplaceSeam)
        velBeforeReplaceSeam(real.path);
    if (!velCommitChecked(out, target, questions))
        return false;
    if (stamp)
        *stamp = out.stamp();
    return true;
}

// The same for a name, its links followed now.
bool velReplaceFile(const wxString& path, const std::function<bool(velTempFile&)>& write,
                    bool cannotSave)
{
    velSaveTarget target = velResolveSaveTarget(path);
    return velReplaceFile(target, write, cannotSave);
}

// The bytes, as velReplaceFile writes them.
std::function<bool(velTempFile&)> velBytesWriter(const void* data, size_t size)
{
    return [data, size](velTempFile& file) { return file.write(data, size); };
}

// Writes the base64 text of the writer's bytes through a temporary file.
bool velWriteVelFile(const velXmlWriter& writeXml, velSaveTarget& target,
                     const velWriterFault& fault, velFileStamp* written = nullptr,
                     const velSaveQuestions& questions = velSaveQuestions())
{
    return velReplaceFile(
        target,
        [&writeXml](velTempFile& file) {
            velTempFileOutputStream out(file);
            velBase64OutputStream base64(out);
            return writeXml(base64) && base64.finish();
        },
        false, fault, written, questions);
}

// Writes the archive of the writer's bytes through a temporary file.
bool velWriteKaduFile(const velXmlWriter& writeXml, velSaveTarget& target,
                      const velWriterFault& fault, velFileStamp* written = nullptr,
                      const velSaveQuestions& questions = velSaveQuestions())
{
    velGrowingOutputStream archive;
    if (!velWriteKaduArchive(writeXml, archive))
    {
        velLogCannotSave(target.name, fault ? fault() : wxString());
        return false;
    }
    return velReplaceFile(target, velBytesWriter(archive.data(), archive.size()), true,
                          velWriterFault(), written, questions);
}

// The bytes that a text writer writes: the text's UTF-8, declared so.
class velTextBytes
{
public:
    explicit velTextBytes(const wxString& text)
        : m_utf8(text.utf8_str()),
          m_redeclared(velUtf8Redeclared(m_utf8.data(), m_utf8.length()))
    {
    }
    const char* data() const
    {
        return m_redeclared.empty() ? m_utf8.data() : m_redeclared.data();
    }
    size_t size() const { return m_redeclared.empty() ? m_utf8.length() : m_redeclared.size(); }

private:
    wxScopedCharBuffer m_utf8;
    std::string m_redeclared;
};

// What in the text a document file cannot hold, as velFindXmlTreeFault finds it in a tree.
velXmlTreeFault velFindTextFault(const wxString& text, const velTextBytes& bytes)
{
    velXmlTreeFault fault;
    if (!velFindCharFault(text, &fault) &&
        velXmlNestsDeeperThan(bytes.data(), bytes.size(), velMaxDocumentDepth))
        fault.kind = velXmlTreeFault::depth;
    return fault;
}

// The text's UTF-8 bytes, as the writers take them; nothing when the text could not be read
// again from the file.
velXmlWriter velTextWriter(const wxString& text)
{
    return [&text](wxOutputStream& out) {
        const velTextBytes bytes(text);
        return velFindTextFault(text, bytes).kind == velXmlTreeFault::none &&
               out.Write(bytes.data(), bytes.size()).LastWrite() == bytes.size();
    };
}

velWriterFault velTextFault(const wxString& text)
{
    return [&text] { return velContentReason(velFindTextFault(text, velTextBytes(text))); };
}

// Writes a document file by the kind of the target's name; false without writing for neither
// kind.
bool velWriteDocument(const velXmlWriter& writeXml, velSaveTarget& target,
                      const velWriterFault& fault, velFileStamp* written = nullptr,
                      const velSaveQuestions& questions = velSaveQuestions())
{
    switch (velDocumentFileKindOf(target.name))
    {
    case velDocumentFileKind::kadu:
        return velWriteKaduFile(writeXml, target, fault, written, questions);
    case velDocumentFileKind::vel:
        return velWriteVelFile(writeXml, target, fault, written, questions);
    case velDocumentFileKind::none:
        break;
    }
    return false;
}

// The same for a name, its links followed now.
bool velWriteDocument(const velXmlWriter& writeXml, const wxString& path,
                      const velWriterFault& fault, velFileStamp* written = nullptr)
{
    velSaveTarget target = velResolveSaveTarget(path);
    return velWriteDocument(writeXml, target, fault, written);
}
} // namespace

wxString encodeBase64Text(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return wxBase64Encode(utf8.data(), std::strlen(utf8.data()));
}

bool createVelFileFromBase64(const wxString& text, const wxString& path)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return velReplaceFile(path, velBytesWriter(utf8.data(), utf8.length()), false);
}

bool createVelFile(const wxString& text, const wxString& path)
{
    velSaveTarget target = velResolveSaveTarget(path);
    return velWriteVelFile(velTextWriter(text), target, velTextFault(text));
}

bool createKaduZipFile(const wxString& text, const wxString& path)
{
    velSaveTarget target = velResolveSaveTarget(path);
    return velWriteKaduFile(velTextWriter(text), target, velTextFault(text));
}

bool velWriteDocumentXml(const velXmlWriter& writeXml, const wxString& path)
{
    return velWriteDocument(writeXml, path, velWriterFault());
}

bool velWriteDocumentText(const wxString& text, const wxString& path)
{
    return velWriteDocument(velTextWriter(text), path, velTextFault(text));
}

bool velWriteDocumentText(const wxString& text, velSaveTarget& target,
                          const velSaveQuestions& questions)
{
    return velWriteDocument(velTextWriter(text), target, velTextFault(text), nullptr, questions);
}

namespace
{
velXmlWriter velTreeWriter(const wxXmlDocument& tree, const velXmlChildSource* children)
{
    return [&tree, children](wxOutputStream& out) {
        return velSaveXmlTree(tree, out, 2, children);
    };
}

velWriterFault velTreeFault(const wxXmlDocument& tree, const velXmlChildSource* children)
{
    return [&tree, children] {
        return velContentReason(velFindXmlTreeFault(tree, children));
    };
}
} // namespace

bool velWriteDocumentTree(const wxXmlDocument& tree, const wxString& path,
                          const velXmlChildSource* children, velFileStamp* written)
{
    return velWriteDocument(velTreeWriter(tree, children), path, velTreeFault(tree, children),
                            written);
}

bool velWriteDocumentTree(const wxXmlDocument& tree, velSaveTarget& target,
                          const velXmlChildSource* children, velFileStamp* written,
                          const velSaveQuestions& questions)
{
    return velWriteDocument(velTreeWriter(tree, children), target, velTreeFault(tree, children),
                            written, questions);
}

bool createDocumentFromTemplate(const wxString& templatePath, const wxString& targetPath)
{
    if (velDocumentFileKindOf(targetPath) == velDocumentFileKind::none)
        return false;
    wxString text;
    if (!velReadTextFile(templatePath, text))
        return false;
    return velWriteDocumentText(text, targetPath);
}

bool convertVelFile(const wxString& sourcePath, const wxString& targetPath)
{
    wxString source;
    switch (velDocumentFileKindOf(targetPath))
    {
    case velDocumentFileKind::kadu:
    {
        wxString text;
        if (!velReadTextFile(sourcePath, source) || !velDecodeVelText(source, text))
            return false;
        return createKaduZipFile(text, targetPath);
    }
    case velDocumentFileKind::vel:
        // The base64 text is copied as it stands.
        return velReadTextFile(sourcePath, source) && createVelFileFromBase64(source, targetPath);
    case velDocumentFileKind::none:
        break;
    }
    return false;
}
