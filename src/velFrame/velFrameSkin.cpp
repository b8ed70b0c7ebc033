// The main window's skins, its menu bars, the accounting-system change and the control-mode
// menu.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiManager.h"
#include "velChartRules.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velReferentiel.h"
#include "velRibbon/wxRibbonMetroArtProvider.h"
#include "velSettings.h"

#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>

namespace
{
// Takes the window's menu bar away; one that no module keeps goes with it.
void velRemoveMenuBar(wxFrame& frame, const velMenuBarHashMap& kept)
{
    // The bar is detached in every case. It is deleted only when no entry of the kept map points
    // to it, because showMenuBar sets a kept bar again later.
    wxMenuBar* bar = frame.GetMenuBar();
    if (!bar)
        return;
    frame.SetMenuBar(nullptr);
    for (const auto& entry : kept)
        if (entry.second == bar)
            return;
    delete bar;
}
} // namespace

void velFrame::showMenuBar(bool show)
{
    if (!show)
    {
        velRemoveMenuBar(*this, m_menuBars);
        return;
    }
    // Nothing is shown when the current module keeps no bar. A bar already in place is left there,
    // so a second call changes nothing.
    wxMenuBar* bar = m_menuBars[velModuleName];
    if (!bar || GetMenuBar())
        return;
    SetMenuBar(bar);
}

void velFrame::clicShowHideMenuBarBtn()
{
    // The module's bar is set when the window shows none. Otherwise the shown bar is taken away,
    // and deleted unless a module keeps it.
    wxMenuBar* bar = m_menuBars[velModuleName];
    if (bar && !GetMenuBar())
        SetMenuBar(bar);
    else
        velRemoveMenuBar(*this, m_menuBars);
}

void velFrame::showRibbon(bool show)
{
    // The ribbon stays in the content's sizer, above the notebook: the docking manager would
    // place it a second time over the content.
    if (!m_ribbon || !m_contentSizer)
        return;
    m_contentSizer->Show(m_ribbon, show);
    m_contentPanel->Layout();
}

void velFrame::clicSkinBtn()
{
    // velSkin moves to the next skin first, but the branch is chosen by the skin being left.
    // Leaving the default skin brings the default dock art and the ribbon's AUI art, with the tool
    // bars hidden. Leaving the grey skin brings the menu bar and docked tool bars. Any other skin
    // brings the ribbon with its metro art.
    const wxString current = velSkin;
    velSkin = velNextSkin(current);
    if (current == "default_skin")
    {
        m_auiManager->SetArtProvider(new wxAuiDefaultDockArt);
        showMenuBar(false);
        if (m_ribbon)
            m_ribbon->SetArtProvider(new wxRibbonAUIArtProvider);
        m_toolBarPaneInfo->Hide();
    }
    else if (current == "grey_skin")
    {
        m_ribbonPaneInfo->Hide();
        showRibbon(false);
        showMenuBar(true);
        m_toolBarPaneInfo->Show();
        dockToolBars(true);
    }
    else
    {
        m_auiManager->SetArtProvider(new wxAuiDefaultDockArt);
        // The window is kept at least 640 by 480, and a size of -1 by -1 removes any maximum.
        SetMinSize(wxSize(640, 480));
        SetMaxSize(wxSize(-1, -1));
        showMenuBar(false);
        if (m_ribbon)
            m_ribbon->SetArtProvider(new wxRibbonMetroArtProvider(true));
        setRibbonDockColours();
        m_ribbonPaneInfo->Show();
        showRibbon(true);
        m_toolBarPaneInfo->Hide();
        dockToolBars(false);
    }
    // The ribbon's art and the pane changes take effect only once the ribbon is realised and the
    // docking manager updated.
    if (m_ribbon)
        m_ribbon->Realize();
    m_auiManager->Update();
    // The chosen skin is written at once, into a settings store made here when none exists yet, so
    // it outlasts the session.
    wxConfigBase* store = wxConfigBase::Get(false);
    if (!store)
        store = velInstallSettingsStore();
    store->Write(velKeySkin, velSkin);
    store->Flush();
}

