/*
 * Paints the ribbon's tabs, page, panels, buttons and tools with vertical gradients, and most
 * areas are split into an upper and a lower band, each with its own colour pair. SetSchemeVariant
 * fills the colour and pen members from the scheme's primary and secondary colour functions, and
 * the drawing methods read those members. DrawPageBackground paints a whole page.
 * DrawPartialPageBackground repaints any sub-rectangle by working out, through velFillBandPart,
 * which colours its rows have within the full-height bands. DrawMinimisedPanel builds on that
 * partial repaint and adds its own fill, preview box, icon and right-edge separator.
 */
#include "velRibbon/wxRibbonOffice2010ArtProvider.h"

#include <wx/dc.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>

#include <climits>

namespace
{
// These are the two ends of the one-pixel separator gradient that DrawPanelBorder draws, from top
// to bottom.
const wxColour velSeparatorTop(232, 234, 237);
const wxColour velSeparatorBottom(178, 183, 189);

// Fills the part of a vertical gradient band that lies under paint, with the colours of the
// rows it covers; both rectangles are in page coordinates, the fill is moved back by offset.
void velFillBandPart(wxDC& dc, const wxRect& band, const wxRect& paint, const wxPoint& offset,
                     const wxColour& top, const wxColour& bottom)
{
    // A paint area that does not overlap the band fills nothing.
    if (!paint.Intersects(band))
        return;
    wxRect part(band);
    part.Intersect(paint);
    // The colours at the overlap's first and last rows are taken where those rows sit between the
    // band's top row and its last row. For a band at y 0 and 101 high, overlap rows 25 to 74 get
    // colours at 25% and 74% of the way from top to bottom.
    const int last = band.y + band.height - 1;
    const wxColour start = wxRibbonInterpolateColour(top, bottom, part.y, band.y, last);
    const wxColour end =
        wxRibbonInterpolateColour(top, bottom, part.y + part.height - 1, band.y, last);
    // The rectangle is moved from page coordinates back into the dc's own coordinates.
    part.Offset(-offset.x, -offset.y);
    dc.GradientFillLinear(part, start, end, wxSOUTH);
}
} // namespace

wxRibbonOffice2010ArtProvider::wxRibbonOffice2010ArtProvider(bool set_colour_scheme)
    : velRibbonArtBase(set_colour_scheme)
{
    // When set_colour_scheme is false, the base's colours are left as they are. Otherwise the
    // scheme is white, a light yellow and black.
    if (set_colour_scheme)
        SetColourScheme(wxColour(255, 255, 255), wxColour(255, 223, 114), wxColour(0, 0, 0));
}

wxRibbonOffice2010ArtProvider::~wxRibbonOffice2010ArtProvider() = default;

void wxRibbonOffice2010ArtProvider::SetSchemeVariant(const velRibbonScheme& scheme)
{
    // P and S pass their three floats to the scheme's primary and secondary functions.
    const auto P = [&scheme](float h, float s, float l) { return scheme.primary(h, s, l); };
    const auto S = [&scheme](float h, float s, float l) { return scheme.secondary(h, s, l); };
    const wxColour nearWhite(254, 254, 254);

    // The four page background colours are fixed greys and near-white, whatever the scheme. The
    // tab, panel, button-bar and tool members come from P or S.
    m_page_border_pen = wxPen(P(1.4f, 0.0f, -0.2f));
    m_page_background_top_colour = nearWhite;
    m_page_background_top_gradient_colour = wxColour(242, 244, 246);
    m_page_background_colour = wxColour(242, 244, 246);
    m_page_background_gradient_colour = wxColour(229, 233, 238);
    // Both ends of the active tab gradient are the same colour, so the active tab is drawn as a
    // flat fill.
    m_tab_active_background_colour = P(1.0f, 1.0f, 0.94f);
    m_tab_active_background_gradient_colour = P(1.0f, 1.0f, 0.94f);
    m_tab_separator_colour = P(0.9f, 0.24f, 0.05f);
    m_tab_hover_background_colour = nearWhite;
    m_tab_hover_background_top_colour = nearWhite;
    m_tab_border_pen = wxPen(P(1.4f, 0.03f, -0.05f));
    m_tab_hover_background_top_gradient_colour = nearWhite;
    m_tab_hover_background_gradient_colour = S(-1.5f, -0.34f, 0.01f);
    m_panel_minimised_border_gradient_pen = wxPen(*wxRED);
    m_panel_minimised_border_pen = wxPen(*wxBLUE);
    m_panel_border_pen = wxPen(P(-2.8f, -0.32f, 0.02f));
    m_panel_hover_label_background_brush = wxBrush(P(1.0f, 0.3f, 0.09f));
    m_panel_hover_button_background_brush = wxBrush(S(-0.9f, 0.16f, -0.07f));
    m_panel_hover_button_border_pen = wxPen(S(-3.9f, -0.16f, -0.14f));
    m_button_bar_hover_border_pen = wxPen(S(-6.2f, 0.47f, -0.1f));
    m_button_bar_hover_background_top_colour = S(8.8f, 0.16f, 0.17f);
    m_button_bar_hover_background_top_gradient_colour = S(0.2f, 0.16f, 0.03f);
    m_button_bar_hover_background_colour = S(-0.2f, 0.16f, -0.01f);
    m_button_bar_hover_background_gradient_colour = S(-0.6f, 0.16f, 0.2f);
    m_button_bar_active_border_pen = wxPen(S(-6.2f, -0.47f, -0.25f));
    m_button_bar_active_background_top_colour = S(8.8f, 0.16f, 0.13f);
    m_button_bar_active_background_top_gradient_colour = S(0.2f, 0.16f, -0.03f);
    m_button_bar_active_background_colour = S(-0.2f, 0.16f, -0.06f);
    m_button_bar_active_background_gradient_colour = S(-0.6f, 0.16f, 0.1f);
    m_tool_background_colour = P(1.4f, -0.09f, 0.03f);
    m_tool_background_gradient_colour = P(1.9f, 0.11f, 0.09f);
}

