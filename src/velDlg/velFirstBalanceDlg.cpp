/*
 * Shows a ledger's opening balance as an editable list of accounts, with debit and credit balance
 * columns, a trial balance date and running totals. The constructor builds the list and calls
 * load, which fills it from the document's XML root through m_sheet. load then snapshots the sheet
 * and the date so that hasChanges can tell whether closing would lose typed work. Data view events
 * pass each edit to the sheet, which decides the cell's text, and the totals are refreshed after
 * every change. On GTK, signal hooks store an edit when its editor loses the focus, select the
 * editor's text when it opens, and let a typed digit open an amount cell. The validator refuses OK
 * until the date can be read and the sheet is whole, fully counted and balanced.
 */
#include "velDlg/velFirstBalanceDlg.h"

#include "velAccounting.h"
#include "velAmount.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velDlg/velTypedDate.h"
#include "velDocument.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

// All three handlers are reached through listId, the id m_list is created with in the constructor.
wxBEGIN_EVENT_TABLE(velFirstBalanceDlg, wxDialog)
    EVT_DATAVIEW_ITEM_EDITING_STARTED(velFirstBalanceDlg::listId,
                                      velFirstBalanceDlg::onStartEditSolde)
    EVT_DATAVIEW_ITEM_EDITING_DONE(velFirstBalanceDlg::listId, velFirstBalanceDlg::onEndEditSolde)
    EVT_DATAVIEW_ITEM_VALUE_CHANGED(velFirstBalanceDlg::listId,
                                    velFirstBalanceDlg::onSoldeChanged)
wxEND_EVENT_TABLE()

bool velFirstBalanceValidator::Validate(wxWindow*)
{
    wxWindow* list = GetWindow();
    // The validator works only on a data view; attached to any other window it logs and refuses.
    if (!dynamic_cast<wxDataViewCtrl*>(list))
    {
        wxLogError("E2633 Internal error");
        return false;
    }
    // The dialog is found as the list's parent. When that parent is not a velFirstBalanceDlg,
    // every check below is skipped and validation passes.
    auto* dialog = dynamic_cast<velFirstBalanceDlg*>(list->GetParent());
    // The date first: a click on OK may have taken the focus from a text refused there.
    if (dialog && !dialog->checkDate())
        return false;
    // A sheet that is not whole logs its own reason for the refusal.
    if (dialog && !dialog->getSheet().isWhole())
    {
        dialog->getSheet().logRefusal();
        return false;
    }
    // Any non-empty text from getUncounted is shown to the user as the reason OK is refused.
    const wxString uncounted = dialog ? dialog->getSheet().getUncounted() : wxString();
    if (!uncounted.empty())
    {
        wxLogMessage("%s", uncounted);
        return false;
    }
    if (dialog && !dialog->isBalanced())
    {
        wxLogMessage("%s", velTranslate("The sheet is not balanced."));
        return false;
    }
    return true;
}

// Nothing is copied out of the view here: the sheet already holds each amount as its edit ends.
bool velFirstBalanceValidator::TransferFromWindow()
{
    wxASSERT(dynamic_cast<wxDataViewCtrl*>(GetWindow()));
    return true;
}

