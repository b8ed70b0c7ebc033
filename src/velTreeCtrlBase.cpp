/*
 * Puts a wxTreeCtrl and a wxTreeListCtrl behind one set of methods. velTreeItem carries an id of
 * each kind plus flags, and velTreeEvent wraps either kind of event. Each method tries m_tree
 * first, then m_treeList, and reads only the id field for that control. With neither control it
 * does nothing or returns an empty item. velAccountData copies the "num" and "nom" attributes of
 * an XML element.
 */
#include "velTreeCtrlBase.h"

#include <wx/log.h>

velTreeItem velMakeTreeItem(const wxTreeItemId& id)
{
    velTreeItem item;
    item.m_treeItem = id;
    item.m_isTreeItem = true;
    return item;
}

velTreeItem velMakeTreeListItem(const wxTreeListItem& id)
{
    velTreeItem item;
    item.m_treeListItem = id;
    item.m_isTreeListItem = true;
    return item;
}

velTreeEvent::velTreeEvent(const wxTreeEvent& event) : m_treeEvent(event), m_isTreeEvent(true)
{
}

velTreeEvent::velTreeEvent(const wxTreeListEvent& event)
    : m_treeListEvent(event), m_isTreeListEvent(true)
{
}

// The flag set by the constructor picks which stored event is read; an event of neither kind gives
// an empty item.
velTreeItem velTreeEvent::getItem() const
{
    if (m_isTreeEvent)
        return velMakeTreeItem(m_treeEvent.GetItem());
    if (m_isTreeListEvent)
    {
        // A tree list names its hidden root in an event about no item (a click beside the
        // rows, a selection gone with its item).
        const wxTreeListItem item = m_treeListEvent.GetItem();
        // The tree list is found through the event's object, since only it knows its hidden root.
        const auto* list = dynamic_cast<const wxTreeListCtrl*>(m_treeListEvent.GetEventObject());
        if (list && item == list->GetRootItem())
            return velTreeItem();
        return velMakeTreeListItem(item);
    }
    return velTreeItem();
}

velTreeItem velTreeCtrlBase::getRootItem()
{
    if (m_tree)
        return velMakeTreeItem(m_tree->GetRootItem());
    if (m_treeList)
        return velMakeTreeListItem(m_treeList->GetRootItem());
    return velTreeItem();
}

void velTreeCtrlBase::scrollToTop()
{
    if (m_tree)
    {
        // The tree scrolls its root into view; the tree list scrolls its view back by one page.
        const wxTreeItemId root = m_tree->GetRootItem();
        if (root.IsOk())
            m_tree->EnsureVisible(root);
    }
    else if (m_treeList)
        m_treeList->GetView()->ScrollPages(-1);
}

void velTreeCtrlBase::setImageList(wxImageList* images)
{
    if (m_tree)
        m_tree->SetImageList(images);
    else if (m_treeList)
        m_treeList->SetImageList(images);
}

// An invalid id gives null rather than being passed to the control.
wxClientData* velTreeCtrlBase::getItemData(const velTreeItem& item)
{
    if (m_tree)
        return item.m_treeItem.IsOk() ? m_tree->GetItemData(item.m_treeItem) : nullptr;
    if (m_treeList)
        return item.m_treeListItem.IsOk() ? m_treeList->GetItemData(item.m_treeListItem)
                                          : nullptr;
    return nullptr;
}

velTreeItem velTreeCtrlBase::getSelection()
{
    if (m_tree)
        return velMakeTreeItem(m_tree->GetSelection());
    if (m_treeList)
        return velMakeTreeListItem(m_treeList->GetSelection());
    return velTreeItem();
}

// data passes to the control that receives it. For a wxTreeCtrl it must be a wxTreeItemData;
// otherwise it is deleted and the item is added with no data. An invalid parent means the top:
// under the existing root, or a new root when the tree has none.
velTreeItem velTreeCtrlBase::appendItem(const velTreeItem& parent, const wxString& text,
                                        int image, int selectedImage, wxClientData* data)
{
    if (m_tree)
    {
        auto* treeData = dynamic_cast<wxTreeItemData*>(data);
        if (!treeData)
        {
            wxLogError("Error 854 Incohrence interne");
            // Not attached to the item, so no one else would delete it.
            delete data;
        }
        // The first call with an invalid parent on an empty tree creates the root. This is how
        // velTreeBookBase gets its root node.
        if (!parent.m_treeItem.IsOk())
        {
            const wxTreeItemId root = m_tree->GetRootItem();
            if (!root.IsOk())
                return velMakeTreeItem(m_tree->AddRoot(text, image, selectedImage, treeData));
            return velMakeTreeItem(m_tree->AppendItem(root, text, image, selectedImage, treeData));
        }
        return velMakeTreeItem(
            m_tree->AppendItem(parent.m_treeItem, text, image, selectedImage, treeData));
    }
    if (m_treeList)
    {
        // A tree list always has a hidden root, so an invalid parent appends a top-level row.
        const wxTreeListItem under =
            parent.m_treeListItem.IsOk() ? parent.m_treeListItem : m_treeList->GetRootItem();
        return velMakeTreeListItem(
            m_treeList->AppendItem(under, text, image, selectedImage, data));
    }
    // With no control, nothing would own data, so it is deleted here.
    delete data;
    return velTreeItem();
}

