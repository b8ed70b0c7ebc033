// Guards that restore what a test changes in the process: locale, working folder, globals;
// and a scratch folder removed with its contents.
#pragma once

#include <QLocale>
#include <wx/string.h>

#include <optional>
#include <string>

/// Pins what the tests depend on, before any toolkit starts: the time zone Europe/Paris and the
/// C locale (LANG and LC_ALL C.UTF-8, no LANGUAGE). A test that needs another one switches it.
void velPinTestEnvironment();

/// A home folder of the test process's own, made before any toolkit starts: HOME, and
/// XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_DATA_HOME inside it, so that no two test processes
/// share a settings or cache file. Removed with its contents at the end.
class velTestHome
{
public:
    velTestHome();
    ~velTestHome();
    velTestHome(const velTestHome&) = delete;
    velTestHome& operator=(const velTestHome&) = delete;

private:
    std::string m_path;
};

/// Sets the process locale (setlocale) and Qt's default locale; restores both.
class velLocaleScope
{
public:
    explicit velLocaleScope(const char* name);
    ~velLocaleScope();
    velLocaleScope(const velLocaleScope&) = delete;
    velLocaleScope& operator=(const velLocaleScope&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_previous;
    QLocale m_previousQt;
    bool m_ok;
};

/// Restores the working folder.
class velCwdScope
{
public:
    velCwdScope();
    ~velCwdScope();
    velCwdScope(const velCwdScope&) = delete;
    velCwdScope& operator=(const velCwdScope&) = delete;

private:
    wxString m_previous;
};

/// A new empty folder, removed with everything in it at the end.
class velScratchDir
{
public:
    velScratchDir();
    ~velScratchDir();
    velScratchDir(const velScratchDir&) = delete;
    velScratchDir& operator=(const velScratchDir&) = delete;
    /// The folder's absolute path, without a trailing separator.
    const wxString& path() const { return m_path; }
    /// Writes a file (UTF-8 bytes as given) under the folder, making its folders; returns its path.
    wxString write(const wxString& relative, const std::string& bytes) const;

private:
    wxString m_path;
};

/// The file's bytes; empty when it cannot be opened.
std::string velFileBytes(const wxString& path);

/// Sets a value for the scope and puts the old one back.
template <typename T> class velValueScope
{
public:
    velValueScope(T& target, T value) : m_target(target), m_previous(target) { target = value; }
    ~velValueScope() { m_target = m_previous; }
    velValueScope(const velValueScope&) = delete;
    velValueScope& operator=(const velValueScope&) = delete;

private:
    T& m_target;
    T m_previous;
};

/// Sets (or, with nullptr, removes) an environment variable for the scope; restores it.
class velEnvScope
{
public:
    velEnvScope(const char* name, const char* value);
    ~velEnvScope();
    velEnvScope(const velEnvScope&) = delete;
    velEnvScope& operator=(const velEnvScope&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_hadValue;
};

/// Sets the process time zone (TZ) for the scope and puts the old one back.
class velTimeZoneScope
{
public:
    explicit velTimeZoneScope(const char* zone);
    ~velTimeZoneScope();
    velTimeZoneScope(const velTimeZoneScope&) = delete;
    velTimeZoneScope& operator=(const velTimeZoneScope&) = delete;

private:
    std::optional<velEnvScope> m_zone;
};
