/*
 * Draws a wxWidgets ribbon bar in a flat, light style on top of the MSW art provider.
 * velRibbonScheme turns the two scheme colours into HSL, remaps their saturation and luminance
 * along cosine curves, and hands out hue-, saturation- and luminance-shifted variants.
 * SetColourScheme uses those variants and some fixed colours to fill the provider's pens, brushes
 * and colours. The Draw methods then read those members. Page, panel, button bar and toolbar
 * backgrounds all go through DrawPartialPageBackground, which walks up to the owning page before
 * filling.
 */
#include "velRibbon/velRibbonArtBase.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>

#include <cmath>

namespace
{
// A scheme colour whose saturation is at most this counts as grey.
const float velGreySaturation = 0.01f;
// Fixed colours used in place of scheme-derived ones: the two ends of the tool group separator
// gradient, and a pale fill with a matching border for hovered items.
const wxColour velSeparatorTop(232, 234, 237);
const wxColour velSeparatorBottom(178, 183, 189);
const wxColour velLightBlue(232, 239, 247);
const wxColour velHoverBorder(164, 206, 249);

// Shifts hue, then saturation, then luminance by the given deltas and converts the result to RGB.
// A grey colour gets a saturation delta of zero, so it stays grey whatever the caller asks for.
wxColour velShifted(const wxRibbonHSLColour& colour, bool grey, float hue, float saturation,
                    float luminance)
{
    return colour.ShiftHue(hue).Saturated(grey ? 0.0f : saturation).Lighter(luminance).ToRGB();
}
} // namespace

// Remaps each channel with a cosine curve, which squeezes its extremes toward the middle. Primary
// luminance 0 becomes 0.53 - 0.3 = 0.23, 0.5 stays 0.53, and 1 becomes 0.83. Primary saturation
// maps 0..1 onto 0.25..0.75.
velRibbonScheme::velRibbonScheme(const wxColour& primary, const wxColour& secondary)
    : m_primary(primary), m_secondary(secondary)
{
    const double pi = 3.14159265358979323846;
    // A grey colour keeps its saturation untouched, so it is not lifted to 0.25 and tinted.
    m_primaryIsGrey = m_primary.saturation <= velGreySaturation;
    if (!m_primaryIsGrey)
        m_primary.saturation = static_cast<float>(0.5 - 0.25 * std::cos(pi * m_primary.saturation));
    m_primary.luminance = static_cast<float>(0.53 - 0.3 * std::cos(pi * m_primary.luminance));

    // The secondary colour gets wider curves: saturation 0..1 maps onto 0.16..0.84, and luminance
    // 0..1 maps onto 0.1..0.9.
    m_secondaryIsGrey = m_secondary.saturation <= velGreySaturation;
    if (!m_secondaryIsGrey)
        m_secondary.saturation =
            static_cast<float>(0.5 - 0.34 * std::cos(pi * m_secondary.saturation));
    m_secondary.luminance = static_cast<float>(0.5 - 0.4 * std::cos(pi * m_secondary.luminance));
}

// Returns a variant of the remapped primary colour. The three arguments are deltas applied by
// velShifted, not absolute values.
wxColour velRibbonScheme::primary(float hue, float saturation, float luminance) const
{
    return velShifted(m_primary, m_primaryIsGrey, hue, saturation, luminance);
}

wxColour velRibbonScheme::secondary(float hue, float saturation, float luminance) const
{
    return velShifted(m_secondary, m_secondaryIsGrey, hue, saturation, luminance);
}

