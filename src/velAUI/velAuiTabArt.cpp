/*
 * Draws an AUI notebook's tabs, tab-row background, border and buttons, and measures tabs and the
 * tab row. The size arithmetic is left to velComputeTabSize, velFixedTabWidth and velChopText. The
 * constructor builds eight button bitmaps once from glyph bit tables in two colours, and drawing
 * picks the lit or dim one by button state. SetFlags and SetSizingInfo store the style flags,
 * fixed tab width and row height that GetTabSize and DrawTab read later, so they must run before
 * any tab is drawn. ShowDropDown pops up a checked list of the pages and turns the chosen menu id
 * back into a page index.
 */
#include "velAUI/velAuiTabArt.h"

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
// Named colours given to wxColour: the first for enabled, hovered or pressed buttons, the second
// for disabled or idle ones.
const char* const velActiveGlyphColour = "SKY BLUE";
const char* const velDisabledGlyphColour = "LIGHT BLUE";

// Catches the window-list menu's command while the menu is shown.
class velWindowListHandler : public wxEvtHandler
{
public:
    // The binding only records a choice once this handler is pushed onto a window's handler stack,
    // as ShowDropDown does around PopupMenu.
    velWindowListHandler() { Bind(wxEVT_MENU, &velWindowListHandler::OnMenu, this); }
    // Stays -1 when no item is chosen; velWindowListChoice turns that -1 into no page, because it
    // lies below the first menu id.
    int commandId() const { return m_commandId; }

private:
    // The event is not skipped, so the menu command goes no further than this handler.
    void OnMenu(wxCommandEvent& event) { m_commandId = event.GetId(); }
    int m_commandId = -1;
};

// An empty bundle gives an invalid bitmap, so callers test IsOk. With a window, the bundle picks
// the size for that window's scale; without one, it uses its default size.
wxBitmap velBitmapOf(const wxBitmapBundle& bundle, wxWindow* wnd)
{
    if (!bundle.IsOk())
        return wxBitmap();
    return wnd ? bundle.GetBitmapFor(wnd) : bundle.GetBitmap(wxDefaultSize);
}
} // namespace

// Each channel goes through velLightnessChannel on its own: 100 keeps the colour, less darkens it
// and more blends it toward white. For example, 75 turns a channel of 200 into 150.
wxColour velColourAtLightness(const wxColour& colour, int lightness)
{
    return wxColour(static_cast<unsigned char>(velLightnessChannel(colour.Red(), lightness)),
                    static_cast<unsigned char>(velLightnessChannel(colour.Green(), lightness)),
                    static_cast<unsigned char>(velLightnessChannel(colour.Blue(), lightness)));
}

// Draws a 16×16 image: pixels set in the glyph's bits take the colour, and all others take the
// mask colour. For example, colour (200,100,0) gives mask (55,155,255), which differs from the
// colour in every channel.
wxBitmap velGlyphBitmap(velTabGlyph glyph, const wxColour& colour)
{
    const velGlyphBits& bits = velTabGlyphBits(glyph);
    // The transparent pixels get a colour that differs from the glyph's in every channel.
    const unsigned char maskRed = static_cast<unsigned char>(colour.Red() ^ 0xff);
    const unsigned char maskGreen = static_cast<unsigned char>(colour.Green() ^ 0xff);
    const unsigned char maskBlue = static_cast<unsigned char>(colour.Blue() ^ 0xff);
    wxImage image(16, 16);
    for (int y = 0; y < 16; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            if (velGlyphPixelDrawn(bits, x, y))
                image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            else
                image.SetRGB(x, y, maskRed, maskGreen, maskBlue);
        }
    }
    // Registering the mask colour makes those pixels transparent whenever the bitmap is drawn with
    // its mask, as every DrawBitmap call here does.
    image.SetMaskColour(maskRed, maskGreen, maskBlue);
    return wxBitmap(image);
}

