#include "velDateText.h"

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

std::optional<wxDateTime> velReadTypedDate(const wxString& text)
{
    // The parser refuses a day past the month's end (31/02); it reads a text that goes on past
    // the date as that date, which the whole text does not name.
    wxDateTime date;
    wxString::const_iterator end;
    if (!date.ParseFormat(text, velPickerDateFormat(), &end) || end != text.end() ||
        !date.IsValid())
        return std::nullopt;
    return date.GetDateOnly();
}

wxString velNoDateMessage(const wxString& field, const wxString& text)
{
    // TRANSLATORS: the first %s is the text typed, the second the field's name.
    return wxString::Format(velTranslate("\"%s\" typed in the field \"%s\" is not a date of the "
                                         "calendar: it is kept there for you to correct it."),
                            text, field);
}
