// The main window's ribbon, built from the ribbon's description, and the application button's
// menu.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiManager.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velRibbon/wxRibbonMetroArtProvider.h"
#include "velTranslate.h"

#include <wx/aui/auibar.h>
#include <wx/aui/dockart.h>
#include <wx/bmpbuttn.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>

#include <gtk/gtk.h>

#include <vector>

namespace
{
// The height matches the y offset where the application menu pops up, just under the button. The
// width also sets the ribbon's tab margin.
const wxSize velApplicationButtonSize(38, 35);
// A tool-bar row more every this many tool bars.
const int velToolBarsPerRow = 20;

// The image of a ribbon control. A button must have one: an unreadable image gives the
// program's mark, else a blank square.
wxBitmap velButtonBitmap(const wxString& name)
{
    // An image that fails to load falls back to the "a" image, then to a 32-pixel blank, so a
    // control always gets a valid bitmap.
    wxBitmap bitmap = velImage(name);
    if (!bitmap.IsOk())
        bitmap = velImage("a");
    if (!bitmap.IsOk())
        bitmap = wxBitmap(velBlankImage(32));
    return bitmap;
}

// GTK gives a stock id without a key of its own the stock key (Ctrl+Q for the exit id), which
// no window serves: the item's keys are removed, and its label shows none.
void velDropKeyText(wxMenuItem* item)
{
    // There is no GTK widget when the item is null or has not been realised yet, and then there is
    // nothing to strip.
    GtkWidget* widget = item ? item->GetMenuItem() : nullptr;
    if (!widget)
        return;
    struct velKey
    {
        GtkAccelGroup* group;
        GtkAccelKey key;
    };
    // The keys are gathered first and removed only after the walk, so every closure stays attached
    // while its key is looked up.
    std::vector<velKey> keys;
    GList* closures = gtk_widget_list_accel_closures(widget);
    for (GList* at = closures; at; at = at->next)
    {
        auto* closure = static_cast<GClosure*>(at->data);
        GtkAccelGroup* group = gtk_accel_group_from_accel_closure(closure);
        // gtk_accel_group_find calls the lambda for each entry of the group and returns the key of
        // the entry whose closure is this one.
        const GtkAccelKey* key =
            group ? gtk_accel_group_find(
                        group,
                        [](GtkAccelKey*, GClosure* found, gpointer wanted) -> gboolean {
                            return found == wanted;
                        },
                        closure)
                  : nullptr;
        if (key)
            keys.push_back({group, *key});
    }
    // Only the list's nodes are freed; the closures stay owned by their groups.
    g_list_free(closures);
    for (const velKey& key : keys)
        gtk_widget_remove_accelerator(widget, key.group, key.key.accel_key, key.key.accel_mods);
}
} // namespace

// Background and active captions use the light grey, while inactive captions, borders and sashes
// use near-white.
void velFrame::setRibbonDockColours()
{
    wxAuiDockArt* art = m_auiManager->GetArtProvider();
    const wxColour light(245, 246, 247, 255);
    const wxColour white(254, 254, 254, 255);
    for (int id : {wxAUI_DOCKART_BACKGROUND_COLOUR, wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR,
                   wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR})
        art->SetColour(id, light);
    for (int id : {wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                   wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, wxAUI_DOCKART_BORDER_COLOUR,
                   wxAUI_DOCKART_SASH_COLOUR})
        art->SetColour(id, white);
}

