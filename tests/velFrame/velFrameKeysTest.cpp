// The main window's keys, typed on the display into the demonstration document's window.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velDemonstrationWindow.h"
#include "velFrame/velCageControl.h"
#include "velGuiWait.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

namespace
{
class velWindowKeys : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    }

    size_t entries(velJrn* page) const { return page->getCore()->getArticles().GetCount(); }

    void type(int key, int modifiers = wxMOD_NONE)
    {
        simulator.Char(key, modifiers);
        velRunFor(150);
    }

    wxUIActionSimulator simulator;
};

TEST_F(velWindowKeys, EditingKeysInTheSearchFieldEditItsText)
{
    auto* page = dynamic_cast<velJrn*>(frame->getCurrentPage());
    ASSERT_NE(page, nullptr);
    velCurrentArticle = &page->getCore()->getArticles()[0]; // an entry is selected
    velCurrentMouvement = nullptr;
    const size_t before = entries(page);
    wxSearchCtrl* field = frame->getCageControl()->searchCtrl;
    field->SetFocus();
    ASSERT_TRUE(velRunUntil([&] { return wxGetTopLevelParent(wxWindow::FindFocus()) == frame; },
                            3000));
    simulator.Text("abc");
    velRunFor(150);
    type(WXK_HOME);
    type(WXK_DELETE);
    EXPECT_EQ(field->GetValue(), "bc");
    type(WXK_DELETE, wxMOD_SHIFT);
    EXPECT_EQ(entries(page), before);
    EXPECT_FALSE(manager->GetCurrentDocument()->IsModified());
}

TEST_F(velWindowKeys, CtrlWClosesOneTabCtrlShiftWEvery)
{
    velAuiNotebook* notebook = frame->getNotebook();
    module->openBal("Trial balance", false);
    const size_t tabs = notebook->GetPageCount();
    ASSERT_GE(tabs, 2u);
    frame->getNotebook()->GetPage(size_t(notebook->GetSelection()))->SetFocus();
    velRunFor(150);
    type('W', wxMOD_CONTROL);
    EXPECT_EQ(notebook->GetPageCount(), tabs - 1);
    type('W', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
}

TEST_F(velWindowKeys, ShiftDeleteAddsOneReversingEntry)
{
    auto* page = dynamic_cast<velJrn*>(frame->getCurrentPage());
    ASSERT_NE(page, nullptr);
    // The demonstration's year, so that its entries show; the first one selected.
    velUserStartDate = wxDateTime(1, wxDateTime::Jan, 2025);
    velExerciseStart = velUserStartDate;
    velUserLimitDate = wxDateTime(31, wxDateTime::Dec, 2025, 23);
    frame->clicBtn(2180);
    page->getDataView()->SetFocus();
    velRunFor(150);
    page->selectItem(page->getModel()->GetItem(0));
    page->updateCurrent();
    ASSERT_NE(velCurrentArticle, nullptr);
    const size_t before = entries(page);
    type(WXK_DELETE, wxMOD_SHIFT);
    EXPECT_EQ(entries(page), before + 1);
    EXPECT_TRUE(manager->GetCurrentDocument()->IsModified());
}
} // namespace
