// The period of the reports and the three exercises N, N-1 and N-2 that the working date fixes.
// The values themselves are program-wide (velGlobals.h); these functions are their only writers
// besides the start-up.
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

enum class velDateChange
{
    Refused,  ///< earlier than the opening balance: warning logged, nothing changed
    SameYear, ///< the working date moved within the exercise year
    NewYear   ///< the working date moved into another exercise year
};

/// An end date chosen by the user: refused before the opening balance (a period would start
/// before the books do), else the working date.
velDateChange velChangeWorkingDate(const wxDateTime& date, const wxDateTime& openingBalance);

/// A start date chosen by the user: refused (false, warning logged) before the opening balance,
/// else velUserStartDate. The exercises do not depend on it.
bool velChangeStartDate(const wxDateTime& date, const wxDateTime& openingBalance);
