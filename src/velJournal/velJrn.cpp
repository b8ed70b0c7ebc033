/*
 * Runs one journal page as a choice book whose widgets are built only when first needed. The
 * constructor makes only the bare, hidden control window and binds the show event. ensureLayout
 * builds the choice control, the splitter with the entry view and the right book (chart of
 * accounts and properties), and the report view page; onShow, setCaption and withLayout call it.
 * The entries themselves live in the core, which this page registers itself with as display and to
 * which most services forward. makeReport builds the report and export texts only when reportStale
 * is set, then raises viewStale so showReport pushes the new text to the view page.
 */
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

#include <algorithm>
#include <iterator>

namespace
{
// The columns of the entry view in model order: title, width, alignment, hidden.
struct velColumnLayout
{
    // Used only through velJrn's translate call; an empty title gives an empty header and is never
    // translated.
    const char* title;
    // Points at a shared width, so the width used is the one in force when the columns are
    // appended, not when this table is built.
    const int* width;
    // wxALIGN_NOT stands for the renderer's default alignment; any other value is passed to both
    // the renderer and the column.
    wxAlignment alignment;
    // A hidden column is created without the resizable flag, because addColumn passes either one
    // flag or the other.
    bool hidden;
};

// Indexed by model column: addColumn passes each index as the model column. The order must
// therefore agree with the velCol constants used by moveColumn and setCombinedAccounts.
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

// The book-page handler is registered for any id, so page changes of the inner book reach it as
// well; onPageChanged filters them out by event object.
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
    // Null when there is no main frame, no page notebook, or when the current notebook page is not
    // a journal page.
    velFrame* frame = velMainFrame();
    velAuiNotebook* notebook = frame ? velGetPageNotebook(*frame) : nullptr;
    return notebook ? dynamic_cast<velJrn*>(notebook->GetCurrentPage()) : nullptr;
}

// Without a core the page logs an error, never binds the show event and never builds a layout,
// since ensureLayout also stops on a null core.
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
    // The report texts look account numbers up through this function, so every lookup goes through
    // the page's name cache.
    accountNames = [this](const wxString& number) { return lookUpAccountName(number); };
    if (!core)
    {
        wxLogError(wxS("Erreur n°5456: Noeud XML invalide"));
        return;
    }
    // Registers this page so that the core's rebuild notices (rows rebuilt, entry appended, rows
    // removed) reach it; the destructor clears this registration.
    core->setDisplay(this);
    Bind(wxEVT_SHOW, &velJrn::onShow, this);
}

// Unregisters from the core first, so the core no longer calls into a page being destroyed. The
// model is then detached and the page's own reference to it released.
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

// Builds by hand the choice and sizer that wxChoicebook::Create would make, because the
// constructor called only wxControl::Create. Binding the choice to the base class's
// OnChoiceSelected makes a pick switch pages. ensureLayout calls this once, before buildLayout, so
// the sizer exists when pages are added.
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
    // A non-null splitter means the layout is already built, so every later call returns at once.
    if (splitter || !core)
        return;
    createChoice();
    buildLayout();
    // Applied only now because setCombinedAccounts just stores the flag while there is no entry
    // view.
    if (combinedAccounts)
        setCombinedAccounts(true);
    // Rows that changed while there was no view to hold them.
    if (rowsWaiting)
    {
        rowsWaiting = false;
        showRows(core->getRows());
    }
}

// Lets const callers get a page with its widgets built; building is lazy, so constness is cast
// away here.
velJrn* velJrn::withLayout() const
{
    auto* page = const_cast<velJrn*>(this);
    page->ensureLayout();
    return page;
}

// The model receives this page. The entry view goes on the splitter's left and innerBook on its
// right. The "View" page is added only when the view offers a web view.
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
    // A negative sash position counts from the right edge, so the right pane opens velJournalSash
    // pixels wide.
    splitter->SplitVertically(dataView, innerBook, -velJournalSash);
    // The entry view takes what the page gains; the right pane keeps its width.
    splitter->SetSashGravity(1.0);
}

void velJrn::appendColumns()
{
    for (unsigned column = 0; column < velColumnCount; ++column)
    {
        const velColumnLayout& layout = velColumns[column];
        addColumn(column, layout.title, *layout.width, layout.alignment, layout.hidden);
    }
    // The tree expander is drawn in the description column.
    dataView->SetExpanderColumn(dataView->GetColumn(velColDescription));
}

void velJrn::addColumn(unsigned column, const char* title, int width, wxAlignment alignment,
                       bool hidden)
{
    // An empty title (the description column) gets an empty header, not a translation of the empty
    // string.
    const wxString header = *title ? velTranslate(title) : wxString();
    // Every cell is editable. The renderer is then passed to watchCellEditors so that its editors
    // are followed.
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
    // Gives an empty name without a core. Most services below likewise do nothing, or return false
    // or null, when there is no core.
    return core ? core->getName() : wxString();
}

