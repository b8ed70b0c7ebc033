// The journal book of an accounting module: one page per journal of the module's kind, found
// by display name; adds, renames and deletes journals; posts every entry into the module's
// general ledger; gives its journals back to the document at save. It owns its pages: a page
// taken out of the book (deleted journal, page list built again) lives on, unused, until the
// book goes, so that a window that shows it never holds a dangling page.
#pragma once

#include "velSIGClosings.h"
#include "velXml.h"
#include "veljournal/velJournalStore.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnServices.h"
#include "veljournal/velPostingState.h"

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/vector.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// Told of the journals that come, change name or go while the document is open: the
/// module that shows each journal in a tab and a navigation node.
class velJrn;

class velJournalWatcher
{
public:
    virtual ~velJournalWatcher() = default;
    /// A journal was added to the book.
    virtual void journalAdded(velJrnCore& page) = 0;
    /// The journal's name changed.
    virtual void journalRenamed(velJrnCore& page) = 0;
    /// The journal was deleted: it left the book and is shown no more.
    virtual void journalRemoved(velJrnCore& page) = 0;
};

class velJournal
{
public:
    /// An empty book over the document's tree and the store of its journals' entries (neither
    /// owned; the store outlives the book), for the forecast (budget true) or the realised
    /// module.
    velJournal(const velJrnServices& services, wxXmlDocument* document, velJournalStore& store,
               bool budget);
    /// Destroys the pages, retired ones included.
    ~velJournal();
    velJournal(const velJournal&) = delete;
    velJournal& operator=(const velJournal&) = delete;

    /// Builds the page list when the book's module is in use, then asks for a posting.
    void display();
    /// Builds the page list from the document's journals of the book's kind (readJournals).
    void displayList();
    /// Adds to the pages already there the document's journals of the book's kind whose
    /// display name no page has yet (readJournals).
    void displayNewJournauxList();
    /// Whether the page list was built from the document: the book then stands for every
    /// journal of its kind at save.
    bool isBuilt() const { return built; }

    /// The pages, in the order of loading and adding.
    const std::vector<velJrnCore*>& getPages() const { return pages; }
    /// The first page of that display name; else the first whose name differs from it only by
    /// blanks or letter case (velJournalNameKey), in any installed language; else the journal
    /// that a new-document template made under the name the other template gives it
    /// (findTemplateTwin); else a new journal of that name (null when refused).
    velJrnCore* getJrn(const wxString& text);
    /// Whether a journal bears that name, blanks and letter case aside.
    bool exist(const wxString& text) const;
    /// Whether a journal other than those bears that name, blanks and letter case aside, its
    /// shown and stored names and the stored name in every language compared; logs the
    /// name-taken message when it does.
    bool nameTaken(const wxString& text, const std::vector<velJrnCore*>& except = {}) const;
    /// The first page, those excepted, known by a name that differs from the text only by
    /// blanks or letter case; null when none.
    velJrnCore* findAlike(const wxString& text, const std::vector<velJrnCore*>& except) const;
    /// The journal a template made, stored under the name the other template gives the one
    /// the text names (velTemplateJournalTwin: "Purchases journal" for "Journal des achats");
    /// null when none.
    velJrnCore* findTemplateTwin(const wxString& text) const;
    /// A page's name changed: the next lookup by name reads the names again.
    void forgetNames() { namesBuilt = false; }
    /// How many lines of the pages' entries not marked deleted are on the account or one of
    /// its sub-accounts (numbers that begin with it).
    size_t countLinesOn(const wxString& number) const;
    /// The display names: every journal (true) or the ordinary ones only (false).
    wxArrayString getJournalsList(bool all) const;
    /// The ordinary journals as the deletion offers them, in list order: their display names,
    /// those that several journals show followed by their number of entries.
    std::vector<std::pair<wxString, velJrnCore*>> getDeletionChoices() const;
    /// The page of the management balances; null when the book has none.
    velJrnCore* getSigJrn() const { return sigJournal; }
    /// The page of the reflection journal ("special_type" "reflexion"); null when none.
    velJrnCore* getReflexionJrn() const { return reflexionJournal; }
    bool isBudget() const { return budget; }
    /// The exercise's "instances" element, found or made by the page list.
    wxXmlNode* getInstancesNode() const { return instances; }

    /// One new "journal_auxiliaire" element per page, in list order; the caller owns them.
    wxVector<wxXmlNode*> toXml();

