// The main window's pages: tab texts and the registry of windows that stand for a page.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velDocument.h"
#include "velReport/velReportBase.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/panel.h>

#include <memory>
#include <new>

namespace
{
// An empty page type, so the registry can map a window to a page object that is not itself a
// window.
struct velTestPage : velPageBase
{
};

// A page window that is itself a page, as a journal page is.
class velTestPageWindow : public wxPanel, public velPageBase
{
public:
    explicit velTestPageWindow(wxWindow* parent) : wxPanel(parent) {}
};

// Each test gets a fresh frame; the notebook pointer is the frame's own, so pages added to it die
// with the frame.
class velFramePages : public testing::Test
{
protected:
    velTestLog log;
    std::unique_ptr<velDocManager> manager = std::make_unique<velDocManager>();
    velFrame* frame = nullptr;
    velAuiNotebook* notebook = nullptr;

    void SetUp() override
    {
        frame = new velFrame(manager.get(), nullptr, wxID_ANY, "Norsalis");
        notebook = frame->getNotebook();
        wxTheApp->SetTopWindow(frame);
    }
    void TearDown() override
    {
        // Cleared before Destroy so the application no longer points at a frame about to be
        // deleted.
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        // Destroy on a top-level window defers deletion to idle time; running idle here deletes
        // the frame before the next test starts.
        wxTheApp->ProcessIdle();
    }
};

TEST_F(velFramePages, SetPageTextChangesOnlyThePagesOwnTab)
{
    auto* first = new wxPanel(notebook);
    auto* second = new wxPanel(notebook);
    notebook->AddPage(first, "Journal");
    notebook->AddPage(second, "Grand Ledger");
    auto* outside = new wxPanel(frame);

    frame->setPageText(second, "Trial balance");
    // The same text set twice leaves one tab with that text, with no new page.
    frame->setPageText(second, "Trial balance");
    // Neither a window outside the notebook nor null adds a tab or logs anything, as the page
    // count and empty log below check.
    frame->setPageText(outside, "Elsewhere");
    frame->setPageText(nullptr, "Nothing");
    EXPECT_EQ(notebook->GetPageText(0), "Journal");
    EXPECT_EQ(notebook->GetPageText(1), "Trial balance");
    EXPECT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

TEST_F(velFramePages, RegistryGivesThePageOfAWindow)
{
    velTestPage page;
    auto* view = new wxPanel(notebook);
    auto* pageWindow = new velTestPageWindow(notebook);
    auto* other = new wxPanel(notebook);

    frame->registerPage(view, &page);
    EXPECT_EQ(frame->getPage(view), &page);
    // A window deriving from velPageBase is its own page without registering.
    EXPECT_EQ(frame->getPage(pageWindow), static_cast<velPageBase*>(pageWindow));
    EXPECT_EQ(frame->getPage(other), nullptr);
    EXPECT_EQ(frame->getPage(nullptr), nullptr);

    // Registering null removes the window's entry rather than storing null.
    frame->registerPage(view, nullptr);
    EXPECT_EQ(frame->getPage(view), nullptr);
    frame->registerPage(view, &page);
    EXPECT_EQ(frame->getPage(view), &page);
    // Destroying a registered window's child leaves the window's page.
    delete new wxPanel(view);
    EXPECT_EQ(frame->getPage(view), &page);
}

TEST_F(velFramePages, ADestroyedWindowLeavesTheRegistry)
{
    // The allocator may give a later window the freed address: here it surely does, both
    // windows being built in the same storage.
    alignas(wxPanel) unsigned char storage[sizeof(wxPanel)];
    velTestPage page;
    auto* view = new (storage) wxPanel(notebook);
    frame->registerPage(view, &page);
    EXPECT_EQ(frame->getPage(view), &page);
    // Built with placement new, so the destructor is called by hand; the storage itself is never
    // freed.
    view->~wxPanel();

    auto* later = new (storage) wxPanel(notebook);
    // This guarantees the reused address the test relies on; otherwise the next check would prove
    // nothing.
    ASSERT_EQ(static_cast<void*>(later), static_cast<void*>(view));
    // Null here shows the registry dropped the entry when the first window was destroyed, not
    // merely when the address was reused.
    EXPECT_EQ(frame->getPage(later), nullptr);
    later->~wxPanel();
}

TEST_F(velFramePages, ClosingTheWindowWithRegisteredPagesIsQuiet)
{
    // The views die with the window, after the window's own members.
    static velTestPage page;
    // The page is static so it still exists when these panels are destroyed in TearDown, after the
    // test body has returned.
    frame->registerPage(new wxPanel(notebook), &page);
    frame->registerPage(new wxPanel(notebook), &page);
    SUCCEED();
}

TEST_F(velFramePages, ADeltaPageGetsASelectedTabButNoCommandShowsIt)
{
    auto* first = new wxPanel(notebook);
    notebook->AddPage(first, "Journal");
    // The returned module is owned by the test and deleted at the end of this scope.
    const std::unique_ptr<velDeltaModule> page(frame->addDeltaPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getWebView(), nullptr);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->getCurrentPage(), page->getWebView());
    EXPECT_EQ(notebook->GetPageText(1), wxTheApp->GetAppName());
    EXPECT_EQ(frame->getPage(page->getWebView()), page.get());

    notebook->SetSelection(0);
    // showDeltaPage leaves the selection on the first tab.
    frame->showDeltaPage("/delta", "Delta");
    EXPECT_EQ(frame->getCurrentPage(), first);
}
} // namespace
