/*
 * Tests the two ribbon art providers, wxRibbonMetroArtProvider and wxRibbonOffice2010ArtProvider.
 * The palettes are read through GetColour, and the protected members are read through the velProbe
 * subclass. The tests also cover how colour schemes change entries, the metrics and fonts both
 * providers share, and drawing onto a velTestCanvas whose pixels are then sampled. velSampleRibbon
 * builds a real frame and ribbon, so the drawing calls get real bar, page and panel windows.
 * Colours are compared as velRgb strings, so a failure prints readable values.
 */
#include "velRibbon/wxRibbonMetroArtProvider.h"
#include "velRibbon/wxRibbonOffice2010ArtProvider.h"
#include "velTestCanvas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>

#include <memory>
#include <string>

namespace
{
// Colours are turned into strings so that EXPECT_EQ prints both sides when they differ.
std::string velRgb(const wxColour& colour)
{
    return velTestCanvas::velRgb(colour);
}

// Gives the same level to red, green and blue. Callers pass 0 to 255, which fits the unsigned char
// casts.
std::string velGrey(int level)
{
    return velRgb(wxColour(static_cast<unsigned char>(level), static_cast<unsigned char>(level),
                           static_cast<unsigned char>(level)));
}

// Reads the palette entries that the library exposes through neither GetColour nor SetColour.
template <typename Provider> class velProbe : public Provider
{
public:
    // Builds the provider with the same argument the tests pass when they build one directly.
    velProbe() : Provider(true) {}
    // The members are protected in the provider. The "this->" is needed because the base is a
    // template parameter, so unqualified names would not be looked up in it.
    wxColour toolBackground() const { return this->m_tool_background_colour; }
    wxColour toolBackgroundGradient() const { return this->m_tool_background_gradient_colour; }
    wxColour toolHoverBackground() const { return this->m_tool_hover_background_colour; }
    wxColour toolHoverBackgroundTop() const { return this->m_tool_hover_background_top_colour; }
    wxColour toolActiveBackground() const { return this->m_tool_active_background_colour; }
    wxColour hoveredExtensionBrush() const
    {
        return this->m_panel_hover_button_background_brush.GetColour();
    }
    double separatorVisibility() const { return this->m_cached_tab_separator_visibility; }
};

// These are the entries of a freshly built provider with its default scheme and white primary. The
// probe is a separate instance built the same way, so its tool and hover-brush entries are
// defaults too. Its hover entries equal the button-bar hover colour (232, 239, 247).
TEST(velRibbonMetroArt, DefaultPaletteIsGreyFromTheWhitePrimary)
{
    const wxRibbonMetroArtProvider art(true);
    struct Case
    {
        int id;
        std::string expected;
    };
    const Case cases[] = {
        {wxRIBBON_ART_TAB_LABEL_COLOUR, velGrey(86)},
        {wxRIBBON_ART_PANEL_LABEL_COLOUR, velGrey(96)},
        {wxRIBBON_ART_BUTTON_BAR_LABEL_COLOUR, velGrey(58)},
        {wxRIBBON_ART_TAB_SEPARATOR_GRADIENT_COLOUR, velGrey(165)},
        {wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_COLOUR, velGrey(255)},  // clamped
        {wxRIBBON_ART_PANEL_ACTIVE_BACKGROUND_GRADIENT_COLOUR, velGrey(224)},
        {wxRIBBON_ART_PANEL_BUTTON_FACE_COLOUR, velGrey(152)},  // 0.83 - 0.23 is under 0.6
        {wxRIBBON_ART_PANEL_MINIMISED_LABEL_COLOUR, velGrey(86)},
        {wxRIBBON_ART_PAGE_BORDER_COLOUR, velRgb(wxColour(218, 219, 220))},
        {wxRIBBON_ART_PAGE_BACKGROUND_COLOUR, velRgb(wxColour(245, 246, 247))},
        {wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR, velGrey(254)},
        {wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR, velGrey(253)},
        {wxRIBBON_ART_PANEL_BORDER_COLOUR, velRgb(wxColour(226, 227, 228))},
        {wxRIBBON_ART_BUTTON_BAR_ACTIVE_BORDER_COLOUR, velRgb(wxColour(102, 167, 232))},
        {wxRIBBON_ART_BUTTON_BAR_ACTIVE_BACKGROUND_COLOUR, velRgb(wxColour(209, 232, 255))},
        {wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR, velRgb(wxColour(232, 239, 247))},
        {wxRIBBON_ART_GALLERY_BUTTON_HOVER_BACKGROUND_COLOUR, velRgb(wxColour(232, 239, 247))},
        {wxRIBBON_ART_TOOLBAR_BORDER_COLOUR, velRgb(wxColour(164, 206, 249))},
        {wxRIBBON_ART_TOOLBAR_HOVER_BORDER_COLOUR, velRgb(wxColour(164, 206, 249))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velRgb(art.GetColour(c.id)), c.expected) << "art colour " << c.id;

    const velProbe<wxRibbonMetroArtProvider> probe;
    EXPECT_EQ(velRgb(probe.toolBackground()), velRgb(wxColour(232, 239, 247)));
    EXPECT_EQ(velRgb(probe.toolHoverBackground()), velRgb(wxColour(232, 239, 247)));
    EXPECT_EQ(velRgb(probe.toolBackgroundGradient()), velRgb(*wxRED));
    EXPECT_EQ(velRgb(probe.hoveredExtensionBrush()), velRgb(wxColour(232, 239, 247)));
    EXPECT_EQ(probe.separatorVisibility(), -10.0);
}

// The default scheme answered back is white, (120, 174, 229) and black. The Office2010 provider
// answers its own secondary, (255, 223, 114), which shows the two providers keep separate
// defaults.
TEST(velRibbonMetroArt, SchemeColoursAreStoredAndAnswered)
{
    wxRibbonMetroArtProvider art(true);
    wxColour primary, secondary, tertiary;
    art.GetColourScheme(&primary, &secondary, &tertiary);
    EXPECT_EQ(velRgb(primary), velRgb(*wxWHITE));
    EXPECT_EQ(velRgb(secondary), velRgb(wxColour(120, 174, 229)));
    EXPECT_EQ(velRgb(tertiary), velRgb(*wxBLACK));
    art.GetColourScheme(nullptr, &secondary, nullptr);  // null outputs are left out

    wxRibbonOffice2010ArtProvider office(true);
    office.GetColourScheme(&primary, &secondary, &tertiary);
    EXPECT_EQ(velRgb(secondary), velRgb(wxColour(255, 223, 114)));
}

TEST(velRibbonMetroArt, ColoursLeftAloneKeepTheLibraryDefaults)
{
    const wxRibbonMSWArtProvider library(true);
    wxRibbonMetroArtProvider art(true);
    const int untouched[] = {
        wxRIBBON_ART_PAGE_HOVER_BACKGROUND_TOP_COLOUR,
        wxRIBBON_ART_PAGE_HOVER_BACKGROUND_COLOUR,
        wxRIBBON_ART_PANEL_HOVER_LABEL_COLOUR,
        wxRIBBON_ART_PAGE_TOGGLE_FACE_COLOUR,
        wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR,
        wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_TOP_COLOUR,
    };
    // Two schemes of different colours are applied in turn. An entry equal to the library value
    // after both was left alone by both calls, not matched by chance.
    art.SetColourScheme(wxColour(40, 90, 160), wxColour(200, 30, 30), *wxBLACK);
    art.SetColourScheme(wxColour(10, 200, 10), wxColour(30, 30, 200), *wxBLACK);
    for (int id : untouched)
        EXPECT_EQ(velRgb(art.GetColour(id)), velRgb(library.GetColour(id))) << "art colour " << id;

    // The tool hover top copies the button-bar entry the scheme leaves alone.
    const velProbe<wxRibbonMetroArtProvider> probe;
    // The probe is a new provider, not art, so this compares the default tool hover top with the
    // library's button-bar entry.
    EXPECT_EQ(velRgb(probe.toolHoverBackgroundTop()),
              velRgb(library.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_TOP_COLOUR)));
}

// The primary entries are sampled under the default scheme. A grey secondary then makes the
// secondary entries grey, which are kept. A red secondary must change every secondary entry from
// its grey value and leave every primary entry as first sampled.
TEST(velRibbonMetroArt, SecondaryColourReachesOnlyItsOwnEntries)
{
    wxRibbonMetroArtProvider art(true);
    const int primaryEntries[] = {wxRIBBON_ART_TAB_LABEL_COLOUR, wxRIBBON_ART_PANEL_LABEL_COLOUR,
                                  wxRIBBON_ART_GALLERY_BORDER_COLOUR,
                                  wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR};
    const int secondaryEntries[] = {wxRIBBON_ART_GALLERY_ITEM_BORDER_COLOUR,
                                    wxRIBBON_ART_GALLERY_BUTTON_ACTIVE_BACKGROUND_COLOUR,
                                    wxRIBBON_ART_GALLERY_BUTTON_ACTIVE_BACKGROUND_GRADIENT_COLOUR};
    std::vector<std::string> before;
    for (int id : primaryEntries)
        before.push_back(velRgb(art.GetColour(id)));

    // A grey secondary leaves the saturation deltas out: its entries stay grey.
    art.SetColourScheme(*wxWHITE, wxColour(120, 120, 120), *wxBLACK);
    for (int id : secondaryEntries)
    {
        const wxColour colour = art.GetColour(id);
        EXPECT_EQ(colour.Red(), colour.Green()) << "art colour " << id;
        EXPECT_EQ(colour.Green(), colour.Blue()) << "art colour " << id;
    }
    std::vector<std::string> greyed;
    for (int id : secondaryEntries)
        greyed.push_back(velRgb(art.GetColour(id)));

    art.SetColourScheme(*wxWHITE, wxColour(200, 40, 40), *wxBLACK);
    for (size_t i = 0; i < std::size(primaryEntries); ++i)
        EXPECT_EQ(velRgb(art.GetColour(primaryEntries[i])), before[i]);
    for (size_t i = 0; i < std::size(secondaryEntries); ++i)
        EXPECT_NE(velRgb(art.GetColour(secondaryEntries[i])), greyed[i]);
}

// Run for each provider type. A default-built provider must give these metrics, zero flags and the
// normal font for all three label fonts.
template <typename Provider> void velExpectSharedSetup()
{
    const Provider art(true);
    struct Case
    {
        int id;
        int expected;
    };
    const Case metrics[] = {
        {wxRIBBON_ART_TAB_SEPARATION_SIZE, 3},
        {wxRIBBON_ART_PAGE_BORDER_LEFT_SIZE, 2},
        {wxRIBBON_ART_PAGE_BORDER_TOP_SIZE, 1},
        {wxRIBBON_ART_PAGE_BORDER_RIGHT_SIZE, 2},
        {wxRIBBON_ART_PAGE_BORDER_BOTTOM_SIZE, 3},
        {wxRIBBON_ART_PANEL_X_SEPARATION_SIZE, 2},
        {wxRIBBON_ART_PANEL_Y_SEPARATION_SIZE, 1},
        {wxRIBBON_ART_TOOL_GROUP_SEPARATION_SIZE, 3},
        {wxRIBBON_ART_GALLERY_BITMAP_PADDING_LEFT_SIZE, 4},
        {wxRIBBON_ART_GALLERY_BITMAP_PADDING_RIGHT_SIZE, 4},
        {wxRIBBON_ART_GALLERY_BITMAP_PADDING_TOP_SIZE, 4},
        {wxRIBBON_ART_GALLERY_BITMAP_PADDING_BOTTOM_SIZE, 4},
    };
    for (const auto& c : metrics)
        EXPECT_EQ(art.GetMetric(c.id), c.expected) << "metric " << c.id;
    EXPECT_EQ(art.GetFlags(), 0);
    EXPECT_EQ(art.GetFont(wxRIBBON_ART_TAB_LABEL_FONT), *wxNORMAL_FONT);
    EXPECT_EQ(art.GetFont(wxRIBBON_ART_PANEL_LABEL_FONT), *wxNORMAL_FONT);
    EXPECT_EQ(art.GetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT), *wxNORMAL_FONT);
}

