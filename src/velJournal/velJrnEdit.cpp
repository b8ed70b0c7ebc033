// The journal page's edits: lines put through the chart or an account cell, the entry view's
// editing events, the typing stored before a command, the value-date question, the header
// layouts, and the page commands on the current entry and the right panel.
#include "veljournal/velJrn.h"

#include "velAUI/velAuiNotebook.h"
#include "velAttributView.h"
#include "velChart.h"
#include "velCommands.h"
#include "velConvert.h"
#include "velDlg/velDebitOrCreditDialog.h"
#include "velDlg/velTypedDate.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velSplitterWindow.h"
#include "velTranslate.h"
#include "velTreeCtrlBase.h"
#include "velXml.h"
#include "veljournal/velJrnModel.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnView.h"

#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>

namespace
{
// Two handles of the chart tree designate the same item.
bool velSameItem(const velTreeItem& a, const velTreeItem& b)
{
    if (a.m_isTreeItem)
        return a.m_treeItem == b.m_treeItem;
    if (a.m_isTreeListItem)
        return a.m_treeListItem == b.m_treeListItem;
    return false;
}

#ifdef __WXGTK__
// The text editor open on a cell of the entry view, with the cell's column; null when no cell
// is edited. The view puts its editor among its children while it edits.
GtkCellEditable* velOpenCellEditor(wxDataViewCtrl* view, wxDataViewColumn** column)
{
    GtkCellEditable* editor = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(view->GtkGetTreeView()));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_ENTRY(child->data) && GTK_IS_CELL_EDITABLE(child->data))
            editor = GTK_CELL_EDITABLE(child->data);
    g_list_free(children);
    if (!editor)
        return nullptr;
    for (unsigned i = 0; i < view->GetColumnCount(); ++i)
    {
        wxDataViewColumn* each = view->GetColumn(i);
        gboolean editing = FALSE;
        g_object_get(each->GetRenderer()->GetGtkHandle(), "editing", &editing, nullptr);
        if (editing)
        {
            *column = each;
            return editor;
        }
    }
    return nullptr;
}

// The event the toolkit is handling is a key pressed.
bool velStartedByKey()
{
    GdkEvent* cause = gtk_get_current_event();
    const bool key = cause && cause->type == GDK_KEY_PRESS;
    if (cause)
        gdk_event_free(cause);
    return key;
}

// The widget's window has the keyboard focus of the desktop.
bool velWindowHasFocus(GtkWidget* widget)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    return GTK_IS_WINDOW(top) && gtk_window_has_toplevel_focus(GTK_WINDOW(top));
}
#endif
} // namespace

// --- Lines ---

void velJrn::onTreeItemActivated(wxTreeEvent& event)
{
    velTreeEvent wrapped(event);
    if (activate(wrapped))
        event.Skip();
}

void velJrn::onTreeListItemActivated(wxTreeListEvent& event)
{
    velTreeEvent wrapped(event);
    if (activate(wrapped))
        event.Skip();
}

void velJrn::onActivate(velTreeEvent& event)
{
    activate(event);
}

bool velJrn::activate(const velTreeEvent& event)
{
    if (!accountsTree)
    {
        wxLogError("%s", _(wxS("Erreur n°29b: Arborescence invalide")));
        return false;
    }
    const velTreeItem item = event.getItem();
    if (velSameItem(accountsTree->getFirstRootChild(), item))
        return false;
    auto* data = dynamic_cast<velAccountData*>(accountsTree->getItemData(item));
    if (!data)
    {
        wxLogError("Problem");
        return false;
    }
    onDebitOrCredit(data->getNum());
    init(wxString());
    return true;
}

void velJrn::onDebitOrCredit(const wxString& number)
{
    if (!core)
        return;
    saveSelection();
    core->onDebitOrCredit(number, [number](wxString* debit, wxString* credit) {
        velDebitOrCreditDialog dialog(velMainFrame(), number);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        *debit = dialog.getDebit();
        *credit = dialog.getCredit();
        return true;
    });
}

void velJrn::onDebit(const wxString& number)
{
    if (!core)
        return;
    saveSelection();
    core->onDebit(number);
}

void velJrn::onCredit(const wxString& number)
{
    if (!core)
        return;
    saveSelection();
    core->onCredit(number);
}

