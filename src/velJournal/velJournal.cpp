/*
 * Keeps the pages of one book of journals, forecast or realised, reads them from the document, and
 * posts their entries to the module's ledger. readJournals turns each undeleted journal element of
 * the book's kind into a page the book owns; pages lists the pages shown, while a retired page
 * stays owned until the book goes, with its book link cut. Posting is either whole, where init and
 * post sort every page's entries into posted, or step by step, where sync compares each entry's
 * fingerprint from print with the one the state recorded and reposts only what changed. Renames
 * and deletions send a query on the document before the pages change, and the closing checks
 * compare the sums SIG closings read against measures taken earlier. At save,
 * velRebuildJournalPart and velJournalPart lay out both books' journals and link the store's
 * entries to the elements.
 */
#include "veljournal/velJournal.h"

#include "velDocumentLoad.h"
#include "velGL/velGrandLivre.h"
#include "velGlobals.h"
#include "velOperation.h"
#include "velTranslate.h"
#include "velXQGenerator.h"
#include "velXml.h"
#include "veljournal/velJournalNames.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnXml.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <string_view>

bool velQueryGateway::query(const wxString& text, int mode)
{
    // Runs the text through the program-wide query function, with null as its second argument.
    return ::query(text, nullptr, mode);
}

velJrnGateway& velJrnServices::getGateway() const
{
    // Used when the services carry no gateway of their own; one instance serves every caller.
    static velQueryGateway program;
    return gateway ? *gateway : program;
}

namespace
{
// An untranslated key: callers pass it through velTranslate before showing it.
const wxString velNameEmpty = "Please type the journal's name.";
// The special type that marks the reflexion journal in the document.
const wxString velReflexionType = "reflexion";
} // namespace

velJournal::velJournal(const velJrnServices& services_, wxXmlDocument* document_,
                       velJournalStore& store_, bool budget_)
    : services(services_), document(document_), store(store_), budget(budget_)
{
}

// owned also holds retired pages, so every page the book ever adopted is cut loose here.
velJournal::~velJournal()
{
    // The pages go after the book's lists: they must not tell the book of their entries.
    for (const std::unique_ptr<velJrnCore>& page : owned)
        page->setBook(nullptr);
}

void velJournal::display()
{
    // The pages are reread only when the global setting for this book's kind is on; either way the
    // whole posting is marked due, so the next init posts everything.
    if (budget ? velUsePrevision : velUseRealisation)
        displayList();
    state.wholePostingDue();
}

velJrnCore* velJournal::adopt(std::unique_ptr<velJrnCore> page)
{
    // Takes ownership: owned keeps the page alive even after retire takes it out of pages.
    velJrnCore* raw = page.get();
    raw->setBook(this);
    owned.push_back(std::move(page));
    pages.push_back(raw);
    // Last in the list: it is the first of its name only when the name is new.
    if (namesBuilt)
    {
        byName.emplace(raw->getName(), raw);
        addKeys(raw);
    }
    return raw;
}

void velJournal::retire(velJrnCore* page)
{
    // Only pages loses the page; owned still holds it, so the pointer stays valid until the book
    // goes. The name index is dropped here and rebuilt from pages by findPage.
    pages.erase(std::remove(pages.begin(), pages.end(), page), pages.end());
    namesBuilt = false;
    if (sigJournal == page)
        sigJournal = nullptr;
    if (reflexionJournal == page)
        reflexionJournal = nullptr;
    page->forgetEntries();
    page->setBook(nullptr);
}

void velJournal::displayList()
{
    // Iterates over a copy, since retire erases from pages; instances is cleared so that
    // readJournals finds it or creates it again.
    for (velJrnCore* page : std::vector<velJrnCore*>(pages))
        retire(page);
    instances = nullptr;
    readJournals();
}

void velJournal::displayNewJournauxList()
{
    // Unlike displayList it keeps the current pages, and readJournals skips journals whose names
    // those pages already bear.
    readJournals();
}