void velTreeCtrlBase::expand(const velTreeItem& item)
{
    if (m_tree)
    {
        if (item.m_treeItem.IsOk())
            m_tree->Expand(item.m_treeItem);
    }
    else if (m_treeList && item.m_treeListItem.IsOk())
        m_treeList->Expand(item.m_treeListItem);
}

velTreeItem velTreeCtrlBase::getItemParent(const velTreeItem& item)
{
    // An invalid item gives an invalid item of the same kind. A walk up through parents therefore
    // ends on IsOk() being false.
    if (m_tree)
        return item.m_treeItem.IsOk() ? velMakeTreeItem(m_tree->GetItemParent(item.m_treeItem))
                                      : velMakeTreeItem(wxTreeItemId());
    if (m_treeList)
        return item.m_treeListItem.IsOk()
                   ? velMakeTreeListItem(m_treeList->GetItemParent(item.m_treeListItem))
                   : velMakeTreeListItem(wxTreeListItem());
    return velTreeItem();
}

void velTreeCtrlBase::deleteItem(const velTreeItem& item)
{
    if (m_tree)
    {
        if (item.m_treeItem.IsOk())
            m_tree->Delete(item.m_treeItem);
    }
    else if (m_treeList && item.m_treeListItem.IsOk())
        m_treeList->DeleteItem(item.m_treeListItem);
}

void velTreeCtrlBase::selectItem(const velTreeItem& item)
{
    if (m_tree)
    {
        if (item.m_treeItem.IsOk())
            m_tree->SelectItem(item.m_treeItem);
    }
    else if (m_treeList && item.m_treeListItem.IsOk())
        m_treeList->Select(item.m_treeListItem);
}

void velTreeCtrlBase::setItemText(const velTreeItem& item, const wxString& text)
{
    setItemText(item, 0, text);
}

void velTreeCtrlBase::setItemText(const velTreeItem& item, int column, const wxString& text)
{
    if (m_tree)
    {
        if (item.m_treeItem.IsOk())
            m_tree->SetItemText(item.m_treeItem, text);
    }
    else if (m_treeList && item.m_treeListItem.IsOk())
        m_treeList->SetItemText(item.m_treeListItem, static_cast<unsigned>(column), text);
}

// The tree takes three states: normal, expanded and selected-expanded. The tree list takes a
// closed and an opened image.
void velTreeCtrlBase::setItemImage(const velTreeItem& item, int image, int openedImage)
{
    if (m_tree)
    {
        // The selected state keeps the image it was given when the item was made.
        if (!item.m_treeItem.IsOk())
            return;
        m_tree->SetItemImage(item.m_treeItem, image, wxTreeItemIcon_Normal);
        m_tree->SetItemImage(item.m_treeItem, openedImage, wxTreeItemIcon_Expanded);
        m_tree->SetItemImage(item.m_treeItem, openedImage, wxTreeItemIcon_SelectedExpanded);
    }
    else if (m_treeList && item.m_treeListItem.IsOk())
        m_treeList->SetItemImage(item.m_treeListItem, image, openedImage);
}

velTreeItem velTreeCtrlBase::getFirstRootChild()
{
    return getFirstChild(getRootItem());
}

wxString velTreeCtrlBase::getItemText(const velTreeItem& item)
{
    if (m_tree)
        return item.m_treeItem.IsOk() ? m_tree->GetItemText(item.m_treeItem) : wxString();
    if (m_treeList)
        return item.m_treeListItem.IsOk() ? m_treeList->GetItemText(item.m_treeListItem)
                                          : wxString();
    return wxString();
}

velTreeItem velTreeCtrlBase::getNextSibling(const velTreeItem& item)
{
    if (m_tree)
        return item.m_treeItem.IsOk() ? velMakeTreeItem(m_tree->GetNextSibling(item.m_treeItem))
                                      : velMakeTreeItem(wxTreeItemId());
    if (m_treeList)
        return item.m_treeListItem.IsOk()
                   ? velMakeTreeListItem(m_treeList->GetNextItem(item.m_treeListItem))
                   : velMakeTreeListItem(wxTreeListItem());
    return velTreeItem();
}

velTreeItem velTreeCtrlBase::getFirstChild(const velTreeItem& item)
{
    if (m_tree)
    {
        // The cookie is local, so only the first child can be reached; getNextSibling is used for
        // the rest.
        wxTreeItemIdValue cookie;
        return item.m_treeItem.IsOk()
                   ? velMakeTreeItem(m_tree->GetFirstChild(item.m_treeItem, cookie))
                   : velMakeTreeItem(wxTreeItemId());
    }
    if (m_treeList)
        return item.m_treeListItem.IsOk()
                   ? velMakeTreeListItem(m_treeList->GetFirstChild(item.m_treeListItem))
                   : velMakeTreeListItem(wxTreeListItem());
    return velTreeItem();
}

void velTreeCtrlBase::deleteAllItems()
{
    if (m_tree)
        m_tree->DeleteAllItems();
    else if (m_treeList)
        m_treeList->DeleteAllItems();
}

// Returns the tree if there is one, else the tree list, which may be null.
wxWindow* velTreeCtrlBase::getWindow() const
{
    if (m_tree)
        return m_tree;
    return m_treeList;
}

// A null element leaves both strings empty.
velAccountData::velAccountData(wxXmlNode* element) : m_element(element)
{
    if (m_element)
    {
        m_num = m_element->GetAttribute("num");
        m_nom = m_element->GetAttribute("nom");
    }
}
