// Journal entries (velArticle) and their debit and credit lines (velMouvement): plain value
// records; amounts are C-locale text.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

/// One debit or credit line of an entry.
class velMouvement
{
public:
    /// Stores each value unchanged; the first argument is not used (callers pass -1).
    velMouvement(int unused, int type, const wxString& number, const wxString& value,
                 const wxString& label, const wxString& reference, const wxString& lettrage,
                 const wxArrayString& attributes, const wxDateTime& echeance);

    /// The signed amount: positive for a debit line, negative for a credit line; an empty
    /// amount is 0. Any other type logs an error and gives 0.
    double getValueAsDouble() const;

    int type;         // 0 debit, 1 credit
    wxString number;  // account number
    wxString value;   // amount, C-locale text
    wxString label;
    wxString reference;
    wxString lettrage;
    wxDateTime echeance;      // due date; invalid when not given
    wxArrayString attributes; // free attributes, in memory only
};

/// One journal entry.
class velArticle
{
public:
    /// A new entry recorded now; its value date is the working date, or the closing date
    /// minus 18 months when that is later. The first argument is not used (callers pass -1).
    velArticle(int unused, const wxString& journal, const wxString& extraText,
               const wxString& dateText);

    /// The text shown for the entry and posted to the ledger: the reference, translated.
    wxString getLabel() const;

    wxDateTime recordDate; // when the entry was recorded
    wxDateTime valueDate;  // the entry's accounting date, the key of the date order
    wxString label;        // voucher number
    wxString reference;    // the entry's description
    wxString journal;      // the journal the entry was made for
    wxString extraText;
    wxString dateText;
};

/// Date order of entries: value date, then record date; -1, 0 or 1. An invalid date comes
/// before every valid one. Takes pointers to entry pointers, as an array sort passes them.
int velArticleDateCompare(velArticle** a, velArticle** b);
