// The dialog of the enterprise data printed in report headers.
#pragma once

#include "velFrame/velFrame.h"

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

class velFrame::velEnterpriseInfoDialog : public wxDialog
{
public:
    /// Built hidden, the fields holding the program-wide enterprise values. Escape, Annuler
    /// and the close box ask (dropQuestion) before they drop a text typed.
    explicit velEnterpriseInfoDialog(velFrame* parent);

    /// The question asked before what was typed is dropped (a translation key).
    static constexpr const char* dropQuestion =
        "The report header typed in this dialog has not been stored. Close the dialog and "
        "lose it?";

    wxString getCompanyName() const;
    wxString getAddress() const;
    wxString getIdentificationNumber() const;
    /// Whether a field differs from what it showed on opening.
    bool hasChanges() const;

private:
    wxStaticText* nameLabel;
    wxTextCtrl* nameText;
    wxStaticText* addressLabel;
    wxTextCtrl* addressText;
    wxStaticText* idLabel;
    wxTextCtrl* idText;
    wxString m_opened[3]; // the name, address and number shown on opening
};