// Sets no colours itself. It sets flags, fonts and the layout metrics the Draw methods below
// depend on.
velRibbonArtBase::velRibbonArtBase(bool set_colour_scheme)
    : wxRibbonMSWArtProvider(set_colour_scheme)
{
    m_flags = 0;
    SetFont(wxRIBBON_ART_TAB_LABEL_FONT, *wxNORMAL_FONT);
    SetFont(wxRIBBON_ART_PANEL_LABEL_FONT, *wxNORMAL_FONT);
    SetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT, *wxNORMAL_FONT);
    // Out of the range 0..1, so the tab separator bitmap is made on first use.
    m_cached_tab_separator_visibility = -10.0;

    // Spacing in pixels between tabs, around the page, between panels, between tool groups and
    // around gallery bitmaps.
    SetMetric(wxRIBBON_ART_TAB_SEPARATION_SIZE, 3);
    SetMetric(wxRIBBON_ART_PAGE_BORDER_LEFT_SIZE, 2);
    SetMetric(wxRIBBON_ART_PAGE_BORDER_TOP_SIZE, 1);
    SetMetric(wxRIBBON_ART_PAGE_BORDER_RIGHT_SIZE, 2);
    SetMetric(wxRIBBON_ART_PAGE_BORDER_BOTTOM_SIZE, 3);
    SetMetric(wxRIBBON_ART_PANEL_X_SEPARATION_SIZE, 2);
    SetMetric(wxRIBBON_ART_PANEL_Y_SEPARATION_SIZE, 1);
    SetMetric(wxRIBBON_ART_TOOL_GROUP_SEPARATION_SIZE, 3);
    SetMetric(wxRIBBON_ART_GALLERY_BITMAP_PADDING_LEFT_SIZE, 4);
    SetMetric(wxRIBBON_ART_GALLERY_BITMAP_PADDING_RIGHT_SIZE, 4);
    SetMetric(wxRIBBON_ART_GALLERY_BITMAP_PADDING_TOP_SIZE, 4);
    SetMetric(wxRIBBON_ART_GALLERY_BITMAP_PADDING_BOTTOM_SIZE, 4);
}

velRibbonArtBase::~velRibbonArtBase() = default;

// Forwards to the MSW provider unchanged.
void velRibbonArtBase::SetFlags(long flags)
{
    wxRibbonMSWArtProvider::SetFlags(flags);
}

// Forwards to the provider. It reports the three colours stored as given at the top of
// SetColourScheme, not the derived ones.
void velRibbonArtBase::GetColourScheme(wxColour* primary, wxColour* secondary,
                                       wxColour* tertiary) const
{
    wxRibbonMSWArtProvider::GetColourScheme(primary, secondary, tertiary);
}

