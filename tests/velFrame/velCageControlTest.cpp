// The tool panel on its own, over a plain frame: its controls, their order and ids, and where
// their events go.
#include "velFrame/velCageControl.h"

#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

#include <vector>

namespace
{
class velCageControlTest : public testing::Test
{
protected:
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velPeriodValueScope<wxDateTime> start{&velPeriodValues::userStartDate,
                                          wxDateTime(3, wxDateTime::Feb, 2025)};
    // The limit date carries a time of 14:30, yet PickersShowTheProgramDatesByDay expects the end
    // picker to hold 20 March 2025 at midnight, so the picker keeps only the day.
    velPeriodValueScope<wxDateTime> limit{&velPeriodValues::userLimitDate,
                                          wxDateTime(20, wxDateTime::Mar, 2025, 14, 30)};
    // Collects the messages logged during a test; HoldsItsThirteenControlsInOrder ends by
    // requiring that no error was logged while the panel was built.
    velTestLog log;
    wxFrame* frame = nullptr;
    velCageControl* panel = nullptr;

    // The value scopes above are members, so they are constructed before SetUp runs and the panel
    // reads the directory and dates they set.
    void SetUp() override
    {
        wxInitAllImageHandlers(); // as the main window does before it builds its panel
        frame = new wxFrame(nullptr, wxID_ANY, "Norsalis", wxDefaultPosition, wxSize(1200, 400));
        // The panel is a child of the frame, so the frame's destruction takes it along and the
        // fixture never deletes it itself.
        panel = new velCageControl(frame, nullptr);
        frame->Show();
    }
    // Destroy on a top-level window queues its deletion together with its children, which covers
    // the panel.
    void TearDown() override { frame->Destroy(); }
};

TEST_F(velCageControlTest, HoldsItsThirteenControlsInOrder)
{
    // One row per tool, in tool bar order: the control's class, its id, its label and whether it
    // is shown.
    struct Control
    {
        const wxClassInfo* kind;
        // Ids the toolkit assigns are negative, which is why such rows are checked with GetId() <
        // 0 rather than by value.
        int id; // wxID_ANY: the toolkit's choice
        const char* text;
        bool shown;
    };
    // The three combo boxes sit between the search field and the buttons but are hidden.
    const Control expected[] = {
        {wxCLASSINFO(wxStaticText), wxID_ANY, "From: ", true},
        {wxCLASSINFO(wxDatePickerCtrl), 2118, "", true},
        {wxCLASSINFO(wxStaticText), wxID_ANY, "to: ", true},
        {wxCLASSINFO(wxDatePickerCtrl), 2117, "", true},
        {wxCLASSINFO(wxSearchCtrl), 3106, "", true},
        {wxCLASSINFO(wxComboBox), 2161, "", false},
        {wxCLASSINFO(wxComboBox), 3104, "", false},
        {wxCLASSINFO(wxComboBox), 3108, "", false},
        {wxCLASSINFO(wxButton), 2180, "Refresh", true},
        {wxCLASSINFO(wxButton), 2185, "<<", true},
        {wxCLASSINFO(wxButton), 2186, ">>", true},
        {wxCLASSINFO(wxButton), 2181, "x", true},
        {wxCLASSINFO(wxButton), 2182, "Close All", true},
    };
    // The count is asserted first so that the index loop below never asks for a tool past the end.
    ASSERT_EQ(panel->GetToolCount(), static_cast<int>(WXSIZEOF(expected)));
    for (size_t i = 0; i < WXSIZEOF(expected); ++i)
    {
        wxWindow* control = panel->FindToolByIndex(static_cast<int>(i))->GetWindow();
        ASSERT_NE(control, nullptr) << i;
        EXPECT_TRUE(control->IsKindOf(expected[i].kind)) << i;
        if (expected[i].id == wxID_ANY)
        {
            EXPECT_LT(control->GetId(), 0) << i;
        }
        else
        {
            EXPECT_EQ(control->GetId(), expected[i].id) << i;
        }
        // Only static texts and buttons have their labels compared; the empty texts of the other
        // rows are never checked.
        if (dynamic_cast<wxStaticText*>(control) || dynamic_cast<wxButton*>(control))
        {
            EXPECT_EQ(control->GetLabel(), expected[i].text) << i;
        }
        EXPECT_EQ(control->IsShown(), expected[i].shown) << i;
    }
    // Ties the panel's named members to the same ids, so a member pointing at the wrong tool fails
    // here.
    EXPECT_EQ(panel->startDatePicker->GetId(), 2118);
    EXPECT_EQ(panel->endDatePicker->GetId(), 2117);
    EXPECT_EQ(panel->searchCtrl->GetId(), 3106);
    EXPECT_EQ(panel->costDriverCombo->GetId(), 2161);
    EXPECT_EQ(panel->balancingChoice->GetId(), 3104);
    EXPECT_EQ(panel->periodCombo->GetId(), 3108);
    // Without this style, Enter in the search field would produce no event of its own.
    EXPECT_TRUE(panel->searchCtrl->HasFlag(wxTE_PROCESS_ENTER));

    const wxString periods[] = {"Exercice 2011", "Exercice 2012", "Exercice 2013",
                                wxS("Nouvelle période...")};
    EXPECT_EQ(panel->periodCombo->GetStrings(), wxArrayString(WXSIZEOF(periods), periods));
    // Three entries, of which only the last one's text is compared.
    EXPECT_EQ(panel->balancingChoice->GetCount(), 3u);
    EXPECT_EQ(panel->balancingChoice->GetString(2), wxS("Solder le(s) compte(s) crédité(s)"));
    EXPECT_EQ(panel->costDriverCombo->GetHint(), wxS("Saisissez l'inducteur de coût"));

    // The narrow buttons: 30 pixels, or what the theme needs to show the text.
    const int refreshWidth = panel->FindWindow(2180)->GetSize().GetWidth();
    // Each narrow button must be at least 30 pixels wide and no narrower than its best size, yet
    // still narrower than Refresh.
    for (int id : {2185, 2186, 2181})
    {
        auto* button = panel->FindWindow(id);
        EXPECT_GE(button->GetSize().GetWidth(), 30) << id;
        EXPECT_GE(button->GetSize().GetWidth(), button->GetBestSize().GetWidth()) << id;
        EXPECT_LT(button->GetSize().GetWidth(), refreshWidth) << id;
    }

    // The search field's menu, each item with the mark at menu size.
    wxMenu* menu = panel->searchCtrl->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    const wxMenuItem* search = menu->FindItemByPosition(0);
    const wxMenuItem* account = menu->FindItemByPosition(1);
    EXPECT_EQ(search->GetId(), 3106);
    EXPECT_EQ(search->GetItemLabel(), "&Search...");
    EXPECT_EQ(account->GetId(), 3107);
    EXPECT_EQ(account->GetItemLabel(), "&Account...");
    for (const wxMenuItem* item : {search, account})
    {
        EXPECT_TRUE(item->GetBitmap().IsOk());
        EXPECT_EQ(item->GetBitmap().GetSize(), wxSize(16, 16));
        EXPECT_TRUE(item->GetHelp().empty());
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velCageControlTest, HiddenCombosTakeNoSpace)
{
    // The size event and the pending events run the layout, so the rectangles read below are
    // final.
    frame->SendSizeEvent();
    wxTheApp->ProcessPendingEvents();
    const wxRect search = panel->searchCtrl->GetRect();
    const wxRect refresh = panel->FindWindow(2180)->GetRect();
    // Only the tool bar's packing between the items lies between the two.
    EXPECT_GE(refresh.GetLeft(), search.GetRight());
    // Were the hidden combos laid out, their widths would open the gap; the bound allows only
    // packing, for example at most 9 pixels with a packing of 2.
    EXPECT_LE(refresh.GetLeft() - search.GetRight(), 4 * panel->GetToolPacking() + 1)
        << search.GetRight() << " " << refresh.GetLeft();
    // Realised: the visible controls stand side by side, none on another.
    EXPECT_LT(panel->startDatePicker->GetRect().GetRight(), panel->endDatePicker->GetRect().GetLeft());
}

TEST_F(velCageControlTest, PickersShowTheProgramDatesByDay)
{
    // Both values are compared with midnight dates, so any time of day kept by a picker fails the
    // test.
    EXPECT_EQ(panel->startDatePicker->GetValue(), wxDateTime(3, wxDateTime::Feb, 2025));
    EXPECT_EQ(panel->endDatePicker->GetValue(), wxDateTime(20, wxDateTime::Mar, 2025));
}

TEST_F(velCageControlTest, ButtonsReachTheWindowWithTheirIds)
{
    std::vector<int> received;
    // Bound on the frame: a command event not handled by the panel travels up the parent chain to
    // it.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { received.push_back(event.GetId()); });
    const std::vector<int> ids = {2180, 2185, 2186, 2181, 2182};
    for (int id : ids)
    {
        auto* button = dynamic_cast<wxButton*>(panel->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        // The event is processed directly on the button's handler, so only the propagation is
        // tested, not mouse handling.
        button->GetEventHandler()->ProcessEvent(click);
    }
    // Equality means each button's event reached the frame exactly once, in click order.
    EXPECT_EQ(received, ids);
}
} // namespace
