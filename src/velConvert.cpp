/*
 * Converts values to and from text independently of the user's locale. Number formatting and
 * parsing run inside a per-thread switch to the C locale, so '.' is always the decimal separator.
 * Also formats stored date-times, reads booleans and dates while logging coded errors on bad
 * input, converts strings between wx and Qt through UTF-8, escapes XML text, and trims Unicode
 * blanks.
 */
#include "velConvert.h"

#include "velGlobals.h"
#include "velStoredDate.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// The C locale as a locale object, for the thread-local switches below.
locale_t velCLocale()
{
    // Created once, on first use, and shared by every thread; it is never freed.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread to the C locale for its lifetime.
class velCLocaleScope
{
public:
    // uselocale affects only the calling thread and returns that thread's previous locale, which
    // the destructor restores. Copying is deleted so that the restore happens exactly once.
    velCLocaleScope() : m_previous(uselocale(velCLocale())) {}
    ~velCLocaleScope() { uselocale(m_previous); }
    velCLocaleScope(const velCLocaleScope&) = delete;
    velCLocaleScope& operator=(const velCLocaleScope&) = delete;

private:
    locale_t m_previous;
};
} // namespace

wxString velFormatCDouble(const char* format, double value)
{
    velCLocaleScope scope;
    char buffer[64];
    // snprintf returns the full length needed, not counting the NUL, even when the buffer is too
    // small.
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0)
        return wxString();
    if (static_cast<size_t>(n) < sizeof buffer)
        return wxString::FromAscii(buffer);
    // Second pass for long output: "%f" with 1e300 needs over 300 characters, so a buffer of n + 1
    // is made and the trailing NUL is then cut off.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), format, value);
    big.resize(static_cast<size_t>(n));
    return wxString::FromAscii(big.c_str());
}

wxString velDoubleToString(double value)
{
    return velFormatCDouble(velNumberFormat.utf8_str(), value);
}

wxString velLongToString(long value)
{
    // Precision zero prints no digit for zero.
    return wxString::Format("%.ld", value);
}

wxString velBoolToString(bool value)
{
    return value ? "true" : "false";
}

wxString vel01ToBoolString(int value)
{
    if (value == 0)
        return "false";
    if (value == 1)
        return "true";
    // Any other value, for example 2, is logged and read as "false".
    wxLogError("E345 0 ou 1 attendu, recu: %d", value);
    return "false";
}

wxString velDateTimeToString(const wxDateTime& value)
{
    if (!value.IsValid())
        return wxString();
    // The format's digits made here: Format parses its pattern and reads the time zone on
    // every call, and a save writes several dates per entry.
    const wxDateTime::Tm tm = value.GetTm();
    // The fixed pattern has room for exactly four year digits, so other years go through Format.
    if (tm.year < 1000 || tm.year > 9999)
        return value.Format(velDateTimeFormat);
    wchar_t text[] = L"0000-00-00 00:00:00:000";
    // Writes the number's last count digits from right to left, padding with zeros: 7 with count 2
    // gives "07".
    const auto digits = [&text](size_t at, int number, int count) {
        for (int i = count - 1; i >= 0; --i, number /= 10)
            text[at + size_t(i)] = wchar_t(L'0' + number % 10);
    };
    digits(0, tm.year, 4);
    // tm.mon counts from 0, hence the + 1.
    digits(5, tm.mon + 1, 2);
    digits(8, tm.mday, 2);
    digits(11, tm.hour, 2);
    digits(14, tm.min, 2);
    digits(17, tm.sec, 2);
    digits(20, tm.msec, 3);
    return wxString(text, 23);
}

velLongReading velReadCLong(const wxString& text)
{
    velLongReading reading;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* begin = utf8.data();
    char* end = nullptr;
    errno = 0;
    long long value;
    {
        velCLocaleScope scope;
        // Base 10 in the C locale; leading whitespace and a sign are accepted.
        value = std::strtoll(begin, &end, 10);
    }
    // Values outside 32 bits are refused, so "3000000000" gives no number even where long is
    // 64-bit.
    if (end == begin || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return reading;
    reading.hasNumber = true;
    reading.value = static_cast<long>(value);
    // The whole text counts, a NUL inside it included.
    reading.complete = static_cast<size_t>(end - begin) == utf8.length();
    return reading;
}

// Text that is not entirely a number is logged, but any leading number is still returned: "12abc"
// gives 12, and "" gives 0.
long velStringToLong(const wxString& text)
{
    const velLongReading reading = velReadCLong(text);
    if (!reading.complete)
        wxLogError("E727b Impossible de convertir en long %s", text);
    return reading.hasNumber ? reading.value : 0;
}

bool velStringToBool(const wxString& text)
{
    // Wide literals: no conversion through the locale's character set.
    if (text.IsSameAs(wxS("true"), false))
        return true;
    // The comparison ignores case, so "TRUE" is true; anything other than true or false is logged
    // and read as false.
    if (!text.IsSameAs(wxS("false"), false))
        wxLogError(wxS("E282 Impossible de convertir en booléen: %s"), text);
    return false;
}

wxDateTime velStringToDate(const wxString& text)
{
    wxDateTime date;
    if (!velParseStoredDateTime(text, &date))
    {
        wxLogError("E272 Impossible de convertir une date: \"%s\" avec le format %s", text,
                   velDateTimeFormat);
        return wxDateTime();
    }
    return date;
}

QString velWxStringToQString(const wxString& text)
{
    // The UTF-8 bytes are read up to the first NUL, whereas velQStringToWxString passes an
    // explicit length.
    return QString::fromUtf8(text.utf8_str().data());
}

wxString velQStringToWxString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return wxString::FromUTF8(utf8.constData(), static_cast<size_t>(utf8.size()));
}

void velXmlEscape(wxString& text)
{
    // The ampersand goes first, so that the entities inserted after it stay as they are.
    text.Replace("&", "&amp;");
    text.Replace("\"", "&quot;");
    text.Replace("'", "&apos;");
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
}

// *flag is set to true whenever flag is given, whatever the result. Empty text returns true. Only
// ASCII letters, digits and '_' pass.
bool velIsIdentifier(const wxString& text, bool* flag)
{
    if (flag)
        *flag = true;
    for (const wxUniChar c : text)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_';
        if (!ok)
            return false;
    }
    return true;
}

void velAppendToEnvList(const wxString& name, const wxString& item)
{
    wxString value;
    wxGetEnv(name, &value);
    // An empty variable becomes ";item", "a" becomes "a;item", and "a;" becomes "a;item".
    if (!value.EndsWith(";"))
        value += ";";
    wxSetEnv(name, value + item);
}

bool velIsUnicodeBlank(wxUniChar c)
{
    // The characters of Unicode's White_Space property.
    const wxUniChar::value_type v = c.GetValue();
    return (v >= 0x09 && v <= 0x0D) || v == 0x20 || v == 0x85 || v == 0xA0 || v == 0x1680 ||
           (v >= 0x2000 && v <= 0x200A) || v == 0x2028 || v == 0x2029 || v == 0x202F ||
           v == 0x205F || v == 0x3000;
}

wxString velTrimBlanks(const wxString& text)
{
    size_t begin = 0;
    size_t end = text.length();
    // Trims from both ends; text made only of blanks gives an empty string.
    while (begin < end && velIsUnicodeBlank(text[begin]))
        ++begin;
    while (end > begin && velIsUnicodeBlank(text[end - 1]))
        --end;
    return text.Mid(begin, end - begin);
}
