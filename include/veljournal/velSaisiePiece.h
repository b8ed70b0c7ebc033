// A whole entry typed at once in the new-entry dialog: the checks of its grid of lines and the
// entry built from the dialog's values. Amounts are texts in the user's locale.
#pragma once

#include "veljournal/velJrnData.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

/// The texts of one grid row.
struct velSaisieRow
{
    wxString account;
    wxString wording;
    wxString debit;
    wxString credit;
};

using velSaisieRows = std::vector<velSaisieRow>;

/// The values of the new-entry dialog.
struct velSaisiePiece
{
    wxString voucher;
    wxString journal;
    wxString description;
    wxDateTime date;
    velSaisieRows rows;
};

/// The dialog's refusal of an account that cannot be posted to, translated ("Le compte 7O11
/// ne peut être mouvementé…"); the import gives it for the numbers it refuses.
wxString velRefusedAccountMessage(const wxString& account);

/// Checks every row but the last (the total row): each amount must read in the user's locale,
/// and a non-zero one needs an account that extends a leaf account number; the debit and
/// credit totals must agree to the cent. False with the message for the user, translated.
bool velCheckSaisieLines(const velSaisieRows& rows, const wxArrayString& leafAccounts,
                         wxString* message);

/// Checks the texts the entry takes (voucher, description, each row's account and wording):
/// false with the message of the first that no document can hold (velNonXmlTextMessage).
bool velCheckSaisieTexts(const velSaisiePiece& piece, wxString* message);

/// The entry of the dialog's values, recorded now and dated on the picked day at 00:00, taken
/// as a new entry's day by the opening balance (velNewEntryDate; a day before the balance's
/// day is warned and takes its moment): one line per row with an account, a debit when the
/// row's debit is filled, else a credit.
velArticle velBuildSaisieArticle(const velSaisiePiece& piece, const wxDateTime& openingBalance);

/// Whether the dialog's values differ from those it showed on opening (the journal and day it
/// offered included): a text, the journal, the day or a cell; rows the grid gained compare with
/// empty ones.
bool velSaisieChanged(const velSaisiePiece& opened, const velSaisiePiece& now);

/// The day the dialog offers: the last entry date while a journal page shows an entry booked on
/// its day, else the working date (the period's end, the day a page's input row takes). The
/// opening balance is the module's, invalid without one.
wxDateTime velSaisieOfferedDate(const wxDateTime& lastEntry, const wxDateTime& opening);
