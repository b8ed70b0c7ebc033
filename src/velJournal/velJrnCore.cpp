/*
 * Holds one journal's entries and the lists derived from them for its page, its book and its
 * module. cleanUp destroys entries that have no lines or are deleted, and fills displayed, sorted,
 * while judging whether all entries are balanced and described. init then narrows displayed to
 * rows by search text and period, shows the notices, may append an empty input entry and hands the
 * rows to the display. Every removal goes through destroyEntries, which first clears the global
 * current entry and line and tells the book and display before deleting. Changes are reported
 * through touch and markModified, which reach the book, the frame and the module.
 */
#include "veljournal/velJrnCore.h"

#include "velAmount.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velGlobals.h"
#include "velOpeningBalance.h"
#include "velPeriodDates.h"
#include "velTranslate.h"
#include "velXQGenerator.h"
#include "velXml.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJournalNames.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
// Compared with the stored name by hasSigName, and by rename to refuse renaming.
const wxString velSigName = "SIG";
const wxString velSigLongName = "Journal des Soldes Significatifs de Gestion";
} // namespace

// Gives the latest valid date of the three, or an invalid date when none is valid. Example:
// opening Jan 1, exercise start Jan 1, user start Mar 1 gives Mar 1.
wxDateTime velShownPeriodStart(const wxDateTime& opening)
{
    wxDateTime first;
    for (const wxDateTime* start : std::initializer_list<const wxDateTime*>{
             &opening, &velExerciseStart(), &velUserStartDate()})
        if (start->IsValid() && (!first.IsValid() || start->IsLaterThan(first)))
            first = *start;
    return first;
}

wxString velEntryName(const velArticle& entry)
{
    // Falls back to the translated label when the label shown is empty.
    const wxString shown = entry.getLabel();
    return shown.empty() ? entry.getTranslatedLabel() : shown;
}

bool velInPeriod(const wxDateTime& date, const wxDateTime& opening)
{
    // Dates that the opening balance does not count are out first.
    if (!velOpeningBalance(opening).counts(date))
        return false;
    const wxDateTime start = velShownPeriodStart(opening);
    if (start.IsValid() && date.IsEarlierThan(start))
        return false;
    // An invalid limit means no upper bound. The limit is inclusive by day: a time later on the
    // limit's own day still passes.
    return !velUserLimitDate().IsValid() || !date.IsLaterThan(velUserLimitDate()) ||
           date.IsSameDate(velUserLimitDate());
}

void velRemoveArticles(velArticlePtrArray& entries,
                       const std::unordered_set<const velArticle*>& removed)
{
    // Compacts in one pass while keeping order, then trims the tail. Example: removing b from
    // [a,b,c] leaves [a,c], so kept is 2 and one slot is removed at 2.
    size_t kept = 0;
    for (size_t i = 0; i < entries.GetCount(); ++i)
        if (!removed.count(entries[i]))
            entries[kept++] = entries[i];
    if (kept < entries.GetCount())
        entries.RemoveAt(kept, entries.GetCount() - kept);
}

void velSortArticles(velArticlePtrArray& entries)
{
    // Uses the shared comparison through the pointer-to-pointer form it takes.
    const auto before = [](velArticle* a, velArticle* b) {
        return velCompareArticles(&a, &b) < 0;
    };
    // Pages keep their entries mostly in date order: only the entries after the sorted run
    // are sorted, then merged in.
    const auto run = std::is_sorted_until(entries.begin(), entries.end(), before);
    // An already sorted array returns untouched. Both the sort and the merge are stable, so equal
    // entries keep their order.
    if (run == entries.end())
        return;
    std::stable_sort(run, entries.end(), before);
    std::inplace_merge(entries.begin(), run, entries.end(), before);
}

// Only ever lowers a flag, so callers set both flags to true before judging a series of entries.
void velJudgeEntry(const velArticle& entry, bool* balanced, bool* described)
{
    // The translation of a text is empty only for the empty text.
    if (entry.getStoredReference().empty())
        *described = false;
    // Decided from the lines as they are now, to the cent.
    if (!velIsBalanced(entry))
        *balanced = false;
}

