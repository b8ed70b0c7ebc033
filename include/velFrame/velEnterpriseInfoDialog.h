// The dialog of the enterprise data printed in report headers.
#pragma once

#include "velFrame/velFrame.h"

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

class velFrame::velEnterpriseInfoDialog : public wxDialog
{
public:
    /// Built hidden, the fields holding the program-wide enterprise values.
    explicit velEnterpriseInfoDialog(velFrame* parent);

    wxString getCompanyName() const;
    wxString getAddress() const;
    wxString getIdentificationNumber() const;

private:
    wxStaticText* nameLabel;
    wxTextCtrl* nameText;
    wxStaticText* addressLabel;
    wxTextCtrl* addressText;
    wxStaticText* idLabel;
    wxTextCtrl* idText;
};
