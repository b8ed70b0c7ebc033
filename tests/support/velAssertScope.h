// Counts the toolkit's assertion failures instead of letting them print or stop the test;
// restores the previous handler at the end.
#pragma once

#include <wx/debug.h>
#include <wx/string.h>

class velAssertScope
{
public:
    velAssertScope() : m_previous(wxSetAssertHandler(&velAssertScope::record)) { failures() = 0; }
    ~velAssertScope() { wxSetAssertHandler(m_previous); }
    velAssertScope(const velAssertScope&) = delete;
    velAssertScope& operator=(const velAssertScope&) = delete;

    /// Assertion failures since the scope began.
    int count() const { return failures(); }

private:
    static int& failures()
    {
        static int s_failures = 0;
        return s_failures;
    }
    static void record(const wxString&, int, const wxString&, const wxString&, const wxString&)
    {
        ++failures();
    }

    wxAssertHandler_t m_previous;
};
