// The format of an import file. Built only: the import commands give the format themselves.
#pragma once

#include <wx/dialog.h>

class wxChoice;
class wxStaticText;

class velSelectImportDlg : public wxDialog
{
public:
    /// The position and size are not used: the dialog takes the default ones.
    velSelectImportDlg(wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

    static const long ID_STATICTEXT1;
    static const long ID_CHOICE1;

private:
    wxStaticText* StaticText1;
    wxChoice* Choice1;

    wxDECLARE_EVENT_TABLE();
};
