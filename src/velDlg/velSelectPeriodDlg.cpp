#include "velDlg/velSelectPeriodDlg.h"

#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/app.h>
#include <wx/bannerwindow.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message)
{
    auto* banner = new wxBannerWindow(parent, wxTOP);
    banner->SetText(velTranslate(title), velTranslate(message));
    banner->SetGradient(*wxWHITE, wxColour("LIGHT BLUE"));
    return banner;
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
    keywordsRow->Add(new wxStaticText(this, wxID_ANY, velTranslate("Keywords:")), 0,
                     wxALIGN_CENTER | wxLEFT, 10);
    m_keywords = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "text");
    m_keywords->SetHint(velTranslate("Limit research by using the keywords"));
    keywordsRow->Add(m_keywords, 0, wxEXPAND | wxALL, 5);

    auto* dates = new wxStaticBoxSizer(wxHORIZONTAL, this, velTranslate("Dates:"));
    const auto addPicker = [&](const char* label, const wxDateTime& date) {
        dates->Add(new wxStaticText(dates->GetStaticBox(), wxID_ANY, velTranslate(label),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                   0, wxALIGN_CENTER | wxLEFT | wxRIGHT, 5);
        auto* picker = new wxDatePickerCtrl(dates->GetStaticBox(), wxID_ANY, date,
                                            wxDefaultPosition, wxDefaultSize,
                                            wxDP_DEFAULT | wxDP_SHOWCENTURY, wxDefaultValidator,
                                            "datectrl");
        dates->Add(picker, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
        return picker;
    };
    m_begin = addPicker("Begin", velUserStartDate);
    m_end = addPicker("End", velUserLimitDate);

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
    velFrame* frame = wxTheApp ? dynamic_cast<velFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    if (!frame)
        return;
    const wxDateTime begin = m_begin->GetValue();
    const wxDateTime end = m_end->GetValue();
    if (!begin.IsEqualTo(velUserStartDate))
    {
        frame->setStartDate(begin);
        frame->doStartDateChanged();
    }
    if (!end.IsEqualTo(velUserLimitDate))
    {
        frame->setDate(end);
        frame->doDateChanged();
    }
}
