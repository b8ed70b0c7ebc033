// The main window: construction, initialisation, the document it shows.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiManager.h"
#include "velAUI/velAuiNotebook.h"
#include "velAUI/velAuiTabArt.h"
#include "velAccounting.h"
#include "velDocCommands.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velDocumentLoad.h"
#include "velDocumentRead.h"
#include "velDocumentUpgrade.h"
#include "velFrame/velCageControl.h"
#include "velFrame/velFrameServices.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velSplitterWindow.h"
#include "velTreeBookBase.h"
#include "velXQGenerator.h"

#include <wx/app.h>
#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/dateevt.h>
#include <wx/fdrepdlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/srchctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>
#include <wx/webview.h>

wxIMPLEMENT_CLASS(velFrame, wxDocParentFrame);

// The close handler is bound in the constructor, ahead of the document frame's own. Entries
// are tried in order: the application button and the account search come before the
// dispatcher's adapters, which let unnamed ids go on to the document frame's own entries.
wxBEGIN_EVENT_TABLE(velFrame, wxDocParentFrame)
    EVT_BUTTON(velFrame::velApplicationButtonId, velFrame::onApplicationMenu)
    EVT_MENU(velIdSearchAccountItem, velFrame::onSearchAccount)
    EVT_TREE_SEL_CHANGING(velNavigationTreeId, velFrame::onTreeSelChanging)
    EVT_TREELIST_SELECTION_CHANGED(velNavigationTreeId, velFrame::onTreeListSelChanged)
    EVT_TIMER(velFrame::velTimerId, velFrame::onTimer)
    EVT_RIBBONBUTTONBAR_CLICKED(wxID_ANY, velFrame::onRibbonButton)
    EVT_MENU(wxID_ANY, velFrame::onCommand)
    EVT_BUTTON(wxID_ANY, velFrame::onCommand)
    EVT_RIBBONPANEL_EXTBUTTON_ACTIVATED(wxID_ANY, velFrame::onRibbonPanelExtButton)
    EVT_DATE_CHANGED(velIdStartDatePicker, velFrame::onStartDatePickerChanged)
    EVT_DATE_CHANGED(velIdEndDatePicker, velFrame::onDatePickerChanged)
    EVT_TEXT_ENTER(velIdSearchCtrl, velFrame::onSearchText)
    EVT_SEARCHCTRL_CANCEL_BTN(velIdSearchCtrl, velFrame::onSearchCancel)
    EVT_FIND(wxID_ANY, velFrame::onFindDialog)
    EVT_FIND_NEXT(wxID_ANY, velFrame::onFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, velFrame::onFindClose)
    EVT_WEBVIEW_TITLE_CHANGED(wxID_ANY, velFrame::onTitleChange)
wxEND_EVENT_TABLE()

namespace
{
const char* const velNoFrameMessage = "Impossible d'accder  VelFrame. Erreur n 85647";

// The navigation icons, in the order of their indexes.
const char* const velNavigationIcons[] = {
    "x16accueil", "x16balance", "x16book",       "x16commercial", "x16vivovovorove",
    "x16facture", "x16home",    "x16immo",       "x16import",     "x16infos",
    "x16journal", "x16journalroot", "x16liasse", "x16sig",        "x16tools",
};

// The dock colours of the default skin.
const struct
{
    int id;
    unsigned char red, green, blue;
} velDefaultSkinColours[] = {
    {wxAUI_DOCKART_BACKGROUND_COLOUR, 200, 220, 255},
    {wxAUI_DOCKART_SASH_COLOUR, 221, 236, 239},
    {wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, 150, 200, 250},
    {wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, 200, 220, 255},
    {wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, 150, 200, 250},
    {wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, 200, 220, 255},
    {wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, 20, 50, 130},
    {wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, 20, 50, 130},
    {wxAUI_DOCKART_BORDER_COLOUR, 50, 150, 250},
    {wxAUI_DOCKART_GRIPPER_COLOUR, 150, 200, 250},
};
} // namespace

velFrame::velFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, name)
{
    // The handlers first: the icon and the lists are read as PNG.
    {
        wxLogNull quiet; // the toolkit notes each handler that the application added already
        wxInitAllImageHandlers();
    }
    if (const wxBitmap mark = velImage("a"); mark.IsOk())
    {
        wxIcon icon;
        icon.CopyFromBitmap(mark);
        SetIcon(icon);
    }
    m_imageList.Create(16, 16, true, 0);
    for (const char* iconName : velNavigationIcons)
        m_imageIndexes[iconName] = m_imageList.Add(velSmallImage(iconName));
    SetDropTarget(new velFileDropTarget(manager));
    if (manager)
        manager->FileHistoryLoad(*wxConfigBase::Get());
    buildPaneInfos();
    buildReferentielMenu();

    SetMaxSize(wxSize(-1, -1));
    SetMinSize(wxSize(640, 480));
    SetSize(wxSize(800, 600));
    m_auiManager = std::make_unique<velAuiManager>(this, wxAUI_MGR_DEFAULT);
    buildCentre();
    m_statusBar = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    m_statusBar->SetFieldsCount(4);
    SetStatusBar(m_statusBar);
    if (velSkin == "default_skin")
        setDockColours();
    Centre(wxBOTH);
    initCommands();

    // Bound after the base class's own close handler, so this one runs first and replaces it:
    // the base would also delete the document templates.
    Bind(wxEVT_CLOSE_WINDOW, &velFrame::OnClose, this);
}

