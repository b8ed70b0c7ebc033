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
#include "veljournal/velSigJournal.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace
{
const wxString velSigName = "SIG";
const wxString velSigLongName = "Journal des Soldes Significatifs de Gestion";

// The first moment of the period shown: the latest of the opening balances, the exercise
// start and the period start.
wxDateTime velShownPeriodStart(const wxDateTime& opening)
{
    wxDateTime first;
    for (const wxDateTime* start : std::initializer_list<const wxDateTime*>{
             &opening, &velExerciseStart(), &velUserStartDate()})
        if (start->IsValid() && (!first.IsValid() || start->IsLaterThan(first)))
            first = *start;
    return first;
}

// How a message names an entry: its description as shown, else its voucher.
wxString velEntryName(const velArticle& entry)
{
    const wxString shown = entry.getLabel();
    return shown.empty() ? entry.getTranslatedLabel() : shown;
}

bool velStartsWithAny(const wxString& text, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes)
        if (text.StartsWith(prefix))
            return true;
    return false;
}

// The two generated amounts of an account, by the nature its number gives: the larger first
// for a debit account, the smaller first for a credit account, as drawn otherwise.
void velGeneratedAmounts(const wxString& number, int counter, double* first, double* second)
{
    const double a = double(std::rand() % counter) * 1000;
    const double b = double(std::rand() % (counter + 17)) * 1000;
    if (velStartsWithAny(number, {"6", "2", "3", "5", "81", "83", "85", "87", "89"}))
    {
        *first = std::max(a, b);
        *second = std::min(a, b);
    }
    else if (velStartsWithAny(number, {"7", "1", "82", "84", "86", "88"}))
    {
        *first = std::min(a, b);
        *second = std::max(a, b);
    }
    else
    {
        *first = a;
        *second = b;
    }
}

velMouvement velGeneratedLine(int type, const wxString& number, double amount)
{
    return velMouvement(-1, type, number, velCentsToCLocale(velRoundToCents(amount)), wxString(),
                        wxString(), wxString(), wxArrayString(), wxDateTime());
}

// An entry of the working date, after the opening balance when on its day.
velArticle velGeneratedEntry(const wxDateTime& opening)
{
    velArticle entry(-1, wxString(), wxString(), wxString());
    entry.valueDate = velNewEntryDate(velUserLimitDate(), opening, velEarlyEntryDay::Kept);
    entry.setReference(velTranslate("Auto-generated"));
    return entry;
}
} // namespace

bool velInPeriod(const wxDateTime& date, const wxDateTime& opening)
{
    if (!velOpeningBalance(opening).counts(date))
        return false;
    const wxDateTime start = velShownPeriodStart(opening);
    if (start.IsValid() && date.IsEarlierThan(start))
        return false;
    return !velUserLimitDate().IsValid() || !date.IsLaterThan(velUserLimitDate()) ||
           date.IsSameDate(velUserLimitDate());
}

void velRemoveArticles(velArticlePtrArray& entries,
                       const std::unordered_set<const velArticle*>& removed)
{
    size_t kept = 0;
    for (size_t i = 0; i < entries.GetCount(); ++i)
        if (!removed.count(entries[i]))
            entries[kept++] = entries[i];
    if (kept < entries.GetCount())
        entries.RemoveAt(kept, entries.GetCount() - kept);
}

void velSortArticles(velArticlePtrArray& entries)
{
    const auto before = [](velArticle* a, velArticle* b) {
        return velCompareArticles(&a, &b) < 0;
    };
    // Pages keep their entries mostly in date order: only the entries after the sorted run
    // are sorted, then merged in.
    const auto run = std::is_sorted_until(entries.begin(), entries.end(), before);
    if (run == entries.end())
        return;
    std::stable_sort(run, entries.end(), before);
    std::inplace_merge(entries.begin(), run, entries.end(), before);
}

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
    if (!frame)
        return;
    balanced ? frame->resetEqInfo() : frame->displayNonEqInfo();
    described ? frame->resetCommentInfo() : frame->displayNoCommentInfo();
}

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

