// The look of the notebooks' tabs: flat system-coloured tabs, blue button glyphs, bold active
// caption and a window-list menu of check items.
#pragma once

#include "velAUI/velTabArtGeometry.h"

#include <wx/aui/tabart.h>
#include <wx/bitmap.h>

#include <memory>

class wxMenu;

class velAuiTabArt : public wxAuiTabArt
{
public:
    velAuiTabArt();
    ~velAuiTabArt() override;

    /// A new art with this art's three fonts; flags and sizing start afresh.
    wxAuiTabArt* Clone() override;
    void SetFlags(unsigned int flags) override;
    /// Sets the fixed tab width and the tab row height.
    void SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount,
                       wxWindow* wnd = nullptr) override;

    void SetNormalFont(const wxFont& font) override;
    void SetSelectedFont(const wxFont& font) override;
    void SetMeasuringFont(const wxFont& font) override;
    /// Ignored: the tabs keep the system face colour.
    void SetColour(const wxColour& colour) override;
    /// Ignored: the active tab has no colour of its own.
    void SetActiveColour(const wxColour& colour) override;

    void DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect,
                 int* xExtent) override;
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxRect& inRect, int bitmapId,
                    int buttonState, int orientation, wxRect* outRect) override;
    /// The size of a tab for the caption, bitmap and close-button state.
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                      const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                      int* xExtent) override;
    /// Shows the window-list menu; the chosen page's index, or -1 when none was chosen.
    int ShowDropDown(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                     int activeIdx) override;
    int GetIndentSize() override;
    int GetBorderWidth(wxWindow* wnd) override;
    int GetAdditionalBorderSpace(wxWindow* wnd) override;
    /// The height that fits every page's tab, 2 with no pages.
    int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                           const wxSize& requiredBmpSize) override;

    int getFixedTabWidth() const { return m_fixedTabWidth; }
    int getTabCtrlHeight() const { return m_tabCtrlHeight; }
    unsigned int getFlags() const { return m_flags; }
    const wxFont& getNormalFont() const { return m_normalFont; }
    const wxFont& getSelectedFont() const { return m_selectedFont; }
    const wxFont& getMeasuringFont() const { return m_measuringFont; }

private:
    wxFont m_normalFont;
    wxFont m_selectedFont;
    wxFont m_measuringFont;
    wxColour m_baseColour;
    wxPen m_baseColourPen;
    wxPen m_borderPen;
    wxBrush m_baseColourBrush;
    wxBitmap m_activeCloseBmp;
    wxBitmap m_disabledCloseBmp;
    wxBitmap m_activeLeftBmp;
    wxBitmap m_disabledLeftBmp;
    wxBitmap m_activeRightBmp;
    wxBitmap m_disabledRightBmp;
    wxBitmap m_activeWindowListBmp;
    wxBitmap m_disabledWindowListBmp;
    int m_fixedTabWidth = 100;
    int m_tabCtrlHeight = 0;
    unsigned int m_flags = 0;
};

/// The colour at lightness n (0 to 200); 100 leaves it unchanged.
wxColour velColourAtLightness(const wxColour& colour, int lightness);
/// A 16 x 16 masked bitmap of the glyph in the colour.
wxBitmap velGlyphBitmap(velTabGlyph glyph, const wxColour& colour);
/// The window-list menu: one check item per page (id 1000 + index), the active one checked.
std::unique_ptr<wxMenu> velNewWindowListMenu(const wxAuiNotebookPageArray& pages, int activeIdx);