// The order of the entries matters where one copies another.
void velRibbonArtBase::SetColourScheme(const wxColour& primary, const wxColour& secondary,
                                       const wxColour& tertiary)
{
    // The raw colours are stored before anything is derived from them. The scheme is built from
    // only the primary and secondary colours, so the tertiary colour affects nothing drawn here.
    m_primary_scheme_colour = primary;
    m_secondary_scheme_colour = secondary;
    m_tertiary_scheme_colour = tertiary;
    const velRibbonScheme scheme(primary, secondary);
    // Shorthands: P(h, s, l) and S(h, s, l) give the primary or secondary colour shifted by hue h,
    // saturation s and luminance l.
    const auto P = [&scheme](float h, float s, float l) { return scheme.primary(h, s, l); };
    const auto S = [&scheme](float h, float s, float l) { return scheme.secondary(h, s, l); };
    // Entries that none of the drawing here reads.
    const wxColour unused1(*wxBLUE);
    const wxColour unused2(*wxYELLOW);
    const wxColour unused3(*wxRED);
    // One light grey serves as the page, the active tab and the tab separator, so the selected tab
    // blends into the page below it.
    const wxColour page(245, 246, 247);

    m_page_border_pen = wxPen(wxColour(218, 219, 220));
    m_page_background_top_colour = page;
    m_page_background_top_gradient_colour = page;
    m_page_background_colour = page;
    m_page_background_gradient_colour = page;
    m_tab_active_background_colour = page;
    m_tab_active_background_gradient_colour = unused1;
    m_tab_separator_colour = page;
    m_tab_ctrl_background_brush = wxBrush(wxColour(254, 254, 254));
    m_tab_hover_background_colour = wxColour(253, 253, 253);
    m_tab_hover_background_top_colour = unused1;
    m_tab_border_pen = wxPen(wxColour(218, 219, 220));
    m_tab_separator_gradient_colour = P(1.7f, -0.15f, -0.18f);
    m_tab_hover_background_top_gradient_colour = unused1;
    m_tab_label_colour = P(4.3f, 0.13f, -0.49f);
    m_tab_hover_background_gradient_colour = unused1;
    m_panel_minimised_border_gradient_pen = wxPen(velLightBlue);
    m_panel_minimised_border_pen = wxPen(velHoverBorder);
    m_panel_border_gradient_pen = wxPen(unused1);
    m_panel_border_pen = wxPen(wxColour(226, 227, 228));
    m_panel_hover_label_background_brush = wxBrush(unused1);
    m_panel_active_background_colour = P(1.6f, -0.18f, 0.18f);
    m_panel_active_background_gradient_colour = P(0.5f, 0.34f, 0.05f);
    m_panel_label_colour = P(2.8f, -0.14f, -0.45f);
    // Copies the tab label colour, so it must stay after the line that sets that colour.
    m_panel_minimised_label_colour = m_tab_label_colour;
    m_panel_hover_button_background_brush = wxBrush(velLightBlue);
    m_panel_hover_button_border_pen = wxPen(velHoverBorder);
    SetColour(wxRIBBON_ART_PANEL_BUTTON_FACE_COLOUR, P(1.4f, -0.21f, -0.23f));
    SetColour(wxRIBBON_ART_PANEL_BUTTON_HOVER_FACE_COLOUR, P(1.5f, -0.24f, -0.29f));
    m_button_bar_label_colour = P(2.8f, -0.14f, -0.6f);
    m_button_bar_hover_border_pen = wxPen(velHoverBorder);
    m_button_bar_hover_background_gradient_colour = velLightBlue;
    m_button_bar_hover_background_colour = velLightBlue;
    m_button_bar_hover_background_top_gradient_colour = velLightBlue;
    m_button_bar_active_border_pen = wxPen(wxColour(102, 167, 232));
    m_button_bar_active_background_top_colour = unused2;
    m_button_bar_active_background_top_gradient_colour = unused2;
    m_button_bar_active_background_colour = wxColour(209, 232, 255);
    m_button_bar_active_background_gradient_colour = unused2;
    m_gallery_button_disabled_background_colour = P(-2.8f, -0.46f, 0.09f);
    m_gallery_button_disabled_background_top_brush = wxBrush(P(-2.8f, -0.36f, 0.15f));
    m_gallery_hover_background_brush = wxBrush(P(-0.8f, 0.05f, 0.15f));
    m_gallery_border_pen = wxPen(P(0.7f, -0.02f, 0.03f));
    m_gallery_button_background_top_brush = wxBrush(P(0.8f, 0.34f, 0.13f));
    m_gallery_button_background_colour = P(1.3f, 0.1f, 0.08f);
    SetColour(wxRIBBON_ART_GALLERY_BUTTON_FACE_COLOUR, P(1.4f, -0.21f, -0.23f));
    SetColour(wxRIBBON_ART_GALLERY_BUTTON_HOVER_FACE_COLOUR, P(1.5f, -0.24f, -0.29f));
    SetColour(wxRIBBON_ART_GALLERY_BUTTON_ACTIVE_FACE_COLOUR, P(1.5f, -0.24f, -0.29f));
    // A saturation delta of -1 gives a desaturated version of the primary for the disabled gallery
    // button face.
    SetColour(wxRIBBON_ART_GALLERY_BUTTON_DISABLED_FACE_COLOUR, P(0.0f, -1.0f, 0.0f));
    m_gallery_button_disabled_background_gradient_colour = P(1.5f, -0.43f, 0.12f);
    m_gallery_button_background_gradient_colour = P(1.7f, 0.11f, 0.09f);
    m_gallery_item_border_pen = wxPen(S(-3.9f, -0.16f, -0.14f));
    // Set before the variant: no other entry depends on these.
    m_tool_background_top_colour = P(-1.9f, -0.07f, 0.06f);
    m_tool_background_top_gradient_colour = P(1.4f, 0.12f, 0.08f);
    m_tool_background_colour = velLightBlue;
    m_tool_background_gradient_colour = unused3;

    // A hook that receives the same scheme. The version below does nothing. Entries copied after
    // this call pick up whatever a variant changes in the button bar hover colours and border pen.
    SetSchemeVariant(scheme);

    // Gallery buttons and tools reuse the button bar hover look, so all hovered items match.
    m_gallery_button_hover_background_colour = m_button_bar_hover_background_colour;
    m_gallery_button_hover_background_gradient_colour =
        m_button_bar_hover_background_gradient_colour;
    m_gallery_button_hover_background_top_brush =
        wxBrush(m_button_bar_hover_background_top_gradient_colour);
    // Active (pressed) states come from the secondary colour, with hue shifts of about -7 to -10.
    m_gallery_button_active_background_colour = S(-9.9f, 0.03f, -0.22f);
    m_gallery_button_active_background_gradient_colour = S(-9.5f, 0.14f, -0.11f);
    m_gallery_button_active_background_top_brush = wxBrush(S(-9.0f, 0.15f, -0.08f));
    // The toolbar border takes the button bar hover border's colour, so a variant that changes
    // that pen also changes this one.
    m_toolbar_border_pen = wxPen(m_button_bar_hover_border_pen.GetColour());
    SetColour(wxRIBBON_ART_TOOLBAR_FACE_COLOUR, P(1.4f, -0.17f, -0.22f));
    m_tool_hover_background_top_colour = m_button_bar_hover_background_top_colour;
    m_tool_hover_background_top_gradient_colour = m_button_bar_hover_background_top_gradient_colour;
    m_tool_hover_background_colour = m_button_bar_hover_background_colour;
    m_tool_hover_background_gradient_colour = m_button_bar_hover_background_gradient_colour;
    m_tool_active_background_top_colour = S(-9.9f, -0.12f, -0.09f);
    m_tool_active_background_top_gradient_colour = S(-8.5f, 0.16f, -0.12f);
    m_tool_active_background_colour = S(-7.9f, 0.16f, -0.2f);
    m_tool_active_background_gradient_colour = S(-6.6f, 0.16f, -0.1f);
}