TEST(velRibbonArt, BothLooksShareMetricsFontsAndFlags)
{
    velExpectSharedSetup<wxRibbonMetroArtProvider>();
    velExpectSharedSetup<wxRibbonOffice2010ArtProvider>();
}

// The expected greys follow the level comments. 0.83 - 0.2 = 0.63 and 0.63 × 255 = 160.65, kept as
// 160. For the tool background, 0.86 × 255 = 219.3, kept as 219. The gallery button hover and
// toolbar border copy their button-bar sources, and those sources differ from the Metro values.
TEST(velRibbonOffice2010Art, DefaultPaletteDiffersWhereTheLookDoes)
{
    const wxRibbonOffice2010ArtProvider art(true);
    const wxRibbonMetroArtProvider metro(true);
    struct Case
    {
        int id;
        std::string expected;
    };
    const Case cases[] = {
        {wxRIBBON_ART_PAGE_BORDER_COLOUR, velGrey(160)},  // 0.83 - 0.2
        {wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_COLOUR, velGrey(255)},
        {wxRIBBON_ART_TAB_ACTIVE_BACKGROUND_GRADIENT_COLOUR, velGrey(255)},
        {wxRIBBON_ART_PAGE_BACKGROUND_TOP_COLOUR, velGrey(254)},
        {wxRIBBON_ART_PAGE_BACKGROUND_COLOUR, velRgb(wxColour(242, 244, 246))},
        {wxRIBBON_ART_PAGE_BACKGROUND_GRADIENT_COLOUR, velRgb(wxColour(229, 233, 238))},
        {wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR, velGrey(254)},
        {wxRIBBON_ART_PANEL_MINIMISED_BORDER_COLOUR, velRgb(*wxBLUE)},
        {wxRIBBON_ART_TAB_LABEL_COLOUR, velGrey(86)},
        {wxRIBBON_ART_PANEL_BUTTON_FACE_COLOUR, velGrey(152)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velRgb(art.GetColour(c.id)), c.expected) << "art colour " << c.id;

    // Copies take this look's values of their sources.
    EXPECT_EQ(velRgb(art.GetColour(wxRIBBON_ART_GALLERY_BUTTON_HOVER_BACKGROUND_COLOUR)),
              velRgb(art.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR)));
    EXPECT_EQ(velRgb(art.GetColour(wxRIBBON_ART_TOOLBAR_BORDER_COLOUR)),
              velRgb(art.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BORDER_COLOUR)));
    EXPECT_NE(velRgb(art.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR)),
              velRgb(metro.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR)));
    const velProbe<wxRibbonOffice2010ArtProvider> probe;
    EXPECT_EQ(velRgb(probe.toolHoverBackground()),
              velRgb(art.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_COLOUR)));
    EXPECT_EQ(velRgb(probe.toolHoverBackgroundTop()),
              velRgb(art.GetColour(wxRIBBON_ART_BUTTON_BAR_HOVER_BACKGROUND_TOP_COLOUR)));
    EXPECT_EQ(velRgb(probe.toolBackground()), velGrey(219));  // 0.83 + 0.03 = 0.86
    // The pressed tool colours are the Metro look's.
    const velProbe<wxRibbonMetroArtProvider> metroProbe;
    EXPECT_NE(velRgb(probe.toolActiveBackground()), velRgb(metroProbe.toolActiveBackground()));
}

