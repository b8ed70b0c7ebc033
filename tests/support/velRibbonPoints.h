// Where the main window's ribbon shows a tab or a command's button, on the screen, for the
// tests that click them with the display's pointer.
#pragma once

#include "velFrame/velFrame.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"

#include <gtest/gtest.h>

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include <functional>

// The ribbon's tab under a point, which the ribbon keeps to itself.
struct velRibbonTabs : wxRibbonBar
{
    static int tabAt(wxRibbonBar& ribbon, const wxPoint& point)
    {
        int index = -1;
        (ribbon.*(&velRibbonTabs::HitTestTabs))(point, &index);
        return index;
    }
};

/// The screen point of the ribbon's tab of that label; wxDefaultPosition when none shows it.
inline wxPoint velRibbonTabPoint(wxRibbonBar& ribbon, const wxString& label)
{
    int wanted = -1;
    for (size_t i = 0; i < ribbon.GetPageCount(); ++i)
        if (ribbon.GetPage(int(i))->GetLabel() == label)
            wanted = int(i);
    if (wanted < 0)
        return wxDefaultPosition;
    for (int x = 0; x < ribbon.GetClientSize().x; x += 4)
        for (int y = 2; y < 40; y += 4)
            if (velRibbonTabs::tabAt(ribbon, wxPoint(x, y)) == wanted)
                return ribbon.ClientToScreen(wxPoint(x + 8, y + 4));
    return wxDefaultPosition;
}

/// The screen point at the middle of the button of the command on the ribbon's tab shown;
/// wxDefaultPosition when that tab has none.
inline wxPoint velRibbonButtonPoint(const velFrame& frame, const char* command)
{
    wxRibbonBar* ribbon = frame.getRibbon();
    const int shown = ribbon ? ribbon->GetActivePage() : -1;
    if (shown < 0)
        return wxDefaultPosition;
    const int id = velCommandId(frame, command);
    for (wxWindow* panel : ribbon->GetPage(shown)->GetChildren())
        for (wxWindow* child : panel->GetChildren())
            if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child); bar && bar->GetItemById(id))
            {
                const wxRect button = bar->GetItemRect(id);
                return bar->ClientToScreen(button.GetPosition() +
                                           wxPoint(button.width / 2, button.height / 2));
            }
    return wxDefaultPosition;
}

/// Clicks the ribbon's button of the command with the display's pointer, its ribbon page
/// brought to the front first (the ribbon's tabs have no public position).
inline void velClickRibbonCommand(velFrame& frame, wxUIActionSimulator& simulator,
                                  const char* command)
{
    ASSERT_NE(velCommandId(frame, command), 0) << command;
    // The command may also have ids off the ribbon (the application menu's).
    int id = 0;
    wxRibbonButtonBar* bar = nullptr;
    const std::function<void(wxWindow*)> find = [&](wxWindow* window) {
        if (auto* buttons = dynamic_cast<wxRibbonButtonBar*>(window))
            for (const auto& entry : frame.commandNames)
                if (!bar && entry.second == command && buttons->GetItemById(entry.first))
                {
                    bar = buttons;
                    id = entry.first;
                }
        for (wxWindow* child : window->GetChildren())
            if (!bar)
                find(child);
    };
    find(frame.getRibbon());
    ASSERT_NE(bar, nullptr) << command;
    wxWindow* ribbonPage = bar;
    while (ribbonPage && !dynamic_cast<wxRibbonPage*>(ribbonPage))
        ribbonPage = ribbonPage->GetParent();
    ASSERT_NE(ribbonPage, nullptr);
    frame.getRibbon()->SetActivePage(static_cast<wxRibbonPage*>(ribbonPage));
    ASSERT_TRUE(velRunUntil([&] {
        return bar->IsShownOnScreen() && !bar->GetItemRect(id).IsEmpty();
    }));
    const wxRect rect = bar->GetItemRect(id);
    const wxPoint point = bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
    simulator.MouseMove(point);
    ASSERT_TRUE(velRunUntil([&] { return wxGetMousePosition() == point; }, 5000));
    // The bar takes a click only on the button it saw the pointer enter.
    velRunFor(200);
    simulator.MouseClick();
}
