// The ribbon's shaded look: gradient page, tab, button and tool fills, tab outlines with cut
// corners, and a gradient rule beside a white band between panels.
#pragma once

#include "velRibbon/velRibbonArtBase.h"

class wxRibbonOffice2010ArtProvider : public velRibbonArtBase
{
public:
    /// With true, sets the scheme white, (255, 223, 114) and black.
    explicit wxRibbonOffice2010ArtProvider(bool set_colour_scheme = true);
    ~wxRibbonOffice2010ArtProvider() override;

    /// An active or hovered tab's fill and outline, then its icon and label.
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxRibbonPageTabInfo& tab) override;
    /// The page's shaded fill and its bottom border line.
    void DrawPageBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// A minimised panel: its box, preview square, label, arrow, bitmap and rule.
    void DrawMinimisedPanel(wxDC& dc, wxRibbonPanel* wnd, const wxRect& rect,
                            wxBitmap& bitmap) override;

protected:
    using velRibbonArtBase::DrawPartialPageBackground;
    /// The page's gradients, the upper one over three quarters of the page.
    void DrawPartialPageBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect,
                                   wxRibbonPage* page, wxPoint offset,
                                   bool hovered = false) override;
    /// A white band from the middle row down and a gradient rule on the right edge.
    void DrawPanelBorder(wxDC& dc, const wxRect& rect, wxPen& primary_colour,
                         wxPen& secondary_colour) override;
    void SetSchemeVariant(const velRibbonScheme& scheme) override;
    void DrawButtonBarButtonFill(wxDC& dc, const wxRect& rect, const wxRect& top,
                                 const wxRect& bottom, bool active,
                                 const wxPen& border) override;
    void DrawToolBackground(wxDC& dc, const wxRect& rect, const wxRect& background,
                            long state) override;
};
