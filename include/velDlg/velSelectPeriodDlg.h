// The period dialog ("Selecting period"): the begin and end dates of the period, asked before
// a report page is shown; on OK the opener makes them the program's period (applyPeriod).
#pragma once

#include "velDlg/velDialogParts.h"

#include <wx/datectrl.h>
#include <wx/dialog.h>

class velDocument;
class wxStaticBoxSizer;
class wxTextCtrl;

/// The box "Dates:" of the period dialogs: "Begin", the begin picker, "End", the end picker,
/// created in the given picker objects and holding the period start and the working date.
wxStaticBoxSizer* velCreatePeriodBox(wxWindow* parent, wxDatePickerCtrl& begin,
                                     wxDatePickerCtrl& end);

/// Makes the dates the program's period through the main window: each date that differs from
/// the program's, time of day included, is set and then applied, the start date first.
/// Without a main window nothing changes.
void velChoosePeriod(const wxDateTime& begin, const wxDateTime& end);

/// OK's check of the period dialogs' two dates, as the main window would check them: a start
/// or an end before the current module's opening balance, then a pair outside one exercise or
/// running backwards, is refused (said) and answers true; the dialog then stays open.
bool velRefusedPeriodChoice(const wxDateTime& begin, const wxDateTime& end);

class velSelectPeriodDlg : public wxDialog
{
public:
    /// The pickers hold the period start and the working date; the document and the flag take
    /// no part.
    velSelectPeriodDlg(wxWindow* parent, velDocument* document, bool budget);

    /// Makes the two dates the program's period (velChoosePeriod).
    void applyPeriod();

    /// OK's check: the typed dates, then the pair (velRefusedPeriodChoice).
    bool Validate() override;

    /// The keywords typed, blanks around them removed; the report lists only the accounts that
    /// one of them names (velAccountMatchesFilter).
    wxString getKeywords() const;

    wxDatePickerCtrl* getBeginPicker() { return &m_begin; }
    wxDatePickerCtrl* getEndPicker() { return &m_end; }

private:
    wxTextCtrl* m_keywords;
    wxDatePickerCtrl m_begin;
    wxDatePickerCtrl m_end;
};