// Does nothing here. SetColourScheme calls it midway, after the button bar and tool entries have
// been set and before the entries that copy them.
void velRibbonArtBase::SetSchemeVariant(const velRibbonScheme&)
{
}

// Fills the whole strip with no outline, then draws a line in the page border colour along its
// last row. For example, with y = 0 and height = 24, the line is drawn at y = 23.
void velRibbonArtBase::DrawTabCtrlBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(m_tab_ctrl_background_brush);
    dc.DrawRectangle(rect);
    dc.SetPen(m_page_border_pen);
    dc.DrawLine(rect.x, rect.y + rect.height - 1, rect.x + rect.width, rect.y + rect.height - 1);
}

// Draws the icon only when icons are enabled and the page has a valid bitmap. It sits 4 px from
// the left, or is centred when labels are hidden. It is centred vertically in the space below the
// tab's top pixel: with height 25 and a 16 px icon, the top is rect.y + 1 + 4.
void velRibbonArtBase::DrawTabIconAndLabel(wxDC& dc, const wxRibbonPageTabInfo& tab)
{
    const wxBitmap icon = tab.page->GetIcon();
    if ((m_flags & wxRIBBON_BAR_SHOW_PAGE_ICONS) && icon.IsOk())
    {
        int x = tab.rect.x + 4;
        if ((m_flags & wxRIBBON_BAR_SHOW_PAGE_LABELS) == 0)
            x = tab.rect.x + (tab.rect.width - icon.GetScaledWidth()) / 2;
        dc.DrawBitmap(icon, x, tab.rect.y + 1 + (tab.rect.height - 1 - icon.GetScaledHeight()) / 2,
                      true);
    }
    // With labels hidden, or an empty label, only the icon is drawn.
    if ((m_flags & wxRIBBON_BAR_SHOW_PAGE_LABELS) == 0)
        return;
    const wxString label = tab.page->GetLabel();
    if (label.empty())
        return;
    dc.SetFont(m_tab_label_font);
    dc.SetTextForeground(m_tab_label_colour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize text = dc.GetTextExtent(label);
    // The label box starts 3 px in and is 5 px narrower than the tab. When icons are enabled it is
    // moved past the icon plus 3 px more.
    int width = tab.rect.width - 5;
    int x = tab.rect.x + 3;
    if (m_flags & wxRIBBON_BAR_SHOW_PAGE_ICONS)
    {
        x += 3 + icon.GetScaledWidth();
        width -= 3 + icon.GetScaledWidth();
    }
    const int y = tab.rect.y + (tab.rect.height - text.y) / 2;
    // A label too wide for its box is drawn left-aligned and clipped to the box. Otherwise it is
    // centred with a 1 px nudge: width 60 and text 40 give x + 10 + 1.
    if (width <= text.x)
    {
        wxDCClipper clip(dc, x, tab.rect.y, width, tab.rect.height);
        dc.DrawText(label, x, y);
    }
    else
        dc.DrawText(label, x + (width - text.x) / 2 + 1, y);
}

// hovered is only taken from a panel when allow_hovered is set. Panel backgrounds pass false,
// while button bars and toolbars pass true.
void velRibbonArtBase::DrawPartialPageBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect,
                                                 bool allow_hovered)
{
    // Follow the parents up to the page, noting the panel met on the way: an expanded panel
    // stands in for the minimised panel it came from.
    wxPoint offset(wnd->GetPosition());
    wxRibbonPage* page = nullptr;
    wxWindow* parent = wnd->GetParent();
    wxRibbonPanel* panel = dynamic_cast<wxRibbonPanel*>(wnd);
    bool hovered = false;
    if (panel)
    {
        hovered = allow_hovered && panel->IsHovered();
        // For an expanded panel, the position and parent come from the panel it came from. Its
        // coordinates then match the page it would sit on.
        if (panel->GetExpandedDummy())
        {
            offset = panel->GetExpandedDummy()->GetPosition();
            parent = panel->GetExpandedDummy()->GetParent();
        }
    }
    for (; parent; parent = parent->GetParent())
    {
        // Only the first panel met on the way up is used. If it has an expanded dummy, the walk
        // continues through that dummy rather than through the floating frame.
        if (!panel)
        {
            panel = dynamic_cast<wxRibbonPanel*>(parent);
            if (panel)
            {
                hovered = allow_hovered && panel->IsHovered();
                if (panel->GetExpandedDummy())
                    parent = panel->GetExpandedDummy();
            }
        }
        page = dynamic_cast<wxRibbonPage*>(parent);
        if (page)
            break;
        // A window's own position is added only when it is not the page, so the page's position is
        // never part of offset.
        offset += parent->GetPosition();
    }
    if (page)
    {
        DrawPartialPageBackground(dc, wnd, rect, page, offset, hovered);
        return;
    }
    // Without a page ancestor, the area is filled plain white.
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

// Fills flat with the page background colour, whatever page, offset or hover state it receives.
void velRibbonArtBase::DrawPartialPageBackground(wxDC& dc, wxWindow*, const wxRect& rect,
                                                 wxRibbonPage*, wxPoint, bool)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_page_background_colour));
    dc.DrawRectangle(rect);
}

