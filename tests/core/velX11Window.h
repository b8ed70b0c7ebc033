// Window-manager gestures and window lookups for the tests that run the built program, kept
// apart: Xlib's macros clash with C++.
#pragma once

#include <string>
#include <vector>

struct velX11Window
{
    unsigned long id = 0;
    std::string name; // UTF-8
    bool viewable = false;
};

/// Sends WM_DELETE_WINDOW to the window, as a window manager's close button does; false when
/// the display cannot be opened or the event not sent.
bool velSendWindowClose(unsigned long window);

/// The windows of the process (by their _NET_WM_PID) whose name matches the POSIX extended
/// regular expression, case ignored; only the viewable ones when asked. Windows that other
/// programs destroy during the walk are passed over rather than failing it. Empty when the
/// display cannot be opened or the expression is not valid.
std::vector<velX11Window> velWindowsOf(long pid, const std::string& pattern, bool viewableOnly);