void velJournal::readJournals()
{
    wxXmlNode* root = document ? document->GetRoot() : nullptr;
    if (!root)
    {
        wxLogMessage("E343 Document invalide");
        return;
    }
    // A document whose root is not velmora is refused with a warning, and no page is read.
    if (root->GetName() != "velmora")
    {
        wxLogWarning("Le format de votre document n'est pas pris en charge par cette version "
                     "de VELMORA.");
        return;
    }
    // Only the root's first child is looked at; when it is not an exercice element, the book stays
    // unbuilt.
    wxXmlNode* exercice = root->GetChildren();
    if (!velIsElement(exercice, velJrnName::exercice))
        return;
    // The book now stands for the journals of its kind: it writes them at save.
    built = true;

    // A journal already shown must not come twice: it would be posted and saved twice. The
    // names are those of the pages before the walk, so that journals of one name in the
    // document all come, as they always did.
    std::unordered_set<wxString, wxStringHash, wxStringEqual> shown;
    for (const velJrnCore* page : pages)
        shown.insert(page->getName());
    // A journal's id is its position among the document's journals, as query texts count them.
    int position = 0;
    // The SIG journal is the one of special type "sig", whatever the user named it; in a tree
    // without one, the journal that bears a SIG name.
    bool sigByType = false;
    for (wxXmlNode* child = exercice->GetChildren(); child; child = child->GetNext())
    {
        if (velIsElement(child, velJrnName::instances))
            instances = child;
        if (!velIsElement(child, velJrnName::journalBook))
            continue;
        for (wxXmlNode* element = child->GetChildren(); element; element = element->GetNext())
        {
            if (!velIsElement(element, velJrnName::journal))
                continue;
            // Counted before any skip, so deleted journals and journals of the other kind still
            // take a position.
            ++position;
            wxString text;
            bool forecast = false;
            // A missing budget attribute is logged and the journal taken as realised; a missing
            // deleted attribute is logged and the journal kept.
            if (!element->GetAttribute(velJrnName::budget, &text))
                wxLogError("E483 Attribut budget manquant sur un journal");
            else
                forecast = text == velJrnName::trueText;
            if (!element->GetAttribute(velJrnName::deleted, &text))
                wxLogError("E483b Attribut deleted manquant sur un journal");
            else if (text == velJrnName::trueText)
                continue;
            // The element's name is translated before it is looked up among the names already
            // shown.
            if (forecast != budget ||
                shown.count(velTranslate(element->GetAttribute(velJrnName::name))))
                continue;
            velJrnCore* page =
                adopt(std::unique_ptr<velJrnCore>(new velJrnCore(services, *element, store)));
            page->setId(position);
            page->setName(element->GetAttribute(velJrnName::name));
            page->setSpecialType(element->GetAttribute(velJrnName::specialType));
            // A journal of type sig takes the SIG place even over one picked by name earlier, and
            // after it names no longer pick. Among several candidates, the last one met wins.
            if (page->getSpecialType() == velJrnName::sigType)
            {
                sigJournal = page;
                sigByType = true;
            }
            else if (!sigByType && page->getSpecialType().empty() && page->hasSigName())
                sigJournal = page;
            // The last journal of type reflexion that is met becomes the reflexion journal.
            if (page->getSpecialType() == velReflexionType)
                reflexionJournal = page;
        }
    }
    // Found by its name, it keeps its type when renamed, and at the next opening.
    if (sigJournal && sigJournal->getSpecialType().empty())
        sigJournal->setSpecialType(velJrnName::sigType);
    // A document without an instances element gets an empty one under exercice.
    if (!instances)
    {
        instances = new wxXmlNode(wxXML_ELEMENT_NODE, velJrnName::instances);
        exercice->AddChild(instances);
        wxLogMessage(wxS("L'initialisation de votre liasse fiscale est achevée: Non implémentée"));
    }
}

velJrnCore* velJournal::findPage(const wxString& text) const
{
    // The name index is rebuilt after a retire, or when velTranslationsVersion differs from the
    // one recorded at the last build.
    if (!namesBuilt || namesTranslations != velTranslationsVersion())
    {
        byName.clear();
        byKey.clear();
        for (velJrnCore* page : pages)
        {
            byName.emplace(page->getName(), page); // a later page of the same name is not taken
            addKeys(page);
        }
        namesBuilt = true;
        namesTranslations = velTranslationsVersion();
    }
    const auto found = byName.find(text);
    return found == byName.end() ? nullptr : found->second;
}

velJrnCore* velJournal::getJrn(const wxString& text)
{
    // Tries the exact name, then findAlike, then findTemplateTwin, and makes a new journal only
    // when all three miss; null when the typed name is empty or taken.
    if (velJrnCore* page = findPage(text))
        return page;
    if (velJrnCore* page = findAlike(text, {}))
        return page;
    if (velJrnCore* page = findTemplateTwin(text))
        return page;
    return addJrn(text);
}

