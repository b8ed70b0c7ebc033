#include "veljournal/velJrnGate.h"

#include "velDateText.h"
#include "velSIGArticle.h"
#include "velTranslate.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velSigJournal.h"

#include <wx/defs.h>
#include <wx/log.h>

velGateAnswer velEntryGate(bool sigJournal, bool runEntry, velEntryChange change)
{
    if (!sigJournal)
        return velGateAnswer::pass;
    switch (change)
    {
    case velEntryChange::add:
        // The run adds its own entries; nothing else comes in.
        return runEntry ? velGateAnswer::pass : velGateAnswer::typingRefused;
    case velEntryChange::cut:
    case velEntryChange::copy:
        return runEntry ? velGateAnswer::closingStays : velGateAnswer::pass;
    case velEntryChange::remove:
        return runEntry ? velGateAnswer::wholeClosing : velGateAnswer::pass;
    case velEntryChange::edit:
        break;
    }
    return velGateAnswer::typingRefused;
}

wxString velClosingStaysMessage(const wxString& entry, const wxDateTime& day)
{
    // TRANSLATORS: the entry's description, its day, then the names of the two SIG commands.
    return wxString::Format(velTranslate("The entry \"%s\" of %s belongs to a closing written by "
                                         "the SIG commands: a closing is neither cut nor "
                                         "copied, the commands \"%s\" and \"%s\" rebuild it. "
                                         "Deleting the entry removes its whole closing."),
                            entry, velDateAsShown(day), velTranslate("Compute the SIG"),
                            velTranslate("SIG of closed years"));
}

wxString velWholeClosingQuestion(const wxString& entry, const wxDateTime& day, size_t entries)
{
    const int year = day.GetYear();
    if (entries == 1)
        // TRANSLATORS: the entry's description, the financial year, the day of its closing,
        // then the financial year again.
        return wxString::Format(velTranslate("The entry \"%s\" is the closing of the financial "
                                             "year %d at %s, written by the SIG commands. Delete "
                                             "that closing? The financial year %d then counts "
                                             "as not closed."),
                                entry, year, velDateAsShown(day), year);
    // TRANSLATORS: the entry's description, the financial year, the day of its closing, the
    // closing's count of entries, then the financial year again.
    return wxString::Format(velTranslate("The entry \"%s\" belongs to the closing of the "
                                         "financial year %d at %s, written by the SIG commands: "
                                         "a closing leaves the SIG journal whole. Delete that "
                                         "closing, its %d entries? The financial year %d then "
                                         "counts as not closed."),
                            entry, year, velDateAsShown(day), int(entries), year);
}

wxString velWholeClosingCaption()
{
    return velTranslate("Delete a closing");
}

bool velJrnCore::isRunEntry(const velArticle& entry) const
{
    if (entry.writtenBySIG)
        return true;
    const velJrnModule* module = getModule();
    return module && velIsSIGRunEntry(entry, module->sigRunLabels());
}

bool velJrnCore::admits(velEntryChange change, velArticle* entry)
{
    const bool sig = isSIG();
    // What a run wrote matters on the SIG journal alone; an entry added is the run's by its
    // mark alone (none for a new entry of the user's).
    const bool run = sig && entry &&
                     (change == velEntryChange::add ? entry->writtenBySIG : isRunEntry(*entry));
    switch (velEntryGate(sig, run, change))
    {
    case velGateAnswer::pass:
        return true;
    case velGateAnswer::typingRefused:
        wxLogWarning("%s", velSigJournalRefusal(getName(), book));
        return false;
    case velGateAnswer::closingStays:
        wxLogWarning("%s", velClosingStaysMessage(velEntryName(*entry), entry->valueDate));
        return false;
    case velGateAnswer::wholeClosing:
        offerClosingRemoval(*entry);
        return false;
    }
    return false;
}

std::vector<velArticle*> velJrnCore::closingOf(const velArticle& entry)
{
    std::vector<velArticle*> closing;
    const velJrnModule* module = getModule();
    const wxArrayString labels = module ? module->sigRunLabels() : wxArrayString();
    for (size_t i = 0; i < articles.GetCount(); ++i)
    {
        velArticle& each = articles[i];
        if (!each.deleted && each.hasMouvements() && each.valueDate.IsValid() &&
            each.valueDate.IsSameDate(entry.valueDate) && velIsSIGRunEntry(each, labels))
            closing.push_back(&each);
    }
    return closing;
}

void velJrnCore::offerClosingRemoval(velArticle& entry)
{
    const std::vector<velArticle*> closing = closingOf(entry);
    if (closing.empty())
        return;
    const wxString question =
        velWholeClosingQuestion(velEntryName(entry), entry.valueDate, closing.size());
    if (!services.prompts ||
        services.prompts->askYesNoCancel(velWholeClosingCaption(), question) != wxYES)
        return;
    // Every entry of the closing goes at once, shown or not: the exercise counts as not closed.
    destroyEntries(closing);
    entriesJudged = false;
    velSetCurrentEntry(nullptr);
    velSetCurrentLine(nullptr);
    velShowNotices(services.frame, entriesBalanced(), entriesDescribed());
    markModified();
}
