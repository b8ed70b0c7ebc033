#include "velPeriodDates.h"

#include "velConvert.h"
#include "velDateText.h"
#include "velGlobals.h"
#include "velOpeningBalance.h"
#include "velOperation.h"
#include "velTranslate.h"

#include <wx/log.h>

namespace
{
// The one copy of the period. Made on first use, so that a static of another file may read it
// while the program's statics are made (the start-up time, the clipboard entry).
velPeriodValues& velPeriod()
{
    static velPeriodValues values = [] {
        const wxDateTime now = wxDateTime::UNow();
        velPeriodValues start;
        start.userStartDate = start.userLimitDate = now;
        start.exerciseStart = start.previousExerciseStart = start.previousExercise2Start = now;
        start.exerciseMonths = 20;
        return start;
    }();
    return values;
}

wxString velYearText(int year)
{
    return wxString::Format("%d", year);
}

wxDateTime velDayOf(const wxDateTime& date)
{
    return date.IsValid() ? date.GetDateOnly() : date;
}

bool velSameMoment(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() == b.IsValid() && (!a.IsValid() || a.IsEqualTo(b));
}
} // namespace

const wxDateTime& velUserStartDate()
{
    return velPeriod().userStartDate;
}

const wxDateTime& velUserLimitDate()
{
    return velPeriod().userLimitDate;
}

const wxDateTime& velExerciseStart()
{
    return velPeriod().exerciseStart;
}

const wxDateTime& velPreviousExerciseStart()
{
    return velPeriod().previousExerciseStart;
}

const wxDateTime& velPreviousExercise2Start()
{
    return velPeriod().previousExercise2Start;
}

const wxString& velCurrentExercise()
{
    return velPeriod().currentExercise;
}

const wxString& velPreviousExercise()
{
    return velPeriod().previousExercise;
}

const wxString& velPreviousExercise2()
{
    return velPeriod().previousExercise2;
}

int velExerciseMonths()
{
    return velPeriod().exerciseMonths;
}

velPeriodValues velCurrentPeriodValues()
{
    return velPeriod();
}

velPeriodValues& velPeriodStore::values()
{
    return velPeriod();
}

bool velBeforeOpeningDay(const wxDateTime& date, const wxDateTime& openingBalance)
{
    return velIsBefore(velDayOf(date), velDayOf(openingBalance));
}

wxDateTime velEntryValueDate(const wxDateTime& date, const wxDateTime& openingBalance)
{
    if (!velBeforeOpeningDay(date, openingBalance))
        return velOpeningDayMoment(date, openingBalance);
    wxLogWarning("%s", velTranslate("The date, you've entered (") + velDateAsShown(date) +
                           velTranslate(")is earlier than the first balance's one (") +
                           velDateAsShown(openingBalance) +
                           velTranslate("). The first balance's date has been retained for "
                                        "this journal entry."));
    return openingBalance;
}

wxDateTime velOpeningDayMoment(const wxDateTime& date, const wxDateTime& openingBalance)
{
    return velOpeningBalance(openingBalance).dayMoment(date);
}

wxDateTime velNewEntryDate(const wxDateTime& date, const wxDateTime& openingBalance,
                           velEarlyEntryDay early)
{
    if (!velBeforeOpeningDay(date, openingBalance))
        return velOpeningDayMoment(date, openingBalance);
    switch (early)
    {
    case velEarlyEntryDay::Kept:
        return date;
    case velEarlyEntryDay::Opening:
        return openingBalance;
    case velEarlyEntryDay::Warned:
        break;
    }
    return velEntryValueDate(date, openingBalance);
}

wxDateTime velEndOfDay(const wxDateTime& date)
{
    if (!date.IsValid())
        return date;
    wxDateTime end = date;
    end.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return end;
}

int velExerciseLengthMonths(const wxDateTime& start, int year)
{
    if (!start.IsValid())
        return 0;
    const int months = (year - start.GetYear()) * 12 + 12 - int(start.GetMonth());
    return months > 0 ? months : 0;
}

namespace
{
// Sets the starts of exercises N, N-1 and N-2 for the working date's year Y (local time): 1
// January 00:00 of Y, Y-1 and Y-2; N starts where the opening balance says. Returns Y.
int velDeriveExerciseStarts(const wxDateTime& workingDate, const velOpeningBalance& opening)
{
    velPeriodValues& period = velPeriod();
    const int year = workingDate.GetYear();
    period.previousExercise2Start = wxDateTime(1, wxDateTime::Jan, year - 2);
    period.previousExerciseStart = wxDateTime(1, wxDateTime::Jan, year - 1);
    period.exerciseStart = opening.exerciseStart(year);
    return year;
}

// Makes the date the working date: the exercise starts, years and length follow. True when
// the year of exercise N changed.
bool velSetWorkingDate(const wxDateTime& date, const velOpeningBalance& opening)
{
    velPeriodValues& period = velPeriod();
    period.userLimitDate = date;
    const int year = velDeriveExerciseStarts(date, opening);
    const wxString current = velYearText(year);
    const bool newYear = current != period.currentExercise;
    period.currentExercise = current;
    period.previousExercise = velYearText(year - 1);
    period.previousExercise2 = velYearText(year - 2);
    period.exerciseMonths = velExerciseLengthMonths(period.exerciseStart, year);
    return newYear;
}
} // namespace