void wxRibbonOffice2010ArtProvider::DrawTab(wxDC& dc, wxWindow*, const wxRibbonPageTabInfo& tab)
{
    const wxRect& r = tab.rect;
    if (r.height <= 2)
        return;
    if (tab.active)
    {
        // The active fill starts two rows down and reaches the tab's last row.
        dc.GradientFillLinear(wxRect(r.x + 2, r.y + 2, r.width - 4, r.height - 2),
                              m_tab_active_background_colour,
                              m_tab_active_background_gradient_colour, wxSOUTH);
    }
    else if (tab.hovered)
    {
        // The upper band takes half of height - 3, rounded down, and the lower band takes the
        // rest. For a tab 24 high, the upper band is rows 2 to 11 and the lower band rows 12 to 22
        // of the tab.
        wxRect upper(r.x + 2, r.y + 2, r.width - 4, (r.height - 3) / 2);
        wxRect lower(upper);
        lower.y += upper.height;
        lower.height = r.height - 3 - upper.height;
        dc.GradientFillLinear(upper, m_tab_hover_background_top_colour,
                              m_tab_hover_background_top_gradient_colour, wxSOUTH);
        dc.GradientFillLinear(lower, m_tab_hover_background_colour,
                              m_tab_hover_background_gradient_colour, wxSOUTH);
    }
    if (tab.active || tab.hovered)
    {
        // The top corners are cut by a short diagonal from (1,3) to (3,1), and its mirror on the
        // right. The outline is open at the bottom.
        const wxPoint outline[] = {wxPoint(1, r.height - 2), wxPoint(1, 3),
                                   wxPoint(3, 1),            wxPoint(r.width - 4, 1),
                                   wxPoint(r.width - 2, 3),  wxPoint(r.width - 2, r.height - 1)};
        dc.SetPen(m_tab_border_pen);
        dc.DrawLines(6, outline, r.x, r.y);
    }
    if (tab.active)
    {
        // Joins the active tab to the page below it.
        const int base = r.y + r.height;
        // The two outer columns' pixels on the second-last row take the border colour. The inner
        // pixels and the last row's corner pixels take the active fill colour, so the tab's sides
        // open onto the page.
        dc.SetPen(m_tab_border_pen);
        dc.DrawPoint(r.x, base - 2);
        dc.DrawPoint(r.x + r.width - 1, base - 2);
        dc.SetPen(wxPen(m_tab_active_background_gradient_colour));
        dc.DrawPoint(r.x + 1, base - 2);
        dc.DrawPoint(r.x + r.width - 2, base - 2);
        dc.DrawPoint(r.x + 1, base - 1);
        dc.DrawPoint(r.x, base - 1);
        dc.DrawPoint(r.x + r.width - 2, base - 1);
        dc.DrawPoint(r.x + r.width - 1, base - 1);
    }
    // The icon and label are drawn last, over the fills and outline.
    DrawTabIconAndLabel(dc, tab);
}