void velJrn::onDebit2(const wxString& number)
{
    if (!core)
        return;
    if (!velCurrentArticle)
    {
        wxLogWarning(wxS("Aucun article n'est sélectionné"));
        return;
    }
    if (!velMainFrame())
    {
        wxLogError("E2662 Fenetre invalide");
        return;
    }
    // The line marks the document modified, as onDebit's does: a close must not lose it.
    onDebit(number);
    if (velJrnPrompts* prompts = core->getServices().prompts)
        prompts->askYesNoCancel("Control", "Continue?");
}

void velJrn::onDebit(const wxArrayString& numbers)
{
    for (const wxString& number : numbers)
        onDebit(number);
}

void velJrn::onCredit(const wxArrayString& numbers)
{
    for (const wxString& number : numbers)
        onCredit(number);
}

bool velJrn::setArticleAttribute(const wxString& attribute, const wxString& value,
                                 velArticle* entry)
{
    return core && core->setArticleAttribute(attribute, value, entry);
}

bool velJrn::setMvtAttribute(const wxString& attribute, const wxString& value,
                             velMouvement* line)
{
    return core && core->setMvtAttribute(attribute, value, line);
}

// --- Editing in the entry view ---

void velJrn::onModifyingValue(wxDataViewEvent& event)
{
    const velJrnRow* row = model ? model->getRowOf(dataView->GetSelection()) : nullptr;
    if (!row)
        return;
    // The SIG commands alone write the SIG journal: its cells open no editor. A click on the
    // selected row opens one unasked: it closes without a word. A key that opened it is an
    // edit tried, which the gate refuses; so is a double click, told by the click itself.
    if (core && core->isSIG())
    {
        if (velStartedByKey())
            core->admits(velEntryChange::edit, row->entry);
        const int column = event.GetColumn();
        CallAfter([this, column] {
            if (wxDataViewColumn* opened = dataView ? dataView->GetColumn(column) : nullptr)
                opened->GetRenderer()->CancelEditing();
            if (dataView)
                dataView->SetFocus();
        });
        return;
    }
    if (row->entry->isAutogenerated())
    {
        wxLogWarning("%s", velTranslate("This entry is autogenerated thus cannot be modified."));
        return;
    }
    const wxVariant value = event.GetValue();
    editText = value.IsNull() ? wxString() : value.MakeString();
    const int column = event.GetColumn();
    editingAccount = column == velColDebitAccount || column == velColCreditAccount ||
                     column == velColAccount;
    if (!editText.empty())
        return;
    const bool amountColumn = column == velColDebit || column == velColCredit;
    if (amountColumn && row->kind == velJrnRowKind::entry)
        wxLogMessage("%s", velTranslate("This line is reserved for the current journal entry's date."));
    else if (amountColumn && row->kind == velJrnRowKind::reference)
        wxLogMessage("%s", velTranslate("This line is reserved for the references of the "
                                        "current journal entry."));
    else if (column == velColDescription && row->kind == velJrnRowKind::entry &&
             row->entry->expanded)
    {
        // The label editor is finished first (its text is stored nowhere for this row), then
        // the date is asked, once the view is done with the editor's start.
        velArticle* entry = row->entry;
        CallAfter([this, entry] {
            if (wxDataViewColumn* label = dataView->GetColumn(velColDescription))
                label->GetRenderer()->CancelEditing();
            dataView->SetFocus();
            if (core && core->getRows().Index(entry) != wxNOT_FOUND)
                changeValueDate(entry);
        });
    }
}

bool velJrn::applyEdit(const velJrnRow& row, const velJrnEdit& edit)
{
    if (!core || !core->admits(velEntryChange::edit, row.entry))
        return false;
    switch (edit.kind)
    {
    case velJrnEdit::reference:
        core->setReference(row.entry, edit.text);
        break;
    case velJrnEdit::debitAccount:
    case velJrnEdit::creditAccount:
    {
        const int side = edit.kind == velJrnEdit::debitAccount ? 0 : 1;
        const wxString number = edit.text;
        // The entry of the row edited, known by its number: another entry may come to its
        // address before the step runs.
        const std::uint64_t typedIn = row.entry->getSerial();
        // The amount is asked for once the view has finished with the edit, for the entry of
        // the row edited; the refresh follows the answer.
        CallAfter([this, side, number, typedIn] {
            if (core)
                core->onAccountTyped(number, side, typedIn);
            init(wxString());
        });
        return true;
    }
    case velJrnEdit::line:
        // The line changed is the current one: the row being edited.
        velSetCurrentEntry(row.entry);
        velSetCurrentLine(row.line);
        for (const auto& attribute : edit.attributes)
            core->onSetMvtAttribute(attribute.first, attribute.second);
        break;
    default:
        return false;
    }
    // The panel shows what was stored at once.
    if (attributeView)
        attributeView->entryChanged(row.entry);
    scheduleRefresh();
    return true;
}