// The starting width is the sum of the column widths plus 50, and the starting height is 400.
velFirstBalanceDlg::velFirstBalanceDlg(wxWindow* parent, velDocument* document, bool forecast,
                                       velAccounting* module)
    : wxDialog(parent, wxID_ANY, velTranslate("First balance editing"), wxDefaultPosition,
               wxSize(velLabelColumnWidth + 50 + 2 * velAmountColumnWidth + velNumberColumnWidth,
                      400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_document(document), m_forecast(forecast), m_module(module)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(velCreateDialogBanner(this, "This  balance is the starting point of your accounting.",
                                     "Please edit it carefully."),
               0, wxEXPAND);

    // The list starts at the client size of the moment, and the minimum size below keeps
    // SetSizerAndFit from shrinking it.
    m_list = new wxDataViewListCtrl(this, listId, wxDefaultPosition, GetClientSize(),
                                    wxDV_MULTIPLE | wxDV_HORIZ_RULES | wxDV_VERT_RULES |
                                        wxDV_ROW_LINES);
    m_list->SetMinSize(GetClientSize());
    const int flags = wxDATAVIEW_COL_RESIZABLE;
    // The append order fixes model columns 0 to 3. SetTextValue and the GTK hooks reach the amount
    // cells through velFirstBalanceSheet::debitColumn and creditColumn, so those constants must
    // equal the indexes of the two editable columns.
    m_list->AppendTextColumn(velTranslate("Number"), wxDATAVIEW_CELL_INERT, velNumberColumnWidth,
                             wxALIGN_LEFT, flags);
    m_list->AppendTextColumn(velTranslate("Tittle"), wxDATAVIEW_CELL_INERT, velLabelColumnWidth,
                             wxALIGN_LEFT, flags);
    m_list->AppendTextColumn(velTranslate("Debit balance"), wxDATAVIEW_CELL_EDITABLE,
                             velAmountColumnWidth + 5, wxALIGN_RIGHT, flags);
    m_list->AppendTextColumn(velTranslate("Credit balance"), wxDATAVIEW_CELL_EDITABLE,
                             velAmountColumnWidth + 5, wxALIGN_RIGHT, flags);
    sizer->Add(m_list, 1, wxEXPAND);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, velTranslate("Trial balance date"));
    // The century shown and read, whatever the locale's short date.
    m_date = new wxDatePickerCtrl(box->GetStaticBox(), wxID_ANY, wxDefaultDateTime,
                                  wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator,
                                  "datectrl");
    // m_typedDate reads the text typed into the picker; checkDate and hasChanges both go through
    // it.
    m_typedDate = velTypedDate::attachChecked(m_date, velTranslate("Trial balance date"));
    // A two-digit year is the one nearest the balance's own.
    m_typedDate->readsYearsNear([this]() -> std::optional<int> {
        // No year is offered while m_openedDate is invalid, which is the case before load has run.
        if (!m_openedDate.IsValid())
            return std::nullopt;
        return m_openedDate.GetYear();
    });
    // OK checks the picker's text, which stands in the box.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    m_debitTotal = new wxStaticText(box->GetStaticBox(), wxID_ANY, velTranslate("Total debit:"),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_creditTotal = new wxStaticText(box->GetStaticBox(), wxID_ANY, velTranslate("Total credit:"),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_debitTotal->SetMinSize(wxSize(150, -1));
    m_creditTotal->SetMinSize(wxSize(150, -1));
    box->Add(m_date, 0, wxALL, 5);
    box->Add(m_debitTotal, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    box->Add(m_creditTotal, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Add(box, 0, wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(sizer);

    // load fills the rows and takes the snapshot. The GTK hooks come after it because they reach
    // each amount column's renderer. Both hooks connect to the same editing-started signal, so
    // they run in the order they are connected here.
    load();
    m_list->SetValidator(velFirstBalanceValidator());
    storeAmountsOnLeaving();
    selectAmountsOnOpening();
    m_list->Bind(wxEVT_CHAR, &velFirstBalanceDlg::onListChar, this);
    m_list->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &velFirstBalanceDlg::onActivated, this);
    // Closing the dialog asks this question only while hasChanges returns true.
    velAskBeforeDropping(this, [this] { return hasChanges(); },
                         "The opening balances typed in this dialog have not been saved. Close "
                         "the dialog and lose them?");
}

bool velFirstBalanceDlg::hasChanges() const
{
    // Unsaved work is reported when the sheet differs from the snapshot from load, or when the
    // date text cannot be read.
    if (m_sheet.changedFrom(m_opened) || !m_typedDate->reads())
        return true;
    const wxDateTime date = m_date->GetValue();
    // Validity counts as a change too. For example, an opened date that was invalid and a picker
    // that now holds a valid one give true.
    if (date.IsValid() != m_openedDate.IsValid() ||
        (date.IsValid() && !date.IsSameDate(m_openedDate)))
        return true;
    // An open cell editor whose text differs from its cell also counts as unsaved.
    return !typedInCell().empty();
}

bool velFirstBalanceDlg::checkDate()
{
    return m_typedDate->check();
}

void velFirstBalanceDlg::storeAmountsOnLeaving()
{
#ifdef __WXGTK__
    // The cell's editor losing the focus (a click on OK, on the date) stores its text as Enter
    // does, before the toolkit's own handler, run after, cancels the edit.
    using FocusHandler = gboolean (*)(GtkWidget*, GdkEventFocus*, gpointer);
    // The handlers are held as static function pointers so that the address disconnected in done
    // is the very one connected in started.
    static const FocusHandler focusOut = [](GtkWidget* editor, GdkEventFocus*, gpointer) {
        // Emitting editing-done lets the renderer take the entry's text as Enter would, and
        // remove-widget asks the view to drop the editor. Returning FALSE lets other focus-out
        // handlers still run.
        gtk_cell_editable_editing_done(GTK_CELL_EDITABLE(editor));
        gtk_cell_editable_remove_widget(GTK_CELL_EDITABLE(editor));
        return gboolean(FALSE);
    };
    // An edit ended otherwise (Enter, Escape) is not ended again as its editor goes.
    using Handler = void (*)(GtkCellEditable*, gpointer);
    static const Handler done = [](GtkCellEditable* editor, gpointer) {
        g_signal_handlers_disconnect_by_func(editor, reinterpret_cast<gpointer>(focusOut),
                                             nullptr);
    };
    using Started = void (*)(GtkCellRenderer*, GtkCellEditable*, gchar*, gpointer);
    static const Started started = [](GtkCellRenderer*, GtkCellEditable* editor, gchar*,
                                      gpointer) {
        // Only entry editors are hooked; any other editable is left alone.
        if (!GTK_IS_ENTRY(editor))
            return;
        g_signal_connect(editor, "focus-out-event", G_CALLBACK(focusOut), nullptr);
        g_signal_connect(editor, "editing-done", G_CALLBACK(done), nullptr);
    };
    // The hook is connected once per amount renderer, so every editor those renderers open gets
    // it.
    for (int column : {velFirstBalanceSheet::debitColumn, velFirstBalanceSheet::creditColumn})
        g_signal_connect(m_list->GetColumn(unsigned(column))->GetRenderer()->GetGtkHandle(),
                         "editing-started", G_CALLBACK(started), nullptr);
#endif
}

void velFirstBalanceDlg::selectAmountsOnOpening()
{
#ifdef __WXGTK__
    // The editor opens with its whole text selected, so that what is typed replaces it. On a
    // selected row the first click of a double click opens it and the second lands in it,
    // where it would put the caret: that click is taken, the text stays selected.
    using PressHandler = gboolean (*)(GtkWidget*, GdkEventButton*, gpointer);
    // The open time arrives through the data pointer. The handler disconnects itself on the first
    // press, so only one click is ever weighed. With a 400 ms double-click time and an editor
    // opened at t=1000, a press at t=1250 (250 ≤ 400) is swallowed and the selection restored. A
    // press at t=1500 (500 > 400) passes through and places the caret.
    static const PressHandler press = [](GtkWidget* editor, GdkEventButton* event,
                                         gpointer opened) {
        g_signal_handlers_disconnect_by_func(editor, reinterpret_cast<gpointer>(press), opened);
        // 400 is kept if the settings lookup leaves the value unset.
        gint doubleClick = 400;
        g_object_get(gtk_widget_get_settings(editor), "gtk-double-click-time", &doubleClick,
                     nullptr);
        const guint32 at = GPOINTER_TO_UINT(opened);
        // Only the left button counts. An open time equal to GDK_CURRENT_TIME means no event time
        // was known, so the click is never swallowed.
        if (event->button != 1 || at == GDK_CURRENT_TIME ||
            event->time - at > guint32(doubleClick))
            return gboolean(FALSE);
        gtk_editable_select_region(GTK_EDITABLE(editor), 0, -1);
        return gboolean(TRUE);
    };
    using Started = void (*)(GtkCellRenderer*, GtkCellEditable*, gchar*, gpointer);
    static const Started started = [](GtkCellRenderer*, GtkCellEditable* editor, gchar*,
                                      gpointer) {
        if (!GTK_IS_ENTRY(editor))
            return;
        gtk_editable_select_region(GTK_EDITABLE(editor), 0, -1);
        // The current event time, which is the click or key that opened the editor, is packed into
        // the handler's data for press to compare.
        g_signal_connect(editor, "button-press-event", G_CALLBACK(press),
                         GUINT_TO_POINTER(gtk_get_current_event_time()));
    };
    for (int column : {velFirstBalanceSheet::debitColumn, velFirstBalanceSheet::creditColumn})
        g_signal_connect(m_list->GetColumn(unsigned(column))->GetRenderer()->GetGtkHandle(),
                         "editing-started", G_CALLBACK(started), nullptr);
#endif
}

namespace
{
bool velIsAmountColumn(int column)
{
    return column == velFirstBalanceSheet::debitColumn ||
           column == velFirstBalanceSheet::creditColumn;
}

#ifdef __WXGTK__
// The editor open on a cell of the view; null when none is.
GtkEntry* velOpenEditor(GtkWidget* view)
{
    GtkEntry* editor = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(view));
    // When several entries are children of the view, the last one found is returned.
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_ENTRY(child->data))
            editor = GTK_ENTRY(child->data);
    g_list_free(children);
    return editor;
}
#endif
} // namespace

