// The edits of a journal page's entries: their attributes, value dates, lines and
// descriptions, the reversal and the deletion of the current entry or line, with the checks
// of the period and the chart that go with them. Each asks the page's gate first
// (velJrnCore::admits, velJrnGate.h).
#include "veljournal/velJrnCore.h"

#include "velConvert.h"
#include "velDateText.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velTranslate.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnNames.h"

#include <wx/log.h>

bool velJrnCore::removeFromModel(velArticle* entry)
{
    const int row = rows.Index(entry);
    if (row == wxNOT_FOUND)
    {
        if (entry && entry->hasMouvements() && !entry->deleted)
            wxLogMessage("%s", getName() + wxS(": E457a L'article devrait tre marqué comme supprimé."));
        return false;
    }
    if (!admits(velEntryChange::remove, entry))
        return false;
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
    if (!admits(velEntryChange::edit, entry))
        return false;
    if (display)
        display->lineRowRemoved(*this, entry, line);
    if (velCurrentMouvement == line)
        velSetCurrentLine(nullptr);
    entry->removeMouvement(line);
    touch(entry);
    updateCurrent();
    return true;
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
    if (!admits(velEntryChange::edit, entry))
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
    if (!admits(velEntryChange::edit, ownerOf(line)))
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
    if (!admits(velEntryChange::edit, velCurrentArticle))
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
    if (!admits(velEntryChange::edit, entry))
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
    // The reversal is a new entry of the user's.
    if (!admits(velEntryChange::add, nullptr))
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
    reversal->writtenBySIG = false;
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
        // A line taken out changes the entry.
        if (!admits(velEntryChange::edit, velCurrentArticle))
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
        // A run's entry goes with its whole closing, or not at all.
        if (!admits(velEntryChange::remove, velCurrentArticle))
            return;
        removeFromModel(velCurrentArticle);
    }
    velSetCurrentEntry(nullptr);
    velSetCurrentLine(nullptr);
    // The page is not rebuilt: the notices follow what is left of its entries.
    velShowNotices(services.frame, entriesBalanced(), entriesDescribed());
    markModified();
}
