// The chart of accounts shown in a tree: the account images and the items of the accounts,
// shared by the main window's account trees and the chart editor.
#pragma once

#include "velTreeCtrlBase.h"

#include <wx/imaglist.h>

/// Indexes of the account images, in the order they are loaded.
enum velAccountImage
{
    velNodeNormal,
    velNodeSelected,
    velNodeExpanded,
    velNodeSelectedExpanded,
    velSheetNormal,
    velSheetSelected,
};

/// A new 16x16 list of the six account images of the program folder's "img"; an image that
/// cannot be read is left blank so that the indexes hold.
wxImageList* velCreateAccountImages();

/// Appends under the tree's root the top item, "Chart of accounts of" and the plan name of the
/// chosen framework, without images, its data the chart element (null allowed).
velTreeItem velAppendChartTop(velTreeCtrlBase& tree, wxXmlNode* chart);

/// Appends the element's item ("num - nom"; node images with element children, else sheet
/// images) under the parent, then the items of its element children. A null tree or element
/// logs error 49a or 49b.
void velBuildAccountTree(velTreeCtrlBase* tree, wxXmlNode* element, const velTreeItem& parent);

/// The items of the chart's first-level "compt" accounts under the item, then the item expanded.
void velBuildChartItems(velTreeCtrlBase& tree, wxXmlNode* chart, const velTreeItem& top);
