#include "veljournal/velLineDate.h"

#include <wx/wxcrt.h>

namespace
{
bool velIsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool velIsBlankChar(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

bool velIsSeparator(wxUniChar c)
{
    return c == '-' || c == '/' || c == '.' || velIsBlankChar(c);
}

// Reads the digits at `at`; their count, 0 when none.
size_t velReadGroup(const wxString& text, size_t& at, long* value)
{
    const size_t start = at;
    long read = 0;
    while (at < text.length() && velIsDigit(text[at]))
    {
        // More than four digits is no number of a date: the value no longer counts.
        if (at - start < 5)
            read = read * 10 + long(text[at].GetValue() - '0');
        ++at;
    }
    *value = read;
    return at - start;
}

bool velSkipSeparators(const wxString& text, size_t& at)
{
    const size_t start = at;
    while (at < text.length() && velIsSeparator(text[at]))
        ++at;
    return at > start;
}

// Whether the text holds a letter: month or day names make it a date for the free-form
// parsers.
bool velHasLetter(const wxString& text)
{
    for (const wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

bool velIsRealDay(long year, long month, long day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), int(year));
}

// The three numbers at the start of a text, and their shape.
struct velDateNumbers
{
    velNumericDate kind = velNumericDate::refused;
    long numbers[3] = {0, 0, 0};
    bool yearFirst = false; // 2025-03-15
    bool yearLast = false;  // 15/03/2025 or 03/15/2025
};

velDateNumbers velSplitDate(const wxString& text)
{
    velDateNumbers date;
    size_t at = 0;
    while (at < text.length() && velIsBlankChar(text[at]))
        ++at;
    const bool signed_ = at < text.length() && (text[at] == '-' || text[at] == '+');
    if (signed_)
        ++at;
    size_t digits[3] = {0, 0, 0};
    digits[0] = velReadGroup(text, at, &date.numbers[0]);
    size_t groups = digits[0] > 0 ? 1 : 0;
    // Two numbers with separators between them begin a numeric date.
    while (groups > 0 && groups < 3)
    {
        size_t next = at;
        if (!velSkipSeparators(text, next) || next == text.length() || !velIsDigit(text[next]))
            break;
        at = next;
        digits[groups] = velReadGroup(text, at, &date.numbers[groups]);
        ++groups;
    }
    if (groups < 2 && velHasLetter(text))
        date.kind = velNumericDate::none;
    else if (!signed_ && groups == 3)
    {
        date.kind = velNumericDate::read;
        date.yearFirst = digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2;
        date.yearLast = digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4;
    }
    return date;
}
} // namespace

velNumericDate velReadNumericDate(const wxString& text, velDayOrder order, wxDateTime* day,
                                  bool* yearFirst)
{
    const velDateNumbers date = velSplitDate(text);
    if (date.kind != velNumericDate::read)
        return date.kind;
    long year = 0, month = 0, dayOfMonth = 0;
    if (date.yearFirst)
    {
        year = date.numbers[0];
        month = date.numbers[1];
        dayOfMonth = date.numbers[2];
    }
    else if (date.yearLast)
    {
        const bool monthFirst = order == velDayOrder::monthFirst;
        year = date.numbers[2];
        month = monthFirst ? date.numbers[0] : date.numbers[1];
        dayOfMonth = monthFirst ? date.numbers[1] : date.numbers[0];
    }
    if (!velIsRealDay(year, month, dayOfMonth))
        return velNumericDate::refused;
    day->Set(wxDateTime::wxDateTime_t(dayOfMonth), wxDateTime::Month(month - 1), int(year));
    *yearFirst = date.yearFirst;
    return velNumericDate::read;
}

void velDayOrderFinder::count(const wxString& text, size_t line)
{
    const velDateNumbers date = velSplitDate(text);
    if (date.kind != velNumericDate::read || !date.yearLast)
        return;
    const long first = date.numbers[0];
    const long second = date.numbers[1];
    const long year = date.numbers[2];
    const bool dayFirstReal = velIsRealDay(year, second, first);
    const bool monthFirstReal = velIsRealDay(year, first, second);
    if (!dayFirstReal && !monthFirstReal)
        return; // refused as no real day, whatever the order
    m_found = true;
    // Only one order reads a number above 12 as a day.
    if (dayFirstReal && !monthFirstReal && m_dayFirst.line == 0)
        m_dayFirst = {line, text};
    else if (monthFirstReal && !dayFirstReal && m_monthFirst.line == 0)
        m_monthFirst = {line, text};
}
