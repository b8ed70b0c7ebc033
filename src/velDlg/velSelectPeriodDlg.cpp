/*
 * Provides a period-search dialog with a keywords field and begin and end date pickers, together
 * with free functions other dialogs share. velCreatePeriodBox builds the two pickers, each with a
 * checked typed-date holder, seeded with the user's current start and limit dates. On OK, Validate
 * runs the children's validators and then refuses periods that velRefusedPeriodChoice rejects.
 * applyPeriod afterwards hands only the changed dates to the main frame.
 */
#include "velDlg/velSelectPeriodDlg.h"

#include "velAccounting.h"
#include "velDlg/velTypedDate.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velTranslate.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// begin and end are picker objects owned by the caller, created here inside the static box. The
// caller places the returned sizer.
wxStaticBoxSizer* velCreatePeriodBox(wxWindow* parent, wxDatePickerCtrl& begin,
                                     wxDatePickerCtrl& end)
{
    auto* dates = new wxStaticBoxSizer(wxHORIZONTAL, parent, velTranslate("Dates:"));
    wxWindow* box = dates->GetStaticBox();
    const auto addPicker = [&](const char* label, wxDatePickerCtrl& picker,
                               const wxDateTime& date) {
        dates->Add(new wxStaticText(box, wxID_ANY, velTranslate(label), wxDefaultPosition,
                                    wxDefaultSize, 0, "staticText"),
                   0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 5);
        picker.Create(box, wxID_ANY, date, wxDefaultPosition, wxDefaultSize,
                      wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
        dates->Add(&picker, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
        // attachChecked sets a validator on the picker, so a typed text that does not read as a
        // date refuses OK.
        velTypedDate::attachChecked(&picker, velTranslate(label));
    };
    addPicker("Begin", begin, velUserStartDate());
    addPicker("End", end, velUserLimitDate());
    // OK checks the pickers' texts, which stand in the box.
    parent->SetExtraStyle(parent->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    return dates;
}

void velChoosePeriod(const wxDateTime& begin, const wxDateTime& end)
{
    velFrame* frame = velMainFrame();
    if (!frame)
        return;
    // A date left as it is stays out of the change.
    const bool newBegin = !begin.IsEqualTo(velUserStartDate());
    const bool newEnd = !end.IsEqualTo(velUserLimitDate());
    // An invalid wxDateTime passed to changePeriod leaves that end out of the change. When neither
    // date moved, nothing is called.
    if (newBegin || newEnd)
        frame->changePeriod(newBegin ? begin : wxDateTime(), newEnd ? end : wxDateTime());
}

bool velRefusedPeriodChoice(const wxDateTime& begin, const wxDateTime& end)
{
    // Without a module the main window says so as the dates are applied.
    const velAccounting* module = getCurrentCompta();
    const wxDateTime opening = module ? module->firstBalanceDate() : wxDateTime();
    // The opening-balance checks run only when the current module has a valid first balance date;
    // the plain period check always runs.
    if (opening.IsValid() &&
        (velRefusedStartDate(begin, opening) || velRefusedWorkingDate(end, opening)))
        return true;
    return velRefusedPeriod(begin, end);
}

velSelectPeriodDlg::velSelectPeriodDlg(wxWindow* parent, velDocument*, bool)
    : wxDialog(parent, wxID_ANY, velTranslate("Selecting period"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog")
{
    SetClientSize(600, 400);
    auto* main = new wxFlexGridSizer(1, 0, 0);
    main->AddGrowableCol(0, 1);

    auto* keywordsRow = new wxFlexGridSizer(2, 0, 0);
    keywordsRow->AddGrowableCol(1, 1);
    keywordsRow->Add(new wxStaticText(this, wxID_ANY, velTranslate("Keywords:"),
                                      wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                     0, wxALIGN_CENTER | wxLEFT, 10);
    m_keywords = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "text");
    m_keywords->SetHint(velTranslate("Limit research by using the keywords"));
    keywordsRow->Add(m_keywords, 0, wxEXPAND | wxALL, 5);
    wxStaticBoxSizer* dates = velCreatePeriodBox(this, m_begin, m_end);

    main->Add(velCreateDialogBanner(this, "Search", "Please verify the period of research."), 1,
              wxEXPAND);
    main->Add(keywordsRow, 1, wxEXPAND);
    main->Add(dates, 1, wxEXPAND);
    main->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT);
    SetSizerAndFit(main);
    Centre(wxBOTH);
}

void velSelectPeriodDlg::applyPeriod()
{
    velChoosePeriod(m_begin.GetValue(), m_end.GetValue());
}

wxString velSelectPeriodDlg::getKeywords() const
{
    // Whitespace is trimmed at both ends, so an all-blank entry gives an empty string.
    return m_keywords->GetValue().Strip(wxString::both);
}

bool velSelectPeriodDlg::Validate()
{
    // The children are validated first, so a badly typed date is reported before the period itself
    // is judged.
    return wxDialog::Validate() &&
           !velRefusedPeriodChoice(m_begin.GetValue(), m_end.GetValue());
}