// Each page gets a check item whose id is velWindowListId(index), so velWindowListChoice can map
// the chosen id back to that index.
std::unique_ptr<wxMenu> velNewWindowListMenu(const wxAuiNotebookPageArray& pages, int activeIdx)
{
    auto menu = std::make_unique<wxMenu>();
    for (size_t i = 0; i < pages.GetCount(); ++i)
    {
        const wxString& caption = pages.Item(i).caption;
        // An empty label would be taken for a separator.
        menu->AppendCheckItem(velWindowListId(i), caption.empty() ? wxString(" ") : caption);
    }
    // An active index of -1 means no page is active, and no item is checked.
    if (activeIdx != -1)
        menu->Check(velWindowListId(static_cast<size_t>(activeIdx)), true);
    return menu;
}

// The normal font is the system default, and the selected and measuring fonts are its bold form.
// The border pen is the 3D face colour darkened to 75.
velAuiTabArt::velAuiTabArt()
    : m_normalFont(*wxNORMAL_FONT),
      m_selectedFont(m_normalFont.Bold()),
      m_measuringFont(m_selectedFont),
      m_baseColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)),
      m_baseColourPen(m_baseColour, 1, wxPENSTYLE_SOLID),
      m_borderPen(velColourAtLightness(m_baseColour, 75), 1, wxPENSTYLE_SOLID),
      m_baseColourBrush(m_baseColour, wxBRUSHSTYLE_SOLID)
{
    // Each glyph is rendered once per colour here, so drawing only picks prebuilt bitmaps.
    const wxColour active(velActiveGlyphColour);
    const wxColour disabled(velDisabledGlyphColour);
    m_activeCloseBmp = velGlyphBitmap(velTabGlyph::close, active);
    m_disabledCloseBmp = velGlyphBitmap(velTabGlyph::close, disabled);
    m_activeLeftBmp = velGlyphBitmap(velTabGlyph::left, active);
    m_disabledLeftBmp = velGlyphBitmap(velTabGlyph::left, disabled);
    m_activeRightBmp = velGlyphBitmap(velTabGlyph::right, active);
    m_disabledRightBmp = velGlyphBitmap(velTabGlyph::right, disabled);
    m_activeWindowListBmp = velGlyphBitmap(velTabGlyph::windowList, active);
    m_disabledWindowListBmp = velGlyphBitmap(velTabGlyph::windowList, disabled);
}

velAuiTabArt::~velAuiTabArt() = default;

// The clone gets only the three fonts; its colours, pens and bitmaps come from its own
// constructor.
wxAuiTabArt* velAuiTabArt::Clone()
{
    auto* art = new velAuiTabArt;
    art->SetNormalFont(m_normalFont);
    art->SetSelectedFont(m_selectedFont);
    art->SetMeasuringFont(m_measuringFont);
    return art;
}

void velAuiTabArt::SetFlags(unsigned int flags)
{
    m_flags = flags;
}

// Room is taken for the close and window-list buttons only when the style flags show them. The
// fixed width is kept for GetTabSize, and the row height for DrawTab, which makes every tab that
// tall.
void velAuiTabArt::SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow*)
{
    const int closeWidth = (m_flags & wxAUI_NB_CLOSE_BUTTON) ? m_activeCloseBmp.GetWidth() : 0;
    const int listWidth =
        (m_flags & wxAUI_NB_WINDOWLIST_BUTTON) ? m_activeWindowListBmp.GetWidth() : 0;
    m_fixedTabWidth =
        velFixedTabWidth(tabCtrlSize.x, tabCount, GetIndentSize(), closeWidth, listWidth);
    m_tabCtrlHeight = tabCtrlSize.y;
}

void velAuiTabArt::SetNormalFont(const wxFont& font)
{
    m_normalFont = font;
}

void velAuiTabArt::SetSelectedFont(const wxFont& font)
{
    m_selectedFont = font;
}

void velAuiTabArt::SetMeasuringFont(const wxFont& font)
{
    m_measuringFont = font;
}

void velAuiTabArt::SetColour(const wxColour&)
{
}

void velAuiTabArt::SetActiveColour(const wxColour&)
{
}

