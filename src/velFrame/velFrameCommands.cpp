#include "velFrame/velFrame.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>

void velFrame::addCommand(const wxString& label, const wxString& help, int id, wxBitmap bitmap,
                          wxMenu* menu, wxAuiToolBar* toolBar, wxRibbonButtonBar* buttonBar,
                          wxMenu* subMenu)
{
    // An item of no menu would belong to nobody.
    if (menu)
    {
        // The toolkit's menu items have no drop-down kind: an item with a sub-menu opens it.
        auto* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL, subMenu);
        if (!subMenu)
            item->SetBitmap(bitmap);
        menu->Append(item);
    }
    if (toolBar)
    {
        toolBar->AddTool(id, label, bitmap, help, wxITEM_NORMAL);
        if (subMenu)
            toolBar->SetToolDropDown(id, true);
    }
    if (buttonBar)
        buttonBar->AddButton(id, label, bitmap, help, wxRIBBON_BUTTON_NORMAL);
}
