// Conversions between numbers, booleans, date-times and the texts stored in documents.
// Stored texts follow the C locale whatever the process locale is.
#pragma once

#include <QString>
#include <wx/datetime.h>
#include <wx/string.h>

/// The value in the program's number format ("%.15g"), always with a point.
wxString velDoubleToString(double value);
/// Decimal digits with a sign when negative; 0 gives the empty text.
wxString velLongToString(long value);
/// "true" or "false".
wxString velBoolToString(bool value);
/// "false" for 0, "true" for 1; any other value logs E345 and gives "false".
wxString vel01ToBoolString(int value);
/// The date-time as "%Y-%m-%d %H:%M:%S:%l" in local time.
wxString velDateTimeToString(const wxDateTime& value);

/// The text's integer; on failure logs E727b and returns the leading number, or 0.
long velStringToLong(const wxString& text);
/// true for "true", false for "false" in any letter case; anything else logs E282 and gives false.
bool velStringToBool(const wxString& text);
/// The date-time of a "%Y-%m-%d %H:%M:%S:%l" text; logs E272 and returns an invalid one on failure.
wxDateTime velStringToDate(const wxString& text);

/// Qt string of the text's UTF-8 bytes, up to the first NUL.
QString velWxStringToQString(const wxString& text);
/// wx string of the text's UTF-8 bytes.
wxString velQStringToWxString(const QString& text);

/// Escapes & " ' < > for XML, in place; an existing entity is escaped like any other text.
void velXmlEscape(wxString& text);
/// True when the text holds only ASCII letters, digits and underscores. Sets *flag to true first.
bool velIsIdentifier(const wxString& text, bool* flag);
/// Appends ";" and the item to the environment variable, without doubling a trailing ";".
void velAppendToEnvList(const wxString& name, const wxString& item);

/// The reading of a decimal integer in the C locale (leading white space and one sign accepted).
struct velLongReading
{
    bool hasNumber = false; ///< at least one digit, and the value fits 32 bits
    bool complete = false;  ///< hasNumber, and nothing follows the digits
    long value = 0;
};
/// Reads the text as a 32-bit signed integer in base 10.
velLongReading velReadCLong(const wxString& text);

/// printf-style formatting of one double in the C locale, whatever the process locale.
wxString velFormatCDouble(const char* format, double value);

/// Whether the character is a Unicode blank (white space): the ASCII ones, the no-break and
/// narrow no-break spaces, the typographic spaces, the line and paragraph separators.
bool velIsUnicodeBlank(wxUniChar c);
/// The text without the Unicode blanks at both ends (velIsUnicodeBlank).
wxString velTrimBlanks(const wxString& text);
