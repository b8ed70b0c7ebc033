// The new-entry dialog ("New journal entry"): one whole entry typed at once, its journal, date,
// voucher, description and a grid of lines; OK is refused until the lines can be posted.
#pragma once

#include "veljournal/velSaisiePiece.h"

#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/validate.h>

#include <map>
#include <memory>

class velDocument;
class velTypedDate;
class wxChoice;
class wxFlexGridSizer;
class wxGrid;
class wxGridEvent;
class wxTextCtrl;

/// Checks the grid it is attached to, through its dialog, when OK is pressed; moves no data.
class velSaisiePieceValidator : public wxValidator
{
public:
    ~velSaisiePieceValidator() override = default;
    wxObject* Clone() const override { return new velSaisiePieceValidator(*this); }
    /// False, with the reason shown at the message level, when the entry cannot be saved.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }
};

class velSaisiePieceDlg : public wxDialog
{
public:
    /// Columns of the grid.
    enum
    {
        accountColumn,
        wordingColumn,
        debitColumn,
        creditColumn,
    };

    /// The journals offered are those of the module of the budget flag; the journal last
    /// chosen comes selected.
    velSaisiePieceDlg(wxWindow* parent, velDocument* document, bool budget);

    /// Hands the entry of the dialog to its journal page, which shows it; the module posts
    /// again and the document is marked modified.
    void save();
    /// The line checks; false with the message for the user.
    bool checkLines(wxString& message);
    /// False with the message for the user when no journal is chosen.
    bool checkJournal(wxString& message);
    /// False, the user told and the date's text focused, when the date typed is no date.
    bool checkDate();
    /// An account typed fills its name; an account typed in the last row appends a total row;
    /// an amount typed empties the other side.
    void onCellChanging(wxGridEvent& event);
    /// Moves to the debit cell of the row whose account was typed.
    void onAccountEntered(wxGridEvent& event);

    /// The dialog's values.
    velSaisiePiece getPiece() const;
    /// Whether what the dialog shows differs from what it showed on opening, the text of a
    /// cell or date being typed included.
    bool hasChanges() const;
    wxGrid* getGrid() const { return m_grid; }
    wxChoice* getJournalChoice() const { return m_journal; }

private:
    velDocument* m_document;
    bool m_budget;
    wxFlexGridSizer* m_mainSizer = nullptr;
    wxDatePickerCtrl m_datePicker;
    std::shared_ptr<velTypedDate> m_typedDate;
    wxChoice* m_journal = nullptr;
    wxTextCtrl* m_voucher = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxGrid* m_grid = nullptr;
    velSaisiePieceValidator m_validator;
    velSaisiePiece m_opened; // the values shown on opening
    // The wording the dialog put on each row; a row's wording that differs was typed.
    std::map<int, wxString> m_filled;

    // Puts the dialog's wording on the row, unless the user typed one there.
    void fillWording(int row, const wxString& text);

    wxDECLARE_EVENT_TABLE();
};
