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
    AddPage(velModuleName, getRootItem(), nullptr, velAppName, wxString(), -1);
}

velTreeItem velTreeBookBase::AddPage(const wxString& moduleName, const velTreeItem& parent,
                                     wxWindow* page, const wxString& label,
                                     const wxString& title, int image)
{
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
