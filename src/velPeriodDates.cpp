#include "velPeriodDates.h"

#include "velConvert.h"
#include "velDateText.h"
#include "velGlobals.h"
#include "velOperation.h"
#include "velTranslate.h"

#include <wx/log.h>

namespace
{
// Weeks per month: a year of 52 weeks is 12 months.
const double velWeeksPerMonth = 13.0 / 3.0;

wxString velYearText(int year)
{
    return wxString::Format("%d", year);
}

wxDateTime velDayOf(const wxDateTime& date)
{
    return date.IsValid() ? date.GetDateOnly() : date;
}
} // namespace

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
    if (velIsBefore(date, openingBalance) && !velBeforeOpeningDay(date, openingBalance))
        return openingBalance;
    return date;
}

wxDateTime velEndOfDay(const wxDateTime& date)
{
    if (!date.IsValid())
        return date;
    wxDateTime end = date;
    end.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return end;
}

long velWholeWeeks(const wxDateTime& from, const wxDateTime& to)
{
    const wxLongLong ms = (to - from).GetMilliseconds();
    return static_cast<long>(ms.GetValue() / 1000 / 60 / 60 / 24 / 7);
}

double velExerciseLengthMonths(const wxDateTime& start, int year)
{
    const wxDateTime end(31, wxDateTime::Dec, year, 23, 59, 59, 999);
    return static_cast<double>(velWholeWeeks(start, end)) / velWeeksPerMonth;
}

int velDeriveExerciseStarts(const wxDateTime& workingDate, const wxDateTime& openingBalance)
{
    const int year = workingDate.GetYear();
    velPreviousExercise2Start = wxDateTime(1, wxDateTime::Jan, year - 2);
    velPreviousExerciseStart = wxDateTime(1, wxDateTime::Jan, year - 1);
    velExerciseStart = wxDateTime(1, wxDateTime::Jan, year);
    if (openingBalance.IsValid() && openingBalance.GetYear() == year)
        velExerciseStart = openingBalance;
    return year;
}

bool velSetWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance)
{
    velUserLimitDate = date;
    const int year = velDeriveExerciseStarts(date, openingBalance);
    const wxString current = velYearText(year);
    const bool newYear = current != velCurrentExercise;
    velCurrentExercise = current;
    velPreviousExercise = velYearText(year - 1);
    velPreviousExercise2 = velYearText(year - 2);
    // Counted to the year's last millisecond whoever sets the date, so that one exercise keeps
    // one length.
    velExerciseMonths = velExerciseLengthMonths(velExerciseStart, year);
    return newYear;
}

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

velDateChange velChangeWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance)
{
    if (velRefusedWorkingDate(date, openingBalance))
        return velDateChange::Refused;
    return velSetWorkingDate(date, openingBalance) ? velDateChange::NewYear
                                                   : velDateChange::SameYear;
}

bool velChangeStartDate(const wxDateTime& date, const wxDateTime& openingBalance)
{
    if (velRefusedStartDate(date, openingBalance))
        return false;
    velUserStartDate = date;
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
    const velPeriodBounds current{velUserStartDate, velUserLimitDate};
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
                               const wxDateTime& openingBalance)
{
    velPeriodChange change;
    velPeriodBounds period;
    if (!velAskedPeriod(cause, asked, openingBalance, &period))
        return change;
    change.applied = true;
    change.startMoved = !period.start.IsEqualTo(velUserStartDate);
    change.endMoved = !period.end.IsEqualTo(velUserLimitDate);
    velUserStartDate = period.start;
    // The exercises are derived again whatever moved: N may start at the opening balance.
    change.newYear = velSetWorkingDate(period.end, openingBalance);
    return change;
}

velWorkingDateCut::velWorkingDateCut() : m_saved(velUserLimitDate) {}

velWorkingDateCut::~velWorkingDateCut()
{
    restore();
}

void velWorkingDateCut::cut(const wxDateTime& date)
{
    velUserLimitDate = date;
}

void velWorkingDateCut::restore()
{
    velUserLimitDate = m_saved;
}
