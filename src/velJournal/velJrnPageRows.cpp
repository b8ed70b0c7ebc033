// The journal page's rows: the selection and the current entry and line, the rows rebuilt and
// changed as the journal tells them, the refresh once an edit is done, the rows expanded and
// collapsed by a click on their mark or the arrow keys.
#include "veljournal/velJrn.h"

#include "velAttributView.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "veljournal/velJrnModel.h"

#include <wx/log.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <iterator>

namespace
{
#ifdef __WXGTK__
// A click on a row of the entry view: the position in the clicked cell of the description
// column goes to the page. The native view gives its toolkit no mouse events of its own.
gboolean velOnEntryViewPress(GtkWidget* widget, GdkEventButton* event, gpointer data)
{
    auto* page = static_cast<velJrn*>(data);
    GtkTreeView* tree = GTK_TREE_VIEW(widget);
    if ((event->type != GDK_BUTTON_PRESS && event->type != GDK_2BUTTON_PRESS) ||
        event->button != 1 || event->window != gtk_tree_view_get_bin_window(tree))
        return FALSE;
    GtkTreePath* path = nullptr;
    GtkTreeViewColumn* column = nullptr;
    gint cellX = 0, cellY = 0;
    if (!gtk_tree_view_get_path_at_pos(tree, gint(event->x), gint(event->y), &path, &column,
                                       &cellX, &cellY))
        return FALSE;
    const gint depth = gtk_tree_path_get_depth(path);
    const gint row = depth > 0 ? gtk_tree_path_get_indices(path)[0] : -1;
    gtk_tree_path_free(path);
    if (row < 0)
        return FALSE;
    // A double click on a cell is an edit tried.
    if (event->type == GDK_2BUTTON_PRESS)
    {
        page->onRowDoubleClick(unsigned(row));
        return FALSE;
    }
    wxDataViewColumn* description = page->getDataView()->GetColumn(velColDescription);
    if (column == GTK_TREE_VIEW_COLUMN(description->GetGtkHandle()))
        page->onMarkClick(unsigned(row), cellX);
    return FALSE;
}
#endif
} // namespace

void velJrn::connectMarkClicks()
{
#ifdef __WXGTK__
    // A click on a row first ends the open cell's edit as Enter does, before the view stores
    // it; a text that cannot be stored keeps its editor, and the click does nothing.
    using Press = gboolean (*)(GtkWidget*, GdkEventButton*, gpointer);
    static const Press press = [](GtkWidget* widget, GdkEventButton* event, gpointer data) {
        if (event->type == GDK_BUTTON_PRESS &&
            event->window == gtk_tree_view_get_bin_window(GTK_TREE_VIEW(widget)) &&
            !static_cast<velJrn*>(data)->commitCellEditor(true))
            return gboolean(TRUE);
        return velOnEntryViewPress(widget, event, data);
    };
    g_signal_connect(dataView->GtkGetTreeView(), "button-press-event", G_CALLBACK(press), this);
#endif
}

// --- Selection ---

bool velJrn::isCurrentPage() const
{
    return getCurrentJrn() == this;
}

void velJrn::saveSelection()
{
    if (!dataView || !isCurrentPage())
        return;
    const velJrnRow* row = model->getRowOf(dataView->GetSelection());
    if (!row)
        return;
    if (row->kind == velJrnRowKind::line)
        velSetCurrentLine(row->line);
    velSetCurrentEntry(row->entry);
}

void velJrn::updateCurrent()
{
    if (!dataView || !isCurrentPage())
        return;
    const velJrnRow* row = model->getRowOf(dataView->GetSelection());
    if (!row)
    {
        velSetCurrentEntry(nullptr);
        velSetCurrentLine(nullptr);
        return;
    }
    if (row->kind == velJrnRowKind::line)
        velSetCurrentLine(row->line);
    else if (row->entry != velCurrentArticle)
        velSetCurrentLine(nullptr);
    velSetCurrentEntry(row->entry);
}

void velJrn::restoreSelection()
{
    if (!isCurrentPage())
        return;
    if (!model)
    {
        wxLogError(wxS("E2627 Modèle invalide"));
        return;
    }
    updateCurrent();
    // The current line's row when it is shown, so that the selection shows what the line
    // commands act on; else the current entry's row.
    long row = velCurrentMouvement ? model->getTable().findLine(velCurrentMouvement) : -1;
    if (row < 0 && velCurrentArticle)
        row = model->getTable().findEntry(velCurrentArticle);
    if (row >= 0)
        dataView->Select(model->GetItem(unsigned(row)));
}

void velJrn::selectAllArticles()
{
    if (!model)
        return;
    const velJrnRowTable& table = model->getTable();
    for (size_t row = 0; row < table.size(); ++row)
    {
        if (table[row].kind != velJrnRowKind::entry)
            continue;
        dataView->Select(model->GetItem(unsigned(row)));
        velSetCurrentEntry(table[row].entry);
    }
}

