// Amounts: the stored form is C-locale text ('g', 15 significant digits); the displayed form
// follows the default locale, which start-up sets from the interface language.
#pragma once

#include <wx/string.h>

/// Displayed form of the value; never holds a no-break space.
wxString velDoubleToCurrentLocale(double value);
/// Displayed form of a stored text; logs E26i and gives the displayed 0 when it does not read.
wxString velCToCurrentLocale(const wxString& stored);
/// Stored form of a displayed text; logs a message-level notice and gives "0" when it does not read.
wxString velCurrentToCLocale(const wxString& displayed);
/// Stored form of the value.
wxString velDoubleToCLocale(double value);

/// Value of a stored text (C, then French notation); logs E27k and returns 0 when it does not read.
double velDoubleFromCLocale(const wxString& stored);
/// Same as velDoubleFromCLocale.
double velDoubleFromCOrFrLocale(const wxString& stored);
/// Same as velDoubleFromCLocale.
double velStringToDouble(const wxString& stored);
/// Value of a displayed text; logs E27I and returns 0 when it does not read.
double velDoubleFromCurrentLocale(const wxString& displayed);

/// True when the displayed text reads or is empty; otherwise logs a message-level notice.
bool velIsCurrentLocalDouble(const wxString& displayed);
/// True when the displayed text reads or is empty, and then sets *value; logs nothing.
bool velGetCurrentLocalDouble(const wxString& displayed, double* value);
/// True when the stored text reads in the C locale or is empty; logs nothing.
bool velIsCLocalDouble(const wxString& stored);
/// True when the stored text reads in the C locale or is empty, and then sets *value.
bool velGetCLocalDouble(const wxString& stored, double* value);

/// True when the value is zero to the cent: its magnitude is below 0.005 (false for NaN).
/// The currencies of the books have at most two decimals, so smaller sums are rounding noise.
bool velIsZeroAmount(double value);
