// The accounting module of a document, realised ("compta-gene") or forecast ("compta-prev"):
// it creates and keeps its report pages (general ledger, trial balance, aged balance), its
// statement reference manager, reporting manager and SIG object, adds its nodes to the
// navigation pane, answers the main window's module commands and writes the statements data
// document that every report page of the module reads.
#pragma once

#include "velOpeningBalance.h"
#include "velReferenceManager.h"
#include "velTreeCtrlBase.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnServices.h"

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

class velAuiNotebook;
class velBalance;
class velBalanceAge;
class velDocument;
class velGrandLivreBook;
class velJrn;
class velPageBase;
class velReportBase;
class velReportingManager;
class velSIG;
class velTreeBookBase;
class wxWindow;

/// The fragments of the statements data document, as a report page asks for them.
enum velDataPart : unsigned
{
    velDataLedger = 1,      ///< "gl"
    velDataBalance = 2,     ///< "balance"
    velDataAgedBalance = 4, ///< "balance_age"
    velDataStatements = 8,  ///< "references", "immobilisations", "amortissements", "cessions"
    velDataAll = 15,
};

class velAccounting : public velJrnModule, private velJournalWatcher
{
public:
    /// Builds the module hidden, its pages in the main window's centre notebook; the statements
    /// data file and the module's copy of the model's "style.xsl" are made first (init). The
    /// journal book reaches the main window, the user and the gateway through the services,
    /// and its entries through the document's journal store. The document is never null.
    velAccounting(bool budget, velTreeBookBase* pane, velDocument* document,
                  const velJrnServices& services = velJrnServices());
    /// Deletes what the module created besides windows: its pages and managers.
    virtual ~velAccounting();
    velAccounting(const velAccounting&) = delete;
    velAccounting& operator=(const velAccounting&) = delete;

    /// Adds the module's nodes to the navigation pane and posts its journals.
    void display();

    /// Ask for a journal's name and add it; choose a journal and rename or delete it.
    void addJournal();
    void renameJournal();
    void deleteJournal();
    /// Shows the journal page shown last, else the first, under its journal's name (the
    /// caption is the command's: a journal's tab keeps its name).
    void openJrn(const wxString& caption, bool askPeriod);
    /// Shows the journal's page under its name; false when the journal has no page.
    bool showJournal(const velJrnCore* journal);

    /// Show the general ledger, trial balance, aged balance or annual statements page under
    /// the caption; with askPeriod, after the period dialog (Cancel shows nothing).
    void openGL(const wxString& caption, bool askPeriod);
    void openBal(const wxString& caption, bool askPeriod);
    void openBalAge(const wxString& caption, bool askPeriod);
    void openLiasse(const wxString& caption, bool askPeriod);
    /// The opening-balances dialog; the journals are posted again when it closes.
    void editFirstBalance();
    /// The chart changed: the ledger's accounts take their names from it in place, without
    /// posting again, and the module is marked out of date.
    void chartChanged();
    /// Asks for an entry file of the layout ("velmora", "perfecto" or "ccmx") and imports it.
    void importEcritures(const wxString& source);
    /// Imports the file: checked whole (refused files add nothing), its entries added to their
    /// journals ("Journal des imports" for none), then the journals posted again. An entry on a
    /// number the statements cannot place is left out, and the summary names it and lists the
    /// numbers imported that are not leaves of the chart. False, with a message saying why,
    /// when the file could not be read, was refused or brought nothing in.
    bool importEcritures(const wxString& source, const wxString& path);
    /// The new-entry dialog; on OK its entry goes to its journal.
    void saisirPiece();
    /// The entry-list dialog; on OK its period is applied and its journal shown.
    void listeSaisies();

    /// Rewrite the intermediate management balances through the SIG object.
    void writeSIG();
    void clearSIG();

    /// The journal page of that name, added when the book has none (null when refused).
    velJrnCore* getJrn(const wxString& name);
    /// The journal book's SIG journal; null (E373 logged) without book, null without SIG
    /// journal.
    velJrnCore* getSigJrn();

    /// Forced, posts every journal of the module again; otherwise posts what changed since
    /// the last posting (ensurePosted).
    void initJournal(bool force) override;
    /// Marks the data document and every page of the module out of date; the current page is
    /// redrawn once the change is done.
    void setShouldUpdate() override;
    /// The entries changed: every reader of posted figures posts them first, and the current
    /// page is redrawn once the change is done.
    void bookChanged() override;
    /// The period changed: every entry may come in or go out of the posting.
    void periodChanged()
    {
        m_journal.postingState().periodChanged();
        redrawCurrentPage();
    }
    /// Posts what changed in the book since the last posting, when anything did; every reader
    /// of posted figures calls it first. Nothing before the module is displayed.
    void ensurePosted();
    /// Posts the journals, then runs the balance-sheet integrity test.
    bool integriteBilan() override;
    velJournal* getJournal() override { return &m_journal; }
    velJrnLedger* getLedger() override;
    wxDateTime getOpeningBalanceDate() const override { return firstBalanceDate(); }
    const velSIGRules* getSIGRules() override;
    /// The labels of the model's SIG lines in each of its languages (velSIGModelLabels).
    wxArrayString sigRunLabels() const override;
    /// The sum of the final balances of the ledger's accounts whose number starts with the
    /// prefix; 0 when none does.
    double getSoldeByPrefix(const wxString& prefix, const wxArrayString& criteria) const;

    /// The document's instance of the current exercise for this module; null (logged when the
    /// document is missing or invalid) when there is none.
    wxXmlNode* getCurrentInstanceNode() const;
    /// That instance, or a new one of the model when the document has none, as XML text.
    wxString getCurrentInstanceXml() const;
    /// getCurrentInstanceXml on one line, apostrophes as "&apos;", for a JavaScript string.
    wxString getCurrentInstanceText() const;

