// The main document window: one per opened document, the application's top window.
#pragma once

#include "velCommands.h"
#include "velPageBase.h"
#include "velRibbonDescription.h"

#include <wx/aui/framemanager.h>
#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/hashmap.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/xml/xml.h>

#include <memory>
#include <vector>

class velAccounting;
class velAuiManager;
class velAuiNotebook;
class velCageControl;
class velDeltaModule;
class velDocument;
class velFrameServices;
class velGrandLivreBook;
class velJournal;
class velJrn;
class velSplitterWindow;
class velTreeBookBase;
class velTreeCtrlBase;
class wxAuiNotebookEvent;
class wxAuiToolBar;
class wxBoxSizer;
class wxDateEvent;
class wxFindDialogEvent;
class wxRibbonButtonBarEvent;
class wxRibbonPanelEvent;
class wxWebViewEvent;
class wxDatePickerCtrl;
class wxMenu;
class wxMenuBar;
class wxPrintout;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxTimerEvent;
class wxTreeEvent;
class wxTreeListEvent;
struct velTreeItem;

WX_DECLARE_HASH_MAP(wxWindow*, velPageBase*, wxPointerHash, wxPointerEqual, velPageRegistry);
WX_DECLARE_STRING_HASH_MAP(int, velImageIndexHashMap);
WX_DECLARE_STRING_HASH_MAP(wxMenuBar*, velMenuBarHashMap);

