#include "velAmount.h"

#include "velConvert.h"
#include "velTranslate.h"

#include <QLocale>
#include <wx/log.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
const int velAmountPrecision = 15;

// The plain C text of a finite value: at least 15 significant digits and the cents, fixed
// notation, trailing zeros trimmed, no negative zero.
std::string velPlainText(double value)
{
    const double magnitude = std::fabs(value);
    const int integerDigits = magnitude < 1 ? 0 : int(std::floor(std::log10(magnitude))) + 1;
    int decimals = std::max(velAmountPrecision - integerDigits, 2);
    if (magnitude > 0 && magnitude < 1)
        decimals -= int(std::floor(std::log10(magnitude))) + 1;
    // Doubles have 17 significant digits at most: more decimals only print noise.
    decimals = std::min(decimals, 330);
    std::string text(400, '\0');
    const auto result =
        std::to_chars(&text[0], &text[0] + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(size_t(result.ptr - &text[0]));
    if (text.find('.') != std::string::npos)
    {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

// The plain C text "-1234.5" in the default locale: its sign, digits, group separators and
// decimal point, with space-like separators turned into plain spaces.
wxString velLocalisePlain(const std::string& plain)
{
    const QLocale locale;
    const bool grouped = !(locale.numberOptions() & QLocale::OmitGroupSeparator);
    QChar group = locale.groupSeparator();
    if (group == QChar(0x00A0) || group == QChar(0x202F))
        group = QChar(' ');
    const wchar_t zero = locale.zeroDigit().unicode();
    size_t at = 0;
    // Built as wide text: the separators and digits of every locale lie in the first plane.
    std::wstring text;
    text.reserve(plain.size() + plain.size() / 3 + 1);
    if (!plain.empty() && plain[0] == '-')
    {
        text += wchar_t(locale.negativeSign().unicode());
        at = 1;
    }
    const size_t point = std::min(plain.find('.'), plain.size());
    for (size_t i = at; i < plain.size(); ++i)
    {
        if (i == point)
        {
            text += wchar_t(locale.decimalPoint().unicode());
            continue;
        }
        if (grouped && i < point && i > at && (point - i) % 3 == 0)
            text += wchar_t(group.unicode());
        text += wchar_t(zero + (plain[i] - '0'));
    }
    return wxString(text);
}

// The cents of a plain decimal text: [+-]? (d+ (.d*)? | .d+) ([eE][+-]?d+)?. Read digit by
// digit, so no binary rounding can turn 1.005 into whole cents. 0 when the text is not of
// that form, -1 when it is but is not an amount, 1 with *cents set when it is one.
int velExactCents(const std::string& text, std::int64_t* cents,
                  std::int64_t limit = velAmountLimitCents)
{
    size_t i = 0;
    const size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::string digits;
    long exponent = 0; // value = digits * 10^exponent
    size_t integerDigits = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++integerDigits)
        digits += text[i];
    size_t fractionDigits = 0;
    if (i < n && text[i] == '.')
        for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++fractionDigits)
            digits += text[i];
    if (digits.empty())
        return 0;
    exponent = -long(fractionDigits);
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        long written = 0;
        const size_t start = i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            written = std::min(written * 10 + (text[i] - '0'), 100000L);
        if (i == start)
            return 0;
        exponent += negativeExponent ? -written : written;
    }
    if (i != n)
        return 0;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    long shift = exponent + 2; // to cents
    while (!digits.empty() && shift < 0 && digits.back() == '0')
    {
        digits.pop_back();
        ++shift;
    }
    if (digits.empty())
    {
        *cents = 0;
        return 1;
    }
    // A cent fraction, or more digits than 64 bits surely hold.
    if (shift < 0 || long(digits.size()) + shift > 18)
        return -1;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    for (long k = 0; k < shift; ++k)
        value *= 10;
    if (value > limit)
        return -1;
    *cents = negative ? -value : value;
    return 1;
}

// The cents of a finite double read from a text, through its shortest exact decimal form.
bool velCentsOfReading(double value, std::int64_t* cents)
{
    if (!std::isfinite(value))
        return false;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc())
        return false;
    return velExactCents(std::string(buffer, result.ptr), cents) == 1;
}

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

// C locale, then French; an empty text is 0 and no failure; NaN and infinities fail.
bool velReadStored(const wxString& text, double* value)
{
    if (velReadPlain(text, value))
        return true;
    if (text.empty())
    {
        *value = 0;
        return true;
    }
    const bool ok = velReadIn(velStrictCLocale(), text, value) ||
                    velReadIn(velFrenchLocale(), text, value);
    if (ok && std::isfinite(*value))
        return true;
    *value = 0;
    return false;
}

bool velReadDisplayed(const wxString& text, double* value)
{
    if (text.empty())
    {
        *value = 0;
        return true;
    }
    if (velReadIn(QLocale(), text, value) && std::isfinite(*value))
        return true;
    *value = 0;
    return false;
}

// The text's bytes when it is all ASCII.
bool velAscii(const wxString& text, std::string* bytes)
{
    bytes->clear();
    for (const wxUniChar c : text)
    {
        if (c.GetValue() > 0x7F)
            return false;
        *bytes += char(c.GetValue());
    }
    return true;
}

wxString velInvalidAmountNotice(const wxString& text)
{
    return text + " " + velTranslate("is not a valid amount.");
}