    // Journal management.
    /// A new empty journal of the book's kind, its name kept without the blanks around it;
    /// null (logged) when the name is empty or taken.
    velJrnCore* addJrn(const wxString& text);
    /// Renames every journal of the old display name, the new name kept without the blanks
    /// around it; false (logged) when not found or taken.
    bool rename(const wxString& oldName, const wxString& newName);
    /// Deletes every journal of that name once the user confirmed, its entries leaving the
    /// store; false when refused.
    bool deleteJournal(const wxString& text);
    /// Deletes that journal alone once the user confirmed; false when refused.
    bool deleteJournal(velJrnCore* page);
    /// Hands the query "journaux/setAttribute" to the gateway; false (logged) when refused.
    bool setAttribute(int journalId, const wxString& attribute, const wxString& value);
    /// The watcher told of added, renamed and deleted journals (not owned; null for none).
    void setWatcher(velJournalWatcher* value) { watcher = value; }
    /// The page renamed itself: the watcher is told.
    void pageRenamed(velJrnCore& page);

    // The journal page of the main window's current tab (the window's operations, forwarded;
    // without such a page, "Please select a journal" is logged and nothing is done).
    /// The current tab's journal page; null when another page or none is current.
    velJrn* getCurrentJrn() const;
    /// The journal that the current tab shows, when it is one of the book's; null otherwise.
    velJrnCore* getShownJournal() const;
    /// The chart of accounts of the main window's document; null when none.
    wxXmlNode* getPlanComptableNode() const;
    void onAddArticle();
    void onModifyCostDriver(const wxString& costDriver);
    void onModifyCostDriverUserType(int choice);
    void onDebit(const wxString& number);
    void onDebit(const wxArrayString& numbers);
    void onCredit(const wxString& number);
    void onCredit(const wxArrayString& numbers);
    void onContrePasser();
    void cutArticle();
    void copyArticle();
    void pasteArticle();
    /// The page's HTML report; "" without a current journal page.
    wxString getCode();
    /// The page's ";"-separated rows; "" without a current journal page.
    wxString exporter();
    /// Removes from the reflection journal every entry of that label; logged without one.
    void resetReflexionJournal(const wxString& label);

    // The main window's notices and working date, forwarded.
    void displayNonEqInfo();
    void displayNoCommentInfo();
    void resetEqInfo();
    void resetCommentInfo();
    void setDate(const wxDateTime& date);

    // Posting.
    /// Posts every entry of every page into the ledger, in date order, unless nothing asks
    /// for it (empty filter, no update pending, not forced).
    void init(bool force, const wxString& filter);
    /// Posts only what changed since the last posting: entries added, changed, deleted or
    /// moved in or out of the period are taken back and posted again. Looks at the entries
    /// touched since, or at every entry after touchAll. Falls back to a whole posting when the
    /// exercises moved or a page still has entries to read. Answers whether the ledger
    /// changed.
    bool sync();
    /// The page's entry changed or came: the next sync looks at it.
    void touch(velArticle* entry, velJrnCore* page) { state.entryChanged(entry, page); }
    /// Something that every entry may depend on changed (the period): the next sync looks at
    /// every entry.
    void touchAll() { state.everyEntryChanged(); }
    /// Posts again with the SIG journal's entries as they are now.
    void updateSIG();
    /// An entry of another journal of that value date changed, came or went (told before or
    /// after the change): when a run's closing holds the day (velSIGClosingsOf), that closing
    /// is watched until the next run; once what a watched closing reads (velSIGReadSumsOf)
    /// differs from its measure, the main window says that it no longer follows its entries,
    /// once until the next run.
    void closingTouched(const wxDateTime& valueDate);
    /// A SIG run wrote the closings anew: they follow the entries (measureClosings).
    void closingsRebuilt();
    /// Takes what each closing of the SIG journal reads now as the measure of later changes.
    void measureClosings();
    /// Removes the SIG entries from the posted entries.
    void removeSigArticles();
    /// The entries of the last posting, in posting order.
    const velArticlePtrArray& getPostedArticles() const { return posted; }
    /// How many entries of the last posting are dated before the moment.
    size_t countPostedBefore(const wxDateTime& moment) const;
    /// The entries of the last posting dated on the moment's day but before it.
    std::vector<velArticle*> postedEarlierOnItsDay(const wxDateTime& moment) const;
    /// Whether a whole posting is asked for.
    bool getShouldUpdate() const { return state.isWholePostingDue(); }
    /// Asks for a whole posting (true); false asks for none.
    void setShouldUpdate(bool value)
    {
        if (value)
            state.wholePostingDue();
        else
            state.wholePostingDone();
    }
    /// What is posted, what is stale and for which period.
    velPostingState& postingState() { return state; }
    const velPostingState& postingState() const { return state; }
    /// The entries are about to be destroyed: the posted entries and the ledger forget them.
    void forgetArticles(const std::unordered_set<const velArticle*>& entries);

private:
    velJrnCore* adopt(std::unique_ptr<velJrnCore> page);
    // The one walk over the document's journals: a page for each journal of the book's kind,
    // not deleted, whose name no page had before, in document order, its id its position among
    // all the journals, its entries the store's; the SIG and reflection journals noted,
    // "instances" found or made. The book then writes its journals at save.
    void readJournals();
    // The first page, in list order, whose display name is the text; null when none.
    velJrnCore* findPage(const wxString& text) const;
    // Files the page under the keys of the names it is known by.
    void addKeys(velJrnCore* page) const;
    // Asks, then removes the pages of that shown name; false when refused.
    bool removePages(const std::vector<velJrnCore*>& matching, const wxString& shown);
    // Takes the page out of the list; nothing of the book designates it any more.
    void retire(velJrnCore* page);
    // Posts the posted entries into the ledger of the book's kind.
    void post(const wxString& filter);
    // The main window's notices after a posting: raised while an entry of the current journal
    // page (under a report, of the book) is unbalanced or without reference.
    void showNotices();
    // What the ledger made of each entry at its last posting; a changed print asks for the
    // entry to be posted again.
    std::uint64_t print(const velArticle& entry, const wxDateTime& opening) const;
    // The closings of the SIG journal as the rule of velSIGClosingsOf reads them; empty
    // without SIG journal.
    velSIGClosings runClosings(const velSIGRules& rules) const;
    // The entries of the journals other than the SIG journal.
    std::vector<const velArticle*> entriesOutsideSig() const;

