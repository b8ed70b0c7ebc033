// The main window's command items in a real menu, AUI tool bar and ribbon button bar.
#include "velChartWindow.h"
#include "velGuiWait.h"

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

namespace
{
// A frame of its own holding a tool bar and a ribbon with one button bar.
struct velCommandHost
{
    // The host frame is top-level and has no parent; the tool bar and ribbon are its children, so
    // destroying the frame takes them with it.
    velCommandHost()
        : frame(new wxFrame(nullptr, wxID_ANY, "host", wxPoint(20, 20), wxSize(600, 300))),
          toolBar(new wxAuiToolBar(frame, wxID_ANY)), ribbon(new wxRibbonBar(frame, wxID_ANY))
    {
        // A button bar lives in a panel on a ribbon page, so all three are built; the bar is kept
        // for the tests.
        auto* page = new wxRibbonPage(ribbon, wxID_ANY, "Page");
        auto* panel = new wxRibbonPanel(page, wxID_ANY, "Panel");
        buttonBar = new wxRibbonButtonBar(panel);
        // The tool bar keeps its own height at the top, and the ribbon takes the rest of the
        // frame.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(toolBar, 0, wxEXPAND);
        sizer->Add(ribbon, 1, wxEXPAND);
        frame->SetSizer(sizer);
    }
    // Destroy rather than delete: wxWidgets deletes top-level windows when idle, after pending
    // events.
    ~velCommandHost() { frame->Destroy(); }

    wxFrame* frame;
    wxAuiToolBar* toolBar;
    wxRibbonBar* ribbon;
    wxRibbonButtonBar* buttonBar;
};

// A plain 16 by 16 square in one colour; the tests only check that the command's bitmap is set.
wxBitmap velSquare()
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 30, 90, 160);
    return wxBitmap(image);
}

TEST_F(velChartWindow, AddCommandFillsEachPlaceGiven)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    velCommandHost host;
    wxMenu menu;
    auto* subMenu = new wxMenu;
    subMenu->Append(7103, "Inside");
    // The first command is given a menu, the tool bar and the button bar, but no sub-menu.
    frame->addCommand("Save", "Saves the document", 7101, velSquare(), &menu, host.toolBar,
                      host.buttonBar, nullptr);
    // The second has no button bar but carries a sub-menu, which changes what each place makes of
    // it.
    frame->addCommand("More", "More commands", 7102, velSquare(), &menu, host.toolBar, nullptr,
                      subMenu);

    // One item per call, so the sub-menu is hung on the second item, not added as a further entry.
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    wxMenuItem* save = menu.FindItem(7101);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetItemLabelText(), "Save");
    EXPECT_EQ(save->GetHelp(), "Saves the document");
    EXPECT_EQ(save->GetKind(), wxITEM_NORMAL);
    EXPECT_TRUE(save->GetBitmapBundle().IsOk());
    EXPECT_EQ(save->GetSubMenu(), nullptr);
    wxMenuItem* more = menu.FindItem(7102);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->GetSubMenu(), subMenu);
    // An item carrying a sub-menu gets no bitmap, while the plain item gets one.
    EXPECT_FALSE(more->GetBitmapBundle().IsOk());

    ASSERT_EQ(host.toolBar->GetToolCount(), 2u);
    wxAuiToolBarItem* saveTool = host.toolBar->FindTool(7101);
    ASSERT_NE(saveTool, nullptr);
    EXPECT_EQ(saveTool->GetLabel(), "Save");
    EXPECT_EQ(saveTool->GetShortHelp(), "Saves the document");
    EXPECT_EQ(saveTool->GetKind(), wxITEM_NORMAL);
    EXPECT_FALSE(saveTool->HasDropDown());
    EXPECT_TRUE(saveTool->GetBitmapBundle().IsOk());
    wxAuiToolBarItem* moreTool = host.toolBar->FindTool(7102);
    ASSERT_NE(moreTool, nullptr);
    // A sub-menu turns into a drop-down arrow on the tool, while its kind stays normal.
    EXPECT_TRUE(moreTool->HasDropDown());
    EXPECT_EQ(moreTool->GetKind(), wxITEM_NORMAL);

    // Only the first call gave a button bar, so it holds exactly one button, with id 7101.
    ASSERT_EQ(host.buttonBar->GetButtonCount(), 1u);
    EXPECT_EQ(host.buttonBar->GetItemId(host.buttonBar->GetItem(0)), 7101);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velChartWindow, AddCommandRibbonButtonIsOfTheNormalKind)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    velCommandHost host;
    // The button bar is the only place given.
    frame->addCommand("Save", "Saves the document", 7101, velSquare(), nullptr, nullptr,
                      host.buttonBar, nullptr);
    // Realize lays the button out; without it GetItemRect below would give an empty rectangle.
    host.ribbon->Realize();
    host.frame->Layout();
    host.frame->Show();
    host.frame->Raise();
    // Waits until the bar is really on screen, then 200 ms more so the window manager has placed
    // the frame before the click.
    ASSERT_TRUE(velRunUntil([&] { return host.buttonBar->IsShownOnScreen(); }));
    velRunFor(200);
    // A click on a normal button is a click; on a drop-down button it would drop down.
    std::vector<wxEventType> events;
    // Both kinds of click are recorded, so a button made as a drop-down would show as the second
    // event type.
    host.buttonBar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED,
                         [&](wxRibbonButtonBarEvent& event) { events.push_back(event.GetEventType()); });
    host.buttonBar->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED,
                         [&](wxRibbonButtonBarEvent& event) { events.push_back(event.GetEventType()); });
    const wxRect rect = host.buttonBar->GetItemRect(7101);
    ASSERT_FALSE(rect.IsEmpty());
    wxUIActionSimulator simulator;
    // The pointer goes to the button's centre first and waits 100 ms, so the bar sees the hover
    // before the press.
    simulator.MouseMove(host.buttonBar->ClientToScreen(
        wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
    velRunFor(100);
    simulator.MouseClick();
    // Up to 5000 ms for the simulated click to come back as an event.
    EXPECT_TRUE(velRunUntil([&] { return !events.empty(); }, 5000));
    EXPECT_EQ(events, std::vector<wxEventType>{wxEVT_RIBBONBUTTONBAR_CLICKED});
}

TEST_F(velChartWindow, AddCommandWithoutPlacesAddsNothing)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // No item is made to carry the sub-menu: it stays its caller's.
    std::unique_ptr<wxMenu> subMenu(new wxMenu);
    // With every place null, neither call makes anything, with or without a sub-menu.
    frame->addCommand("Save", "Saves", 7101, velSquare(), nullptr, nullptr, nullptr,
                      subMenu.get());
    frame->addCommand("Save", "Saves", 7101, velSquare(), nullptr, nullptr, nullptr, nullptr);
    // No parent means no menu took the sub-menu.
    EXPECT_EQ(subMenu->GetParent(), nullptr);
    EXPECT_TRUE(log.records().empty());
}
} // namespace
