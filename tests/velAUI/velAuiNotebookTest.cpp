/*
 * Tests how the AUI manager and the main window's notebook handle events, and checks that adding
 * pages in a batch ends like adding them one at a time. velNotebookTest makes a velFrame the
 * application's top window for each test and restores the previous top window afterwards.
 * forwardToWebView is probed with a custom event whose skipped flag tells whether a web view took
 * it. The page test builds two notebooks in one frame and compares page count, selection, tab row
 * height, captions, visibility and rectangles after each batch.
 */
#include "velAUI/velAuiManager.h"
#include "velAUI/velAuiNotebook.h"
#include "velAUI/velAuiTabArt.h"
#include "velFrame/velFrame.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/webview.h>

#include <initializer_list>
#include <vector>

namespace
{
// Defined only in this test, so a handler bound to it on a web view counts forwarded events alone.
wxDEFINE_EVENT(velEVT_PROBE, wxCommandEvent);

// Records whether an event reached it.
class velSpyHandler : public wxEvtHandler
{
public:
    velSpyHandler()
    {
        // Counts every key-down event that reaches it as the manager's next handler.
        Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent&) { ++m_seen; });
    }
    int m_seen = 0;
};

TEST(velAuiManager, KeyHandlerConsumesTheKey)
{
    velTestLog log;
    velAuiManager manager;
    // With onKey bound, the spy sees the key only if onKey skips it. A count of 0 and an unskipped
    // event show the key was consumed, and the log holds the one message onKey wrote.
    manager.Bind(wxEVT_KEY_DOWN, &velAuiManager::onKey, &manager);
    velSpyHandler spy;
    manager.SetNextHandler(&spy);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    manager.ProcessEvent(key);
    EXPECT_EQ(spy.m_seen, 0);
    EXPECT_FALSE(key.GetSkipped());
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{"Key 2"});
    // The spy is destroyed before the manager, so the link is cleared first.
    manager.SetNextHandler(nullptr);
}

// A main window as the application's top window, with its centre notebook.
class velNotebookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // m_manager is a fixture member and the frame is deleted in TearDown, so the document
        // manager outlives the frame.
        m_frame = new velFrame(&m_manager, nullptr, wxID_ANY, "main");
        // The previous top window is saved so TearDown can restore it before the frame is deleted,
        // because forwarding depends on which window is on top.
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(m_frame);
        m_notebook = m_frame->getNotebook();
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(m_previousTop);
        delete m_frame;
    }
    // Forwards a probe event and answers whether it was skipped.
    bool forwardSkips()
    {
        wxCommandEvent probe(velEVT_PROBE);
        m_notebook->forwardToWebView(probe);
        // A skipped event means no web view handled it.
        return probe.GetSkipped();
    }

    wxDocManager m_manager;
    velFrame* m_frame = nullptr;
    wxWindow* m_previousTop = nullptr;
    velAuiNotebook* m_notebook = nullptr;
};

TEST_F(velNotebookTest, ForwardingSkipsWithoutAWebView)
{
    EXPECT_TRUE(forwardSkips());  // no page
    // A plain panel as the current page still makes forwarding skip.
    m_notebook->AddPage(new wxPanel(m_notebook), "Journal", true);
    EXPECT_TRUE(forwardSkips());
}

TEST_F(velNotebookTest, ForwardingHandsTheEventToTheCurrentWebView)
{
    wxWebView* view = wxWebView::New(m_notebook, wxID_ANY);
    ASSERT_NE(view, nullptr);
    int received = 0;
    view->Bind(velEVT_PROBE, [&received](wxCommandEvent&) { ++received; });
    m_notebook->AddPage(new wxPanel(m_notebook), "Journal", false);
    m_notebook->AddPage(view, "Balance", true);
    // With the web view selected, the event reaches it once and is not skipped; after the panel is
    // selected, forwarding skips and the count stays at 1.
    EXPECT_FALSE(forwardSkips());
    EXPECT_EQ(received, 1);

    m_notebook->SetSelection(0);
    EXPECT_TRUE(forwardSkips());
    EXPECT_EQ(received, 1);
}

TEST_F(velNotebookTest, ForwardingSkipsWhenTheTopWindowIsNoMainWindow)
{
    wxFrame other(nullptr, wxID_ANY, "other");
    // With another frame on top, forwarding skips even though the current page is a web view. The
    // main frame is put back before other is destroyed.
    wxTheApp->SetTopWindow(&other);
    wxWebView* view = wxWebView::New(m_notebook, wxID_ANY);
    m_notebook->AddPage(view, "Balance", true);
    EXPECT_TRUE(forwardSkips());
    wxTheApp->SetTopWindow(m_frame);
}

// Pages added together end as pages added one by one: in order with their captions, the first
// page of an empty notebook selected and shown alone, every page laid out, the tab row as high.
TEST(velAuiNotebookPages, AddedTogetherEndAsAddedOneByOne)
{
    wxFrame frame(nullptr, wxID_ANY, "tabs", wxDefaultPosition, wxSize(900, 600));
    // Both notebooks share the frame, style and art provider and differ only in vertical position,
    // so page rectangles relative to each notebook can be compared directly.
    const auto makeNotebook = [&frame](int y) {
        auto* notebook = new velAuiNotebook(&frame, wxID_ANY, wxPoint(0, y), wxSize(800, 250),
                                            wxAUI_NB_BOTTOM | wxAUI_NB_WINDOWLIST_BUTTON);
        notebook->SetArtProvider(new velAuiTabArt);
        return notebook;
    };
    velAuiNotebook* oneByOne = makeNotebook(0);
    velAuiNotebook* together = makeNotebook(300);
    const auto expectAlike = [&] {
        ASSERT_EQ(together->GetPageCount(), oneByOne->GetPageCount());
        EXPECT_EQ(together->GetSelection(), oneByOne->GetSelection());
        EXPECT_EQ(together->GetTabCtrlHeight(), oneByOne->GetTabCtrlHeight());
        for (size_t i = 0; i < together->GetPageCount(); ++i)
        {
            EXPECT_EQ(together->GetPageText(i), oneByOne->GetPageText(i)) << i;
            EXPECT_EQ(together->GetPage(i)->IsShown(), oneByOne->GetPage(i)->IsShown()) << i;
            EXPECT_EQ(together->GetPage(i)->GetRect(), oneByOne->GetPage(i)->GetRect()) << i;
        }
    };
    // Each caption goes to oneByOne through AddPage without selection and into a batch for
    // addPages. The batch's windows must end up at the tail of together, in order.
    const auto add = [&](std::initializer_list<const char*> captions) {
        std::vector<velNotebookPage> pages;
        for (const char* caption : captions)
        {
            oneByOne->AddPage(new wxPanel(oneByOne), caption, false);
            pages.push_back({new wxPanel(together), caption});
        }
        together->addPages(pages);
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(together->GetPage(together->GetPageCount() - pages.size() + i),
                      pages[i].window);
    };

    // In an empty notebook the first page of the batch is selected, as AddPage does for a first
    // page, and the tab row gets a real height.
    add({"Journal des achats", "Banque", "Journal des Soldes Significatifs de Gestion"});
    expectAlike();
    EXPECT_EQ(together->GetSelection(), 0);
    EXPECT_GT(together->GetTabCtrlHeight(), 2);

    // After the selection moved, more pages leave it where it is.
    oneByOne->SetSelection(1);
    together->SetSelection(1);
    add({"Caisse", "Ventes"});
    expectAlike();
    EXPECT_EQ(together->GetSelection(), 1);
    // An empty batch must change nothing.
    add({});
    expectAlike();
}
} // namespace
