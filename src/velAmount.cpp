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
// decimal point, with space-like separators turned into plain spaces; one decimal is written
// as two ("-1 234,50").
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
    // An amount with cents shows both digits of them: 1 200,50, not 1 200,5.
    if (point + 2 == plain.size())
        text += zero;
    return wxString(text);
}

// A decimal of the written form: mantissa * 10^exponent.
struct velDecimal
{
    bool negative = false;
    std::uint64_t mantissa = 0; // at most 19 significant digits
    long exponent = 0;
    bool inexact = false; // a digit beyond the 19th significant one is not 0
};

const std::uint64_t velPowersOfTen[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000,
                                        100000000000000,
                                        1000000000000000,
                                        10000000000000000,
                                        100000000000000000,
                                        1000000000000000000};

template <typename Char>
bool velIsDigit(Char c)
{
    return c >= '0' && c <= '9';
}

// The mantissa and exponent of digits and a point that hold more than 19 digits: the first 19
// significant ones kept, the others only counted. Rare: kept out of the common path, and
// returned in registers.
struct velManyDigits
{
    std::uint64_t mantissa;
    std::int32_t exponent;
    bool inexact;
};

template <typename Char>
[[gnu::noinline]] velManyDigits velReadManyDigits(const Char* text, size_t from, size_t to)
{
    velManyDigits many{0, 0, false};
    int significant = 0;
    bool fraction = false;
    for (size_t i = from; i < to; ++i)
    {
        if (text[i] == '.')
        {
            fraction = true;
            continue;
        }
        if (significant < 19)
        {
            many.mantissa = many.mantissa * 10 + std::uint64_t(text[i] - '0');
            significant += many.mantissa != 0;
            many.exponent -= fraction;
        }
        else
        {
            many.exponent += !fraction;
            many.inexact |= text[i] != '0';
        }
    }
    return many;
}

// Reads the written form [+-]?(d+(.d*)?|.d+)([eE][+-]?d+)?, the whole text of n characters and
// a NUL after them (as wx and std strings hold them), digit by digit: no binary rounding can
// turn 1.005 into whole cents. False for any other text.
template <typename Char>
inline bool velScanWritten(const Char* text, size_t n, velDecimal* decimal)
{
    size_t i = 0;
    const bool negative = n > 0 && text[0] == '-';
    if (n > 0 && (negative || text[0] == '+'))
        i = 1;
    const size_t first = i;
    std::uint64_t mantissa = 0;
    // The NUL stops the digits. Loops of at most 15 turns first, which the compiler unrolls.
    for (const size_t stop = i + 15; i < stop && velIsDigit(text[i]); ++i)
        mantissa = mantissa * 10 + std::uint64_t(text[i] - '0');
    for (; velIsDigit(text[i]); ++i)
        mantissa = mantissa * 10 + std::uint64_t(text[i] - '0');
    size_t digits = i - first;
    long exponent = 0;
    if (text[i] == '.')
    {
        const size_t point = ++i;
        for (const size_t stop = i + 15; i < stop && velIsDigit(text[i]); ++i)
            mantissa = mantissa * 10 + std::uint64_t(text[i] - '0');
        for (; velIsDigit(text[i]); ++i)
            mantissa = mantissa * 10 + std::uint64_t(text[i] - '0');
        exponent = -long(i - point);
        digits += i - point;
    }
    if (digits == 0)
        return false;
    const size_t digitsEnd = i;
    long written = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        const size_t start = i;
        for (; i < n && velIsDigit(text[i]); ++i)
            written = std::min(written * 10 + long(text[i] - '0'), 100000L);
        if (i == start)
            return false;
        if (negativeExponent)
            written = -written;
    }
    if (i != n)
        return false;
    decimal->negative = negative;
    decimal->exponent = written;
    if (digits > 19)
    {
        const velManyDigits many = velReadManyDigits(text, first, digitsEnd);
        decimal->mantissa = many.mantissa;
        decimal->exponent += many.exponent;
        decimal->inexact = many.inexact;
    }
    else
    {
        decimal->mantissa = mantissa;
        decimal->exponent += exponent;
        decimal->inexact = false;
    }
    return true;
}

// True when the decimal is a whole number of cents of at most limit, and then sets *cents.
bool velDecimalCents(const velDecimal& decimal, std::int64_t limit, std::int64_t* cents)
{
    if (decimal.mantissa == 0)
    {
        *cents = 0;
        return true;
    }
    if (decimal.inexact)
        return false;
    std::uint64_t value = decimal.mantissa;
    long shift = decimal.exponent + 2; // to cents
    while (shift < 0 && value % 10 == 0)
    {
        value /= 10;
        ++shift;
    }
    // A cent fraction, or more digits than 64 bits surely hold.
    if (shift < 0 || shift > 18 || value >= velPowersOfTen[18 - shift])
        return false;
    value *= velPowersOfTen[shift];
    if (value > std::uint64_t(limit))
        return false;
    *cents = decimal.negative ? -std::int64_t(value) : std::int64_t(value);
    return true;
}