// Draws GetBorderWidth nested one-pixel outlines, each one pixel further in; with the 0 that
// GetBorderWidth returns, nothing is drawn.
void velAuiTabArt::DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect)
{
    const int width = GetBorderWidth(wnd);
    wxRect border = rect;
    dc.SetPen(m_borderPen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (int i = 0; i < width; ++i)
    {
        dc.DrawRectangle(border);
        border.Deflate(1);
    }
}

// Fills the row with a vertical gradient from the face colour at 90 to 170 lightness. It then
// draws a 4-pixel base strip, at the top for bottom tabs and at the bottom otherwise.
void velAuiTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    const wxRect fill(rect.x, rect.y, rect.width + 2, bottom ? rect.height : rect.height - 3);
    const wxColour lower = velColourAtLightness(m_baseColour, 170);
    dc.GradientFillLinear(fill, velColourAtLightness(m_baseColour, 90), lower, wxSOUTH);

    // The base line under (or over) the tabs.
    dc.SetPen(m_borderPen);
    if (bottom)
    {
        dc.SetBrush(wxBrush(lower));
        // Starting at x = -1 and two pixels wider puts the strip's side edges outside the row, so
        // only its horizontal border lines show.
        dc.DrawRectangle(-1, 0, rect.width + 2, 4);
    }
    else
    {
        dc.SetBrush(m_baseColourBrush);
        dc.DrawRectangle(-1, rect.height - 4, rect.width + 2, 4);
    }
}

// The width comes from the caption in the measuring font. The height comes from a fixed sample, so
// every tab, even an untitled one, gets the same text height. velComputeTabSize then adds the
// button, the bitmap and padding. The selected flag is ignored, and wxAUI_NB_TAB_FIXED_WIDTH swaps
// in the width stored by SetSizingInfo.
wxSize velAuiTabArt::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                                const wxBitmapBundle& bitmap, bool, int closeButtonState,
                                int* xExtent)
{
    wxCoord textWidth = 0;
    wxCoord textHeight = 0;
    wxCoord unused = 0;
    dc.SetFont(m_measuringFont);
    dc.GetTextExtent(caption, &textWidth, &unused);
    dc.GetTextExtent("ABCDEFXj", &unused, &textHeight);

    velTabMeasure measure;
    measure.textWidth = textWidth;
    measure.textHeight = textHeight;
    // A close button in any visible state adds its width; a hidden one leaves velTabMeasure's
    // default.
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        measure.closeButtonWidth = m_activeCloseBmp.GetWidth();
    const wxBitmap bmp = velBitmapOf(bitmap, wnd);
    if (bmp.IsOk())
    {
        measure.bitmapWidth = bmp.GetWidth();
        measure.bitmapHeight = bmp.GetHeight();
    }
    if (m_flags & wxAUI_NB_TAB_FIXED_WIDTH)
        measure.fixedWidth = m_fixedTabWidth;
    const velTabExtent extent = velComputeTabSize(measure);
    // xExtent may be null; when it is given, it gets the same width as the returned size.
    if (xExtent)
        *xExtent = extent.width;
    return wxSize(extent.width, extent.height);
}

