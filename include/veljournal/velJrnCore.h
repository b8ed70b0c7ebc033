// One journal of an accounting module: the entries it borrows from the document's journal
// store (velJournalStore), and every operation on them that needs no window. The journal book
// owns it; the window page (velJrn) holds it, shows its rows and reports selection changes
// through velJrnDisplay. Its operations are written in the files of what they hold:
//   velJrnCore.cpp       identity, the book, refresh and clean-up, XML at save;
//   velJrnGate.cpp       the gate every change to an entry passes (velJrnGate.h);
//   velJrnEntryEdits.cpp attributes, value dates, reversal, deletion;
//   velJrnLines.cpp      debit and credit lines of the current entry;
//   velJrnClipboard.cpp  entries added, copied, cut and pasted (velJrnClipboard.h);
//   velJrnGenerated.cpp  generated trial entries.
#pragma once

#include "velPeriodDates.h"
#include "veljournal/velJournalStore.h"
#include "veljournal/velJrnData.h"
#include "veljournal/velJrnGate.h"
#include "veljournal/velJrnServices.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <functional>
#include <unordered_set>
#include <vector>

class velJrnCore;

/// What a window shows of a journal page; the page tells it of each change of its rows.
class velJrnDisplay
{
public:
    virtual ~velJrnDisplay() = default;
    /// The rows were rebuilt: the entries shown, in display order, the empty input entry last
    /// when one is offered.
    virtual void rowsRebuilt(velJrnCore& page, const velArticlePtrArray& rows) = 0;
    /// The entry's rows were appended: the view adds them and clears the flags as the entry
    /// asks (no reference, lines that do not balance).
    virtual void entryAppended(velJrnCore& page, velArticle* entry, bool* allBalanced,
                               bool* allDescribed) = 0;
    /// The rows of these entries were taken away (they are destroyed or marked deleted).
    virtual void entryRowsRemoved(velJrnCore& page,
                                  const std::unordered_set<const velArticle*>& entries) = 0;
    /// The line's row was taken away (the line is destroyed right after).
    virtual void lineRowRemoved(velJrnCore& page, velArticle* entry, velMouvement* line) = 0;
    /// An attribute of the entry, or of one of its lines, was written: what shows it (its
    /// rows, the properties) shows it again.
    virtual void entryChanged(velJrnCore& page, velArticle* entry) = 0;
    /// Makes the current entry and line those of the selection.
    virtual void updateCurrent(velJrnCore& page) = 0;
    /// The page is being destroyed: the window lets go of it.
    virtual void pageDestroyed(velJrnCore& page) = 0;
};

class velJrnCore
{
public:
    /// A page of the document's "journal_auxiliaire" element, whose entries are the store's
    /// for it (velJournalStore::entriesOf). The store outlives the page.
    velJrnCore(const velJrnServices& services, wxXmlNode& journal, velJournalStore& store);
    /// A journal added while the document is open, of the entries given (the store's empty
    /// ones for it), which outlive the page.
    velJrnCore(const velJrnServices& services, velArticleObjContainer& entries, int id,
               const wxString& name, bool forecast);
    /// The current entry and line no longer designate the entries, which stay in the store.
    ~velJrnCore();
    velJrnCore(const velJrnCore&) = delete;
    velJrnCore& operator=(const velJrnCore&) = delete;

    // Identity.
    /// The name through the translation table: journals are found and compared by it.
    wxString getName() const;
    /// The name as stored.
    const wxString& getStoredName() const { return name; }
    /// Stores the name; the book's lookups by name follow it.
    void setName(const wxString& text);
    int getId() const { return id; }
    void setId(int value) { id = value; }
    bool isForecast() const { return forecast; }
    /// The neighbours the page reaches.
    const velJrnServices& getServices() const { return services; }
    /// "" for an ordinary journal; "sig" for the journals of management balances.
    const wxString& getSpecialType() const { return specialType; }
    void setSpecialType(const wxString& type) { specialType = type; }
    /// Whether this is the journal of management balances: of special type "sig" (which its
    /// book gives it when it finds it by name), whatever its name; without a book, also a
    /// journal of no special type that bears a SIG name.
    bool isSIG() const;
    /// Whether the stored name is one that the journal of management balances has had from the
    /// start ("SIG" or "Journal des Soldes Significatifs de Gestion").
    bool hasSigName() const;