// Draws only the right edge, one pixel in from it, with m_panel_border_pen. The two pen arguments
// are not read.
void velRibbonArtBase::DrawPanelBorder(wxDC& dc, const wxRect& rect, wxPen&, wxPen&)
{
    dc.SetPen(m_panel_border_pen);
    dc.DrawLine(rect.x + rect.width - 1, rect.y, rect.x + rect.width - 1,
                rect.y + rect.height - 1);
}

// Paints the page background without hover, then lays the label into a strip at the bottom of the
// padding-free rectangle. The strip is 1 px in from each side and as tall as the text plus 2.
void velRibbonArtBase::DrawPanelBackground(wxDC& dc, wxRibbonPanel* wnd, const wxRect& rect)
{
    DrawPartialPageBackground(dc, wnd, rect, false);
    wxRect trueRect(rect);
    RemovePanelPadding(&trueRect);

    dc.SetFont(m_panel_label_font);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetTextForeground(m_panel_label_colour);

    wxString label = wnd->GetLabel();
    wxSize labelSize = dc.GetTextExtent(label);
    wxRect labelRect(trueRect);
    labelRect.x += 1;
    labelRect.width -= 2;
    labelRect.height = labelSize.y + 2;
    labelRect.y = trueRect.GetBottom() - labelRect.height;
    const bool hasExtButton = wnd->HasExtButton();
    // Makes room at the right of the label strip for the extension button drawn below.
    if (hasExtButton)
        labelRect.width -= 13;

    // Shortened with "..." when at least three characters fit; otherwise drawn whole, clipped.
    bool clipLabel = false;
    if (labelSize.x > labelRect.width)
    {
        // A quick check comes first: if even three characters plus "..." do not fit, the full
        // label is drawn clipped instead. Otherwise prefixes are tried from one character shorter
        // downward. For a 9-character label, 8 characters plus "..." are tried first, and the
        // first that fits is used.
        wxString shortened = label.Mid(0, 3) + "...";
        labelSize = dc.GetTextExtent(shortened);
        if (labelSize.x > labelRect.width)
            clipLabel = true;
        else
        {
            for (int length = static_cast<int>(label.length()) - 1; length >= 3; --length)
            {
                shortened = label.Mid(0, static_cast<size_t>(length)) + "...";
                labelSize = dc.GetTextExtent(shortened);
                if (labelSize.x <= labelRect.width)
                {
                    label = shortened;
                    break;
                }
            }
        }
    }
    // A clipped label is drawn left-aligned, so it keeps its start. A label that fits is centred
    // in the strip.
    if (clipLabel)
    {
        wxDCClipper clip(dc, labelRect);
        dc.DrawText(label, labelRect.x, labelRect.y + (labelRect.height - labelSize.y) / 2);
    }
    else
    {
        dc.DrawText(label, labelRect.x + (labelRect.width - labelSize.x) / 2,
                    labelRect.y + (labelRect.height - labelSize.y) / 2);
    }

    if (hasExtButton)
    {
        // The button hangs off the right end of the shortened strip. When hovered, it gets a 14 x
        // 14 box whose left edge is the strip's right edge, and the bitmap from slot 1 instead of
        // slot 0.
        const int right = labelRect.GetRight();
        const int bottom = labelRect.GetBottom();
        if (wnd->IsExtButtonHovered())
        {
            dc.SetPen(m_panel_hover_button_border_pen);
            dc.SetBrush(m_panel_hover_button_background_brush);
            dc.DrawRectangle(right, bottom - 14, 14, 14);
            dc.DrawBitmap(m_panel_extension_bitmap[1], right + 3, bottom - 10, true);
        }
        else
            dc.DrawBitmap(m_panel_extension_bitmap[0], right + 3, bottom - 10, true);
    }

    // A panel shown expanded lives in a floating frame of its own.
    if (dynamic_cast<wxFrame*>(wnd->GetParent()))
    {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(m_panel_border_pen);
        // Only an expanded panel gets a full rounded outline around its whole rectangle. A panel
        // sitting on the page gets just the right-hand divider.
        dc.DrawRoundedRectangle(rect, 1.0);
    }
    else
        DrawPanelBorder(dc, trueRect, m_panel_border_pen, m_panel_border_gradient_pen);
}

