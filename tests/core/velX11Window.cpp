/*
 * Drives X11 windows for the tests. velSendWindowClose posts a close request through Xlib.
 * velWindowsOf walks the window tree of the default screen through xcb and collects the windows
 * whose _NET_WM_PID equals a process id and whose name matches a regular expression. It compiles
 * the pattern, connects, and hands the chosen screen's root to velWindowWalk, which visits depth
 * first and fills its public found vector. Each xcb reply is held in a velReply so it is freed on
 * every path, and the walker interns its atoms once, in its constructor, before any visit.
 */
#include "velX11Window.h"

#include <X11/Xlib.h>
#include <regex.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// Opens its own display connection for each call and closes it before returning, so no Xlib state
// outlives the call; true only says the request was sent, not that the window exists or acts on
// it.
bool velSendWindowClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    XCloseDisplay(display);
    return sent;
}

namespace
{
// xcb rather than Xlib: a request about a window gone meanwhile answers an error of its own
// instead of reaching the process-wide error handler (which exits, as xdotool does).
struct velReplyFree
{
    // xcb hands back replies allocated with malloc, so they must be released with free and never
    // with delete.
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using velReply = std::unique_ptr<T, velReplyFree>;

class velWindowWalk
{
public:
    // Interns the atoms up front; an atom that fails to intern stays XCB_ATOM_NONE, and a property
    // lookup on it then gets no reply, so no window matches by pid.
    velWindowWalk(xcb_connection_t* connection, long pid, const regex_t& pattern, bool viewableOnly)
        : m_connection(connection), m_pid(pid), m_pattern(pattern), m_viewableOnly(viewableOnly)
    {
        m_pidAtom = atom("_NET_WM_PID");
        m_nameAtom = atom("_NET_WM_NAME");
        m_utf8Atom = atom("UTF8_STRING");
    }

    // Depth first, as the tree stands when each window is asked.
    void visit(xcb_window_t window)
    {
        // The window is tested before its children, so in found a parent always precedes its
        // descendants.
        if (ownedByProcess(window))
            consider(window);
        // A synchronous round trip; a window destroyed since its parent was listed gives a null
        // reply here, and its whole subtree is skipped.
        velReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            visit(children[i]);
    }

    // Filled by visit in visiting order; velWindowsOf moves it out once the walk ends.
    std::vector<velX11Window> found;

private:
    xcb_atom_t atom(const char* name)
    {
        velReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    velReply<xcb_get_property_reply_t> property(xcb_window_t window, xcb_atom_t name,
                                                xcb_atom_t type)
    {
        // Asks for at most 4096 32-bit units from offset 0 without deleting the property; a stored
        // type other than the one asked yields a reply with an empty value, not a null reply.
        return velReply<xcb_get_property_reply_t>(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 4096),
            nullptr));
    }

    bool ownedByProcess(xcb_window_t window)
    {
        const auto reply = property(window, m_pidAtom, XCB_ATOM_CARDINAL);
        // Requires a single 32-bit item: format 32 and exactly four bytes of value, since the
        // length counts bytes. E.g. a stored pid of 4242 matches only when m_pid is 4242.
        return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4 &&
               long(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))) == m_pid;
    }

    std::string name(xcb_window_t window)
    {
        auto reply = property(window, m_nameAtom, m_utf8Atom);
        // Prefers the UTF-8 _NET_WM_NAME and falls back to WM_NAME as STRING when it is absent or
        // empty; a window with neither gets an empty name, which a pattern can still match.
        if (!reply || xcb_get_property_value_length(reply.get()) == 0)
            reply = property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (!reply)
            return {};
        // Built from pointer and length because property values carry no terminating NUL.
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           size_t(xcb_get_property_value_length(reply.get())));
    }

    void consider(xcb_window_t window)
    {
        velReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
        if (!attributes)
            return;
        // viewable is recorded even when all windows are wanted, so callers can tell mapped ones
        // apart.
        const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        if (m_viewableOnly && !viewable)
            return;
        std::string text = name(window);
        // No match offsets are asked for, as the pattern was compiled with REG_NOSUB; zero means
        // the pattern matched somewhere in the name.
        if (regexec(&m_pattern, text.c_str(), 0, nullptr, 0) == 0)
            found.push_back({window, std::move(text), viewable});
    }

    xcb_connection_t* m_connection;
    long m_pid;
    // Held by reference: the regex_t must outlive the walker, which velWindowsOf ensures by
    // freeing it only after the walk.
    const regex_t& m_pattern;
    bool m_viewableOnly;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_nameAtom = XCB_ATOM_NONE;
    xcb_atom_t m_utf8Atom = XCB_ATOM_NONE;
};
} // namespace

std::vector<velX11Window> velWindowsOf(long pid, const std::string& pattern, bool viewableOnly)
{
    regex_t expression;
    // A pattern that fails to compile returns before any connection is made, so there is nothing
    // to release yet.
    if (regcomp(&expression, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0)
        return {};
    std::vector<velX11Window> found;
    int screenNumber = 0;
    // screenNumber receives the screen named by the display string. xcb_connect returns a
    // connection object even on failure, which is why the disconnect below runs unconditionally.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (!xcb_connection_has_error(connection))
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps the roots iterator to that screen, e.g. once for screen 1; if the setup lists
        // fewer screens, rem reaches zero and nothing is walked.
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (screens.rem)
        {
            velWindowWalk walk(connection, pid, expression, viewableOnly);
            walk.visit(screens.data->root);
            found = std::move(walk.found);
        }
    }
    xcb_disconnect(connection);
    regfree(&expression);
    return found;
}
