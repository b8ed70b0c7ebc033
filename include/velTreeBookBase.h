// The navigation tree of the main window: each node may carry a page window, and choosing a
// node shows its page in the centre notebook.
#pragma once

#include "velTreeCtrlBase.h"

/// The data of a navigation node.
class velTreeBookItemData : public wxTreeItemData
{
public:
    velTreeBookItemData(wxWindow* page, const wxString& moduleName, const wxString& title)
        : m_page(page), m_moduleName(moduleName), m_title(title)
    {
    }
    /// The page window the node shows, or null; not owned.
    wxWindow* getPage() const { return m_page; }
    wxString getModuleName() const { return m_moduleName; }
    wxString getTitle() const { return m_title; }

private:
    wxWindow* m_page;
    wxString m_moduleName;
    wxString m_title;
};

class velTreeBookBase : public velTreeCtrlBase
{
public:
    /// Wraps the control and adds the root node (the application's name, no page).
    explicit velTreeBookBase(wxTreeCtrl* tree);
    explicit velTreeBookBase(wxTreeListCtrl* treeList);

    /// Adds a node under the parent, hiding its page until the node is chosen.
    virtual velTreeItem AddPage(const wxString& moduleName, const velTreeItem& parent,
                                wxWindow* page, const wxString& label, const wxString& title,
                                int image);
    /// Hides the window when one is given.
    virtual void hidePage(wxWindow* page);
    /// Shows the chosen node's page in the main window; nodes of other data are ignored, and
    /// so is a selection that the program itself makes.
    virtual void onSelectionChanged(const velTreeEvent& event);
    /// Deletes the node and its children. A selection among them moves to the root node,
    /// quietly: the control would otherwise choose a neighbour itself and show its page.
    void deleteItem(const velTreeItem& item) override;

private:
    void addRootNode();
    /// Whether the item is the node or lies under it.
    bool isWithin(velTreeItem item, const velTreeItem& node);

    velTreeItem m_rootNode;
    bool m_quiet = false; // the program, not the user, changes the selection
};