void velFrame::setCurrentSystem()
{
    const std::vector<wxString> names =
        velModelNamesOfPlan(velReferentiels, velCurrentSystem.getPlanCode());
    wxMenu menu;
    for (size_t i = 0; i < names.size(); ++i)
    {
        const int id = velSystemMenuFirstId + static_cast<int>(i);
        menu.Append(id, names[i], wxString(), wxITEM_NORMAL);
        Bind(wxEVT_MENU, &velFrame::onChangeSystem, this, id);
    }
    wxLogError(wxS("E446 Une ligne a été désactiviter ci dessous, corriger celà"));
}

void velFrame::onChangeSystem(wxCommandEvent& event)
{
    const int index = event.GetId() - velSystemMenuFirstId;
    if (index < 0 || static_cast<size_t>(index) >= velPlans.size())
        wxLogError("Erreur interne, choix invalide");
}

void velFrame::buildSystemMenu()
{
    const std::vector<wxString> names =
        velAvailableModelNamesOfPlan(velReferentiels, velCurrentSystem.getPlanCode());
    // Each build replaces the former menu. Item ids are velSystemMenuFirstId plus the name's
    // position, so onChangeSystem gets the position back by subtraction: the third name has id
    // velSystemMenuFirstId + 2 and gives index 2.
    m_systemMenu = std::make_unique<wxMenu>();
    for (size_t i = 0; i < names.size(); ++i)
    {
        const int id = velSystemMenuFirstId + static_cast<int>(i);
        m_systemMenu->Append(id, names[i], wxString(), wxITEM_NORMAL);
        Bind(wxEVT_MENU, &velFrame::onChangeSystem, this, id);
    }
}

std::unique_ptr<wxMenu> velFrame::createControlMenu()
{
    const wxString texts[] = {_(wxS("Désactiver tout contôle")),
                              _(wxS("Activer le contrôle standard")),
                              _(wxS("Activer le contrôle strict"))};
    auto menu = std::make_unique<wxMenu>();
    // Ids 0, 1 and 2 are the three control modes, in the order of the texts. The item whose id
    // equals controlMode carries the checked image.
    for (int id = 0; id < 3; ++id)
    {
        auto* item = new wxMenuItem(menu.get(), id, texts[id], wxString(), wxITEM_NORMAL);
        if (id == controlMode)
            item->SetBitmap(velSmallImage("checked"));
        menu->Append(item);
        // Once per id, however often the menu is made.
        Unbind(wxEVT_MENU, &velFrame::onControlMode, this, id);
        Bind(wxEVT_MENU, &velFrame::onControlMode, this, id);
    }
    return menu;
}

void velFrame::onControlDropDown(wxRibbonButtonBarEvent& event)
{
    // The menu is owned here and freed when the handler returns, after the popup has been shown.
    const std::unique_ptr<wxMenu> menu = createControlMenu();
    event.PopupMenu(menu.get());
}

void velFrame::onSkin(wxCommandEvent&)
{
    clicSkinBtn();
}

void velFrame::onShowHideMenuBar(wxCommandEvent&)
{
    clicShowHideMenuBarBtn();
}

void velFrame::onChangeSystemBtn(wxCommandEvent&)
{
    setCurrentSystem();
}

void velFrame::maximizeCentrePane()
{
    // The centre pane is maximised from the start; the docking manager's handlers are told.
    wxAuiManagerEvent maximize(wxEVT_AUI_PANE_MAXIMIZE);
    maximize.SetManager(m_auiManager.get());
    maximize.SetPane(&m_auiManager->GetPane(m_contentPanel));
    // The event is processed synchronously. The ribbon pane is hidden after it, and both show only
    // once Update runs.
    GetEventHandler()->ProcessEvent(maximize);
    m_ribbonPaneInfo->Hide();
    m_auiManager->Update();
}
