// The amount dialog "Adding journal entry": a debit amount, a credit amount or both for one
// account. The opener reads both texts as typed and judges them.
#pragma once

#include <wx/dialog.h>

class wxFlexGridSizer;
class wxTextCtrl;

class velDebitOrCreditDialog : public wxDialog
{
public:
    /// The dialog for the account, centred on the screen, the focus in the Debit field.
    velDebitOrCreditDialog(wxWindow* parent, const wxString& number);

    /// The Debit field's text as typed.
    wxString getDebit() const;
    /// The Credit field's text as typed.
    wxString getCredit() const;

    wxTextCtrl* getDebitField() const { return debitField; }
    wxTextCtrl* getCreditField() const { return creditField; }

private:
    wxFlexGridSizer* mainSizer;
    wxTextCtrl* debitField;
    wxTextCtrl* creditField;
};
