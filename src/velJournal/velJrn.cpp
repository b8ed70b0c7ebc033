#include "veljournal/velJrn.h"

#include "velBrowser/velPrintFile.h"
#include "velAUI/velAuiNotebook.h"
#include "velAttributView.h"
#include "velChart.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velProjectApp.h"
#include "velSplitterWindow.h"
#include "velTranslate.h"
#include "velTreeCtrlBase.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnModel.h"
#include "veljournal/velJrnPrint.h"
#include "veljournal/velJrnView.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/treelist.h>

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
    if (event->type != GDK_BUTTON_PRESS || event->button != 1 ||
        event->window != gtk_tree_view_get_bin_window(tree))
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
    wxDataViewColumn* description = page->getDataView()->GetColumn(velColDescription);
    if (row >= 0 && column == GTK_TREE_VIEW_COLUMN(description->GetGtkHandle()))
        page->onMarkClick(unsigned(row), cellX);
    return FALSE;
}
#endif

// The columns of the entry view in model order: title, width, alignment, hidden.
struct velColumnLayout
{
    const char* title;
    const int* width;
    wxAlignment alignment;
    bool hidden;
};

const velColumnLayout velColumns[velColumnCount] = {
    {"Debit", &velNumberColumnWidth, wxALIGN_NOT, false},
    {"Credit", &velNumberColumnWidth, wxALIGN_NOT, false},
    {"Accounts D/C", &velNumberColumnWidth, wxALIGN_NOT, true},
    {"", &velLabelColumnWidth, wxALIGN_NOT, false},
    {"Debit", &velAmountColumnWidth, wxALIGN_RIGHT, false},
    {"Credit", &velAmountColumnWidth, wxALIGN_RIGHT, false},
};

// The narrowest either side of the page's splitter gets.
const int velJournalMinimumPane = 100;
} // namespace

wxBEGIN_EVENT_TABLE(velJrn, wxChoicebook)
    EVT_DATAVIEW_SELECTION_CHANGED(velJrnEntryViewId, velJrn::onSelectionChanged)
    EVT_DATAVIEW_ITEM_EDITING_STARTED(velJrnEntryViewId, velJrn::onModifyingValue)
    EVT_DATAVIEW_ITEM_EDITING_DONE(velJrnEntryViewId, velJrn::onEditingDone)
    EVT_TEXT(velJrnEntryViewId, velJrn::onEditingText)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(velJrnEntryViewId, velJrn::onHeaderClick)
    EVT_TREE_ITEM_ACTIVATED(velJrnAccountsTreeId, velJrn::onTreeItemActivated)
    EVT_TREELIST_ITEM_ACTIVATED(velJrnAccountsTreeId, velJrn::onTreeListItemActivated)
    EVT_CHOICEBOOK_PAGE_CHANGED(wxID_ANY, velJrn::onPageChanged)
wxEND_EVENT_TABLE()

velJrn* getCurrentJrn()
{
    velFrame* frame = velMainFrame();
    velAuiNotebook* notebook = frame ? velGetPageNotebook(*frame) : nullptr;
    return notebook ? dynamic_cast<velJrn*>(notebook->GetCurrentPage()) : nullptr;
}

velJrn::velJrn(wxWindow* parent, velJrnCore* core_) : core(core_)
{
    // Made hidden rather than shown and hidden again; the widgets inside come when the page is
    // first shown or asked for: a document of thousands of journals opens without making
    // thousands of entry views.
    if (core)
        Hide();
    // The book's window only: its choice control comes with the layout (createChoice). A
    // document or an import of thousands of journals makes no control for pages never shown.
    wxControl::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBK_TOP | wxBORDER_NONE,
                      wxDefaultValidator, wxEmptyString);
    accountNames = [this](const wxString& number) { return lookUpAccountName(number); };
    if (!core)
    {
        wxLogError(wxS("Erreur n°5456: Noeud XML invalide"));
        return;
    }
    core->setDisplay(this);
    Bind(wxEVT_SHOW, &velJrn::onShow, this);
}

velJrn::~velJrn()
{
    if (core)
        core->setDisplay(nullptr);
    if (model)
    {
        model->detach();
        model->DecRef();
    }
}

