/*
 * Edits the enterprise's name, address and identification number, which appear on report headers.
 * The constructor builds a banner above a two-column grid of labels and text fields, with OK and
 * Cancel below, and fills each field from the global enterprise values. It copies those values at
 * opening so hasChanges can compare the fields against them. The getters read each field's current
 * text for the caller.
 */
#include "velFrame/velEnterpriseInfoDialog.h"

#include "velDlg/velDialogParts.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/bannerwindow.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

velFrame::velEnterpriseInfoDialog::velEnterpriseInfoDialog(velFrame* parent)
    : wxDialog(parent, wxID_ANY, velTranslate("Settings"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog")
{
    // A single column that grows, so the banner and the grid take the dialog's full width.
    auto* sizer = new wxFlexGridSizer(1, 0, 0);
    sizer->AddGrowableCol(0, 1);
    auto* banner = new wxBannerWindow(this, wxTOP);
    banner->SetText(velTranslate("Edit your reports' header."),
                    velTranslate("These informations will be disclosed on your reports."));
    banner->SetGradient(*wxWHITE, wxTheColourDatabase->Find("LIGHT BLUE"));

    auto label = [this](const char* key) {
        return new wxStaticText(this, wxID_ANY, velTranslate(key), wxDefaultPosition,
                                wxDefaultSize, 0, "staticText");
    };
    // Wide enough for a company name or an address: the grid's cells do not stretch them.
    const wxSize fieldSize(FromDIP(280), -1);
    auto field = [this, fieldSize](const wxString& value) {
        return new wxTextCtrl(this, wxID_ANY, value, wxDefaultPosition, fieldSize, 0,
                              wxDefaultValidator, "text");
    };
    nameLabel = label("Company's name:");
    nameText = field(velTheEnterpriseName);
    addressLabel = label("Address:");
    addressText = field(velTheEnterpriseAddress);
    idLabel = label("Identification Number:");
    idText = field(velTheEnterpriseID);

    // Two columns, filled row by row in the order added below: each label sits left of its field.
    auto* grid = new wxGridSizer(2, 0, 0);
    for (wxWindow* control : {static_cast<wxWindow*>(nameLabel), static_cast<wxWindow*>(nameText),
                              static_cast<wxWindow*>(addressLabel),
                              static_cast<wxWindow*>(addressText),
                              static_cast<wxWindow*>(idLabel), static_cast<wxWindow*>(idText)})
        grid->Add(control, 0, wxALL, 3);

    sizer->Add(banner, 1, wxEXPAND, 0);
    sizer->Add(grid, 1, wxEXPAND, 0);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxTOP | wxBOTTOM | wxALIGN_RIGHT,
               5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    // The values as opened: 0 is the name, 1 the address, 2 the ID. hasChanges compares each slot
    // with the getter of the same field, so this order must match.
    m_opened[0] = velTheEnterpriseName;
    m_opened[1] = velTheEnterpriseAddress;
    m_opened[2] = velTheEnterpriseID;
    // The lambda reads the fields each time it is called, so it sees edits made after opening.
    velAskBeforeDropping(this, [this] { return hasChanges(); }, dropQuestion);
}

bool velFrame::velEnterpriseInfoDialog::hasChanges() const
{
    // True once any one field differs from its opened value; the text is compared exactly, so an
    // added space counts.
    return getCompanyName() != m_opened[0] || getAddress() != m_opened[1] ||
           getIdentificationNumber() != m_opened[2];
}

wxString velFrame::velEnterpriseInfoDialog::getCompanyName() const
{
    return nameText->GetValue();
}

wxString velFrame::velEnterpriseInfoDialog::getAddress() const
{
    return addressText->GetValue();
}

wxString velFrame::velEnterpriseInfoDialog::getIdentificationNumber() const
{
    return idText->GetValue();
}