void wxRibbonOffice2010ArtProvider::DrawPageBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    wxRect upper(rect);
    // The upper band is three quarters of the height, truncated, and the lower band gets the rest.
    // A page 90 high splits into 67 and 23.
    upper.height = static_cast<int>(0.75 * rect.height);
    wxRect lower(rect);
    lower.y += upper.height;
    lower.height -= upper.height;
    dc.GradientFillLinear(upper, m_page_background_top_colour,
                          m_page_background_top_gradient_colour, wxSOUTH);
    dc.GradientFillLinear(lower, m_page_background_colour, m_page_background_gradient_colour,
                          wxSOUTH);
    dc.SetPen(m_page_border_pen);
    dc.DrawLine(rect.x, rect.y + rect.height - 1, rect.x + rect.width, rect.y + rect.height - 1);
}

void wxRibbonOffice2010ArtProvider::DrawPartialPageBackground(wxDC& dc, wxWindow* wnd,
                                                              const wxRect& rect,
                                                              wxRibbonPage* page, wxPoint offset,
                                                              bool)
{
    wxRect background;
    // A panel expanded into its own window is painted over the size of that window.
    if (wnd->GetSizer() && wnd->GetParent() != page)
    {
        // The band covers the parent window from its origin. The offset is cleared because that
        // window is painted in its own coordinates.
        background = wxRect(wnd->GetParent()->GetSize());
        offset = wxPoint(0, 0);
    }
    else
    {
        // The bands cover the page widened over its scroll buttons and end two rows above its
        // bottom.
        background = wxRect(page->GetSize());
        page->AdjustRectToIncludeScrollButtons(&background);
        background.height -= 2;
    }
    // Wider than the page, for expanded panels wider than the bar.
    background.x = 0;
    background.width = INT_MAX;

    wxRect upper(background);
    // This is the same three-quarter split as DrawPageBackground. Colours depend only on the row,
    // so x and width only have to contain paint.
    upper.height = static_cast<int>(0.75 * background.height);
    wxRect lower(background);
    lower.y += upper.height;
    lower.height -= upper.height;

    wxRect paint(rect);
    // paint is rect in page coordinates, and velFillBandPart moves each fill back by the same
    // offset.
    paint.Offset(offset);
    // A rectangle that crosses the split between the bands gets one fill from each band. A
    // rectangle inside one band gets only that band's fill.
    velFillBandPart(dc, upper, paint, offset, m_page_background_top_colour,
                    m_page_background_top_gradient_colour);
    velFillBandPart(dc, lower, paint, offset, m_page_background_colour,
                    m_page_background_gradient_colour);
}

void wxRibbonOffice2010ArtProvider::DrawPanelBorder(wxDC& dc, const wxRect& rect, wxPen&, wxPen&)
{
    dc.SetPen(wxPen(*wxWHITE));
    dc.SetBrush(*wxWHITE_BRUSH);
    // A white block covers the lower part of the right two columns. The one-pixel gradient
    // separator is then drawn on the last column, from one row above the rectangle down.
    dc.DrawRectangle(rect.x + rect.width - 2, rect.y + rect.height / 2, 3, rect.height);
    dc.GradientFillLinear(wxRect(rect.x + rect.width - 1, rect.y - 1, 1, rect.height + 1),
                          velSeparatorTop, velSeparatorBottom, wxSOUTH);
}

