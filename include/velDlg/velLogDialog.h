// The log target of the program's windows: wx's own, but the messages of one flush, when
// there are several, open a dialog that shows each of them whole.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/log.h>

class wxCollapsiblePane;
class wxStaticText;
class wxTextCtrl;

class velLogGui : public wxLogGui
{
private:
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities,
                                   const wxArrayLong& times, const wxString& title,
                                   int style) override;
};

/// The last message of a flush, whole, above collapsed details that hold every message whole,
/// one a line, in the order logged, each after its time; "Copy" puts the details on the
/// clipboard.
class velLogDialog : public wxDialog
{
public:
    /// The style's icon flag (wxICON_ERROR, wxICON_WARNING, wxICON_INFORMATION) picks the icon.
    velLogDialog(wxWindow* parent, const wxArrayString& messages, const wxArrayLong& times,
                 const wxString& title, int style);

    /// The text of the details, one message a line.
    static wxString detailsText(const wxArrayString& messages, const wxArrayLong& times);

    wxStaticText* getMessage() const { return m_message; }
    wxCollapsiblePane* getDetailsPane() const { return m_pane; }
    wxTextCtrl* getDetails() const { return m_details; }

private:
    wxStaticText* m_message;
    wxCollapsiblePane* m_pane;
    wxTextCtrl* m_details;
};
