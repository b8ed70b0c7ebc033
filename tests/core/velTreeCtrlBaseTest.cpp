/*
 * Checks velTreeCtrlBase, which offers one interface over either a wxTreeCtrl or a wxTreeListCtrl,
 * and velTreeItem, which holds an id of either kind plus flags saying which one is valid. The
 * fixture puts both controls in one frame, with a wrapper on each and a default-built wrapper on
 * neither. fill builds the same small chart through any wrapper, so the two back ends can be
 * compared item by item. The tests pin down where they differ: top-level placement, sibling
 * walking, which client data is kept and column text. velTreeEvent and velAccountData are checked
 * at the end.
 */
#include "velTestLog.h"
#include "velTreeCtrlBase.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <memory>
#include <vector>

namespace
{
// Client data that counts its deletions.
class velCountedData : public wxClientData
{
public:
    // The counter must outlive the data; the destructor bumps it, which shows whether a wrapper
    // deleted the data it was given or kept it.
    explicit velCountedData(int* deleted) : m_deleted(deleted) {}
    ~velCountedData() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// A frame holding a tree control and a two-column tree list, with a wrapper of each kind and
// one of neither.
class velTreeWrapperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "trees");
        m_tree = new wxTreeCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_DEFAULT_STYLE | wxTR_SINGLE);
        m_treeList = new wxTreeListCtrl(m_frame, wxID_ANY);
        m_treeList->AppendColumn("Account");
        m_treeList->AppendColumn("Name");
        // Wrappers are assigned by value once both controls exist.
        m_onTree = velTreeCtrlBase(m_tree);
        m_onTreeList = velTreeCtrlBase(m_treeList);
    }
    // Deleting the frame destroys both controls; the wrappers still point at them but are not used
    // after this.
    void TearDown() override { delete m_frame; }

    // Chart, with 1 (10, 11) and 2 (20) below it; answers the items in depth-first order.
    std::vector<velTreeItem> fill(velTreeCtrlBase& tree)
    {
        std::vector<velTreeItem> items;
        const auto add = [&](const velTreeItem& parent, const char* text) {
            // Fresh wxTreeItemData for each item, the only kind the tree control keeps; images 0
            // and 1 are the normal and selected images.
            items.push_back(tree.appendItem(parent, text, 0, 1, new wxTreeItemData));
            return items.back();
        };
        const velTreeItem chart = add(tree.getRootItem(), "Chart");
        const velTreeItem one = add(chart, "1");
        add(one, "10");
        add(one, "11");
        const velTreeItem two = add(chart, "2");
        add(two, "20");
        return items;
    }

    wxFrame* m_frame = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxTreeListCtrl* m_treeList = nullptr;
    velTreeCtrlBase m_onTree;
    velTreeCtrlBase m_onTreeList;
    // Default-built, so it has neither control.
    velTreeCtrlBase m_onNeither;
};

TEST_F(velTreeWrapperTest, WithNeitherControlEverythingIsEmpty)
{
    velTreeCtrlBase& tree = m_onNeither;
    const auto isEmpty = [](const velTreeItem& item) {
        return !item.m_treeItem.IsOk() && !item.m_treeListItem.IsOk() && !item.m_isTreeItem &&
               !item.m_isTreeListItem;
    };
    EXPECT_TRUE(isEmpty(tree.getRootItem()));
    EXPECT_TRUE(isEmpty(tree.getSelection()));
    EXPECT_TRUE(isEmpty(tree.getFirstRootChild()));
    int deleted = 0;
    // Nothing is appended, yet the data is deleted at once, so appendItem takes ownership of the
    // data even when it fails.
    EXPECT_TRUE(isEmpty(tree.appendItem(velTreeItem(), "1", 0, 0, new velCountedData(&deleted))));
    EXPECT_EQ(deleted, 1);  // not kept by anyone
    EXPECT_TRUE(isEmpty(tree.getItemParent(velTreeItem())));
    EXPECT_TRUE(isEmpty(tree.getNextSibling(velTreeItem())));
    EXPECT_TRUE(isEmpty(tree.getFirstChild(velTreeItem())));
    EXPECT_EQ(tree.getItemData(velTreeItem()), nullptr);
    EXPECT_EQ(tree.getItemText(velTreeItem()), "");
    EXPECT_EQ(tree.getWindow(), nullptr);
    tree.scrollToTop();
    tree.setImageList(nullptr);
    tree.expand(velTreeItem());
    tree.deleteItem(velTreeItem());
    tree.selectItem(velTreeItem());
    tree.setItemText(velTreeItem(), "x");
    tree.setItemText(velTreeItem(), 1, "x");
    tree.setItemImage(velTreeItem(), 1, 2);
    tree.deleteAllItems();
}

