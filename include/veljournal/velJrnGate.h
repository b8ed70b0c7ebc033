// The one gate of the changes to a journal's entries. The journal model's setters and commands
// (velJrnCore) and the journal page's commands (velJrn) ask it before they change anything,
// so that a command added later is refused where the rules refuse it:
//   - an ordinary journal takes every change;
//   - the SIG journal is written by the SIG commands alone: nothing typed, pasted or added
//     there is taken (but a run's own entries);
//   - a SIG run's entry leaves the SIG journal only with its closing: it is neither cut nor
//     copied, and deleting it removes, once the user agrees, the whole closing of its day;
//   - an entry of the SIG journal that no run wrote (kept from an older file) can still be
//     cut, copied and deleted.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>

/// What a change does to an entry of a journal page.
enum class velEntryChange
{
    edit,   // its description, dates, attributes or lines: typed, asked or set
    add,    // a new entry on the page: pasted, reversed, generated, added by a dialog or a run
    cut,    // held on the clipboard and taken off the page
    copy,   // held on the clipboard
    remove, // deleted
};

/// What the gate answers.
enum class velGateAnswer
{
    pass,
    typingRefused, // the SIG journal takes nothing typed, pasted or added
    closingStays,  // a run's entry is neither moved nor copied: the SIG commands rebuild it
    wholeClosing,  // a run's entry goes only with its closing, every entry of its day
};

/// The rule: a change of that kind, on the SIG journal or another, to an entry a SIG run wrote
/// or not (for add, the entry added).
velGateAnswer velEntryGate(bool sigJournal, bool runEntry, velEntryChange change);

/// The refusal of a cut or a copy of a run's entry, named by its description and day;
/// translated.
wxString velClosingStaysMessage(const wxString& entry, const wxDateTime& day);

/// The question before a run's entry is deleted: the whole closing of the exercise (its year)
/// on that day, of so many entries, goes; translated.
wxString velWholeClosingQuestion(const wxString& entry, const wxDateTime& day, size_t entries);
/// Its caption; translated.
wxString velWholeClosingCaption();
