// Names of the journal part of the document XML, and the named attributes of entries and
// lines, which use the same words. One place for each, so that a typo fails to compile.
#pragma once

#include <wx/string.h>

namespace velJrnName
{
// Elements.
inline const wxString root = "velmora";
inline const wxString exercice = "exercice";
inline const wxString instances = "instances";
inline const wxString journalBook = "livre_journal";
inline const wxString journal = "journal_auxiliaire";
inline const wxString article = "article";
inline const wxString mouvement = "mouvement";
inline const wxString attributes = "attributs";
inline const wxString attribute = "attribut";
inline const wxString version = "version"; // an entry's kept version, in older documents

// Attributes of a journal.
inline const wxString budget = "budget";
inline const wxString id = "id";
inline const wxString name = "nom";
inline const wxString specialType = "special_type";
/// The special type of the journal of management balances.
inline const wxString sigType = "sig";

// Attributes of an entry and of a line.
inline const wxString label = "label";
inline const wxString reference = "reference";
inline const wxString lettrage = "lettrage";
inline const wxString deleted = "deleted";
inline const wxString recordDate = "recordDate";
inline const wxString valueDate = "valueDate";
inline const wxString validated = "validated";
inline const wxString expanded = "expanded";
inline const wxString autoCosting = "autoCosting";
inline const wxString costDriver = "costDriver";
inline const wxString costDriverUserType = "costDriverUserType";
/// "true" on an entry that a SIG run wrote; absent on every other entry.
inline const wxString sigRun = "sigRun";
inline const wxString echeance = "echeance";
inline const wxString type = "type";
inline const wxString number = "number";
inline const wxString value = "value";

// Values.
inline const wxString trueText = "true";
inline const wxString falseText = "false";
inline const wxString debit = "debit";
inline const wxString credit = "credit";

/// The side of a line (0: debit) as written.
inline const wxString& sideText(int side)
{
    return side == 0 ? debit : credit;
}

inline const wxString& boolText(bool flag)
{
    return flag ? trueText : falseText;
}
} // namespace velJrnName