// A frame with a ribbon of one page holding a panel of buttons and a panel of tools.
class velSampleRibbon
{
public:
    // The art provider is given to the bar after its pages are built and before Realize, so the
    // layout uses that provider's metrics. The second page gives the bar more than one tab. Every
    // window has a parent, so the frame holds them all and the bar holds the provider.
    explicit velSampleRibbon(wxRibbonArtProvider* art)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "ribbon", wxDefaultPosition, wxSize(640, 200));
        m_bar = new wxRibbonBar(m_frame, wxID_ANY);
        m_page = new wxRibbonPage(m_bar, wxID_ANY, "Home");
        m_panel = new wxRibbonPanel(m_page, wxID_ANY, "Journal");
        auto* buttons = new wxRibbonButtonBar(m_panel);
        const wxBitmap icon = velIcon(32, *wxBLUE);
        buttons->AddButton(wxID_NEW, "New", icon, "");
        buttons->AddDropdownButton(wxID_OPEN, "Open", icon);
        buttons->AddHybridButton(wxID_SAVE, "Save", icon);
        m_tools = new wxRibbonPanel(m_page, wxID_ANY, "Tools");
        auto* tools = new wxRibbonToolBar(m_tools);
        tools->AddTool(wxID_CUT, velIcon(16, *wxRED), "");
        tools->AddTool(wxID_COPY, velIcon(16, *wxRED), "");
        tools->AddSeparator();
        tools->AddHybridTool(wxID_PASTE, velIcon(16, *wxRED));
        new wxRibbonPage(m_bar, wxID_ANY, "Reports");
        m_bar->SetArtProvider(art);
        m_bar->Realize();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_bar, 0, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Layout();
    }
    // Deleting the frame also destroys its child windows, the ribbon bar among them.
    ~velSampleRibbon() { delete m_frame; }
    // Copying is deleted, so two objects never delete the same frame.
    velSampleRibbon(const velSampleRibbon&) = delete;
    velSampleRibbon& operator=(const velSampleRibbon&) = delete;

    // The bitmap is one solid square of the given colour and size.
    static wxBitmap velIcon(int size, const wxColour& colour)
    {
        wxImage image(size, size);
        image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
        return wxBitmap(image);
    }

    // These point to windows held by the frame and stay valid until the destructor runs.
    wxFrame* m_frame;
    wxRibbonBar* m_bar;
    wxRibbonPage* m_page;
    wxRibbonPanel* m_panel;
    wxRibbonPanel* m_tools;
};