bool velJrnCore::refusesTyping() const
{
    if (!isSIG())
        return false;
    wxLogWarning("%s", velSigJournalRefusal(getName(), book));
    return true;
}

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
    if (services.frame)
        services.frame->Modify(true);
    bookChanged();
}

void velJrnCore::touch(velArticle* entry)
{
    entriesJudged = false;
    if (book)
    {
        book->touch(entry, this);
        if (entry && (entry->hasMouvements() || entry->deleted) && !isSIG())
            book->closingTouched(entry->valueDate);
    }
    bookChanged();
}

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
    if (!journal)
    {
        wxLogError("%s", _("Fenetre invalide"));
        return false;
    }
    return journal->exist(text);
}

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
    if (name == velSigName || getName() == velTranslate("Management Balances Journal"))
    {
        wxLogMessage("%s", velTranslate("You are not allowed to rename this journal."));
        return;
    }
    if (!services.prompts)
        return;
    wxString answer = getName();
    if (!services.prompts->askText(velTranslate("Please enter a new name for the journal:") + " " +
                                       getName(),
                                   velTranslate("Rename current journal"), &answer) ||
        !velCheckStorableText(answer))
        return;
    answer = velTrimJournalName(answer);
    if (answer == getName() || answer.empty())
        return;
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
        if (entries[i].getJournal() != own)
            continue;
        entries[i].setAutogenerated(true);
        articles.Add(new velArticle(entries[i]));
        touch(&articles.Last());
    }
}

void velJrnCore::cleanUp()
{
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
    velSortArticles(displayed);
}

void velJrnCore::judgeEntries()
{
    balancedEntries = true;
    describedEntries = true;
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (articles[i].hasMouvements() && !articles[i].deleted)
            velJudgeEntry(articles[i], &balancedEntries, &describedEntries);
    entriesJudged = true;
}