bool velJournal::exist(const wxString& text) const
{
    // Does not look for a template twin, so exist can be false for a name that getJrn still
    // resolves to a page.
    return findPage(text) != nullptr || findAlike(text, {}) != nullptr;
}

size_t velJournal::countLinesOn(const wxString& number) const
{
    // Counts by prefix over the saved entries of every page: for 60, lines on 601 and on 6061 both
    // count.
    size_t count = 0;
    for (velJrnCore* page : pages)
        for (const velArticle* entry : page->savedEntries())
        {
            const velMouvementObjContainer& lines = entry->mouvements;
            for (size_t j = 0; j < lines.GetCount(); ++j)
                if (lines[j].getNumber().StartsWith(number))
                    ++count;
        }
    return count;
}

wxArrayString velJournal::getJournalsList(bool all) const
{
    wxArrayString names;
    // With all false, journals that carry any special type, such as SIG or reflexion, are left
    // out.
    for (const velJrnCore* page : pages)
        if (all || page->getSpecialType().empty())
            names.Add(page->getName());
    return names;
}

wxVector<wxXmlNode*> velJournal::toXml()
{
    wxVector<wxXmlNode*> elements;
    // One element per page, in the order of pages; retired pages are not written.
    for (velJrnCore* page : pages)
        elements.push_back(page->toXml());
    return elements;
}

velJrnCore* velJournal::addJrn(const wxString& typed)
{
    // The name is trimmed before both checks and stored trimmed.
    const wxString text = velTrimJournalName(typed);
    if (text.empty())
    {
        wxLogMessage("%s", velTranslate(velNameEmpty));
        return nullptr;
    }
    if (nameTaken(text))
        return nullptr;
    // A new page gets a fresh journal of the store and id -1.
    velJrnCore* page = adopt(std::unique_ptr<velJrnCore>(
        new velJrnCore(services, store.addJournal(), -1, text, budget)));
    if (watcher)
        watcher->journalAdded(*page);
    return page;
}

void velJournal::pageRenamed(velJrnCore& page)
{
    if (watcher)
        watcher->journalRenamed(page);
}

bool velJournal::rename(const wxString& oldName, const wxString& typed)
{
    const wxString newName = velTrimJournalName(typed);
    std::vector<velJrnCore*> renamed;
    // Every page of that name is renamed together, since readJournals can show two journals of one
    // name.
    for (velJrnCore* page : pages)
        if (page->getName() == oldName)
            renamed.push_back(page);
    if (renamed.empty())
    {
        wxLogError("%s", "Journal not found: " + oldName);
        return false;
    }
    // The SIG journal is the program's own: each language shows it under its own name.
    for (const velJrnCore* page : renamed)
        if (page->isSIG())
        {
            wxLogMessage("%s", wxString::Format(velTranslate("The journal \"%s\" is the "
                                                             "program's own: it cannot be "
                                                             "renamed."),
                                                page->getName()));
            return false;
        }
    // Every refusal comes before the query, so a refused rename leaves the document and the pages
    // as they were.
    if (newName.empty())
    {
        wxLogMessage("%s", velTranslate(velNameEmpty));
        return false;
    }
    // The pages being renamed do not count as holders of the new name.
    if (nameTaken(newName, renamed))
        return false;
    // The document is changed through the id of the last matching page.
    const int id = renamed.back()->getId();
    if (!setAttribute(id, velJrnName::name, newName))
    {
        wxLogError("Something went wrong");
        return false;
    }
    // Pages change only after the query has succeeded, and the watcher hears of each one.
    for (velJrnCore* page : renamed)
    {
        page->setName(newName);
        pageRenamed(*page);
    }
    return true;
}

bool velJournal::deleteJournal(const wxString& text)
{
    std::vector<velJrnCore*> matching;
    for (velJrnCore* page : pages)
        if (page->getName() == text)
            matching.push_back(page);
    if (matching.empty())
    {
        wxLogError("%s", "Journal not found: " + text);
        return false;
    }
    return removePages(matching, text);
}

bool velJournal::deleteJournal(velJrnCore* page)
{
    // Only a page of this book is deleted; a null or foreign page is logged as not found.
    if (std::find(pages.begin(), pages.end(), page) == pages.end())
    {
        wxLogError("%s", "Journal not found: " + (page ? page->getName() : wxString()));
        return false;
    }
    return removePages({page}, page->getName());
}

