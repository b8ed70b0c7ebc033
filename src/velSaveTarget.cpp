#include "velSaveTarget.h"

#include <wx/filefn.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

namespace
{
// Whether the path names anything, a link to nowhere included.
bool velSomethingAt(const wxString& path)
{
    struct stat info;
    return ::lstat(path.fn_str(), &info) == 0 || errno != ENOENT;
}

// Whether the file, as it is now, is no longer what the user was asked about replacing: the
// program's question stamped it; the dialog's own asked about what was there when it opened.
bool velChangedSinceQuestion(const velReplaceQuestion& question, const velFileStamp& now)
{
    if (question.asked.known())
        return question.asked.path != now.path || velFileChangedSince(question.asked);
    // Any program may set the modification time, back (cp -p, rsync -t, an unzip) or ahead (a
    // clock that runs fast, an archive from one); only the system sets the status-change time,
    // to its own clock, on every write.
    return question.dialogOpened != 0 && now.statusChanged > question.dialogOpened;
}
} // namespace

int64_t velFileTimeNow()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

velSaveTarget velResolveSaveTarget(const wxString& name)
{
    velSaveTarget target;
    target.name = name;
    target.real = velFindRealFile(name);
    return target;
}

bool velFileGone(const wxString& name)
{
    struct stat info;
    if (::stat(name.fn_str(), &info) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

velSaveDoubt velSaveDoubtAbout(velSaveTarget& target, const velFileStamp& onDisk, bool ownName,
                               const velReplaceQuestion* question)
{
    target.expected = velFileStamp();
    target.expectsNoFile = false;
    if (!target.real.found())
        return velSaveDoubt::none;
    // Both paths are real ones, without links or dots: equal text is the same file.
    if (onDisk.known() && target.real.path == onDisk.path)
    {
        if (!velFileChangedSince(onDisk))
        {
            target.expected = onDisk;
            return velSaveDoubt::none;
        }
        // A later change than the one the user is asked about is asked about again.
        velStampFile(target.real.path, target.expected);
        return velSaveDoubt::changed;
    }
    // What is there now is what Save as's dialog asked about, or what the doubt names.
    if (!velStampFile(target.real.path, target.expected))
        target.expectsNoFile = !velSomethingAt(target.real.path);
    // Another program's save made while the question about replacing the file waited.
    if (question && target.expected.known() && velChangedSinceQuestion(*question, target.expected))
        return velSaveDoubt::changed;
    // Where nothing is yet, nothing is replaced: a new file takes the save.
    if (!ownName || !onDisk.known() || target.expectsNoFile)
        return velSaveDoubt::none;
    return velSaveDoubt::otherFile;
}

bool velSaveTargetChanged(const velSaveTarget& target)
{
    if (target.expectsNoFile)
        return velSomethingAt(target.real.path);
    return velFileChangedSince(target.expected);
}

bool velFolderLock::take(const wxString& file, int waitMs)
{
    release();
    m_error = 0;
    wxString folder = file.BeforeLast(wxFILE_SEP_PATH);
    if (folder.empty())
        folder = wxFILE_SEP_PATH;
    const int fd =
        m_open ? m_open(folder) : ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        // Gone or moved since the save resolved it: nothing is written through it.
        if (error == ENOENT || error == ENOTDIR)
        {
            m_error = error;
            return false;
        }
        // A folder that may be written into but not read (a drop folder) cannot be opened to
        // lock it: it is saved into unlocked, as a folder that cannot be locked is.
        return true;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;)
    {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        {
            m_fd = fd;
            return true;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= until)
        {
            ::close(fd);
            // A folder the system cannot lock is saved into unlocked: the last look stays.
            return error != EWOULDBLOCK;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void velFolderLock::release()
{
    if (m_fd < 0)
        return;
    // Closing the only descriptor of the open file lets the lock go.
    ::close(m_fd);
    m_fd = -1;
}