void velRibbonArtBase::DrawButtonBarBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect)
{
    DrawPartialPageBackground(dc, wnd, rect, true);
}

void velRibbonArtBase::DrawToolBarBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect)
{
    DrawPartialPageBackground(dc, wnd, rect, true);
}

// Draws a 1 px vertical gradient 3 px to the right of the group, inset 5 px at top and bottom.
// With x = 10, width = 50, y = 0 and height = 40, it fills x = 63, y = 5 to 35.
void velRibbonArtBase::DrawToolGroupBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.GradientFillLinear(wxRect(rect.x + rect.width + 3, rect.y + 5, 1, rect.height - 10),
                          velSeparatorTop, velSeparatorBottom, wxSOUTH);
}

void velRibbonArtBase::DrawButtonBarButton(wxDC& dc, wxWindow*, const wxRect& rect,
                                           wxRibbonButtonKind kind, long state,
                                           const wxString& label, const wxBitmap& bitmap_large,
                                           const wxBitmap& bitmap_small)
{
    // A toggle button is drawn as a normal one. When toggled, the active bits are flipped, so it
    // looks pressed while idle.
    if (kind == wxRIBBON_BUTTON_TOGGLE)
    {
        kind = wxRIBBON_BUTTON_NORMAL;
        if (state & wxRIBBON_BUTTONBAR_BUTTON_TOGGLED)
            state ^= wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK;
    }

    if (state & (wxRIBBON_BUTTONBAR_BUTTON_HOVER_MASK | wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK))
    {
        const bool active = (state & wxRIBBON_BUTTONBAR_BUTTON_ACTIVE_MASK) != 0;
        const wxPen& border = active ? m_button_bar_active_border_pen
                                     : m_button_bar_hover_border_pen;
        dc.SetPen(border);

        // After the 1 px inset, the area is split into a top third and the rest: height 50 becomes
        // 48, with top = 16 and bottom = 32 starting 16 lower.
        wxRect bottom(rect);
        bottom.Deflate(1);
        wxRect top(bottom);
        top.height /= 3;
        bottom.y += top.height;
        bottom.height -= top.height;

        // A hybrid button highlights only the part under the mouse.
        if (kind == wxRIBBON_BUTTON_HYBRID)
        {
            switch (state & wxRIBBON_BUTTONBAR_BUTTON_SIZE_MASK)
            {
            case wxRIBBON_BUTTONBAR_BUTTON_LARGE: {
                // A large hybrid button splits 4 px below its bitmap. For a 32 px bitmap at y = 0,
                // the divider is at 36. The upper part ends at 35, and the lower part starts at 37
                // with a height of rect.height - 37.
                const int divider = rect.y + bitmap_large.GetScaledHeight() + 4;
                wxRect part(rect);
                if (state & wxRIBBON_BUTTONBAR_BUTTON_NORMAL_HOVERED)
                    part.SetBottom(divider - 1);
                else
                {
                    part.height -= divider - part.y + 1;
                    part.y = divider + 1;
                }
                dc.DrawLine(rect.x, divider, rect.x + rect.width, divider);
                bottom.Intersect(part);
                top.Intersect(part);
                break;
            }
            case wxRIBBON_BUTTONBAR_BUTTON_MEDIUM: {
                // A medium hybrid button has its dropdown part at the right. The main part drops 9
                // px, or only the last 8 px are kept, with a divider drawn at the boundary.
                int arrowWidth = 9;
                if (state & wxRIBBON_BUTTONBAR_BUTTON_NORMAL_HOVERED)
                {
                    bottom.width -= arrowWidth;
                    top.width -= arrowWidth;
                    dc.DrawLine(top.x + top.width, rect.y, top.x + top.width,
                                rect.y + rect.height);
                }
                else
                {
                    --arrowWidth;
                    bottom.x += bottom.width - arrowWidth;
                    top.x += top.width - arrowWidth;
                    bottom.width = arrowWidth;
                    top.width = arrowWidth;
                    dc.DrawLine(top.x - 1, rect.y, top.x - 1, rect.y + rect.height);
                }
                break;
            }
            default:
                break;
            }
        }
        // Both fill rectangles have been cut to the hovered part only for hybrid buttons.
        DrawButtonBarButtonFill(dc, rect, top, bottom, active, border);
    }

    // The foreground drawing below uses the font and colour set here.
    dc.SetFont(m_button_bar_label_font);
    dc.SetTextForeground(m_button_bar_label_colour);
    DrawButtonBarButtonForeground(dc, rect, kind, state, label, bitmap_large, bitmap_small);
}