void velShowNotices(velJrnFrame* frame, bool balanced, bool described)
{
    // Without a frame no notice is shown.
    if (!frame)
        return;
    balanced ? frame->resetEqInfo() : frame->displayNonEqInfo();
    described ? frame->resetCommentInfo() : frame->displayNoCommentInfo();
}

// Type 0 lines add their cents and type 1 lines subtract them; any other type counts 0. An entry
// with no lines sums to 0 and counts as balanced. Example: type 0 of 1000 and type 1 of 1000 sum
// to 0, so the entry is balanced.
bool velIsBalanced(const velArticle& entry)
{
    std::int64_t sum = 0;
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        const std::int64_t cents = line.getCents();
        if (line.type != 0 && line.type != 1)
            line.getValueAsDouble(); // logs the unknown type; the line counts 0
        else if (!line.isAmountRead())
            return false;
        // A sum past what can be counted is no balance.
        if (__builtin_add_overflow(sum, line.type == 0 ? cents : line.type == 1 ? -cents : 0,
                                   &sum))
            return false;
    }
    return sum == 0;
}

void velSetCurrentEntry(velArticle* entry)
{
    velCurrentArticle = entry;
}

void velSetCurrentLine(velMouvement* line)
{
    velCurrentMouvement = line;
}

// Built from the journal's XML node with id -1. The budget flag is read from the node and the
// entries come from the store. entriesJudged starts false, so the first query judges the entries.
velJrnCore::velJrnCore(const velJrnServices& services_, wxXmlNode& journal, velJournalStore& store)
    : services(services_), id(-1), forecast(velReadJournalBudget(journal)),
      entriesJudged(false), articles(store.entriesOf(journal))
{
}

velJrnCore::velJrnCore(const velJrnServices& services_, velArticleObjContainer& entries, int id_,
                       const wxString& name_, bool forecast_)
    : services(services_), id(id_), name(name_), forecast(forecast_), articles(entries)
{
}

// The display hears first, so the page drops its references before the entries are forgotten by
// the globals and the book.
velJrnCore::~velJrnCore()
{
    if (display)
        display->pageDestroyed(*this);
    forgetEntries();
}

wxString velJrnCore::getName() const
{
    return velTranslate(name);
}

void velJrnCore::setName(const wxString& text)
{
    name = text;
    if (book)
        book->forgetNames();
}

// A journal kept in a book is SIG only by its type; the name alone counts only outside a book and
// without a special type.
bool velJrnCore::isSIG() const
{
    // The type stays through a rename; a journal renamed to a SIG name does not become one.
    if (specialType == velJrnName::sigType)
        return true;
    return !book && specialType.empty() && hasSigName();
}

bool velJrnCore::hasSigName() const
{
    return name == velSigName || name == velSigLongName;
}

// The current line is compared by address with every line of every forgotten entry, because it may
// be current even when its entry is not.
void velJrnCore::forget(const std::unordered_set<const velArticle*>& entries)
{
    if (entries.empty())
        return;
    if (velCurrentArticle && entries.count(velCurrentArticle))
    {
        velSetCurrentEntry(nullptr);
        velSetCurrentLine(nullptr);
    }
    if (velCurrentMouvement)
        for (const velArticle* entry : entries)
            for (size_t i = 0; i < entry->mouvements.GetCount(); ++i)
                if (&entry->mouvements[i] == velCurrentMouvement)
                    velSetCurrentLine(nullptr);
    if (book)
        book->forgetArticles(entries);
}

void velJrnCore::forgetEntries()
{
    std::unordered_set<const velArticle*> all;
    for (size_t i = 0; i < articles.GetCount(); ++i)
        all.insert(&articles[i]);
    forget(all);
}

// Order matters here: the globals, the book and the display learn of the removal while the entries
// still exist; rows and displayed are compacted next; deletion comes last. Duplicates in doomed
// are harmless because a set is used.
void velJrnCore::destroyEntries(const std::vector<velArticle*>& doomed)
{
    if (doomed.empty())
        return;
    const std::unordered_set<const velArticle*> set(doomed.begin(), doomed.end());
    forget(set);
    if (display)
        display->entryRowsRemoved(*this, set);
    velRemoveArticles(rows, set);
    velRemoveArticles(displayed, set);
    // Detached from the end (no shifting), then the survivors added back in order.
    std::vector<velArticle*> all(articles.GetCount());
    // Detach hands back the pointer without deleting it; survivors are added back in their old
    // order and only doomed entries are deleted.
    for (size_t i = all.size(); i-- > 0;)
        all[i] = articles.Detach(i);
    for (velArticle* entry : all)
    {
        if (set.count(entry))
            delete entry;
        else
            articles.Add(entry);
    }
}

