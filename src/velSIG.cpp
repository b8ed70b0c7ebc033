#include "velSIG.h"

#include "velAccounting.h"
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

wxDateTime velSIG::lastClosing()
{
    wxDateTime last;
    if (!sigJrn)
        return last;
    const velArticlePtrArray entries = sigJrn->savedEntries();
    for (size_t i = 0; i < entries.GetCount(); ++i)
        if (!last.IsValid() || entries[i]->valueDate.IsLaterThan(last))
            last = entries[i]->valueDate;
    return last;
}

void velSIG::write()
{
    run(false);
}

void velSIG::writeAndIgnoreLast()
{
    run(true);
}

void velSIG::run(bool ignoreLast)
{
    static const char* const writeCodes[3] = {"24jm", "24jn", "24jo"};
    static const char* const ignoreCodes[3] = {"24jp", "24jq", "24jr"};
    // The journal page may have been replaced since init (a journal reloaded).
    if (velAccounting* module = getCompta(budget))
        sigJrn = module->getSigJrn();
    const wxDateTime held = lastClosing();
    clear();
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
}
