#include "velDlg/velPeriodeDialog.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

const long velPeriodeDialog::ID_STATICTEXT3 = wxNewId();
const long velPeriodeDialog::ID_TEXTCTRL1 = wxNewId();
const long velPeriodeDialog::ID_STATICTEXT2 = wxNewId();
const long velPeriodeDialog::ID_DATEPICKERCTRL1 = wxNewId();
const long velPeriodeDialog::ID_STATICTEXT1 = wxNewId();
const long velPeriodeDialog::ID_DATEPICKERCTRL2 = wxNewId();

wxBEGIN_EVENT_TABLE(velPeriodeDialog, wxDialog)
wxEND_EVENT_TABLE()

velPeriodeDialog::velPeriodeDialog(wxWindow* parent, wxWindowID id, const wxPoint&,
                                   const wxSize&)
{
    Create(parent, id, _(wxS("Période de gestion")), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, "id");
    // Vertical centring has no effect in a vertical box, and the toolkit asserts on it.
    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    const int cell = wxALL | wxALIGN_CENTER_VERTICAL;
    const wxSize fieldSize(120, 21);
    // wxGTK's date picker is the generic one, which has no spin style.
    const long pickerStyle = wxDP_DROPDOWN | wxDP_SHOWCENTURY;

    StaticText3 = new wxStaticText(this, ID_STATICTEXT3, _(wxS("Nom:")), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT3");
    grid->Add(StaticText3, 1, cell, 5);
    TextCtrl1 = new wxTextCtrl(this, ID_TEXTCTRL1, wxString(), wxDefaultPosition, fieldSize, 0,
                               wxDefaultValidator, "ID_TEXTCTRL1");
    grid->Add(TextCtrl1, 1, cell, 5);
    StaticText2 = new wxStaticText(this, ID_STATICTEXT2, _(wxS("Début:")), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT2");
    grid->Add(StaticText2, 1, cell, 5);
    DatePickerCtrl1 = new wxDatePickerCtrl(this, ID_DATEPICKERCTRL1, wxDateTime::Today(),
                                           wxDefaultPosition, fieldSize, pickerStyle,
                                           wxDefaultValidator, "ID_DATEPICKERCTRL1");
    grid->Add(DatePickerCtrl1, 1, cell, 5);
    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, _(wxS("Fin:")), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT1");
    grid->Add(StaticText1, 1, cell, 5);
    DatePickerCtrl2 = new wxDatePickerCtrl(this, ID_DATEPICKERCTRL2, wxDateTime::Today(),
                                           wxDefaultPosition, fieldSize, pickerStyle,
                                           wxDefaultValidator, "ID_DATEPICKERCTRL2");
    grid->Add(DatePickerCtrl2, 1, cell, 5);
    box->Add(grid, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, wxString()));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString()));
    buttons->Realize();
    box->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(box);
    box->Fit(this);
    box->SetSizeHints(this);
}
