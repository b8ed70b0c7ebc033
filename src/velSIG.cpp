#include "velSIG.h"

#include "velAccounting.h"
#include "velDateText.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velSIGArticle.h"
#include "velTranslate.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
// Gives the period's own end back and posts the book at it, however the run ends.
class velWorkingDateGuard
{
public:
    velWorkingDateGuard(velJournal* book, velJrnCore* page) : m_book(book), m_page(page) {}
    ~velWorkingDateGuard()
    {
        m_cut.restore();
        if (m_book && m_page)
            m_book->updateSIG();
        if (m_page)
            m_page->init(wxString());
    }
    const wxDateTime& saved() const { return m_cut.periodEnd(); }
    void cut(const wxDateTime& date) { m_cut.cut(date); }

private:
    velWorkingDateCut m_cut;
    velJournal* m_book;
    velJrnCore* m_page;
};
} // namespace

velSIG::velSIG(velDocument* document_, velGrandLivreBook* ledger_)
    : document(document_), ledger(ledger_), sigAccounts(ledger_->sortedAll()),
      budget(ledger_->isBudget())
{
}

bool velSIG::init()
{
    const wxXmlNode* root = document->getFileFormat().getConfig().GetRoot();
    if (!root)
        return false;
    sigNode = nullptr;
    const wxString& model = velCurrentSystem.getModelCode();
    for (wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != model)
            continue;
        for (wxXmlNode* table = child->GetChildren(); table; table = table->GetNext())
            if (table->GetType() == wxXML_ELEMENT_NODE && table->GetName() == "sig")
                sigNode = table;
    }
    velAccounting* module = getCompta(budget);
    sigJrn = module ? module->getSigJrn() : nullptr;
    m_rulesRead = false;
    return true;
}

const velSIGRules& velSIG::rules()
{
    if (!m_rulesRead)
    {
        m_rules = velReadSIGRules(sigNode, velCurrentSystem.getModelSource(),
                                  velCurrentSystem.getModelCode());
        m_rulesRead = true;
    }
    return m_rules;
}

velJournal* velSIG::book() const
{
    velAccounting* module = getCompta(budget);
    return module ? module->getJournal() : nullptr;
}

void velSIG::clear()
{
    if (!sigJrn)
    {
        wxLogError("%s", _(wxS("Impossible d'accéder au journal")));
        return;
    }
    // Emptying a journal that held entries changes what a save writes.
    const bool held = !sigJrn->savedEntries().empty();
    if (sigJrn->clear() && held && document)
        document->Modify(true);
    sigJrn->updateJournaux(false, 0, wxString());
}

void velSIG::write(const velSIGKeptAsker& ask)
{
    run(false, ask);
}

void velSIG::writeAndIgnoreLast(const velSIGKeptAsker& ask)
{
    run(true, ask);
}

namespace
{
// An entry as the run's message names it: its date and its reference (else its label).
wxString velDatedEntryName(const velArticle& entry)
{
    const wxString reference = entry.getStoredReference();
    // TRANSLATORS: an entry's date, then its label.
    return wxString::Format(velTranslate("%s \"%s\""), velDateAsShown(entry.valueDate),
                            reference.empty() ? entry.getStoredLabel() : reference);
}

// The entries of the SIG journal that a run keeps, named: "1 écriture de ce journal ... :
// 15/08/2027 « Correction »".
wxString velKeptMessage(const std::vector<const velArticle*>& kept)
{
    wxString names;
    for (const velArticle* entry : kept)
        names << (names.empty() ? "" : "; ") << velDatedEntryName(*entry);
    if (kept.size() == 1)
        // TRANSLATORS: the entry, as its date and label.
        return wxString::Format(velTranslate("1 entry of this journal was not written by the "
                                             "SIG calculation and is kept: %s"),
                                names);
    // TRANSLATORS: the count of entries, then the entries, each as its date and label.
    return wxString::Format(velTranslate("%d entries of this journal were not written by the "
                                         "SIG calculation and are kept: %s"),
                            int(kept.size()), names);
}

// An entry of another journal on an account a SIG line writes and a later line reads, dated in
// an exercise the run closes: the run carries its amount into the result as its own.
struct velCarriedEntry
{
    wxString journal;
    const velArticle* entry;
    wxString account;
};

std::vector<velCarriedEntry> velCarriedEntries(const velJournal& book, const velJrnCore* sig,
                                               const velSIGRules& rules,
                                               const velSIGClosings& closed)
{
    std::vector<velCarriedEntry> carried;
    for (velJrnCore* page : book.getPages())
    {
        if (page == sig || page->isSIG())
            continue;
        const velArticleObjContainer& entries = page->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
        {
            const velArticle& entry = entries[i];
            if (entry.deleted || !entry.hasMouvements() ||
                !velClosingHolding(closed, entry.valueDate))
                continue;
            for (size_t j = 0; j < entry.mouvements.GetCount(); ++j)
            {
                const wxString number = entry.mouvements[j].getNumber();
                if (rules.carries(number))
                {
                    carried.push_back({page->getName(), &entry, number});
                    break;
                }
            }
        }
    }
    std::stable_sort(carried.begin(), carried.end(),
                     [](const velCarriedEntry& a, const velCarriedEntry& b) {
                         return a.entry->valueDate.IsEarlierThan(b.entry->valueDate);
                     });
    return carried;
}

// Names those entries: "1 écriture d'un autre journal ... : Journal des opérations diverses,
// 15/06/2025 « Résultat net » (137)".
wxString velCarriedMessage(const std::vector<velCarriedEntry>& carried)
{
    wxString names;
    for (const velCarriedEntry& each : carried)
        // TRANSLATORS: the journal, the entry (its date and label), then the account.
        names << (names.empty() ? "" : "; ")
              << wxString::Format(velTranslate("%s, %s (%s)"), each.journal,
                                  velDatedEntryName(*each.entry), each.account);
    if (carried.size() == 1)
        // TRANSLATORS: the entry, as its journal, date, label and account.
        return wxString::Format(velTranslate("1 entry of another journal is on an account that "
                                             "the SIG calculation writes and closes, in an "
                                             "exercise it closes, and so passes into the "
                                             "result: %s"),
                                names);
    // TRANSLATORS: the count of entries, then the entries, each as its journal, date, label and
    // account.
    return wxString::Format(velTranslate("%d entries of other journals are on accounts that the "
                                         "SIG calculation writes and closes, in the exercises it "
                                         "closes, and so pass into the result: %s"),
                            int(carried.size()), names);
}
} // namespace