void velJrn::onSelectionChanged(wxDataViewEvent&)
{
    // The view moves its cursor and selection off the rows it loses as the page is rebuilt:
    // not the user's choice. The rows of the current line or entry are selected afterwards.
    if (replacingRows)
    {
        viewMovedSelection = true;
        return;
    }
    const velJrnRow* row = model ? model->getRowOf(dataView->GetSelection()) : nullptr;
    if (!row)
        return;
    // A text the panel refuses stays with its record: the row of that record is selected
    // again.
    if (attributeView && (row->entry != attributeView->getArticle() ||
                          row->line != attributeView->getMouvement()) &&
        attributeView->keepsRefusedTyping())
    {
        CallAfter(&velJrn::selectPanelRecord);
        return;
    }
    if (row->kind == velJrnRowKind::line)
    {
        velSetCurrentEntry(row->entry);
        // The panel may show another line although this one is current already (a refresh
        // made it current).
        if (row->line != velCurrentMouvement || attributeView->getMouvement() != row->line)
        {
            velSetCurrentLine(row->line);
            attributeView->mvtChanged(row->line, row->entry);
        }
        return;
    }
    velSetCurrentEntry(row->entry);
    velSetCurrentLine(nullptr);
    attributeView->articleChanged(row->entry);
}

void velJrn::selectPanelRecord()
{
    if (!model || !attributeView)
        return;
    const velJrnRowTable& table = model->getTable();
    for (size_t row = 0; row < table.size(); ++row)
    {
        const velJrnRow& each = table[row];
        const bool shown = attributeView->getMouvement()
                               ? each.line == attributeView->getMouvement()
                               : each.kind == velJrnRowKind::entry &&
                                     each.entry == attributeView->getArticle();
        if (!shown)
            continue;
        const wxDataViewItem item = model->GetItem(unsigned(row));
        dataView->UnselectAll();
        dataView->Select(item);
        dataView->SetCurrentItem(item);
        return;
    }
}

// --- Refresh ---

void velJrn::init(const wxString& filter)
{
    if (core)
        core->init(filter);
}

void velJrn::setFilter(const wxString& text)
{
    if (core)
        core->setFilter(text);
}

void velJrn::regularize(velArticlePtrArray& entries, const wxString& filter)
{
    if (core)
        core->regularize(entries, filter);
}

bool velJrn::removeFromModel(velArticle* entry)
{
    return core && core->removeFromModel(entry);
}

bool velJrn::removeMvtFromModel(velArticle* entry, velMouvement* line)
{
    return core && core->removeMvtFromModel(entry, line);
}

void velJrn::rowsRebuilt(velJrnCore&, const velArticlePtrArray& entries)
{
    accountNameCache.clear();
    const wxDateTime period[] = {velExerciseStart(), velUserStartDate(), velUserLimitDate()};
    const bool periodMoved =
        rowsBuilt && !std::equal(std::begin(period), std::end(period), std::begin(rowsPeriod));
    rowsBuilt = true;
    rowsAsked = false;
    std::copy(std::begin(period), std::end(period), std::begin(rowsPeriod));
    reportStale = viewStale = true;
    rowsWaiting = !model;
    if (!model)
        return;
    showRows(entries);
    // An entry dated out of the period in the panel stays there, to be corrected; a record
    // the moved period leaves goes from the panel too.
    if (periodMoved)
        followInPanel();
}

void velJrn::showRows(const velArticlePtrArray& entries)
{
    std::vector<velJrnRow> rows;
    rows.reserve(std::max(entries.GetCount(), model->getTable().size()) + 16);
    for (size_t i = 0; i < entries.GetCount(); ++i)
        velJrnRowTable::entryRows(entries[i], rows);
    replacingRows = true;
    viewMovedSelection = false;
    model->replaceRows(std::move(rows));
    replacingRows = false;
    model->rowsInSightChanged(dataView);
    // The rows of the current line (else of the current entry) are selected as they come, the
    // view's cursor with them when the view moved it; when the page no longer shows them, no
    // row is, rather than the one the view chose.
    const velJrnRowTable& table = model->getTable();
    long current = velCurrentMouvement ? table.findLine(velCurrentMouvement) : -1;
    if (current < 0 && velCurrentArticle)
        current = table.findEntry(velCurrentArticle);
    if (current >= 0)
    {
        const wxDataViewItem item = model->GetItem(unsigned(current));
        dataView->Select(item);
        if (viewMovedSelection)
            dataView->SetCurrentItem(item);
    }
    else if (viewMovedSelection)
        dataView->UnselectAll();
    restoreSelection();
    const wxDataViewItem selected = dataView->GetSelection();
    if (selected.IsOk())
        dataView->EnsureVisible(selected);
    else if (model->getTable().size() > 0)
        dataView->EnsureVisible(model->GetItem(unsigned(model->getTable().size() - 1)));
    if (!isEditPageShown())
        showReport();
}

void velJrn::followInPanel()
{
    velArticle* entry = attributeView ? attributeView->getArticle() : nullptr;
    if (!entry)
        return;
    const velJrnRowTable& table = model->getTable();
    const velMouvement* line = attributeView->getMouvement();
    if (line ? table.findLine(line) >= 0 : table.findEntry(entry) >= 0)
        return;
    // The rows no longer show the panel's record: the panel shows the row selected, or
    // nothing.
    const velJrnRow* row = model->getRowOf(dataView->GetSelection());
    if (row && row->kind == velJrnRowKind::line)
        attributeView->mvtChanged(row->line, row->entry);
    else if (row)
        attributeView->articleChanged(row->entry);
    else
        attributeView->forgetArticles({entry});
}