// --- Typing stored before a command ---

bool velJrn::commitTyping()
{
    if (!dataView)
        return true; // no layout, no editor
    if (!commitCellEditor())
        return false;
    return !attributeView || attributeView->commitTyping();
}

bool velJrn::commitCellEditor(bool askLater)
{
#ifdef __WXGTK__
    wxDataViewColumn* column = nullptr;
    GtkCellEditable* editor = velOpenCellEditor(dataView, &column);
    if (!editor || !model)
        return true;
    const wxDataViewItem item = dataView->GetCurrentItem();
    const velJrnRow* row = model->getRowOf(item);
    if (!row)
        return true;
    const wxString typed = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(editor)));
    // The text that the cell shows is nothing to store.
    wxVariant shown;
    model->GetValue(shown, item, column->GetModelColumn());
    if (typed == shown.GetString())
        return true;
    const velJrnEdit edit = velDecideEdit(*row, column->GetModelColumn(), typed, editText);
    if (refusesEdit(*row, edit))
    {
        // One message for one text: the loss of focus and the command that follows it (a
        // click on the navigation, the ribbon) are one gesture.
        if (typed != cellRefusalTold)
        {
            // The column's header names it; the description column has none.
            wxString field = column->GetTitle();
            if (field.empty())
                field = velTranslate("Description");
            cellRefusalTold = typed;
            velTellRefusedTyping(field, typed);
        }
        refocusCellEditor();
        return false;
    }
    if (edit.kind == velJrnEdit::debitAccount || edit.kind == velJrnEdit::creditAccount)
    {
        // The account's line is asked for now, not once the view is done with its editor.
        g_object_set(editor, "editing-canceled", TRUE, nullptr);
        gtk_cell_editable_editing_done(editor);
        gtk_cell_editable_remove_widget(editor);
        // The line goes into the entry of the row typed in, whichever row the click selects;
        // the entry is known by its number, which an entry made at its address does not take.
        const std::uint64_t typedIn = row->entry->getSerial();
        const auto add = [this, edit, typedIn] {
            if (core)
                core->onAccountTyped(edit.text, edit.kind == velJrnEdit::debitAccount ? 0 : 1,
                                     typedIn);
            scheduleRefresh();
        };
        // Within the toolkit's handling of a click or a loss of focus, the amount's question
        // waits until it is done.
        if (askLater)
            CallAfter(add);
        else
            add();
        return true;
    }
    // As Enter in the editor: the view hands the text to the model, which stores it.
    gtk_cell_editable_editing_done(editor);
    gtk_cell_editable_remove_widget(editor);
#endif
    return true;
}

void velJrn::watchCellEditors(wxDataViewRenderer* renderer)
{
#ifdef __WXGTK__
    using FocusHandler = gboolean (*)(GtkWidget*, GdkEventFocus*, gpointer);
    using MenuHandler = void (*)(GtkEntry*, GtkWidget*, gpointer);
    using Handler = void (*)(GtkWidget*, gpointer);
    // The editor losing the focus (another control, another window) stores its text before
    // the toolkit's own handler cancels the edit; TRUE stops that handler when the text is
    // refused, so the editor stays open with it.
    static const FocusHandler focusOut = [](GtkWidget*, GdkEventFocus*, gpointer data) {
        auto* page = static_cast<velJrn*>(data);
        wxWindow* top = wxGetTopLevelParent(page);
        if (page->IsBeingDeleted() || (top && top->IsBeingDeleted()) || page->cellEditorMenu)
            return gboolean(FALSE);
        return page->commitCellEditor(true) ? gboolean(FALSE) : gboolean(TRUE);
    };
    // The user back in the window: refusing the text again is told again.
    static const FocusHandler focusIn = [](GtkWidget* editor, GdkEventFocus*, gpointer data) {
        if (velWindowHasFocus(editor))
            static_cast<velJrn*>(data)->cellRefusalTold.clear();
        return gboolean(FALSE);
    };
    // The editor's own menu (cut, copy, paste) takes the focus while it is open.
    static const Handler menuGone = [](GtkWidget*, gpointer data) {
        static_cast<velJrn*>(data)->cellEditorMenu = false;
    };
    static const MenuHandler menu = [](GtkEntry*, GtkWidget* popup, gpointer data) {
        static_cast<velJrn*>(data)->cellEditorMenu = true;
        g_signal_connect(popup, "unmap", G_CALLBACK(menuGone), data);
    };
    using Started = void (*)(GtkCellRenderer*, GtkCellEditable*, gchar*, gpointer);
    static const Started started = [](GtkCellRenderer*, GtkCellEditable* editor, gchar*,
                                      gpointer data) {
        if (!GTK_IS_ENTRY(editor))
            return;
        static_cast<velJrn*>(data)->cellEditorMenu = false;
        g_signal_connect(editor, "focus-out-event", G_CALLBACK(focusOut), data);
        g_signal_connect(editor, "focus-in-event", G_CALLBACK(focusIn), data);
        g_signal_connect(editor, "populate-popup", G_CALLBACK(menu), data);
    };
    g_signal_connect(renderer->GetGtkHandle(), "editing-started", G_CALLBACK(started), this);
#else
    (void)renderer;
#endif
}

