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
} // namespace

velNumericDate velReadNumericDate(const wxString& text, wxDateTime* day, bool* yearFirst)
{
    size_t at = 0;
    while (at < text.length() && velIsBlankChar(text[at]))
        ++at;
    const bool signed_ = at < text.length() && (text[at] == '-' || text[at] == '+');
    if (signed_)
        ++at;
    long numbers[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    digits[0] = velReadGroup(text, at, &numbers[0]);
    size_t groups = digits[0] > 0 ? 1 : 0;
    // Two numbers with separators between them begin a numeric date.
    while (groups > 0 && groups < 3)
    {
        size_t next = at;
        if (!velSkipSeparators(text, next) || next == text.length() || !velIsDigit(text[next]))
            break;
        at = next;
        digits[groups] = velReadGroup(text, at, &numbers[groups]);
        ++groups;
    }
    if (groups < 2 && velHasLetter(text))
        return velNumericDate::none;
    if (signed_ || groups < 3)
        return velNumericDate::refused;

    const bool ymd = digits[0] == 4 && digits[1] <= 2 && digits[2] <= 2;
    const bool endsWithYear = digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4;
    long year = 0, month = 0, dayOfMonth = 0;
    if (ymd)
    {
        year = numbers[0];
        month = numbers[1];
        dayOfMonth = numbers[2];
    }
    else if (endsWithYear)
    {
        // As the import has always read them: 03/04/2025 is 4 March, 13/04/2025 13 April.
        const bool monthFirst = numbers[0] <= 12;
        year = numbers[2];
        month = monthFirst ? numbers[0] : numbers[1];
        dayOfMonth = monthFirst ? numbers[1] : numbers[0];
    }
    if (!velIsRealDay(year, month, dayOfMonth))
        return velNumericDate::refused;
    day->Set(wxDateTime::wxDateTime_t(dayOfMonth), wxDateTime::Month(month - 1), int(year));
    *yearFirst = ymd;
    return velNumericDate::read;
}