bool velJournal::removePages(const std::vector<velJrnCore*>& matching, const wxString& shown)
{
    // Refuses when any matching page carries a special type, before anything is asked.
    for (const velJrnCore* page : matching)
        if (!page->getSpecialType().empty())
        {
            wxLogMessage("%s", velTranslate("This is a system journal. It cannot be deleted."));
            return false;
        }
    // Counts the saved entries of all matching pages, so that none, one and more get different
    // wordings.
    size_t entries = 0;
    for (velJrnCore* page : matching)
        entries += page->savedEntries().size();
    // TRANSLATORS: the journal's name; "%d" the number of its entries.
    const wxString question =
        entries == 0
            ? wxString::Format(velTranslate("The journal \"%s\" holds no entry. Do you want to "
                                            "delete it?"),
                               shown)
        : entries == 1
            ? wxString::Format(velTranslate("The only entry of the journal \"%s\" will be lost. "
                                            "This operation is irreversible. Do you want to "
                                            "continue?"),
                               shown)
            : wxString::Format(velTranslate("The %d entries of the journal \"%s\" will be lost. "
                                            "This operation is irreversible. Do you want to "
                                            "continue?"),
                               int(entries), shown);
    // Without a prompt service the deletion is refused, just as when the user answers no.
    if (!services.prompts ||
        services.prompts->askYesNo(velTranslate("Confirm journal deletion"), question) != wxYES)
        return false;
    // The deleted flag is set through the last page's id, as rename does, and only then are the
    // pages retired.
    if (!setAttribute(matching.back()->getId(), velJrnName::deleted, velJrnName::trueText))
    {
        wxLogError("Something went wrong");
        return false;
    }
    for (velJrnCore* page : matching)
    {
        // Each page is retired before its entries leave the store, so the name index and the SIG
        // and reflexion links no longer point at it.
        retire(page);
        store.removeJournal(page->getArticles());
        if (watcher)
            watcher->journalRemoved(*page);
    }
    return true;
}

void velJournal::resetReflexionJournal(const wxString& label)
{
    // Without a reflexion journal an error is logged and nothing is removed.
    if (!reflexionJournal)
    {
        wxLogError(wxS("Erreur 343: Impossible d'accéder au journal de réflexion"));
        return;
    }
    reflexionJournal->removeArticlesByLabel(label);
}

void velJournal::displayNonEqInfo()
{
    // These forwarders do nothing, or return null, when the services carry no frame.
    if (services.frame)
        services.frame->displayNonEqInfo();
}

void velJournal::displayNoCommentInfo()
{
    if (services.frame)
        services.frame->displayNoCommentInfo();
}

void velJournal::resetEqInfo()
{
    if (services.frame)
        services.frame->resetEqInfo();
}

void velJournal::resetCommentInfo()
{
    if (services.frame)
        services.frame->resetCommentInfo();
}

void velJournal::setDate(const wxDateTime& date)
{
    if (services.frame)
        services.frame->setDate(date);
}

velJrn* velJournal::getCurrentJrn() const
{
    return services.frame ? services.frame->getCurrentJrn() : nullptr;
}

velJrnCore* velJournal::getShownJournal() const
{
    velJrnCore* shown = services.frame ? services.frame->getCurrentJournal() : nullptr;
    // The frame may show a page of the other book; only a page of this one is returned.
    return std::find(pages.begin(), pages.end(), shown) == pages.end() ? nullptr : shown;
}

bool velJournal::setAttribute(int journalId, const wxString& attribute, const wxString& value)
{
    wxString text = value;
    // A literal backslash followed by n in the value becomes a line break before it goes into the
    // query.
    text.Replace("\\n", "\n");
    velStringMap variables;
    variables["#doc"] = services.frame ? services.frame->getDocumentName() : wxString();
    variables["#id"] = wxString::Format("%d", journalId);
    variables["#attribute"] = attribute;
    variables["#value"] = text;
    const wxString query = velQueryGenerator.getQuery("journaux", "setAttribute", variables, false);
    // Mode 1 is passed to the gateway; a failed query is logged and reported as false, and callers
    // then leave their pages unchanged.
    if (!services.getGateway().query(query, 1))
    {
        wxLogError(wxS("Erreur n°377c"));
        return false;
    }
    return true;
}

void velJournal::init(bool force, const wxString& filter)
{
    // Without a filter or force, nothing happens unless the state says a whole posting is due.
    if (filter.empty() && !state.isWholePostingDue() && !force)
        return;
    velArticlePtrArray entries;
    // Each page adds its entries for the filter; they are sorted into posting order and become
    // posted before post runs.
    for (velJrnCore* page : pages)
        page->regularize(entries, filter);
    // Every entry is posted now.
    state.changesTaken();
    velSortArticles(entries);
    posted = entries;
    post(filter);
}

