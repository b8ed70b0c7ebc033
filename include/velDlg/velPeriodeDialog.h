// A management period: a name and its begin and end days. Built only; nothing reads it yet.
#pragma once

#include <wx/dialog.h>

class wxDatePickerCtrl;
class wxStaticText;
class wxTextCtrl;

class velPeriodeDialog : public wxDialog
{
public:
    /// The position and size are not used: the dialog takes the default ones.
    velPeriodeDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    static const long ID_STATICTEXT1;
    static const long ID_STATICTEXT2;
    static const long ID_STATICTEXT3;
    static const long ID_TEXTCTRL1;
    static const long ID_DATEPICKERCTRL1;
    static const long ID_DATEPICKERCTRL2;

private:
    wxStaticText* StaticText1;
    wxStaticText* StaticText2;
    wxStaticText* StaticText3;
    wxTextCtrl* TextCtrl1;
    wxDatePickerCtrl* DatePickerCtrl1;
    wxDatePickerCtrl* DatePickerCtrl2;

    wxDECLARE_EVENT_TABLE();
};