void velSIG::run(bool ignoreLast, const velSIGKeptAsker& ask)
{
    static const char* const writeCodes[3] = {"24jm", "24jn", "24jo"};
    static const char* const ignoreCodes[3] = {"24jp", "24jq", "24jr"};
    // The journal page may have been replaced since init (a journal reloaded).
    if (velAccounting* module = getCompta(budget))
        sigJrn = module->getSigJrn();
    // Only what runs wrote is replaced, and only that tells which exercises were closed.
    std::vector<const velArticle*> kept;
    velSIGClosings held;
    if (sigJrn)
    {
        const velSIGRules& sigRules = rules();
        const velArticlePtrArray entries = sigJrn->savedEntries();
        std::vector<const velArticle*> byRun;
        std::vector<const velArticle*> earlier;
        std::vector<velArticle*> replaced;
        for (velArticle* entry : entries)
        {
            if (velIsSIGRunEntry(*entry, sigRules.labels))
            {
                byRun.push_back(entry);
                replaced.push_back(entry);
                continue;
            }
            // Another program's closing would count twice unless it is replaced.
            const wxString account = velSIGResultAccount(*entry, sigRules.lines);
            const velSIGKeptChoice choice =
                account.empty() || !ask ? velSIGKeptChoice::Keep : ask(*entry, account);
            if (choice == velSIGKeptChoice::Cancel)
                return;
            if (choice == velSIGKeptChoice::Replace)
            {
                earlier.push_back(entry);
                replaced.push_back(entry);
            }
            else
                kept.push_back(entry);
        }
        held = velSIGClosingsOf(byRun, sigRules.labels, earlier);
        sigJrn->destroyArticles(replaced);
        if (!replaced.empty() && document)
            document->Modify(true);
        sigJrn->updateJournaux(false, 0, wxString());
    }
    else
        wxLogError("%s", _(wxS("Impossible d'accéder au journal")));
    velJournal* journal = book();
    velWorkingDateGuard guard(journal, sigJrn);
    velAccounting* module = getCompta(budget);
    const wxDateTime first = module ? module->firstBalanceDate() : wxDateTime::UNow();
    const std::vector<wxDateTime> ends = velSIGYearEnds(first, guard.saved(), ignoreLast, held);
    // The run's message names, beside the entries it keeps, those of other journals whose
    // amounts it carries into the result.
    std::vector<velCarriedEntry> carried;
    if (journal && sigJrn)
    {
        velSIGClosings closing;
        for (const wxDateTime& end : ends)
            closing[end.GetYear()] = end;
        carried = velCarriedEntries(*journal, sigJrn, rules(), closing);
    }
    for (const wxDateTime& yearEnd : ends)
    {
        guard.cut(yearEnd);
        if (!sigNode)
        {
            wxLogError("%s", _(ignoreLast
                             ? wxS("Erreur n°2782c Impossible d'accéder à la base de donnée des bilans")
                             : wxS("Erreur n°2782b Impossible d'accéder à la base de donnée des bilans")));
            continue;
        }
        if (!sigJrn || !journal)
        {
            wxLogError(wxS("E372 Journal SIG invalide"));
            return;
        }
        // The pass's first line reads the book cut at the pass's own year end.
        journal->updateSIG();
        sigAccounts = ledger->sortedAll();
        for (const wxXmlNode* article = sigNode->GetChildren(); article;
             article = article->GetNext())
        {
            if (article->GetType() != wxXML_ELEMENT_NODE || article->GetName() != "article")
                continue;
            const velSIGLine line =
                velReadSIGLine(article, ignoreLast ? ignoreCodes : writeCodes);
            velSIGArticle entry(line.num, line.prefixes, line.ref, sigAccounts,
                                module ? module->firstBalanceDate() : wxDateTime());
            sigJrn->addArticle(entry.sigEntry, false);
            journal->updateSIG();
            sigAccounts = ledger->sortedAll();
        }
    }
    journal->closingsRebuilt();
    wxString message;
    if (!kept.empty())
        message = velKeptMessage(kept);
    if (!carried.empty())
        message << (message.empty() ? "" : "\n\n") << velCarriedMessage(carried);
    if (!message.empty())
        wxLogMessage("%s", message);
}