void velJrn::refocusCellEditor()
{
#ifdef __WXGTK__
    if (cellRefocusPending)
        return;
    cellRefocusPending = true;
    CallAfter([this] {
        cellRefocusPending = false;
        // The refusal is shown first: its box would take the focus from the editor again.
        wxLog::FlushActive();
        wxDataViewColumn* column = nullptr;
        if (GtkCellEditable* editor = velOpenCellEditor(dataView, &column))
        {
            velFrame* frame = velMainFrame();
            velAuiNotebook* notebook = frame ? frame->getNotebook() : nullptr;
            const int tab = notebook ? notebook->GetPageIndex(this) : wxNOT_FOUND;
            if (tab != wxNOT_FOUND && frame->getCurrentPage() != this)
                notebook->SetSelection(size_t(tab));
            gtk_widget_grab_focus(GTK_WIDGET(editor));
            // While another window has the focus, the refusal waits for the user's return.
            if (!velWindowHasFocus(GTK_WIDGET(editor)))
                return;
        }
        // Refusing the text again is another gesture of the user's: it is told again.
        cellRefusalTold.clear();
    });
#endif
}

bool velJrn::refusesEdit(const velJrnRow& row, const velJrnEdit& edit) const
{
    if (edit.kind == velJrnEdit::invalidAmount || !velNonXmlTextMessage(edit.text).empty())
        return true;
    if (!core || edit.text.empty())
        return false;
    int type = row.line ? row.line->type : 0;
    switch (edit.kind)
    {
    case velJrnEdit::debitAccount:
        return !core->acceptsAccount(0, edit.text);
    case velJrnEdit::creditAccount:
        return !core->acceptsAccount(1, edit.text);
    case velJrnEdit::line:
        // The line's side as it will be when the number is set.
        for (const auto& attribute : edit.attributes)
        {
            if (attribute.first == velJrnName::type)
                type = attribute.second == velJrnName::debit ? 0 : 1;
            else if (attribute.first == velJrnName::number && (type == 0 || type == 1))
                return !core->acceptsAccount(type, attribute.second);
        }
        return false;
    default:
        return false;
    }
}

void velJrn::changeValueDate(velArticle* entry)
{
    if (!core || !entry || !core->admits(velEntryChange::edit, entry))
        return;
    velDateModifyDialog dialog(nullptr, entry->valueDate);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxDateTime stored = setValueDate(entry, dialog.getDate());
    if (!stored.IsValid())
        return;
    velLastEntryDate = stored;
    // The period stays as the user set it: an entry it no longer shows is said, and leaves the
    // page as the rows are rebuilt.
    init(wxString());
    if (!core->showsDate(stored))
        core->warnMovedOutsidePeriod(*entry);
}

wxDateTime velJrn::setValueDate(velArticle* entry, const wxDateTime& date)
{
    return core ? core->setValueDate(entry, date) : wxDateTime();
}

void velJrn::onEditingDone(wxDataViewEvent& event)
{
    event.Skip();
    editingAccount = false;
    cellRefusalTold.clear();
}

