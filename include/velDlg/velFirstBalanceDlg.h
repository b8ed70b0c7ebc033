// The opening-balances dialog ("First balance editing"): the sheet of leaf accounts with their
// opening debit and credit amounts, the balance date and the two totals. OK is refused while
// the sheet does not balance; save writes the document's balance of the module's kind.
#pragma once

#include "velGL/velFirstBalanceSheet.h"

#include <wx/dataview.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/validate.h>

#include <memory>

class velAccounting;
class velDocument;
class velTypedDate;

/// Refuses OK, with the sheet's refusal or "The sheet is not balanced.", while the dialog's
/// sheet cannot be saved.
class velFirstBalanceValidator : public wxValidator
{
public:
    wxObject* Clone() const override { return new velFirstBalanceValidator(); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override;
};

class velFirstBalanceDlg : public wxDialog
{
public:
    enum
    {
        listId = 4900
    };

    /// Loads the sheet from the document's opening balances of its kind, after resetting the
    /// module's ledger (which sets the opening date shown).
    velFirstBalanceDlg(wxWindow* parent, velDocument* document, bool forecast,
                       velAccounting* module);

    /// Reloads the rows, the date and the totals.
    void load();
    /// Writes the balance into the document, resets the ledger and marks the document
    /// modified; a refused save (logged) changes nothing.
    bool save();
    bool isBalanced() const { return m_sheet.isBalanced(); }
    /// For OK: true when the date's text names a day, which the picker then holds; otherwise
    /// the user is told, the text keeps the focus, false.
    bool checkDate();
    /// Whether the sheet shows every opening amount of the document and so may be edited; when
    /// not, loading has said why.
    bool canEdit() const { return m_sheet.isWhole(); }
    /// Whether what the dialog shows differs from what it showed when loaded: an amount, the
    /// date, or the text of a cell or date being typed.
    bool hasChanges() const;

    wxDataViewListCtrl* getList() { return m_list; }
    wxDatePickerCtrl* getDatePicker() { return m_date; }
    wxStaticText* getDebitTotal() { return m_debitTotal; }
    wxStaticText* getCreditTotal() { return m_creditTotal; }
    const velFirstBalanceSheet& getSheet() const { return m_sheet; }
    /// The edit of a cell as the list's editor commits it (the tests' and the handler's way).
    void editAmount(unsigned row, int column, const wxString& text);

private:
    void onStartEditSolde(wxDataViewEvent& event);
    void onEndEditSolde(wxDataViewEvent& event);
    void onSoldeChanged(wxDataViewEvent& event);
    void showRows();
    void showTotals();
    void storeAmountsOnLeaving();
    void selectAmountsOnOpening();
    /// A digit typed on an amount cell with no editor open opens the cell's editor with it.
    void onListChar(wxKeyEvent& event);
    /// A double click on an amount cell opens its editor, whatever the list did before.
    void onActivated(wxDataViewEvent& event);
    /// Opens the editor of the row's amount cell, its text the given one when not empty.
    void openAmountEditor(const wxDataViewItem& item, int column, const wxString& text);
    /// The model column of the list's cursor; -1 without one.
    int cursorColumn() const;
    /// Whether an editor is open on a cell.
    bool editorOpen() const;
    /// The text of the editor open on a cell when it differs from the cell's; empty otherwise.
    wxString typedInCell() const;

    wxDataViewListCtrl* m_list = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxStaticText* m_debitTotal = nullptr;
    wxStaticText* m_creditTotal = nullptr;
    velDocument* m_document;
    bool m_forecast;
    velAccounting* m_module;
    velFirstBalanceSheet m_sheet;
    std::shared_ptr<velTypedDate> m_typedDate;
    velFirstBalanceSheet m_opened; // the sheet and date as loaded
    wxDateTime m_openedDate;

    wxDECLARE_EVENT_TABLE();
};
