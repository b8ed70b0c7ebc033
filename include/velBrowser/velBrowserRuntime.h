// The browser runtime behind every web view: started once per process before the first page
// or web tab opens, shut down at the application's exit. On this platform the engine is
// WebKitGTK, which runs in helper processes of its own: the program's executable never serves
// as a browser sub-process.
#pragma once

#include <wx/string.h>

/// What the program hands the runtime when it starts it.
struct velBrowserSettings
{
    wxString locale;             // the interface language, unchanged (such as "fr_FR")
    wxString acceptLanguageList; // the same
    wxString cachePath;          // "cache", relative to the working folder at start
};

/// The runtime's sub-process entry: answers the exit code of a browser sub-process, or a
/// negative value when this process is not one. Always negative here.
int velBrowserSubProcessEntry(int argc, char** argv);

/// Gives the web processes started from now on no media plugins, for pages that play no media:
/// GStreamer then reads and scans none (on a first launch a scan of them all holds up the first
/// page). A setting of GStreamer's own already in the environment is kept.
void velLeaveOutMediaPlugins();

/// Starts the runtime with the interface language; sets velCefStarted first, whatever the
/// outcome, so no caller starts it twice. Answers whether the runtime started.
bool initCef();
/// The settings of the last start; empty before it.
const velBrowserSettings& velBrowserRuntimeSettings();
/// Whether the runtime has started and not been shut down.
bool velBrowserRuntimeRunning();
/// Shuts the runtime down; does nothing when it never started or has already stopped.
void velShutdownBrowserRuntime();