wxString velJrn::getCode()
{
    // makeReport rebuilds only when reportStale is set, so repeated calls reuse the last texts.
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

// Calls the given member function on the core's frame; nothing happens without a core or without a
// frame.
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
    // False when there is no main frame; otherwise the frame's answer.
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

// --- Report ---

void velJrn::makeReport()
{
    // A fresh report returns at once; the flag is cleared only after both texts are rebuilt.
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
    // The heading carries the current search text, so a filtered report says what it was filtered
    // on.
    const wxString search = core ? core->getFilter() : wxString();
    velJrnReportTexts(velCurrentJrnReportHeading(getName(), search), entries, accountNames, &code,
                      &exportText);
    reportStale = false;
    // The report text changed, so the view page must receive it again on its next showing.
    viewStale = true;
}

void velJrn::showReport()
{
    makeReport();
    // Pushes the text only when it changed since the last push, and only when a view exists.
    if (viewStale && view)
    {
        view->update(code);
        viewStale = false;
    }
}

bool velJrn::isEditPageShown() const
{
    const int page = GetSelection();
    // A book with no selected page counts as showing the edit page.
    return page == wxNOT_FOUND || GetPage(size_t(page)) == splitter;
}

void velJrn::onPageChanged(wxBookCtrlEvent& event)
{
    // Skipped so that the book still handles its own page change.
    event.Skip();
    // Page changes of the inner book reach this handler as well; only this book leaving its edit
    // page builds and shows the report.
    if (event.GetEventObject() == this && !isEditPageShown())
        showReport();
}

void velJrn::onShow(wxShowEvent& event)
{
    event.Skip();
    // Hiding does nothing, and neither does a page without a core.
    if (!event.IsShown() || !core)
        return;
    ensureLayout();
    // The counter is shared by all pages and grows on each showing, so shownOrder ranks pages by
    // the most recent time they were shown.
    static unsigned long shown = 0;
    shownOrder = ++shown;
    // A page shown by its tab rather than through the main window is filled when first seen,
    // and built again when the period moved while it was hidden.
    if (!chartBuilt)
        if (velFrame* frame = velMainFrame())
        {
            // If there is no main frame yet, chartBuilt stays false and the chart is tried again
            // at the next showing.
            frame->createAccountsTree(accountsTree.get());
            chartBuilt = true;
        }
    if (rowsOutOfDate())
        init(wxString());
}

bool velJrn::rowsOutOfDate() const
{
    // The three period dates are compared one by one with rowsPeriod, so a change of exercise
    // start, user start or limit date each asks for a rebuild.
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
    // Empty names are cached too, so a failed lookup is not retried until setCaption clears the
    // cache.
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
    // Looks up the column the cursor is in; without an entry view or a valid column this logs an
    // internal error and moves nothing.
    wxDataViewColumn* column = dataView ? dataView->GetColumn(unsigned(currentColumn)) : nullptr;
    if (!column)
    {
        wxLogError(wxS("E323 Erreur intene"));
        return;
    }
    // Commits the open cell editor before the cursor leaves its column.
    column->GetRenderer()->FinishEditing();
    int next = currentColumn + step;
    // Clamped to the first and last column, so a step past either end leaves the cursor at that
    // end.
    if (step < 0)
        next = std::max(next, 0);
    else
        next = std::min(next, int(velColumnCount) - 1);
    // The account column is skipped when stepping: to the right the cursor lands on
    // velColDescription, to the left on velColCreditAccount.
    if (next == velColAccount)
        next = step < 0 ? velColCreditAccount : velColDescription;
    // With combined accounts, any column before velColAccount is turned into velColAccount,
    // including the target of the leftward skip just above.
    if (combinedAccounts && next < int(velColAccount))
        next = velColAccount;
    currentColumn = next;
    const wxDataViewItem item = dataView->GetSelection();
    // Editing reopens only when a row is selected; otherwise just the cursor column moves.
    if (item.IsOk())
        dataView->EditItem(item, dataView->GetColumn(unsigned(currentColumn)));
}

void velJrn::setCombinedAccounts(bool combined)
{
    // Stored first, so that a page with no entry view yet applies it in ensureLayout.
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

// Builds the layout, sets the page text and rebuilds the chart of accounts. The name cache is then
// emptied so that names are looked up again from the new chart.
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
    // Null when the running application is not a velProjectApp.
    auto* app = dynamic_cast<velProjectApp*>(wxTheApp);
    return app ? app->getPrinter() : nullptr;
}

void velJrn::print(bool toPdf)
{
    // With no page selected there is nothing to print.
    if (GetSelection() == wxNOT_FOUND)
        return;
    // An edit stored by the command's start (a date typed, say) is printed where it goes.
    runPendingRefresh();
    // The "View" page prints through the view itself; the edit page prints the HTML report.
    if (!isEditPageShown())
    {
        if (view)
            view->print(toPdf);
        return;
    }
    wxHtmlEasyPrinting* printer = getPrinter();
    // Rebuilt only if stale, so that the printed code matches the entries.
    makeReport();
    velProposePrintFile(velJrnPrintData(printer));
    if (toPdf)
        velPdfJrnReport(wxGetTopLevelParent(this), printer, code);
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
    // The dialog works on a copy of the printer's page setup, which is copied back only when the
    // user confirms with OK.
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
