// The period of the reports and the three exercises N, N-1 and N-2 that the working date fixes.
// The values are program-wide and read through the accessors below; velPeriodDates.cpp keeps
// them, and the program sets them through velApplyPeriod only (velWorkingDateCut moves the
// working date for a run). The main window's velFrame::changePeriod applies a period the user
// chose and tells the modules' posting states (velPostingState) of it.
#pragma once

#include "velOpeningBalance.h"

#include <wx/datetime.h>
#include <wx/string.h>

/// The start of the period.
const wxDateTime& velUserStartDate();
/// The working date: the end of the period.
const wxDateTime& velUserLimitDate();
/// The starts of exercises N, N-1 and N-2.
const wxDateTime& velExerciseStart();
const wxDateTime& velPreviousExerciseStart();
const wxDateTime& velPreviousExercise2Start();
/// The years of exercises N, N-1 and N-2 as text ("2025"); empty until a period is set.
const wxString& velCurrentExercise();
const wxString& velPreviousExercise();
const wxString& velPreviousExercise2();
/// The length of exercise N in months.
int velExerciseMonths();

/// Every value of the period, as the accessors above give them.
struct velPeriodValues
{
    wxDateTime userStartDate;
    wxDateTime userLimitDate;
    wxDateTime exerciseStart;
    wxDateTime previousExerciseStart;
    wxDateTime previousExercise2Start;
    wxString currentExercise;
    wxString previousExercise;
    wxString previousExercise2;
    int exerciseMonths = 0;
};

/// A copy of the period's values as they stand.
velPeriodValues velCurrentPeriodValues();

// Defined by the tests' sources alone (tests/support/velPeriodForTests.h).
struct velPeriodForTests;

/// The period's one copy, written as it stands by the tests only: the program sets the period
/// through velApplyPeriod.
class velPeriodStore
{
    friend struct velPeriodForTests;
    /// The one copy, made on first use.
    static velPeriodValues& values();
};

/// The last instant (23:59:59.999) of the date's day, in local time.
wxDateTime velEndOfDay(const wxDateTime& date);

/// The length in months of an exercise that starts at the date and ends with the year: its
/// calendar months to December, the start's month counted whole whatever its day and time of
/// day (local time); 0 for a start after the year.
int velExerciseLengthMonths(const wxDateTime& start, int year);

/// Whether the date's day comes before the opening balance's day. The balance is held at 23:00
/// of its day while a picker gives 00:00: a date on the balance's own day is not before it.
bool velBeforeOpeningDay(const wxDateTime& date, const wxDateTime& openingBalance);

/// The value date of an entry given the date: the date itself from the opening balance's moment
/// on, else that moment (an entry before its balance is neither shown nor posted). A day before
/// the balance's day is said with a warning; the balance's own day is taken as it is.
wxDateTime velEntryValueDate(const wxDateTime& date, const wxDateTime& openingBalance);

/// The opening balance's moment for a date on its day but before it, else the date itself:
/// what an entry of the opening day is given, silently, so that it is posted.
wxDateTime velOpeningDayMoment(const wxDateTime& date, const wxDateTime& openingBalance);

/// How a new entry given a day before the opening balance's day is dated.
enum class velEarlyEntryDay
{
    Kept,    ///< that day: the ledger leaves the entry out (an import counts such entries)
    Opening, ///< the balance's moment; the caller says so in its own words
    Warned,  ///< the balance's moment, with the warning of a typed date
};

/// The value date of a new entry, or of an entry given a new day, from the date it is given
/// (the working date, a day typed, pasted or imported): on the opening balance's day before
/// its moment, that moment, so that the entry is counted after the balance (in the balance's
/// year, also for a balance of 31 December); from the moment on, the date itself; a day before
/// the balance's day as early says. Without a balance (invalid), the date itself.
wxDateTime velNewEntryDate(const wxDateTime& date, const wxDateTime& openingBalance,
                           velEarlyEntryDay early);

