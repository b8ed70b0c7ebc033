/*
 * Lets the user pick a journal and a period, then opens that journal's entries. The constructor
 * lays out a banner, a journal choice, a period box bound to m_begin and m_end, and OK and Cancel.
 * Validate adds a period check to the controls' own validation. afficher acts on the choices: it
 * records the journal name and period, then asks the module to show the journal.
 */
#include "velDlg/velListeSaisieDlg.h"

#include "velAccounting.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/choice.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

velListeSaisieDlg::velListeSaisieDlg(wxWindow* parent, velDocument* document, bool budget)
    : wxDialog(parent, wxID_ANY, velTranslate("My journal entries"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_document(document), m_budget(budget)
{
    SetClientSize(600, 400);
    wxWindow* banner = velCreateDialogBanner(this, "Find journal entries.",
                                             "This form allows you to find easily journal "
                                             "entries.");
    m_journal = velCreateJournalChoice(this, budget, true);

    // Two columns, label then choice; only the choice column grows.
    m_journalSizer = new wxFlexGridSizer(2, 0, 0);
    m_journalSizer->AddGrowableCol(1, 1);
    m_journalSizer->Add(new wxStaticText(this, wxID_ANY, velTranslate("Journal"),
                                         wxDefaultPosition, wxDefaultSize, 0, "staticText"),
                        0, wxALIGN_CENTER | wxLEFT, 10);
    m_journalSizer->Add(m_journal, 0, wxEXPAND | wxALL, 5);
    wxStaticBoxSizer* dates = velCreatePeriodBox(this, m_begin, m_end);

    auto* main = new wxFlexGridSizer(1, 0, 0);
    main->AddGrowableCol(0, 1);
    main->Add(banner, 1, wxEXPAND);
    main->Add(m_journalSizer, 1, wxEXPAND);
    main->Add(dates, 1, wxEXPAND);
    main->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxTOP | wxBOTTOM,
              5);
    SetSizerAndFit(main);
    Centre(wxBOTH);
    m_journal->SetFocus();
}

bool velListeSaisieDlg::Validate()
{
    // OK is also refused when velRefusedPeriodChoice refuses the begin and end pair.
    return wxDialog::Validate() &&
           !velRefusedPeriodChoice(m_begin.GetValue(), m_end.GetValue());
}

void velListeSaisieDlg::afficher()
{
    const wxString name = velChosenJournal(m_journal);
    // With no journal chosen, nothing is recorded or shown.
    if (name.empty())
        return;
    // The name and period are stored before the page is looked up, so they are kept even when the
    // lookup fails.
    velLastJournalName = name;
    velChoosePeriod(m_begin.GetValue(), m_end.GetValue());
    velAccounting* module = getCompta(m_budget);
    velJrnCore* page = module ? module->getJrn(name) : nullptr;
    velFrame* frame = velMainFrame();
    // A missing page or main frame is logged as an internal error and nothing is shown. The frame
    // is only checked here, not used.
    if (!page || !frame)
    {
        wxLogError(wxS("E52353b Incohérence interne"));
        return;
    }
    module->showJournal(page);
}