// The form that the program writes, [-]d[.d[d]] up to the limit, read straight from the text;
// false for any other form, which the whole reading takes.
bool velWrittenCents(const wxString& stored, std::int64_t* cents)
{
    const wchar_t* text = stored.wc_str();
    const size_t n = stored.length();
    const bool negative = n > 0 && text[0] == '-';
    size_t i = negative ? 1 : 0;
    const size_t start = i;
    std::int64_t value = 0;
    for (; i < n && i - start < 15 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (i == start)
        return false;
    int fraction = 0;
    if (i < n && text[i] == '.')
        for (++i; i < n && fraction < 2 && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction)
            value = value * 10 + (text[i] - '0');
    if (i != n || (fraction == 0 && text[n - 1] == '.'))
        return false;
    for (; fraction < 2; ++fraction)
        value *= 10;
    if (value > velAmountLimitCents)
        return false;
    *cents = negative ? -value : value;
    return true;
}

} // namespace

bool velReadStoredCents(const wxString& stored, std::int64_t* cents)
{
    if (stored.empty())
    {
        *cents = 0;
        return true;
    }
    if (velWrittenCents(stored, cents))
        return true;
    std::string bytes;
    if (velAscii(stored, &bytes))
    {
        const int exact = velExactCents(bytes, cents);
        if (exact != 0)
            return exact == 1;
    }
    // French notation and the other forms that the locales read.
    double value;
    return velReadStored(stored, &value) && velCentsOfReading(value, cents);
}

bool velGetCurrentLocalCents(const wxString& displayed, std::int64_t* cents)
{
    double value;
    if (!velReadDisplayed(displayed, &value))
        return false;
    if (displayed.empty())
    {
        *cents = 0;
        return true;
    }
    return velCentsOfReading(value, cents);
}

std::int64_t velStoredToCents(const wxString& stored)
{
    std::int64_t cents = 0;
    if (velReadStoredCents(stored, &cents))
        return cents;
    wxLogError("E27k Cannot convert this amount: %s", stored);
    return 0;
}

namespace
{
// The stored form of an amount in cents, as ASCII.
std::string velCentsPlain(std::int64_t cents)
{
    // Unsigned, so that the lowest 64-bit value has a magnitude too.
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const unsigned fraction = unsigned(magnitude % 100);
    if (fraction != 0)
    {
        text += '.';
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += char('0' + fraction % 10);
    }
    return text;
}
} // namespace

wxString velCentsToCLocale(std::int64_t cents)
{
    return wxString::FromAscii(velCentsPlain(cents).c_str());
}

wxString velCentsToCurrentLocale(std::int64_t cents)
{
    return velLocalisePlain(velCentsPlain(cents));
}

std::int64_t velRoundToCents(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value * 100);
    // 2^63 as a double; the largest int64 is not a double.
    const double bound = 9223372036854775808.0;
    if (rounded >= bound)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -bound)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(rounded);
}

wxString velDoubleToCurrentLocale(double value)
{
    if (!std::isfinite(value))
        return velQStringToWxString(QLocale().toString(value));
    return velLocalisePlain(velPlainText(value));
}

wxString velDoubleToCLocale(double value)
{
    if (!std::isfinite(value))
        return velQStringToWxString(QLocale::c().toString(value));
    return wxString::FromAscii(velPlainText(value).c_str());
}

bool velReadTotalCents(const wxString& stored, std::int64_t* cents)
{
    std::string bytes;
    return velAscii(stored, &bytes) &&
           velExactCents(bytes, cents, std::numeric_limits<std::int64_t>::max()) == 1;
}

bool velReadDisplayedTotalCents(const wxString& displayed, std::int64_t* cents)
{
    // Read digit by digit: a double does not hold every cent of the largest totals.
    const QLocale locale;
    const wchar_t zero = wchar_t(locale.zeroDigit().unicode());
    const wchar_t point = wchar_t(locale.decimalPoint().unicode());
    const wchar_t minus = wchar_t(locale.negativeSign().unicode());
    const QChar group = locale.groupSeparator();
    const bool spaceGroup = group == QChar(0x00A0) || group == QChar(0x202F);
    std::string plain;
    for (const wxUniChar c : displayed)
    {
        const wchar_t code = wchar_t(c.GetValue());
        if (code >= zero && code <= zero + 9)
            plain += char('0' + (code - zero));
        else if (code == point)
            plain += '.';
        else if (code == minus && plain.empty())
            plain += '-';
        else if (code == wchar_t(group.unicode()) ||
                 (spaceGroup && (code == ' ' || code == 0x00A0 || code == 0x202F)))
        {
            if (plain.empty() || plain.find('.') != std::string::npos)
                return false;
        }
        else
            return false;
    }
    return velExactCents(plain, cents, std::numeric_limits<std::int64_t>::max()) == 1;
}

wxString velCToCurrentLocale(const wxString& stored)
{
    // Totals beyond what a double holds to the cent are written from their digits.
    std::int64_t cents;
    if (velReadTotalCents(stored, &cents))
        return velCentsToCurrentLocale(cents);
    double value;
    if (!velReadStored(stored, &value))
        wxLogError("E26i Cannot convert this amount: %s", stored);
    return velDoubleToCurrentLocale(value);
}

wxString velCurrentToCLocale(const wxString& displayed)
{
    std::int64_t cents = 0;
    if (!velGetCurrentLocalCents(displayed, &cents))
    {
        wxLogMessage("%s", velInvalidAmountNotice(displayed));
        cents = 0;
    }
    return velCentsToCLocale(cents);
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
    std::int64_t cents;
    if (velGetCurrentLocalCents(displayed, &cents))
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
    return velGetCLocalDouble(stored, &value);
}

bool velGetCLocalDouble(const wxString& stored, double* value)
{
    double v = 0;
    if (!stored.empty() && !(velReadIn(velStrictCLocale(), stored, &v) && std::isfinite(v)))
        return false;
    *value = v;
    return true;
}

bool velIsZeroAmount(double value)
{
    return std::fabs(value) < 0.005;
}
