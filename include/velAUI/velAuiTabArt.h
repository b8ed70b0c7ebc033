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
    /// Stores the notebook's style bits.
    void SetFlags(unsigned int flags) override;
    /// Sets the fixed tab width and the tab row height.
    void SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount,
                       wxWindow* wnd = nullptr) override;

    /// The font of inactive tabs.
    void SetNormalFont(const wxFont& font) override;
    /// The font of the active tab.
    void SetSelectedFont(const wxFont& font) override;
    /// The font that tab sizes are measured with.
    void SetMeasuringFont(const wxFont& font) override;
    /// Ignored: the tabs keep the system face colour.
    void SetColour(const wxColour& colour) override;
    /// Ignored: the active tab has no colour of its own.
    void SetActiveColour(const wxColour& colour) override;

    /// Draws nothing: the border is 0 wide.
    void DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// The tab row's gradient and the base line beside the pages.
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// One tab: fill, outline, bitmap, shortened caption and close button.
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect,
                 int* xExtent) override;
    /// A close, scroll or window-list button; other ids draw nothing.
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxRect& inRect, int bitmapId,
                    int buttonState, int orientation, wxRect* outRect) override;
    /// The size of a tab for the caption, bitmap and close-button state.
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                      const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                      int* xExtent) override;
    /// Shows the window-list menu; the chosen page's index, or -1 when none was chosen.
    int ShowDropDown(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                     int activeIdx) override;
    /// 5.
    int GetIndentSize() override;
    /// 0.
    int GetBorderWidth(wxWindow* wnd) override;
    /// 0.
    int GetAdditionalBorderSpace(wxWindow* wnd) override;
    /// The height that fits every page's tab, 2 with no pages.
    int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                           const wxSize& requiredBmpSize) override;

    /// The width of each tab in fixed-width mode.
    int getFixedTabWidth() const { return m_fixedTabWidth; }
    /// The tab row's height, as last sized.
    int getTabCtrlHeight() const { return m_tabCtrlHeight; }
    /// The notebook's style bits.
    unsigned int getFlags() const { return m_flags; }
    /// The three fonts.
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
