/*
 * Paints the ribbon's tabs, page background, minimised panels, button-bar buttons and toolbar
 * tools as flat fills with thin outlines. It draws with colours and pens held as members of
 * velRibbonArtBase, which the constructor can seed from a three-colour scheme. Each drawing method
 * sets the pen and brush it needs on the given dc before it draws.
 */
#include "velRibbon/wxRibbonMetroArtProvider.h"

#include <wx/dc.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>

wxRibbonMetroArtProvider::wxRibbonMetroArtProvider(bool set_colour_scheme)
    : velRibbonArtBase(set_colour_scheme)
{
    // When set_colour_scheme is false, the base's colours are left as they are. Otherwise the
    // scheme is white, a light blue and black.
    if (set_colour_scheme)
        SetColourScheme(wxColour(255, 255, 255), wxColour(120, 174, 229), wxColour(0, 0, 0));
}

wxRibbonMetroArtProvider::~wxRibbonMetroArtProvider() = default;

void wxRibbonMetroArtProvider::DrawTab(wxDC& dc, wxWindow*, const wxRibbonPageTabInfo& tab)
{
    const wxRect& r = tab.rect;
    // A tab two pixels high or less leaves no room for the inset fill, so nothing is drawn at all,
    // not even the label.
    if (r.height <= 2)
        return;
    if (tab.active)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_tab_active_background_colour));
        // The active fill is one row taller than the hover fill. For a tab 20 high at y 0, the
        // active fill covers rows 1 to 19 and so reaches the tab's last row. The hover fill covers
        // rows 1 to 18.
        dc.DrawRectangle(r.x + 2, r.y + 1, r.width - 3, r.height - 1);
    }
    else if (tab.hovered)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_tab_hover_background_colour));
        dc.DrawRectangle(r.x + 2, r.y + 1, r.width - 3, r.height - 2);
    }
    if (tab.active || tab.hovered)
    {
        // Left side, top and right side; open at the bottom.
        const wxPoint outline[] = {wxPoint(1, r.height - 2), wxPoint(1, 0),
                                   wxPoint(r.width - 1, 0), wxPoint(r.width - 1, r.height - 1)};
        dc.SetPen(m_tab_border_pen);
        // The outline points are relative to the tab's corner, and DrawLines adds r.x and r.y to
        // each of them.
        dc.DrawLines(4, outline, r.x, r.y);
    }
    // The icon and label are drawn after the fill and outline, so neither covers them.
    DrawTabIconAndLabel(dc, tab);
}

void wxRibbonMetroArtProvider::DrawPageBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_page_background_colour));
    dc.DrawRectangle(rect);
    dc.SetPen(m_page_border_pen);
    // The border runs along the page's last row, under the fill that was just drawn.
    dc.DrawLine(rect.x, rect.y + rect.height - 1, rect.x + rect.width, rect.y + rect.height - 1);
}

void wxRibbonMetroArtProvider::DrawMinimisedPanel(wxDC& dc, wxRibbonPanel* wnd,
                                                  const wxRect& rect, wxBitmap& bitmap)
{
    // The page background goes under the whole rectangle first. The box drawn below leaves the top
    // row and the right two columns uncovered, and these show the background.
    DrawPartialPageBackground(dc, wnd, rect, false);

    // The states are checked in order: an open expanded panel, then hover, then the resting state.
    if (wnd->GetExpandedPanel())
    {
        dc.SetPen(m_button_bar_active_border_pen);
        dc.SetBrush(wxBrush(m_button_bar_active_background_colour));
    }
    else if (wnd->IsHovered())
    {
        dc.SetPen(m_button_bar_hover_border_pen);
        dc.SetBrush(wxBrush(m_panel_active_background_colour));
    }
    else
    {
        dc.SetPen(m_button_bar_hover_border_pen);
        dc.SetBrush(wxBrush(m_button_bar_hover_background_colour));
    }
    dc.DrawRectangle(rect.x, rect.y + 1, rect.width - 2, rect.height - 2);

    wxRect preview;
    DrawMinimisedPanelCommon(dc, wnd, rect, &preview);
    dc.SetBrush(wxBrush(m_panel_active_background_colour));
    dc.SetPen(m_button_bar_hover_border_pen);
    dc.DrawRectangle(preview);
    // The bitmap is centred in a 32-pixel square and raised slightly. A 16 by 16 bitmap is placed
    // 8 right and (32 - 16 - 7) / 2 = 4 down from preview's corner.
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, preview.x + (32 - bitmap.GetScaledWidth()) / 2,
                      preview.y + (32 - bitmap.GetScaledHeight() - 7) / 2, true);

    // A line in the panel border pen on the rectangle's last column separates it from the next
    // panel.
    dc.SetPen(m_panel_border_pen);
    dc.DrawLine(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1,
                rect.y + rect.height - 1);
}

void wxRibbonMetroArtProvider::DrawButtonBarButtonFill(wxDC& dc, const wxRect& rect,
                                                       const wxRect& top, const wxRect& bottom,
                                                       bool active, const wxPen& border)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(active ? m_button_bar_active_background_colour
                               : m_button_bar_hover_background_colour));
    // Both halves get the same flat colour. The outline is drawn afterwards with a transparent
    // brush, so it does not paint over them.
    dc.DrawRectangle(top);
    dc.DrawRectangle(bottom);
    dc.SetPen(border);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void wxRibbonMetroArtProvider::DrawToolBackground(wxDC& dc, const wxRect& rect, const wxRect&,
                                                  long state)
{
    dc.SetPen(m_toolbar_border_pen);
    // The active bit is checked before the hover bit. A tool with neither bit set gets no
    // background at all.
    if (state & wxRIBBON_TOOLBAR_TOOL_ACTIVE_MASK)
        dc.SetBrush(wxBrush(m_tool_background_colour));
    else if (state & wxRIBBON_TOOLBAR_TOOL_HOVER_MASK)
        dc.SetBrush(wxBrush(m_tool_hover_background_colour));
    else
        return;
    dc.DrawRectangle(rect);
}