    // The gate (velJrnGate.h).
    /// Whether the change may be made to the entry (for add, the entry added; null for a new
    /// entry of the user's). Every setter and command of the page asks it first; the SIG
    /// journal's refusals are told (warnings). Deleting a SIG run's entry asks whether to
    /// remove the whole closing of its day and removes it on Yes: false then too, the command
    /// has nothing more to do.
    bool admits(velEntryChange change, velArticle* entry);
    /// Whether a SIG run wrote the entry: its mark, or in an older file, a day's last moment
    /// under one of the SIG lines' labels (the module's velJrnModule::sigRunLabels).
    bool isRunEntry(const velArticle& entry) const;
    /// The entries of the page that a run wrote on the entry's day, not deleted: its closing.
    std::vector<velArticle*> closingOf(const velArticle& entry);

    // Entries.
    /// Every entry, in the order of reading and adding: the store's entries of the journal.
    velArticleObjContainer& getArticles() { return articles; }
    /// The entries kept by the last refresh or clean-up, in date order.
    const velArticlePtrArray& getDisplayed() const { return displayed; }
    /// The rows of the last refresh: the entries shown and the empty input entry.
    const velArticlePtrArray& getRows() const { return rows; }
    bool isAllBalanced() const { return allBalanced; }
    bool isAllDescribed() const { return allDescribed; }
    /// Whether every entry with lines, not deleted, balances; whether each has a reference.
    /// Decided again only when an entry changed since the last decision.
    bool entriesBalanced();
    bool entriesDescribed();
    /// The window that shows the page; null when none.
    void setDisplay(velJrnDisplay* value) { display = value; }
    /// The book that holds the page and posts its entries; null when none.
    void setBook(velJournal* value) { book = value; }
    /// Nothing outside the page designates its entries any more: the current entry and line
    /// are cleared when they are the page's, and the book's posted entries lose them.
    void forgetEntries();

    // The book.
    /// Whether a journal of that display name exists in the page's book; false (logged)
    /// without a book.
    bool exist(const wxString& text);
    /// Posts the journals of the page's module again.
    void updateJournaux(bool, int, const wxString&);
    /// Removes every entry after the gateway accepted the query "journaux/clear"; false
    /// (logged) when it refused. The page is not refreshed. The SIG commands' own removal:
    /// the gate is not asked.
    bool clear();
    /// Destroys these entries of the page; nothing designates them afterwards. The page is
    /// not refreshed. The SIG run's own removal: the gate is not asked.
    void destroyArticles(const std::vector<velArticle*>& entries) { destroyEntries(entries); }
    /// Asks for a new name and takes it unless empty, unchanged or taken.
    void rename();
    /// The journal book of the page's module; null (logged) when there is none.
    velJournal* getLivreJournal();
    /// Sets a journal attribute: "nom", "use_db" ("1" or "0"), "db_driver", "db_host",
    /// "db_port", "db_user", "db_password", "query"; "deleted" is ignored; others are logged.
    void setJrnAttribute(const wxString& attribute, const wxString& value);
    bool getUseDb() const { return useDb; }
    /// The database setting of that attribute name; "" for another name.
    wxString getDbSetting(const wxString& attribute) const;

    // Refresh and clean-up.
    /// Drops entries without lines or deleted, keeps the others in date order, shows those of
    /// the filter (the page's own, see setFilter, when empty) and the period, sets the
    /// notices, offers the empty input entry.
    void init(const wxString& filter);
    /// The filter of the search field: the rows are rebuilt with it, and so is every refresh
    /// that follows; empty for none.
    void setFilter(const wxString& text);
    const wxString& getFilter() const { return searchFilter; }
    /// The same clean-up without rebuilding the rows; appends the kept entries to the array. A
    /// page that offered the empty input entry offers a new one.
    void regularize(velArticlePtrArray& entries, const wxString& filter);
    /// Appends the empty input entry to the entries and the rows.
    void onAddArticle();
    /// Takes the entry's row away and marks it deleted; false when no row shows it or the gate
    /// refuses.
    bool removeFromModel(velArticle* entry);
    /// Takes the line's row away and destroys the line; false when no row holds it or the gate
    /// refuses.
    bool removeMvtFromModel(velArticle* entry, velMouvement* line);
    /// Makes the current entry and line follow the selection; without a window, forgets those
    /// that no row shows.
    void updateCurrent();