// Sets every field DrawTab reads, with highlight off and the tab shown. A test that wants only a
// highlight changes that field afterwards.
wxRibbonPageTabInfo velTab(wxRibbonPage* page, const wxRect& rect, bool active, bool hovered)
{
    wxRibbonPageTabInfo tab;
    tab.rect = rect;
    tab.page = page;
    tab.active = active;
    tab.hovered = hovered;
    tab.highlight = false;
    tab.shown = true;
    return tab;
}

// The tab control background fills with 254 grey and draws the page border colour along its bottom
// row (row 29 of 30) across the full width. An active tab is filled with the page background and a
// hovered tab with 253 grey, both edged in the border colour at column 1. A tab that is neither
// draws nothing. A tab 2 pixels high draws nothing even when active. The page is filled with the
// page background colour, with the border colour at its bottom-right pixel.
TEST(velRibbonMetroArt, DrawsFlatTabsAndPage)
{
    auto* art = new wxRibbonMetroArtProvider(true);
    velSampleRibbon ribbon(art);
    art->SetFlags(0);  // no labels: the probes see only the fills
    const std::string background = velRgb(velTestCanvas::background());
    {
        velTestCanvas canvas(120, 40);
        art->DrawTabCtrlBackground(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 120, 30));
        EXPECT_EQ(canvas.rgb(60, 10), velGrey(254));
        EXPECT_EQ(canvas.rgb(1, 29), velRgb(wxColour(218, 219, 220)));  // full width
        EXPECT_EQ(canvas.rgb(118, 29), velRgb(wxColour(218, 219, 220)));
    }
    struct Case
    {
        bool active;
        bool hovered;
        std::string inside;
        std::string edge;
    };
    const Case tabs[] = {
        {true, false, velRgb(wxColour(245, 246, 247)), velRgb(wxColour(218, 219, 220))},
        {false, true, velGrey(253), velRgb(wxColour(218, 219, 220))},
        {false, false, background, background},
    };
    for (const auto& c : tabs)
    {
        velTestCanvas canvas(80, 30);
        art->DrawTab(canvas.dc(), ribbon.m_bar,
                     velTab(ribbon.m_page, wxRect(0, 0, 60, 24), c.active, c.hovered));
        EXPECT_EQ(canvas.rgb(20, 10), c.inside) << c.active << c.hovered;
        EXPECT_EQ(canvas.rgb(1, 10), c.edge) << c.active << c.hovered;  // square left side
        EXPECT_EQ(canvas.rgb(0, 10), background);
    }
    {
        velTestCanvas canvas(80, 30);
        art->DrawTab(canvas.dc(), ribbon.m_bar,
                     velTab(ribbon.m_page, wxRect(0, 0, 60, 2), true, true));
        EXPECT_EQ(canvas.rgb(20, 1), background);
    }
    {
        velTestCanvas canvas(100, 60);
        art->DrawPageBackground(canvas.dc(), ribbon.m_page, wxRect(0, 0, 100, 60));
        EXPECT_EQ(canvas.rgb(50, 5), velRgb(wxColour(245, 246, 247)));
        EXPECT_EQ(canvas.rgb(50, 58), velRgb(wxColour(245, 246, 247)));
        EXPECT_EQ(canvas.rgb(99, 59), velRgb(wxColour(218, 219, 220)));
    }
}