velFrame::~velFrame()
{
    m_auiManager->UnInit();
    // The pages' windows outlive this body; their destruction must not reach the registry.
    for (const auto& entry : m_pages)
        entry.first->Unbind(wxEVT_DESTROY, &velFrame::onPageWindowDestroyed, this);
    m_pages.clear();
    deleteAccountings();
    // The tree control itself goes with the window's children, later.
    delete m_treeBook;
    m_treeBook = nullptr;
    if (m_document)
        m_document->frameGone();
    // The document's memory goes back to the system once the pages have gone too.
    if (wxTheApp)
        wxTheApp->CallAfter([] { velReturnFreedMemory(); });
}

void velFrame::buildPaneInfos()
{
    m_centrePaneInfo = std::make_unique<wxAuiPaneInfo>();
    m_centrePaneInfo->CaptionVisible(false).Direction(wxAUI_DOCK_CENTRE).MaximizeButton(true)
        .CloseButton(false).Maximize();
    m_ribbonPaneInfo = std::make_unique<wxAuiPaneInfo>();
    m_ribbonPaneInfo->Direction(wxAUI_DOCK_TOP).CaptionVisible(false);
    m_toolBarPaneInfo = std::make_unique<wxAuiPaneInfo>();
    m_toolBarPaneInfo->ToolbarPane().Direction(wxAUI_DOCK_TOP);
}

void velFrame::buildCentre()
{
    m_contentPanel = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxBORDER_NONE, "panel");
    m_contentSizer = new wxBoxSizer(wxVERTICAL);
    m_splitter = new velSplitterWindow(m_contentPanel, wxID_ANY, wxDefaultPosition,
                                       wxDefaultSize, wxBORDER_NONE, "splitterWindow");
    m_notebook = new velAuiNotebook(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE | wxAUI_NB_WINDOWLIST_BUTTON
                                        | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_TAB_EXTERNAL_MOVE
                                        | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT
                                        | wxAUI_NB_BOTTOM);
    m_notebook->SetArtProvider(new velAuiTabArt());
    m_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &velFrame::onNotebookPageChanged, this);
    auto* tree = new wxTreeCtrl(m_splitter, velNavigationTreeId, wxDefaultPosition,
                                wxDefaultSize,
                                wxTR_TWIST_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HAS_BUTTONS,
                                wxDefaultValidator, "treeCtrl");
    m_treeBook = new velTreeBookBase(tree);
    m_splitter->SplitVertically(m_treeBook->getWindow(), m_notebook, velNavigationSash);
    m_contentSizer->Add(m_splitter, 1, wxEXPAND, 0);
    m_contentPanel->SetSizer(m_contentSizer);
    m_auiManager->AddPane(m_contentPanel, *m_centrePaneInfo);
}

void velFrame::setDockColours()
{
    wxAuiDockArt* art = m_auiManager->GetArtProvider();
    for (const auto& colour : velDefaultSkinColours)
        art->SetColour(colour.id, wxColour(colour.red, colour.green, colour.blue));
}

void velFrame::buildReferentielMenu()
{
    m_referentielMenu = std::make_unique<wxMenu>(0);
    for (size_t i = 0; i < velPlans.size(); ++i)
    {
        const int id = velReferentielMenuFirstId + static_cast<int>(i);
        m_referentielMenu->Append(id, velPlans[i].getName(), wxString(), wxITEM_NORMAL);
        Bind(wxEVT_MENU, &velFrame::onChooseReferentiel, this, id);
    }
}

void velFrame::onChooseReferentiel(wxCommandEvent& event)
{
    const int index = event.GetId() - velReferentielMenuFirstId;
    if (index >= 0 && static_cast<size_t>(index) < velPlans.size())
        wxLogError(wxS("Non implémenté."));
    else
        wxLogError("Erreur interne, choix invalide");
}

