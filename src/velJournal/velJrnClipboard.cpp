// The clipboard of the journal pages: an entry added to a page, the current entry held by a
// copy or a cut, and the entry held pasted. Every one asks the page's gate (velJrnGate.h)
// first: the SIG journal takes nothing pasted, and a SIG run's entry is neither cut nor copied.
#include "veljournal/velJrnClipboard.h"

#include "velDateText.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velTranslate.h"
#include "veljournal/velJrnCore.h"

#include <wx/log.h>

velArticle velClipboardCopy(const velArticle& entry, const wxDateTime& valueDate)
{
    velArticle held = entry;
    held.validated = false;
    held.deleted = false;
    // What a run wrote is the run's only where the run put it.
    held.writtenBySIG = false;
    held.recordDate = wxDateTime::UNow();
    held.valueDate = valueDate;
    return held;
}

bool velJrnCore::addArticle(velArticle entry, bool refresh)
{
    if (!entry.hasMouvements())
        return true;
    // The SIG journal takes a run's own entries alone.
    if (!admits(velEntryChange::add, &entry))
        return false;
    velArticle* copy = new velArticle(entry);
    // Elsewhere, an entry a run wrote is the user's.
    if (!isSIG())
        copy->writtenBySIG = false;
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

bool velJrnCore::holdCurrentArticle(bool cut)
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
    // A cut entry is being moved: it keeps its own day wherever it is pasted.
    velClipboardArticle = velClipboardCopy(
        *velCurrentArticle, cut ? velCurrentArticle->valueDate : velUserLimitDate());
    return true;
}

void velJrnCore::copyArticle()
{
    if (admits(velEntryChange::copy, velCurrentArticle))
        holdCurrentArticle(false);
}

void velJrnCore::cutArticle()
{
    if (!velCurrentArticle)
    {
        wxLogWarning("%s", velTranslate("Please select an article before clicking on cut."));
        return;
    }
    if (!admits(velEntryChange::cut, velCurrentArticle))
        return;
    holdCurrentArticle(true);
    removeFromModel(velCurrentArticle);
    updateCurrent();
    markModified();
}

velArticle* velJrnCore::pasteArticle()
{
    // What is pasted is a new entry of the user's.
    if (velClipboardArticle.hasMouvements() && !admits(velEntryChange::add, nullptr))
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