void velJrnCore::markModified()
{
    // Marks the document as changed in the frame, then tells the module.
    if (services.frame)
        services.frame->Modify(true);
    bookChanged();
}

void velJrnCore::touch(velArticle* entry)
{
    // The next balance or description query judges the entries again.
    entriesJudged = false;
    if (book)
    {
        book->touch(entry, this);
        // A null entry is still passed to the book. The closing date is touched only for entries
        // that have lines or are deleted, and never in the SIG journal.
        if (entry && (entry->hasMouvements() || entry->deleted) && !isSIG())
            book->closingTouched(entry->valueDate);
    }
    bookChanged();
}

// The current entry is checked first, then every entry, by line address; null when no entry holds
// the line.
velArticle* velJrnCore::ownerOf(const velMouvement* line)
{
    const auto holds = [line](const velArticle& entry) {
        for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
            if (&entry.mouvements[i] == line)
                return true;
        return false;
    };
    if (velCurrentArticle && holds(*velCurrentArticle))
        return velCurrentArticle;
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (holds(articles[i]))
            return &articles[i];
    return nullptr;
}

void velJrnCore::bookChanged()
{
    if (velJrnModule* module = getModule())
        module->bookChanged();
}

bool velJrnCore::exist(const wxString& text)
{
    velJrnModule* module = getModule();
    velJournal* journal = module ? module->getJournal() : nullptr;
    // Without a module or journal it logs and answers false.
    if (!journal)
    {
        wxLogError("%s", _("Fenetre invalide"));
        return false;
    }
    return journal->exist(text);
}

// The arguments are ignored; the module is told of the change and rebuilds its journal.
void velJrnCore::updateJournaux(bool, int, const wxString&)
{
    if (!services.frame)
        wxLogError("E262 Fenetre invalide");
    else if (velJrnModule* module = getModule())
    {
        module->bookChanged();
        module->initJournal(false);
    }
}

bool velJrnCore::clear()
{
    velStringMap variables;
    variables["#doc"] = services.frame ? services.frame->getDocumentName() : wxString();
    variables["#id"] = wxString::Format("%d", id);
    const wxString text = velQueryGenerator.getQuery("journaux", "clear", variables, false);
    // The entries are destroyed only once the database query succeeds; a failure leaves them all
    // in place.
    if (!services.getGateway().query(text, 1))
    {
        wxLogError(wxS("Erreur n°377b"));
        return false;
    }
    std::vector<velArticle*> all;
    for (size_t i = 0; i < articles.GetCount(); ++i)
        all.push_back(&articles[i]);
    destroyEntries(all);
    return true;
}

void velJrnCore::rename()
{
    // Refuses by stored short name or by the translated long name.
    if (name == velSigName || getName() == velTranslate("Management Balances Journal"))
    {
        wxLogMessage("%s", velTranslate("You are not allowed to rename this journal."));
        return;
    }
    if (!services.prompts)
        return;
    wxString answer = getName();
    // The prompt is prefilled with the current name; a cancel or text that cannot be stored ends
    // the rename.
    if (!services.prompts->askText(velTranslate("Please enter a new name for the journal:") + " " +
                                       getName(),
                                   velTranslate("Rename current journal"), &answer) ||
        !velCheckStorableText(answer))
        return;
    answer = velTrimJournalName(answer);
    // A name unchanged after trimming, or an empty one, changes nothing.
    if (answer == getName() || answer.empty())
        return;
    // Inside a book, the book looks for a similar name and leaves this journal out; otherwise the
    // module's journal is asked.
    if (book ? book->findAlike(answer, {this}) != nullptr : exist(answer))
    {
        wxLogMessage("%s", velTranslate("One of the journals of this document already carries "
                                        "this name. You must rename it in order to be able to "
                                        "assign its name to another journal."));
        return;
    }
    setName(answer);
    if (book)
        book->pageRenamed(*this);
}

