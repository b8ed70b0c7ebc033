// The main window's construction: its legal-chart menu; and the control-mode menu.
#include "velFrame/velFrame.h"

#include "velChartRules.h"
#include "velDocument.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velReferentiel.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>

namespace
{
// Builds one legal chart from a single plan element; the name goes through FromUTF8 so an accented
// label such as "Plan comptable général" reaches the menu intact.
velPlanLegal velPlan(const char* code, const char* name)
{
    auto doc = velParseXml(wxString::Format("<plan code='%s' name='%s' avalaible='true'/>",
                                            code, wxString::FromUTF8(name)));
    return velPlanLegal(doc->GetRoot());
}

class velFrameConstruction : public testing::Test
{
protected:
    velTestLog log;
    // Every test starts with an empty velPlans for the fixture's lifetime, so a test that wants
    // charts must fill it before build().
    velValueScope<std::vector<velPlanLegal>> plans{velPlans, {}};
    std::unique_ptr<velDocManager> manager = std::make_unique<velDocManager>();
    velFrame* frame = nullptr;

    // Kept apart from SetUp because the frame reads velPlans when it is built: a test fills the
    // charts first, then builds.
    void build() { frame = new velFrame(manager.get(), nullptr, wxID_ANY, "Norsalis"); }
    void TearDown() override
    {
        // Tests that never call build() leave frame null; Destroy is used rather than delete, as
        // for any top-level window.
        if (frame)
            frame->Destroy();
    }
    // Sends the command through the frame's own event handling, as a menu click would, so only
    // handlers the frame has bound react to it.
    void choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
};

TEST_F(velFrameConstruction, LegalChartMenuHasOneItemPerAvailableChart)
{
    velPlans = {velPlan("SYSCOHADA_CG", "Plan comptable général"), velPlan("PCM", "PCM")};
    build();
    const wxMenu* menu = frame->getReferentielMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    // Ids start at 2800 and follow each chart's position in velPlans: the first chart gets 2800,
    // the second 2801.
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 2800);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), wxS("Plan comptable général"));
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 2801);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabel(), "PCM");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetKind(), wxITEM_NORMAL);
    EXPECT_TRUE(menu->FindItemByPosition(1)->GetHelp().empty());

    choose(2801);
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{wxS("Non implémenté.")}));
    log.clear();
    // 2802 lies past the last of the two charts; the handler is called directly because no binding
    // covers that id.
    wxCommandEvent outside(wxEVT_MENU, 2802);
    frame->onChooseReferentiel(outside);
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{"Erreur interne, choix invalide"}));
}

TEST_F(velFrameConstruction, WithoutChartsTheMenuIsEmptyAndNothingIsBound)
{
    build();
    ASSERT_NE(frame->getReferentielMenu(), nullptr);
    EXPECT_EQ(frame->getReferentielMenu()->GetMenuItemCount(), 0u);
    // With no charts no handler covers 2800, so the command is ignored and no error is logged.
    choose(2800);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The control menu's items as "id text" lines, the marked one ending in " *".
wxString velControlItems(velFrame& frame)
{
    // Each call builds a new menu owned by the caller, so the mark shows velControlMode as it is
    // at that moment.
    const std::unique_ptr<wxMenu> menu = frame.createControlMenu();
    wxString text;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        text << item->GetId() << " " << item->GetItemLabelText();
        // The current mode is the only item given a bitmap, the 16 by 16 "checked" image; that
        // bitmap is what the " *" records.
        if (item->GetBitmap().IsOk())
        {
            EXPECT_EQ(item->GetBitmap().GetSize(), wxSize(16, 16));
            text << " *";
        }
        text << "\n";
    }
    return text;
}

TEST_F(velFrameConstruction, TheControlMenuSetsTheModeAndMarksIt)
{
    velValueScope<int> mode{velControlMode, 0};
    // Points the program folder at the build's, so velImage can load the "checked" image the mark
    // needs.
    velValueScope<wxString> folder{velAppDir, VEL_PROGRAM_DIR};
    ASSERT_TRUE(velImage("checked").IsOk());
    build();
    // Nothing is bound before the menu is made.
    choose(2);
    EXPECT_EQ(controlMode, 0);

    EXPECT_EQ(velControlItems(*frame), wxString::FromUTF8("0 Désactiver tout contôle *\n"
                                                          "1 Activer le contrôle standard\n"
                                                          "2 Activer le contrôle strict\n"));
    choose(2);
    EXPECT_EQ(velControlMode, 2);
    EXPECT_EQ(velControlItems(*frame), wxString::FromUTF8("0 Désactiver tout contôle\n"
                                                          "1 Activer le contrôle standard\n"
                                                          "2 Activer le contrôle strict *\n"));
    choose(1);
    EXPECT_EQ(velControlMode, 1);
    // Id 3 is outside the modes 0 to 2, so the handler leaves the mode at 1.
    wxCommandEvent other(wxEVT_MENU, 3);
    frame->onControlMode(other);
    EXPECT_EQ(velControlMode, 1);
    choose(0);
    EXPECT_EQ(velControlMode, 0);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