class velFrame : public wxDocParentFrame, public velCommandTarget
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
    void showDeltaPage(const wxString& name, const wxString& label) override;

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
    /// The ribbon's application button, which opens the application menu.
    static constexpr int velApplicationButtonId = 2116;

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
    /// After any change of the chart: the document is modified, the permission lists and the
    /// modules' account names follow the chart, and the modules are out of date.
    void chartChanged();
    /// The chart's printout text, built in planHtml.
    void startPlanHtml();
    void addAccount(wxXmlNode* element, int depth);
    void endPlanHtml();

    void clicSetPlanBtn() override;
    void clicSetPlanBtn(wxCommandEvent& event);
    void clicPreviewPlanBtn() override;
    void clicPreviewPlanBtn(wxCommandEvent& event);
    void clicPrintPlanBtn() override;
    void clicPrintPlanBtn(wxCommandEvent& event);
    void clicImportPlanBtn() override;
    void clicImportPlanBtn(wxCommandEvent& event);

    // Commands (velFrameDispatch.cpp): every control id reaches clicBtn, which runs the
    // command of its name (see velRunCommand).

    /// Control id to command name: the fixed ids, then the ribbon's.
    velCommandNameHashMap commandNames;
    /// Control id to the translated label of the ribbon control; empty for the fixed ids.
    velCommandNameHashMap commandLabels;
    /// Names the fixed ids and installs the accelerators.
    void initCommands();
    /// Runs the command of the id; an id without a name does nothing.
    void clicBtn(int id);
    /// The same, answering whether a command ran.
    bool runCommand(int id);
    void onRibbonButton(wxRibbonButtonBarEvent& event);
    void onCommand(wxCommandEvent& event);
    void onRibbonPanelExtButton(wxRibbonPanelEvent& event);
    /// Stores what is being typed in the tool panel's pickers and in the pages' editors, as
    /// Enter would, before every command, a close and a change of page. False, the user
    /// told, when a field refuses its text: the command stops.
    bool commitTyping() override;
    void saveDocument() override;
    void saveDocumentAs() override;
    /// A modeless find dialog, titled "Find" (translated), searching downwards.
    void clicSearchDocumentBtn() override;
    bool hasCompta(bool forecast) const override { return getCompta(forecast) != nullptr; }

    // Page commands (velFramePageCommands.cpp), on the current page; none without one.

    void clicMooveLeftBtn() override;
    void clicMooveRightBtn() override;
    void clicZoomPlusBtn() override;
    void clicZoomMoinsBtn() override;
    /// Refreshes the current page under its tab's text.
    void clicUpdateBtn() override;
    /// Removes the selected tab (every tab); the pages are hidden, not destroyed.
    void clicCloseBtn() override;
    void clicCloseAllBtn() override;
    void clicUpBtn() override;
    void clicDownBtn() override;
    void clicPrecBtn() override;
    void clicSuivBtn() override;
    /// Prints the current page (toPdf: to a PDF file); an unregistered web view prints itself.
    void clicPrintBtn(bool toPdf) override;
    void clicPageSetupBtn();
    void clicPropertiesBtn() override;
    void clicShowRightPanelBtn() override;
    void clicAccountsBtn() override;
    void clicDeleteBtn() override;
    /// Reverses the selected entry of the selected journal page.
    void clicCtrePassBtn() override;
    void clicCutBtn() override;
    void clicCopyBtn() override;
    void clicPasteBtn() override;
    void clicSourceBtn() override;
    /// Print preview of the current document's view; nothing when it cannot be made.
    void clicPrintPreviewBtn() override;
    /// Removes every tab of the window, hiding it.
    void closePage(wxWindow* page);
    /// The page's tab is taken away: its narrowing closes with it, and the search field's
    /// text when it was the page's.
    void pageClosed(wxWindow* page);

    // Accounting, journal and SIG commands (velFrameAccountingCommands.cpp). The gated ones
    // act on the module of the current module name, else say to switch to it.

    void editFirstBalance() override;
    void saisirPiece() override;
    void listeSaisies() override;
    void openJrn(const wxString& caption, bool askPeriod) override;
    void openGL(const wxString& caption, bool askPeriod) override;
    void openBal(const wxString& caption, bool askPeriod) override;
    void openBalAge(const wxString& caption, bool askPeriod) override;
    void openLiasse(const wxString& caption, bool askPeriod) override;
    void importEcritures(const wxString& source) override;
    void exportEcritures();
    void clicNewJournalBtn() override;
    void clicRenameJournalBtn() override;
    void clicDeleteJournalBtn() override;
    /// Rewrite the SIG journal of each module there is; no gate.
    void clicWriteSigBtn() override;
    void clicClearSigBtn() override;
    /// On the selected journal page: select every entry; add generated entries (and test).
    void clicCheckJournalBtn() override;
    void peupler() override;
    void eprouver() override;
    void clicDemoBtn() override {}
    void clicControlBtn() override {}

    // Skins and systems (velFrameSkin.cpp): the next skin of the cycle, applied and written to
    // the settings store; the menu bar switch; a menu of the chosen chart's models, saying that
    // the change is not possible.

    void clicSkinBtn() override;
    void clicShowHideMenuBarBtn() override;
    void setCurrentSystem() override;

    // Document, process and import commands, the enterprise data (velFrameDocCommands.cpp):
    // NEW and OPEN start a further process of the program; CALC the first desktop calculator
    // found on PATH; INFO rewrites the document's enterprise attributes when confirmed. EXPORT
    // and wxID_HELP do nothing.

    void clicNewBtn() override;
    void clicOpenBtn() override;
    void clicPutInstanceBtn() override;
    void clicAboutBtn() override;
    void clicSupportBtn() override;
    void clicExportBtn() override;
    void clicHelpBtn() override;
    void clicImportBalanceBtn() override;
    void clicCalcBtn() override;
    void onInfo() override;
    /// Pops the application menu up near the window's top-left corner.
    void onApplicationMenu(wxCommandEvent& event);

    // Status notices and search (velFrameSearch.cpp).

    /// Field 0: "Accounts are not balanced"; field 1: "Each operation should have a
    /// description"; field 2: "Le compte 5D n'est pas soldé". Reset empties the field.
    void displayNonEqInfo();
    void resetEqInfo();
    void displayNoCommentInfo();
    void resetCommentInfo();
    void displaySMT5DInfo();
    void resetSMT5DInfo();
    /// Field 3: the SIG closing of the year no longer follows its entries; 0 empties it.
    void showStaleClosing(int year);
    /// Enter in the search field: find in a web view, filter a journal page.
    void onSearchText(wxCommandEvent& event);
    /// "&Account...": the current report page narrowed to the accounts of the search text.
    void onSearchAccount(wxCommandEvent& event);
    void onSearchCancel(wxCommandEvent& event);
    /// The search field's text changed, by keys, cut or its clear button: a journal page
    /// filtered, or a report page narrowed by the field, on another text shows every entry
    /// again.
    void onSearchEdited(wxCommandEvent& event);
    /// A search of the find dialog, as Enter in the search field, whose text it becomes; the
    /// dialog's options for a web view. A journal page that finds nothing in the period says
    /// so.
    void onFindDialog(wxFindDialogEvent& event);
    /// The find dialog closes: it goes, with its data.
    void onFindClose(wxFindDialogEvent& event);
    void onTitleChange(wxWebViewEvent& event);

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
    /// The one way the period changes. Each valid date (an invalid one keeps the current) is
    /// checked against the current module's opening balance, and two dates given together must
    /// lie within one exercise, the start not after the end; when one is refused, or there is no
    /// module, nothing changes (logged) and the pickers show the period in force. One date given
    /// alone takes the other into its exercise when needed (velFollowPeriod). Then the pickers,
    /// the period start, the working date (time included) and the exercises follow, every module
    /// posts and writes its data again, and the current page is redrawn once. True when the
    /// period was applied.
    bool changePeriod(const wxDateTime& start, const wxDateTime& end);
    /// The module's opening balance changed: when it is the current module, the period starts
    /// no earlier than its day (the end following into that day's exercise) and the exercises
    /// are derived again; the pickers show it at once. The caller posts the module again.
    void openingBalanceMoved(velAccounting* module);
    /// Applies the date as the working date (changePeriod).
    bool setDate(const wxDateTime& date);
    /// Applies the date as the period start (changePeriod).
    bool setStartDate(const wxDateTime& date);
    /// Applies the end picker's day; an invalid picker date is logged and changes nothing.
    void doDateChanged();
    /// Applies the start picker's day in the same way.
    void doStartDateChanged();
    /// After a change of the book or the period: the current page, once the change is done,
    /// redraws itself when it is out of date. Calls made meanwhile are one redraw.
    void refreshCurrentPageLater();
    /// Every journal page builds its rows again once the change under way is done, for the
    /// period as it is then: the current page then, the others when shown.
    void rebuildJournalPagesLater();
    /// True when the window has its end picker; false (logged) otherwise. Changes nothing.
    bool setTheCalendarLowerDate(const wxDateTime& date);

    /// Puts the command into the menu, the tool bar and the ribbon button bar that are given
    /// (each may be null); with a sub-menu, the menu item carries it and the tool drops it down.
    void addCommand(const wxString& label, const wxString& help, int id, wxBitmap bitmap,
                    wxMenu* menu, wxAuiToolBar* toolBar, wxRibbonButtonBar* buttonBar,
                    wxMenu* subMenu);

    // Ribbon, application menu, skins and accounting system (velFrameRibbon.cpp,
    // velFrameSkin.cpp).

    /// Builds the ribbon, its application button and tool bars from the ribbon's description,
    /// once; "E361 Noeud UI non initialisé" (nothing built) without a description.
    void loadUI();
    /// The ribbon; null before loadUI built a page.
    wxRibbonBar* getRibbon() const { return m_ribbon; }
    /// The tool bars of the ribbon's panels, in their order.
    const std::vector<wxAuiToolBar*>& getToolBars() const { return m_toolBars; }
    const wxAuiPaneInfo& getRibbonPaneInfo() const { return *m_ribbonPaneInfo; }
    /// The application button's menu as it would show now: document commands, the recent
    /// files, exit. Owned by the caller.
    std::unique_ptr<wxMenu> createApplicationMenu() const;
    /// Shows the module's menu bar (none is ever made) or removes the window's menu bar.
    void showMenuBar(bool show);
    void onChangeSystem(wxCommandEvent& event);

    /// The id of the first model item of the accounting-system menu.
    static constexpr int velSystemMenuFirstId = 2700;

    /// Opens a recent file in a further process; a missing one leaves the history.
    void OnMRUFile(wxCommandEvent& event);

    // Members that no command, menu or event table reaches.

    /// A module page without template in a new selected tab captioned with the application
    /// name; owned by the caller, its view by the notebook. The "/" commands do not show it.
    velDeltaModule* addDeltaPage();
    /// Tells the docking manager that the centre pane is maximised, marks the ribbon's pane
    /// hidden and lays the panes out.
    void maximizeCentrePane();

    /// The SIG journal page of the realised (R) or forecast (P) module; null, logged ("E3738a
    /// / E3738b Comptabilité invalide"), without the module; null without such a page.
    velJrn* getRSigJrn() const;
    velJrn* getPSigJrn() const;
    /// Changes nothing; a null book logs "Erreur interne n°3673a".
    void doUpdateJournaux(wxXmlNode* book);

    /// The control-mode menu: "Désactiver tout contôle", "Activer le contrôle standard" and
    /// "Activer le contrôle strict" with the ids 0, 1 and 2, the item of the current mode
    /// marked "checked"; its ids are bound to onControlMode.
    std::unique_ptr<wxMenu> createControlMenu();
    /// Drops the control-mode menu down from the ribbon button.
    void onControlDropDown(wxRibbonButtonBarEvent& event);
    /// Ids 0, 1 and 2 become the control mode; any other id changes nothing.
    void onControlMode(wxCommandEvent& event);
    /// Keeps a menu of the chosen chart's available models, their ids (from
    /// velSystemMenuFirstId) bound to onChangeSystem; it is shown nowhere.
    void buildSystemMenu();
    void onSkin(wxCommandEvent& event);
    void onShowHideMenuBar(wxCommandEvent& event);
    void onChangeSystemBtn(wxCommandEvent& event);

    /// Asks for a file name (overwrite confirmed) and writes the text to it with the extension
    /// "csv" (see velWriteCsvFile); a cancelled selector writes nothing.
    void toCSV(const wxString& text);
    /// Drops the recent files down from the ribbon button; "Erreur n°17: Menu document
    /// invalide" (translated) without a file history.
    void xonClicOpenBtn(wxRibbonButtonBarEvent& event);
    /// Drops the legal charts' menu down from the ribbon button.
    void xonClicNewBtn(wxRibbonButtonBarEvent& event);
    /// Say that their menu lines are disabled, or that the window has no such menu.
    void zonClicOpenBtn(wxCommandEvent& event);
    void zonClicNewBtn(wxCommandEvent& event);
    void zonClicExercice(wxCommandEvent& event);
    void zonClicPlan(wxCommandEvent& event);
    void zonClicTask(wxCommandEvent& event);
    void zonClicServices(wxCommandEvent& event);
    void zonClicPrintBtn(wxCommandEvent& event);
    /// The commands as event handlers; printing without PDF.
    void clicOpenBtn(wxCommandEvent& event);
    void clicSupportBtn(wxCommandEvent& event);
    void clicSupportBtn(wxRibbonButtonBarEvent& event);
    void clicImportBalanceBtn(wxCommandEvent& event);
    void clicImportBalanceBtn(wxRibbonButtonBarEvent& event);
    void clicPrintBtn(wxCommandEvent& event);

    class velEnterpriseInfoDialog;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void OnClose(wxCloseEvent& event);
    void addRibbonPanel(wxRibbonPage* page, const velRibbonPanel& panel, int& toolCount,
                        int& toolRow);
    void createRibbon();
    void setRibbonDockColours();
    void dockToolBars(bool show);
    void showRibbon(bool show);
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
    void onNotebookPageChanged(wxAuiNotebookEvent& event);
    // The pickers show the period in force.
    void showPeriodOnPickers();
    // The period this window opens on, once its modules read their opening balances.
    void applyWindowPeriod();
    // Tells the modules that the period moved: posted again, the statements' template read
    // again in another exercise.
    void tellModulesOfPeriod(bool newYear);
    void setNotice(int field, const wxString& text, const char* function);
    // Every journal page filtered, and every report page narrowed by the field, on another
    // text than the search field shows drops its filter.
    void dropFiltersNotShown();
    // A print preview of the printouts (shown, then printed) in its own frame; nothing when
    // it cannot be made, as without a printer.
    void showPrintPreview(wxPrintout* shown, wxPrintout* printed);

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

    // The ribbon in front of the content, the tool bars of its panels, the module menu bars.
    wxRibbonBar* m_ribbon = nullptr;
    std::vector<wxAuiToolBar*> m_toolBars;
    std::vector<std::unique_ptr<wxMenu>> m_dropMenus; // of the drop buttons
    velMenuBarHashMap m_menuBars;

    // The tool panel and its two pickers, made by the initialisation.
    velCageControl* m_cageControl = nullptr;
    wxDatePickerCtrl* m_endDatePicker = nullptr;
    wxDatePickerCtrl* m_startDatePicker = nullptr;
    bool m_pageRefreshPending = false; // a redraw of the current page is queued

    // Chart of accounts.
    std::unique_ptr<wxImageList> m_treeImages; // loaded with the first account tree
    wxPrintData m_printData;
    wxString m_planHtml;
    wxArrayString m_debitAccounts;
    wxArrayString m_creditAccounts;

    velDeltaModule* m_deltaModule = nullptr; // nothing sets it
    std::unique_ptr<wxMenu> m_systemMenu;    // of buildSystemMenu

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

/// Hands the query "enterprises/setAttribute" to the gateway and writes the attribute into the
/// main window's document, marked modified; false ("Erreur n°377c" logged) when either fails.
bool setEnterpriseAttribute(const wxString& attribute, const wxString& value);
/// Set "designation_entreprise", "addresse" or "numero_identification" that way; the report
/// headers' value follows when it was written.
bool setEnterpriseName(const wxString& value);
bool setEnterpriseAddress(const wxString& value);
bool setEnterpriseID(const wxString& value);