void wxRibbonOffice2010ArtProvider::DrawMinimisedPanel(wxDC& dc, wxRibbonPanel* wnd,
                                                       const wxRect& rect, wxBitmap& bitmap)
{
    // The page gradient is painted first, so a resting panel, which gets no fill of its own below,
    // shows the page.
    DrawPartialPageBackground(dc, wnd, rect, false);

    if (wnd->GetExpandedPanel())
    {
        // An open expanded panel gets a vertical gradient, inset one row at the top and two
        // columns on the right.
        dc.GradientFillLinear(wxRect(rect.x, rect.y + 1, rect.width - 2, rect.height - 2),
                              m_panel_active_background_colour,
                              m_panel_active_background_gradient_colour, wxSOUTH);
    }
    else if (wnd->IsHovered())
    {
        // Lightest in the middle, the gradient colour at both outer edges.
        dc.GradientFillLinear(wxRect(rect.x, rect.y + 1, rect.width / 2, rect.height - 2),
                              m_panel_active_background_colour,
                              m_panel_active_background_gradient_colour, wxWEST);
        // The right half starts two columns left of the middle and overlaps the left half there.
        dc.GradientFillLinear(
            wxRect(rect.x + rect.width / 2 - 2, rect.y + 1, rect.width / 2, rect.height - 2),
            m_panel_active_background_colour, m_panel_active_background_gradient_colour,
            wxEAST);
    }

    wxRect preview;
    DrawMinimisedPanelCommon(dc, wnd, rect, &preview);
    // The preview box gets the hover label brush with no outline, and the bitmap is centred in a
    // 32-pixel square as in the other providers.
    dc.SetBrush(m_panel_hover_label_background_brush);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(preview);
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, preview.x + (32 - bitmap.GetScaledWidth()) / 2,
                      preview.y + (32 - bitmap.GetScaledHeight() - 7) / 2, true);

    // The right edge gets the separator of DrawPanelBorder.
    DrawPanelBorder(dc, rect, m_panel_border_pen, m_panel_border_gradient_pen);
}

void wxRibbonOffice2010ArtProvider::DrawButtonBarButtonFill(wxDC& dc, const wxRect& rect,
                                                            const wxRect& top,
                                                            const wxRect& bottom, bool active,
                                                            const wxPen& border)
{
    // Each half gets its own vertical gradient pair, from the active set or the hover set.
    if (active)
    {
        dc.GradientFillLinear(top, m_button_bar_active_background_top_colour,
                              m_button_bar_active_background_top_gradient_colour, wxSOUTH);
        dc.GradientFillLinear(bottom, m_button_bar_active_background_colour,
                              m_button_bar_active_background_gradient_colour, wxSOUTH);
    }
    else
    {
        dc.GradientFillLinear(top, m_button_bar_hover_background_top_colour,
                              m_button_bar_hover_background_top_gradient_colour, wxSOUTH);
        dc.GradientFillLinear(bottom, m_button_bar_hover_background_colour,
                              m_button_bar_hover_background_gradient_colour, wxSOUTH);
    }
    // Outline with cut corners.
    const wxPoint outline[] = {
        wxPoint(2, 0),
        wxPoint(rect.width - 3, 0),
        wxPoint(rect.width - 1, 2),
        wxPoint(rect.width - 1, rect.height - 3),
        wxPoint(rect.width - 3, rect.height - 1),
        wxPoint(2, rect.height - 1),
        wxPoint(0, rect.height - 3),
        wxPoint(0, 2),
        wxPoint(2, 0),
    };
    dc.SetPen(border);
    dc.DrawLines(9, outline, rect.x, rect.y);
}

void wxRibbonOffice2010ArtProvider::DrawToolBackground(wxDC& dc, const wxRect& rect,
                                                       const wxRect& background, long state)
{
    dc.SetPen(m_toolbar_border_pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    const bool active = (state & wxRIBBON_TOOLBAR_TOOL_ACTIVE_MASK) != 0;
    // A tool that is neither active nor hovered gets nothing painted.
    if (!active && (state & wxRIBBON_TOOLBAR_TOOL_HOVER_MASK) == 0)
        return;

    wxRect upper(background);
    // The gradient covers background, split into two fifths and the rest. A background 22 high
    // splits into 8 and 14 rows. The outline is drawn on rect.
    upper.height = (2 * background.height) / 5;
    wxRect lower(background);
    lower.y += upper.height;
    lower.height -= upper.height;
    if (active)
    {
        dc.GradientFillLinear(upper, m_tool_active_background_top_colour,
                              m_tool_active_background_top_gradient_colour, wxSOUTH);
        dc.GradientFillLinear(lower, m_tool_active_background_colour,
                              m_tool_active_background_gradient_colour, wxSOUTH);
    }
    else
    {
        dc.GradientFillLinear(upper, m_tool_hover_background_top_colour,
                              m_tool_hover_background_top_gradient_colour, wxSOUTH);
        dc.GradientFillLinear(lower, m_tool_hover_background_colour,
                              m_tool_hover_background_gradient_colour, wxSOUTH);
    }
    dc.SetPen(m_toolbar_border_pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The outline is drawn last with a transparent brush, so only the rounded border lands over
    // the gradients.
    dc.DrawRoundedRectangle(rect, 1.0);
}
