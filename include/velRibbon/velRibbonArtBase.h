// What the program's two ribbon looks share: the palette derived from the scheme colours, the
// metrics, and the drawing of panels, buttons, tools and tab labels. The Metro and Office 2010
// providers differ in a few fills and borders, which they supply through the hooks below.
#pragma once

#include <wx/ribbon/art.h>
#include <wx/ribbon/art_internal.h>

/// The scheme colours mapped into the ribbon's HSL space, from which palette entries derive.
class velRibbonScheme
{
public:
    /// Maps the two colours; a colour of saturation 0.01 or less counts as grey.
    velRibbonScheme(const wxColour& primary, const wxColour& secondary);
    /// The mapped primary with its hue shifted, saturation (unless grey) and luminance moved.
    wxColour primary(float hue, float saturation, float luminance) const;
    /// The same on the mapped secondary.
    wxColour secondary(float hue, float saturation, float luminance) const;

private:
    wxRibbonHSLColour m_primary;
    wxRibbonHSLColour m_secondary;
    bool m_primaryIsGrey = false;
    bool m_secondaryIsGrey = false;
};

class velRibbonArtBase : public wxRibbonMSWArtProvider
{
public:
    ~velRibbonArtBase() override;

    /// As the library's provider: the ribbon bar's style.
    void SetFlags(long flags) override;
    /// The three stored scheme colours, into each non-null output.
    void GetColourScheme(wxColour* primary, wxColour* secondary,
                         wxColour* tertiary) const override;
    /// Stores the three colours and sets the whole palette from them.
    void SetColourScheme(const wxColour& primary, const wxColour& secondary,
                         const wxColour& tertiary) override;

    /// The tab strip's fill and the page border line under it, over the full width.
    void DrawTabCtrlBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// Page background, label (shortened or clipped), extension button and right rule.
    void DrawPanelBackground(wxDC& dc, wxRibbonPanel* wnd, const wxRect& rect) override;
    /// The page background behind the buttons.
    void DrawButtonBarBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// A button: background and outline only when hovered or pressed, then its foreground.
    void DrawButtonBarButton(wxDC& dc, wxWindow* wnd, const wxRect& rect,
                             wxRibbonButtonKind kind, long state, const wxString& label,
                             const wxBitmap& bitmap_large, const wxBitmap& bitmap_small) override;
    /// The page background behind the tools.
    void DrawToolBarBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// A short grey rule after the group; no outline.
    void DrawToolGroupBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// A tool: background only when hovered or pressed, then its bitmaps.
    void DrawTool(wxDC& dc, wxWindow* wnd, const wxRect& rect, const wxBitmap& bitmap,
                  wxRibbonButtonKind kind, long state) override;

protected:
    /// Sets the metrics, fonts and flags shared by both looks; the subclass sets its scheme.
    explicit velRibbonArtBase(bool set_colour_scheme);

    /// Paints the page background behind a window of a page; white when no page holds it.
    void DrawPartialPageBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect,
                                   bool allow_hovered = true);
    /// Paints the part of a page's background under rect, given in the window's coordinates.
    virtual void DrawPartialPageBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect,
                                           wxRibbonPage* page, wxPoint offset,
                                           bool hovered = false);
    /// The separator on the right of a panel; the pens are not used.
    virtual void DrawPanelBorder(wxDC& dc, const wxRect& rect, wxPen& primary_colour,
                                 wxPen& secondary_colour);
    /// The bitmaps, label and drop-down arrow of a button, all in the button bar label colour.
    void DrawButtonBarButtonForeground(wxDC& dc, const wxRect& rect, wxRibbonButtonKind kind,
                                       long state, const wxString& label,
                                       const wxBitmap& bitmap_large,
                                       const wxBitmap& bitmap_small);
    /// The page icon and label of a tab, placed as the library's own provider places them.
    void DrawTabIconAndLabel(wxDC& dc, const wxRibbonPageTabInfo& tab);

    /// Sets the entries in which a look differs from the Metro palette; called after the
    /// palette's own entries and before the entries copied from others.
    virtual void SetSchemeVariant(const velRibbonScheme& scheme);
    /// Fills a hovered or pressed button's two parts and draws its outline in the pen.
    virtual void DrawButtonBarButtonFill(wxDC& dc, const wxRect& rect, const wxRect& top,
                                         const wxRect& bottom, bool active,
                                         const wxPen& border) = 0;
    /// The background and outline of a tool in the given state.
    virtual void DrawToolBackground(wxDC& dc, const wxRect& rect, const wxRect& background,
                                    long state) = 0;
};