void velRibbonArtBase::DrawButtonBarButtonForeground(wxDC& dc, const wxRect& rect,
                                                     wxRibbonButtonKind kind, long state,
                                                     const wxString& label,
                                                     const wxBitmap& bitmap_large,
                                                     const wxBitmap& bitmap_small)
{
    // Dropdown arrows use the label colour. Sizes other than large and medium draw no foreground.
    const wxColour& arrow = m_button_bar_label_colour;
    switch (state & wxRIBBON_BUTTONBAR_BUTTON_SIZE_MASK)
    {
    case wxRIBBON_BUTTONBAR_BUTTON_LARGE: {
        const int padding = 2;
        // The bitmap is centred 2 px from the top, and the label starts 2 px below it. A one-line
        // label must fit with 2 px padding on each side. Its arrow goes centred, half a text
        // height below the line.
        dc.DrawBitmap(bitmap_large, rect.x + (rect.width - bitmap_large.GetScaledWidth()) / 2,
                      rect.y + padding, true);
        int y = rect.y + padding + bitmap_large.GetScaledHeight() + padding;
        const int arrowWidth = kind == wxRIBBON_BUTTON_NORMAL ? 0 : 8;
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetTextExtent(label, &width, &height);
        if (width + 2 * padding <= rect.width)
        {
            dc.DrawText(label, rect.x + (rect.width - width) / 2, y);
            if (arrowWidth != 0)
                DrawDropdownArrow(dc, rect.x + rect.width / 2, y + (height * 3) / 2, arrow);
            break;
        }
        // Two lines, broken at the last place where the first line fits.
        for (size_t at = label.length(); at > 0;)
        {
            --at;
            if (!wxRibbonCanLabelBreakAtPosition(label, at))
                continue;
            const wxString first = label.Mid(0, at);
            dc.GetTextExtent(first, &width, &height);
            if (width + 2 * padding > rect.width)
                continue;
            dc.DrawText(first, rect.x + (rect.width - width) / 2, y);
            y += height;
            const wxString second = label.Mid(at + 1);
            dc.GetTextExtent(second, &width, &height);
            // The arrow's width is counted in centring the second line, so text and arrow are
            // centred together.
            width += arrowWidth;
            const int x = rect.x + (rect.width - width) / 2;
            dc.DrawText(second, x, y);
            if (arrowWidth != 0)
                DrawDropdownArrow(dc, x + 2 + width - arrowWidth, y + height / 2 + 1, arrow);
            break;
        }
        break;
    }
    case wxRIBBON_BUTTONBAR_BUTTON_MEDIUM: {
        // Lays out from the left: 2 px, the small bitmap centred vertically, 2 px, the label, then
        // 3 px and the arrow for any kind other than normal.
        int x = rect.x + 2;
        dc.DrawBitmap(bitmap_small, x, rect.y + (rect.height - bitmap_small.GetScaledHeight()) / 2,
                      true);
        x += bitmap_small.GetScaledWidth() + 2;
        wxCoord width = 0;
        wxCoord height = 0;
        dc.GetTextExtent(label, &width, &height);
        dc.DrawText(label, x, rect.y + (rect.height - height) / 2);
        x += width + 3;
        if (kind != wxRIBBON_BUTTON_NORMAL)
            DrawDropdownArrow(dc, x, rect.y + rect.height / 2, arrow);
        break;
    }
    default:
        break;
    }
}

