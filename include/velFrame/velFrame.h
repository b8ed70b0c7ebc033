// The main document window: one per opened document, the application's top window.
#pragma once

#include "velPageBase.h"

#include <wx/aui/framemanager.h>
#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/hashmap.h>
#include <wx/imaglist.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

class velAccounting;
class velAuiManager;
class velAuiNotebook;
class velCageControl;
class velDocument;
class velFrameServices;
class velGrandLivreBook;
class velJournal;
class velSplitterWindow;
class velTreeBookBase;
class velTreeCtrlBase;
class wxAuiToolBar;
class wxBoxSizer;
class wxDateEvent;
class wxDatePickerCtrl;
class wxMenu;
class wxRibbonButtonBar;
class wxTimerEvent;
class wxTreeEvent;
class wxTreeListEvent;
struct velTreeItem;

WX_DECLARE_HASH_MAP(wxWindow*, velPageBase*, wxPointerHash, wxPointerEqual, velPageRegistry);
WX_DECLARE_STRING_HASH_MAP(int, velImageIndexHashMap);

class velFrame : public wxDocParentFrame
{
public:
    velFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_FRAME_STYLE, const wxString& name = "frame");
    ~velFrame() override;

    /// Loads the document data, sets the period dates, creates and shows the accounting modules
    /// and docks the tool panel; false (nothing else done) when the data cannot be loaded.
    bool initialize();
    /// Finds the ribbon's description, "main"/"ui" of the configuration document; false (logged
    /// when the document has a root) without one.
    bool setupUINode();
    /// The ribbon's description; null until setupUINode found it.
    wxXmlNode* getUINode() const { return m_uiNode; }
    /// Reads the document tree into the program-wide values and upgrades older forms.
    /// False only when the tree has no root.
    bool loadData();
    void afterShow(bool shown);
    void refreshAccountings();

    /// The document this window shows; null once it has been closed.
    velDocument* getDocument() const { return m_document; }
    void setDocument(velDocument* document) { m_document = document; }
    /// Called when the document closes: the window lets go of it and goes away.
    void documentClosed();

    /// The path of the document file; "" (logged) without a document.
    wxString getDocumentName() const;
    /// Whether the document manager holds a document; false (logged) without a manager.
    bool isDocumentOpened() const;

    // The accounting modules (velFrameModules.cpp); the forecast module is never created.

    velAccounting* getCompta(bool forecast) const { return forecast ? m_prevision : m_realisation; }
    /// The journal book of the forecast or realised module; null without that module.
    velJournal* getJournal(bool prevision) const;
    /// The same, logged ("E263A/B Comptabilité invalide") without the module.
    velJournal* getRJournal() const;
    velJournal* getPJournal() const;
    /// The general ledger of the realised (R) or forecast (P) module; null without it.
    velGrandLivreBook* getRGrandLivre() const;
    velGrandLivreBook* getPGrandLivre() const;
    /// The sum of the balances of the module's accounts under the prefix; 0 without the module.
    double getRSoldeByPrefix(const wxString& prefix, const wxArrayString& criteria) const;
    double getPSoldeByPrefix(const wxString& prefix, const wxArrayString& criteria) const;

    void regularisePlan(wxXmlNode* chart);
    void regulariseJournal(wxXmlNode* book);
    void updateBalances(wxXmlNode* balances);
    /// A copy of the model's instance template; null (logged) when there is none.
    wxXmlNode* getInstanceTemplate(const wxString& modelCode);
    /// A new instance of the model for the year; null when the model has no template.
    wxXmlNode* createInstance(const wxString& modelCode, const wxString& year,
                              const wxString& previousYear);

    /// Shows the page window in the centre notebook under the caption (see velShowPage).
    void showPage(wxWindow* page, const wxString& caption, const wxString& text,
                  const wxBitmap& bitmap);
    /// Sets the text of the page's tab when it differs; a page outside the notebook is left.
    void setPageText(wxWindow* page, const wxString& text);

    /// Records the page object of a window that is not itself a page; a null page removes the
    /// window. A destroyed window leaves the registry by itself.
    void registerPage(wxWindow* window, velPageBase* page);
    /// The page of a notebook window: the window itself when it is a page, else its registry entry.
    velPageBase* getPage(wxWindow* window) const;
    /// The window of the notebook's selected tab; null without a tab.
    wxWindow* getCurrentPage() const;
    /// What a command whose name begins with "/" shows: nothing, no such page being made.
    void showDeltaPage(const wxString& name, const wxString& label);

    /// Closes the documents and opens the file again in a new document; true when it loaded.
    bool onRevertToSaved();

    /// The menu of the available legal charts, item ids from velReferentielMenuFirstId.
    const wxMenu* getReferentielMenu() const { return m_referentielMenu.get(); }
    /// A legal chart chosen in that menu: not implemented, and said so.
    void onChooseReferentiel(wxCommandEvent& event);

    /// The id of the first legal chart's menu item.
    static constexpr int velReferentielMenuFirstId = 2800;
    /// The navigation tree's control id.
    static constexpr int velNavigationTreeId = 2200;
    /// The id of the window's timer events, which do nothing.
    static constexpr int velTimerId = 2199;

    // Chart of accounts: account trees, lookups, permission lists, counterpart rules, import,
    // printing and the chart commands (velFrameChart.cpp).

    /// Fills the tree from the chart under its top item and resets both permission lists.
    void createAccountsTree(velTreeCtrlBase* tree);
    void buildTree(velTreeCtrlBase* tree, wxXmlNode* element, const velTreeItem& parent);
    /// Sets both permission lists to the chart's leaf accounts.
    void resertPossibilities();
    void getLeafAccounts(wxXmlNode* element, wxArrayString& numbers, wxArrayString& names);
    wxXmlNode* findAccountNode(wxXmlNode* element, const wxString& number, int depth);
    wxXmlNode* retrieveNode(wxXmlNode* element, const wxString& number, int depth);
    void intersectAccounts(const wxArrayString& numbers, const wxArrayString& names,
                           const wxArrayString& wanted, wxArrayString& numbersOut,
                           wxArrayString& namesOut);
    /// Filters nothing; false.
    bool filterTree(const wxString& text, const velTreeItem& item, velTreeCtrlBase* tree);
    /// The account's name from the chart (see velGetAccountName).
    wxString getAccountName(wxXmlNode* node, const wxString& num, int depth);
    bool isDebitPossible(const wxString& account) const;
    bool isCreditPossible(const wxString& account) const;

    void checkPlan();
    bool contrePartie(wxArrayString accounts, std::vector<wxArrayString>& debitLists,
                      std::vector<wxArrayString>& creditLists);
    bool contrePartieStrict(wxArrayString accounts, std::vector<wxArrayString>& debitLists,
                            std::vector<wxArrayString>& creditLists);
    bool addContrePartie(const wxString& account, const wxString& side,
                         const wxString& counterpart, wxXmlNode* ruleSet);
    void genereContrePartie();
    void reduceNodes();
    wxString retrieveName(wxXmlNode* element, const wxString& number, int depth);
    void unSelectDebit(const wxString& account);
    void unSelectCredit(const wxString& account);

    /// Replaces the chart by the file's accounts; false (logged) with the chart unchanged.
    bool importPlan(const wxString& path);
    /// Adds the account under its parent, creating missing parents.
    void addAccount(const wxString& number, const wxString& name);
    /// The chart's printout text, built in planHtml.
    void startPlanHtml();
    void addAccount(wxXmlNode* element, int depth);
    void endPlanHtml();

    void clicSetPlanBtn();
    void clicSetPlanBtn(wxCommandEvent& event);
    void clicPreviewPlanBtn();
    void clicPreviewPlanBtn(wxCommandEvent& event);
    void clicPrintPlanBtn();
    void clicPrintPlanBtn(wxCommandEvent& event);
    void clicImportPlanBtn();
    void clicImportPlanBtn(wxCommandEvent& event);

    // The window's parts.

    /// The centre notebook of pages.
    velAuiNotebook* getNotebook() const { return m_notebook; }
    /// The navigation tree book.
    velTreeBookBase* getTreeBook() const { return m_treeBook; }
    /// A copy of the navigation icons' indexes by name.
    velImageIndexHashMap getImagesMap() const { return m_imageIndexes; }
    /// The navigation icons: the named ones, then the program's mark.
    const wxImageList& getImageList() const { return m_imageList; }
    velSplitterWindow* getSplitter() const { return m_splitter; }
    velAuiManager* getAuiManager() const { return m_auiManager.get(); }
    /// The tool panel; null until the initialisation made it.
    velCageControl* getCageControl() const { return m_cageControl; }
    /// The description that docks tool bars; copies of it dock the tool panel.
    const wxAuiPaneInfo& getToolBarPaneInfo() const { return *m_toolBarPaneInfo; }

    // Period dates (velFramePeriod.cpp).

    /// The end picker's day; invalid (logged) without the tool panel.
    wxDateTime getDate() const;
    /// The start picker's day; invalid (logged) without the tool panel.
    wxDateTime getStartDate() const;
    /// Puts the date on the end picker and makes it the working date as it is, time included,
    /// without applying it.
    void setDate(const wxDateTime& date);
    /// The same for the start picker and the period start.
    void setStartDate(const wxDateTime& date);
    /// Applies the end picker's day: refused before the opening balance or without a module
    /// (the picker goes back to the working date), else the working date, the exercises and the
    /// modules' out-of-date marks follow, and the current page is told.
    void doDateChanged();
    /// Applies the start picker's day in the same way, to the period start only.
    void doStartDateChanged();
    /// True when the window has its end picker; false (logged) otherwise. Changes nothing.
    bool setTheCalendarLowerDate(const wxDateTime& date);

    /// Puts the command into the menu, the tool bar and the ribbon button bar that are given
    /// (each may be null); with a sub-menu, the menu item carries it and the tool drops it down.
    void addCommand(const wxString& label, const wxString& help, int id, wxBitmap bitmap,
                    wxMenu* menu, wxAuiToolBar* toolBar, wxRibbonButtonBar* buttonBar,
                    wxMenu* subMenu);

    // Document, process and import commands (velFrameDocCommands.cpp).

    /// Start a further process of the program with "new" or "open".
    void clicNewBtn();
    void clicOpenBtn();
    /// Opens a recent file in a further process; a missing one leaves the history.
    void OnMRUFile(wxCommandEvent& event);
    /// Asks for a CSV file and uses nothing of it.
    void clicImportBalanceBtn();
    void clicPutInstanceBtn();
    void clicAboutBtn();
    void clicSupportBtn();
    void clicExportBtn() {}
    void clicHelpBtn() {}
    /// Starts the first desktop calculator found on PATH.
    void clicCalcBtn();
    /// The enterprise dialog; confirmed, rewrites the document's enterprise attributes.
    void onInfo();

    class velEnterpriseInfoDialog;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void OnClose(wxCloseEvent& event);
    void onPageWindowDestroyed(wxWindowDestroyEvent& event);
    void buildReferentielMenu();
    void buildPaneInfos();
    void buildCentre();
    void setDockColours();
    void createAccountings();
    void deleteAccountings();
    void dockCageControl();
    void onTreeSelChanging(wxTreeEvent& event);
    void onTreeListSelChanged(wxTreeListEvent& event);
    void onTimer(wxTimerEvent& event);
    void onDatePickerChanged(wxDateEvent& event);
    void onStartDatePickerChanged(wxDateEvent& event);

    velDocument* m_document = nullptr;
    velAccounting* m_realisation = nullptr;
    velAccounting* m_prevision = nullptr;
    velPageRegistry m_pages;
    std::unique_ptr<velFrameServices> m_services; // for the modules' journal books
    std::unique_ptr<wxMenu> m_referentielMenu; // nothing shows it
    wxStatusBar* m_statusBar = nullptr;
    wxXmlNode* m_uiNode = nullptr;             // in the configuration document

    // Docking: the centre pane (navigation tree and notebook), tool bars at the edges.
    std::unique_ptr<velAuiManager> m_auiManager;
    std::unique_ptr<wxAuiPaneInfo> m_centrePaneInfo;
    std::unique_ptr<wxAuiPaneInfo> m_ribbonPaneInfo;
    std::unique_ptr<wxAuiPaneInfo> m_toolBarPaneInfo;
    wxWindow* m_contentPanel = nullptr;
    wxBoxSizer* m_contentSizer = nullptr;
    velSplitterWindow* m_splitter = nullptr;
    velAuiNotebook* m_notebook = nullptr;
    velTreeBookBase* m_treeBook = nullptr;
    wxImageList m_imageList;
    velImageIndexHashMap m_imageIndexes;

    // The tool panel and its two pickers, made by the initialisation.
    velCageControl* m_cageControl = nullptr;
    wxDatePickerCtrl* m_endDatePicker = nullptr;
    wxDatePickerCtrl* m_startDatePicker = nullptr;

    // Chart of accounts.
    std::unique_ptr<wxImageList> m_treeImages; // loaded with the first account tree
    wxPrintData m_printData;
    wxString m_planHtml;
    wxArrayString m_debitAccounts;
    wxArrayString m_creditAccounts;

    wxDECLARE_CLASS(velFrame);
    wxDECLARE_EVENT_TABLE();
};

/// The application's top window when it is a main window; null otherwise.
velFrame* velMainFrame();
/// The main window's document path; "" (logged) when the top window is not a main window.
wxString getCurrentDocumentName();
/// The general ledger of the realised (R) or forecast (P) module; null when none.
velGrandLivreBook* getRGrandLivre();
velGrandLivreBook* getPGrandLivre();
/// The accounting module of the main window, forecast or realised; null (logged) without one.
velAccounting* getCompta(bool forecast);
/// The accounting module of the current module name; null for another name.
velAccounting* getCurrentCompta();
/// Sets the program's current module name.
void setCurrentModuleName(const wxString& name);