// The cents of a plain ASCII text of the written form, of at most limit.
bool velWrittenCents(const std::string& text, std::int64_t* cents,
                     std::int64_t limit = velAmountLimitCents)
{
    velDecimal decimal;
    return velScanWritten(text.data(), text.size(), &decimal) &&
           velDecimalCents(decimal, limit, cents);
}

// The double nearest to a decimal of the written form; false when no finite double is.
bool velDecimalDouble(const velDecimal& decimal, const wchar_t* text, size_t n, double* value)
{
    // Both factors exact: one rounding, the nearest double.
    static const double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const std::uint64_t exactMantissa = std::uint64_t(1) << 53;
    if (!decimal.inexact && decimal.mantissa <= exactMantissa && decimal.exponent >= -22 &&
        decimal.exponent <= 22)
    {
        const double mantissa = double(decimal.mantissa);
        const double v = decimal.exponent < 0 ? mantissa / exactPowers[-decimal.exponent]
                                              : mantissa * exactPowers[decimal.exponent];
        *value = decimal.negative ? -v : v;
        return true;
    }
    char buffer[64];
    if (n >= sizeof buffer)
        return false;
    size_t length = 0;
    for (size_t i = text[0] == '+' ? 1 : 0; i < n; ++i)
        buffer[length++] = char(text[i]);
    const auto result = std::from_chars(buffer, buffer + length, *value);
    return result.ec == std::errc() && result.ptr == buffer + length && std::isfinite(*value);
}

// The cents of a finite double read from a text, through its shortest exact decimal form.
bool velCentsOfReading(double value, std::int64_t limit, std::int64_t* cents)
{
    if (!std::isfinite(value))
        return false;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc())
        return false;
    return velWrittenCents(std::string(buffer, result.ptr), cents, limit);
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

wxString velInvalidAmountNotice(const wxString& text)
{
    return text + " " + velTranslate("is not a valid amount.");
}

// What the reader of stored amounts takes beyond the written form.
enum class velBeyondWritten
{
    nothing,     // the written form only; the empty text does not read
    cLocale,     // what the C locale reads besides (white space around it); the empty text is 0
    cThenFrench, // then French notation ("1 234,5")
};

// A text beyond the written form, read by the locales that `beyond` allows: finite values
// only, and 0 when it does not read.
bool velReadInLocales(const wxString& text, velBeyondWritten beyond, double* value)
{
    *value = 0;
    if (beyond == velBeyondWritten::nothing)
        return false;
    if (text.empty())
        return true;
    const bool ok =
        velReadIn(velStrictCLocale(), text, value) ||
        (beyond == velBeyondWritten::cThenFrench && velReadIn(velFrenchLocale(), text, value));
    if (ok && std::isfinite(*value))
        return true;
    *value = 0;
    return false;
}

// A text beyond the written form, read by the locales, in cents of at most limit; kept out of
// the written form's path, which it would slow.
[[gnu::noinline]] bool velLocaleCents(const wxString& text, velBeyondWritten beyond,
                                      std::int64_t limit, std::int64_t* cents)
{
    double value;
    return velReadInLocales(text, beyond, &value) && velCentsOfReading(value, limit, cents);
}

// The one reader of stored amounts, into cents of at most limit: the written form digit by
// digit, any other text through the locales, then through its shortest decimal form.
bool velReadStoredAmount(const wxString& text, velBeyondWritten beyond, std::int64_t limit,
                         std::int64_t* cents)
{
    velDecimal decimal;
    if (velScanWritten(text.wc_str(), text.length(), &decimal))
        return velDecimalCents(decimal, limit, cents);
    return velLocaleCents(text, beyond, limit, cents);
}

// The same reader into a double, of any number of decimals; 0 when the text does not read.
bool velReadStoredAmount(const wxString& text, velBeyondWritten beyond, double* value)
{
    velDecimal decimal;
    const wchar_t* chars = text.wc_str();
    if (velScanWritten(chars, text.length(), &decimal) &&
        velDecimalDouble(decimal, chars, text.length(), value))
        return true;
    return velReadInLocales(text, beyond, value);
}

} // namespace

bool velReadStoredCents(const wxString& stored, std::int64_t* cents)
{
    return velReadStoredAmount(stored, velBeyondWritten::cThenFrench, velAmountLimitCents, cents);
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
    return velCentsOfReading(value, velAmountLimitCents, cents);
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
    return velReadStoredAmount(stored, velBeyondWritten::nothing,
                               std::numeric_limits<std::int64_t>::max(), cents);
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
    return velWrittenCents(plain, cents, std::numeric_limits<std::int64_t>::max());
}

wxString velCToCurrentLocale(const wxString& stored)
{
    // Totals beyond what a double holds to the cent are written from their digits.
    std::int64_t cents;
    if (velReadTotalCents(stored, &cents))
        return velCentsToCurrentLocale(cents);
    double value;
    if (!velReadStoredAmount(stored, velBeyondWritten::cThenFrench, &value))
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
    if (!velReadStoredAmount(stored, velBeyondWritten::cThenFrench, &value))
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
    double v;
    if (!velReadStoredAmount(stored, velBeyondWritten::cLocale, &v))
        return false;
    *value = v;
    return true;
}

bool velIsZeroAmount(double value)
{
    return std::fabs(value) < 0.005;
}