// Buttons are drawn at medium size. The active state fills (209, 232, 255) inside a (102, 167,
// 232) border, the hovered state fills the hover colour inside the toolbar border colour, and
// state 0 paints nothing. A toggled toggle button gets the active fill.
TEST(velRibbonMetroArt, DrawsFlatButtonsAndTools)
{
    auto* art = new wxRibbonMetroArtProvider(true);
    velSampleRibbon ribbon(art);
    const std::string background = velRgb(velTestCanvas::background());
    const wxBitmap icon = velSampleRibbon::velIcon(4, *wxRED);
    struct Case
    {
        long state;
        std::string fill;
        std::string border;
    };
    const Case buttons[] = {
        {wxRIBBON_BUTTONBAR_BUTTON_NORMAL_ACTIVE, velRgb(wxColour(209, 232, 255)),
         velRgb(wxColour(102, 167, 232))},
        {wxRIBBON_BUTTONBAR_BUTTON_NORMAL_HOVERED, velRgb(wxColour(232, 239, 247)),
         velRgb(wxColour(164, 206, 249))},
        {0, background, background},
    };
    for (const auto& c : buttons)
    {
        velTestCanvas canvas(80, 40);
        art->DrawButtonBarButton(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 70, 24),
                                 wxRIBBON_BUTTON_NORMAL,
                                 c.state | wxRIBBON_BUTTONBAR_BUTTON_MEDIUM, "", icon, icon);
        EXPECT_EQ(canvas.rgb(60, 4), c.fill) << c.state;
        EXPECT_EQ(canvas.rgb(0, 12), c.border) << c.state;
    }
    // A toggled toggle button looks pressed.
    {
        velTestCanvas canvas(80, 40);
        art->DrawButtonBarButton(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 70, 24),
                                 wxRIBBON_BUTTON_TOGGLE,
                                 wxRIBBON_BUTTONBAR_BUTTON_TOGGLED |
                                     wxRIBBON_BUTTONBAR_BUTTON_MEDIUM,
                                 "", icon, icon);
        EXPECT_EQ(canvas.rgb(60, 4), velRgb(wxColour(209, 232, 255)));
    }

    // Pressed and hovered tools look alike; a normal one gets no background.
    const long toolStates[] = {wxRIBBON_TOOLBAR_TOOL_NORMAL_ACTIVE,
                               wxRIBBON_TOOLBAR_TOOL_NORMAL_HOVERED};
    // Both active and hovered tools get the hover fill and the toolbar border, checked at the top
    // row and at the left column.
    for (long state : toolStates)
    {
        velTestCanvas canvas(40, 40);
        art->DrawTool(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 30, 30), icon,
                      wxRIBBON_BUTTON_NORMAL, state);
        EXPECT_EQ(canvas.rgb(15, 3), velRgb(wxColour(232, 239, 247))) << state;
        EXPECT_EQ(canvas.rgb(0, 15), velRgb(wxColour(164, 206, 249))) << state;
    }
    {
        velTestCanvas canvas(40, 40);
        art->DrawTool(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 30, 30), icon,
                      wxRIBBON_BUTTON_NORMAL, 0);
        EXPECT_EQ(canvas.rgb(15, 3), background);
        EXPECT_EQ(canvas.rgb(0, 15), background);
    }
    // The tool group separator: one column, light at the top, darker below.
    {
        // The separator lies in column 43, three pixels right of the 40-wide rect, and columns 42
        // and 44 keep the background. It is a gradient, so the top (row 5) and bottom (row 24) are
        // checked within 4 levels. Row 4 is untouched, so it starts below the top of the rect.
        velTestCanvas canvas(60, 40);
        art->DrawToolGroupBackground(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 40, 30));
        EXPECT_EQ(canvas.rgb(42, 15), background);
        EXPECT_EQ(canvas.rgb(44, 15), background);
        const wxColour top = canvas.at(43, 5);
        const wxColour bottom = canvas.at(43, 24);
        EXPECT_NEAR(top.Red(), 232, 4);
        EXPECT_NEAR(bottom.Red(), 178, 4);
        EXPECT_EQ(canvas.rgb(43, 4), background);
    }
}