void velFrame::OnClose(wxCloseEvent& event)
{
    // What is being typed is stored first, so that the save question knows of it.
    if (event.CanVeto() && !commitTyping())
    {
        event.Veto();
        return;
    }
    wxDocManager* manager = GetDocumentManager();
    // A close that cannot be refused cannot wait for an answer either: no document asks.
    if (manager && !event.CanVeto())
        for (wxDocument* document : manager->GetDocumentsVector())
        {
            if (auto* own = dynamic_cast<velDocument*>(document))
                own->discardUnsaved();
            else
                document->Modify(false);
        }
    if (manager && !manager->CloseDocuments(!event.CanVeto()))
    {
        event.Veto();
        return;
    }
    deleteAccountings();
    Destroy();
}

void velFrame::documentClosed()
{
    // The modules read the document: they go with it.
    deleteAccountings();
    m_document = nullptr;
    if (!IsBeingDeleted())
        Destroy();
}

bool velFrame::initialize()
{
    if (!loadData())
        return false;
    // The program's mark after the named icons, at index 15.
    m_imageList.Add(velSmallImage("a"));
    m_treeBook->setImageList(&m_imageList);
    createAccountings();
    // The modules hold their opening balances: the period, before the pickers show it and the
    // journals are posted.
    applyWindowPeriod();
    dockCageControl();
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->display();
    setupUINode();
    loadUI();
    refreshAccountings();
    m_treeBook->expand(m_treeBook->getRootItem());
    m_treeBook->scrollToTop();
    m_auiManager->Update();
    Raise();
    return true;
}

void velFrame::dockCageControl()
{
    m_cageControl = new velCageControl(this, m_document);
    m_endDatePicker = m_cageControl->endDatePicker;
    m_startDatePicker = m_cageControl->startDatePicker;
    // The field's own table takes Enter and sends a search event only when it holds text;
    // bound on the field itself, ahead of that table, the emptied field is served too.
    m_cageControl->searchCtrl->Bind(wxEVT_TEXT_ENTER, &velFrame::onSearchText, this);
    m_cageControl->searchCtrl->Bind(wxEVT_TEXT, &velFrame::onSearchEdited, this);
    wxAuiPaneInfo pane(*m_toolBarPaneInfo);
    pane.Direction(wxAUI_DOCK_BOTTOM).Show();
    m_auiManager->AddPane(m_cageControl, pane);
}

bool velFrame::setupUINode()
{
    const wxXmlNode* root = velConfigDocument.GetRoot();
    if (!root)
        return false;
    for (wxXmlNode* main = root->GetChildren(); main; main = main->GetNext())
    {
        if (main->GetName() != "main")
            continue;
        for (wxXmlNode* ui = main->GetChildren(); ui; ui = ui->GetNext())
        {
            if (ui->GetName() == "ui")
            {
                m_uiNode = ui;
                return true;
            }
        }
    }
    wxLogError("E424a Noeud delta introuvable");
    return false;
}

bool velFrame::loadData()
{
    if (!m_document)
    {
        wxLogError("%s", _(wxS("Erreur n°403b: Document invalide")));
        return false;
    }
    velLoadHooks hooks;
    hooks.regularisePlan = [this](wxXmlNode* chart) {
        regularisePlan(chart);
        return m_document->getPlanComptableNode();
    };
    hooks.regulariseJournal = [this](wxXmlNode* book) { regulariseJournal(book); };
    hooks.updateBalances = [this](wxXmlNode* balances) {
        m_document->setBalancesNode(balances);
        updateBalances(balances);
    };
    velDocumentParts parts;
    const bool loaded = velLoadDocumentData(m_document->getFileFormat(), hooks, &parts);
    // The journals that the reading left in the tree, the opening's rewrite done, go to the
    // store unread: from now on the tree holds no entries.
    m_document->getJournalStore().takeTreeEntries(m_document->getFileFormat().getDocument());
    return loaded;
}

void velFrame::afterShow(bool) {}

void velFrame::refreshAccountings()
{
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->refresh();
}

wxString velFrame::getDocumentName() const
{
    if (!m_document)
    {
        wxLogError("Document invalide");
        return wxString();
    }
    return m_document->GetFilename();
}

bool velFrame::isDocumentOpened() const
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
    {
        wxLogError("%s", _(wxS("Erreur n°18b: Erreur interne.")));
        return false;
    }
    return !manager->GetDocuments().empty();
}

void velFrame::regularisePlan(wxXmlNode* chart)
{
    m_document->setPlanComptableNode(velRegularisePlan(chart));
}

void velFrame::regulariseJournal(wxXmlNode* book)
{
    velRegulariseJournal(book);
}

void velFrame::updateBalances(wxXmlNode* balances)
{
    velUpdateBalances(balances);
}

wxXmlNode* velFrame::getInstanceTemplate(const wxString& modelCode)
{
    return m_document ? velGetInstanceTemplate(m_document->getFileFormat(), modelCode) : nullptr;
}

wxXmlNode* velFrame::createInstance(const wxString& modelCode, const wxString& year,
                                    const wxString& previousYear)
{
    return m_document ? velCreateInstance(m_document->getFileFormat(), modelCode, year,
                                          previousYear)
                      : nullptr;
}

