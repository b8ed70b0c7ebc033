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

/// The skin after this one: "default_skin", "grey_skin", "classic_skin", round again; any
/// other text, whatever its letter case, gives "default_skin".
wxString velNextSkin(const wxString& skin);

/// Settings keys.
extern const char* const velKeyCurrentLanguage;
extern const char* const velKeySkin;
extern const char* const velKeyServerBaseUrl;
