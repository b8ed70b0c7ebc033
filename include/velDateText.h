// Dates as the program's date pickers show them and as the user types them, and the messages
// that name them.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <optional>

/// The format the date pickers show and read dates in: the interface locale's short date, the
/// year in four digits.
wxString velPickerDateFormat();

/// The date as the pickers show it (15/03/2026 in French); empty for the invalid date.
wxString velDateAsShown(const wxDateTime& date);

/// The year that the digits of an imported date name: two digits 00 to 29 are 2000 to 2029 and
/// 30 to 99 are 1930 to 1999; four digits their year from 1900 to 2199. Nothing for other
/// digits or counts. Typed dates read two digits near a year instead (velReadYearNear).
std::optional<int> velReadYear(const wxString& digits);

/// The year that typed digits name, two digits read as the year nearest nearYear (49 years
/// after it at most, 50 before: 30 is 2030 near 2025, 80 is 1980); otherwise as velReadYear.
std::optional<int> velReadYearNear(const wxString& digits, int nearYear);

/// The day that the whole text names in the pickers' format, at 00:00, its year read by
/// velReadYearNear. Nothing for a text that names no day of the calendar (31/02/2025), stops
/// short of a date or goes on past it.
std::optional<wxDateTime> velReadTypedDate(const wxString& text, int nearYear);

/// The year that a typed date's two digits of a year are read near: the one its field gives
/// (its entry's), else that of the date the field showed, else the period's.
int velTypedYearNear(std::optional<int> fieldYear, const wxDateTime& shown);

/// The order the pickers read a date in, in words of the interface's language, as the
/// pickers' format puts them: "month/day/year" in English, "jour/mois/année" in French.
wxString velPickerDateOrder();

/// The message, translated, telling that the text typed in the field names no date and is kept
/// there to be corrected, and the order dates are typed in.
wxString velNoDateMessage(const wxString& field, const wxString& text);

/// The warning, translated, that a due date falls before its entry's date and is kept; both
/// dates as the pickers show them.
wxString velDueBeforeEntryMessage(const wxDateTime& due, const wxDateTime& entryDate);