void velJrn::createChoice()
{
    // What the toolkit's choice book makes when it is created: the choice above the pages.
    m_bookctrl = new wxChoice(this, wxID_ANY);
    auto* main = new wxBoxSizer(wxVERTICAL);
    m_controlSizer = new wxBoxSizer(wxHORIZONTAL);
    m_controlSizer->Add(m_bookctrl, wxSizerFlags(1).Expand());
    main->Add(m_controlSizer, wxSizerFlags().Expand().Border(wxALL, m_controlMargin));
    SetSizer(main);
    Bind(wxEVT_CHOICE, &velJrn::OnChoiceSelected, this, m_bookctrl->GetId());
}

void velJrn::ensureLayout()
{
    if (splitter || !core)
        return;
    createChoice();
    buildLayout();
    if (combinedAccounts)
        setCombinedAccounts(true);
    // Rows that changed while there was no view to hold them.
    if (rowsWaiting)
    {
        rowsWaiting = false;
        showRows(core->getRows());
    }
}

velJrn* velJrn::withLayout() const
{
    auto* page = const_cast<velJrn*>(this);
    page->ensureLayout();
    return page;
}

void velJrn::buildLayout()
{
    splitter = new velSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D,
                                     "splitterWindow");
    dataView = new wxDataViewCtrl(splitter, velJrnEntryViewId, wxDefaultPosition, wxDefaultSize,
                                  wxBORDER_NONE | wxDV_VERT_RULES, wxDefaultValidator,
                                  "dataviewCtrl");
    model = new velArticleModel(this);
    dataView->AssociateModel(model);
    appendColumns();
    connectMarkClicks();
    dataView->Bind(wxEVT_KEY_DOWN, &velJrn::onViewKey, this);

    innerBook = new wxChoicebook(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                 wxEmptyString);
    treeList = new wxTreeListCtrl(innerBook, velJrnAccountsTreeId, wxDefaultPosition,
                                  wxSize(-1, 190), wxTL_SINGLE, "wxTreeListCtrl");
    treeList->AppendColumn(velTranslate("Accounts"), wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                           wxCOL_RESIZABLE);
    accountsTree = std::make_unique<velTreeCtrlBase>(treeList);
    attributeView = new velAttributView(innerBook, this, velJrnPropertiesId);
    innerBook->AddPage(treeList, velTranslate("Chart of accounts"), false);
    innerBook->AddPage(attributeView, velTranslate("Properties"), false);

    view = std::make_unique<velJrnView>(this, core->isForecast());
    AddPage(splitter, velTranslate("Edit"), false);
    if (view->getWebView())
        AddPage(view->getWebView(), velTranslate("View"), false);

    // A page narrower than the right pane's share of the screen (a window not maximised) still
    // leaves the entry view room for its scroll bar.
    splitter->SetMinimumPaneSize(velJournalMinimumPane);
    splitter->SplitVertically(dataView, innerBook, -velJournalSash);
    // The entry view takes what the page gains; the right pane keeps its width.
    splitter->SetSashGravity(1.0);
}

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

void velJrn::appendColumns()
{
    for (unsigned column = 0; column < velColumnCount; ++column)
    {
        const velColumnLayout& layout = velColumns[column];
        addColumn(column, layout.title, *layout.width, layout.alignment, layout.hidden);
    }
    dataView->SetExpanderColumn(dataView->GetColumn(velColDescription));
}

void velJrn::addColumn(unsigned column, const char* title, int width, wxAlignment alignment,
                       bool hidden)
{
    const wxString header = *title ? velTranslate(title) : wxString();
    auto* renderer = new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_EDITABLE,
                                                alignment == wxALIGN_NOT
                                                    ? int(wxDVR_DEFAULT_ALIGNMENT)
                                                    : int(alignment));
    const int flags = hidden ? wxDATAVIEW_COL_HIDDEN : wxDATAVIEW_COL_RESIZABLE;
    dataView->AppendColumn(new wxDataViewColumn(header, renderer, column, width, alignment, flags));
    watchCellEditors(renderer);
}

// --- Services ---

wxString velJrn::getName() const
{
    return core ? core->getName() : wxString();
}

wxString velJrn::getCode()
{
    makeReport();
    return code;
}

