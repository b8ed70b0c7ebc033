// One tree interface over a plain tree control or a tree-list control, so that the code that
// fills and walks a chart of accounts is written once; the item handle of either; the item
// data of an account; and a selection event of either kind of tree.
#pragma once

#include <wx/treebase.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>
#include <wx/xml/xml.h>

class wxImageList;

/// An item of either control; empty when both ids are empty and both flags false.
struct velTreeItem
{
    wxTreeItemId m_treeItem;
    wxTreeListItem m_treeListItem;
    bool m_isTreeItem = false;
    bool m_isTreeListItem = false;

    /// True when the item answered by its control exists.
    bool IsOk() const
    {
        return (m_isTreeItem && m_treeItem.IsOk()) ||
               (m_isTreeListItem && m_treeListItem.IsOk());
    }
};

/// Makes an item answered by a tree control.
velTreeItem velMakeTreeItem(const wxTreeItemId& id);
/// Makes an item answered by a tree-list control.
velTreeItem velMakeTreeListItem(const wxTreeListItem& id);

/// A selection (or other) event of a tree control or of a tree-list control.
class velTreeEvent
{
public:
    velTreeEvent() = default;
    explicit velTreeEvent(const wxTreeEvent& event);
    explicit velTreeEvent(const wxTreeListEvent& event);

    /// The event's item for the kind of event held; empty for neither kind and for a tree
    /// list's hidden root, which stands for no item.
    velTreeItem getItem() const;
    /// True when a tree control's event is held.
    bool isTreeEvent() const { return m_isTreeEvent; }
    /// True when a tree-list control's event is held.
    bool isTreeListEvent() const { return m_isTreeListEvent; }

private:
    wxTreeEvent m_treeEvent;
    wxTreeListEvent m_treeListEvent;
    bool m_isTreeEvent = false;
    bool m_isTreeListEvent = false;
};

/// Either control's operations. When both controls are set the tree control is used; with
/// neither, every operation answers empty and changes nothing. The controls belong to their
/// parent windows.
class velTreeCtrlBase
{
public:
    velTreeCtrlBase() = default;
    explicit velTreeCtrlBase(wxTreeCtrl* tree) : m_tree(tree) {}
    explicit velTreeCtrlBase(wxTreeListCtrl* treeList) : m_treeList(treeList) {}
    virtual ~velTreeCtrlBase() = default;
    velTreeCtrlBase(const velTreeCtrlBase&) = default;
    velTreeCtrlBase& operator=(const velTreeCtrlBase&) = default;

    /// The control's root item; empty with neither control.
    virtual velTreeItem getRootItem();
    /// Tree control: makes the root visible; tree list: scrolls up one page.
    virtual void scrollToTop();
    /// The control's image list; not owned.
    virtual void setImageList(wxImageList* images);
    /// The item's data; null when none.
    virtual wxClientData* getItemData(const velTreeItem& item);
    /// The selected item; empty when none.
    virtual velTreeItem getSelection();
    /// Appends a last child (a top-level item under an empty parent) and gives it the data.
    /// A tree control takes only tree item data: other data is logged (error 854) and dropped.
    virtual velTreeItem appendItem(const velTreeItem& parent, const wxString& text, int image,
                                   int selectedImage, wxClientData* data);
    /// Expands the item; an empty item is left alone.
    virtual void expand(const velTreeItem& item);
    /// The item's parent; empty for an empty item.
    virtual velTreeItem getItemParent(const velTreeItem& item);
    /// Deletes the item and its children.
    virtual void deleteItem(const velTreeItem& item);
    /// Selects the item; an empty item is left alone.
    virtual void selectItem(const velTreeItem& item);
    /// The item's text: column 0 of a tree list.
    virtual void setItemText(const velTreeItem& item, const wxString& text);
    /// A tree control has one column and ignores the column given.
    virtual void setItemText(const velTreeItem& item, int column, const wxString& text);
    /// The item's closed image and its opened (expanded) image.
    virtual void setItemImage(const velTreeItem& item, int image, int openedImage);
    /// The first child of the root item; empty when the tree is empty.
    virtual velTreeItem getFirstRootChild();
    /// The item's text (column 0 of a tree list); empty for an empty item.
    virtual wxString getItemText(const velTreeItem& item);
    /// Tree control: the next sibling. Tree list: the next item in depth-first order, so that
    /// repeated calls from the first root child visit every item once.
    virtual velTreeItem getNextSibling(const velTreeItem& item);
    /// The item's first child; empty when it has none.
    virtual velTreeItem getFirstChild(const velTreeItem& item);
    /// Deletes every item with its data.
    virtual void deleteAllItems();

    /// The control to put in panes and sizers: the tree control when set, else the tree list.
    wxWindow* getWindow() const;

protected:
    wxTreeCtrl* m_tree = nullptr;
    wxTreeListCtrl* m_treeList = nullptr;
};

/// The item data of an account in the chart trees: its "compt" element, name and number.
class velAccountData : public wxTreeItemData
{
public:
    /// Reads "num" and "nom" from the element when given (empty when absent).
    explicit velAccountData(wxXmlNode* element = nullptr);

    /// The account's element, not owned; null when none was given.
    wxXmlNode* getElement() const { return m_element; }
    /// The account's name.
    wxString getNom() const { return m_nom; }
    /// The account's number.
    wxString getNum() const { return m_num; }
    /// Replaces the name only; the element is not changed.
    void setNom(const wxString& nom) { m_nom = nom; }

private:
    wxXmlNode* m_element;
    wxString m_nom;
    wxString m_num;
};
