#include "veljournal/velBookImport.h"

#include "velGL/velGrandLivre.h"
#include "velPeriodDates.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJournalNames.h"

#include <wx/hashmap.h>
#include <wx/log.h>

#include <unordered_map>

velImportedEntries velAddImportedEntries(velJournal& book, velArticleObjContainer& entries,
                                         const wxDateTime& openingBalance,
                                         const velImportProgress& progress)
{
    velImportedEntries result;
    // Where each journal stands in the counts: an import may bring thousands of journals.
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> counted;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        velArticle& entry = entries[i];
        // An entry of the opening balance's day is posted after it, as one typed in.
        entry.valueDate =
            velNewEntryDate(entry.valueDate, openingBalance, velEarlyEntryDay::Kept);
        if (progress && !progress(i + 1, entry))
        {
            result.cancelled = true;
            break;
        }
        // A name that differs from a journal's only by blanks or letter case is that journal.
        const wxString named = velTrimJournalName(entry.getJournal());
        const wxString name = named.empty() ? "Journal des imports" : named;
        const size_t journals = book.getPages().size();
        velJrnCore* page = book.getJrn(name);
        if (book.getPages().size() > journals)
            ++result.newJournals;
        if (!page)
        {
            wxLogError(wxS("E52353 Incohérence interne"));
            continue;
        }
        if (!entry.hasMouvements())
            continue;
        page->addArticle(entry, false);
        ++result.added;
        const auto journal = counted.emplace(page->getName(), result.byJournal.size());
        if (journal.second)
            result.byJournal.emplace_back(page->getName(), 1);
        else
            ++result.byJournal[journal.first->second].second;
        if (!velIsPostedDate(entry.valueDate, openingBalance))
            ++result.uncounted;
    }
    return result;
}