void velJrn::entryAppended(velJrnCore&, velArticle* entry, bool* allBalanced,
                           bool* allDescribed)
{
    if (!model)
    {
        // The notices follow the entry whether a view shows it or not.
        if (entry && allBalanced && allDescribed)
            velJudgeEntry(*entry, allBalanced, allDescribed);
        rowsWaiting = true;
        return;
    }
    const wxDataViewItem item = model->appendItem(entry, allBalanced, allDescribed, this);
    if (!dataView->GetSelection().IsOk())
        dataView->EnsureVisible(item);
}

void velJrn::entryRowsRemoved(velJrnCore&, const std::unordered_set<const velArticle*>& entries)
{
    if (attributeView)
        attributeView->forgetArticles(entries);
    reportStale = viewStale = true;
    if (!model)
    {
        rowsWaiting = true;
        return;
    }
    // The view asks for its selection while it deletes rows: a selected row among several
    // going would be looked up past the end.
    const velJrnRow* selected = model->getRowOf(dataView->GetSelection());
    if (selected && entries.count(selected->entry))
        dataView->UnselectAll();
    model->removeEntries(entries);
}

void velJrn::lineRowRemoved(velJrnCore&, velArticle*, velMouvement* line)
{
    if (attributeView)
        attributeView->forgetMouvement(line);
    if (model)
        model->removeLine(line);
    else
        rowsWaiting = true;
    reportStale = viewStale = true;
}

void velJrn::entryChanged(velJrnCore&, velArticle* entry)
{
    // The view draws what it was told changed: the rows are rebuilt once the edit is done,
    // and the properties show what was stored.
    reportStale = viewStale = true;
    if (attributeView)
        attributeView->entryChanged(entry);
    scheduleRefresh();
}

void velJrn::updateCurrent(velJrnCore&)
{
    updateCurrent();
}

void velJrn::pageDestroyed(velJrnCore&)
{
    // The rows and the panel designate the journal's entries, which go with it.
    if (model)
        model->clear();
    if (attributeView && attributeView->getArticle())
        attributeView->forgetArticles({attributeView->getArticle()});
    core = nullptr;
}

void velJrn::scheduleRefresh()
{
    if (refreshPending)
        return;
    refreshPending = true;
    CallAfter(&velJrn::runPendingRefresh);
}

void velJrn::runPendingRefresh()
{
    if (!refreshPending)
        return;
    refreshPending = false;
    init(wxString());
}

void velJrn::toggleRow(unsigned int row, bool expand)
{
    if (model)
        model->setExpanded(row, expand);
}

void velJrn::onExpanding(unsigned int row)
{
    toggleRow(row, true);
}

void velJrn::onCollapsing(unsigned int row)
{
    toggleRow(row, false);
}

void velJrn::onMarkClick(unsigned int row, int x)
{
    const velJrnRow* clicked = row < model->GetCount() ? &model->getTable()[row] : nullptr;
    // Only a click on the mark switches the row; elsewhere the cell is selected or edited.
    const int markWidth = dataView->GetTextExtent(velCollapsedMark).x + FromDIP(6);
    if (!clicked || clicked->kind != velJrnRowKind::entry || x > markWidth)
        return;
    // Once the view has handled the click on the row as it stands.
    velArticle* entry = clicked->entry;
    CallAfter([this, row, entry] {
        if (model && row < model->GetCount() && model->getTable()[row].entry == entry)
            entry->expanded ? onCollapsing(row) : onExpanding(row);
    });
}

void velJrn::onRowDoubleClick(unsigned int row)
{
    // The gate refuses an edit the page does not take (the SIG journal's cells); elsewhere
    // the cell's editor opens as usual.
    if (core && model && row < model->GetCount())
        core->admits(velEntryChange::edit, model->getTable()[row].entry);
}

void velJrn::onViewKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // A character typed on a row is an edit tried: a page whose gate refuses it (the SIG
    // journal's) says so and keeps the key.
    const wxChar typed = event.GetUnicodeKey();
    if (typed >= 32 && typed != WXK_DELETE && !event.ControlDown() && !event.AltDown() &&
        !event.MetaDown() && core && model)
    {
        const velJrnRow* row = model->getRowOf(dataView->GetSelection());
        if (row && !core->admits(velEntryChange::edit, row->entry))
            return;
    }
    const velJrnRow* row = (key == WXK_RIGHT || key == WXK_LEFT) && !event.HasAnyModifiers()
                               ? model->getRowOf(dataView->GetSelection())
                               : nullptr;
    if (!row || row->kind != velJrnRowKind::entry || row->entry->expanded == (key == WXK_RIGHT))
    {
        event.Skip();
        return;
    }
    const unsigned position = model->GetRow(dataView->GetSelection());
    key == WXK_RIGHT ? onExpanding(position) : onCollapsing(position);
}
