#include "velSettings.h"

#include "velGlobals.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>

namespace
{
// The toolkit's file store, which also makes its folder when it first writes.
class velSettingsStore : public wxFileConfig
{
public:
    explicit velSettingsStore(const wxString& file)
        : wxFileConfig(velAppName, wxString(), file, wxString(), wxCONFIG_USE_LOCAL_FILE),
          m_folder(wxFileName(file).GetPath())
    {
    }
    // The base class's destructor would flush without making the folder.
    ~velSettingsStore() override { Flush(); }

    bool Flush(bool currentOnly = false) override
    {
        if (!wxFileName::DirExists(m_folder))
            wxFileName::Mkdir(m_folder, 0700, wxPATH_MKDIR_FULL);
        return wxFileConfig::Flush(currentOnly);
    }

private:
    wxString m_folder;
};
} // namespace

const char* const velKeyCurrentLanguage = "currentLanguage";
const char* const velKeySkin = "Skin";
const char* const velKeyServerBaseUrl = "ServerBaseUrl";

wxString velNextSkin(const wxString& skin)
{
    if (skin == "default_skin")
        return "grey_skin";
    if (skin == "grey_skin")
        return "classic_skin";
    return "default_skin";
}

wxString velSettingsFile()
{
    wxString folder;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        folder = wxString::FromUTF8(configHome);
    else
        folder = wxGetHomeDir() + "/.config";
    return folder + "/" + velAppName + "/settings.conf";
}

wxConfigBase* velInstallSettingsStore()
{
    // The previous store writes its changes before the new one reads the file.
    delete wxConfigBase::Set(nullptr);
    auto* store = new velSettingsStore(velSettingsFile());
    wxConfigBase::Set(store);
    return store;
}