// The rule's column is not fixed here, so columns 90 to 99 are scanned for the panel border colour
// at row 40. Column 1 keeps the page colour, so there is no left border.
TEST(velRibbonMetroArt, PanelHasOneRuleOnTheRight)
{
    auto* art = new wxRibbonMetroArtProvider(true);
    velSampleRibbon ribbon(art);
    velTestCanvas canvas(120, 100);
    art->DrawPanelBackground(canvas.dc(), ribbon.m_panel, wxRect(0, 0, 100, 90));
    // Page colour all over, the rule in the panel border colour on the right.
    EXPECT_EQ(canvas.rgb(50, 10), velRgb(wxColour(245, 246, 247)));
    bool ruleFound = false;
    for (int x = 90; x < 100 && !ruleFound; ++x)
        ruleFound = canvas.rgb(x, 40) == velRgb(wxColour(226, 227, 228));
    EXPECT_TRUE(ruleFound);
    EXPECT_EQ(canvas.rgb(1, 40), velRgb(wxColour(245, 246, 247)));  // no left border
}

// The page's bottom row is the 160 grey border. The top row (near 254) and row 75 (near 242 red,
// 246 blue) come from a shaded fill, so they are checked within 2 levels. The active tab is white
// with a border at column 1. Its corner pixel (1, 1) is cut back to the background, and at row 22
// the border reaches column 0 to meet the page border.
TEST(velRibbonOffice2010Art, DrawsShadedPageAndCutTabs)
{
    auto* art = new wxRibbonOffice2010ArtProvider(true);
    velSampleRibbon ribbon(art);
    art->SetFlags(0);
    const std::string background = velRgb(velTestCanvas::background());
    {
        velTestCanvas canvas(100, 100);
        art->DrawPageBackground(canvas.dc(), ribbon.m_page, wxRect(0, 0, 100, 100));
        EXPECT_EQ(canvas.rgb(50, 99), velGrey(160));  // the border line
        const wxColour upperTop = canvas.at(50, 0);
        const wxColour lowerTop = canvas.at(50, 75);
        EXPECT_NEAR(upperTop.Red(), 254, 2);
        EXPECT_NEAR(lowerTop.Red(), 242, 2);
        EXPECT_NEAR(lowerTop.Blue(), 246, 2);
    }
    const std::string border = velRgb(art->GetColour(wxRIBBON_ART_TAB_BORDER_COLOUR));
    {
        velTestCanvas canvas(80, 30);
        art->DrawTab(canvas.dc(), ribbon.m_bar,
                     velTab(ribbon.m_page, wxRect(0, 0, 60, 24), true, false));
        EXPECT_EQ(canvas.rgb(20, 10), velGrey(255));
        EXPECT_EQ(canvas.rgb(1, 10), border);
        EXPECT_EQ(canvas.rgb(1, 1), background);  // the cut corner
        EXPECT_EQ(canvas.rgb(0, 22), border);     // joins the page border
    }
    {
        // A tab only highlighted shows nothing of its own.
        velTestCanvas canvas(80, 30);
        wxRibbonPageTabInfo tab = velTab(ribbon.m_page, wxRect(0, 0, 60, 24), false, false);
        tab.highlight = true;
        art->DrawTab(canvas.dc(), ribbon.m_bar, tab);
        EXPECT_EQ(canvas.rgb(20, 10), background);
        EXPECT_EQ(canvas.rgb(1, 10), background);
    }
}

