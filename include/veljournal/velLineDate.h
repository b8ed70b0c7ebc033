// The numeric dates of import lines, read by their shape; the toolkit's free-form parsers
// would read a day that does not exist as another day (2025/02/30 as a day of year 30).
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

/// Which of the two numbers before a four-digit year is the day: one order per file.
enum class velDayOrder
{
    dayFirst,   // 03/04/2025 is 3 April
    monthFirst, // 03/04/2025 is 4 March
};

/// What velReadNumericDate made of a text.
enum class velNumericDate
{
    none,    // not a numeric date: month or day names, words
    refused, // numeric, but no real day in a four-digit year
    read,    // the day, at 00:00 local time
};

/// Reads a text that begins with numbers as a date (blanks before it allowed):
///   year-month-day     2025-03-15, 2025/3/5, 2025.03.15
///   day and month      15/03/2025, 03.04.2025, 4-3-2025: in the file's order
/// The numbers are separated by "-", "/", ".", blanks or a run of them; the year has four
/// digits (0001 to 9999), the day and month one or two. What follows the three numbers
/// (a time, "T10:30:00") is not read. A text of digits and signs only that is none of these
/// is refused, as is a date with a sign. On read, *day holds the day, unchanged otherwise;
/// *yearFirst tells the first shape.
velNumericDate velReadNumericDate(const wxString& text, velDayOrder order, wxDateTime* day,
                                  bool* yearFirst);

/// The order of a file's day-and-month dates, found from all its lines before any is read.
/// Only a real day in some order counts: 13/05/2025 proves day first, 05/13/2025 month first,
/// 03/04/2025 nothing; year-first dates, six digits and words are not counted.
class velDayOrderFinder
{
public:
    /// Counts the date text of the line of that number.
    void count(const wxString& text, size_t line);

    /// Whether some line had a day and a month before a four-digit year.
    bool found() const { return m_found; }
    /// Whether some lines prove day first and others month first: no order reads the file.
    bool conflicting() const { return m_dayFirst.line != 0 && m_monthFirst.line != 0; }
    /// Day first unless a line proves month first and none day first.
    velDayOrder order() const
    {
        return m_monthFirst.line != 0 && m_dayFirst.line == 0 ? velDayOrder::monthFirst
                                                              : velDayOrder::dayFirst;
    }

    /// The first line that proves that order, and its date text; line 0 when none does.
    struct velProof
    {
        size_t line = 0;
        wxString text;
    };
    const velProof& dayFirstProof() const { return m_dayFirst; }
    const velProof& monthFirstProof() const { return m_monthFirst; }

private:
    bool m_found = false;
    velProof m_dayFirst;
    velProof m_monthFirst;
};