/// True, with the user's warning logged, when an end date's day comes before the opening
/// balance's: a period would end before the books start.
bool velRefusedWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance);
/// The same for a start date, with the start's own warning.
bool velRefusedStartDate(const wxDateTime& date, const wxDateTime& openingBalance);

/// A period's two dates.
struct velPeriodBounds
{
    wxDateTime start;
    wxDateTime end;
};

/// Whether the period lies within one exercise (a day's exercise is its calendar year) and its
/// start's day is not after its end's.
bool velWithinOneExercise(const wxDateTime& start, const wxDateTime& end);

/// The period once the user set one of its dates (the start when startSet, else the end). When
/// the two would leave one exercise or run backwards, the other date follows: the end to the
/// last day of the start's exercise, the start to the first day of the end's exercise, never
/// before the opening balance's day. A date that follows is a day at 00:00, as a picker gives
/// it; the date set, and a period that needs nothing, stay as they are.
velPeriodBounds velFollowPeriod(const velPeriodBounds& period, bool startSet,
                                const wxDateTime& openingBalance);

/// True, with the user's warning naming both dates, when two dates chosen together do not lie
/// within one exercise or run backwards.
bool velRefusedPeriod(const wxDateTime& start, const wxDateTime& end);

/// What sets the period.
enum class velPeriodCause
{
    StartUp,      ///< the program starts: today, unchecked
    Chosen,       ///< dates the user chose: a refused one is said and changes nothing
    NewWindow,    ///< a main window opens its document: silent
    OpeningMoved, ///< the current module's opening balance changed: silent
};

/// What velApplyPeriod did.
struct velPeriodChange
{
    bool applied = false;    ///< false: refused, nothing changed
    bool startMoved = false; ///< velUserStartDate changed
    bool endMoved = false;   ///< velUserLimitDate changed
    bool newYear = false;    ///< the year of exercise N changed
};

/// The period of the day the moment falls on: from its 00:00 to the moment.
velPeriodBounds velTodaysPeriod(const wxDateTime& now);

/// Sets the period and derives the exercises from its end and the opening balance (none
/// without a module; exercise N starts where velOpeningBalance::exerciseStart says). What is asked depends on the cause:
/// | cause        | asked                           | period set                              |
/// |--------------|---------------------------------|-----------------------------------------|
/// | StartUp      | today's period                  | as asked                                |
/// | Chosen       | the dates chosen, invalid: kept | refused before the opening balance's    |
/// |              |                                 | day, or a pair outside one exercise;    |
/// |              |                                 | one date alone takes the other along    |
/// | NewWindow    | today's period                  | the period in force when it starts on   |
/// |              |                                 | or after the opening day, else today's  |
/// | OpeningMoved | nothing                         | the start not before the opening day    |
/// Whatever the cause, a period set lies within one exercise and, with a module, starts on or
/// after the opening balance's day; the date the user set, or the start, is kept, the other
/// date follows (velFollowPeriod).
velPeriodChange velApplyPeriod(velPeriodCause cause, const velPeriodBounds& asked,
                               const velOpeningBalance& opening);

/// The working date of a run that reads the book cut at other days (the management balances'
/// year ends) without changing the period: cut() sets it for the run, restore() or the end of
/// the object's life gives the period's own end back, but only while the working date is still
/// the one cut: a period set meanwhile stays. Start and exercises are not touched.
class velWorkingDateCut
{
public:
    velWorkingDateCut();
    ~velWorkingDateCut();
    velWorkingDateCut(const velWorkingDateCut&) = delete;
    velWorkingDateCut& operator=(const velWorkingDateCut&) = delete;
    void cut(const wxDateTime& date);
    void restore();
    /// The period's own end, as it was when the run began.
    const wxDateTime& periodEnd() const { return m_saved; }

private:
    wxDateTime m_saved;
    wxDateTime m_cut;
    bool m_isCut = false;
};