void velJrn::onEditingText(wxCommandEvent& event)
{
    if (!accountsTree)
    {
        wxLogError(wxS("Erreur n°3823a: Arbre invalide"));
        return;
    }
    if (!editingAccount)
        return;
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError(wxS("Erreur 3823b: Impossible d'actualiser la liste des inducteurs de coùt"));
        return;
    }
    frame->filterTree(event.GetString(), accountsTree->getFirstRootChild(), accountsTree.get());
}

void velJrn::onHeaderClick(wxDataViewEvent& event)
{
    const int layout = velHeaderClickLayout(event.GetColumn());
    if (layout < 0)
        return;
    // The columns are replaced once the header is done with its click.
    CallAfter([this, layout] { appendFixedColumns(layout == 1); });
}

void velJrn::appendFixedColumns(bool combined)
{
    combinedAccounts = combined;
    if (!dataView)
        return;
    dataView->ClearColumns();
    const std::vector<velColumnSpec> specs = velFixedColumns(combined);
    for (unsigned column = 0; column < specs.size(); ++column)
        addColumn(column, specs[column].title, specs[column].width,
                  specs[column].rightAligned ? wxALIGN_RIGHT : wxALIGN_NOT,
                  specs[column].hidden);
    dataView->SetExpanderColumn(dataView->GetColumn(velColDescription));
}

velJrn::velDateModifyDialog::velDateModifyDialog(wxWindow* parent, const wxDateTime& date)
    : wxDialog(parent, wxID_ANY, velTranslate("Changing value date"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY,
                              " " + velTranslate("Select a new value date for this entry.") + " ",
                              wxDefaultPosition, wxDefaultSize, 0, "staticText"),
             0, 0, 0);
    picker = new wxDatePickerCtrl(this, wxID_ANY, date, wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator,
                                  "datectrl");
    velTypedDate::attachChecked(picker, velTranslate("Value date"));
    row->Add(picker, 0, 0, 0);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(row, 0, 0, 0);
    main->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, 0, 0);
    SetSizerAndFit(main);
}

wxDateTime velJrn::velDateModifyDialog::getDate() const
{
    return picker->GetValue();
}

// --- Page commands ---

void velJrn::zoom(bool in)
{
    if (view)
        view->zoom(in);
}

void velJrn::onDelete()
{
    if (core)
        core->onDelete();
}

void velJrn::cut()
{
    if (core)
        core->cutArticle();
}

void velJrn::copy()
{
    if (core)
        core->copyArticle();
}

void velJrn::paste()
{
    velArticle* pasted = core ? core->pasteArticle() : nullptr;
    if (!pasted)
        return;
    // The pasted entry's row is selected as the rows come; a period that hides it leaves no
    // row selected, and the properties show it all the same, as after a date.
    if (model && model->getTable().findEntry(pasted) < 0 && dataView)
    {
        dataView->UnselectAll();
        updateCurrent();
    }
    if (attributeView)
        attributeView->articleChanged(pasted);
}

void velJrn::onContrePasser()
{
    if (core)
        core->onContrePasser();
}

wxString velJrn::getAccountName(wxXmlNode* node, wxString number, int depth)
{
    return velGetAccountName(node, number, size_t(std::max(depth, 0)));
}

wxWindow* velJrn::getAccountsWindow() const
{
    return accountsTree ? accountsTree->getWindow() : nullptr;
}

void velJrn::showProperties()
{
    toggleRightPanel(attributeView);
}

void velJrn::showRightPanel()
{
    toggleRightPanel(nullptr);
}

void velJrn::showAccounts()
{
    toggleRightPanel(getAccountsWindow());
}

void velJrn::toggleRightPanel(wxWindow* wanted)
{
    if (!splitter || !innerBook)
        return;
    const bool shown = splitter->IsSplit();
    const int selected = innerBook->GetSelection();
    wxWindow* showing = selected == wxNOT_FOUND ? nullptr : innerBook->GetPage(size_t(selected));
    const velPanelStep step = velRightPanelStep(shown, !wanted || showing == wanted);
    if (step == velPanelStep::hide)
    {
        splitter->Unsplit(innerBook);
        return;
    }
    if (step == velPanelStep::selectAndShow)
    {
        const int page = innerBook->FindPage(wanted);
        if (page != wxNOT_FOUND)
            innerBook->SetSelection(size_t(page));
        if (shown)
            return;
    }
    innerBook->Show();
    splitter->SplitVertically(dataView, innerBook, -velJournalSash);
}
