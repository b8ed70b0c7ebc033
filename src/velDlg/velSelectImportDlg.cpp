/*
 * Builds a small untitled dialog that stacks a prompt, an initially empty format choice and OK and
 * Cancel buttons vertically. The position and size arguments are ignored, and the two control ids
 * are drawn from wxNewId at static initialisation.
 */
#include "velDlg/velSelectImportDlg.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

const long velSelectImportDlg::ID_STATICTEXT1 = wxNewId();
const long velSelectImportDlg::ID_CHOICE1 = wxNewId();

wxBEGIN_EVENT_TABLE(velSelectImportDlg, wxDialog)
wxEND_EVENT_TABLE()

velSelectImportDlg::velSelectImportDlg(wxWindow* parent, wxWindowID id, const wxPoint&,
                                       const wxSize&)
{
    // This is two-step creation: the default-constructed wxDialog base is created here, with an
    // empty title.
    Create(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "id");
    // Vertical centring has no effect in a vertical box, and the toolkit asserts on it.
    auto* box = new wxBoxSizer(wxVERTICAL);
    StaticText1 = new wxStaticText(this, ID_STATICTEXT1, _("Veuillez choisir le format d'import"),
                                   wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT1");
    box->Add(StaticText1, 0, wxALL, 5);
    Choice1 = new wxChoice(this, ID_CHOICE1, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                           wxDefaultValidator, "ID_CHOICE1");
    box->Add(Choice1, 0, wxALL | wxEXPAND, 5);
    box->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER_HORIZONTAL,
             5);
    SetSizer(box);
    // Fit sizes the dialog to its contents, and SetSizeHints stops it from shrinking below them.
    box->Fit(this);
    box->SetSizeHints(this);
}
