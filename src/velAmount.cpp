#include "velAmount.h"

#include "velConvert.h"
#include "velTranslate.h"

#include <QLocale>
#include <wx/log.h>

#include <charconv>
#include <cmath>

namespace
{
const int velAmountPrecision = 15;

// The C locale reads no group separator: "1,234" must fail there, so that the French
// reading (1.234) gets its turn.
QLocale velStrictCLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
}

QLocale velFrenchLocale()
{
    return QLocale(QLocale::French, QLocale::France);
}

// The displayed form turns space-like group separators into plain spaces; reading one back
// turns them into the locale's own separator first.
QString velWithLocaleSpaces(const QLocale& locale, QString text)
{
    const QChar group = locale.groupSeparator();
    if (group == QChar(0x00A0) || group == QChar(0x202F))
    {
        text.replace(QChar(' '), group);
        text.replace(QChar(0x00A0), group);
        text.replace(QChar(0x202F), group);
    }
    return text;
}

bool velReadIn(const QLocale& locale, const wxString& text, double* value)
{
    bool ok = false;
    const double v = locale.toDouble(velWithLocaleSpaces(locale, velWxStringToQString(text)), &ok);
    *value = ok ? v : 0;
    return ok;
}

// The plain form that the program writes ("-1234.5", "1.5e+20"): -?d+(.d+)?([eE][+-]?d+)?,
// read without building a locale. Anything else is left to the locales.
bool velReadPlain(const wxString& text, double* value)
{
    char buffer[64];
    const size_t length = text.length();
    if (length == 0 || length >= sizeof buffer)
        return false;
    size_t i = 0;
    for (const wxUniChar c : text)
    {
        const wxUint32 code = c.GetValue();
        if (code > 0x7F)
            return false;
        buffer[i++] = char(code);
    }
    const auto digits = [&buffer, length](size_t at) {
        size_t end = at;
        while (end < length && buffer[end] >= '0' && buffer[end] <= '9')
            ++end;
        return end;
    };
    size_t at = buffer[0] == '-' ? 1 : 0;
    size_t end = digits(at);
    if (end == at)
        return false;
    if (end < length && buffer[end] == '.')
    {
        at = end + 1;
        end = digits(at);
        if (end == at)
            return false;
    }
    if (end < length && (buffer[end] == 'e' || buffer[end] == 'E'))
    {
        at = end + 1 < length && (buffer[end + 1] == '+' || buffer[end + 1] == '-') ? end + 2
                                                                                   : end + 1;
        end = digits(at);
        if (end == at)
            return false;
    }
    if (end != length)
        return false;
    const auto result = std::from_chars(buffer, buffer + length, *value);
    return result.ec == std::errc() && result.ptr == buffer + length;
}

// C locale, then French; an empty text is 0 and no failure.
bool velReadStored(const wxString& text, double* value)
{
    if (velReadPlain(text, value))
        return true;
    if (velReadIn(velStrictCLocale(), text, value) || text.empty())
        return true;
    return velReadIn(velFrenchLocale(), text, value);
}

bool velReadDisplayed(const wxString& text, double* value)
{
    return velReadIn(QLocale(), text, value) || text.empty();
}

wxString velInvalidAmountNotice(const wxString& text)
{
    return text + " " + velTranslate("is not a valid amount.");
}
} // namespace

wxString velDoubleToCurrentLocale(double value)
{
    wxString text = velQStringToWxString(QLocale().toString(value, 'g', velAmountPrecision));
    text.Replace(wxString(wxUniChar(0x00A0)), " ");
    text.Replace(wxString(wxUniChar(0x202F)), " ");
    return text;
}

wxString velDoubleToCLocale(double value)
{
    return velQStringToWxString(QLocale::c().toString(value, 'g', velAmountPrecision));
}

wxString velCToCurrentLocale(const wxString& stored)
{
    double value;
    if (!velReadStored(stored, &value))
        wxLogError("E26i Cannot convert this amount: %s", stored);
    return velDoubleToCurrentLocale(value);
}

wxString velCurrentToCLocale(const wxString& displayed)
{
    double value;
    if (!velReadDisplayed(displayed, &value))
        wxLogMessage("%s", velInvalidAmountNotice(displayed));
    return velDoubleToCLocale(value);
}

double velDoubleFromCLocale(const wxString& stored)
{
    double value;
    if (!velReadStored(stored, &value))
        wxLogError("E27k Cannot convert this amount: %s", stored);
    return value;
}

double velDoubleFromCOrFrLocale(const wxString& stored)
{
    double value;
    if (!velReadStored(stored, &value))
        wxLogError("E27k Cannot convert this amount: %s", stored);
    return value;
}

double velStringToDouble(const wxString& stored)
{
    double value;
    if (!velReadStored(stored, &value))
        wxLogError("E27k Cannot convert this amount: %s", stored);
    return value;
}

double velDoubleFromCurrentLocale(const wxString& displayed)
{
    double value;
    if (!velReadDisplayed(displayed, &value))
        wxLogError("E27I Cannot convert this amount: %s", displayed);
    return value;
}

bool velIsCurrentLocalDouble(const wxString& displayed)
{
    double value;
    if (velReadDisplayed(displayed, &value))
        return true;
    wxLogMessage("%s", velInvalidAmountNotice(displayed));
    return false;
}

bool velGetCurrentLocalDouble(const wxString& displayed, double* value)
{
    double v;
    if (!velReadDisplayed(displayed, &v))
        return false;
    *value = v;
    return true;
}

bool velIsCLocalDouble(const wxString& stored)
{
    double value;
    return velReadIn(velStrictCLocale(), stored, &value) || stored.empty();
}

bool velGetCLocalDouble(const wxString& stored, double* value)
{
    double v;
    if (!velReadIn(velStrictCLocale(), stored, &v) && !stored.empty())
        return false;
    *value = v;
    return true;
}

bool velIsZeroAmount(double value)
{
    return std::fabs(value) < 0.005;
}
