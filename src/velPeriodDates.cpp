#include "velPeriodDates.h"

#include "velGlobals.h"

namespace
{
wxDateTime velFirstOfJanuary(int year)
{
    return wxDateTime(1, wxDateTime::Jan, year, 0, 0, 0, 0);
}
} // namespace

wxDateTime velEndOfDay(const wxDateTime& date)
{
    if (!date.IsValid())
        return date;
    wxDateTime end = date;
    end.SetHour(23).SetMinute(59).SetSecond(59).SetMillisecond(999);
    return end;
}

void velDeriveExerciseStarts(const wxDateTime& firstBalanceDate)
{
    const int year = velUserLimitDate.GetYear();
    velPreviousExercise2Start = velFirstOfJanuary(year - 2);
    velPreviousExerciseStart = velFirstOfJanuary(year - 1);
    velExerciseStart = velFirstOfJanuary(year);
    if (firstBalanceDate.IsValid() && firstBalanceDate.GetYear() == year)
        velExerciseStart = firstBalanceDate;
}

void velSetExerciseYears()
{
    const int year = velUserLimitDate.GetYear();
    velCurrentExercise = wxString::Format("%d", year);
    velPreviousExercise = wxString::Format("%d", year - 1);
    velPreviousExercise2 = wxString::Format("%d", year - 2);
    const wxDateTime end(31, wxDateTime::Dec, year, 23, 59, 59, 999);
    // Whole weeks: each division truncates.
    const wxLongLong milliseconds = (end - velExerciseStart).GetMilliseconds();
    const long long weeks = milliseconds.GetValue() / 1000 / 60 / 60 / 24 / 7;
    velExerciseMonths = double(weeks) / (13.0 / 3.0);
}
