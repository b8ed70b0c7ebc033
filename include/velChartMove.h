// The lines that an account of the chart holds, and their move when the account is deleted:
// the journal lines and the opening lines, of the realised and the forecast books, whose
// number is one of the account's (its own or one below it in the chart), moved onto the
// account that takes them, so that no line stays on a number the chart no longer has. A number
// that merely begins like one of them is another account's.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <cstddef>
#include <set>

class velJournalStore;

struct velAccountLines
{
    size_t journal = 0; // lines of the entries that are saved
    size_t opening = 0; // "debit" and "credit" lines of the opening balances
    bool empty() const { return journal == 0 && opening == 0; }
};

/// The "num" of the "compt" element and of every "compt" element below it; empty for null.
std::set<wxString> velNumbersBelow(const wxXmlNode* account);

/// The lines whose number is exactly one of the numbers: the "debit" and "credit" children of
/// every "balance" under "velmora"/"exercice"/"balances", and the lines of the journals' entries,
/// those the store holds (read or unread) and those still in the tree's journal elements.
/// Entries marked deleted, and lines marked deleted in unread journals, are not saved and do
/// not count.
velAccountLines velCountAccountLines(const wxXmlDocument& tree, velJournalStore& store,
                                     const std::set<wxString>& numbers);

/// Puts the target number on each of those lines, entries marked deleted included; nothing
/// else of a line or its entry changes. In a balance where opening lines moved, the lines on
/// the target then make one line of their net amount (none when it is nil). Answers the lines
/// moved, counted as above.
velAccountLines velMoveAccountLines(wxXmlDocument& tree, velJournalStore& store,
                                    const std::set<wxString>& numbers, const wxString& target);

/// The numbers of the lines counted as above, every number: those that lines use.
std::set<wxString> velUsedAccountNumbers(const wxXmlDocument& tree, velJournalStore& store);