    // Clipboard and added entries.
    /// Appends a copy of the entry unless it has no line; refreshes when asked. False when the
    /// gate refuses it: the SIG journal takes only the entries a run marked as its own; on
    /// another page the copy loses that mark.
    bool addArticle(velArticle entry, bool refresh);
    /// Holds a copy of the current entry, valued at the working date (velClipboardCopy).
    void copyArticle();
    /// Holds a copy of the current entry, valued at its own date, and takes it off the page.
    void cutArticle();
    /// Appends a copy of the entry held, dated as held (not before the opening balances),
    /// and makes it the current entry; null when nothing is held.
    velArticle* pasteArticle();

    // Attributes.
    /// Whether a line of the type (0 debit, 1 credit) may hold the account, by the main
    /// window's permission lists; false without a window.
    bool acceptsAccount(int type, const wxString& number) const;
    /// Why a line of the type (0 debit, 1 credit) may not hold the account: not in the chart,
    /// a total account, else the side's refusal; translated, ready to show.
    wxString accountRefusal(int type, const wxString& number) const;
    /// Whether the page shows an entry of that value date in the period in force.
    bool showsDate(const wxDateTime& valueDate) const;
    /// A warning, naming the date and the period, when the page does not show an entry of
    /// that value date; true when it was given.
    bool warnOutsidePeriod(const wxDateTime& valueDate) const;
    /// The warning that the value-date dialog moved the entry out of the period shown.
    void warnMovedOutsidePeriod(const velArticle& entry) const;
    bool setArticleAttribute(const wxString& attribute, const wxString& value, velArticle* entry);
    /// Gives the entry the day typed for it (the value-date dialog, the property panel): on the
    /// opening balance's day, after the balance; a day before that day takes the balance's
    /// moment, with a warning. The date stored; invalid when nothing was stored.
    wxDateTime setValueDate(velArticle* entry, const wxDateTime& date);
    bool setMvtAttribute(const wxString& attribute, const wxString& value, velMouvement* line);
    /// Sets an attribute of the current line.
    void onSetMvtAttribute(const wxString& attribute, const wxString& value);
    bool setReference(velArticle* entry, const wxString& text);
    void onModifyCostDriver(const wxString& costDriver);
    /// 0: no automatic costing; 1: balanced on the credit side; 2: on the debit side.
    void onModifyCostDriverUserType(int choice);

    /// Destroys the entries whose label through the translation table is the text.
    void removeArticlesByLabel(const wxString& text);
    /// Appends copies of the entries made for this journal, marking them made by the program
    /// in the list given.
    void importArticles(velArticleObjContainer& entries);

    // Lines of the current entry.
    /// Asks the debit and the credit amount of an account: false when not confirmed.
    using velAmountsAsker = std::function<bool(wxString* debit, wxString* credit)>;
    /// Offers to remove each line of the current entry on the account, whatever its side;
    /// when none was answered, asks the amounts and appends a debit line, then a credit line.
    /// The document is marked modified when a line went or came.
    void onDebitOrCredit(const wxString& number, const velAmountsAsker& askAmounts);
    /// Offers to remove the first debit (credit) line on the account; when there is none,
    /// asks the amount and appends a debit (credit) line. A cancelled prompt adds nothing.
    void onDebit(const wxString& number);
    void onCredit(const wxString& number);
    /// onDebit (side 0) or onCredit (side 1) on the entry in whose row the account was typed,
    /// known by its serial number (velArticle::getSerial), whichever entry is current; when the
    /// page no longer holds that entry, or holds it deleted, nothing is added, even to an entry
    /// made since at its address, and the user is told.
    void onAccountTyped(const wxString& number, int side, std::uint64_t entrySerial);
    /// The page's entry of that serial number, not deleted; null when there is none.
    velArticle* heldEntry(std::uint64_t serial);

    // Page commands.
    /// Appends the reversal of the current entry.
    void onContrePasser();
    /// Deletes the current line, else the current entry.
    void onDelete();

    // Generated entries.
    /// One entry with a debit and a credit line on every eligible leaf account, drawn from the
    /// C library's generator seeded with the time (or the seed given).
    void peupler();
    void peupler(unsigned seed);
    /// One entry per eligible leaf account, each followed by the balance-sheet integrity test;
    /// stops at the first failure.
    void eprouver();
    void eprouver(unsigned seed);