bool velRefusedWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance)
{
    if (!velBeforeOpeningDay(date, openingBalance))
        return false;
    wxLogWarning("%s", velTranslate("The date, you've entered (") + velDateAsShown(date) +
                           velTranslate(")is earlier than the first balance's one (") +
                           velDateAsShown(openingBalance) +
                           velTranslate("). Please select a recent date."));
    return true;
}

bool velRefusedStartDate(const wxDateTime& date, const wxDateTime& openingBalance)
{
    if (!velBeforeOpeningDay(date, openingBalance))
        return false;
    wxLogWarning("%s", velTranslate(wxS("La date que vous avez choisi (")) +
                           velDateAsShown(date) +
                           velTranslate(wxS(") est antérieur à celle de la balance "
                                            "initiale (")) +
                           velDateAsShown(openingBalance) +
                           velTranslate(wxS("). Veuillez en choisir une plus récente.")));
    return true;
}

bool velWithinOneExercise(const wxDateTime& start, const wxDateTime& end)
{
    return start.GetYear() == end.GetYear() && !velIsBefore(velDayOf(end), velDayOf(start));
}

velPeriodBounds velFollowPeriod(const velPeriodBounds& period, bool startSet,
                                const wxDateTime& openingBalance)
{
    if (velWithinOneExercise(period.start, period.end))
        return period;
    velPeriodBounds followed = period;
    if (startSet)
    {
        followed.end = wxDateTime(31, wxDateTime::Dec, period.start.GetYear());
        return followed;
    }
    followed.start = wxDateTime(1, wxDateTime::Jan, period.end.GetYear());
    // The opening balance's day is the first a period may start on.
    if (openingBalance.IsValid() && velIsBefore(followed.start, velDayOf(openingBalance)))
        followed.start = velDayOf(openingBalance);
    return followed;
}

bool velRefusedPeriod(const wxDateTime& start, const wxDateTime& end)
{
    if (velWithinOneExercise(start, end))
        return false;
    // TRANSLATORS: the period's start, then its end, as the pickers show them.
    wxLogWarning("%s", wxString::Format(velTranslate("The period from %s to %s does not lie "
                                                     "within one exercise: its two dates must "
                                                     "be in the same year, the start not after "
                                                     "the end."),
                                        velDateAsShown(start), velDateAsShown(end)));
    return true;
}

velPeriodBounds velTodaysPeriod(const wxDateTime& now)
{
    return {velDayOf(now), now};
}

namespace
{
// The period to set, or false when the user's choice is refused (said).
bool velAskedPeriod(velPeriodCause cause, const velPeriodBounds& asked,
                    const wxDateTime& openingBalance, velPeriodBounds* period)
{
    const velPeriodBounds current{velUserStartDate(), velUserLimitDate()};
    switch (cause)
    {
    case velPeriodCause::StartUp:
        *period = asked;
        return true;
    case velPeriodCause::Chosen:
    {
        // Both dates are checked before either is applied: a refused one changes nothing.
        if ((asked.start.IsValid() && velRefusedStartDate(asked.start, openingBalance)) ||
            (asked.end.IsValid() && velRefusedWorkingDate(asked.end, openingBalance)) ||
            (asked.start.IsValid() && asked.end.IsValid() &&
             velRefusedPeriod(asked.start, asked.end)))
            return false;
        *period = {asked.start.IsValid() ? asked.start : current.start,
                   asked.end.IsValid() ? asked.end : current.end};
        // One date set: the other follows into the same exercise, as if typed.
        if (!asked.start.IsValid() || !asked.end.IsValid())
            *period = velFollowPeriod(*period, asked.start.IsValid(), openingBalance);
        return true;
    }
    case velPeriodCause::NewWindow:
        // The period of the window before, unless the new document's books start after it.
        *period = velBeforeOpeningDay(current.start, openingBalance) ? asked : current;
        break;
    case velPeriodCause::OpeningMoved:
        *period = current;
        break;
    }
    // Never before the books start; the end then follows into the start's exercise.
    if (velBeforeOpeningDay(period->start, openingBalance))
        period->start = velDayOf(openingBalance);
    *period = velFollowPeriod(*period, true, openingBalance);
    return true;
}
} // namespace

velPeriodChange velApplyPeriod(velPeriodCause cause, const velPeriodBounds& asked,
                               const velOpeningBalance& opening)
{
    const wxDateTime& openingBalance = opening.moment();
    velPeriodChange change;
    velPeriodBounds period;
    if (!velAskedPeriod(cause, asked, openingBalance, &period))
        return change;
    change.applied = true;
    change.startMoved = !period.start.IsEqualTo(velUserStartDate());
    change.endMoved = !period.end.IsEqualTo(velUserLimitDate());
    velPeriod().userStartDate = period.start;
    // The exercises are derived again whatever moved: N may start at the opening balance.
    change.newYear = velSetWorkingDate(period.end, opening);
    return change;
}

velWorkingDateCut::velWorkingDateCut() : m_saved(velUserLimitDate()) {}

velWorkingDateCut::~velWorkingDateCut()
{
    restore();
}

void velWorkingDateCut::cut(const wxDateTime& date)
{
    velPeriod().userLimitDate = date;
    m_cut = date;
    m_isCut = true;
}

void velWorkingDateCut::restore()
{
    // A working date set since the cut is the period's own now: it stays.
    if (m_isCut && velSameMoment(velUserLimitDate(), m_cut))
        velPeriod().userLimitDate = m_saved;
    m_isCut = false;
}
