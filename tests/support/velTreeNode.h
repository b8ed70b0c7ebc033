// The navigation tree's node of a text, as a test finds it before clicking it.
#pragma once

#include <wx/treectrl.h>

#include <functional>

/// The first node, depth first from the root, whose text is the text; not IsOk() when none is.
inline wxTreeItemId velTreeNode(const wxTreeCtrl& tree, const wxString& text)
{
    std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& node) {
        if (tree.GetItemText(node) == text)
            return node;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(node, cookie); child.IsOk();
             child = tree.GetNextChild(node, cookie))
            if (const wxTreeItemId found = find(child); found.IsOk())
                return found;
        return wxTreeItemId();
    };
    return find(tree.GetRootItem());
}
