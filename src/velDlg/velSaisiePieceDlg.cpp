/*
 * Builds the dialog in which one journal entry is typed. It holds a journal choice, a date picker
 * with its typed-date holder, voucher and description fields, and a four-column grid of account,
 * wording, debit and credit lines. getPiece gathers all of these into one velSaisiePiece, and both
 * the close-time change test and the grid's validator read that piece. On OK the validator runs
 * checkDate, then checkJournal, the text check and checkLines, stopping at the first refusal; save
 * then builds an article from the same piece and adds it to the chosen journal's page.
 * onCellChanging shapes grid typing: it fills wordings from the chart, grows the grid and keeps
 * debit and credit apart on a row.
 */
#include "velDlg/velSaisiePieceDlg.h"

#include "velAccounting.h"
#include "velChart.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velTypedDate.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velTranslate.h"

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

// Only cell-changing events go through the table; the Escape handling is bound in the constructor
// instead.
wxBEGIN_EVENT_TABLE(velSaisiePieceDlg, wxDialog)
    EVT_GRID_CELL_CHANGING(velSaisiePieceDlg::onCellChanging)
wxEND_EVENT_TABLE()

namespace
{
// Returns the chart of accounts of the main frame's current document, or null when there is no
// frame or no document. onCellChanging looks account names up here, not in m_document.
wxXmlNode* velMainChart()
{
    velFrame* frame = velMainFrame();
    velDocument* document = frame ? frame->getDocument() : nullptr;
    return document ? document->getPlanComptableNode() : nullptr;
}
} // namespace

bool velSaisiePieceValidator::Validate(wxWindow*)
{
    // The validator is set on the grid, so its window is the grid and the grid's parent is the
    // dialog. Any other arrangement is reported as an internal error and refuses OK.
    auto* grid = dynamic_cast<wxGrid*>(GetWindow());
    auto* dialog = grid ? dynamic_cast<velSaisiePieceDlg*>(grid->GetParent()) : nullptr;
    if (!dialog)
    {
        wxLogError("E2633 Internal error");
        return false;
    }
    // The date check comes first and reports its own refusal, so no message is gathered for it.
    if (!dialog->checkDate())
        return false;
    wxString message;
    // These checks short-circuit: once one fails, the later ones do not run, so only the first
    // failing check's message is shown.
    if (!dialog->checkJournal(message) || !velCheckSaisieTexts(dialog->getPiece(), &message) ||
        !dialog->checkLines(message))
    {
        wxLogMessage("%s", message);
        return false;
    }
    return true;
}