velJournal* velJrnCore::getLivreJournal()
{
    velJrnModule* module = getModule();
    velJournal* journal = module ? module->getJournal() : nullptr;
    if (!journal)
        wxLogError("%s", _("E545 Fenetre invalide"));
    return journal;
}

void velJrnCore::setJrnAttribute(const wxString& attribute, const wxString& value)
{
    if (attribute == velJrnName::name)
        setName(value);
    else if (attribute == "use_db")
    {
        // Only "1" and "0" are accepted; any other value is logged and useDb keeps its value.
        if (value == "1" || value == "0")
            useDb = value == "1";
        else
            wxLogError(wxS("E3292 Valeur booléenne non reconnue: %s"), value);
    }
    else if (attribute == "db_driver")
        dbDriver = value;
    else if (attribute == "db_host")
        dbHost = value;
    else if (attribute == "db_port")
        dbPort = value;
    else if (attribute == "db_user")
        dbUser = value;
    else if (attribute == "db_password")
        dbPassword = value;
    else if (attribute == "query")
        query = value;
    else if (attribute != velJrnName::deleted)
        wxLogError("Attribut non reconnu: %s", attribute);
}

wxString velJrnCore::getDbSetting(const wxString& attribute) const
{
    // Covers the text settings only; use_db and any unknown attribute give an empty string.
    const std::pair<const char*, const wxString*> settings[] = {
        {"db_driver", &dbDriver}, {"db_host", &dbHost}, {"db_port", &dbPort},
        {"db_user", &dbUser},     {"db_password", &dbPassword}, {"query", &query}};
    for (const auto& setting : settings)
        if (attribute == setting.first)
            return *setting.second;
    return wxString();
}

void velJrnCore::removeArticlesByLabel(const wxString& text)
{
    std::vector<velArticle*> doomed;
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (articles[i].getTranslatedLabel() == text)
            doomed.push_back(&articles[i]);
    destroyEntries(doomed);
}

void velJrnCore::importArticles(velArticleObjContainer& entries)
{
    const wxString own = getName();
    for (size_t i = 0; i < entries.GetCount(); ++i)
    {
        // Only entries whose journal equals this journal's translated name are taken.
        if (entries[i].getJournal() != own)
            continue;
        // An imported entry is the user's: refused where the user's entries are.
        if (!admits(velEntryChange::add, nullptr))
            return;
        // Marks the caller's entry before it is copied, so the caller's container changes too.
        entries[i].setAutogenerated(true);
        articles.Add(new velArticle(entries[i]));
        touch(&articles.Last());
    }
}

void velJrnCore::cleanUp()
{
    // Starts from empty lists and both flags true, because velJudgeEntry can only lower the flags.
    displayed.Empty();
    allBalanced = true;
    allDescribed = true;
    std::vector<velArticle*> doomed;
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (!articles[i].hasMouvements() || articles[i].deleted)
            doomed.push_back(&articles[i]);
    destroyEntries(doomed);
    const bool sig = isSIG();
    for (size_t i = 0; i < articles.GetCount(); ++i)
    {
        velArticle* entry = &articles[i];
        // Each remaining entry gets this journal's SIG mark on every clean-up.
        entry->sigMark = sig;
        // Moved to another journal, a SIG run's entry is the user's.
        if (!sig)
            entry->writtenBySIG = false;
        displayed.Add(entry);
        velJudgeEntry(*entry, &allBalanced, &allDescribed);
    }
    balancedEntries = allBalanced;
    describedEntries = allDescribed;
    entriesJudged = true;
    // Sorted last, after judging, so that rows inherit date order in init.
    velSortArticles(displayed);
}

void velJrnCore::judgeEntries()
{
    balancedEntries = true;
    describedEntries = true;
    // Skips the same entries that cleanUp would destroy, without destroying them.
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (articles[i].hasMouvements() && !articles[i].deleted)
            velJudgeEntry(articles[i], &balancedEntries, &describedEntries);
    entriesJudged = true;
}

bool velJrnCore::entriesBalanced()
{
    // Judged lazily: touch clears entriesJudged, and the next query pays for it.
    if (!entriesJudged)
        judgeEntries();
    return balancedEntries;
}

