// The journal page: the window of one journal in the main window's centre notebook, a choice
// book of two pages. "Edit" splits the entry view (the rows of velArticleModel) from the chart
// of accounts and the properties; "View" shows the journal report. The page shows the
// journal's data core (velJrnCore), which the journal book owns, and calls it for every
// change: it keeps no copy of the entries.
#pragma once

#include "velPageBase.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnReport.h"
#include "veljournal/velJrnRows.h"

#include <wx/choicebk.h>
#include <wx/dataview.h>
#include <wx/dialog.h>

#include <memory>
#include <unordered_map>

class velArticleModel;
class velAttributView;
class velTreeEvent;
class wxDatePickerCtrl;
class wxTreeEvent;
class wxTreeListEvent;
class velDocument;
class velJournal;
class velJrnView;
class velSplitterWindow;
class velTreeCtrlBase;
class wxHtmlEasyPrinting;
class wxTreeListCtrl;

/// Fixed window ids of a journal page.
enum : wxWindowID
{
    velJrnAccountsTreeId = 2100,
    velJrnEntryViewId = 2174,
    velJrnPropertiesId = 2175
};

class velJrn : public wxChoicebook, public velPageBase, public velJrnDisplay
{
public:
    /// The page of the journal (not owned) as a child of the parent, hidden; its layout and
    /// its choice of pages are built when the page is first shown, captioned or asked for one
    /// of its parts. A null journal logs and gives a page without layout.
    velJrn(wxWindow* parent, velJrnCore* core);
    ~velJrn() override;

    /// The journal shown; null once the journal book destroyed it.
    velJrnCore* getCore() const { return core; }

    // Services.
    /// The journal's name through the translation table.
    wxString getName() const;
    /// The journal report's HTML text, made again when the entries changed.
    wxString getCode();
    /// The ";"-separated text of the same rows.
    wxString exporter();
    /// Sets a journal attribute ("nom", "use_db", the database settings); logs others.
    void setJrnAttribute(const wxString& attribute, const wxString& value);
    /// The journal book of the page's module; null (logged) when there is none.
    velJournal* getLivreJournal();
    void updateJournaux(bool force, int id, const wxString& text);
    bool exist(const wxString& text);
    /// Removes every entry of the journal (see velJrnCore::clear); the rows go with them.
    bool clear();
    /// Asks for a new name of the journal.
    void rename();
    /// Records the selected row as the current entry and line, when this is the current page.
    void saveSelection();
    /// Selects the row of the current line, else of the current entry, when this is the
    /// current page.
    void restoreSelection();
    /// Appends the empty input entry.
    void onAddArticle();
    /// Logs "On key Event"; bound to no event.
    virtual void onKeyEvent(wxKeyEvent& event);

    // Page interface.
    void mooveLeft() override;
    void mooveRight() override;
    void setCaption(const wxString& caption) override;
    /// "Edit": previews (toPdf) or prints the report text; "View": the report view prints or
    /// makes its PDF.
    void print(bool toPdf) override;
    void onPageSetup() override;
    void onDateChanged() override;
    void onStartDateChanged() override;
    /// Rebuilds the rows when they were asked again, or built for another period.
    void refreshIfStale() override;
    /// Hands the flag to the report view, whose zoom does nothing.
    void zoom(bool in) override;
    /// Deletes the current line, else the current entry.
    void onDelete() override;
    void cut() override;
    void copy() override;
    void paste() override;
    /// Shows or hides the right panel on its "Properties" page.
    void showProperties() override;
    /// Shows or hides the right panel.
    void showRightPanel() override;
    /// Shows or hides the right panel on its "Chart of accounts" page.
    void showAccounts() override;
    /// Stores the text typed in an open cell of the entry view, then what the property panel
    /// holds, as Enter would; an account typed on an entry row asks its amount now. False, the
    /// user told, when a check refuses the text (no amount, an account the line's side
    /// refuses): it stays in its editor.
    bool commitTyping() override;
    /// Appends the reversal of the current entry, shown expanded.
    void onContrePasser();
    /// The name of the account in the chart below the node; "" when not found.
    static wxString getAccountName(wxXmlNode* node, wxString number, int depth);

    // Refresh.
    /// Rebuilds the rows from the journal's entries (see velJrnCore::init): the rows that
    /// changed are told to the view, the selection is restored, the report is made again
    /// when next needed.
    void init(const wxString& filter);
    /// Rebuilds the rows with the search field's text as the page's filter, which every
    /// refresh after it keeps; empty for none.
    void setFilter(const wxString& text);
    void regularize(velArticlePtrArray& entries, const wxString& filter);
    /// The rows are built again when the page is next current or shown: what the period
    /// holds and the input row may have changed under them.
    void askRowsAgain() { rowsAsked = true; }
    /// init with no filter once the toolkit is done with the event being handled, once however
    /// often asked; a print before then rebuilds the rows first.
    void scheduleRefresh();
    /// Takes the entry's row away and marks it deleted; false when no row shows it.
    bool removeFromModel(velArticle* entry);
    /// Takes the line's row away and destroys the line; false when no row holds it.
    bool removeMvtFromModel(velArticle* entry, velMouvement* line);
    /// Selects each entry row in turn, making its entry current.
    void selectAllArticles();
    /// Makes the current entry and line those of the selected row, on the current page.
    void updateCurrent();

