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
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"

#include <wx/intl.h>
#include <wx/log.h>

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
    return true;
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

wxArrayString velSIG::runLabels() const
{
    wxArrayString labels = velSIGLabels(sigNode);
    for (const wxString& label :
         velSIGModelLabels(velCurrentSystem.getModelSource(), velCurrentSystem.getModelCode()))
        if (labels.Index(label) == wxNOT_FOUND)
            labels.Add(label);
    return labels;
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
// The entries a run keeps, named: "2 écritures de ce journal ... : 15/08/2027 « Correction »".
wxString velKeptMessage(const std::vector<const velArticle*>& kept)
{
    wxString names;
    for (const velArticle* entry : kept)
    {
        const wxString reference = entry->getStoredReference();
        if (!names.empty())
            names += "; ";
        names += velDateAsShown(entry->valueDate) + wxS(" « ") +
                 (reference.empty() ? entry->getStoredLabel() : reference) + wxS(" »");
    }
    // TRANSLATORS: the count of entries, then the entries, each as its date and label.
    return wxString::Format(
        wxPLURAL(wxS("%d écriture de ce journal n'a pas été écrite par le calcul des SIG et est "
                     "conservée : %s"),
                 wxS("%d écritures de ce journal n'ont pas été écrites par le calcul des SIG et "
                     "sont conservées : %s"),
                 kept.size()),
        int(kept.size()), names);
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
    std::vector<velArticle*> replaced;
    std::vector<const velArticle*> kept;
    std::vector<wxDateTime> held;
    if (sigJrn)
    {
        const wxArrayString labels = runLabels();
        std::vector<velSIGLine> lines;
        {
            wxLogNull quiet; // the run itself reports a damaged table
            for (const wxXmlNode* article = sigNode ? sigNode->GetChildren() : nullptr; article;
                 article = article->GetNext())
                if (article->GetType() == wxXML_ELEMENT_NODE && article->GetName() == "article")
                    lines.push_back(velReadSIGLine(article, writeCodes));
        }
        const velArticlePtrArray entries = sigJrn->savedEntries();
        for (velArticle* entry : entries)
        {
            if (velIsSIGRunEntry(*entry, labels))
            {
                replaced.push_back(entry);
                continue;
            }
            // Another program's closing would count twice unless it is replaced.
            const wxString account = velSIGResultAccount(*entry, lines);
            const velSIGKeptChoice choice =
                account.empty() || !ask ? velSIGKeptChoice::Keep : ask(*entry, account);
            if (choice == velSIGKeptChoice::Cancel)
                return;
            if (choice == velSIGKeptChoice::Replace)
                replaced.push_back(entry);
            else
                kept.push_back(entry);
        }
        for (const velArticle* entry : replaced)
            held.push_back(entry->valueDate);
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
    for (const wxDateTime& yearEnd : velSIGYearEnds(first, guard.saved(), ignoreLast, held))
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
    if (!kept.empty())
        wxLogMessage("%s", velKeptMessage(kept));
}