wxString velJrn::exporter()
{
    makeReport();
    return exportText;
}

void velJrn::setJrnAttribute(const wxString& attribute, const wxString& value)
{
    if (core)
        core->setJrnAttribute(attribute, value);
}

velJournal* velJrn::getLivreJournal()
{
    return core ? core->getLivreJournal() : nullptr;
}

void velJrn::updateJournaux(bool force, int number, const wxString& text)
{
    if (core)
        core->updateJournaux(force, number, text);
}

bool velJrn::exist(const wxString& text)
{
    return core && core->exist(text);
}

bool velJrn::clear()
{
    return core && core->clear();
}

void velJrn::rename()
{
    if (core)
        core->rename();
}

void velJrn::onAddArticle()
{
    if (core)
        core->onAddArticle();
}

void velJrn::onKeyEvent(wxKeyEvent&)
{
    wxLogMessage("On key Event");
}

void velJrn::setName(const wxString& text)
{
    if (core)
        core->setName(text);
}

bool velJrn::isSIG() const
{
    return core && core->isSIG();
}

void velJrn::selectItem(const wxDataViewItem& item)
{
    if (dataView)
        dataView->Select(item);
}

void velJrn::forwardToFrame(void (velJrnFrame::*notice)())
{
    if (velJrnFrame* frame = core ? core->getServices().frame : nullptr)
        (frame->*notice)();
}

void velJrn::displayNonEqInfo()
{
    forwardToFrame(&velJrnFrame::displayNonEqInfo);
}

void velJrn::displayNoCommentInfo()
{
    forwardToFrame(&velJrnFrame::displayNoCommentInfo);
}

void velJrn::resetEqInfo()
{
    forwardToFrame(&velJrnFrame::resetEqInfo);
}

void velJrn::resetCommentInfo()
{
    forwardToFrame(&velJrnFrame::resetCommentInfo);
}

bool velJrn::setDate(const wxDateTime& date)
{
    velFrame* frame = velMainFrame();
    return frame && frame->setDate(date);
}

velDocument* velJrn::getDocument()
{
    velFrame* frame = velMainFrame();
    return frame ? frame->getDocument() : nullptr;
}

void velJrn::removeArticlesByLabel(const wxString& label)
{
    if (core)
        core->removeArticlesByLabel(label);
}

void velJrn::importArticles(velArticleObjContainer& entries)
{
    if (core)
        core->importArticles(entries);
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

// --- Report ---

void velJrn::makeReport()
{
    if (!reportStale)
        return;
    velArticlePtrArray entries;
    if (core)
    {
        // The empty input entry has no line and no report rows.
        const velArticlePtrArray& rows = core->getRows();
        for (size_t i = 0; i < rows.GetCount(); ++i)
            if (rows[i]->hasMouvements())
                entries.Add(rows[i]);
    }
    const wxString search = core ? core->getFilter() : wxString();
    velJrnReportTexts(velCurrentJrnReportHeading(getName(), search), entries, accountNames, &code,
                      &exportText);
    reportStale = false;
    viewStale = true;
}

void velJrn::showReport()
{
    makeReport();
    if (viewStale && view)
    {
        view->update(code);
        viewStale = false;
    }
}

bool velJrn::isEditPageShown() const
{
    const int page = GetSelection();
    return page == wxNOT_FOUND || GetPage(size_t(page)) == splitter;
}

void velJrn::onPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (event.GetEventObject() == this && !isEditPageShown())
        showReport();
}

void velJrn::onShow(wxShowEvent& event)
{
    event.Skip();
    if (!event.IsShown() || !core)
        return;
    ensureLayout();
    static unsigned long shown = 0;
    shownOrder = ++shown;
    // A page shown by its tab rather than through the main window is filled when first seen,
    // and built again when the period moved while it was hidden.
    if (!chartBuilt)
        if (velFrame* frame = velMainFrame())
        {
            frame->createAccountsTree(accountsTree.get());
            chartBuilt = true;
        }
    if (rowsOutOfDate())
        init(wxString());
}