void velFrame::loadUI()
{
    // Every window numbers its own ribbon from the first id: its commands are looked up in its
    // own table, and a counter shared by the process would run out of ids after some hundred
    // windows.
    int nextId = velNextControlId;
    const auto description = velReadRibbonDescription(m_uiNode, nextId, velDebugMode);
    // Without a description nothing is built: no ribbon, no tool bars, and the pane and menu-bar
    // visibility stay as they were.
    if (!description)
        return;
    // Assignment replaces any name already held under the same id, including those put in by
    // initCommands.
    for (const auto& entry : description->commandNames)
        commandNames[entry.first] = entry.second;
    for (const auto& entry : description->commandLabels)
        commandLabels[entry.first] = entry.second;

    int toolCount = 0;
    int toolRow = 0;
    for (const velRibbonPage& pageDescription : description->pages)
    {
        // The ribbon is created with the first page, so a description without pages leaves
        // m_ribbon null.
        if (!m_ribbon)
            createRibbon();
        auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, velTranslate(pageDescription.label),
                                      velImage(pageDescription.image), 0);
        for (const velRibbonPanel& panel : pageDescription.panels)
            addRibbonPanel(page, panel, toolCount, toolRow);
    }
    setRibbonDockColours();

    // Only the classic skin shows the tool bars and the menu bar; every other skin shows the
    // ribbon instead.
    const bool classic = velSkin == "classic_skin";
    m_toolBarPaneInfo->Show(classic);
    m_ribbonPaneInfo->Show(!classic);
    showMenuBar(classic);
    if (m_ribbon)
    {
        m_ribbon->Realize();
        m_ribbon->Show();
        m_contentPanel->Layout();
    }
    // The tool bars are re-docked once all panels have added theirs, so they can be wrapped by
    // their real widths.
    dockToolBars(classic);
}