    velJrnServices services;
    velJournalWatcher* watcher = nullptr;
    wxXmlDocument* document;
    velJournalStore& store;
    bool budget;
    bool built = false;
    std::vector<velJrnCore*> pages;
    std::vector<std::unique_ptr<velJrnCore>> owned;
    // The first page of each display name. Made at a lookup; a page added later goes in too;
    // a page gone, a name changed or the translations loaded again make the next lookup
    // build it anew.
    mutable std::unordered_map<wxString, velJrnCore*, wxStringHash, wxStringEqual> byName;
    // The first page known by a name of each key (velJournalNameKey), made with byName.
    mutable std::unordered_map<wxString, velJrnCore*, wxStringHash, wxStringEqual> byKey;
    mutable bool namesBuilt = false;
    mutable size_t namesTranslations = 0; // the translation table's version it was made with
    velJrnCore* sigJournal = nullptr;
    velJrnCore* reflexionJournal = nullptr;
    std::set<int> staleClosings; // the exercises whose closing was said not to follow
    std::set<int> watchedClosings; // touched since the last run, not said stale yet
    // Each closing's day and what it read when measured.
    std::map<int, std::pair<wxDateTime, velSIGReadSums>> closingMeasures;

    wxXmlNode* instances = nullptr;
    velArticlePtrArray posted;
    velPostingState state;
};

/// The document's journal part at a save, written straight from the store: the tree's journal
/// part is laid out anew with the journals of each book that built its page list (either may
/// be null), each an element with its attributes only, then every other journal of the
/// document that is not marked deleted; the store's entries follow the elements. This source
/// writes the entries that the store holds read when the tree is saved with it: a page's as
/// the page saves them, another journal's as read. The children that the store holds unread
/// are lent to the tree while the source lives, and so are written as they were read.
class velJournalPart : public velXmlChildSource
{
public:
    velJournalPart(wxXmlDocument& tree, velJournalStore& store, velJournal* forecastBook,
                   velJournal* realisedBook);
    /// The store takes the children it lent back.
    ~velJournalPart() override;
    velJournalPart(const velJournalPart&) = delete;
    velJournalPart& operator=(const velJournalPart&) = delete;
    bool provides(const wxXmlNode& element) const override;
    void write(const wxXmlNode& element, velXmlElementWriter& out) const override;

private:
    velJournalStore& store;
    std::unordered_map<const wxXmlNode*, velJrnCore*> pages;
};

/// The journal part laid out as velJournalPart does, for a tree that the toolkit writes alone:
/// each page's journal and each other journal that the store holds entries of hold them as
/// children, those held unread lent to the tree until takeTreeEntries.
void velRebuildJournalPart(wxXmlDocument& tree, velJournalStore& store, velJournal* forecastBook,
                           velJournal* realisedBook);
