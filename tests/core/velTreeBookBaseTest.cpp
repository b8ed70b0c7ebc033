/*
 * Exercises the tree book that drives the main window from a navigation tree. Each test makes a
 * velFrame the application's top window, takes its centre notebook and gives a wxTreeCtrl to a
 * velTreeBookBase. Selection is simulated by choose, which calls onSelectionChanged directly with
 * a built event, so no clicks or event loop are needed. Effects are read from the notebook's pages
 * and from the menu command ids the frame receives, which the handler bound in SetUp records. The
 * last test covers velSplitterWindow's two ways of construction.
 */
#include "velAUI/velAuiNotebook.h"
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGlobals.h"
#include "velPageBase.h"
#include "velSplitterWindow.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTreeBookBase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/panel.h>

#include <vector>

namespace
{
// A page window that records the captions it is given.
class velRecordingPage : public wxPanel, public velPageBase
{
public:
    explicit velRecordingPage(wxWindow* parent) : wxPanel(parent) {}
    // Each call appends, so the vector shows both the text given and how many times the page was
    // captioned.
    void setCaption(const wxString& caption) override { m_captions.push_back(caption); }
    std::vector<wxString> m_captions;
};

// The main window as the top window, with its centre notebook and a navigation tree.
class velTreeBookTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The frame keeps the address of m_manager, a member built before SetUp and destroyed only
        // after TearDown has deleted the frame.
        m_frame = new velFrame(&m_manager, nullptr, wxID_ANY, "main");
        // Saved so TearDown can give the application back its former top window rather than leave
        // it pointing at a deleted frame.
        m_previousTop = wxTheApp->GetTopWindow();
        wxTheApp->SetTopWindow(m_frame);
        m_notebook = m_frame->getNotebook();
        // A child of the frame, so deleting the frame in TearDown also destroys the tree.
        m_tree = new wxTreeCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_DEFAULT_STYLE | wxTR_SINGLE);
        // Menu events reaching the frame are only recorded, so tests can compare the ids the book
        // sent.
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            m_commands.push_back(event.GetId());
        });
    }
    void TearDown() override
    {
        // Restored before the delete, so the top window never refers to a destroyed frame.
        wxTheApp->SetTopWindow(m_previousTop);
        delete m_frame;
    }
    // The event carries only m_treeItem, so choose works for items of the wxTreeCtrl-based book
    // only.
    void choose(velTreeBookBase& book, const velTreeItem& item)
    {
        book.onSelectionChanged(
            velTreeEvent(wxTreeEvent(wxEVT_TREE_SEL_CHANGED, m_tree, item.m_treeItem)));
    }

    wxDocManager m_manager;
    velFrame* m_frame = nullptr;
    wxWindow* m_previousTop = nullptr;
    velAuiNotebook* m_notebook = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    std::vector<int> m_commands;
    // Keeps velModuleName at the module name that the root node is expected to carry, for the
    // fixture's lifetime.
    velValueScope<wxString> m_module{velModuleName, "compta-gene"};
};

TEST_F(velTreeBookTest, RootNodeNamesTheApplication)
{
    velTreeBookBase book(m_tree);
    const wxTreeItemId root = m_tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(m_tree->GetItemText(root), velAppName);
    const auto* data = dynamic_cast<velTreeBookItemData*>(m_tree->GetItemData(root));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getPage(), nullptr);
    EXPECT_EQ(data->getModuleName(), "compta-gene");
    EXPECT_EQ(data->getTitle(), "");
    EXPECT_EQ(m_tree->GetItemImage(root), -1);

    // Choosing it hands no page to the main window, which then does nothing.
    choose(book, book.getRootItem());
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);
    EXPECT_TRUE(m_commands.empty());

    // On a tree list the application node is not the hidden root but its first child, which is why
    // getFirstRootChild is used here.
    wxTreeListCtrl* list = new wxTreeListCtrl(m_frame, wxID_ANY);
    list->AppendColumn("Node");
    velTreeBookBase listBook(list);
    const velTreeItem first = listBook.getFirstRootChild();
    EXPECT_EQ(listBook.getItemText(first), velAppName);
    EXPECT_EQ(list->GetItemParent(first.m_treeListItem), list->GetRootItem());
}

