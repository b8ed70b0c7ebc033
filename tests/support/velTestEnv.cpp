/*
 * Sets up and restores process-wide state for tests: the pinned zone and locale, a private home
 * folder, a scratch folder, and scopes for the locale, working folder, environment variables and
 * time zone. Each scope saves the old value in its constructor and puts it back in its destructor,
 * so nested scopes unwind in reverse order.
 */
#include "velTestEnv.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

void velPinTestEnvironment()
{
    setenv("TZ", "Europe/Paris", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    // tzset makes the C library read TZ again now, so later local-time conversions use the pinned
    // zone.
    tzset();
    std::setlocale(LC_ALL, "C");
}

velTestHome::velTestHome()
{
    const char* temp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; mkdtemp replaces the six X's in place, so pattern becomes
    // the new folder's path.
    std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/velTestHome-XXXXXX";
    if (!mkdtemp(&pattern[0]))
    {
        std::perror("velTestHome");
        std::exit(2);
    }
    m_path = pattern;
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (m_path + "/.cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_path + "/.local/share").c_str(), 1);
}

velTestHome::~velTestHome()
{
    std::error_code ignored; // a process that a test started may still be writing there
    std::filesystem::remove_all(m_path, ignored);
}

velLocaleScope::velLocaleScope(const char* name) : m_previousQt(QLocale())
{
    // A null name only queries the locale; the returned string is copied because the next
    // setlocale call may overwrite it.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    m_previous = previous ? previous : "C";
    m_ok = std::setlocale(LC_ALL, name) != nullptr;
    // Qt takes the name up to its first dot, so "fr_FR.UTF-8" gives "fr_FR"; this happens even
    // when setlocale failed.
    QLocale::setDefault(QLocale(QString::fromLatin1(name).section('.', 0, 0)));
}

velLocaleScope::~velLocaleScope()
{
    std::setlocale(LC_ALL, m_previous.c_str());
    QLocale::setDefault(m_previousQt);
}

velCwdScope::velCwdScope() : m_previous(wxGetCwd()) {}

velCwdScope::~velCwdScope()
{
    wxSetWorkingDirectory(m_previous);
}

velScratchDir::velScratchDir()
{
    std::string pattern = (wxFileName::GetTempDir() + "/velTest-XXXXXX").ToStdString();
    if (mkdtemp(&pattern[0]))
        m_path = wxString::FromUTF8(pattern.c_str());
}

velScratchDir::~velScratchDir()
{
    // An empty path means mkdtemp failed, so there is nothing to remove.
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

wxString velScratchDir::write(const wxString& relative, const std::string& bytes) const
{
    const wxFileName name(m_path + "/" + relative);
    wxFileName::Mkdir(name.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(name.GetFullPath(), "wb");
    file.Write(bytes.data(), bytes.size());
    return name.GetFullPath();
}

velEnvScope::velEnvScope(const char* name, const char* value) : m_name(name)
{
    const char* previous = std::getenv(name);
    m_hadValue = previous != nullptr;
    if (previous)
        m_previous = previous;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

velEnvScope::~velEnvScope()
{
    if (m_hadValue)
        setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

velTimeZoneScope::velTimeZoneScope(const char* zone)
{
    m_zone.emplace("TZ", zone);
    tzset();
}

velTimeZoneScope::~velTimeZoneScope()
{
    // Resetting first puts the old TZ back, so tzset then reads the restored value.
    m_zone.reset();
    tzset();
}

std::string velFileBytes(const wxString& path)
{
    std::string bytes;
    wxFFile file(path, "rb");
    if (file.IsOpened())
    {
        bytes.resize(static_cast<size_t>(file.Length()));
        file.Read(&bytes[0], bytes.size());
    }
    return bytes;
}