void velRibbonArtBase::DrawTool(wxDC& dc, wxWindow*, const wxRect& rect, const wxBitmap& bitmap,
                                wxRibbonButtonKind kind, long state)
{
    // A toggled tool flips its active bits, so it draws as pressed.
    if (kind == wxRIBBON_BUTTON_TOGGLE && (state & wxRIBBON_TOOLBAR_TOOL_TOGGLED))
        state ^= wxRIBBON_TOOLBAR_TOOL_ACTIVE_MASK;

    // The inset area is widened by one pixel unless the tool is flagged last in its group.
    wxRect background(rect);
    background.Deflate(1);
    if ((state & wxRIBBON_TOOLBAR_TOOL_LAST) == 0)
        background.width++;
    const bool splitHybrid =
        kind == wxRIBBON_BUTTON_HYBRID &&
        (state & (wxRIBBON_TOOLBAR_TOOL_HOVER_MASK | wxRIBBON_TOOLBAR_TOOL_ACTIVE_MASK));

    DrawToolBackground(dc, rect, background, state);

    // For a hovered or active hybrid tool, the part not under the mouse is painted back. When the
    // dropdown is hovered or active, the main part is painted back; otherwise the 8 px dropdown
    // strip is.
    if (splitHybrid)
    {
        // The part not under the mouse goes back to the page colour.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(m_page_background_top_gradient_colour));
        if (state & (wxRIBBON_TOOLBAR_TOOL_DROPDOWN_HOVERED | wxRIBBON_TOOLBAR_TOOL_DROPDOWN_ACTIVE))
            dc.DrawRectangle(background.x, background.y, background.width - 8, background.height);
        else
            dc.DrawRectangle(background.x + background.width - 8, background.y, 7,
                             background.height);
    }

    dc.SetPen(m_toolbar_border_pen);
    int available = background.width;
    // A dropdown takes 8 px on the right for its arrow bitmap. For a hybrid tool, a divider is
    // drawn just left of it. The tool bitmap is centred in what remains: for rect width 30 that is
    // 28 + 1 = 29 px, so the bitmap is centred in 21 px.
    if (kind & wxRIBBON_BUTTON_DROPDOWN)
    {
        available -= 8;
        if (splitHybrid)
            dc.DrawLine(rect.x + available + 1, rect.y, rect.x + available + 1,
                        rect.y + rect.height);
        dc.DrawBitmap(m_toolbar_drop_bitmap, background.x + available + 2,
                      background.y + background.height / 2 - 2, true);
    }
    dc.DrawBitmap(bitmap, background.x + (available - bitmap.GetScaledWidth()) / 2,
                  background.y + (background.height - bitmap.GetScaledHeight()) / 2, true);
}
