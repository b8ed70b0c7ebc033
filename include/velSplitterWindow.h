// The splitter window of the main window and the journal windows.
#pragma once

#include <wx/splitter.h>

class velSplitterWindow : public wxSplitterWindow
{
public:
    /// For two-step creation with Create.
    velSplitterWindow() = default;
    /// Creates the window as the toolkit's splitter does (tab traversal added to the style).
    velSplitterWindow(wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxSP_3D, const wxString& name = "splitter");

    /// Creates the window with the style unchanged; false when the window cannot be created.
    virtual bool Create(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxSP_3D,
                        const wxString& name = "splitter");

    /// Whether the splitter may always be unsplit, as the style asked.
    bool permitsUnsplitAlways() const { return m_permitUnsplitAlways; }
};
