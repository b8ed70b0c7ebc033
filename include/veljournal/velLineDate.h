// The numeric dates of import lines, read by their shape; the toolkit's free-form parsers
// would read a day that does not exist as another day (2025/02/30 as a day of year 30).
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

/// What velReadNumericDate made of a text.
enum class velNumericDate
{
    none,    // not a numeric date: month or day names, words
    refused, // numeric, but no real day in a four-digit year
    read,    // the day, at 00:00 local time
};

/// Reads a text that begins with numbers as a date (blanks before it allowed):
///   year-month-day     2025-03-15, 2025/3/5, 2025.03.15
///   month-day-year     03/04/2025 (4 March), 12-25-2025: the first number is at most 12
///   day-month-year     15/03/2025, 13.01.2025: the first number is 13 or more
/// The numbers are separated by "-", "/", ".", blanks or a run of them; the year has four
/// digits (0001 to 9999), the day and month one or two. What follows the three numbers
/// (a time, "T10:30:00") is not read. A text of digits and signs only that is none of these
/// is refused, as is a date with a sign. On read, *day holds the day, unchanged otherwise;
/// *yearFirst tells the first shape.
velNumericDate velReadNumericDate(const wxString& text, wxDateTime* day, bool* yearFirst);
