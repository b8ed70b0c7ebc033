// Entry files: the text of a file in one of the three layouts, by source id, checked whole and
// turned into tabular entry lines (see velJrnImport.h).
//   "velmora"   ";"  no header; each line is already a tabular entry line
//   "perfecto"  tab  the first non-empty line names the columns Date, Compte, Débit, Crédit,
//                    Référence, Libellé, Pièce and Journal, in any order
//   "ccmx"      ","  no header; fields from 0: 1 Date, 2 Journal, 3 Compte, 4 Référence,
//                    5 Libellé, 6 Pièce, 7 Débit, 8 Crédit (9 fields at least)
// Amounts read in the C notation, else in the user's locale, and are handed on as C-locale
// text; one that is not finite, not whole cents or beyond velAmountLimit refuses its line. A Crédit that is empty or reads 0 makes a debit line for the Débit amount.
// A text that an entry takes and that holds a character no document can hold (a control
// character, velIsXmlChar) refuses its line.
// The account field, and the counterpart of a DE: or CE: side, are handed on without the
// blanks around them.
#pragma once

#include "veljournal/velLineDate.h"

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/vector.h>

#include <vector>

/// How a file writes its dates.
struct velFileDates
{
    velDayOrder order = velDayOrder::dayFirst; ///< of its day-and-month dates (velDayOrderFinder)
    bool dayAndMonth = false; ///< some line has a day and a month before a four-digit year
};

/// The file's lines as tabular entry lines, in file order, empty lines skipped, and the order
/// in which their dates read. False when the file is refused: then one message-level record in
/// the interface's language, beginning "The import cannot start.", names the missing columns,
/// or every unusable line by its number (empty lines counted) and what is wrong, and a line of
/// each order when the dates prove both; *lines is left empty. An unknown source id logs one
/// message per non-empty line and gives no line.
/// lineNumbers, when given, receives each kept line's number in the file.
bool velReadEntryFile(const wxString& text, const wxString& source, wxVector<wxArrayString>* lines,
                      velFileDates* dates, std::vector<size_t>* lineNumbers = nullptr);
