// The ribbon's flat look: near-white tab strip, light grey page, square tab outlines, flat
// light-blue hover and pressed fills, panels separated by one thin rule.
#pragma once

#include "velRibbon/velRibbonArtBase.h"

class wxRibbonMetroArtProvider : public velRibbonArtBase
{
public:
    /// With true, sets the scheme white, (120, 174, 229) and black.
    explicit wxRibbonMetroArtProvider(bool set_colour_scheme = true);
    ~wxRibbonMetroArtProvider() override;

    /// An active or hovered tab's fill and outline, then its icon and label.
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxRibbonPageTabInfo& tab) override;
    /// The page's flat fill and its bottom border line.
    void DrawPageBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    /// A minimised panel: its box, preview square, label, arrow, bitmap and rule.
    void DrawMinimisedPanel(wxDC& dc, wxRibbonPanel* wnd, const wxRect& rect,
                            wxBitmap& bitmap) override;

protected:
    void DrawButtonBarButtonFill(wxDC& dc, const wxRect& rect, const wxRect& top,
                                 const wxRect& bottom, bool active,
                                 const wxPen& border) override;
    void DrawToolBackground(wxDC& dc, const wxRect& rect, const wxRect& background,
                            long state) override;
};