bool velFirstBalanceDlg::editorOpen() const
{
#ifdef __WXGTK__
    // Off GTK this always reports that no editor is open.
    return velOpenEditor(m_list->GtkGetTreeView()) != nullptr;
#else
    return false;
#endif
}

int velFirstBalanceDlg::cursorColumn() const
{
#ifdef __WXGTK__
    GtkTreePath* path = nullptr;
    GtkTreeViewColumn* focused = nullptr;
    // Only the focused column is needed, so the path is freed at once.
    gtk_tree_view_get_cursor(GTK_TREE_VIEW(m_list->GtkGetTreeView()), &path, &focused);
    if (path)
        gtk_tree_path_free(path);
    // The focused GTK column is matched to its model column by comparing native handles. The
    // result is -1 when no column has the focus, and always -1 off GTK.
    for (unsigned column = 0; column < m_list->GetColumnCount(); ++column)
        if (focused && static_cast<void*>(m_list->GetColumn(column)->GetGtkHandle()) == focused)
            return int(m_list->GetColumn(column)->GetModelColumn());
#endif
    return -1;
}

void velFirstBalanceDlg::onListChar(wxKeyEvent& event)
{
    // Digits on the number column search the list for an account, as the list does.
    const wxChar typed = event.GetUnicodeKey();
    const int column = cursorColumn();
    const wxDataViewItem item = m_list->GetCurrentItem();
    // A digit typed while the cursor is on an amount cell with no editor open opens that cell with
    // the digit as its text. For example, 5 on a debit cell starts the edit with "5". Other keys,
    // keys with modifiers, and other columns go on to the list's own handling.
    if (typed < '0' || typed > '9' || event.HasAnyModifiers() || !velIsAmountColumn(column) ||
        !item.IsOk() || editorOpen())
    {
        event.Skip();
        return;
    }
    openAmountEditor(item, column, wxString(typed));
}

