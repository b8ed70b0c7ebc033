// The main document window: one per opened document, the application's top window.
#pragma once

#include "velPageBase.h"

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
class velAuiNotebook;
class velDocument;
class velFrameServices;
class velGrandLivreBook;
class velTreeBookBase;
class velTreeCtrlBase;
class wxAuiToolBar;
class wxMenu;
class wxRibbonButtonBar;
class wxTreeEvent;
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

    /// Loads the document data and sets the window up; false when the data cannot be loaded.
    bool initialize();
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
    velGrandLivreBook* getRGrandLivre() const;
    velGrandLivreBook* getPGrandLivre() const;
    velAccounting* getCompta(bool forecast) const { return forecast ? m_prevision : m_realisation; }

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

    void registerPage(wxWindow* window, velPageBase* page);
    /// The page of a notebook window: the window itself when it is a page, else its registry entry.
    velPageBase* getPage(wxWindow* window) const;

    void onRevertToSaved();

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

    // Centre notebook, navigation tree and period dates (velFrameModules.cpp).

    /// The centre notebook of pages.
    velAuiNotebook* getNotebook() const { return m_notebook; }
    /// The navigation tree book.
    velTreeBookBase* getTreeBook() const { return m_treeBook; }
    /// A copy of the navigation icons' indexes by name.
    velImageIndexHashMap getImagesMap() const { return m_imageIndexes; }
    /// The window of the notebook's selected tab; null without a tab.
    wxWindow* getCurrentPage() const;
    /// Sets the end date and the working date, exactly, without applying them.
    void setDate(const wxDateTime& date);
    /// Sets the start date and the period start, exactly, without applying them.
    void setStartDate(const wxDateTime& date);
    /// Applies the end date: refused before the opening balance, else the working date, the
    /// exercises and the modules' out-of-date marks follow, and the current page is told.
    void doDateChanged();
    /// Applies the start date: refused before the opening balance, else the period start.
    void doStartDateChanged();

    /// Puts the command into the menu, the tool bar and the ribbon button bar that are given
    /// (each may be null); with a sub-menu, the menu item carries it and the tool drops it down.
    void addCommand(const wxString& label, const wxString& help, int id, wxBitmap bitmap,
                    wxMenu* menu, wxAuiToolBar* toolBar, wxRibbonButtonBar* buttonBar,
                    wxMenu* subMenu);

private:
    void OnClose(wxCloseEvent& event);
    void buildCentre();
    void createAccountings();
    void deleteAccountings();
    void onTreeSelChanging(wxTreeEvent& event);

    velDocument* m_document = nullptr;
    velAccounting* m_realisation = nullptr;
    velAccounting* m_prevision = nullptr;
    velPageRegistry m_pages;
    velAuiNotebook* m_notebook = nullptr;
    velTreeBookBase* m_treeBook = nullptr;
    wxImageList m_imageList;
    velImageIndexHashMap m_imageIndexes;
    wxDateTime m_endDate;   // the end-date picker's value
    wxDateTime m_startDate; // the start-date picker's value
    std::unique_ptr<velFrameServices> m_services; // for the modules' journal books

    // Chart of accounts.
    std::unique_ptr<wxImageList> m_treeImages; // loaded with the first account tree
    wxPrintData m_printData;
    wxString m_planHtml;
    wxArrayString m_debitAccounts;
    wxArrayString m_creditAccounts;

    wxDECLARE_CLASS(velFrame);
    wxDECLARE_EVENT_TABLE();
};

/// The main window's document path; "" (logged) when the top window is not a main window.
wxString getCurrentDocumentName();
/// The general ledger of the realised (R) or forecast (P) module; null when none.
velGrandLivreBook* getRGrandLivre();
velGrandLivreBook* getPGrandLivre();
/// The accounting module of the main window, forecast or realised; null (logged) without one.
velAccounting* getCompta(bool forecast);
/// The accounting module of the current module name; null for another name.
velAccounting* getCurrentCompta();
