/*
 * Tests velAuiTabArt, the tab painter for AUI notebooks, through its defaults, cloning, sizing
 * arithmetic and the pixels it draws. Sizes follow from SetSizingInfo, the flags and the measuring
 * font. Drawing tests paint into a velTestCanvas whose untouched pixels keep the canvas
 * background, so reading a pixel tells whether something was drawn and in which colour. Colours
 * are compared as RGB strings, and the window-list menu and best tab height are checked against
 * pages made by velPage.
 */
#include "velAUI/velAuiTabArt.h"
#include "velTestCanvas.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <memory>

namespace
{
using velCanvas = velTestCanvas;
// The colour a canvas starts with; a pixel still in this colour was not painted.
const wxColour velProbeBackground = velTestCanvas::background();

// Builds a page with no window and no hover; the art calls here read only its caption, active flag
// and bitmap.
wxAuiNotebookPage velPage(const wxString& caption, bool active)
{
    wxAuiNotebookPage page;
    page.window = nullptr;
    page.caption = caption;
    page.active = active;
    page.hover = false;
    return page;
}

std::string velRgb(const wxColour& colour)
{
    return velTestCanvas::velRgb(colour);
}

TEST(velAuiTabArt, StartsWithBoldSelectedFontAndDefaultSizing)
{
    velAuiTabArt art;
    EXPECT_EQ(art.getNormalFont(), *wxNORMAL_FONT);
    EXPECT_EQ(art.getSelectedFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // By default tabs are measured with the bold selected font, so a tab is sized for a bold
    // caption whether it is active or not.
    EXPECT_EQ(art.getMeasuringFont(), art.getSelectedFont());
    EXPECT_EQ(art.getFixedTabWidth(), 100);
    EXPECT_EQ(art.getTabCtrlHeight(), 0);
    EXPECT_EQ(art.GetIndentSize(), 5);
    EXPECT_EQ(art.GetBorderWidth(nullptr), 0);
    EXPECT_EQ(art.GetAdditionalBorderSpace(nullptr), 0);
}

TEST(velAuiTabArt, CloneCopiesTheFontsOnly)
{
    velAuiTabArt art;
    const wxFont big = wxNORMAL_FONT->Scaled(2.0f);
    art.SetNormalFont(big);
    art.SetMeasuringFont(big);
    art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH | wxAUI_NB_BOTTOM);
    art.SetSizingInfo(wxSize(1000, 30), 3);
    // Clone keeps the normal, measuring and selected fonts, but its flags, fixed width and height
    // are back at their defaults.
    std::unique_ptr<velAuiTabArt> clone(static_cast<velAuiTabArt*>(art.Clone()));
    EXPECT_EQ(clone->getNormalFont(), big);
    EXPECT_EQ(clone->getMeasuringFont(), big);
    EXPECT_EQ(clone->getSelectedFont(), art.getSelectedFont());
    EXPECT_EQ(clone->getFlags(), 0u);
    EXPECT_EQ(clone->getFixedTabWidth(), 100);
    EXPECT_EQ(clone->getTabCtrlHeight(), 0);
}

TEST(velAuiTabArt, SizingInfoCountsTheShownButtons)
{
    velAuiTabArt art;
    art.SetSizingInfo(wxSize(1000, 28), 3);
    // 991 / 3 would give 330, but the fixed width is capped at 220, as the geometry cases show.
    EXPECT_EQ(art.getFixedTabWidth(), 220);
    EXPECT_EQ(art.getTabCtrlHeight(), 28);

    art.SetSizingInfo(wxSize(1000, 28), 6);
    EXPECT_EQ(art.getFixedTabWidth(), 165);  // 991 / 6
    // The close and window-list buttons each take 16 pixels from the width before it is divided.
    art.SetFlags(wxAUI_NB_CLOSE_BUTTON | wxAUI_NB_WINDOWLIST_BUTTON);
    art.SetSizingInfo(wxSize(1000, 28), 6);
    EXPECT_EQ(art.getFixedTabWidth(), 159);  // (991 - 16 - 16) / 6
}

TEST(velAuiTabArt, TabSizeMeasuresWithTheMeasuringFont)
{
    velAuiTabArt art;
    velCanvas canvas(10, 10);
    wxDC& dc = canvas.dc();
    dc.SetFont(art.getMeasuringFont());
    const wxSize caption = dc.GetTextExtent("Journal");
    const int textHeight = dc.GetTextExtent("ABCDEFXj").y;
    int extent = 0;

    // Without a bitmap or a shown close button, the width is the caption plus 16 and the height is
    // a reference string's height plus 10; the extent equals the width.
    wxSize size = art.GetTabSize(dc, nullptr, "Journal", wxBitmapBundle(), true,
                                 wxAUI_BUTTON_STATE_HIDDEN, &extent);
    EXPECT_EQ(size, wxSize(caption.x + 16, textHeight + 10));
    EXPECT_EQ(extent, size.x);

    // A 20x40 bitmap adds 3 + 20 + 3 and a normal close button adds 16; the height becomes the
    // bitmap's 40 plus 10.
    size = art.GetTabSize(dc, nullptr, "Journal", wxBitmapBundle(wxBitmap(20, 40)), false,
                          wxAUI_BUTTON_STATE_NORMAL, &extent);
    EXPECT_EQ(size, wxSize(caption.x + 16 + 3 + 20 + 3 + 16, 50));

    // With fixed width on, the 220 from SetSizingInfo replaces the measured width and the extent.
    art.SetFlags(wxAUI_NB_TAB_FIXED_WIDTH);
    art.SetSizingInfo(wxSize(1000, 28), 3);
    size = art.GetTabSize(dc, nullptr, "Journal", wxBitmapBundle(), true,
                          wxAUI_BUTTON_STATE_HIDDEN, &extent);
    EXPECT_EQ(size.x, 220);
    EXPECT_EQ(extent, 220);
}

TEST(velAuiTabArt, ActiveTabKeepsTheSystemFaceColour)
{
    velAuiTabArt art;
    art.SetColour(*wxRED);
    art.SetActiveColour(*wxRED);
    art.SetSizingInfo(wxSize(300, 30), 1);
    velCanvas canvas(300, 40);
    const wxAuiNotebookPage page = velPage("Journal", true);
    wxRect tabRect;
    wxRect buttonRect;
    int extent = 0;
    // Red tab and active colours are set, yet the active tab keeps the system face colour; the tab
    // is placed in the last 27 of the row's 30 pixels.
    art.DrawTab(canvas.dc(), nullptr, page, wxRect(0, 0, 300, 30), wxAUI_BUTTON_STATE_HIDDEN,
                &tabRect, &buttonRect, &extent);
    EXPECT_EQ(tabRect.x, 0);
    EXPECT_EQ(tabRect.y, 3);  // 30 - (30 - 3)
    EXPECT_EQ(tabRect.height, 27);
    EXPECT_EQ(tabRect.width, extent);

    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    // The column inside the outline is the face colour, the next one white.
    EXPECT_EQ(velRgb(canvas.at(1, 8)), velRgb(face));
    EXPECT_EQ(velRgb(canvas.at(2, 8)), velRgb(*wxWHITE));
    // The outline is drawn in the face colour at lightness 75.
    EXPECT_EQ(velRgb(canvas.at(0, 8)), velRgb(velColourAtLightness(face, 75)));
    // Nothing is drawn past the clipped height.
    EXPECT_EQ(velRgb(canvas.at(1, 3 + 27 - 2)), velRgb(velProbeBackground));
}

TEST(velAuiTabArt, CloseButtonOfATabIsLitWhenHovered)
{
    velAuiTabArt art;
    art.SetSizingInfo(wxSize(300, 30), 1);
    const wxAuiNotebookPage page = velPage("Journal", false);
    // An inactive tab in each button state: normal paints the close glyph light blue, hover and
    // pressed paint it sky blue, and pressed moves the button one pixel right and down.
    const wxColour sky("SKY BLUE");
    const wxColour light("LIGHT BLUE");
    struct Case
    {
        int state;
        wxColour expected;
        int shift;
    };
    const Case cases[] = {
        {wxAUI_BUTTON_STATE_NORMAL, light, 0},
        {wxAUI_BUTTON_STATE_HOVER, sky, 0},
        {wxAUI_BUTTON_STATE_PRESSED, sky, 1},
    };
    for (const auto& c : cases)
    {
        velCanvas canvas(300, 40);
        wxRect tabRect;
        wxRect buttonRect;
        int extent = 0;
        art.DrawTab(canvas.dc(), nullptr, page, wxRect(0, 0, 300, 30), c.state, &tabRect,
                    &buttonRect, &extent);
        // x + w - 16 - 1, y + h / 2 - 8
        EXPECT_EQ(buttonRect.x, tabRect.width - 17 + c.shift) << c.state;
        // Here 3 is the tab's top, 13 is half its height of 27 rounded down, and 8 is half the
        // 16-pixel glyph.
        EXPECT_EQ(buttonRect.y, 3 + 13 - 8 + c.shift) << c.state;
        EXPECT_EQ(buttonRect.width, 16);
        // The button rectangle is 16 wide but keeps the tab's full height of 27.
        EXPECT_EQ(buttonRect.height, 27);
        // Row 4 of the close glyph paints its pixels 3 and 4.
        EXPECT_EQ(velRgb(canvas.at(buttonRect.x + 3, buttonRect.y + 4)), velRgb(c.expected))
            << c.state;
    }
}

TEST(velAuiTabArt, ButtonsArePlacedByOrientationAndMasked)
{
    velAuiTabArt art;
    const wxColour sky("SKY BLUE");
    const wxColour light("LIGHT BLUE");
    struct Case
    {
        int id;
        int state;
        int orientation;
        wxPoint origin;
        wxPoint drawn;  // a painted pixel of the glyph
        wxColour expected;
    };
    // Right-side buttons sit at x 84, 16 in from the rect's right edge at 100, while the left
    // button starts at the rect's x of 20. Pressed adds one pixel to each coordinate, and only the
    // disabled arrow is light blue.
    const Case cases[] = {
        {wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, {84, 12}, {3, 4}, sky},
        {wxAUI_BUTTON_LEFT, wxAUI_BUTTON_STATE_DISABLED, wxLEFT, {20, 12}, {4, 7}, light},
        {wxAUI_BUTTON_RIGHT, wxAUI_BUTTON_STATE_PRESSED, wxRIGHT, {85, 13}, {9, 7}, sky},
        {wxAUI_BUTTON_WINDOWLIST, wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, {84, 12}, {7, 11}, sky},
    };
    for (const auto& c : cases)
    {
        velCanvas canvas(120, 60);
        wxRect out;
        // (10 + 30) / 2 - 8 = 12
        art.DrawButton(canvas.dc(), nullptr, wxRect(20, 10, 80, 30), c.id, c.state,
                       c.orientation, &out);
        EXPECT_EQ(out, wxRect(c.origin, wxSize(16, 16))) << c.id;
        EXPECT_EQ(velRgb(canvas.at(out.x + c.drawn.x, out.y + c.drawn.y)), velRgb(c.expected))
            << c.id;
        // The glyph's top-left pixel stays background, so the glyph is masked rather than drawn as
        // a filled square.
        EXPECT_EQ(velRgb(canvas.at(out.x, out.y)), velRgb(velProbeBackground)) << c.id;
    }

    velCanvas canvas(120, 60);
    wxRect untouched(1, 2, 3, 4);
    // A pin button is not drawn, and the out rectangle keeps its previous value.
    art.DrawButton(canvas.dc(), nullptr, wxRect(20, 10, 80, 30), wxAUI_BUTTON_PIN,
                   wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, &untouched);
    EXPECT_EQ(untouched, wxRect(1, 2, 3, 4));
}

TEST(velAuiTabArt, BorderIsNotDrawn)
{
    velAuiTabArt art;
    velCanvas canvas(50, 50);
    // DrawBorder leaves even the corners of its rectangle unpainted.
    art.DrawBorder(canvas.dc(), nullptr, wxRect(0, 0, 50, 50));
    EXPECT_EQ(velRgb(canvas.at(0, 0)), velRgb(velProbeBackground));
    EXPECT_EQ(velRgb(canvas.at(49, 49)), velRgb(velProbeBackground));
}

TEST(velAuiTabArt, BackgroundBaseLineFollowsTheTabSide)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    velAuiTabArt art;
    {
        velCanvas canvas(100, 30);
        art.DrawBackground(canvas.dc(), nullptr, wxRect(0, 0, 100, 30));
        // With tabs on top, a strip near the bottom holds the face colour, and the gradient's top
        // row is allowed 3 per channel of rounding.
        EXPECT_EQ(velRgb(canvas.at(50, 27)), velRgb(face));  // inside the bottom strip
        // The gradient starts from the face colour at lightness 90.
        const wxColour top = canvas.at(50, 0);
        const wxColour expected = velColourAtLightness(face, 90);
        EXPECT_NEAR(top.Red(), expected.Red(), 3);
        EXPECT_NEAR(top.Green(), expected.Green(), 3);
        EXPECT_NEAR(top.Blue(), expected.Blue(), 3);
    }
    // With tabs at the bottom, the top row carries a line at lightness 75 and row 2 lightness 170.
    art.SetFlags(wxAUI_NB_BOTTOM);
    {
        velCanvas canvas(100, 30);
        art.DrawBackground(canvas.dc(), nullptr, wxRect(0, 0, 100, 30));
        EXPECT_EQ(velRgb(canvas.at(50, 2)), velRgb(velColourAtLightness(face, 170)));
        EXPECT_EQ(velRgb(canvas.at(50, 0)), velRgb(velColourAtLightness(face, 75)));
    }
}

