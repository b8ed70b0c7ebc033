#include "velInstance.h"

#include "velConvert.h"
#include "velGlobals.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
// The temporary files this process created, removed at its exit.
std::vector<wxString>& velOwnTempFiles()
{
    static std::vector<wxString> s_files;
    return s_files;
}

// Whether the process that made a file of the prefix is gone. Its id follows the prefix up to
// the next "."; a name without one is of an older naming, whose process is gone too.
bool velTempFileOwnerGone(const std::string& name, size_t prefixLength)
{
    size_t end = prefixLength;
    while (end < name.size() && name[end] >= '0' && name[end] <= '9')
        ++end;
    const size_t digits = end - prefixLength;
    // No id of ours starts with 0 or passes 9 digits; kill(0) would aim at our own group.
    if (digits == 0 || digits > 9 || name[prefixLength] == '0' || end == name.size()
        || name[end] != '.')
        return true;
    const pid_t pid = pid_t(std::stol(name.substr(prefixLength, digits)));
    // EPERM: the process runs, under another user.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}
} // namespace

wxString velMakeInstanceName(const wxString& appName, const wxString& login)
{
    wxString name = appName + "-" + login;
    name.Replace(" ", "-");
    return name;
}

wxString velMakeTempPrefix(const wxString& instanceName)
{
    return "tmp." + instanceName.Lower() + ".";
}

wxString velProcessTempPrefix()
{
    return velTempPrefix + wxString::Format("%ld.", long(::getpid()));
}

wxString velLoginName()
{
    return wxGetUserId();
}

wxString velLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && wxDirExists(wxString::FromUTF8(runtime)))
        return wxString::FromUTF8(runtime);
    return wxGetHomeDir();
}

int velRemoveLeftoverTempFiles(const wxString& folder, const wxString& prefix)
{
    // Never the working folder by default: a relative or missing folder removes nothing.
    if (prefix.empty() || !wxFileName(folder).IsAbsolute() || !wxDirExists(folder))
        return 0;
    namespace fs = std::filesystem;
    const std::string wanted = prefix.utf8_string();
    std::vector<wxString> found;
    std::error_code error;
    fs::recursive_directory_iterator it(folder.utf8_string(),
                                        fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        const fs::directory_entry& entry = *it;
        std::error_code typeError;
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError))
            continue;
        const std::string name = entry.path().filename().string();
        if (name.rfind(wanted, 0) == 0 && velTempFileOwnerGone(name, wanted.size()))
            found.push_back(wxString::FromUTF8(entry.path().string()));
    }
    int removed = 0;
    for (const wxString& path : found)
        if (wxRemoveFile(path)) // the toolkit reports a file it cannot remove
            ++removed;
    return removed;
}

bool velStartInstance(wxSingleInstanceChecker& checker, const wxString& instanceName,
                      const wxString& instancesDir, const wxString& prefix)
{
    // Another start may use another lock folder and think itself alone: the sweep never
    // depends on the check, and spares the files of running processes.
    const bool alone =
        checker.Create(instanceName, velLockFolder()) && !checker.IsAnotherRunning();
    velRemoveLeftoverTempFiles(instancesDir, prefix);
    return alone;
}

int velEndInstance(const wxString& instancesDir, const wxString& prefix)
{
    const int own = velRemoveOwnTempFiles();
    return own + velRemoveLeftoverTempFiles(instancesDir, prefix);
}

wxString velCreateTempFile(const wxString& nameTemplate)
{
    QTemporaryFile file(velWxStringToQString(nameTemplate));
    return velCreateTempFile(file);
}

wxString velCreateTempFile(QTemporaryFile& file)
{
    file.setAutoRemove(false);
    if (!file.open())
        return wxString();
    const wxString path = velQStringToWxString(QFileInfo(file.fileName()).absoluteFilePath());
    file.close();
    velOwnTempFiles().push_back(path);
    return path;
}

int velRemoveOwnTempFiles()
{
    int removed = 0;
    for (const wxString& path : velOwnTempFiles())
    {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(path.utf8_string(), error);
        if (std::filesystem::exists(status) && wxRemoveFile(path))
            ++removed;
    }
    velOwnTempFiles().clear();
    return removed;
}

velNamedLock::velNamedLock(const wxString& folder, const wxString& name)
{
    const wxString path = folder + wxFileName::GetPathSeparator() + name;
    const int fd = ::open(path.fn_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
    {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

velNamedLock::~velNamedLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
