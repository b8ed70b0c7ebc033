// The period of the reports and the three exercises N, N-1 and N-2 that the working date fixes.
// The values themselves are program-wide (velGlobals.h); this file alone writes them, and the
// program sets them through velApplyPeriod only. The main window's velFrame::changePeriod
// applies a period the user chose and tells the modules' posting states (velPostingState) of it.
#pragma once

#include <wx/datetime.h>

/// The last instant (23:59:59.999) of the date's day, in local time.
wxDateTime velEndOfDay(const wxDateTime& date);

/// Whole weeks from one moment to another: the signed difference in milliseconds divided by
/// 1000, 60, 60, 24 and 7 in turn, each division truncating.
long velWholeWeeks(const wxDateTime& from, const wxDateTime& to);

/// The length in months of an exercise that starts at the date and ends with the year (31
/// December, 23:59:59.999): its whole weeks divided by 13/3.
double velExerciseLengthMonths(const wxDateTime& start, int year);

/// Sets the starts of exercises N, N-1 and N-2 for the working date's year Y (local time): 1
/// January 00:00 of Y, Y-1 and Y-2; N starts at the opening balance instead when that is valid
/// and lies in Y. Returns Y.
int velDeriveExerciseStarts(const wxDateTime& workingDate, const wxDateTime& openingBalance);

/// Makes the date the working date: velUserLimitDate, the exercise starts, the exercise years
/// and the exercise length. True when the year of exercise N changed.
bool velSetWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance);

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

/// True, with the user's warning logged, when an end date's day comes before the opening
/// balance's: a period would end before the books start.
bool velRefusedWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance);
/// The same for a start date, with the start's own warning.
bool velRefusedStartDate(const wxDateTime& date, const wxDateTime& openingBalance);

enum class velDateChange
{
    Refused,  ///< earlier than the opening balance: warning logged, nothing changed
    SameYear, ///< the working date moved within the exercise year
    NewYear   ///< the working date moved into another exercise year
};

/// An end date chosen by the user: refused on a day before the opening balance's (a period
/// would start before the books do), else the working date.
velDateChange velChangeWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance);

/// A start date chosen by the user: refused (false, warning logged) on a day before the opening
/// balance's, else velUserStartDate. The exercises do not depend on it.
bool velChangeStartDate(const wxDateTime& date, const wxDateTime& openingBalance);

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

/// Sets the period and derives the exercises from its end and the opening balance (invalid
/// without a module). What is asked depends on the cause:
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
                               const wxDateTime& openingBalance);

/// The working date of a run that reads the book cut at other days (the management balances'
/// year ends) without changing the period: cut() sets it for the run, restore() or the end of
/// the object's life gives the period's own end back. Start and exercises are not touched.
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
};
