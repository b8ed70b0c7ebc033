// The program's settings store: a file in the user's configuration folder, read and written
// through the toolkit's settings object.
#pragma once

#include <wx/string.h>

class wxConfigBase;

/// The store's file: <user configuration folder>/Norsalis/settings.conf, where the folder is
/// XDG_CONFIG_HOME when it is absolute, else ~/.config.
wxString velSettingsFile();
/// Creates the store and installs it as the toolkit's global settings object (deleting any
/// previous one); answers it. The file is written only when a value changes.
wxConfigBase* velInstallSettingsStore();

/// Settings keys.
extern const char* const velKeyCurrentLanguage;
extern const char* const velKeySkin;
extern const char* const velKeyServerBaseUrl;