// A normal tool paints nothing. A hovered tool draws the toolbar border colour at its left column
// and fills its inside with something other than the background. In the panel background, a white
// pixel near the right edge appears on row 70 but not on row 10, so the band lies only in the
// lower part.
TEST(velRibbonOffice2010Art, ToolsAndPanelSeparator)
{
    auto* art = new wxRibbonOffice2010ArtProvider(true);
    velSampleRibbon ribbon(art);
    const std::string background = velRgb(velTestCanvas::background());
    const wxBitmap icon = velSampleRibbon::velIcon(4, *wxRED);
    {
        velTestCanvas canvas(40, 40);
        art->DrawTool(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 30, 30), icon,
                      wxRIBBON_BUTTON_NORMAL, 0);
        EXPECT_EQ(canvas.rgb(15, 5), background);
        EXPECT_EQ(canvas.rgb(0, 15), background);
    }
    {
        velTestCanvas canvas(40, 40);
        art->DrawTool(canvas.dc(), ribbon.m_bar, wxRect(0, 0, 30, 30), icon,
                      wxRIBBON_BUTTON_NORMAL, wxRIBBON_TOOLBAR_TOOL_NORMAL_HOVERED);
        EXPECT_EQ(canvas.rgb(0, 15), velRgb(art->GetColour(wxRIBBON_ART_TOOLBAR_BORDER_COLOUR)));
        EXPECT_NE(canvas.rgb(15, 5), background);
    }
    {
        velTestCanvas canvas(120, 100);
        art->DrawPanelBackground(canvas.dc(), ribbon.m_panel, wxRect(0, 0, 100, 90));
        // A white band beside the gradient rule in the lower half only.
        bool bandBelow = false;
        bool bandAbove = false;
        for (int x = 85; x < 100; ++x)
        {
            bandBelow = bandBelow || canvas.rgb(x, 70) == velGrey(255);
            bandAbove = bandAbove || canvas.rgb(x, 10) == velGrey(255);
        }
        EXPECT_TRUE(bandBelow);
        EXPECT_FALSE(bandAbove);
    }
}
} // namespace