void velJournal::updateSIG()
{
    if (!sigJournal)
    {
        wxLogError(wxS("Erreur n°105e: Journal SIG introuvable"));
        return;
    }
    // Only the SIG entries of posted are replaced; the whole array is then sorted again and posted
    // in full.
    removeSigArticles();
    sigJournal->regularize(posted, wxString());
    velSortArticles(posted);
    post(wxString());
}

velSIGClosings velJournal::runClosings(const velSIGRules& rules) const
{
    // Reads the closings from every entry the SIG journal holds; empty without a SIG journal.
    if (!sigJournal)
        return {};
    std::vector<const velArticle*> entries;
    const velArticleObjContainer& held = sigJournal->getArticles();
    for (size_t i = 0; i < held.GetCount(); ++i)
        entries.push_back(&held[i]);
    return velSIGClosingsOf(entries, rules.labels);
}

std::vector<const velArticle*> velJournal::entriesOutsideSig() const
{
    std::vector<const velArticle*> entries;
    // Every entry held by every page except SIG: the sums that the closings read.
    for (velJrnCore* page : pages)
    {
        if (page == sigJournal)
            continue;
        const velArticleObjContainer& held = page->getArticles();
        for (size_t i = 0; i < held.GetCount(); ++i)
            entries.push_back(&held[i]);
    }
    return entries;
}

void velJournal::closingTouched(const wxDateTime& valueDate)
{
    if (!sigJournal || sigJournal->getArticles().IsEmpty())
        return;
    velJrnModule* module = services.getModule(budget);
    const velSIGRules* rules = module ? module->getSIGRules() : nullptr;
    if (!rules)
        return;
    const velSIGClosings closings = runClosings(*rules);
    // A year starts being watched once a closing covers the date told, unless that year is already
    // stale; a stale year is watched again only after closingsRebuilt clears it.
    if (velClosingHolding(closings, valueDate) && !staleClosings.count(valueDate.GetYear()))
        watchedClosings.insert(valueDate.GetYear());
    if (watchedClosings.empty())
        return;
    // Told before a change as well as after it: a closing stays watched, so that an entry moved
    // out of its exercise is judged once its new date is told.
    const std::vector<const velArticle*> entries = entriesOutsideSig();
    for (auto year = watchedClosings.begin(); year != watchedClosings.end();)
    {
        const auto closing = closings.find(*year);
        // A year whose closing has gone is no longer watched.
        if (closing == closings.end())
        {
            year = watchedClosings.erase(year);
            continue;
        }
        const velSIGReadSums now = velSIGReadSumsOf(entries, *rules, *year, closing->second);
        const auto measure = closingMeasures.find(*year);
        if (measure == closingMeasures.end() || !measure->second.first.IsEqualTo(closing->second))
        {
            // A closing not measured yet: what it reads now is its measure.
            closingMeasures[*year] = {closing->second, now};
            ++year;
            continue;
        }
        // Unchanged sums keep the year watched; changed sums mark it stale, tell the frame once
        // and stop watching it.
        if (now == measure->second.second)
        {
            ++year;
            continue;
        }
        staleClosings.insert(*year);
        if (services.frame)
            services.frame->showStaleClosing(*year);
        year = watchedClosings.erase(year);
    }
}

void velJournal::measureClosings()
{
    // Takes a fresh measure of every closing's sums and forgets the watched years; without SIG
    // entries or rules, no measure remains.
    closingMeasures.clear();
    watchedClosings.clear();
    if (!sigJournal || sigJournal->getArticles().IsEmpty())
        return;
    velJrnModule* module = services.getModule(budget);
    const velSIGRules* rules = module ? module->getSIGRules() : nullptr;
    if (!sigJournal || !rules)
        return;
    const velSIGClosings closings = runClosings(*rules);
    if (closings.empty())
        return;
    const std::vector<const velArticle*> entries = entriesOutsideSig();
    for (const auto& [year, closedTo] : closings)
        closingMeasures[year] = {closedTo, velSIGReadSumsOf(entries, *rules, year, closedTo)};
}

void velJournal::closingsRebuilt()
{
    // Stale marks are cleared, the closings measured again, and the frame told with 0 in place of
    // a year.
    staleClosings.clear();
    measureClosings();
    if (services.frame)
        services.frame->showStaleClosing(0);
}