    // Small operations.
    void setName(const wxString& text);
    bool isSIG() const;
    void selectItem(const wxDataViewItem& item);
    void displayNonEqInfo();
    void displayNoCommentInfo();
    void resetEqInfo();
    void resetCommentInfo();
    /// Applies the date as the working date through the main window; false when it was
    /// refused or there is no main window.
    bool setDate(const wxDateTime& date);
    velDocument* getDocument();
    void removeArticlesByLabel(const wxString& label);
    void importArticles(velArticleObjContainer& entries);

    // Edits of the entry view.
    /// Applies an edited cell; the refresh (and any question) comes once the view is done.
    bool applyEdit(const velJrnRow& row, const velJrnEdit& edit);
    /// Debits (credits) the account on the current entry, asking for the amount; the caller
    /// refreshes.
    void onDebit(const wxString& number);
    void onCredit(const wxString& number);
    /// onDebit, then the question "Continue?", whose answer changes nothing.
    void onDebit2(const wxString& number);
    /// Each number of the list in turn.
    void onDebit(const wxArrayString& numbers);
    void onCredit(const wxArrayString& numbers);
    /// The account activated in the chart: the amount dialog, then the refresh.
    void onActivate(velTreeEvent& event);
    /// Puts lines on the account through the amount dialog (see velJrnCore::onDebitOrCredit).
    void onDebitOrCredit(const wxString& number);
    /// Asks a new value date for the entry and stores it (no earlier than the first
    /// balance); the working date follows.
    void changeValueDate(velArticle* entry);
    /// Stores the date as the entry's value date, or the first balance's date, with a
    /// warning, when the date is before its day; the date stored (invalid when none was).
    wxDateTime setValueDate(velArticle* entry, const wxDateTime& date);
    /// Sets an attribute of the entry (of the line) and marks the document modified.
    bool setArticleAttribute(const wxString& attribute, const wxString& value, velArticle* entry);
    bool setMvtAttribute(const wxString& attribute, const wxString& value, velMouvement* line);
    /// Replaces the columns by those of the fixed layout, combined or split.
    void appendFixedColumns(bool combined);
    /// Shows (hides) the lines of the entry of that entry row; the document is not modified.
    void onExpanding(unsigned int row);
    void onCollapsing(unsigned int row);
    /// A click at x pixels into the description cell of the row: on an entry row's mark, the
    /// row is switched once the view has handled the click.
    void onMarkClick(unsigned int row, int x);
    /// A double click on a row: an edit tried, which the journal's gate may refuse (told).
    void onRowDoubleClick(unsigned int row);
    /// The text the open editor started with.
    const wxString& getEditText() const { return editText; }

    /// The account name of a number, from the chart of the main window's document.
    const velAccountNameLookup& getAccountNames() const { return accountNames; }

    // The parts of the layout; asking for one builds the layout when it is not yet.
    wxDataViewCtrl* getDataView() const { return withLayout()->dataView; }
    velArticleModel* getModel() const { return withLayout()->model; }
    velJrnView* getView() const { return withLayout()->view.get(); }
    velTreeCtrlBase* getAccountsTree() const { return withLayout()->accountsTree.get(); }
    wxChoicebook* getInnerBook() const { return withLayout()->innerBook; }
    velAttributView* getAttributView() const { return withLayout()->attributeView; }
    velSplitterWindow* getSplitter() const { return withLayout()->splitter; }
    /// Whether an account cell is being edited.
    bool isEditingAccount() const { return editingAccount; }
    int getCurrentColumn() const { return currentColumn; }
    bool isCombinedAccounts() const { return combinedAccounts; }
    /// Shows the single "Accounts D/C" column in place of the two account columns, or back.
    void setCombinedAccounts(bool combined);
    /// Whether the report must be made again before it is shown.
    bool isReportStale() const { return reportStale; }
    /// Grows each time a journal page is shown: the page shown last has the largest; 0 for a
    /// page never shown.
    unsigned long getShownOrder() const { return shownOrder; }

