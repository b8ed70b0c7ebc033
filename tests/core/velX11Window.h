// Window-manager gestures for the program-run tests, kept apart: Xlib's macros clash with C++.
#pragma once

/// Sends WM_DELETE_WINDOW to the window, as a window manager's close button does; false when
/// the display cannot be opened or the event not sent.
bool velSendWindowClose(unsigned long window);