void velJournal::post(const wxString& filter)
{
    velJrnModule* module = services.getModule(budget);
    velJrnLedger* ledger = module ? module->getLedger() : nullptr;
    // A missing ledger is logged, yet the state still goes through a whole posting, although no
    // entry gets posted or fingerprinted.
    if (ledger)
        ledger->reset();
    else
        wxLogError("%s", _(wxS("Erreur n°105d: Grand-livre invalide")));
    state.wholePostingStarted(posted.GetCount());
    if (ledger)
        ledger->expect(posted);
    const wxDateTime opening = module ? module->getOpeningBalanceDate() : wxDateTime();
    // Deleted entries in posted are logged and skipped; each posted entry's fingerprint is
    // recorded for sync to compare later.
    for (size_t i = 0; i < posted.GetCount(); ++i)
    {
        if (posted[i]->deleted)
            wxLogMessage("This should not happen");
        else if (ledger)
        {
            ledger->proceed(posted[i], true, true);
            state.entryPosted(posted[i], print(*posted[i], opening));
        }
    }
    state.recordPeriod();
    // The ledger refreshes once, after every entry is in, with the filter given to init.
    if (ledger)
        ledger->refresh(filter);
    showNotices();
    if (module)
        module->setShouldUpdate();
    state.wholePostingDone();
}

size_t velJournal::countPostedBefore(const wxDateTime& moment) const
{
    // Counts with velIsBefore over the whole array, so it holds whatever order posted is in.
    return size_t(std::count_if(posted.begin(), posted.end(), [&moment](const velArticle* entry) {
        return velIsBefore(entry->valueDate, moment);
    }));
}

std::vector<velArticle*> velJournal::postedEarlierOnItsDay(const wxDateTime& moment) const
{
    std::vector<velArticle*> found;
    // Entries of the moment's calendar day that velIsBefore puts before it, in the order of
    // posted.
    for (velArticle* entry : posted)
        if (velIsBefore(entry->valueDate, moment) && entry->valueDate.IsSameDate(moment))
            found.push_back(entry);
    return found;
}

void velJournal::showNotices()
{
    velJrnFrame* frame = services.frame;
    if (!frame)
        return;
    // What the current journal page holds; under a report, what the whole book holds.
    bool balanced = true;
    bool described = true;
    // Under a page only its entries count; otherwise each page is asked, and the call comes first
    // in each && so no page is skipped once one fails.
    if (velJrnCore* current = frame->getCurrentJournal())
    {
        balanced = current->entriesBalanced();
        described = current->entriesDescribed();
    }
    else
        for (velJrnCore* page : pages)
        {
            balanced = page->entriesBalanced() && balanced;
            described = page->entriesDescribed() && described;
        }
    velShowNotices(frame, balanced, described);
}

void velJournal::removeSigArticles()
{
    std::unordered_set<const velArticle*> sig;
    // SIG entries are known by sigMark, which sync sets from their page.
    for (size_t i = 0; i < posted.GetCount(); ++i)
        if (posted[i]->sigMark)
            sig.insert(posted[i]);
    velRemoveArticles(posted, sig);
}

void velJournal::forgetArticles(const std::unordered_set<const velArticle*>& entries)
{
    // The entries leave posted and the state first; only those the state had posted are then
    // unposted from the ledger.
    if (!posted.IsEmpty() && !entries.empty())
        velRemoveArticles(posted, entries);
    for (const velArticle* entry : entries)
        state.entryForgotten(entry);
    // Nothing is unposted while the state has posted nothing.
    if (!state.hasPosted())
        return;
    // The address of a destroyed entry may be that of the next one made: nothing of it stays.
    velJrnModule* module = services.getModule(budget);
    velJrnLedger* ledger = module ? module->getLedger() : nullptr;
    bool unposted = false;
    for (const velArticle* entry : entries)
        if (state.entryUnposted(entry) && ledger)
            unposted = ledger->unpost(entry) || unposted;
    // unposted can be true only with a ledger, so ledger and module are set below; the ledger
    // refreshes only when an unpost changed it.
    if (!unposted)
        return;
    ledger->refreshAfterChanges();
    module->setShouldUpdate();
}

