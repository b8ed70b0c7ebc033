// Where the main window's ribbon shows a tab or a command's button, on the screen, for the
// tests that click them with the display's pointer.
#pragma once

#include "velFrame/velFrame.h"
#include "velAnswerModal.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"

#include <gtest/gtest.h>

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include <functional>
#include <typeinfo>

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
    // Read once a window manager has placed the window and the ribbon is laid out again.
    velRunUntilPlaced(*wxGetTopLevelParent(&ribbon));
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
    velRunUntilPlaced(frame);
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
/// brought to the front first (the ribbon's tabs have no public position). The point is read
/// once the window is placed and the button has kept its place: a window manager places the
/// window after it is shown and the ribbon is laid out again, moving its buttons.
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
    ASSERT_TRUE(velRunUntilPlaced(frame)) << "the main window was not placed";
    const auto button = [&] {
        if (!bar->IsShownOnScreen())
            return wxRect();
        const wxRect rect = bar->GetItemRect(id);
        return wxRect(bar->ClientToScreen(rect.GetPosition()), rect.GetSize());
    };
    // Aimed again while the layout moves the button from under the pointer.
    for (int tries = 0;; ++tries)
    {
        const wxRect rect = velRunUntilSettled(button);
        ASSERT_FALSE(rect.IsEmpty()) << command << " has no button on the screen";
        const wxPoint point = rect.GetPosition() + rect.GetSize() / 2;
        simulator.MouseMove(point);
        ASSERT_TRUE(velRunUntil([&] { return wxGetMousePosition() == point; }, 5000));
        // The bar takes a click only on the button it saw the pointer enter.
        velRunFor(200);
        if (button().Contains(point))
            break;
        ASSERT_LT(tries, 5) << command << "'s button kept moving";
    }
    simulator.MouseClick();
}

/// Clicks the ribbon's button of the command (velClickRibbonCommand) and answers the dialog of
/// type T that it opens with answer, which runs in the dialog's modal call and gives its
/// result; returns once it is given. Another dialog that comes instead is cancelled and fails
/// the test at once, named.
template <class T>
void velAnswerRibbonCommand(velFrame& frame, wxUIActionSimulator& simulator,
                            const char* command, const std::function<int(T*)>& answer)
{
    // Set once the answer is given: the wait for it runs no loop of the dialog's.
    bool answered = false;
    wxString other;
    velAnswerModal<wxDialog> expect([&](wxDialog* dialog) {
        T* wanted = dynamic_cast<T*>(dialog);
        if (!wanted)
        {
            other = wxGetDialogClassDescription(dialog->GetClassInfo(), typeid(*dialog)) +
                    " \"" + dialog->GetTitle() + "\"";
            return int(wxID_CANCEL);
        }
        const int result = answer(wanted);
        answered = true;
        return result;
    });
    wxTEST_DIALOG(
        {
            velClickRibbonCommand(frame, simulator, command);
            if (!::testing::Test::HasFatalFailure())
                velRunUntil([&] { return answered || !other.empty(); });
        },
        expect);
    ASSERT_TRUE(other.empty()) << command << " opened " << other << " instead";
    ASSERT_TRUE(answered) << command << " opened no dialog";
}