TEST_F(velTreeWrapperTest, BothControlsAnswerTheSameChart)
{
    struct Case
    {
        velTreeCtrlBase* tree;
        wxWindow* window;
        bool isTree;
    };
    // Each wrapper is paired with the window it should report and with which kind flag its items
    // should carry.
    const Case cases[] = {{&m_onTree, m_tree, true}, {&m_onTreeList, m_treeList, false}};
    for (const auto& c : cases)
    {
        velTreeCtrlBase& tree = *c.tree;
        EXPECT_EQ(tree.getWindow(), c.window);
        const std::vector<velTreeItem> items = fill(tree);
        for (const velTreeItem& item : items)
        {
            EXPECT_TRUE(item.IsOk());
            EXPECT_EQ(item.m_isTreeItem, c.isTree);
            EXPECT_EQ(item.m_isTreeListItem, !c.isTree);
            EXPECT_NE(tree.getItemData(item), nullptr);
        }
        const velTreeItem chart = items[0];
        const velTreeItem one = items[1];
        const velTreeItem two = items[4];
        EXPECT_EQ(tree.getItemText(tree.getFirstChild(chart)), "1");
        // items[3] is "11", whose parent is "1".
        EXPECT_EQ(tree.getItemText(tree.getItemParent(items[3])), "1");
        EXPECT_EQ(tree.getItemText(tree.getFirstChild(two)), "20");

        tree.setItemText(one, "1 - Capital");
        EXPECT_EQ(tree.getItemText(one), "1 - Capital");
        tree.expand(one);
        tree.selectItem(items[5]);
        EXPECT_EQ(tree.getItemText(tree.getSelection()), "20");

        // Removing "1" also removes "10" and "11", so Chart's first child becomes "2".
        tree.deleteItem(one);  // with its children
        EXPECT_EQ(tree.getItemText(tree.getFirstChild(chart)), "2");
        tree.deleteAllItems();
        // Afterwards even the tree control's root is gone.
        EXPECT_FALSE(tree.getFirstRootChild().IsOk());
    }
    // The kind flag of the root item still follows the wrapper's control after clearing.
    EXPECT_TRUE(m_onTree.getRootItem().m_isTreeItem);
    EXPECT_TRUE(m_onTreeList.getRootItem().m_isTreeListItem);
}

TEST_F(velTreeWrapperTest, TopLevelItemOfAnEmptyParent)
{
    // A tree control's first top-level item is its root; a tree list's lies below its own root.
    const velTreeItem onTree = m_onTree.appendItem(velTreeItem(), "Chart", 0, 0, new wxTreeItemData);
    EXPECT_EQ(onTree.m_treeItem, m_tree->GetRootItem());
    const velTreeItem onList =
        m_onTreeList.appendItem(velTreeItem(), "Chart", 0, 0, new wxTreeItemData);
    // On a tree list the same call puts the item below the control's invisible root.
    EXPECT_EQ(m_treeList->GetItemParent(onList.m_treeListItem), m_treeList->GetRootItem());
    EXPECT_EQ(m_onTreeList.getItemText(m_onTreeList.getFirstRootChild()), "Chart");
}

TEST_F(velTreeWrapperTest, NextSiblingIsDepthFirstOnlyOnATreeList)
{
    const std::vector<velTreeItem> onTree = fill(m_onTree);
    // On a tree control only true siblings count: after "1" comes "2", and after "2" nothing.
    EXPECT_EQ(m_onTree.getItemText(m_onTree.getNextSibling(onTree[1])), "2");
    EXPECT_FALSE(m_onTree.getNextSibling(onTree[4]).IsOk());

    fill(m_onTreeList);
    std::vector<wxString> visited;
    // On a tree list getNextSibling walks depth-first, so this loop visits all six items of fill
    // in order.
    for (velTreeItem item = m_onTreeList.getFirstRootChild(); item.IsOk();
         item = m_onTreeList.getNextSibling(item))
        visited.push_back(m_onTreeList.getItemText(item));
    const std::vector<wxString> expected = {"Chart", "1", "10", "11", "2", "20"};
    EXPECT_EQ(visited, expected);
}

