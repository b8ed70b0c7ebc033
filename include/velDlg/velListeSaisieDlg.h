// The entry-list dialog ("My journal entries"): a journal and the period to show it over; on
// OK the opener calls afficher, which sets the period and shows the journal's page.
#pragma once

#include <wx/datectrl.h>
#include <wx/dialog.h>

class velDocument;
class wxChoice;
class wxFlexGridSizer;

class velListeSaisieDlg : public wxDialog
{
public:
    /// The journals of the module of the budget flag, none selected; the pickers hold the
    /// period start and the working date.
    velListeSaisieDlg(wxWindow* parent, velDocument* document, bool budget);

    /// With a journal chosen: it becomes the current journal name, the dates that changed
    /// become the period (the start first) and the journal's page is shown. Else nothing.
    void afficher();

    wxChoice* getJournalChoice() const { return m_journal; }
    /// OK's check: the typed dates, then the pair, refused (said, the dialog open) when it does
    /// not lie within one exercise or runs backwards.
    bool Validate() override;

    wxDatePickerCtrl* getBeginPicker() { return &m_begin; }
    wxDatePickerCtrl* getEndPicker() { return &m_end; }

private:
    velDocument* m_document;
    bool m_budget;
    wxChoice* m_journal = nullptr;
    wxFlexGridSizer* m_journalSizer = nullptr;
    wxDatePickerCtrl m_begin;
    wxDatePickerCtrl m_end;
};
