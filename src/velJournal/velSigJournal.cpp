#include "veljournal/velSigJournal.h"

#include "velDateText.h"
#include "velTranslate.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJournalNames.h"
#include "veljournal/velJrnCore.h"

namespace
{
// The name the program gives the SIG journal, and its English form.
const char* const velSigStoredName = "Journal des Soldes Significatifs de Gestion";
const char* const velSigEnglishName = "Significant Management Balances Journal";

// The journal of miscellaneous operations, the journal to use in place of the SIG journal:
// fifth of the journals both templates make.
const size_t velMiscellaneousIndex = 4;

// Journal names alike by the book's own rule (blanks and letter case aside).
bool velSameName(const wxString& a, const wxString& b)
{
    return !b.empty() && velJournalNameKey(a) == velJournalNameKey(b);
}

wxString velJoinLines(const std::vector<size_t>& numbers)
{
    wxString text;
    for (const size_t number : numbers)
        text << (text.empty() ? "" : ", ") << number;
    return text;
}
} // namespace

bool velIsMiscellaneousJournal(const velJrnCore& page)
{
    if (page.isSIG() || !page.getSpecialType().empty())
        return false;
    for (const int language : {0, 1})
    {
        const wxString name = velTemplateJournalNames(language)[velMiscellaneousIndex];
        if (velSameName(page.getStoredName(), name) || velSameName(page.getName(), name))
            return true;
    }
    return false;
}

wxArrayString velSigJournalNames()
{
    wxArrayString names = velTranslateEveryLanguage(velSigStoredName);
    for (const char* name : {velSigStoredName, velSigEnglishName})
        if (names.Index(name) == wxNOT_FOUND)
            names.Add(name);
    return names;
}

const velJrnCore* velJournalInPlaceOfSig(const velJournal& book)
{
    const velJrnCore* first = nullptr;
    for (const velJrnCore* page : book.getPages())
    {
        if (page->isSIG() || !page->getSpecialType().empty())
            continue;
        if (velIsMiscellaneousJournal(*page))
            return page;
        if (!first)
            first = page;
    }
    return first;
}

wxString velSigJournalRefusal(const wxString& sigName, const velJournal* book)
{
    const velJrnCore* other = book ? velJournalInPlaceOfSig(*book) : nullptr;
    if (!other)
        // TRANSLATORS: the SIG journal's name, then the names of the two SIG commands.
        return wxString::Format(velTranslate("The journal \"%s\" is written by the commands "
                                             "\"%s\" and \"%s\" alone: enter your entries in "
                                             "another journal."),
                                sigName, velTranslate("Compute the SIG"),
                                velTranslate("SIG of closed years"));
    // TRANSLATORS: the SIG journal's name, the names of the two SIG commands, then the name of
    // the journal to use instead.
    return wxString::Format(velTranslate("The journal \"%s\" is written by the commands \"%s\" "
                                         "and \"%s\" alone: enter your entries in another "
                                         "journal, such as \"%s\"."),
                            sigName, velTranslate("Compute the SIG"),
                            velTranslate("SIG of closed years"), other->getName());
}

bool velNamesSigJournal(const velJournal& book, const wxString& name)
{
    const velJrnCore* sig = book.getSigJrn();
    if (!sig)
        return false;
    const wxString text = name.Strip(wxString::both);
    // An ordinary journal of that very name takes the entry.
    for (const velJrnCore* page : book.getPages())
        if (!page->isSIG() && page->getName() == name)
            return false;
    // Every journal of the SIG's type is written by the SIG commands alone (an older file may
    // hold more than one).
    for (const velJrnCore* page : book.getPages())
        if (page->isSIG() &&
            (velSameName(text, page->getStoredName()) || velSameName(text, page->getName())))
            return true;
    for (const wxString& known : velSigJournalNames())
        if (velSameName(text, known))
            return true;
    return false;
}

std::vector<velRefusedImportEntry> velRemoveSigJournalEntries(
    const velJournal& book, velArticleObjContainer& entries, std::vector<size_t>& entryOfLine,
    const std::vector<size_t>& fileLines)
{
    std::vector<velRefusedImportEntry> refused;
    std::vector<bool> doomed(entries.size(), false);
    bool any = false;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].hasMouvements() && velNamesSigJournal(book, entries[i].getJournal()))
            doomed[i] = any = true;
    if (!any)
        return refused;
    // Each refused entry's lines in the file; each kept line's entry at its new place.
    std::vector<size_t> newIndex(entries.size(), wxString::npos);
    std::vector<size_t> refusedAt(entries.size(), wxString::npos);
    for (size_t i = 0, kept = 0; i < entries.size(); ++i)
    {
        if (!doomed[i])
        {
            newIndex[i] = kept++;
            continue;
        }
        refusedAt[i] = refused.size();
        refused.push_back(velRefusedImportEntry{entries[i].getJournal(), entries[i].getVoucher(),
                                                entries[i].getStoredLabel(),
                                                entries[i].valueDate, {}, {}, {}});
    }
    for (size_t line = 0; line < entryOfLine.size(); ++line)
    {
        const size_t entry = entryOfLine[line];
        if (entry >= entries.size())
            continue;
        if (doomed[entry] && line < fileLines.size())
            refused[refusedAt[entry]].fileLines.push_back(fileLines[line]);
        entryOfLine[line] = newIndex[entry];
    }
    for (size_t i = entries.size(); i-- > 0;)
        if (doomed[i])
            entries.RemoveAt(i);
    return refused;
}

wxString velSigImportReport(const velJournal& book,
                            const std::vector<velRefusedImportEntry>& refused)
{
    if (refused.empty())
        return wxString();
    const velJrnCore* sig = book.getSigJrn();
    wxString report = velSigJournalRefusal(sig ? sig->getName() : wxString(), &book);
    report << "\n" << velTranslate("These entries were not imported:");
    for (const velRefusedImportEntry& entry : refused)
        // TRANSLATORS: the journal as the file names it, the reference, the voucher, the
        // entry's day and the file's line numbers.
        report << "\n"
               << wxString::Format(entry.fileLines.size() == 1
                                       ? velTranslate("- Journal \"%s\", reference \"%s\", voucher "
                                                      "\"%s\", %s, line %s")
                                       : velTranslate("- Journal \"%s\", reference \"%s\", voucher "
                                                      "\"%s\", %s, lines %s"),
                                   entry.journal, entry.reference, entry.voucher,
                                   velDateAsShown(entry.date), velJoinLines(entry.fileLines));
    return report;
}
