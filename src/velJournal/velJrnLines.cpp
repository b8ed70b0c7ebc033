// Debit and credit lines put on the current entry of a journal page through the amount
// dialog of an account activated in the chart, or on the entry whose row an account was typed
// into through the amount prompt. Both first offer to remove the lines already on the account.
#include "veljournal/velJrnCore.h"

#include "velAmount.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/defs.h>
#include <wx/log.h>

namespace
{
// The words of one side in the questions and messages.
struct velSideTexts
{
    // Title of the yes/no/cancel question asked before a line on this side is removed; it is
    // passed through velTranslate.
    const char* caption;
    // End of the removal question, added after the account number (and the amount, in
    // onDebitOrCredit).
    const char* list;
};

// Indexed by side: 0 for debit, 1 for credit, as velSideOf and onSide's side give it.
const velSideTexts velSides[2] = {
    {"Cancel debit movement", "from debited accounts list?"},
    {"Cancel credit movement", "from credited accounts list?"},
};

velMouvement velNewLine(int side, const wxString& number, const wxString& amount)
{
    // -1 and the empty strings, list and date fill every field that is not the side, the account
    // number or the amount.
    return velMouvement(-1, side, number, amount, wxString(), wxString(), wxString(),
                        wxArrayString(), wxDateTime());
}

// The side of a line as the questions tell it: debit, else credit.
int velSideOf(const velMouvement& line)
{
    return line.type == 0 ? 0 : 1;
}
} // namespace

// Removes one line from its entry. The display hears of it first, while the line is still in the
// entry, so that its row can be found by the line's pointer.
void velJrnCore::destroyLine(velArticle* entry, velMouvement* line)
{
    if (display)
        display->lineRowRemoved(*this, entry, line);
    // The current line must not keep pointing at a line its entry has dropped.
    if (velCurrentMouvement == line)
        velSetCurrentLine(nullptr);
    entry->removeMouvement(line);
    touch(entry);
}

// Gives the entry lines may be put on, or nullptr after a warning, a refusal by the gate or a
// missing frame. Side only picks which frame message is logged.
velArticle* velJrnCore::lineEntry(int side, velArticle* entry)
{
    if (!entry)
    {
        wxLogWarning("%s", velTranslate("No entry selected."));
        return nullptr;
    }
    if (!admits(velEntryChange::edit, entry))
        return nullptr;
    if (!services.frame)
    {
        if (side == 0)
            wxLogError("E2662 Fenetre invalide");
        else
            wxLogWarning("E736 Fenetre inacessible.");
        return nullptr;
    }
    return entry;
}

void velJrnCore::onDebitOrCredit(const wxString& number, const velAmountsAsker& askAmounts)
{
    // Side 0 here, so a missing frame always logs the debit message.
    velArticle* entry = lineEntry(0, velCurrentArticle);
    if (!entry)
        return;
    velJrnFrame* frame = services.frame;
    // Every line on the account is offered, whatever its side; Yes removes it and the next
    // line takes its place.
    bool handled = false;
    bool removed = false;
    for (size_t i = 0; i < entry->mouvements.GetCount();)
    {
        velMouvement& line = entry->mouvements[i];
        if (line.getNumber() != number)
        {
            ++i;
            continue;
        }
        const velSideTexts& texts = velSides[velSideOf(line)];
        const wxString question = velTranslate("Are you sure you want to remove account") + " " +
                                  number + " " + velTranslate("with amount") + " " +
                                  line.getValue() + " " + velTranslate(texts.list);
        // Without a prompt service the answer counts as No: the line stays and the loop goes on.
        const int answer = services.prompts
                               ? services.prompts->askYesNoCancel(velTranslate(texts.caption),
                                                                  question)
                               : wxNO;
        // No continue without a removal would skip a line: after the removal the next line is at
        // the same index i.
        if (answer == wxYES)
        {
            destroyLine(entry, &line);
            handled = removed = true;
            continue;
        }
        // Cancel stops the new lines from being added, but every remaining line on the account is
        // still offered.
        handled = handled || answer == wxCANCEL;
        ++i;
    }
    // Any Yes or Cancel ends the call here. Only when every offer was refused, or the account had
    // no line, are amounts asked for.
    if (handled)
    {
        if (removed)
            markModified();
        return;
    }
    if (!frame->isDebitPossible(number))
    {
        wxLogMessage("%s", accountRefusal(0, number));
        return;
    }
    wxString debit, credit;
    // An empty asker or a refused dialog adds nothing.
    if (!askAmounts || !askAmounts(&debit, &credit))
        return;
    bool added = false;
    const wxString* amounts[2] = {&debit, &credit};
    // A debit and a credit can both be added in one call. A side whose text is empty or does not
    // read as a number is skipped.
    for (int side = 0; side < 2; ++side)
    {
        const wxString& amount = *amounts[side];
        if (amount.empty() || !velIsCurrentLocalDouble(amount))
            continue;
        // The amount is stored in the form velCurrentToCLocale gives, not as typed.
        entry->addMouvement(velNewLine(side, number, velCurrentToCLocale(amount)));
        touch(entry);
        added = true;
    }
    // Marked modified only when at least one line was added.
    if (added)
        markModified();
}