velSaisiePieceDlg::velSaisiePieceDlg(wxWindow* parent, velDocument* document, bool budget)
    : wxDialog(parent, wxID_ANY, velTranslate("New journal entry"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_document(document), m_budget(budget)
{
    SetClientSize(600, 400);
    wxWindow* banner = velCreateDialogBanner(
        this, "Adding journal entries.",
        "Adding journal entries is a delicate operation. Please fill the grid with big care.");

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, velTranslate("Basic information:"));
    box->SetMinSize(wxSize(GetSize().GetWidth(), -1));
    wxWindow* boxWindow = box->GetStaticBox();

    m_journal = velCreateJournalChoice(boxWindow, budget, false);
    // The journal whose page is in front, where the user looks; else the journal last chosen,
    // when it is still there.
    velAccounting* module = getCompta(budget);
    const velJrnCore* shown = module && module->getJournal()
                                  ? module->getJournal()->getShownJournal()
                                  : nullptr;
    // When no journal page is in front, or its name is not in the choice, the name remembered by
    // the last save is tried.
    if (!shown || !velChooseJournal(m_journal, shown->getName()))
        velChooseJournal(m_journal, velLastJournalName);

    // A day of the period shown, where the entry will show.
    const wxDateTime offered =
        velSaisieOfferedDate(velLastEntryDate, module ? module->firstBalanceDate() : wxDateTime());
    // m_datePicker is a member object, so it is created in place rather than with new.
    m_datePicker.Create(boxWindow, wxID_ANY, offered, wxDefaultPosition, wxDefaultSize,
                        wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    // The holder reads the picker's typed text on its own terms; hasChanges and checkDate ask it
    // whether that text reads as a date.
    m_typedDate = velTypedDate::attach(&m_datePicker, velTranslate("Date"));
    m_voucher = new wxTextCtrl(boxWindow, wxID_ANY, wxString(), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, "text");
    m_voucher->SetHint(velTranslate("Number voucher"));
    m_description = new wxTextCtrl(boxWindow, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "text");
    m_description->SetHint(velTranslate("Description"));
    auto* unused = new wxChoice(boxWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, 0, wxDefaultValidator, "choice");

    box->Add(m_journal, 0, wxEXPAND);
    box->Add(&m_datePicker, 0, wxEXPAND);
    box->Add(m_voucher, 0, wxEXPAND);
    box->Add(m_description, 1, wxEXPAND);
    box->Add(unused, 0, wxEXPAND);

    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "grid");
    // The grid starts with ten empty rows; onCellChanging appends one more each time an account is
    // typed on the last row.
    m_grid->CreateGrid(10, 4, wxGrid::wxGridSelectCells);
    m_grid->SetColLabelValue(accountColumn, velTranslate("Accounts"));
    m_grid->SetColLabelValue(wordingColumn, velTranslate("Wordings"));
    m_grid->SetColLabelValue(debitColumn, velTranslate("Debit"));
    m_grid->SetColLabelValue(creditColumn, velTranslate("Credit"));
    m_grid->SetColSize(wordingColumn, 420);
    // Amounts stand to the right, as on the journal page.
    for (int column : {debitColumn, creditColumn})
    {
        auto* amounts = new wxGridCellAttr;
        amounts->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetColAttr(column, amounts);
    }

    // A single column takes all extra width, so the banner, the box and the grid stretch sideways
    // as the dialog is resized.
    m_mainSizer = new wxFlexGridSizer(1, 0, 0);
    m_mainSizer->AddGrowableCol(0, 1);
    m_mainSizer->Add(banner, 0, wxEXPAND);
    m_mainSizer->Add(box, 0, wxEXPAND);
    m_mainSizer->Add(m_grid, 0, wxEXPAND);
    m_mainSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT);
    SetSizerAndFit(m_mainSizer);

    // SetValidator clones m_validator into the grid; Validate later finds the dialog through the
    // grid's parent.
    m_grid->SetValidator(m_validator);
    Centre(wxBOTH);
    // The snapshot is taken after every field has its first value, so hasChanges compares against
    // what the dialog opened with, including the offered date and the chosen journal.
    m_opened = getPiece();
    // Escape in a cell being typed in ends that edit only, the cell as it was.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Any other key, or Escape with no cell editor open, goes on to the dialog's usual
        // handling, where Escape cancels the dialog.
        if (event.GetKeyCode() != WXK_ESCAPE || !m_grid->IsCellEditControlShown())
        {
            event.Skip();
            return;
        }
        wxGridCellEditor* editor =
            m_grid->GetCellEditor(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol());
        // Reset puts the editor back to the cell's value before the edit control is disabled, so
        // the cell keeps its old text; DecRef releases the reference GetCellEditor took.
        editor->Reset();
        editor->DecRef();
        m_grid->DisableCellEditControl();
    });
    // Closing asks for confirmation only while hasChanges reports something typed.
    velAskBeforeDropping(this, [this] { return hasChanges(); },
                         "The entry typed in this dialog has not been added to its journal. "
                         "Close the dialog and lose it?");
}

bool velSaisiePieceDlg::hasChanges() const
{
    // The entry counts as changed when the piece differs from the opening snapshot or when the
    // date text does not read as a date. It also counts as changed when an open cell editor holds
    // text not yet stored in its cell, which getPiece cannot see.
    if (velSaisieChanged(m_opened, getPiece()) || !m_typedDate->reads())
        return true;
    if (!m_grid->IsCellEditControlShown())
        return false;
    const int row = m_grid->GetGridCursorRow();
    const int column = m_grid->GetGridCursorCol();
    wxGridCellEditor* editor = m_grid->GetCellEditor(row, column);
    const bool typed = editor->GetValue() != m_grid->GetCellValue(row, column);
    // GetCellEditor hands back a counted reference, which must be released.
    editor->DecRef();
    return typed;
}

velSaisiePiece velSaisiePieceDlg::getPiece() const
{
    velSaisiePiece piece;
    piece.voucher = m_voucher->GetValue();
    piece.journal = velChosenJournal(m_journal);
    piece.description = m_description->GetValue();
    // The time of day is dropped, so the piece compares and builds on the calendar day alone.
    piece.date = m_datePicker.GetValue().GetDateOnly();
    // Every grid row is copied as raw cell text, blank rows included.
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        piece.rows.push_back({m_grid->GetCellValue(row, accountColumn),
                              m_grid->GetCellValue(row, wordingColumn),
                              m_grid->GetCellValue(row, debitColumn),
                              m_grid->GetCellValue(row, creditColumn)});
    return piece;
}

