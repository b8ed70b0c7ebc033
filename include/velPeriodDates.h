// The period and the three exercises N, N-1 and N-2, derived from the program-wide working
// date (velUserLimitDate); the values themselves are in velGlobals.h.
#pragma once

#include <wx/datetime.h>

/// The last instant (23:59:59.999) of the date's day, in local time.
wxDateTime velEndOfDay(const wxDateTime& date);

/// Sets velPreviousExercise2Start, velPreviousExerciseStart and velExerciseStart to 1 January
/// 00:00 of the working date's year minus two, minus one and of that year; exercise N starts
/// at the opening-balance date instead when that is a valid date of the same year.
void velDeriveExerciseStarts(const wxDateTime& firstBalanceDate);

/// Sets velCurrentExercise, velPreviousExercise and velPreviousExercise2 to the working
/// date's year and the two before, and velExerciseMonths to the whole weeks from the start of
/// exercise N to 31 December 23:59:59.999 of that year, divided by 13/3.
void velSetExerciseYears();