bool velJrn::rowsOutOfDate() const
{
    const wxDateTime period[] = {velExerciseStart(), velUserStartDate(), velUserLimitDate()};
    return !rowsBuilt || rowsAsked ||
           !std::equal(std::begin(period), std::end(period), std::begin(rowsPeriod));
}

void velJrn::refreshIfStale()
{
    if (core && rowsOutOfDate())
        init(wxString());
}

wxString velJrn::lookUpAccountName(const wxString& number)
{
    const auto cached = accountNameCache.find(number);
    if (cached != accountNameCache.end())
        return cached->second;
    velFrame* frame = velMainFrame();
    wxString name;
    if (!frame)
        wxLogError("%s", _(wxS("Erreur n°94567: Impossible d'accéder à la fenètre du document")));
    else if (velDocument* document = frame->getDocument())
        name = velGetAccountName(document->getPlanComptableNode(), number, 0);
    accountNameCache[number] = name;
    return name;
}

// --- Page interface ---

void velJrn::moveColumn(int step)
{
    wxDataViewColumn* column = dataView ? dataView->GetColumn(unsigned(currentColumn)) : nullptr;
    if (!column)
    {
        wxLogError(wxS("E323 Erreur intene"));
        return;
    }
    column->GetRenderer()->FinishEditing();
    int next = currentColumn + step;
    if (step < 0)
        next = std::max(next, 0);
    else
        next = std::min(next, int(velColumnCount) - 1);
    if (next == velColAccount)
        next = step < 0 ? velColCreditAccount : velColDescription;
    if (combinedAccounts && next < int(velColAccount))
        next = velColAccount;
    currentColumn = next;
    const wxDataViewItem item = dataView->GetSelection();
    if (item.IsOk())
        dataView->EditItem(item, dataView->GetColumn(unsigned(currentColumn)));
}

void velJrn::setCombinedAccounts(bool combined)
{
    combinedAccounts = combined;
    if (!dataView)
        return;
    dataView->GetColumn(velColDebitAccount)->SetHidden(combined);
    dataView->GetColumn(velColCreditAccount)->SetHidden(combined);
    dataView->GetColumn(velColAccount)->SetHidden(!combined);
}

void velJrn::mooveLeft()
{
    moveColumn(-1);
}

void velJrn::mooveRight()
{
    moveColumn(1);
}

void velJrn::setCaption(const wxString& caption)
{
    ensureLayout();
    if (velFrame* frame = velMainFrame())
    {
        frame->setPageText(this, caption);
        frame->createAccountsTree(accountsTree.get());
        chartBuilt = true;
    }
    accountNameCache.clear();
    init(wxString());
}

wxHtmlEasyPrinting* velJrn::getPrinter() const
{
    auto* app = dynamic_cast<velProjectApp*>(wxTheApp);
    return app ? app->getPrinter() : nullptr;
}

void velJrn::print(bool toPdf)
{
    if (GetSelection() == wxNOT_FOUND)
        return;
    // An edit stored by the command's start (a date typed, say) is printed where it goes.
    runPendingRefresh();
    if (!isEditPageShown())
    {
        if (view)
            view->print(toPdf);
        return;
    }
    wxHtmlEasyPrinting* printer = getPrinter();
    makeReport();
    velProposePrintFile(velJrnPrintData(printer));
    if (toPdf)
        velPreviewJrnReport(wxGetTopLevelParent(this), printer, code);
    else
        velPrintJrnReport(wxGetTopLevelParent(this), printer, code);
}

void velJrn::onPageSetup()
{
    if (!isEditPageShown())
    {
        if (view)
            view->onPageSetup();
        return;
    }
    wxHtmlEasyPrinting* printer = getPrinter();
    if (!printer)
    {
        wxLogError("Invalid printer");
        return;
    }
    wxPageSetupDialog dialog(this, printer->GetPageSetupData());
    if (dialog.ShowModal() == wxID_OK)
        *printer->GetPageSetupData() = dialog.GetPageSetupData();
}

void velJrn::onDateChanged()
{
    init(wxString());
}

void velJrn::onStartDateChanged()
{
    init(wxString());
}

// --- Edits ---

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

bool velJrn::applyEdit(const velJrnRow& row, const velJrnEdit& edit)
{
    if (!core || core->refusesTyping())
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

void velJrn::onViewKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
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