bool velSaisiePieceDlg::checkLines(wxString& message)
{
    wxArrayString numbers;
    wxArrayString names;
    // Lines are checked against the leaf account numbers of the dialog's own document.
    velGetLeafAccounts(m_document ? m_document->getPlanComptableNode() : nullptr, numbers, names);
    return velCheckSaisieLines(getPiece().rows, numbers, &message);
}

bool velSaisiePieceDlg::checkDate()
{
    return m_typedDate->check();
}

bool velSaisiePieceDlg::checkJournal(wxString& message)
{
    // Only an empty choice is refused here; whether the journal's page exists is found out in
    // save.
    if (!velChosenJournal(m_journal).empty())
        return true;
    message = velTranslate("Please choose the journal of this entry.");
    return false;
}

void velSaisiePieceDlg::onCellChanging(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int column = event.GetCol();
    const wxString text = event.GetString();
    // A cell emptied by the user triggers no filling, growing or clearing.
    if (text.empty())
        return;
    // A debit and a credit never stand on one row: typing either amount empties the other one on
    // the same row.
    if (column == accountColumn)
    {
        fillWording(row, velGetAccountName(velMainChart(), text, 0));
        // Typing an account on the last row keeps a spare row below it. For example, with 10 rows,
        // an account typed on row 9 clears row 9's amounts, appends row 10 and writes Total into
        // its wording.
        if (row == m_grid->GetNumberRows() - 1)
        {
            m_grid->SetCellValue(row, debitColumn, wxString());
            m_grid->SetCellValue(row, creditColumn, wxString());
            m_grid->AppendRows(1);
            fillWording(row + 1, "Total");
            m_grid->MakeCellVisible(row + 1, accountColumn);
        }
    }
    else if (column == debitColumn)
        m_grid->SetCellValue(row, creditColumn, wxString());
    else if (column == creditColumn)
        m_grid->SetCellValue(row, debitColumn, wxString());
}

// Writes the wording only when it is empty or still holds the text this method last put there, as
// kept per row in m_filled. For example, account A fills A's name and a later account B replaces
// it, but once the user types their own wording no account changes it.
void velSaisiePieceDlg::fillWording(int row, const wxString& text)
{
    const wxString shown = m_grid->GetCellValue(row, wordingColumn);
    const auto filled = m_filled.find(row);
    if (!shown.empty() && (filled == m_filled.end() || filled->second != shown))
        return;
    m_grid->SetCellValue(row, wordingColumn, text);
    m_filled[row] = text;
}

// After a non-empty account is typed, moves the cursor to that row's debit cell. The cursor is
// read back because a cell selection can be vetoed, and the cell is scrolled into view only when
// the move took place.
void velSaisiePieceDlg::onAccountEntered(wxGridEvent& event)
{
    if (event.GetCol() != accountColumn || event.GetString().empty())
        return;
    m_grid->SetGridCursor(event.GetRow(), debitColumn);
    if (m_grid->GetGridCursorRow() == event.GetRow() &&
        m_grid->GetGridCursorCol() == debitColumn)
        m_grid->MakeCellVisible(event.GetRow(), debitColumn);
}

void velSaisiePieceDlg::save()
{
    const velSaisiePiece piece = getPiece();
    velAccounting* module = getCompta(m_budget);
    // On the opening balance's day the entry takes the balance's moment, after the balance.
    velArticle entry =
        velBuildSaisieArticle(piece, module ? module->firstBalanceDate() : wxDateTime());
    // The constructor of the next dialog offers this date and reselects this journal.
    velLastEntryDate = entry.valueDate;
    velLastJournalName = piece.journal;

    velJrnCore* page = module ? module->getJrn(piece.journal) : nullptr;
    if (!page)
    {
        wxLogError(wxS("E52353 Incohérence interne"));
        return;
    }
    // An article without movements is not added, and the document is not marked modified.
    if (!entry.hasMouvements())
        return;
    // Shown at once, in the ledger and reports at once, and kept at the next save.
    page->addArticle(entry, true);
    module->ensurePosted();
    if (m_document)
        m_document->Modify(true);
    // Booked all the same on a day the period does not show, and said.
    page->warnOutsidePeriod(entry.valueDate);
}