bool velJrnCore::entriesBalanced()
{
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
    cleanUp();
    rows.Empty();
    velJrnModule* module = getModule();
    const wxDateTime opening = module ? module->getOpeningBalanceDate() : wxDateTime();
    const wxString lowered = filter.Lower();
    for (size_t i = 0; i < displayed.GetCount(); ++i)
    {
        velArticle* entry = displayed[i];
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

void velJrnCore::regularize(velArticlePtrArray& entries, const wxString&)
{
    // The clean-up takes the empty input entry away with the entries without lines; a page
    // that offered one offers it again, as its next rebuild would, rather than lose its input
    // row until then.
    bool offered = false;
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
    velArticle* entry = new velArticle(-1, wxString(), wxString(), wxString());
    entry->valueDate = newEntryDate(entry->valueDate, velEarlyEntryDay::Kept);
    articles.Add(entry);
    allDescribed = false;
    allBalanced = true;
    rows.Add(entry);
}

void velJrnCore::onAddArticle()
{
    if (isSIG())
        return;
    appendInputEntry();
    if (display)
        display->entryAppended(*this, rows.Last(), &allBalanced, &allDescribed);
}

bool velJrnCore::removeFromModel(velArticle* entry)
{
    const int row = rows.Index(entry);
    if (row == wxNOT_FOUND)
    {
        if (entry && entry->hasMouvements() && !entry->deleted)
            wxLogMessage("%s", getName() + wxS(": E457a L'article devrait tre marqué comme supprimé."));
        return false;
    }
    if (display)
        display->entryRowsRemoved(*this, {entry});
    rows.RemoveAt(size_t(row));
    entry->deleted = true;
    touch(entry);
    updateCurrent();
    return true;
}

bool velJrnCore::removeMvtFromModel(velArticle* entry, velMouvement* line)
{
    bool held = false;
    if (entry && rows.Index(entry) != wxNOT_FOUND)
        for (size_t i = 0; i < entry->mouvements.GetCount() && !held; ++i)
            held = &entry->mouvements[i] == line;
    if (!held)
    {
        wxLogMessage(wxS("E457d Incohérence interne: Mouvement non trouvé."));
        return false;
    }
    if (display)
        display->lineRowRemoved(*this, entry, line);
    if (velCurrentMouvement == line)
        velSetCurrentLine(nullptr);
    entry->removeMouvement(line);
    touch(entry);
    updateCurrent();
    return true;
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

bool velJrnCore::addArticle(velArticle entry, bool refresh)
{
    if (!entry.hasMouvements())
        return true;
    velArticle* copy = new velArticle(entry);
    copy->expanded = true;
    if (velCurrentArticle)
        velCurrentArticle->expanded = true;
    articles.Add(copy);
    touch(copy);
    markModified();
    if (refresh)
        init(wxString());
    return true;
}

bool velJrnCore::holdCurrentArticle()
{
    if (!velCurrentArticle)
    {
        wxLogWarning("%s", velTranslate("Please select an article before clicking on copy."));
        return false;
    }
    if (velCurrentArticle->deleted || !velCurrentArticle->hasMouvements())
    {
        wxLogWarning("%s",
                     velTranslate("Please select an article before clicking on cut or on copy"));
        return false;
    }
    velClipboardArticle = *velCurrentArticle;
    velClipboardArticle.validated = false;
    velClipboardArticle.deleted = false;
    velClipboardArticle.recordDate = wxDateTime::UNow();
    velClipboardArticle.valueDate = velUserLimitDate();
    return true;
}

void velJrnCore::copyArticle()
{
    holdCurrentArticle();
}

void velJrnCore::cutArticle()
{
    if (!velCurrentArticle)
    {
        wxLogWarning("%s", velTranslate("Please select an article before clicking on cut."));
        return;
    }
    // A cut entry is being moved: it keeps its own day wherever it is pasted.
    if (holdCurrentArticle())
        velClipboardArticle.valueDate = velCurrentArticle->valueDate;
    removeFromModel(velCurrentArticle);
    updateCurrent();
    markModified();
}

velArticle* velJrnCore::pasteArticle()
{
    if (velClipboardArticle.hasMouvements() && refusesTyping())
        return nullptr;
    velArticle* copy = new velArticle(velClipboardArticle);
    copy->deleted = false;
    copy->expanded = true;
    // Nothing held (no line): nothing to date, nothing to tell.
    const bool held = copy->hasMouvements();
    if (held)
    {
        // Not before this module's opening balances; on their day, after them.
        const velJrnModule* module = getModule();
        const wxDateTime opening = module ? module->getOpeningBalanceDate() : wxDateTime();
        if (velBeforeOpeningDay(copy->valueDate, opening))
        {
            // TRANSLATORS: the entry's description, the day it was held with, the day of the
            // opening balances, as the date pickers write them.
            wxLogWarning(velTranslate("The pasted entry \"%s\" is dated %s, before the opening "
                                      "balances of %s: it takes their date."),
                         velEntryName(*copy), velDateAsShown(copy->valueDate),
                         velDateAsShown(opening));
        }
        copy->valueDate = velNewEntryDate(copy->valueDate, opening, velEarlyEntryDay::Opening);
    }
    if (velCurrentArticle)
        velCurrentArticle->expanded = true;
    articles.Add(copy);
    touch(copy);
    // The pasted entry is the one selected from now on.
    if (held)
    {
        velSetCurrentEntry(copy);
        velSetCurrentLine(nullptr);
    }
    init(wxString());
    markModified();
    if (!held)
        return nullptr;
    // An entry the period does not show is pasted all the same, and said.
    if (!showsDate(copy->valueDate))
    {
        const velJrnModule* module = getModule();
        const wxDateTime start =
            velShownPeriodStart(module ? module->getOpeningBalanceDate() : wxDateTime());
        // TRANSLATORS: the entry's description, its day, then the first and the last day of
        // the period shown, as the date pickers write them.
        wxLogWarning(velTranslate("The pasted entry \"%s\" is dated %s, outside the period "
                                  "shown (%s to %s): it is kept, but this page and the "
                                  "period's figures do not show it."),
                     velEntryName(*copy), velDateAsShown(copy->valueDate),
                     velDateAsShown(start), velDateAsShown(velUserLimitDate()));
    }
    else if (rows.Index(copy) == wxNOT_FOUND && !searchFilter.empty())
    {
        // TRANSLATORS: the entry's description, then the text of the search field.
        wxLogWarning(velTranslate("The pasted entry \"%s\" is kept, but the search \"%s\" "
                                  "hides it: empty the search field to see it."),
                     velEntryName(*copy), searchFilter);
    }
    return copy;
}

void velJrnCore::warnMovedOutsidePeriod(const velArticle& entry) const
{
    const velJrnModule* module = getModule();
    const wxDateTime start =
        velShownPeriodStart(module ? module->getOpeningBalanceDate() : wxDateTime());
    // TRANSLATORS: the entry's description, its new day, then the first and the last day of
    // the period shown, as the date pickers write them.
    wxLogWarning(velTranslate("The entry \"%s\" is now dated %s, outside the period shown (%s "
                              "to %s): it is kept, but this page and the period's figures do "
                              "not show it."),
                 velEntryName(entry), velDateAsShown(entry.valueDate), velDateAsShown(start),
                 velDateAsShown(velUserLimitDate()));
}

bool velJrnCore::acceptsAccount(int type, const wxString& number) const
{
    velJrnFrame* frame = services.frame;
    if (!frame)
        return false;
    return type == 0 ? frame->isDebitPossible(number) : frame->isCreditPossible(number);
}

wxString velJrnCore::accountRefusal(int type, const wxString& number) const
{
    // The chart's top node, activated, has no number to name.
    const velChartPlace place = services.frame && !number.empty()
                                    ? services.frame->chartPlace(number)
                                    : velChartPlace::leaf;
    if (place == velChartPlace::absent)
        return wxString::Format(
            velTranslate("Account %s is not in the chart of accounts. Please check your input"),
            number);
    if (place == velChartPlace::total)
        return wxString::Format(velTranslate("Account %s is a total account: it has "
                                             "sub-accounts and cannot hold lines. Choose one of "
                                             "its sub-accounts."),
                                number);
    if (type == 0)
        return velTranslate("This account can't be debited. Please check your input");
    return velTranslate("This account can't be credited. Please check your input");
}

bool velJrnCore::showsDate(const wxDateTime& valueDate) const
{
    const velJrnModule* module = getModule();
    return velInPeriod(valueDate, module ? module->getOpeningBalanceDate() : wxDateTime());
}

bool velJrnCore::warnOutsidePeriod(const wxDateTime& valueDate) const
{
    if (!valueDate.IsValid() || showsDate(valueDate))
        return false;
    const velJrnModule* module = getModule();
    const wxDateTime start =
        velShownPeriodStart(module ? module->getOpeningBalanceDate() : wxDateTime());
    // TRANSLATORS: the entry's date, then the first and the last day of the period shown, as
    // the date pickers write them.
    wxLogWarning(velTranslate("The date you entered (%s) is outside the period shown (%s to %s): "
                              "the entry is kept, but this page and the period's figures no "
                              "longer show it."),
                 velDateAsShown(valueDate), velDateAsShown(start),
                 velDateAsShown(velUserLimitDate()));
    return true;
}

bool velJrnCore::setArticleAttribute(const wxString& attribute, const wxString& value,
                                 velArticle* entry)
{
    if (!entry)
    {
        wxLogError(wxS("E636 Incohérence interne: Article nul"));
        return false;
    }
    if (refusesTyping())
        return false;
    // A new date leaves the exercise of the old one too.
    if (book && attribute == velJrnName::valueDate && entry->hasMouvements() && !isSIG())
        book->closingTouched(entry->valueDate);
    entry->setAttribute(attribute, value);
    touch(entry);
    markModified();
    if (display)
        display->entryChanged(*this, entry);
    return true;
}

wxDateTime velJrnCore::setValueDate(velArticle* entry, const wxDateTime& date)
{
    const wxDateTime valueDate = newEntryDate(date, velEarlyEntryDay::Warned);
    if (!setArticleAttribute(velJrnName::valueDate, velDateTimeToString(valueDate), entry))
        return wxDateTime();
    return valueDate;
}

bool velJrnCore::setMvtAttribute(const wxString& attribute, const wxString& value,
                             velMouvement* line)
{
    if (!line)
    {
        wxLogError(wxS("E635 Incohérence interne: Mouvement nul"));
        return false;
    }
    if (refusesTyping())
        return false;
    velJrnFrame* frame = services.frame;
    if (!frame)
    {
        wxLogError("E2662 Fenetre invalide");
        return false;
    }
    // The side checked is the line's side now: a move to the other side sets "type" first.
    if (attribute == velJrnName::number && (line->type == 0 || line->type == 1) &&
        !acceptsAccount(line->type, value))
    {
        wxLogMessage("%s", accountRefusal(line->type, value));
        return false;
    }
    line->setAttribute(attribute, value);
    velArticle* entry = ownerOf(line);
    if (entry)
        touch(entry);
    else if (book)
        book->touchAll(); // a line of no entry of this page: every entry is looked at
    markModified();
    if (entry && display)
        display->entryChanged(*this, entry);
    return true;
}

void velJrnCore::onSetMvtAttribute(const wxString& attribute, const wxString& value)
{
    if (!velCurrentArticle)
    {
        wxLogWarning("%s", velTranslate("No entry selected."));
        return;
    }
    if (!velCurrentMouvement)
    {
        wxLogError("%s", velTranslate("No line selected."));
        return;
    }
    if (velCurrentArticle->isAutogenerated())
    {
        wxLogWarning("%s", velTranslate("2 This entry is autogenerated thus cannot be modified."));
        return;
    }
    if (refusesTyping())
        return;
    markModified();
    setMvtAttribute(attribute, value, velCurrentMouvement);
}

bool velJrnCore::setReference(velArticle* entry, const wxString& text)
{
    if (!entry)
    {
        wxLogError(wxS("E636 Incohérence interne: Article nul"));
        return false;
    }
    if (refusesTyping())
        return false;
    updateCurrent();
    entry->setReference(text);
    touch(entry);
    markModified();
    if (display)
        display->entryChanged(*this, entry);
    return true;
}

void velJrnCore::onModifyCostDriver(const wxString& costDriver)
{
    if (!velCurrentArticle)
    {
        wxLogMessage(wxS("Aucun article n'est sélectionné"));
        return;
    }
    setArticleAttribute(velJrnName::costDriver, costDriver, velCurrentArticle);
}

void velJrnCore::onModifyCostDriverUserType(int choice)
{
    if (!velCurrentArticle)
    {
        wxLogMessage(wxS("Aucun article n'est sélectionné"));
        return;
    }
    setArticleAttribute(velJrnName::autoCosting,
                        choice == 0 ? velJrnName::falseText : velJrnName::trueText,
                        velCurrentArticle);
    if (choice == 1)
        setArticleAttribute(velJrnName::costDriverUserType, velJrnName::credit, velCurrentArticle);
    else if (choice == 2)
        setArticleAttribute(velJrnName::costDriverUserType, velJrnName::debit, velCurrentArticle);
    else if (choice != 0)
        wxLogError(wxS("Erreur n°2736: Sens de ventillation inconnu"));
}

void velJrnCore::onContrePasser()
{
    if (!velCurrentArticle)
    {
        wxLogError("%s", velTranslate("Please select an article before clicking Reverse"));
        return;
    }
    if (refusesTyping())
        return;
    // The ledger leaves out an entry whose amounts do not all read; its reversal would post
    // the amounts that do, alone.
    for (size_t i = 0; i < velCurrentArticle->mouvements.GetCount(); ++i)
    {
        const velMouvement& line = velCurrentArticle->mouvements[i];
        if (!line.isAmountRead())
        {
            wxLogError(velTranslate("The entry \"%s\" of %s has the amount \"%s\", which is not a "
                                    "valid amount: it cannot be reversed."),
                       velCurrentArticle->getStoredLabel(),
                       velCurrentArticle->valueDate.Format("%x"), line.getValue());
            return;
        }
    }
    velArticle* reversal = new velArticle(*velCurrentArticle);
    reversal->reverse(openingBalance());
    reversal->expanded = true;
    velCurrentArticle->expanded = true;
    if (reversal->hasMouvements() && !services.frame)
    {
        wxLogError("E2662b Fenetre invalide");
        delete reversal;
        return;
    }
    articles.Add(reversal);
    touch(reversal);
    init(wxString());
    markModified();
}

void velJrnCore::onDelete()
{
    if (velCurrentMouvement)
    {
        if (!velCurrentArticle)
        {
            wxLogMessage(wxS("E526 Erreur d'incohérence interne: Article invalide."));
            return;
        }
        // A line taken out would change the entry; the whole entry may go.
        if (refusesTyping())
            return;
        removeMvtFromModel(velCurrentArticle, velCurrentMouvement);
    }
    else
    {
        if (!velCurrentArticle)
        {
            wxLogMessage("No entry selected.");
            return;
        }
        removeFromModel(velCurrentArticle);
    }
    velSetCurrentEntry(nullptr);
    velSetCurrentLine(nullptr);
    // The page is not rebuilt: the notices follow what is left of its entries.
    velShowNotices(services.frame, entriesBalanced(), entriesDescribed());
    markModified();
}

void velJrnCore::peupler()
{
    peupler(unsigned(std::time(nullptr)));
}

void velJrnCore::peupler(unsigned seed)
{
    if (!services.frame)
    {
        wxLogError("E2662 Fenetre invalide");
        return;
    }
    std::srand(seed);
    velArticle entry = velGeneratedEntry(openingBalance());
    const wxArrayString accounts = services.frame->getLeafAccounts();
    double total = 0;
    int counter = 2;
    for (const wxString& number : accounts)
    {
        ++counter;
        if (velStartsWithAny(number, {"9", "18", "585", "588"}) || number == "7012" ||
            number == "6012")
            continue;
        double first = 0, second = 0;
        velGeneratedAmounts(number, counter, &first, &second);
        entry.addMouvement(velGeneratedLine(0, number, first));
        entry.addMouvement(velGeneratedLine(1, number, second));
        total += first - second;
    }
    if (total > 0)
        entry.addMouvement(velGeneratedLine(1, "7012", total));
    else if (total < 0)
        entry.addMouvement(velGeneratedLine(0, "6012", -total));
    addArticle(entry, true);
}

void velJrnCore::eprouver()
{
    eprouver(unsigned(std::time(nullptr)));
}

void velJrnCore::eprouver(unsigned seed)
{
    if (!services.frame)
    {
        wxLogError("E2662 Fenetre invalide");
        return;
    }
    std::srand(seed);
    const wxArrayString accounts = services.frame->getLeafAccounts();
    const wxDateTime opening = openingBalance();
    int counter = 2;
    for (const wxString& number : accounts)
    {
        velArticle entry = velGeneratedEntry(opening);
        ++counter;
        if (velStartsWithAny(number, {"9", "18", "22", "25"}) ||
            velDoubleFromCLocale(number.Left(2)) < 25)
            continue;
        double first = 0, second = 0;
        velGeneratedAmounts(number, counter, &first, &second);
        entry.addMouvement(velGeneratedLine(0, number, first));
        entry.addMouvement(velGeneratedLine(1, "120", first));
        entry.addMouvement(velGeneratedLine(1, number, second));
        entry.addMouvement(velGeneratedLine(0, "120", second));
        addArticle(entry, true);
        velJrnModule* module = getModule();
        if (!module)
            return;
        if (!module->integriteBilan())
        {
            wxLogMessage("%s", velTranslate("The balance sheet integrity test fail after use account") +
                                   " " + number);
            return;
        }
    }
}

velArticlePtrArray velJrnCore::savedEntries()
{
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
    return velJournalToXml(name, forecast, savedEntries(), specialType);
}

wxXmlNode* velJrnCore::emptyXml() const
{
    return velJournalToXml(name, forecast, velArticlePtrArray(), specialType);
}