bool velJrnCore::entriesDescribed()
{
    if (!entriesJudged)
        judgeEntries();
    return describedEntries;
}

void velJrnCore::setFilter(const wxString& text)
{
    searchFilter = text;
    init(text);
}

void velJrnCore::init(const wxString& given)
{
    // A refresh after a change keeps the filter the search field shows.
    const wxString filter = given.empty() ? searchFilter : given;
    // Every rebuild cleans up first, which also destroys an input entry still without lines.
    cleanUp();
    rows.Empty();
    velJrnModule* module = getModule();
    const wxDateTime opening = module ? module->getOpeningBalanceDate() : wxDateTime();
    const wxString lowered = filter.Lower();
    for (size_t i = 0; i < displayed.GetCount(); ++i)
    {
        velArticle* entry = displayed[i];
        // The label test ignores case; findText receives the filter as typed.
        if (!filter.empty() && !entry->getLabel().Lower().Contains(lowered) &&
            !entry->findText(filter))
            continue;
        if (!velInPeriod(entry->valueDate, opening))
            continue;
        rows.Add(entry);
    }
    velShowNotices(services.frame, allBalanced, allDescribed);
    // The SIG commands alone write the SIG journal: its page offers no input row.
    if (allBalanced && allDescribed && !isSIG())
        appendInputEntry();
    if (display)
        display->rowsRebuilt(*this, rows);
}

// The second argument is ignored. entries receives every remaining entry in storage order, not
// sorted.
void velJrnCore::regularize(velArticlePtrArray& entries, const wxString&)
{
    // The clean-up takes the empty input entry away with the entries without lines; a page
    // that offered one offers it again, as its next rebuild would, rather than lose its input
    // row until then.
    bool offered = false;
    // An input entry is a row without lines that is not deleted.
    for (size_t i = 0; i < rows.GetCount() && !offered; ++i)
        offered = !rows[i]->hasMouvements() && !rows[i]->deleted;
    cleanUp();
    for (size_t i = 0; i < articles.GetCount(); ++i)
        entries.Add(&articles[i]);
    if (offered && allBalanced && allDescribed)
        onAddArticle();
}

wxDateTime velJrnCore::openingBalance() const
{
    const velJrnModule* module = getModule();
    return module ? module->getOpeningBalanceDate() : wxDateTime();
}

wxDateTime velJrnCore::newEntryDate(const wxDateTime& date, velEarlyEntryDay early) const
{
    return velNewEntryDate(date, openingBalance(), early);
}

void velJrnCore::appendInputEntry()
{
    // Added to articles and rows but not to displayed. With no lines it counts as balanced but
    // undescribed, which blocks a second input row until it is filled.
    velArticle* entry = new velArticle(-1, wxString(), wxString(), wxString());
    entry->valueDate = newEntryDate(entry->valueDate, velEarlyEntryDay::Kept);
    articles.Add(entry);
    allDescribed = false;
    allBalanced = true;
    rows.Add(entry);
}

void velJrnCore::onAddArticle()
{
    // The SIG journal gets no input entry.
    if (isSIG())
        return;
    appendInputEntry();
    if (display)
        display->entryAppended(*this, rows.Last(), &allBalanced, &allDescribed);
}

void velJrnCore::updateCurrent()
{
    if (display)
        display->updateCurrent(*this);
    else if (velCurrentArticle && velCurrentArticle->deleted)
    {
        // Without a selection to follow, a removed entry stops being current.
        velSetCurrentEntry(nullptr);
        velSetCurrentLine(nullptr);
    }
}

velArticlePtrArray velJrnCore::savedEntries()
{
    // Leaves out entries without lines and deleted ones, then sorts, without changing articles.
    velArticlePtrArray kept;
    kept.reserve(articles.GetCount());
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (articles[i].hasMouvements() && !articles[i].deleted)
            kept.Add(&articles[i]);
    velSortArticles(kept);
    return kept;
}

wxXmlNode* velJrnCore::toXml()
{
    // The name is written untranslated, together with the budget flag and the special type.
    return velJournalToXml(name, forecast, savedEntries(), specialType);
}

wxXmlNode* velJrnCore::emptyXml() const
{
    // Same header as toXml, with no entries.
    return velJournalToXml(name, forecast, velArticlePtrArray(), specialType);
}
