// Amounts: the stored form is C-locale text, never in exponent form; the displayed form
// follows the default locale, which start-up sets from the interface language. An amount is a
// whole number of cents of at most velAmountLimit; sums are held in cents.
#pragma once

#include <wx/string.h>

#include <cstdint>

/// The largest amount accepted, in currency units.
constexpr std::int64_t velAmountLimit = 10000000000000; // 10^13
constexpr std::int64_t velAmountLimitCents = velAmountLimit * 100;

/// True when the stored text is an amount (C notation, else French; exponent form read), and
/// then sets *cents; the empty text is 0. False, logging nothing, for a text that does not
/// read, is not finite, is not a whole number of cents or exceeds velAmountLimit.
bool velReadStoredCents(const wxString& stored, std::int64_t* cents);
/// Same, reading the user's locale.
bool velGetCurrentLocalCents(const wxString& displayed, std::int64_t* cents);
/// True when the C-locale text is a whole number of cents that 64 bits hold, whatever the
/// limit (a total as velCentsToCLocale writes it), and then sets *cents; logs nothing.
bool velReadTotalCents(const wxString& stored, std::int64_t* cents);
/// Same, reading the user's locale (a total as velCentsToCurrentLocale writes it).
bool velReadDisplayedTotalCents(const wxString& displayed, std::int64_t* cents);
/// The cents of a stored amount; logs E27k and returns 0 when velReadStoredCents refuses it.
std::int64_t velStoredToCents(const wxString& stored);
/// Stored form: "25000", "0.1", "-12.35"; trailing zeros trimmed, never exponent form.
wxString velCentsToCLocale(std::int64_t cents);
/// Displayed form of an amount in cents, as velDoubleToCurrentLocale writes it.
wxString velCentsToCurrentLocale(std::int64_t cents);
/// The value rounded to the nearest cent; 0 for a value that is not finite, and the value
/// clamped to what 64 bits hold.
std::int64_t velRoundToCents(double value);

/// Displayed form of the value: 15 significant digits, never fewer than the cents, never in
/// exponent form, and two decimals rather than one ("1 200,50"); never holds a no-break space.
wxString velDoubleToCurrentLocale(double value);
/// Displayed form of a stored text; logs E26i and gives the displayed 0 when it does not read.
wxString velCToCurrentLocale(const wxString& stored);
/// Stored form of a displayed amount; logs a message-level notice and gives "0" when
/// velGetCurrentLocalCents refuses it.
wxString velCurrentToCLocale(const wxString& displayed);
/// Stored form of the value, with the digits of velDoubleToCurrentLocale.
wxString velDoubleToCLocale(double value);

/// Value of a stored text (C, then French notation); logs E27k and returns 0 when it does not
/// read or is not finite.
double velDoubleFromCLocale(const wxString& stored);
/// Value of a displayed text; logs E27I and returns 0 when it does not read.
double velDoubleFromCurrentLocale(const wxString& displayed);

/// True when the displayed text is an amount (velGetCurrentLocalCents) or is empty; otherwise
/// logs a message-level notice.
bool velIsCurrentLocalDouble(const wxString& displayed);
/// True when the displayed text reads as a finite number or is empty, and then sets *value;
/// logs nothing.
bool velGetCurrentLocalDouble(const wxString& displayed, double* value);
/// True when the stored text reads in the C locale or is empty; logs nothing.
bool velIsCLocalDouble(const wxString& stored);
/// True when the stored text reads in the C locale or is empty, and then sets *value.
bool velGetCLocalDouble(const wxString& stored, double* value);

/// True when the value rounds to zero cents: its magnitude is below 0.005 (false for NaN).
/// For figures already computed in doubles; balance checks compare sums in cents.
bool velIsZeroAmount(double value);
