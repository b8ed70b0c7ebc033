#include "velDateText.h"

#include "velPeriodDates.h"
#include "velTranslate.h"

#include <wx/uilocale.h>

wxString velPickerDateFormat()
{
    // As the toolkit's generic picker takes it.
    wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
    format.Replace("%y", "%Y");
    return format;
}

wxString velDateAsShown(const wxDateTime& date)
{
    return date.IsValid() ? date.Format(velPickerDateFormat()) : wxString();
}

std::optional<int> velReadYear(const wxString& digits)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != wxString::npos)
        return std::nullopt;
    long year = 0;
    digits.ToLong(&year);
    if (digits.length() == 2)
        return int(year < 30 ? 2000 + year : 1900 + year);
    if (digits.length() == 4 && year >= 1900 && year <= 2199)
        return int(year);
    return std::nullopt;
}

std::optional<int> velReadYearNear(const wxString& digits, int nearYear)
{
    const std::optional<int> year = velReadYear(digits);
    if (!year || digits.length() != 2)
        return year;
    // The same two last digits in the century that puts them nearest.
    const int twoDigits = *year % 100;
    int near = nearYear - nearYear % 100 + twoDigits;
    if (near > nearYear + 49)
        near -= 100;
    else if (near < nearYear - 50)
        near += 100;
    return near;
}

namespace
{
// The run of digits at the text's position, at most max of them; empty when none.
wxString velDigitsAt(const wxString& text, size_t& at, size_t max)
{
    const size_t start = at;
    while (at < text.length() && at - start < max && text[at] >= '0' && text[at] <= '9')
        ++at;
    return text.substr(start, at - start);
}

// The day, month and year fields of the text in the format's order. False when the text does
// not follow the format to its end, or the format holds fields other than numbers.
bool velSplitDate(const wxString& text, const wxString& format, wxString* day,
                  wxString* month, wxString* year)
{
    size_t at = 0;
    for (size_t i = 0; i < format.length(); ++i)
    {
        if (format[i] != '%' || i + 1 == format.length())
        {
            if (at >= text.length() || text[at] != format[i])
                return false;
            ++at;
            continue;
        }
        const wxUniChar field = format[++i];
        wxString* digits = field == 'd' || field == 'e' ? day
                           : field == 'm'                ? month
                           : field == 'Y'                ? year
                                                         : nullptr;
        if (!digits)
            return false;
        // The year takes every digit typed, so that a digit too many is seen.
        *digits = velDigitsAt(text, at, field == 'Y' ? text.length() : 2);
        if (digits->empty())
            return false;
    }
    return at == text.length() && !day->empty() && !month->empty() && !year->empty();
}
} // namespace

std::optional<wxDateTime> velReadTypedDate(const wxString& text, int nearYear)
{
    wxString dayText;
    wxString monthText;
    wxString yearText;
    if (!velSplitDate(text, velPickerDateFormat(), &dayText, &monthText, &yearText))
        return std::nullopt;
    const std::optional<int> year = velReadYearNear(yearText, nearYear);
    long day = 0;
    long month = 0;
    dayText.ToLong(&day);
    monthText.ToLong(&month);
    // A day past the month's end (31/02) names none.
    if (!year || month < 1 || month > 12 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), *year))
        return std::nullopt;
    return wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Month(month - 1), *year);
}

int velTypedYearNear(std::optional<int> fieldYear, const wxDateTime& shown)
{
    if (fieldYear)
        return *fieldYear;
    if (shown.IsValid())
        return shown.GetYear();
    const wxDateTime& period = velUserStartDate();
    return period.IsValid() ? period.GetYear() : wxDateTime::Today().GetYear();
}

wxString velPickerDateOrder()
{
    const wxString format = velPickerDateFormat();
    wxString order;
    for (size_t i = 0; i < format.length(); ++i)
    {
        if (format[i] != '%' || i + 1 == format.length())
        {
            order += format[i];
            continue;
        }
        const wxUniChar field = format[++i];
        // TRANSLATORS: the fields of a date, as the order dates are typed in names them.
        order += field == 'd' || field == 'e' ? velTranslate("day")
                 : field == 'm'               ? velTranslate("month")
                 : field == 'Y' || field == 'y' ? velTranslate("year")
                                                : wxString('%') + field;
    }
    return order;
}

wxString velNoDateMessage(const wxString& field, const wxString& text)
{
    // TRANSLATORS: the first %s is the text typed, the second the field's name, the third the
    // order of a date's fields ("day/month/year").
    return wxString::Format(velTranslate("\"%s\" typed in the field \"%s\" is not a date of the "
                                         "calendar: it is kept there for you to correct it. Dates "
                                         "are typed as %s."),
                            text, field, velPickerDateOrder());
}

wxString velDueBeforeEntryMessage(const wxDateTime& due, const wxDateTime& entryDate)
{
    // TRANSLATORS: the due date as read, then the entry's date, as the date pickers write them.
    return wxString::Format(velTranslate("The due date %s falls before the entry's date (%s): it "
                                         "is kept; correct it if you meant another."),
                            velDateAsShown(due), velDateAsShown(entryDate));
}
