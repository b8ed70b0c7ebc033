/*
 * Shows a dialog that asks for one amount on the account named by number, with a banner, a Values
 * box holding a Debit field and a Credit field, and OK and Cancel buttons. After the dialog
 * closes, callers read the typed text back through getDebit and getCredit. Nothing here parses or
 * checks those values.
 */
#include "velDlg/velDebitOrCreditDialog.h"

#include "velDlg/velDialogParts.h"
#include "velTranslate.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

velDebitOrCreditDialog::velDebitOrCreditDialog(wxWindow* parent, const wxString& number)
    : wxDialog(parent, wxID_ANY, velTranslate("Adding journal entry"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    // One column, growable, so the banner, the value box and the buttons all stretch with the
    // dialog's width.
    mainSizer = new wxFlexGridSizer(1, 0, 0);
    mainSizer->AddGrowableCol(0, 1);

    // The message holds the account: only its fixed part is a translation key.
    wxWindow* banner = velCreateDialogBanner(
        this, "Operation amount",
        velTranslate("Please enter the amount for the account:") + " " + number);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, velTranslate("Values") + ":");
    debitField = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "text");
    debitField->SetHint(velTranslate("Debit"));
    creditField = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "text");
    creditField->SetHint(velTranslate("Credit"));
    box->Add(debitField, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    box->Add(creditField, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

    mainSizer->Add(banner, 1, wxEXPAND, 0);
    mainSizer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    mainSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 1, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(mainSizer);
    mainSizer->Fit(this);
    // Fit sets the height the layout needs, then the width is forced to 350 while that height is
    // kept.
    SetClientSize(350, GetClientSize().GetHeight());
    Centre(wxBOTH);
    debitField->SetFocus();
}

wxString velDebitOrCreditDialog::getDebit() const
{
    // The raw text as typed; it may be empty.
    return debitField->GetValue();
}

wxString velDebitOrCreditDialog::getCredit() const
{
    return creditField->GetValue();
}