TEST_F(velTreeBookTest, ChosenNodeShowsItsPageInTheNotebook)
{
    velTreeBookBase book(m_tree);
    auto* page = new velRecordingPage(m_notebook);
    const velTreeItem node =
        book.AddPage("compta-gene", book.getRootItem(), page, "Balance", "Trial balance", 3);
    // The image given to AddPage, 3 here, serves for both the normal and the selected state.
    EXPECT_FALSE(page->IsShown());  // hidden until chosen
    EXPECT_EQ(m_tree->GetItemImage(node.m_treeItem, wxTreeItemIcon_Normal), 3);
    EXPECT_EQ(m_tree->GetItemImage(node.m_treeItem, wxTreeItemIcon_Selected), 3);
    const auto* data = dynamic_cast<velTreeBookItemData*>(book.getItemData(node));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getTitle(), "Trial balance");

    // Choosing adds the page as a tab named with the short text "Balance", shows it and passes the
    // same text to setCaption.
    choose(book, node);
    EXPECT_TRUE(page->IsShown());
    ASSERT_EQ(m_notebook->GetPageCount(), 1u);
    EXPECT_EQ(m_notebook->GetPage(0), page);
    EXPECT_EQ(m_notebook->GetPageText(0), "Balance");
    EXPECT_EQ(page->m_captions, std::vector<wxString>{"Balance"});

    // A second page, then the first again: its tab is selected, not added twice.
    auto* other = new wxPanel(m_notebook);
    // A plain wxPanel without velPageBase is still added; as the second tab it is selected at
    // index 1.
    choose(book, book.AddPage("compta-gene", node, other, "Journal", "", -1));
    EXPECT_EQ(m_notebook->GetSelection(), 1);
    // Choosing an existing page selects its tab, so the count stays 2, but setCaption runs again,
    // giving two captions.
    choose(book, node);
    EXPECT_EQ(m_notebook->GetPageCount(), 2u);
    EXPECT_EQ(m_notebook->GetSelection(), 0);
    EXPECT_EQ(page->m_captions.size(), 2u);
}

TEST_F(velTreeBookTest, JournalNodeWithoutPageRunsTheJournalCommand)
{
    velTreeBookBase book(m_tree);
    // A page-less node named "Journal" sends velJournalCommandId; one named "Ledgers" sends
    // nothing and adds no tab.
    choose(book, book.AddPage("compta-gene", book.getRootItem(), nullptr, "Journal", "", -1));
    EXPECT_EQ(m_commands, std::vector<int>{velJournalCommandId});
    choose(book, book.AddPage("compta-gene", book.getRootItem(), nullptr, "Ledgers", "", -1));
    EXPECT_EQ(m_commands.size(), 1u);
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);
}

TEST_F(velTreeBookTest, OtherNodesAndEventsAreIgnored)
{
    velTreeBookBase book(m_tree);
    wxXmlNode account(wxXML_ELEMENT_NODE, "compt");
    account.AddAttribute("num", "401");
    // Named "Journal" but carrying velAccountData rather than velTreeBookItemData, so choosing it
    // sends no command.
    const velTreeItem accountNode =
        book.appendItem(book.getRootItem(), "Journal", 0, 0, new velAccountData(&account));
    choose(book, accountNode);
    book.onSelectionChanged(velTreeEvent());
    book.onSelectionChanged(velTreeEvent(wxTreeEvent(wxEVT_TREE_SEL_CHANGED, m_tree)));
    EXPECT_TRUE(m_commands.empty());
    EXPECT_EQ(m_notebook->GetPageCount(), 0u);

    auto* page = new wxPanel(m_notebook);
    // A null page is ignored; a real page is hidden.
    book.hidePage(nullptr);
    book.hidePage(page);
    EXPECT_FALSE(page->IsShown());
}

TEST(velSplitterWindow, ConstructorAddsTabTraversalAndCreateDoesNot)
{
    wxFrame frame(nullptr, wxID_ANY, "splitters");
    auto* built = new velSplitterWindow(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxSP_3D);
    // The constructor adds wxTAB_TRAVERSAL itself; two-step Create keeps only the style it is
    // given.
    EXPECT_TRUE(built->HasFlag(wxTAB_TRAVERSAL));

    auto* created = new velSplitterWindow;
    ASSERT_TRUE(created->Create(&frame, wxID_ANY, wxDefaultPosition, wxSize(200, 100),
                                wxSP_3D | wxSP_PERMIT_UNSPLIT));
    EXPECT_FALSE(created->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_TRUE(created->HasFlag(wxSP_3D));
    // wxSP_PERMIT_UNSPLIT in the style is what makes permitsUnsplitAlways true, as the strict
    // splitter shows.
    EXPECT_TRUE(created->permitsUnsplitAlways());
    EXPECT_EQ(created->GetBackgroundStyle(), wxBG_STYLE_PAINT);

    auto* strict = new velSplitterWindow;
    ASSERT_TRUE(strict->Create(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D));
    EXPECT_FALSE(strict->permitsUnsplitAlways());

    // Splitting and unsplitting work on a created splitter.
    auto* left = new wxPanel(created);
    auto* right = new wxPanel(created);
    EXPECT_TRUE(created->SplitVertically(left, right, 80));
    EXPECT_TRUE(created->IsSplit());
    EXPECT_TRUE(created->Unsplit(right));
}
} // namespace