TEST(velAuiTabArt, WindowListMenuChecksTheActivePage)
{
    wxAuiNotebookPageArray pages;
    pages.Add(velPage("Journal", false));
    pages.Add(velPage("Balance", true));
    pages.Add(velPage("", false));
    // Item ids are 1000 plus the page index, only index 1 is checked, and an empty caption gets a
    // single space as its label.
    std::unique_ptr<wxMenu> menu = velNewWindowListMenu(pages, 1);
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    const int ids[] = {1000, 1001, 1002};
    const bool checked[] = {false, true, false};
    const char* labels[] = {"Journal", "Balance", " "};
    for (int i = 0; i < 3; ++i)
    {
        const wxMenuItem* item = menu->FindItemByPosition(static_cast<size_t>(i));
        EXPECT_EQ(item->GetId(), ids[i]);
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_EQ(item->IsChecked(), checked[i]) << i;
        EXPECT_EQ(item->GetItemLabel(), labels[i]);
    }

    // An index of -1 leaves every item unchecked.
    std::unique_ptr<wxMenu> none = velNewWindowListMenu(pages, -1);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(none->FindItemByPosition(i)->IsChecked());
}

TEST(velAuiTabArt, BestHeightFitsEveryTab)
{
    wxFrame frame(nullptr, wxID_ANY, "tabs");
    velAuiTabArt art;
    wxAuiNotebookPageArray pages;
    // With no pages the best height is 2.
    EXPECT_EQ(art.GetBestTabCtrlSize(&frame, pages, wxDefaultSize), 2);

    wxMemoryDC measure;
    measure.SetFont(art.getMeasuringFont());
    const int textHeight = measure.GetTextExtent("ABCDEFXj").y;
    pages.Add(velPage("Journal", true));
    // One tab needs the text height plus 12; a required size of 48 takes the text's place because
    // it is taller.
    EXPECT_EQ(art.GetBestTabCtrlSize(&frame, pages, wxDefaultSize), textHeight + 12);
    EXPECT_EQ(art.GetBestTabCtrlSize(&frame, pages, wxSize(16, 48)), 48 + 12);

    // The tallest bitmap counts wherever its tab is; a required size stands for every bitmap.
    for (const char* caption : {"Banque", "Caisse", "Ventes"})
        pages.Add(velPage(caption, false));
    wxAuiNotebookPage tall = velPage("Achats", false);
    tall.bitmap = wxBitmapBundle(wxBitmap(16, textHeight + 20));
    pages.Insert(tall, 2);
    // The tall bitmap in third place raises the height to its own textHeight + 20, plus 12. A
    // required 16x8 size stands in for that bitmap, so the text height wins again.
    EXPECT_EQ(art.GetBestTabCtrlSize(&frame, pages, wxDefaultSize), textHeight + 20 + 12);
    EXPECT_EQ(art.GetBestTabCtrlSize(&frame, pages, wxSize(16, 8)), textHeight + 12);
}
} // namespace
