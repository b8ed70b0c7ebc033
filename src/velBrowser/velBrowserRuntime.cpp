#include "velBrowser/velBrowserRuntime.h"

#include "velBrowser/velBrowser.h"
#include "velGlobals.h"

#include <webkit2/webkit2.h>

#include <cstdlib>

namespace
{
velBrowserSettings s_settings;
bool s_running = false;

// WebKit takes language tags with a hyphen ("fr-FR").
std::string velLanguageTag(const wxString& language)
{
    wxString tag = language;
    tag.Replace("_", "-");
    return tag.utf8_string();
}
} // namespace

int velBrowserSubProcessEntry(int, char**)
{
    return -1;
}

void velLeaveOutMediaPlugins()
{
    // WebKit's helper processes inherit this process's environment.
    setenv("GST_REGISTRY_DISABLE", "yes", 0);
}

bool initCef()
{
    velBrowserSettings settings;
    settings.locale = velCurrentLanguage;
    settings.acceptLanguageList = velCurrentLanguage;
    settings.cachePath = "cache";
    s_settings = settings;
    velCefStarted = true;

    WebKitWebContext* context = webkit_web_context_get_default();
    if (!context)
        return false;
    if (!settings.acceptLanguageList.empty())
    {
        const std::string tag = velLanguageTag(settings.acceptLanguageList);
        const gchar* languages[] = {tag.c_str(), nullptr};
        webkit_web_context_set_preferred_languages(context, languages);
    }
    s_running = true;
    // The web process starts now, so that it is ready by the time the first page is asked for.
    velStartWebProcess();
    return true;
}

const velBrowserSettings& velBrowserRuntimeSettings()
{
    return s_settings;
}

bool velBrowserRuntimeRunning()
{
    return s_running;
}

void velShutdownBrowserRuntime()
{
    // WebKit's helper processes end with the last web view and with this process.
    velEndWebProcess();
    s_running = false;
}