TEST_F(velTreeWrapperTest, TreeControlTakesOnlyTreeItemData)
{
    velTestLog log;
    // A null data pointer still yields a valid item that has no data.
    const velTreeItem root = m_onTree.appendItem(velTreeItem(), "Chart", 0, 0, nullptr);
    EXPECT_TRUE(root.IsOk());
    EXPECT_EQ(m_onTree.getItemData(root), nullptr);

    int deleted = 0;
    // Data that is not wxTreeItemData is deleted rather than attached, though the item itself is
    // still appended.
    const velTreeItem child =
        m_onTree.appendItem(root, "1", 0, 0, new velCountedData(&deleted));
    EXPECT_EQ(m_onTree.getItemText(m_onTree.getFirstChild(root)), "1");
    EXPECT_EQ(m_onTree.getItemData(child), nullptr);
    EXPECT_EQ(deleted, 1);
    const std::vector<wxString> errors(2, "Error 854 Incohrence interne");
    // The two errors this sequence logs.
    EXPECT_EQ(log.texts(wxLOG_Error), errors);

    // A tree list keeps any client data.
    log.clear();
    auto* listData = new velCountedData(&deleted);
    // A tree list keeps any wxClientData, with no log.
    const velTreeItem listed = m_onTreeList.appendItem(velTreeItem(), "1", 0, 0, listData);
    EXPECT_EQ(m_onTreeList.getItemData(listed), listData);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velTreeWrapperTest, ColumnTextAndImages)
{
    const velTreeItem onTree = m_onTree.appendItem(velTreeItem(), "1", 0, 4, new wxTreeItemData);
    // A wxTreeCtrl has a single column, so the column index is ignored and the item's only text is
    // replaced.
    m_onTree.setItemText(onTree, 1, "Capital");  // one column: the column is ignored
    EXPECT_EQ(m_onTree.getItemText(onTree), "Capital");

    const velTreeItem onList =
        m_onTreeList.appendItem(velTreeItem(), "1", 0, 4, new wxTreeItemData);
    // A tree list writes column 1 separately, while getItemText reads column 0.
    m_onTreeList.setItemText(onList, 1, "Capital");
    EXPECT_EQ(m_onTreeList.getItemText(onList), "1");
    EXPECT_EQ(m_treeList->GetItemText(onList.m_treeListItem, 1), "Capital");

    // 2 becomes the normal image, and 3 both expanded images; the selected image keeps the 4 given
    // at append.
    m_onTree.setItemImage(onTree, 2, 3);
    EXPECT_EQ(m_tree->GetItemImage(onTree.m_treeItem, wxTreeItemIcon_Normal), 2);
    EXPECT_EQ(m_tree->GetItemImage(onTree.m_treeItem, wxTreeItemIcon_Expanded), 3);
    EXPECT_EQ(m_tree->GetItemImage(onTree.m_treeItem, wxTreeItemIcon_SelectedExpanded), 3);
    EXPECT_EQ(m_tree->GetItemImage(onTree.m_treeItem, wxTreeItemIcon_Selected), 4);

    // SetImageList does not take ownership, so both controls drop this stack list before it is
    // destroyed at the end of the test.
    wxImageList images(16, 16);
    m_onTree.setImageList(&images);
    m_onTreeList.setImageList(&images);
    EXPECT_EQ(m_tree->GetImageList(), &images);
    EXPECT_EQ(m_treeList->GetImageList(), &images);
    m_onTree.scrollToTop();
    m_onTreeList.scrollToTop();
    m_tree->SetImageList(nullptr);
    m_treeList->SetImageList(nullptr);
}

TEST(velTreeEvent, ItemFollowsTheKindOfEvent)
{
    wxFrame frame(nullptr, wxID_ANY, "tree");
    auto* tree = new wxTreeCtrl(&frame, wxID_ANY);
    const wxTreeItemId root = tree->AddRoot("Chart");
    const velTreeItem fromTree =
        velTreeEvent(wxTreeEvent(wxEVT_TREE_SEL_CHANGED, tree, root)).getItem();
    EXPECT_TRUE(fromTree.m_isTreeItem);
    EXPECT_EQ(fromTree.m_treeItem, root);

    const velTreeItem fromList = velTreeEvent(wxTreeListEvent()).getItem();
    EXPECT_TRUE(fromList.m_isTreeListItem);
    EXPECT_FALSE(fromList.m_isTreeItem);

    // A default event gives an item of neither kind.
    const velTreeItem none = velTreeEvent().getItem();
    EXPECT_FALSE(none.m_isTreeItem || none.m_isTreeListItem);
}

TEST(velAccountData, ReadsNumberAndNameOfTheElement)
{
    wxXmlNode account(wxXML_ELEMENT_NODE, "compt");
    account.AddAttribute("num", "401");
    account.AddAttribute("nom", "Fournisseurs");
    velAccountData data(&account);
    EXPECT_EQ(data.getElement(), &account);
    EXPECT_EQ(data.getNum(), "401");
    EXPECT_EQ(data.getNom(), "Fournisseurs");
    // setNom changes the data's copy only: the XML attribute keeps its first value.
    data.setNom("Fournisseurs, dettes");
    EXPECT_EQ(data.getNom(), "Fournisseurs, dettes");
    EXPECT_EQ(account.GetAttribute("nom"), "Fournisseurs");

    wxXmlNode unnamed(wxXML_ELEMENT_NODE, "compt");
    unnamed.AddAttribute("num", "6");
    // A missing "nom" attribute reads as an empty string.
    EXPECT_EQ(velAccountData(&unnamed).getNom(), "");
    EXPECT_EQ(velAccountData(&unnamed).getNum(), "6");

    // Default-built: no element, and empty number and name.
    const velAccountData none;
    EXPECT_EQ(none.getElement(), nullptr);
    EXPECT_EQ(none.getNum(), "");
    EXPECT_EQ(none.getNom(), "");
}
} // namespace