void velJrnCore::onDebit(const wxString& number)
{
    onSide(number, 0, velCurrentArticle);
}

void velJrnCore::onCredit(const wxString& number)
{
    onSide(number, 1, velCurrentArticle);
}

// The first article with the serial decides: if it is marked deleted, nullptr comes back even if a
// later article has the same serial.
velArticle* velJrnCore::heldEntry(std::uint64_t serial)
{
    for (size_t i = 0; i < articles.GetCount(); ++i)
        if (articles[i].getSerial() == serial)
            return articles[i].deleted ? nullptr : &articles[i];
    return nullptr;
}

// The entry is looked up by serial when the typed account is handled. If it is gone or deleted by
// then, a warning is logged and no line is added.
void velJrnCore::onAccountTyped(const wxString& number, int side, std::uint64_t entrySerial)
{
    velArticle* entry = heldEntry(entrySerial);
    if (!entry)
    {
        wxLogWarning(velTranslate("Account %s was typed in an entry that no longer exists: no "
                                  "line was added."),
                     number);
        return;
    }
    onSide(number, side, entry);
}

// Adds a line of one side, unless the account already has a line on that side: then only the offer
// to remove it is made.
void velJrnCore::onSide(const wxString& number, int side, velArticle* lineOwner)
{
    velArticle* entry = lineEntry(side, lineOwner);
    if (!entry)
        return;
    velJrnFrame* frame = services.frame;
    const velSideTexts& texts = velSides[side];
    velMouvement* existing = nullptr;
    // Only the first line with this number on this side is offered. A line on the other side is
    // ignored.
    for (size_t i = 0; i < entry->mouvements.GetCount() && !existing; ++i)
        if (entry->mouvements[i].getNumber() == number && entry->mouvements[i].type == side)
            existing = &entry->mouvements[i];
    if (existing)
    {
        const wxString question = velTranslate("Are you sure you want to remove account") + " " +
                                  number + " " + velTranslate(texts.list);
        if (services.prompts &&
            services.prompts->askYesNoCancel(velTranslate(texts.caption), question) == wxYES)
            destroyLine(entry, existing);
        // Marked modified whatever the answer, even when nothing was removed.
        markModified();
        return;
    }
    // The check depends on the side: isDebitPossible for a debit, isCreditPossible for a credit.
    if (!(side == 0 ? frame->isDebitPossible(number) : frame->isCreditPossible(number)))
    {
        wxLogMessage("%s", accountRefusal(side, number));
        return;
    }
    wxString answer;
    // Cancel adds nothing; an empty answer confirmed gives a line of amount 0.
    if (!services.prompts ||
        !services.prompts->askText(velTranslate("Please enter the amount for the account:") +
                                       " " + number,
                                   velTranslate("Operation amount"), &answer))
        return;
    // An answer that does not read as a number adds no line, but the page is still marked modified
    // below.
    if (velIsCurrentLocalDouble(answer))
    {
        entry->addMouvement(velNewLine(side, number, velCurrentToCLocale(answer)));
        touch(entry);
    }
    markModified();
}