void velFirstBalanceDlg::onActivated(wxDataViewEvent& event)
{
    const wxDataViewColumn* shown = event.GetDataViewColumn();
    // The column comes from the event's column object when there is one, else from its index.
    // Activating an amount cell opens its editor with its current text.
    const int column = shown ? int(shown->GetModelColumn()) : event.GetColumn();
    if (!velIsAmountColumn(column) || !event.GetItem().IsOk() || editorOpen())
    {
        event.Skip();
        return;
    }
    openAmountEditor(event.GetItem(), column, wxString());
}

void velFirstBalanceDlg::openAmountEditor(const wxDataViewItem& item, int column,
                                          const wxString& text)
{
    // The view column whose model column matches is found and edited, so a reordered view still
    // opens the right cell.
    for (unsigned at = 0; at < m_list->GetColumnCount(); ++at)
        if (int(m_list->GetColumn(at)->GetModelColumn()) == column)
            m_list->EditItem(item, m_list->GetColumn(at));
#ifdef __WXGTK__
    GtkEntry* editor = velOpenEditor(m_list->GtkGetTreeView());
    // With no editor open, or nothing typed, the editor keeps the cell's text.
    if (!editor || text.empty())
        return;
    // What is typed replaces the cell's text, as it does in an editor opened by a click.
    gtk_entry_set_text(editor, text.utf8_str());
    // -1 puts the caret at the end, so further digits append.
    gtk_editable_set_position(GTK_EDITABLE(editor), -1);
#else
    wxUnusedVar(text);
#endif
}

wxString velFirstBalanceDlg::typedInCell() const
{
    wxString typed;
#ifdef __WXGTK__
    GtkTreeView* view = GTK_TREE_VIEW(m_list->GtkGetTreeView());
    GtkTreePath* path = nullptr;
    GtkTreeViewColumn* focused = nullptr;
    gtk_tree_view_get_cursor(view, &path, &focused);
    // The last entry child of the view is taken as the open editor.
    GList* children = gtk_container_get_children(GTK_CONTAINER(view));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_ENTRY(child->data))
            typed = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(child->data)));
    g_list_free(children);
    // Only the first index is used: the list is flat, so that index is the row.
    const int row = path ? gtk_tree_path_get_indices(path)[0] : -1;
    if (path)
        gtk_tree_path_free(path);
    // Text equal to the focused cell's value is cleared, so an editor opened but left unchanged
    // does not count as typed.
    for (unsigned column = 0; column < m_list->GetColumnCount() && row >= 0; ++column)
        if (static_cast<void*>(m_list->GetColumn(column)->GetGtkHandle()) == focused &&
            typed == m_list->GetTextValue(unsigned(row), column))
            typed.clear();
