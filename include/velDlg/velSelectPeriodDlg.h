// The period dialog ("Selecting period"): the begin and end dates of the period, asked before
// a report page is shown; on OK the opener makes them the program's period (applyPeriod).
#pragma once

#include <wx/datectrl.h>
#include <wx/dialog.h>

class velDocument;
class wxTextCtrl;

/// The banner along the top edge of the program's dialogs: the title and the message through
/// the translation table, on a gradient from white to light blue.
wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message);

class velSelectPeriodDlg : public wxDialog
{
public:
    /// The pickers hold the period start and the working date; the document and the flag take
    /// no part.
    velSelectPeriodDlg(wxWindow* parent, velDocument* document, bool budget);

    /// Each date that differs from the program's is set through the main window and applied,
    /// the start date first.
    void applyPeriod();

    wxDatePickerCtrl* getBeginPicker() { return m_begin; }
    wxDatePickerCtrl* getEndPicker() { return m_end; }

private:
    wxTextCtrl* m_keywords;
    wxDatePickerCtrl* m_begin;
    wxDatePickerCtrl* m_end;
};
