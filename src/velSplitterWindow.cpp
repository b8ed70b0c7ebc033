/*
 * Splitter that hands construction to wxSplitterWindow and, in its own Create, records the
 * starting client size and the permit-unsplit style before painting its whole background itself.
 */
#include "velSplitterWindow.h"

velSplitterWindow::velSplitterWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxString& name)
    : wxSplitterWindow(parent, id, pos, size, style, name)
{
}

bool velSplitterWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
{
    if (!wxWindow::Create(parent, id, pos, size, style, name))
        return false;
    m_lastSize = GetClientSize();
    m_permitUnsplitAlways = (style & wxSP_PERMIT_UNSPLIT) != 0;
    // The splitter paints its whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    return true;
}
