// The SIG journal is written by the SIG commands alone: what a user types, pastes or imports
// into it is refused, with one message that names it and points to another journal.
#pragma once

#include "veljournal/velImportAccounts.h"
#include "veljournal/velJrnData.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class velJournal;
class velJrnCore;

/// Whether the page is an ordinary journal known as the journal of miscellaneous operations:
/// its stored or shown name is the one a new document's journal of miscellaneous operations
/// bears in French or in English (blanks and letter case aside).
bool velIsMiscellaneousJournal(const velJrnCore& page);

/// The SIG journal's names as each language shows it: they stay its own, whatever name a file
/// stores for it.
wxArrayString velSigJournalNames();

/// The journal to use in place of the SIG journal: the book's first journal of miscellaneous
/// operations (velIsMiscellaneousJournal) when it has one, else its first ordinary journal;
/// null when it has none. Messages name it as its page shows it (velJrnCore::getName).
const velJrnCore* velJournalInPlaceOfSig(const velJournal& book);

/// The refusal of a change to the SIG journal of that display name, naming it and the journal
/// to use instead (velJournalInPlaceOfSig of the book; none without a book); translated.
wxString velSigJournalRefusal(const wxString& sigName, const velJournal* book);

/// Whether an import's journal text designates the book's SIG journal: its stored name, or
/// its name as shown in French or in English, unless an ordinary journal bears that name.
bool velNamesSigJournal(const velJournal& book, const wxString& name);

/// Removes from the entries each one whose journal designates the SIG journal and lists them,
/// in order, with their lines' numbers in the file. entryOfLine gives each line's entry
/// (proceedMvtArray) and follows the removal; fileLines gives each line's number in the file.
std::vector<velRefusedImportEntry> velRemoveSigJournalEntries(
    const velJournal& book, velArticleObjContainer& entries, std::vector<size_t>& entryOfLine,
    const std::vector<size_t>& fileLines);

/// The paragraph of the import's summary that names the entries left out for the SIG
/// journal, after its refusal; "" when there are none.
wxString velSigImportReport(const velJournal& book,
                            const std::vector<velRefusedImportEntry>& refused);