// Fills first, then outlines with the polygon, then draws the line that joins the active tab to
// the row, then the bitmap, the chopped caption, the focus rectangle and the close button.
// Everything is clipped to the tab and to inRect's right edge. The tab's height comes from the row
// height, not from GetTabSize.
void velAuiTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page,
                           const wxRect& inRect, int closeButtonState, wxRect* outTabRect,
                           wxRect* outButtonRect, int* xExtent)
{
    const bool bottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
    // An empty caption is measured as "Xj", so the text height, and with it textY, stays non-zero
    // for an untitled tab.
    const wxString measured = page.caption.empty() ? wxString("Xj") : page.caption;
    wxCoord selectedWidth = 0, selectedHeight = 0, normalWidth = 0, normalHeight = 0;
    dc.SetFont(m_selectedFont);
    dc.GetTextExtent(measured, &selectedWidth, &selectedHeight);
    dc.SetFont(m_normalFont);
    dc.GetTextExtent(measured, &normalWidth, &normalHeight);

    const wxSize tabSize = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active,
                                      closeButtonState, xExtent);
    // Every tab is the row height minus 3. For example, a row of 30 gives h = 27, and an inRect at
    // y 0 of height 30 puts the tab's top at y 3.
    const wxCoord h = m_tabCtrlHeight - 3;
    const wxCoord w = tabSize.x;
    const wxCoord x = inRect.x;
    const wxCoord y = inRect.y + inRect.height - h;
    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    const wxCoord textHeight = page.active ? selectedHeight : normalHeight;

    // The clip ends at inRect's right edge when the tab is wider than the room left. It also
    // leaves out the last 3 pixels of h.
    const wxCoord clipWidth = std::min(w, inRect.x + inRect.width - x);
    dc.SetClippingRegion(x, y, clipWidth + 1, h - 3);

    // Six points with 2-pixel diagonal corners; for bottom tabs the shape is flipped, so the
    // corners sit at the bottom.
    wxPoint outline[6];
    if (bottom)
    {
        outline[0] = wxPoint(x, y);
        outline[1] = wxPoint(x, y + h - 6);
        outline[2] = wxPoint(x + 2, y + h - 4);
        outline[3] = wxPoint(x + w - 2, y + h - 4);
        outline[4] = wxPoint(x + w, y + h - 6);
        outline[5] = wxPoint(x + w, y);
    }
    else
    {
        outline[0] = wxPoint(x, y + h - 4);
        outline[1] = wxPoint(x, y + 2);
        outline[2] = wxPoint(x + 2, y);
        outline[3] = wxPoint(x + w - 2, y);
        outline[4] = wxPoint(x + w, y + 2);
        outline[5] = wxPoint(x + w, y + h - 4);
    }
    // Point 1's y plus half the gap to point 0 is the midpoint between those two points in both
    // orientations, because the height is negative for bottom tabs. For top tabs with h = 27, the
    // offset is y+2 and the height is 21.
    const int drawnOffset = outline[1].y;
    const int drawnHeight = outline[0].y - outline[1].y;

    // The active tab is filled with the face colour, then white starting one pixel further right,
    // two face-coloured corner dots, and a face-to-white gradient over its lower half.
    if (page.active)
    {
        dc.SetPen(m_baseColourPen);
        dc.SetBrush(m_baseColourBrush);
        dc.DrawRectangle(x + 1, y + 1, w - 1, h - 4);
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(x + 2, y + 1, w - 3, h - 4);
        dc.SetPen(m_baseColourPen);
        dc.DrawPoint(x + 2, y + 1);
        dc.DrawPoint(x + w - 2, y + 1);
        const wxRect shine(x + 2, y + h / 2 - 2, w - 2, h / 2);
        dc.GradientFillLinear(shine, m_baseColour, *wxWHITE, wxNORTH);
    }
    else
    {
        // The upper part gets a gradient between the face colour lightened to 160 and the face
        // colour. The rectangle is then moved down by its height less one and filled plain,
        // overlapping the gradient by a pixel.
        wxRect upper(x + 3, y + 2, w - 4, (h - 3) / 2 - 1);
        dc.GradientFillLinear(upper, velColourAtLightness(m_baseColour, 160), m_baseColour,
                              wxNORTH);
        upper.y += upper.height - 1;
        dc.SetPen(m_baseColourPen);
        dc.SetBrush(m_baseColourBrush);
        dc.DrawRectangle(upper);
    }

    dc.SetPen(m_borderPen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawPolygon(6, outline);

    if (page.active)
    {
        // Hides the upper of the tab row's two base lines under the active tab.
        if (bottom)
            dc.SetPen(wxPen(velColourAtLightness(m_baseColour, 170)));
        else
            dc.SetPen(m_baseColourPen);
        // Drawn along the polygon's closing side, from one pixel right of point 0 to point 5.
        dc.DrawLine(outline[0].x + 1, outline[0].y, outline[5].x, outline[5].y);
    }

    // The same width, 0 when the button is hidden, is taken from the caption's room below.
    const int closeWidth =
        closeButtonState != wxAUI_BUTTON_STATE_HIDDEN ? m_activeCloseBmp.GetWidth() : 0;
    const wxBitmap bitmap = velBitmapOf(page.bitmap, wnd);
    // The caption starts 8 pixels in, or after the bitmap plus 3 pixels when there is one; a
    // 16-pixel bitmap moves it to x + 27.
    int textX = x + 8;
    const int bitmapX = x + 8;
    const int bitmapY =
        bitmap.IsOk() ? drawnOffset + drawnHeight / 2 - bitmap.GetHeight() / 2 : 0;
    if (bitmap.IsOk())
    {
        dc.DrawBitmap(bitmap, bitmapX, bitmapY, true);
        textX += bitmap.GetWidth() + 3;
    }

    const int textY = drawnOffset + drawnHeight / 2 - textHeight / 2 - 1;
    // The room is the tab width less the caption's offset and the close button. velChopText
    // measures with the font set on dc above, which is bold only for the active page.
    const wxString shown =
        velChopText(page.caption, w - (textX - x) - closeWidth,
                    [&dc](const wxString& text) { return dc.GetTextExtent(text).x; });
    dc.DrawText(shown, textX, textY);

    // The focus rectangle appears only on the active tab while the notebook's window has keyboard
    // focus. It wraps the text, the bitmap or both, grown by 2 pixels on each side, and is skipped
    // when there is neither.
    if (page.active && wnd && wxWindow::FindFocus() == wnd)
    {
        const bool hasText = !page.caption.empty();
        const wxRect textRect(textX, textY, selectedWidth, selectedHeight);
        const wxRect bitmapRect = bitmap.IsOk()
                                      ? wxRect(bitmapX, bitmapY, bitmap.GetWidth(),
                                               bitmap.GetHeight())
                                      : wxRect();
        wxRect focus;
        if (hasText && bitmap.IsOk())
            focus = textRect.Union(bitmapRect);
        else if (hasText)
            focus = textRect;
        else if (bitmap.IsOk())
            focus = bitmapRect;
        if (!focus.IsEmpty())
        {
            focus.Inflate(2, 2);
            wxRendererNative::Get().DrawFocusRect(wnd, dc, focus, 0);
        }
    }

    // The lit bitmap shows while the button is hovered or pressed, the dim one otherwise; pressing
    // shifts it one pixel down and right. The rectangle drawn is passed back through
    // outButtonRect.
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
    {
        const bool lit = closeButtonState == wxAUI_BUTTON_STATE_HOVER ||
                         closeButtonState == wxAUI_BUTTON_STATE_PRESSED;
        const wxBitmap& closeBmp = lit ? m_activeCloseBmp : m_disabledCloseBmp;
        wxRect rect(x + w - closeWidth - 1, y + h / 2 - closeBmp.GetHeight() / 2, closeWidth,
                    h);
        if (closeButtonState == wxAUI_BUTTON_STATE_PRESSED)
            rect.Offset(1, 1);
        dc.DrawBitmap(closeBmp, rect.x, rect.y, true);
        if (outButtonRect)
            *outButtonRect = rect;
    }

    // outTabRect gets the unclipped tab rectangle. The clipping region is then removed, so later
    // drawing on dc is not cut off.
    if (outTabRect)
        *outTabRect = wxRect(x, y, w, h);
    dc.DestroyClippingRegion();
}

