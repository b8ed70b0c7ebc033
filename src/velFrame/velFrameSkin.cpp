// The main window's skins, its menu bars and the accounting-system change.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiManager.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velRibbon/wxRibbonMetroArtProvider.h"
#include "velSettings.h"

#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>

namespace
{
// Takes the window's menu bar away; one that no module keeps goes with it.
void velRemoveMenuBar(wxFrame& frame, const velMenuBarHashMap& kept)
{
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
    wxMenuBar* bar = m_menuBars[velModuleName];
    if (!bar || GetMenuBar())
        return;
    SetMenuBar(bar);
}

void velFrame::clicShowHideMenuBarBtn()
{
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
    if (m_ribbon)
        m_ribbon->Realize();
    m_auiManager->Update();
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