    /// Prepares the module's files: the data file, and the stylesheet copy pointing at it.
    void init();
    /// Rewrites the module's data file, every fragment, when forced, out of date, or when the
    /// last file was written with another filter; answers whether it was rewritten. A file
    /// that cannot be written is reported by name and the data stay out of date. The report
    /// pages write their own data (writeData).
    bool generate(bool force, const wxString& filter);
    /// Writes a statements data document of the fragments asked for to the path, the ledger's
    /// and balances' accounts narrowed to the filter (an account's number or name, several
    /// separated by blanks; "" for all), which the document names. Posts first what changed.
    /// False, the file named in an error, when it cannot be written.
    bool writeData(const wxString& path, unsigned parts, const wxString& filter);
    /// Writes the stylesheet copy again, under its name, when it is missing (another
    /// process's clean-up took it); answers whether it was written.
    bool ensureFiles();
    /// The module's statements data file; "" when it could not be made.
    const wxString& getDataFile() const { return m_dataFile; }
    /// The module's copy of the model's stylesheet; "" when it could not be made.
    const wxString& getStyleFile() const { return m_styleFile; }
    /// The processing instruction that applies the module's stylesheet.
    const wxString& getStylesheetInstruction() const { return m_stylesheetInstruction; }
    bool isDataOutOfDate() const { return m_journal.postingState().isDataStale(); }

    /// Does nothing.
    void exportEcritures() {}
    void refresh() {}
    void updateInstanceFile(bool) {}

    bool isForecast() const { return m_budget; }
    /// "compta-prev" or "compta-gene".
    wxString getModuleName() const;
    const wxString& getLabel() const { return m_label; }
    velDocument* getDocument() const { return m_document; }
    velGrandLivreBook* getGrandLivre() const { return m_gl; }
    velBalance* getBalance() const { return m_balance; }
    velBalanceAge* getBalanceAge() const { return m_balanceAge; }
    velReportingManager* getReportingManager() const { return m_reporting; }
    /// The windows of the journals, in the order they were made.
    const std::vector<velJrn*>& getJournalPages() const { return m_journalPages; }
    /// The window of the journal; null when it has none.
    velJrn* getJournalPage(const velJrnCore* journal) const;
    /// The moment from which entries count: the opening balance's day at 23:00 once the
    /// ledger has read it, invalid (every entry counts) until then. The ledger's opening holds
    /// it; this answers from there.
    wxDateTime firstBalanceDate() const;
    /// The opening balance the ledger last read, with its kind (none until then).
    velOpeningBalance opening() const;

    /// Adds a page that the module marks out of date with its data.
    void addPage(velPageBase* page);

private:
    // Posts what the flags ask: everything from the chart and the balances, or the changes.
    void post();
    // Offers to place the entries of the opening balance's day stored before it just after it.
    void placeOpeningDayEntries();
    // The main window's current page draws the module's figures anew when they changed.
    void redrawCurrentPage();
    // Makes the journal's window: a tab of the centre notebook and a node under "Journal".
    velJrn* addJournalPage(velJrnCore* core);
    // The same for journals that have no window yet, in order, with one layout of the tabs.
    void addJournalPages(const std::vector<velJrnCore*>& journals);
    // The journal's window and its node; the caller gives it its tab.
    velJrn* newJournalPage(velAuiNotebook& notebook, velJrnCore& core, int image);
    // The book's journals as they come, change name and go: their tabs and nodes follow.
    // Journals that come while the pages are held get theirs when the hold ends.
    void journalAdded(velJrnCore& page) override;
    void journalRenamed(velJrnCore& page) override;
    void journalRemoved(velJrnCore& page) override;
    // While an import adds journals, their pages wait: they are made in one batch at its end,
    // so that the tab row and the navigation pane are laid out once.
    class velHeldJournalPages;
    // A journal was added, renamed or deleted: the document is modified, the book posted anew.
    void journalsChanged();
    // Shows a report page's view. After the period dialog when asked: narrowed to the keywords
    // typed there, nothing on Cancel; without it, every account.
    void openReport(velReportBase* page, const wxString& caption, bool askPeriod);
    // The period dialog; false on Cancel. Otherwise applies the dates and gives the keywords
    // typed.
    bool askPeriod(wxString* keywords = nullptr);

    bool m_budget;
    velTreeBookBase* m_pane;
    velDocument* m_document;
    velJournal m_journal;
    velTreeItem m_journalNode;            // the navigation node "Journal"
    std::vector<velJrn*> m_journalPages; // windows of the centre notebook
    std::vector<velTreeItem> m_journalNodes; // each page's node, in the same order
    bool m_holdingJournalPages = false;
    std::vector<velJrnCore*> m_heldJournals; // added while the pages were held, in order
    velGrandLivreBook* m_gl = nullptr;
    velBalance* m_balance = nullptr;
    velBalanceAge* m_balanceAge = nullptr;
    velReferenceManager m_references;
    velReportingManager* m_reporting = nullptr;
    wxString m_label;
    wxString m_stylesheetInstruction;
    wxString m_dataFile;
    wxString m_styleFile;
    velSIG* m_sig = nullptr;
    wxString m_dataFilter; // the filter the module's data file was last written with
};

/// The message that names how many entries the ledger leaves out for being dated before the
/// opening balance.
wxString velBeforeOpeningMessage(size_t count);
/// The question that offers to place entries of the opening balance's day, stored before it,
/// just after it.
wxString velPlaceAfterOpeningQuestion(size_t count, const wxDateTime& day);
