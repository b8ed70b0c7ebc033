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

// Plain decimals ("-1234.5"), the usual stored form, read without building a locale: the
// same correctly rounded value as the C locale gives. False for any other text.
bool velReadPlainDecimal(const wxString& text, double* value)
{
    char digits[40];
    const size_t length = text.length();
    if (length == 0 || length >= sizeof digits)
        return false;
    size_t i = 0;
    size_t point = 0; // position of the point; 0 when none
    for (const wxUniChar c : text)
    {
        const bool digit = c >= '0' && c <= '9';
        if (c == '.' && point == 0 && i > 0 && digits[i - 1] != '-')
            point = i;
        else if (!digit && !(c == '-' && i == 0))
            return false;
        digits[i++] = char(c.GetValue());
    }
    if (digits[length - 1] < '0' || digits[length - 1] > '9')
        return false;
    const std::from_chars_result read = std::from_chars(digits, digits + length, *value);
    return read.ec == std::errc() && read.ptr == digits + length;
}

// C locale, then French; an empty text is 0 and no failure.
bool velReadStored(const wxString& text, double* value)
{
    if (velReadPlainDecimal(text, value))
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
    return velReadPlainDecimal(stored, &value) || velReadIn(velStrictCLocale(), stored, &value) || stored.empty();
}

bool velGetCLocalDouble(const wxString& stored, double* value)
{
    double v;
    if (!velReadPlainDecimal(stored, &v) && !velReadIn(velStrictCLocale(), stored, &v) &&
        !stored.empty())
        return false;
    *value = v;
    return true;
}

bool velIsZeroAmount(double value)
{
    return std::fabs(value) < 0.005;
}