void velFrame::createRibbon()
{
    m_ribbon = new wxRibbonBar(m_contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PAGE_ICONS
                                   | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS
                                   | wxRIBBON_BAR_SHOW_PANEL_MINIMISE_BUTTONS
                                   | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON
                                   | wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // Kept hidden until loadUI has realised its pages.
    m_ribbon->Hide();
    if (velSkin == "grey_skin")
        m_ribbon->SetArtProvider(new wxRibbonAUIArtProvider);
    else
        m_ribbon->SetArtProvider(new wxRibbonMetroArtProvider(true));

    auto* button = new wxBitmapButton(m_ribbon, velApplicationButtonId, velImage("a"),
                                      wxDefaultPosition, velApplicationButtonSize,
                                      wxBU_AUTODRAW, wxDefaultValidator, "button");
    button->SetBitmapHover(velImage("hover"));
    button->SetBitmapPressed(velImage("clic"));
    const bool shown = velSkin != "classic_skin";
    button->Show(shown);
    // The tabs start beside the button rather than under it.
    if (shown)
        m_ribbon->SetTabCtrlMargins(velApplicationButtonSize.x + 2, 0);

    // Without the sizer, the ribbon exists but is never placed in the layout.
    if (!m_contentSizer)
    {
        wxLogError(wxS("Sizer non initialisé"));
        return;
    }
    // Position 0 puts the ribbon above everything else in the content panel.
    m_contentSizer->Insert(0, m_ribbon, 0, wxEXPAND, 0);
}

void velFrame::addRibbonPanel(wxRibbonPage* page, const velRibbonPanel& description,
                              int& toolCount, int& toolRow)
{
    long style = wxRIBBON_PANEL_MINIMISE_BUTTON;
    // The ext button's event carries the panel's id, and onRibbonPanelExtButton runs the command
    // stored under it.
    if (!description.command.empty())
        style |= wxRIBBON_PANEL_EXT_BUTTON;
    auto* panel = new wxRibbonPanel(page, description.id, velTranslate(description.label),
                                    velImage(description.image), wxDefaultPosition,
                                    wxDefaultSize, style);
    auto* buttonBar = new wxRibbonButtonBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    wxAuiToolBar* toolBar = nullptr;
    if (description.useToolBar)
    {
        // The tool bar's parent is the frame and not the panel, because it is docked as a pane of
        // the frame's AUI manager.
        toolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        toolBar->SetToolTextOrientation(wxAUI_TBTOOL_TEXT_RIGHT);
    }
    for (const velRibbonButton& button : description.buttons)
    {
        wxMenu* dropMenu = nullptr;
        if (button.drop)
        {
            // The drop menu is kept in m_dropMenus because both the menu item and the tool bar's
            // drop-down use it after this function returns.
            m_dropMenus.push_back(std::make_unique<wxMenu>());
            dropMenu = m_dropMenus.back().get();
            for (const velRibbonButton& sub : button.subButtons)
                addCommand(sub.label, sub.help, sub.id, velButtonBitmap(sub.image), dropMenu,
                           toolBar, nullptr, nullptr);
        }
        // No menu is passed, so the button goes only to the tool bar and the button bar. Passing
        // the drop menu gives the tool a drop-down arrow.
        addCommand(velTranslate(button.label), wxString(), button.id,
                   velButtonBitmap(button.image), nullptr, toolBar, buttonBar, dropMenu);
    }
    // Only panels that have a tool bar are counted.
    if (toolBar && ++toolCount % velToolBarsPerRow == 0)
        ++toolRow;
    m_toolBarPaneInfo->Row(toolRow);
    if (toolBar)
    {
        toolBar->Realize();
        m_auiManager->AddPane(toolBar, *m_toolBarPaneInfo);
        m_toolBars.push_back(toolBar);
    }
}

void velFrame::dockToolBars(bool show)
{
    // The tool bars share the description's row and wrap onto the rows below it when they do
    // not fit in the screen's width.
    const int width = wxDisplay(this).GetClientArea().GetWidth();
    int used = 0;
    int extraRow = 0;
    const int row = m_toolBarPaneInfo->dock_row;
    for (wxAuiToolBar* toolBar : m_toolBars)
    {
        if (!toolBar)
            continue;
        // The extra 10 pixels leave a gap between tool bars. For a 1000-pixel screen and bars of
        // 400, 400 and 300, the first two use 820, and the third would reach 1130, so it starts
        // the next row.
        const int toolBarWidth = toolBar->GetBestSize().GetWidth() + 10;
        // A bar wider than the screen still stays on its row when it is the first one there.
        if (used > 0 && used + toolBarWidth > width)
        {
            ++extraRow;
            used = 0;
        }
        used += toolBarWidth;
        // A pane's row only changes when the pane is detached and added again with new info.
        m_auiManager->DetachPane(toolBar);
        wxAuiPaneInfo pane(*m_toolBarPaneInfo);
        pane.Row(row + extraRow).Show(show);
        m_auiManager->AddPane(toolBar, pane);
    }
}

std::unique_ptr<wxMenu> velFrame::createApplicationMenu() const
{
    // The menu is rebuilt on each opening, so the print item and the recent files match the
    // moment.
    auto menu = std::make_unique<wxMenu>();
    const auto add = [&menu](int id, const wxString& key, const wxString& keys,
                             const wxString& image) {
        wxString text = velTranslate(key);
        if (!keys.empty())
            text += "\t" + keys;
        auto* item = new wxMenuItem(menu.get(), id, text, wxString(), wxITEM_NORMAL);
        item->SetBitmap(velSmallImage(image));
        return menu->Append(item);
    };
    add(2111, "&New...", "Ctrl+N", "new_doc");
    add(2112, "&Open...", "Ctrl+O", "open_png");
    add(2187, "&Save", "Ctrl+S", "save_as");
    add(2188, "Save &as...", "Ctrl+Shift+S", "save_as");
    menu->AppendSeparator();
    wxMenuItem* print = add(2134, "&Print...", "Ctrl+P", "print");
    add(2136, "Create PDF...", wxString(), "print_setup");
    menu->AppendSeparator();

    wxDocManager* manager = GetDocumentManager();
    wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr;
    // Print is enabled only when the current document has a view, which is also what print preview
    // needs.
    print->Enable(document && document->GetFirstView());
    // The recent files get ids from wxID_FILE1 on, and TryBefore sends those to OnMRUFile.
    if (manager)
        manager->FileHistoryAddFilesToMenu(menu.get());
    menu->AppendSeparator();
    velDropKeyText(add(wxID_EXIT, "E&xit", wxString(), "quit"));
    return menu;
}

void velFrame::onApplicationMenu(wxCommandEvent&)
{
    const std::unique_ptr<wxMenu> menu = createApplicationMenu();
    // PopupMenu returns once the menu closes, so the menu is still alive while its command is
    // handled.
    PopupMenu(menu.get(), wxPoint(1, 35));
}