void velFrame::registerPage(wxWindow* window, velPageBase* page)
{
    if (!window)
        return;
    const bool known = m_pages.find(window) != m_pages.end();
    if (!page)
    {
        if (known)
        {
            window->Unbind(wxEVT_DESTROY, &velFrame::onPageWindowDestroyed, this);
            m_pages.erase(window);
        }
        return;
    }
    if (!known)
        window->Bind(wxEVT_DESTROY, &velFrame::onPageWindowDestroyed, this);
    m_pages[window] = page;
}

void velFrame::onPageWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // A child's destruction comes up here too; only a registered window is erased.
    m_pages.erase(event.GetWindow());
}

velPageBase* velFrame::getPage(wxWindow* window) const
{
    if (auto* page = dynamic_cast<velPageBase*>(window))
        return page;
    const auto it = m_pages.find(window);
    return it == m_pages.end() ? nullptr : it->second;
}

bool velFrame::onRevertToSaved()
{
    if (!m_document || !commitTyping())
        return false;
    if (!m_document->GetCommandProcessor())
    {
        wxLogError("%s", _(wxS("Erreur n°15a2: Processeur de commande  invalide")));
        return false;
    }
    const wxString file = m_document->GetFilename();
    if (file.empty())
    {
        wxLogError("%s", _(wxS("Erreur n°15a1: Erreur interne, document invalide")));
        return false;
    }
    // The file is read and checked before the document is closed: one that is no longer a
    // document leaves it as it is.
    std::unique_ptr<velDocumentRead> read = velReadDocumentFile(file);
    if (!read->isDocument())
    {
        wxLogError("%s", velNotRevertedMessage(*read));
        return false;
    }
    // Closing the document also takes this window's modules and the window away.
    wxDocManager* manager = GetDocumentManager();
    return manager && velOpenInPlaceOfDocuments(*manager, std::move(read));
}

velFrame* velMainFrame()
{
    return wxTheApp ? dynamic_cast<velFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

wxString getCurrentDocumentName()
{
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError("%s", velNoFrameMessage);
        return wxString();
    }
    return frame->getDocumentName();
}

velGrandLivreBook* getRGrandLivre()
{
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError("%s", velNoFrameMessage);
        return nullptr;
    }
    return frame->getRGrandLivre();
}

velGrandLivreBook* getPGrandLivre()
{
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError("%s", velNoFrameMessage);
        return nullptr;
    }
    return frame->getPGrandLivre();
}

velAccounting* getCompta(bool forecast)
{
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError("E262 Fenetre invalide");
        return nullptr;
    }
    return frame->getCompta(forecast);
}

velAccounting* getCurrentCompta()
{
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError("E262 Fenetre invalide");
        return nullptr;
    }
    if (velModuleName == "compta-prev")
        return frame->getCompta(true);
    if (velModuleName == "compta-gene")
        return frame->getCompta(false);
    return nullptr;
}

void setCurrentModuleName(const wxString& name)
{
    velModuleName = name;
}

bool setEnterpriseAttribute(const wxString& attribute, const wxString& value)
{
    velStringMap variables;
    variables["#doc"] = getCurrentDocumentName();
    variables["#attribute"] = attribute;
    variables["#value"] = value;
    const wxString text =
        velQueryGenerator.getQuery("enterprises", "setAttribute", variables, false);
    velFrame* frame = velMainFrame();
    velDocument* document = frame ? frame->getDocument() : nullptr;
    // The gateway runs nothing on the desktop: the document's own tree takes the value, as the
    // query would write it.
    if (!query(text, nullptr, 1) || !document ||
        !velSetEnterpriseAttribute(document->getFileFormat().getDocument(), attribute, value))
    {
        wxLogError(wxS("Erreur n°377c"));
        return false;
    }
    document->Modify(true);
    for (bool forecast : {false, true})
        if (velAccounting* module = frame->getCompta(forecast))
            module->setShouldUpdate();
    return true;
}

namespace
{
// The report headers' value follows only what the document holds.
bool velSetEnterpriseValue(wxString& value, const char* attribute, const wxString& newValue)
{
    if (!setEnterpriseAttribute(attribute, newValue))
        return false;
    value = newValue;
    return true;
}
} // namespace

bool setEnterpriseName(const wxString& value)
{
    return velSetEnterpriseValue(velTheEnterpriseName, velEnterpriseAttr::name, value);
}

bool setEnterpriseAddress(const wxString& value)
{
    return velSetEnterpriseValue(velTheEnterpriseAddress, velEnterpriseAttr::address, value);
}

bool setEnterpriseID(const wxString& value)
{
    return velSetEnterpriseValue(velTheEnterpriseID, velEnterpriseAttr::id, value);
}
