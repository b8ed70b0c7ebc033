// The opening balance's place among the exercises: the one answer every reader of its moment
// asks (the ledger's filing, the exercise starts and length, the statements' columns, the
// day a new entry takes).
//
// An opening of balance-sheet accounts only is the position at the start of the exercise it
// opens: its own year's when dated within it (its first day included), the next year's when
// dated 31 December; its lines are filed as on the eve of that exercise. An opening that
// carries accounts of classes 6 to 8 is books taken over within a year: the position on its
// day, not an exercise's start; its lines are filed at its own moment, among the exercise's
// movements, and the document holds the start of the exercises after it only.
#pragma once

#include "velOperation.h"

#include <wx/datetime.h>
#include <wx/xml/xml.h>

class velOpeningBalance
{
public:
    /// No opening balance: every exercise's start counts as held, nothing is moved.
    velOpeningBalance() = default;
    /// An opening at that moment (23:00 of its day); takeover: it carries income accounts.
    /// Explicit: a date is not an opening, whose kind it would silently drop.
    explicit velOpeningBalance(const wxDateTime& moment, bool takeover = false)
        : m_moment(moment), m_takeover(takeover)
    {
    }
    /// The opening of a "balance" element: its "date" at 23:00 (invalid, with the date
    /// reader's message, when missing or unreadable) and whether a "debit" or "credit" line is
    /// on an account of classes 6 to 8.
    static velOpeningBalance read(const wxXmlNode& balance);

    const wxDateTime& moment() const { return m_moment; }
    bool takesOver() const { return m_takeover; }

    /// The year of the exercise whose start the opening is; 0 for books taken over, or
    /// without a valid moment.
    int openedExercise() const;
    /// Whether the document holds the start of that year's exercise: the exercise the opening
    /// opens and every later one (with books taken over, the exercises after the takeover's).
    /// Without a valid moment nothing is known against it: true.
    bool holdsExerciseStart(int year) const;
    /// Why the TAFIRE of that year's exercise is not drawn up although the books reach into
    /// it: the books are taken over during it (dated after its first day), or on its first
    /// day by an opening that carries income accounts; none for any other year or opening.
    enum class Takeover
    {
        none,
        duringExercise,
        onFirstDay
    };
    Takeover takeoverOf(int year) const;
    /// The moment by which the opening's lines are filed among the exercise lists: 23:00 on
    /// the eve of the exercise it opens, else (taken over, dated 31 December, invalid) its own.
    wxDateTime filingMoment() const;
    /// The lists besides the list of every account that its lines go to, by the exercise
    /// starts of the period in force.
    velAccountLists::ListSet lists() const;
    /// The start of that year's exercise: the opening's moment when it opens the exercise in
    /// that year (or is dated 31 December of it), else 1 January 00:00; books taken over
    /// within a year leave the year's calendar start.
    wxDateTime exerciseStart(int year) const;
    /// Whether an entry at that moment is counted: not before the opening's moment.
    bool counts(const wxDateTime& date) const;
    /// The moment a date takes: the opening's moment for a date on its day but earlier, so
    /// that it is counted; any other date as it is.
    wxDateTime dayMoment(const wxDateTime& date) const;

private:
    wxDateTime m_moment;
    bool m_takeover = false;
};
