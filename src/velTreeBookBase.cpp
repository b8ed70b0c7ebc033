/*
 * Turns a tree control into a book of pages. Each item carries a velTreeBookItemData holding a
 * page window, a module name and a title. Selecting an item shows its page through velShowPage in
 * the main frame. Construction adds a root item labelled velAppName with no page. deleteItem first
 * moves the selection off a branch being removed, with m_quiet set so the move shows nothing.
 */
#include "velTreeBookBase.h"

#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGlobals.h"


velTreeBookBase::velTreeBookBase(wxTreeCtrl* tree) : velTreeCtrlBase(tree)
{
    addRootNode();
}

velTreeBookBase::velTreeBookBase(wxTreeListCtrl* treeList) : velTreeCtrlBase(treeList)
{
    addRootNode();
}

void velTreeBookBase::addRootNode()
{
    m_rootNode = AddPage(velModuleName, getRootItem(), nullptr, velAppName, wxString(), -1);
}

velTreeItem velTreeBookBase::AddPage(const wxString& moduleName, const velTreeItem& parent,
                                     wxWindow* page, const wxString& label,
                                     const wxString& title, int image)
{
    // Pages start hidden; velShowPage brings one up when its item is selected.
    if (page)
        page->Hide();
    return appendItem(parent, label, image, image,
                      new velTreeBookItemData(page, moduleName, title));
}

void velTreeBookBase::hidePage(wxWindow* page)
{
    if (page)
        page->Hide();
}

void velTreeBookBase::onSelectionChanged(const velTreeEvent& event)
{
    if (m_quiet)
        return;
    const velTreeItem item = event.getItem();
    if (!item.IsOk())
        return;
    const auto* data = dynamic_cast<velTreeBookItemData*>(getItemData(item));
    if (!data)
        return;
    velFrame* frame = velMainFrame();
    if (!frame)
        return;
    velShowPage(*frame, data->getPage(), getItemText(item), data->getTitle(), wxNullBitmap);
}

// Climbs from item through its parents. It is true when item is node or lies beneath it, and the
// climb ends on an invalid parent above the top.
bool velTreeBookBase::isWithin(velTreeItem item, const velTreeItem& node)
{
    for (; item.IsOk(); item = getItemParent(item))
        if (item.m_isTreeItem ? item.m_treeItem == node.m_treeItem
                              : item.m_treeListItem == node.m_treeListItem)
            return true;
    return false;
}

void velTreeBookBase::deleteItem(const velTreeItem& item)
{
    if (!item.IsOk())
        return;
    // The generic tree control selects the next node, else the parent, when the idle time
    // after the deletion finds no selection; that choice would open the parent's dialog.
    if (m_rootNode.IsOk() && !isWithin(m_rootNode, item) && isWithin(getSelection(), item))
    {
        // m_quiet makes onSelectionChanged return at once, so moving to the root opens no page.
        m_quiet = true;
        selectItem(m_rootNode);
        m_quiet = false;
    }
    velTreeCtrlBase::deleteItem(item);
}