    // Document.
    /// A new "journal_auxiliaire" element of the entries in memory that have a line and are
    /// not deleted, in date order; the caller owns it.
    wxXmlNode* toXml();
    /// The entries toXml writes, in its order.
    velArticlePtrArray savedEntries();
    /// The element toXml gives, without its entries; the caller owns it.
    wxXmlNode* emptyXml() const;

private:
    /// Holds a copy of the current entry, valued at its own date when cut; false (warned) when
    /// it has none to hold.
    bool holdCurrentArticle(bool cut);
    // Asks whether to remove the whole closing the run's entry belongs to; removes it on Yes.
    void offerClosingRemoval(velArticle& entry);
    // Drops the entries without lines or deleted, marks the others and keeps them in date order.
    void cleanUp();
    // Decides whether the entries with lines, not deleted, balance and have references.
    void judgeEntries();
    // Destroys these entries of the page, keeping the order of the others; nothing designates
    // them afterwards (current entry and line, the book's posted entries, the rows).
    void destroyEntries(const std::vector<velArticle*>& doomed);
    void forget(const std::unordered_set<const velArticle*>& entries);
    void appendInputEntry();
    void markModified();
    // Tells the module that its posted figures no longer follow the entries.
    void bookChanged();
    // The entry of this page changed (or came): the book posts it again, the module is told.
    void touch(velArticle* entry);
    // The entry that holds the line: the current entry first, then this page's; null when none.
    velArticle* ownerOf(const velMouvement* line);
    // The entry to put lines on (the current one unless given); null (logged as the side's
    // path does) without an entry or a main window.
    velArticle* lineEntry(int side, velArticle* entry);
    // The prompt path of onDebit (side 0) and onCredit (side 1) on the entry.
    void onSide(const wxString& number, int side, velArticle* entry);
    // Destroys the line of the entry; nothing designates it afterwards.
    void destroyLine(velArticle* entry, velMouvement* line);
    velJrnModule* getModule() const { return services.getModule(forecast); }
    // The moment of the opening balance of the page's module; invalid without a module.
    wxDateTime openingBalance() const;
    // The day a new entry of this page takes when given the date (velNewEntryDate).
    wxDateTime newEntryDate(const wxDateTime& date, velEarlyEntryDay early) const;

    velJrnServices services;
    velJrnDisplay* display = nullptr;
    velJournal* book = nullptr;
    int id;
    wxString name;
    wxString specialType;
    bool forecast;
    bool allBalanced = true;
    bool allDescribed = true;
    // What the entries were found to be, the empty input entry aside; decided again once an
    // entry changed.
    bool balancedEntries = true;
    bool describedEntries = true;
    bool entriesJudged = true;
    velArticleObjContainer& articles; // the store's, borrowed
    velArticlePtrArray displayed;
    velArticlePtrArray rows;
    wxString searchFilter; // the search field's, kept by every refresh
    bool useDb = false;
    wxString dbDriver, dbHost, dbPort, dbUser, dbPassword, query;
};

/// The first moment of the period shown: the latest of the opening balances (invalid without
/// one), the exercise start and the period start.
wxDateTime velShownPeriodStart(const wxDateTime& opening);
/// How a message names an entry: its description as shown, else its voucher.
wxString velEntryName(const velArticle& entry);

/// Makes the entry current (velCurrentArticle), the current line unchanged; null for none.
void velSetCurrentEntry(velArticle* entry);
/// Makes the line current (velCurrentMouvement), the current entry unchanged; null for none.
void velSetCurrentLine(velMouvement* line);

/// Keeps the entries that are not in the set, in order.
void velRemoveArticles(velArticlePtrArray& entries,
                       const std::unordered_set<const velArticle*>& removed);
/// Sorts entries by value date, then record date, keeping the order of equal ones.
void velSortArticles(velArticlePtrArray& entries);
/// Clears balanced when the entry's lines do not balance, described when it has no reference.
void velJudgeEntry(const velArticle& entry, bool* balanced, bool* described);
/// Shows or clears the main window's two notices; nothing without a window.
void velShowNotices(velJrnFrame* frame, bool balanced, bool described);
/// Whether the entry's lines add up to exactly zero cents; false when an amount is not one.
bool velIsBalanced(const velArticle& entry);
/// Whether a journal page shows an entry of that value date in the period in force: not before
/// the module's opening balance (invalid without one), the exercise or the period start; not
/// after the working date, unless on its very day.
bool velInPeriod(const wxDateTime& date, const wxDateTime& opening);
