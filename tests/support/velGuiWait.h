// Runs the GUI event loop in a test until a condition holds, for the work that the toolkits
// finish later (page loads, queued events, dialogs shown after a call returns).
#pragma once

#include <glib.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>

/// Runs the event loop until done() answers true or timeoutMs have passed; answers whether it
/// did. Once done() has answered true it is not asked again, so that what it noted stays.
inline bool velRunUntil(const std::function<bool()>& done, long timeoutMs = 20000)
{
    if (done())
        return true;
    wxGUIEventLoop loop;
    wxStopWatch watch;
    wxTimer timer;
    bool held = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!held)
            held = done();
        if (held || watch.Time() > timeoutMs)
            loop.Exit();
    });
    timer.Start(10);
    loop.Run();
    timer.Stop();
    return held || done();
}

/// Runs the event loop as velRunUntil does, asking done() from a timer of GLib's own: the
/// toolkit's timers wake its idle processing (where, among others, logged messages are shown),
/// which this wait leaves to the code under test, as a user who gives no input does.
inline bool velRunUntilUnprompted(const std::function<bool()>& done, long timeoutMs = 20000)
{
    if (done())
        return true;
    wxGUIEventLoop loop;
    wxStopWatch watch;
    bool held = false;
    std::function<bool()> tick = [&] {
        if (!held)
            held = done();
        if (!held && watch.Time() <= timeoutMs)
            return true;
        loop.Exit();
        return false;
    };
    g_timeout_add(
        10,
        [](gpointer data) -> gboolean {
            return (*static_cast<std::function<bool()>*>(data))() ? G_SOURCE_CONTINUE
                                                                 : G_SOURCE_REMOVE;
        },
        &tick);
    loop.Run();
    return held || done();
}

/// Runs the event loop for a while, for things that must not happen.
inline void velRunFor(long ms)
{
    wxStopWatch watch;
    velRunUntil([&] { return watch.Time() >= ms; }, ms + 1000);
}

/// Runs the event loop until the window is on screen and active, the one that takes the keys
/// typed: under a window manager a window shown becomes active some time later, and keys sent
/// before go to the window that was active. Answers whether it became active.
inline bool velRunUntilActive(wxTopLevelWindow& window, long timeoutMs = 5000)
{
    return velRunUntil([&] { return window.IsShownOnScreen() && window.IsActive(); }, timeoutMs);
}

/// Runs the event loop until the window is on screen and has kept its place for a moment: a
/// window manager places a window it frames after it is shown (without one it stays where it
/// was shown), and a click aimed before then lands elsewhere. Answers whether it did.
inline bool velRunUntilPlaced(const wxWindow& window, long timeoutMs = 5000)
{
    wxRect last;
    wxStopWatch kept;
    return velRunUntil(
        [&] {
            const wxRect now = window.GetScreenRect();
            if (now != last)
            {
                last = now;
                kept.Start();
            }
            return window.IsShownOnScreen() && kept.Time() >= 300;
        },
        timeoutMs);
}

/// Runs the event loop until the screen rectangle that where() gives is not empty and has kept
/// its place for a moment (a control laid out again once its window is placed); answers it,
/// or an empty one when it did not settle.
inline wxRect velRunUntilSettled(const std::function<wxRect()>& where, long timeoutMs = 5000)
{
    wxRect last;
    wxStopWatch kept;
    const bool settled = velRunUntil(
        [&] {
            const wxRect now = where();
            if (now != last)
            {
                last = now;
                kept.Start();
            }
            return !now.IsEmpty() && kept.Time() >= 300;
        },
        timeoutMs);
    return settled ? last : wxRect();
}
