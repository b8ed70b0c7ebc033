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
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/vector.h>

/// The file's lines as tabular entry lines, in file order, empty lines skipped. False when the
/// file is refused: then one message-level record, beginning "L'importation ne peut démarrer. ",
/// names the missing columns, or every unusable line by its number (empty lines counted) and
/// what is wrong, and *lines is left empty. An unknown source id logs one message per
/// non-empty line and gives no line.
bool velReadEntryFile(const wxString& text, const wxString& source, wxVector<wxArrayString>* lines);