// Picks the active or disabled bitmap for the four button ids handled. Any other id draws nothing
// and leaves outRect untouched. wxLEFT puts the bitmap at inRect's left edge; any other
// orientation puts it flush right.
void velAuiTabArt::DrawButton(wxDC& dc, wxWindow*, const wxRect& inRect, int bitmapId,
                              int buttonState, int orientation, wxRect* outRect)
{
    const bool disabled = (buttonState & wxAUI_BUTTON_STATE_DISABLED) != 0;
    wxBitmap bitmap;
    switch (bitmapId)
    {
    case wxAUI_BUTTON_CLOSE:
        bitmap = disabled ? m_disabledCloseBmp : m_activeCloseBmp;
        break;
    case wxAUI_BUTTON_LEFT:
        bitmap = disabled ? m_disabledLeftBmp : m_activeLeftBmp;
        break;
    case wxAUI_BUTTON_RIGHT:
        bitmap = disabled ? m_disabledRightBmp : m_activeRightBmp;
        break;
    case wxAUI_BUTTON_WINDOWLIST:
        bitmap = disabled ? m_disabledWindowListBmp : m_activeWindowListBmp;
        break;
    default:
        return;
    }
    if (!bitmap.IsOk())
        return;

    wxRect rect(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
    rect.x = orientation == wxLEFT ? inRect.x : inRect.x + inRect.width - bitmap.GetWidth();
    rect.y = (inRect.y + inRect.height) / 2 - bitmap.GetHeight() / 2;
    if (buttonState == wxAUI_BUTTON_STATE_PRESSED)
        rect.Offset(1, 1);
    dc.DrawBitmap(bitmap, rect.x, rect.y, true);
    if (outRect)
        *outRect = rect;
}

// Opens the menu at the mouse's x, just below the window's client area. A temporary handler on the
// window records the chosen id while PopupMenu blocks, and PopEventHandler(true) deletes it. A
// dismissed menu leaves -1, so the result is -1.
int velAuiTabArt::ShowDropDown(wxWindow* wnd, const wxAuiNotebookPageArray& pages, int activeIdx)
{
    std::unique_ptr<wxMenu> menu = velNewWindowListMenu(pages, activeIdx);
    const wxPoint mouse = wnd->ScreenToClient(::wxGetMousePosition());
    const wxRect client = wnd->GetClientRect();
    const wxPoint where(mouse.x, client.y + client.height);

    auto* handler = new velWindowListHandler;
    wnd->PushEventHandler(handler);
    wnd->PopupMenu(menu.get(), where);
    const int commandId = handler->commandId();
    wnd->PopEventHandler(true);
    return velWindowListChoice(commandId);
}

// This indent is also subtracted from the free width that SetSizingInfo shares among fixed-width
// tabs.
int velAuiTabArt::GetIndentSize()
{
    return 5;
}

int velAuiTabArt::GetBorderWidth(wxWindow*)
{
    return 0;
}

int velAuiTabArt::GetAdditionalBorderSpace(wxWindow*)
{
    return 0;
}

// Returns the tallest tab's height plus 2, or 2 with no pages. A fully specified required bitmap
// size decides alone; otherwise the result is the tallest of a tab without a bitmap and a tab with
// each page's bitmap.
int velAuiTabArt::GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                                     const wxSize& requiredBmpSize)
{
    if (pages.GetCount() == 0)
        return 2;
    // Every tab is measured with the same caption: the text once, then only the bitmaps differ.
    wxClientDC dc(wnd);
    dc.SetFont(m_measuringFont);
    wxCoord unused = 0;
    wxCoord textHeight = 0;
    dc.GetTextExtent("ABCDEFXj", &unused, &textHeight);
    velTabMeasure measure;
    measure.textHeight = textHeight;
    // One measure is reused, so only the bitmap fields change between calls. No bitmap gives width
    // -1, so velComputeTabSize skips the bitmap: text 13 high gives 23, and a 24-pixel bitmap
    // gives 34, so the call returns 36.
    const auto heightWith = [&measure](const wxBitmap& bitmap) {
        measure.bitmapWidth = bitmap.IsOk() ? bitmap.GetWidth() : -1;
        measure.bitmapHeight = bitmap.IsOk() ? bitmap.GetHeight() : 0;
        return velComputeTabSize(measure).height;
    };
    if (requiredBmpSize.IsFullySpecified())
        return heightWith(velBitmapOf(wxBitmapBundle(wxBitmap(requiredBmpSize)), wnd)) + 2;
    int highest = heightWith(wxBitmap());
    for (size_t i = 0; i < pages.GetCount(); ++i)
    {
        const wxBitmapBundle& bitmap = pages.Item(i).bitmap;
        if (bitmap.IsOk())
            highest = std::max(highest, heightWith(velBitmapOf(bitmap, wnd)));
    }
    return highest + 2;
}
