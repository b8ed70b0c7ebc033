/*
 * Builds a small dialog with a name field and two date pickers, labelled for the start and end of
 * a period, above OK and Cancel buttons. Control ids come from wxNewId during static
 * initialisation, and each control is named after its id. The rows go into a two-column flex grid,
 * label then field, through the addRow helper, which also returns the label for its member
 * pointer. The box sizer then fits the dialog to the grid and buttons and keeps that size as the
 * minimum.
 */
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
    // The position and size arguments are ignored; the dialog is created at the default position
    // and size.
    Create(parent, id, _(wxS("Période de gestion")), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, "id");
    // Vertical centring has no effect in a vertical box, and the toolkit asserts on it.
    auto* box = new wxBoxSizer(wxVERTICAL);
    // Zero rows and two columns: the grid adds a row for each pair of cells it is given.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    const int cell = wxALL | wxALIGN_CENTER_VERTICAL;
    const wxSize fieldSize(120, 21);
    // wxGTK's date picker is the generic one, which has no spin style.
    const long pickerStyle = wxDP_DROPDOWN | wxDP_SHOWCENTURY;

    // One row: its label, then its field.
    const auto addRow = [&](long labelId, const wxString& text, const wxString& labelName,
                            wxWindow* field) {
        auto* label = new wxStaticText(this, labelId, text, wxDefaultPosition, wxDefaultSize, 0,
                                       labelName);
        grid->Add(label, 1, cell, 5);
        grid->Add(field, 1, cell, 5);
        return label;
    };
    const auto newPicker = [&](long pickerId, const wxString& name) {
        // Both pickers start on today's date.
        return new wxDatePickerCtrl(this, pickerId, wxDateTime::Today(), wxDefaultPosition,
                                    fieldSize, pickerStyle, wxDefaultValidator, name);
    };
    // Each field is created before its row so that addRow can place it beside its label.
    TextCtrl1 = new wxTextCtrl(this, ID_TEXTCTRL1, wxString(), wxDefaultPosition, fieldSize, 0,
                               wxDefaultValidator, "ID_TEXTCTRL1");
    StaticText3 = addRow(ID_STATICTEXT3, _(wxS("Nom:")), "ID_STATICTEXT3", TextCtrl1);
    DatePickerCtrl1 = newPicker(ID_DATEPICKERCTRL1, "ID_DATEPICKERCTRL1");
    StaticText2 = addRow(ID_STATICTEXT2, _(wxS("Début:")), "ID_STATICTEXT2", DatePickerCtrl1);
    DatePickerCtrl2 = newPicker(ID_DATEPICKERCTRL2, "ID_DATEPICKERCTRL2");
    StaticText1 = addRow(ID_STATICTEXT1, _(wxS("Fin:")), "ID_STATICTEXT1", DatePickerCtrl2);
    box->Add(grid, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, wxString()));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString()));
    // Realize arranges OK and Cancel in the order the platform uses.
    buttons->Realize();
    box->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(box);
    // Fit sizes the dialog to the sizer's content, and SetSizeHints makes that size the minimum.
    box->Fit(this);
    box->SetSizeHints(this);
}