namespace
{
std::uint64_t velMix(std::uint64_t hash, std::uint64_t value)
{
    // The shifts of the running hash make the mixing depend on order: the same values in another
    // order give another result.
    return hash ^ (value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

std::uint64_t velMixText(std::uint64_t hash, const wxString& text)
{
    // Hashes the string's characters as a wide string view of its length.
    return velMix(hash, std::hash<std::wstring_view>()(
                            std::wstring_view(text.wx_str(), text.length())));
}

std::uint64_t velMixDate(std::uint64_t hash, const wxDateTime& date)
{
    // An invalid date mixes in 1 in place of its value.
    return velMix(hash, date.IsValid() ? std::uint64_t(date.GetValue().GetValue()) : 1);
}

// Entries in posting order: by value date, then record date; equal ones after the others.
void velInsertPosted(velArticlePtrArray& entries, velArticle* entry)
{
    // upper_bound needs entries already in velCompareArticles order, and it places the new entry
    // after those that compare equal.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry,
                                     [](velArticle* a, velArticle* b) {
                                         return velCompareArticles(&a, &b) < 0;
                                     });
    entries.insert(at, entry);
}
} // namespace

std::uint64_t velJournal::print(const velArticle& entry, const wxDateTime& opening) const
{
    // Everything the posting reads of the entry, and whether its date is in the period.
    std::uint64_t hash = velMix(0, entry.deleted ? 3 : 5);
    // Each flag mixes one of two distinct values, so flipping a flag changes the fingerprint.
    hash = velMix(hash, entry.sigMark ? 7 : 11);
    hash = velMix(hash, velIsPostedDate(entry.valueDate, opening) ? 13 : 17);
    hash = velMixDate(hash, entry.valueDate);
    hash = velMixDate(hash, entry.recordDate);
    hash = velMixText(hash, entry.getStoredReference());
    for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
    {
        const velMouvement& line = entry.mouvements[i];
        hash = velMix(hash, std::uint64_t(line.type) + 19);
        hash = velMixText(hash, line.getNumber());
        hash = velMixText(hash, line.getValue());
        for (const wxString& attribute : line.attributeSet().list())
            hash = velMixText(hash, attribute);
        // A closing value after each line keeps the line boundaries in the hash, so moving an
        // attribute to the next line changes it.
        hash = velMix(hash, 23);
    }
    return hash;
}

bool velJournal::sync()
{
    velJrnModule* module = services.getModule(budget);
    velJrnLedger* ledger = module ? module->getLedger() : nullptr;
    // Without a ledger, or when the state reports the period moved, everything is posted again and
    // a change is reported.
    if (!ledger || state.periodMoved())
    {
        init(true, wxString());
        return true;
    }
    const wxDateTime opening = module->getOpeningBalanceDate();
    std::vector<velArticle*> changed;
    const auto look = [&](velArticle& entry, const velJrnCore& page) {
        // sigMark is refreshed from the page before the fingerprint is taken, so an entry moved to
        // or from SIG shows as changed.
        entry.sigMark = page.isSIG();
        const std::uint64_t* last = state.printOf(&entry);
        // An entry with no recorded fingerprint, such as a new one, counts as changed.
        if (!last || *last != print(entry, opening))
            changed.push_back(&entry);
    };
    // walksAll decides between checking every entry of every page and checking only those the
    // state noted as changed.
    if (state.walksAll())
    {
        for (velJrnCore* page : pages)
            for (size_t i = 0; i < page->getArticles().GetCount(); ++i)
                look(page->getArticles()[i], *page);
    }
    else
        for (const auto& [entry, page] : state.changedEntries())
            look(*entry, *page);
    state.changesTaken();
    if (changed.empty())
        return false;
    // The changed entries leave posted first; those still to be posted come back at their ordered
    // place.
    const std::unordered_set<const velArticle*> moved(changed.begin(), changed.end());
    velRemoveArticles(posted, moved);
    bool ledgerChanged = false;
    for (velArticle* entry : changed)
    {
        // Deleted entries and entries without lines wait for their page to destroy them.
        if (entry->deleted || !entry->hasMouvements())
            ledgerChanged = ledger->unpost(entry) || ledgerChanged;
        else
        {
            ledger->repost(entry);
            ledgerChanged = true;
            velInsertPosted(posted, entry);
        }
        // Each changed entry's new fingerprint is recorded, unposted ones included, so it is not
        // taken again until it changes.
        state.entryPosted(entry, print(*entry, opening));
    }
    // True only when the ledger changed; a repost always counts as a change.
    if (!ledgerChanged)
        return false;
    ledger->refreshAfterChanges();
    showNotices();
    module->setShouldUpdate();
    return true;
}

namespace
{
// Lays out the journal part from the elements the page gives.
template <class Element>
void velLayOutJournalPart(wxXmlDocument& tree, velJournal* forecastBook, velJournal* realisedBook,
                          Element element)
{
    // The forecast book's pages come first, then the realised book's; a book that readJournals has
    // not built is left out, and its kind is not marked present.
    wxVector<wxXmlNode*> journals;
    bool forecast = false, realised = false;
    for (velJournal* book : {forecastBook, realisedBook})
    {
        if (!book || !book->isBuilt())
            continue;
        for (velJrnCore* page : book->getPages())
            journals.push_back(element(*page));
        (book->isBudget() ? forecast : realised) = true;
    }
    velRebuildLivreJournal(tree, journals, forecast, realised);
}

// Lays out the journal part as velJournalPart does, each page's journal the element that the
// page gives, and links the store's entries to the elements laid out; the page of each element.
template <class Element>
std::unordered_map<const wxXmlNode*, velJrnCore*>
velLinkJournalPart(wxXmlDocument& tree, velJournalStore& store, velJournal* forecastBook,
                   velJournal* realisedBook, Element element)
{
    // Each element made is tied to its page and to its page's entries; tree elements that no page
    // made are carried, and the store relinks both.
    std::unordered_map<const wxXmlNode*, velJrnCore*> pages;
    std::vector<std::pair<const velArticleObjContainer*, wxXmlNode*>> links;
    velLayOutJournalPart(tree, forecastBook, realisedBook, [&](velJrnCore& page) {
        wxXmlNode* journal = element(page);
        pages[journal] = &page;
        links.emplace_back(&page.getArticles(), journal);
        return journal;
    });
    std::vector<wxXmlNode*> carried;
    for (wxXmlNode* journal : velJournalElements(tree))
        if (!pages.count(journal))
            carried.push_back(journal);
    store.relink(links, carried);
    return pages;
}

// What is saved of a journal that no page shows: its entries in the order read, those that a
// page would drop left out.
velArticlePtrArray velCarriedEntries(const velArticleObjContainer& entries)
{
    // Drops entries that are deleted or have no lines, and keeps the others in stored order.
    velArticlePtrArray kept;
    kept.reserve(entries.GetCount());
    for (size_t i = 0; i < entries.GetCount(); ++i)
        if (entries[i].hasMouvements() && !entries[i].deleted)
            kept.Add(&entries[i]);
    return kept;
}
} // namespace

void velRebuildJournalPart(wxXmlDocument& tree, velJournalStore& store, velJournal* forecastBook,
                           velJournal* realisedBook)
{
    // Pages write their whole journals; then each remaining journal element that the store knows
    // gets its carried entries appended.
    const auto pages = velLinkJournalPart(tree, store, forecastBook, realisedBook,
                                          [](velJrnCore& page) { return page.toXml(); });
    store.lendUnread();
    for (wxXmlNode* journal : velJournalElements(tree))
    {
        const velArticleObjContainer* entries = pages.count(journal) ? nullptr : store.find(*journal);
        if (!entries)
            continue;
        const velArticlePtrArray carried = velCarriedEntries(*entries);
        velChildAppender children(journal);
        for (size_t i = 0; i < carried.GetCount(); ++i)
            children.append(carried[i]->toXml());
    }
}

velJournalPart::velJournalPart(wxXmlDocument& tree, velJournalStore& store_,
                               velJournal* forecastBook, velJournal* realisedBook)
    : store(store_)
{
    // Pages give empty elements here, and their entries are streamed later by write.
    pages = velLinkJournalPart(tree, store, forecastBook, realisedBook,
                               [](velJrnCore& page) { return page.emptyXml(); });
    // lendUnread here pairs with takeBackUnread in the destructor, so the lending lasts as long as
    // the part.
    store.lendUnread();
}

velJournalPart::~velJournalPart()
{
    store.takeBackUnread();
}

bool velJournalPart::provides(const wxXmlNode& element) const
{
    // An element is provided when a page made it or when the store knows it.
    return pages.count(&element) != 0 || store.find(element) != nullptr;
}

void velJournalPart::write(const wxXmlNode& element, velXmlElementWriter& out) const
{
    // A page's element writes its saved entries; any other element writes the store's entries,
    // filtered as velCarriedEntries filters them.
    const auto found = pages.find(&element);
    if (found != pages.end())
    {
        velWriteJournalEntries(out, found->second->savedEntries());
        return;
    }
    if (const velArticleObjContainer* entries = store.find(element))
        velWriteJournalEntries(out, velCarriedEntries(*entries));
}
