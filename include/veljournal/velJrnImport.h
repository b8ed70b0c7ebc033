// Tabular entry lines made into entries. Every usable line of an import file, whatever its
// layout, becomes an array of texts (positions from 1):
//   1 date   2 account   3 amount (C locale)   4 side: D, C, DE:num or CE:num, any case
//   5 the line's label, and the new entry's label
//   6 the line's reference, and the new entry's reference
//   7 voucher   8 journal (optional)   9 text put before position 6 in the entry's reference
// Lines of the same voucher, journal and calendar day make one entry. A line whose side names
// a counterpart account keeps its entry balanced on that account.
#pragma once

#include "veljournal/velJrnData.h"
#include "veljournal/velLineDate.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/vector.h>

#include <vector>

/// The fields of a text line: consecutive separators give empty fields, a separator at the
/// very end adds none, and the empty text gives one empty field. With ",", a field that begins
/// with a double quote is read to its closing quote, commas included, "" in it being one quote.
wxArrayString velStringToArray(const wxString& text, wxUniChar separator);

/// Whether an account column is blank (empty or Unicode blanks only): such a line is not used.
bool velIsBlankAccount(const wxString& number);
/// The account column, or the counterpart after a side's "DE:" or "CE:", as it is read and
/// stored: the blanks that other programs pad fields with (no-break spaces too) dropped at
/// both ends (velTrimBlanks).
wxString velImportedAccount(const wxString& field);
/// The counterpart that a side column names after "DE:" or "CE:" (velImportedAccount); "" for
/// any other side and for a side that names none.
wxString velSideCounterpart(const wxString& side);
/// Whether a side column reads: D, C, or DE: or CE: followed by a counterpart, in any case.
bool velIsKnownSide(const wxString& side);

/// The entries made from the lines, in order of creation (imported: not editable), their day
/// and month dates read in the file's order. Lines with fewer than 7 positions or an
/// undecodable date are left out and listed in two message-level reports; an entry whose
/// lines were all refused stays without lines. entryOfLine, when given, receives each line's
/// entry by its position in the result (wxString::npos for a line left out).
velArticleObjContainer proceedMvtArray(const wxVector<wxArrayString>& lines, velDayOrder order,
                                       std::vector<size_t>* entryOfLine = nullptr);

/// The line's date: six characters as DDMMYY, a date in numbers by its shape and the file's
/// order (velReadNumericDate; the stored form keeps its time of day), a date in words by the
/// first of the toolkit's parsers that reads it, from the current time. False when none reads
/// it, and for a date in numbers that is no real day in a four-digit year.
bool velDecodeLineDate(const wxString& text, velDayOrder order, wxDateTime* date);

/// Six digits DDMMYY that form a real date (years 30 to 99 are 1930 to 1999, 00 to 29 are
/// 2000 to 2029): that day at 00:00 local time. False, with the date unchanged, otherwise.
bool velParseDDMMYY(wxDateTime& date, wxString text);