#endif
    return typed;
}

void velFirstBalanceDlg::load()
{
    // The reset sets the module's opening date; the sheet reads the amounts the ledger counts
    // from the document, every balance of the module's kind summed.
    if (velGrandLivreBook* ledger = m_module ? m_module->getGrandLivre() : nullptr)
        ledger->reset();
    m_sheet.load(m_document ? m_document->getFileFormat().getDocument().GetRoot() : nullptr,
                 m_forecast);
    showRows();
    // When the module has no valid first balance date, the picker keeps its initial value.
    if (m_module && m_module->firstBalanceDate().IsValid())
        m_date->SetValue(m_module->firstBalanceDate());
    showTotals();
    // The snapshots are taken after the rows, date and totals are shown, so the freshly loaded
    // state counts as unchanged.
    m_opened = m_sheet;
    m_openedDate = m_date->GetValue();
}

bool velFirstBalanceDlg::save()
{
    wxXmlNode* root = m_document ? m_document->getFileFormat().getDocument().GetRoot() : nullptr;
    // On failure nothing else happens and false is returned. On success the ledger is reset as in
    // load and the document is marked modified.
    if (!m_sheet.save(root, m_date->GetValue(), m_forecast))
        return false;
    if (velGrandLivreBook* ledger = m_module ? m_module->getGrandLivre() : nullptr)
        ledger->reset();
    if (m_document)
        m_document->Modify(true);
    return true;
}

void velFirstBalanceDlg::showRows()
{
    m_list->DeleteAllItems();
    // One row per sheet row, with cells in the order number, title, debit, credit to match the
    // columns the constructor appends.
    for (const velFirstBalanceRow& row : m_sheet.getRows())
    {
        wxVector<wxVariant> values;
        for (const wxString* cell : {&row.number, &row.title, &row.debit, &row.credit})
            values.push_back(wxVariant(*cell));
        m_list->AppendItem(values);
    }
}

void velFirstBalanceDlg::showTotals()
{
    m_debitTotal->SetLabel(velDoubleToCurrentLocale(m_sheet.getDebitTotal()));
    m_creditTotal->SetLabel(velDoubleToCurrentLocale(m_sheet.getCreditTotal()));
}

void velFirstBalanceDlg::editAmount(unsigned row, int column, const wxString& text)
{
    m_sheet.setAmount(row, column, text);
    const velFirstBalanceRow& cells = m_sheet.getRows()[row];
    // The cell shows the sheet's own debit or credit text after setAmount, not the text as typed.
    // Any column other than debit writes the credit text.
    m_list->SetTextValue(column == velFirstBalanceSheet::debitColumn ? cells.debit : cells.credit,
                         row, column);
    showTotals();
}

void velFirstBalanceDlg::onStartEditSolde(wxDataViewEvent& event)
{
    const int row = m_list->ItemToRow(event.GetItem());
    if (row == wxNOT_FOUND)
        return;
    // After startEdit, both amount cells of the row are rewritten from the sheet, not only the one
    // being edited.
    m_sheet.startEdit(unsigned(row), event.GetColumn());
    const velFirstBalanceRow& cells = m_sheet.getRows()[unsigned(row)];
    m_list->SetTextValue(cells.debit, unsigned(row), velFirstBalanceSheet::debitColumn);
    m_list->SetTextValue(cells.credit, unsigned(row), velFirstBalanceSheet::creditColumn);
    showTotals();
}

void velFirstBalanceDlg::onEndEditSolde(wxDataViewEvent& event)
{
    const int row = m_list->ItemToRow(event.GetItem());
    const int column = event.GetColumn();
    // Cancelled edits and edits on other columns leave the cell as the view has it.
    if (row == wxNOT_FOUND || event.IsEditCancelled() ||
        (column != velFirstBalanceSheet::debitColumn && column != velFirstBalanceSheet::creditColumn))
        return;
    // The sheet decides what the cell keeps.
    event.Veto();
    // The veto keeps the view from storing the raw text; editAmount writes the sheet's text in its
    // place.
    editAmount(unsigned(row), column, event.GetValue().GetString());
}

void velFirstBalanceDlg::onSoldeChanged(wxDataViewEvent&)
{
    // Every value change refreshes both total labels.
    showTotals();
}
