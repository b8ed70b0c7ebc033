#include "velInstance.h"

#include "velConvert.h"
#include "velGlobals.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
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

// A process id as the program writes it: no id of ours starts with 0 or passes 9 digits (and
// kill(0) would aim at our own group).
bool velIsProcessId(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && text[0] != '0'
           && text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the process of the id is gone from this machine.
bool velProcessGone(const std::string& id)
{
    // EPERM: the process runs, under another user.
    return ::kill(pid_t(std::stol(id)), 0) != 0 && errno == ESRCH;
}

// A stem that the program writes, split at its last dot: a name without dots, "-", six
// letters or digits, then "xml"; "style-" and six letters or digits may end in "xsl".
bool velIsTempStem(const std::string& name, const std::string& extension)
{
    const size_t random = 6;
    if (name.size() <= random || name[name.size() - random - 1] != '-')
        return false;
    for (size_t i = name.size() - random; i < name.size(); ++i)
    {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    if (extension == "xsl")
        return name.size() == random + 6 && name.compare(0, 6, "style-") == 0;
    return extension == "xml";
}

// Whether the file of the prefix followed by rest is a leftover to remove; host is this
// machine's tag.
bool velIsLeftoverTempFile(const std::string& rest, const std::string& host)
{
    std::vector<std::string> parts;
    for (size_t at = 0;;)
    {
        const size_t dot = rest.find('.', at);
        parts.push_back(rest.substr(at, dot - at));
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    const size_t n = parts.size();
    if (n < 2 || n > 4 || !velIsTempStem(parts[n - 2], parts[n - 1]))
        return false;
    switch (n)
    {
    case 2: // no process id: a naming older than ids
        return true;
    case 3: // a process id without a machine: the naming before machines
        return velIsProcessId(parts[0]) && velProcessGone(parts[0]);
    default: // another machine's files are left to it
        return velIsProcessId(parts[0]) && parts[1] == host && velProcessGone(parts[0]);
    }
}

// Removes the file. One already gone counts as removed, quietly: another start of the program
// removed it first. Another failure is reported in the toolkit's words.
bool velRemoveTempFile(const wxString& path)
{
    if (::unlink(path.fn_str()) == 0 || errno == ENOENT)
        return true;
    wxLogSysError(_("File '%s' couldn't be removed"), path);
    return false;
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

wxString velHostTag()
{
    // Taken once: a machine renamed while the program runs still finds its own files.
    static const wxString s_tag = [] {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
            return wxString("localhost");
        std::string tag;
        for (const char* c = name; *c; ++c)
        {
            const char lower = (*c >= 'A' && *c <= 'Z') ? char(*c - 'A' + 'a') : *c;
            const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')
                              || lower == '-';
            tag += kept ? lower : '_';
        }
        return wxString::FromAscii(tag.c_str());
    }();
    return s_tag;
}

wxString velProcessTempPrefix()
{
    return velTempPrefix + wxString::Format("%ld.", long(::getpid())) + velHostTag() + ".";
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

std::function<void()> velAfterLeftoverListSeam;

int velRemoveLeftoverTempFiles(const wxString& folder, const wxString& prefix)
{
    // Never the working folder by default: a relative or missing folder removes nothing.
    if (prefix.empty() || !wxFileName(folder).IsAbsolute() || !wxDirExists(folder))
        return 0;
    namespace fs = std::filesystem;
    const std::string wanted = prefix.utf8_string();
    const std::string host = velHostTag().utf8_string();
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
        if (name.rfind(wanted, 0) == 0 && velIsLeftoverTempFile(name.substr(wanted.size()), host))
            found.push_back(wxString::FromUTF8(entry.path().string()));
    }
    if (velAfterLeftoverListSeam)
        velAfterLeftoverListSeam();
    int removed = 0;
    for (const wxString& path : found)
        if (velRemoveTempFile(path))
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
        if (std::filesystem::exists(status) && velRemoveTempFile(path))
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