    // The journal's changes of rows.
    void rowsRebuilt(velJrnCore& page, const velArticlePtrArray& rows) override;
    void entryAppended(velJrnCore& page, velArticle* entry, bool* allBalanced,
                       bool* allDescribed) override;
    void entryRowsRemoved(velJrnCore& page,
                          const std::unordered_set<const velArticle*>& entries) override;
    void lineRowRemoved(velJrnCore& page, velArticle* entry, velMouvement* line) override;
    void entryChanged(velJrnCore& page, velArticle* entry) override;
    void updateCurrent(velJrnCore& page) override;
    void pageDestroyed(velJrnCore& page) override;

protected:
    /// The application's HTML printing object; null when it has none.
    virtual wxHtmlEasyPrinting* getPrinter() const;

private:
    // Builds the layout once (not for a null journal) and shows the rows it missed.
    void ensureLayout();
    // The choice between the pages, made with the layout.
    void createChoice();
    velJrn* withLayout() const;
    void buildLayout();
    // Puts the rows of the entries in the view, keeping the selection.
    void showRows(const velArticlePtrArray& entries);
    void appendColumns();
    void addColumn(unsigned column, const char* title, int width, wxAlignment alignment,
                   bool hidden);
    // The activation of a chart item; true when it reached the account's lines.
    bool activate(const velTreeEvent& event);
    void moveColumn(int step);
    // The open cell editor's part of commitTyping; false when its text was refused, which is
    // told once until the editor has the focus again. askLater: called from the toolkit's
    // handling of a click or a loss of focus, an account's line asks its amount afterwards.
    bool commitCellEditor(bool askLater = false);
    // Each cell editor that the renderer opens stores its text when it loses the focus.
    void watchCellEditors(wxDataViewRenderer* renderer);
    // A refused cell keeps its editor: the page comes back and the editor takes the focus.
    void refocusCellEditor();
    // Whether the edit's own checks refuse its text.
    bool refusesEdit(const velJrnRow& row, const velJrnEdit& edit) const;
    bool isCurrentPage() const;
    // Whether the rows are not those of the period now.
    bool rowsOutOfDate() const;
    bool isEditPageShown() const;
    // Makes the report when it is stale; hands it to the view when asked.
    void makeReport();
    void showReport();
    // The refresh scheduleRefresh asked for, when it has not run yet.
    void runPendingRefresh();
    void toggleRow(unsigned int row, bool expand);
    wxString lookUpAccountName(const wxString& number);

    void forwardToFrame(void (velJrnFrame::*notice)());
    // Shows the right panel on the page (null: the page it shows) or hides it.
    void toggleRightPanel(wxWindow* wanted);
    wxWindow* getAccountsWindow() const;
    void onSelectionChanged(wxDataViewEvent& event);
    // Selects again the row of the record the panel shows.
    void selectPanelRecord();
    // After the rows are rebuilt for another period: a panel whose record they no longer
    // show shows the row selected, or nothing.
    void followInPanel();
    void connectMarkClicks();
    void onModifyingValue(wxDataViewEvent& event);
    void onEditingDone(wxDataViewEvent& event);
    void onEditingText(wxCommandEvent& event);
    void onHeaderClick(wxDataViewEvent& event);
    void onTreeItemActivated(wxTreeEvent& event);
    void onTreeListItemActivated(wxTreeListEvent& event);
    void onViewKey(wxKeyEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);
    void onShow(wxShowEvent& event);

    velJrnCore* core;
    wxString code;       // the journal report's HTML text
    wxString exportText; // the same rows as ";"-separated lines
    bool reportStale = true; // the entries changed since the report was made
    bool viewStale = true;   // the view does not show the report text
    std::unique_ptr<velJrnView> view;
    velSplitterWindow* splitter = nullptr;
    wxDataViewCtrl* dataView = nullptr;
    wxChoicebook* innerBook = nullptr;
    wxTreeListCtrl* treeList = nullptr;
    velAttributView* attributeView = nullptr; // the "Properties" page
    std::unique_ptr<velTreeCtrlBase> accountsTree;
    velArticleModel* model = nullptr;
    bool combinedAccounts = false;
    int currentColumn = 0;
    wxString editText;
    bool editingAccount = false; // an account cell is being edited
    wxString cellRefusalTold;       // the refused cell text already told
    bool cellRefocusPending = false;
    bool cellEditorMenu = false; // the cell editor's own menu is open
    bool refreshPending = false;
    bool rowsBuilt = false; // the rows were built once
    bool rowsAsked = false; // the rows must be built again
    bool rowsWaiting = false; // the rows changed while the layout was not built
    bool replacingRows = false; // the view is being told of the rows rebuilt
    bool viewMovedSelection = false; // the view moved its selection while told of them
    bool chartBuilt = false; // the chart panel was filled once
    wxDateTime rowsPeriod[3]; // the exercise start, period start and end the rows were built for
    unsigned long shownOrder = 0;
    velAccountNameLookup accountNames;
    std::unordered_map<wxString, wxString, wxStringHash, wxStringEqual> accountNameCache;

    wxDECLARE_EVENT_TABLE();

public:
    /// The value-date question: one date picker ("datectrl"), OK and Cancel.
    class velDateModifyDialog : public wxDialog
    {
    public:
        velDateModifyDialog(wxWindow* parent, const wxDateTime& date);
        /// The date picked.
        wxDateTime getDate() const;
        wxDatePickerCtrl* getPicker() const { return picker; }

    private:
        wxDatePickerCtrl* picker;
    };
};

/// The centre notebook's current page when it is a journal page; null otherwise.
velJrn* getCurrentJrn();
