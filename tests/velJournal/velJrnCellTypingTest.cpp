// What is typed in a cell of the entry view when the user leaves it other than with Enter: the
// demonstration document in French, period 2025, "Journal de caisse", an entry expanded, its
// 5711 credit amount double-clicked and retyped with the UI simulator, then Tab, a click
// elsewhere, another window or a command. The text is stored; a text that cannot be stored
// stays in its editor with the focus, after one message.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velSearchField.h"
#include "velTreeNode.h"

#include "velAUI/velAuiNotebook.h"
#include "velSplitterWindow.h"
#include "velTreeBookBase.h"
#include "velTreeCtrlBase.h"
#include "velAttributView.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"
#include "velDocumentFile.h"
#include "velFrame/velCageControl.h"
#include "velTestXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/srchctrl.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>

namespace
{
using Texts = std::vector<wxString>;

class velCellTyping : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    wxUIActionSimulator simulator;
    velJrn* jrn = nullptr;
    velArticle* entry = nullptr; // CA-01: 6052 debit, 5711 credit, 95 000
    size_t entries = 0;          // of the cash journal
    double balance5711 = 0;      // before the typing

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->getSplitter()->SetSashPosition(220); // the navigation in sight
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025, 23));
        frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
        frame->doDateChanged();
        frame->doStartDateChanged();
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == wxS("Journal de caisse"))
                jrn = each;
        ASSERT_NE(jrn, nullptr);
        frame->showPage(jrn, jrn->getName(), wxString(), wxNullBitmap);
        velRunUntil([&] { return frame->getCurrentPage() == jrn; }, 5000);
        ASSERT_EQ(frame->getCurrentPage(), jrn);
        ASSERT_GT(jrn->getCore()->getArticles().GetCount(), 0u);
        entry = &jrn->getCore()->getArticles()[0];
        ASSERT_EQ(entry->getStoredLabel(), "CA-01");
        ASSERT_EQ(creditLine().getValue(), "95000");
        entries = entriesOf().size();
        balance5711 = trialBalanceOf5711();
        frame->showPage(jrn, jrn->getName(), wxString(), wxNullBitmap);
        velRunUntil([&] { return frame->getCurrentPage() == jrn; }, 5000);
        ASSERT_FALSE(modified());
    }

    // The 5711 balance of the trial balance, opened by its command; debit positive.
    double trialBalanceOf5711()
    {
        frame->clicBtn(velCommandId(*frame, "VIEW_BAL"));
        velRunFor(300);
        return module->getSoldeByPrefix("5711", wxArrayString());
    }

    velMouvement& creditLine() { return entry->mouvements[1]; }
    // The entries of the journal, less the empty one left for input.
    std::vector<velArticle*> entriesOf() const
    {
        std::vector<velArticle*> found;
        auto& articles = jrn->getCore()->getArticles();
        for (size_t i = 0; i < articles.GetCount(); ++i)
            if (articles[i].hasMouvements())
                found.push_back(&articles[i]);
        return found;
    }
    bool modified() const { return frame->getDocument()->IsModified(); }

    // The model row that shows the record; -1 when none does.
    int rowOf(const std::function<bool(const velJrnRow&)>& wanted) const
    {
        velArticleModel* model = jrn->getModel();
        for (unsigned row = 0; row < model->GetCount(); ++row)
            if (const velJrnRow* each = model->getRowOf(model->GetItem(row)); each && wanted(*each))
                return int(row);
        return -1;
    }

    // The editor open on a cell of the entry view; null when none is.
    GtkWidget* cellEditor() const
    {
        GtkWidget* editor = nullptr;
        GList* children =
            gtk_container_get_children(GTK_CONTAINER(jrn->getDataView()->GtkGetTreeView()));
        for (GList* child = children; child; child = child->next)
            if (GTK_IS_ENTRY(child->data))
                editor = GTK_WIDGET(child->data);
        g_list_free(children);
        return editor;
    }
    wxString editorText() const
    {
        GtkWidget* editor = cellEditor();
        return editor ? wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(editor))) : wxString();
    }

    void clickAt(const wxPoint& screen, bool twice = false)
    {
        simulator.MouseMove(screen);
        velRunFor(100);
        twice ? simulator.MouseDblClick() : simulator.MouseClick();
        velRunFor(400);
    }

    // The entry expanded, its credit amount double-clicked and retyped, no Enter.
    void typeInTheCreditCell(const wxString& text)
    {
        const int entryRow = rowOf([&](const velJrnRow& row) {
            return row.kind == velJrnRowKind::entry && row.entry == entry;
        });
        ASSERT_GE(entryRow, 0);
        jrn->onExpanding(unsigned(entryRow));
        velRunUntil([&] {
            return rowOf([&](const velJrnRow& row) { return row.line == &creditLine(); }) >= 0;
        }, 3000);
        const int lineRow = rowOf([&](const velJrnRow& row) { return row.line == &creditLine(); });
        ASSERT_GE(lineRow, 0);
        wxDataViewCtrl* view = jrn->getDataView();
        const wxDataViewItem item = jrn->getModel()->GetItem(unsigned(lineRow));
        view->EnsureVisible(item);
        velRunUntilSettled([&] { return view->GetItemRect(item, view->GetColumn(velColCredit)); });
        const wxRect cell = view->GetItemRect(item, view->GetColumn(velColCredit));
        ASSERT_FALSE(cell.IsEmpty());
        clickAt(view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)),
                true);
        ASSERT_TRUE(velRunUntil([&] { return cellEditor() && gtk_widget_has_focus(cellEditor()); },
                                3000));
        simulator.Char('a', wxMOD_CONTROL);
        simulator.Text(text.utf8_str());
        velRunUntil([&] { return editorText() == text; }, 3000);
        ASSERT_EQ(editorText(), text);
        ASSERT_EQ(creditLine().getValue(), "95000");
    }

    // The entry's own row on its page: a click selects it, a double click opens the column's
    // editor there.
    void clickEntryRow(velJrn* page, velArticle* wanted, int column, bool twice = false)
    {
        // The columns of the first layout follow the screen's width, which these tests leave
        // unknown: the fixed widths of a header click instead.
        if (page->getDataView()->GetColumn(unsigned(column))->GetWidth() == 0)
            page->appendFixedColumns(false);
        velArticleModel* model = page->getModel();
        int row = -1;
        for (unsigned each = 0; each < model->GetCount() && row < 0; ++each)
            if (const velJrnRow* found = model->getRowOf(model->GetItem(each));
                found && found->kind == velJrnRowKind::entry && found->entry == wanted)
                row = int(each);
        ASSERT_GE(row, 0) << wanted->getStoredLabel();
        wxDataViewCtrl* view = page->getDataView();
        const wxDataViewItem item = model->GetItem(unsigned(row));
        view->EnsureVisible(item);
        wxRect cell;
        // The view lays its rows out once it has scrolled to them.
        velRunUntil([&] {
            cell = view->GetItemRect(item, view->GetColumn(unsigned(column)));
            return !cell.IsEmpty();
        }, 3000);
        ASSERT_FALSE(cell.IsEmpty()) << wanted->getStoredLabel();
        clickAt(view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)),
                twice);
    }

    // The property's text editor opened, focused and selected, as a click gives it.
    wxTextCtrl* editProperty(const wxString& label)
    {
        wxPropertyGrid* grid = jrn->getAttributView()->GetGrid();
        grid->SelectProperty(jrn->getAttributView()->getProperty(label), true);
        velRunUntil([&] { return panelText() != nullptr; }, 3000);
        wxTextCtrl* text = panelText();
        if (!text)
            return nullptr;
        text->SetFocus();
        velRunUntil([&] { return text->HasFocus(); }, 3000);
        text->SelectAll();
        velRunFor(100);
        return text;
    }

    // The text of the panel's open editor; null when none.
    wxTextCtrl* panelText() const
    {
        wxWindow* editor = jrn->getAttributView()->GetGrid()->GetEditorControl();
        auto* text = dynamic_cast<wxTextCtrl*>(editor);
        return text || !editor ? text : velTextPart(editor);
    }

    wxTreeCtrl* navigation() const
    {
        return dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    }

    // Clicks the navigation node of the text.
    void clickNavigation(const wxString& text)
    {
        wxTreeCtrl* tree = navigation();
        ASSERT_NE(tree, nullptr);
        const wxTreeItemId node = velTreeNode(*tree, text);
        ASSERT_TRUE(node.IsOk()) << text;
        tree->EnsureVisible(node);
        velRunFor(100);
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(node, rect, true));
        clickAt(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    }

    // Clicks the ribbon's tab of the label, then its button of the command.
    void clickRibbon(const wxString& tab, const char* command)
    {
        wxRibbonBar* ribbon = frame->getRibbon();
        ASSERT_NE(ribbon, nullptr);
        const wxPoint point = velRibbonTabPoint(*ribbon, tab);
        ASSERT_NE(point, wxDefaultPosition) << tab;
        clickAt(point);
        const int shown = ribbon->GetActivePage();
        ASSERT_GE(shown, 0);
        ASSERT_EQ(ribbon->GetPage(shown)->GetLabel(), tab);
        clickRibbonButton(command);
    }

    // Clicks the button of the command on the ribbon's tab shown.
    void clickRibbonButton(const char* command)
    {
        const wxPoint point = velRibbonButtonPoint(*frame, command);
        ASSERT_NE(point, wxDefaultPosition) << command;
        clickAt(point);
    }

public:
    // The ways of leaving the cell.

    // Clicks the next entry's row in the entry view, below the edited cell.
    void clickAnotherRow()
    {
        velArticle* next = &jrn->getCore()->getArticles()[1];
        const int row = rowOf([&](const velJrnRow& each) {
            return each.kind == velJrnRowKind::entry && each.entry == next;
        });
        const int lineRow = rowOf([&](const velJrnRow& each) { return each.line == &creditLine(); });
        ASSERT_GT(row, lineRow);
        wxDataViewCtrl* view = jrn->getDataView();
        const wxRect cell = view->GetItemRect(jrn->getModel()->GetItem(unsigned(lineRow)),
                                              view->GetColumn(velColCredit));
        ASSERT_FALSE(cell.IsEmpty());
        clickAt(view->ClientToScreen(
            cell.GetPosition() +
            wxPoint(cell.width / 2, (row - lineRow) * cell.height + cell.height / 2)));
    }

    // Clicks the first account of the page's chart panel.
    void clickChart()
    {
        if (jrn->getInnerBook()->GetCurrentPage() != jrn->getAccountsTree()->getWindow())
            jrn->showAccounts();
        velRunUntil([&] { return jrn->getAccountsTree()->getWindow()->IsShownOnScreen(); }, 3000);
        auto* chart = dynamic_cast<wxTreeListCtrl*>(jrn->getAccountsTree()->getWindow());
        ASSERT_NE(chart, nullptr);
        ASSERT_TRUE(chart->IsShownOnScreen());
        wxDataViewCtrl* view = chart->GetDataView();
        const wxDataViewItem first(chart->GetFirstItem().GetID());
        ASSERT_TRUE(first.IsOk());
        const wxRect rect = view->GetItemRect(first);
        clickAt(view->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    }

    // A message box of the program taking the focus, then answered.
    void aMessageBoxTakesTheFocus()
    {
        wxMessageDialog box(frame, "Message");
        bool lost = false;
        wxStopWatch watch;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // Without a window manager the box takes the focus when asked.
            if (!lost && gtk_widget_get_mapped(GTK_WIDGET(box.GetHandle())))
                gtk_window_present(GTK_WINDOW(box.GetHandle()));
            lost = lost || !frame->IsActive();
            if ((lost && watch.Time() > 500) || watch.Time() > 3000)
                gtk_dialog_response(GTK_DIALOG(box.GetHandle()), GTK_RESPONSE_OK);
        });
        timer.Start(50);
        box.ShowModal();
        timer.Stop();
        EXPECT_TRUE(lost);
        frame->Raise();
        velRunUntil([&] { return frame->IsActive(); }, 3000);
        velRunFor(200);
    }

    void pressTab()
    {
        simulator.Char(WXK_TAB);
        velRunFor(400);
    }
    void clickLedger() { clickNavigation(wxS("Grand livre")); }
    void clickTrialBalance() { clickNavigation(wxS("Balance générale")); }
    void clickBankJournal() { clickNavigation(wxS("Journal de banque")); }
    void clickReportsThenTrialBalance() { clickRibbon(wxS("États"), "VIEW_BAL"); }
    // The États tab shown already: a click on its "Balance générale" only.
    void clickTrialBalanceButton()
    {
        wxRibbonBar* ribbon = frame->getRibbon();
        for (size_t i = 0; ribbon && i < ribbon->GetPageCount(); ++i)
            if (ribbon->GetPage(int(i))->GetLabel() == wxS("États"))
                ribbon->SetActivePage(i);
        velRunFor(200);
        clickRibbonButton("VIEW_BAL");
    }
    void runReversal()
    {
        frame->clicBtn(velCommandId(*frame, "CTRE_PASS"));
        velRunFor(400);
    }

protected:
    Texts problems() const
    {
        Texts texts = log.texts(wxLOG_Error);
        for (const wxString& text : log.texts(wxLOG_Warning))
            texts.push_back(text);
        for (const wxString& text : log.texts(wxLOG_Message))
            texts.push_back(text);
        return texts;
    }
};

// One way of leaving the cell.
struct velLeaving
{
    const char* name;
    std::function<void(velCellTyping&)> leave;
};

void PrintTo(const velLeaving& way, std::ostream* os)
{
    *os << way.name;
}

class velCellLeft : public velCellTyping, public testing::WithParamInterface<velLeaving>
{
};

TEST_P(velCellLeft, StoresTheAmountTyped)
{
    ASSERT_NO_FATAL_FAILURE(typeInTheCreditCell("12345"));
    GetParam().leave(*this);
    velRunUntil([&] { return creditLine().getValue() == "12345"; }, 5000);
    EXPECT_EQ(creditLine().getValue(), "12345");
    EXPECT_EQ(creditLine().getNumber(), "5711");
    EXPECT_TRUE(modified());
    // 95 000 credited less, 12 345 instead.
    EXPECT_DOUBLE_EQ(trialBalanceOf5711(), balance5711 + 95000 - 12345);
    EXPECT_EQ(entriesOf().size(), entries);
    EXPECT_EQ(problems(), Texts{});
}

// The ways of leaving a cell other than Enter, by their name.
velLeaving velWay(const char* name, void (velCellTyping::*way)())
{
    return {name, [way](velCellTyping& fixture) { (fixture.*way)(); }};
}

INSTANTIATE_TEST_SUITE_P(
    Ways, velCellLeft,
    testing::Values(velWay("Tab", &velCellTyping::pressTab),
                    velWay("Ledger", &velCellTyping::clickLedger),
                    velWay("TrialBalance", &velCellTyping::clickTrialBalance),
                    velWay("AnotherJournal", &velCellTyping::clickBankJournal),
                    velWay("Ribbon", &velCellTyping::clickReportsThenTrialBalance),
                    velWay("Chart", &velCellTyping::clickChart),
                    velWay("AnotherRow", &velCellTyping::clickAnotherRow),
                    velWay("MessageBox", &velCellTyping::aMessageBoxTakesTheFocus)),
    [](const testing::TestParamInfo<velLeaving>& way) { return way.param.name; });

// The reversal command run with the amount still typed reverses what was typed.
TEST_F(velCellTyping, TheReversalReversesTheAmountTyped)
{
    ASSERT_NO_FATAL_FAILURE(typeInTheCreditCell("33333"));
    runReversal();
    EXPECT_EQ(creditLine().getValue(), "33333");
    const std::vector<velArticle*> now = entriesOf();
    ASSERT_EQ(now.size(), entries + 1);
    const velArticle& reversal = *now.back();
    ASSERT_EQ(reversal.mouvements.GetCount(), 2u);
    EXPECT_EQ(reversal.mouvements[1].getNumber(), "5711");
    EXPECT_EQ(reversal.mouvements[1].getValue(), "-33333");
    EXPECT_EQ(reversal.mouvements[0].getValue(), "-95000");
    EXPECT_TRUE(modified());
    EXPECT_EQ(problems(), Texts{});
}

// A new entry at the period's end (6052 debit, 5711 credit, 10 000), reversed, then the 6052
// line of the entry or of its reversal deleted with the Delete key, 12000 typed on that entry's
// 5711 amount and Tab: the entry stays on the page, its row in sight. Also after "10000" was
// searched for and the search field cleared with its button: the page shows every entry
// again, not only those that still hold the amount searched for.
struct velCutDown
{
    const char* name;
    bool reversal;  // the reversal is cut down, else the entry
    bool searched;  // "10000" searched for, then cleared, first
};

void PrintTo(const velCutDown& way, std::ostream* os)
{
    *os << way.name;
}

class velReversedCutDown : public velCellTyping, public testing::WithParamInterface<velCutDown>
{
};

TEST_P(velReversedCutDown, StaysInSight)
{
    velMouvementObjContainer lines;
    lines.Add(velMouvement(-1, 0, "6052", "10000", wxString(), wxString(), wxString(),
                           wxArrayString(), wxDateTime()));
    lines.Add(velMouvement(-1, 1, "5711", "10000", wxString(), wxString(), wxString(),
                           wxArrayString(), wxDateTime()));
    ASSERT_TRUE(jrn->getCore()->addArticle(
        velArticle(wxDateTime(31, wxDateTime::Dec, 2025), wxDateTime::Now(), "CA-99",
                   "Facture d'essai", wxString(), 0, lines, true, false, false, false),
        true));
    velRunUntil([&] {
        return rowOf([&](const velJrnRow& row) {
            return row.kind == velJrnRowKind::entry && row.entry->getStoredLabel() == "CA-99";
        }) >= 0;
    }, 3000);
    if (GetParam().searched)
    {
        wxSearchCtrl* search = frame->getCageControl()->searchCtrl;
        clickAt(search->GetScreenRect().GetPosition() + search->GetSize() / 2);
        simulator.Text("10000");
        ASSERT_TRUE(velRunUntil([&] { return search->GetValue() == "10000"; }, 3000));
        simulator.Char(WXK_RETURN);
        velRunFor(300);
        wxPoint clear;
        ASSERT_TRUE(velRunUntil([&] {
            clear = velClearButtonPoint(*search);
            return clear != wxDefaultPosition;
        }, 3000));
        clickAt(clear);
        ASSERT_TRUE(velRunUntil([&] { return search->GetValue().empty(); }, 3000));
    }
    velArticle* made = nullptr;
    for (velArticle* each : entriesOf())
        if (each->getStoredLabel() == "CA-99")
            made = each;
    ASSERT_NE(made, nullptr);
    wxDataViewCtrl* view = jrn->getDataView();
    const auto cellCentre = [&](int row, unsigned column) {
        const wxDataViewItem item = jrn->getModel()->GetItem(unsigned(row));
        view->EnsureVisible(item, view->GetColumn(column));
        velRunUntilSettled([&] { return view->GetItemRect(item, view->GetColumn(column)); });
        const wxRect cell = view->GetItemRect(item, view->GetColumn(column));
        return view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    };
    clickAt(cellCentre(rowOf([&](const velJrnRow& row) {
        return row.kind == velJrnRowKind::entry && row.entry == made;
    }), velColDebit));
    ASSERT_EQ(velCurrentArticle, made);
    runReversal();
    ASSERT_EQ(entriesOf().size(), entries + 2);
    ASSERT_TRUE(made->expanded);
    if (GetParam().reversal)
        for (velArticle* each : entriesOf())
            if (each->getStoredLabel() == "CA-99" && each != made)
                made = each; // the reversal
    velMouvement* charge = &made->mouvements[0];
    ASSERT_EQ(charge->getNumber(), "6052");
    const int chargeRow = rowOf([&](const velJrnRow& row) { return row.line == charge; });
    ASSERT_GE(chargeRow, 0);
    clickAt(cellCentre(chargeRow, velColDebitAccount));
    ASSERT_EQ(velCurrentMouvement, charge);
    simulator.Char(WXK_DELETE);
    ASSERT_TRUE(velRunUntil([&] { return made->mouvements.GetCount() == 1; }, 3000));
    velRunUntil([&] {
        return rowOf([&](const velJrnRow& row) { return row.line == &made->mouvements[0]; }) >= 0;
    }, 3000);
    velMouvement* cash = &made->mouvements[0];
    ASSERT_EQ(cash->getNumber(), "5711");
    const int cashRow = rowOf([&](const velJrnRow& row) { return row.line == cash; });
    ASSERT_GE(cashRow, 0);
    clickAt(cellCentre(cashRow, velColCredit), true);
    if (!velRunUntil([&] { return cellEditor() && gtk_widget_has_focus(cellEditor()); }, 1000))
        clickAt(cellCentre(cashRow, velColCredit));
    ASSERT_TRUE(velRunUntil([&] { return cellEditor() && gtk_widget_has_focus(cellEditor()); },
                            3000));
    simulator.Char('a', wxMOD_CONTROL);
    simulator.Text("12000");
    ASSERT_TRUE(velRunUntil([&] { return editorText() == "12000"; }, 3000));
    const int before = view->GetItemRect(jrn->getModel()->GetItem(unsigned(cashRow)),
                                         view->GetColumn(velColCredit)).y;
    pressTab();
    ASSERT_TRUE(velRunUntil([&] { return cash->getValue() == "12000"; }, 3000));
    velRunFor(600);
    EXPECT_FALSE(made->deleted);
    const int entryRow = rowOf([&](const velJrnRow& row) {
        return row.kind == velJrnRowKind::entry && row.entry == made;
    });
    ASSERT_GE(entryRow, 0) << "the entry left the page";
    const int nowCashRow = rowOf([&](const velJrnRow& row) { return row.line == cash; });
    EXPECT_GE(nowCashRow, 0);
    // In sight: its rows lie inside the view.
    const wxRect shown = view->GetItemRect(jrn->getModel()->GetItem(unsigned(nowCashRow)),
                                           view->GetColumn(velColCredit));
    const wxRect inside = view->GetClientRect();
    EXPECT_TRUE(!shown.IsEmpty() && inside.Contains(shown.GetTopLeft()))
        << shown.y << " in " << inside.height << "; at " << before << " before";
    EXPECT_EQ(problems(), Texts{});
}

INSTANTIATE_TEST_SUITE_P(Entries, velReversedCutDown,
                         testing::Values(velCutDown{"Entry", false, false},
                                         velCutDown{"Reversal", true, false},
                                         velCutDown{"EntryAfterASearch", false, true}),
                         [](const testing::TestParamInfo<velCutDown>& way) {
                             return way.param.name;
                         });

// Delete and the text keys in the editor edit its text: no line goes, nothing is reversed.
TEST_F(velCellTyping, TheEditingKeysActOnTheCellsText)
{
    ASSERT_NO_FATAL_FAILURE(typeInTheCreditCell("12345"));
    simulator.Char(WXK_HOME);
    simulator.Char(WXK_DELETE);
    velRunUntil([&] { return editorText() == "2345"; }, 3000);
    EXPECT_EQ(editorText(), "2345");
    simulator.Char('a', wxMOD_CONTROL);
    simulator.Char('x', wxMOD_CONTROL);
    velRunUntil([&] { return editorText().empty(); }, 3000);
    EXPECT_EQ(editorText(), "");
    simulator.Char('v', wxMOD_CONTROL);
    velRunUntil([&] { return editorText() == "2345"; }, 3000);
    EXPECT_EQ(editorText(), "2345");
    simulator.Char(WXK_HOME);
    simulator.Char(WXK_DELETE, wxMOD_SHIFT);
    velRunFor(300);
    EXPECT_EQ(entry->mouvements.GetCount(), 2u);
    EXPECT_EQ(entriesOf().size(), entries);
    EXPECT_FALSE(entry->deleted);
    EXPECT_EQ(creditLine().getValue(), "95000");
    ASSERT_NE(cellEditor(), nullptr);
    EXPECT_TRUE(gtk_widget_has_focus(cellEditor()));
    EXPECT_EQ(problems(), Texts{});
}

// An amount that does not read: Tab, a click on the navigation or a command tells it once and
// leaves it in its editor with the focus; the close then refuses again, naming it.
class velCellRefused : public velCellTyping, public testing::WithParamInterface<velLeaving>
{
};

TEST_P(velCellRefused, KeepsTheTextWithTheFocusAfterOneMessage)
{
    ASSERT_NO_FATAL_FAILURE(typeInTheCreditCell("12a"));
    wxWindow* page = frame->getCurrentPage();
    GetParam().leave(*this);
    velRunUntil([&] { return !problems().empty(); }, 5000);
    velRunFor(300); // a second message would be in by now
    const wxString refused = wxS("« 12a » saisi dans le champ « Crédit » ne peut pas être "
                                 "enregistré");
    ASSERT_EQ(problems().size(), 1u) << testing::PrintToString(problems());
    EXPECT_TRUE(problems()[0].StartsWith(refused)) << problems()[0];
    EXPECT_EQ(frame->getCurrentPage(), page);
    ASSERT_NE(cellEditor(), nullptr);
    EXPECT_EQ(editorText(), "12a");
    EXPECT_TRUE(velRunUntil([&] { return gtk_widget_has_focus(cellEditor()); }, 2000));
    EXPECT_EQ(creditLine().getValue(), "95000");
    EXPECT_EQ(entriesOf().size(), entries);

    log.clear();
    {
        velDialogHook hook; // no question comes
        EXPECT_FALSE(frame->Close(false));
    }
    ASSERT_EQ(problems().size(), 1u) << testing::PrintToString(problems());
    EXPECT_TRUE(problems()[0].StartsWith(refused)) << problems()[0];
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(editorText(), "12a");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, velCellRefused,
    testing::Values(velWay("Tab", &velCellTyping::pressTab),
                    velWay("TrialBalance", &velCellTyping::clickTrialBalance),
                    velWay("Reversal", &velCellTyping::runReversal),
                    velWay("AnotherRow", &velCellTyping::clickAnotherRow),
                    velWay("MessageBox", &velCellTyping::aMessageBoxTakesTheFocus)),
    [](const testing::TestParamInfo<velLeaving>& way) { return way.param.name; });
// An account typed in an entry's own row (its date and reference), no Enter, then a click on
// another entry's row or on a row of another journal: the amount is asked and the line goes
// into the entry typed in. The bank journal, shown beside the cash journal, had an entry
// selected before: neither the entry clicked nor that one gets it.
class velAccountTyped : public velCellTyping, public testing::WithParamInterface<velLeaving>
{
protected:
    // Each entry with lines of every journal, as its label and its lines.
    Texts everyEntry() const
    {
        Texts texts;
        for (velJrn* page : module->getJournalPages())
        {
            velArticleObjContainer& articles = page->getCore()->getArticles();
            for (size_t i = 0; i < articles.GetCount(); ++i)
            {
                wxString text = page->getName() + " " + articles[i].getStoredLabel() + ":";
                for (size_t j = 0; j < articles[i].mouvements.GetCount(); ++j)
                {
                    const velMouvement& line = articles[i].mouvements[j];
                    text << " " << (line.type == 0 ? "D" : "C") << " " << line.getNumber() << " "
                         << line.getValue();
                }
                if (!articles[i].mouvements.IsEmpty())
                    texts.push_back(text);
            }
        }
        return texts;
    }


    velJrn* bank = nullptr;

public:
    void clickSecondEntry()
    {
        clickEntryRow(jrn, &jrn->getCore()->getArticles()[1], velColDebitAccount);
    }
    // A click on the row of the bank journal's third entry, beside: the bank journal becomes
    // the current page and that entry the current one before the amount is asked.
    void clickAnotherJournalsRow()
    {
        clickEntryRow(bank, &bank->getCore()->getArticles()[2], velColDebitAccount);
        ASSERT_EQ(frame->getCurrentPage(), bank);
    }
};

TEST_P(velAccountTyped, GoesIntoTheEntryTypedIn)
{
    // The bank journal shown, its second entry clicked, its tab put beside the cash journal's,
    // then the cash journal again.
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == wxS("Journal de banque"))
            bank = each;
    ASSERT_NE(bank, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickBankJournal());
    ASSERT_EQ(frame->getCurrentPage(), bank);
    velArticle* bankEntry = &bank->getCore()->getArticles()[1];
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(bank, bankEntry, velColDebitAccount));
    ASSERT_EQ(velCurrentArticle, bankEntry);
    velAuiNotebook* notebook = frame->getNotebook();
    notebook->Split(size_t(notebook->GetPageIndex(bank)), wxRIGHT);
    ASSERT_TRUE(velRunUntil([&] { return bank->IsShownOnScreen(); }, 3000));
    ASSERT_NO_FATAL_FAILURE(clickNavigation(wxS("Journal de caisse")));
    ASSERT_TRUE(bank->IsShownOnScreen());
    ASSERT_EQ(frame->getCurrentPage(), jrn);
    ASSERT_FALSE(entry->expanded);

    Texts before = everyEntry();
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(jrn, entry, velColDebitAccount, true));
    ASSERT_TRUE(velRunUntil([&] { return cellEditor() && gtk_widget_has_focus(cellEditor()); },
                            3000));
    simulator.Text("4111");
    velRunUntil([&] { return editorText() == "4111"; }, 3000);
    ASSERT_EQ(editorText(), "4111");

    wxArrayString questions;
    {
        const velAnswerModal<wxTextEntryDialog> amount([&](wxTextEntryDialog* dialog) {
            questions.push_back(dialog->GetTitle());
            dialog->SetValue("7");
            return int(wxID_OK);
        });
        velDialogHook hook; // the amount's question only: no offer to remove a line
        hook.AddExpectation(amount);
        GetParam().leave(*this);
        velRunUntil([&] { return !questions.empty(); }, 3000);
        velRunFor(300);
    }
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], wxS("Montant de l'opération"));
    const wxString typedIn = wxS("Journal de caisse CA-01:");
    for (wxString& text : before)
        if (text.StartsWith(typedIn))
            text += " D 4111 7";
    EXPECT_EQ(everyEntry(), before);
    EXPECT_TRUE(modified());
    EXPECT_EQ(problems(), Texts{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, velAccountTyped,
    testing::Values(velLeaving{"AnotherRow",
                               [](velCellTyping& fixture) {
                                   static_cast<velAccountTyped&>(fixture).clickSecondEntry();
                               }},
                    velLeaving{"AnotherJournal",
                               [](velCellTyping& fixture) {
                                   static_cast<velAccountTyped&>(fixture)
                                       .clickAnotherJournalsRow();
                               }}),
    [](const testing::TestParamInfo<velLeaving>& way) { return way.param.name; });

// A value the property panel refuses, typed there: then a click on another row of the entry
// view, on the navigation or on a ribbon command. One message, naming the text; the panel
// still shows the record, with the text in its field and the focus back in it.
struct velPanelValue
{
    const char* name;
    const char* property;
    const char* typed;
    bool line; // the credit line shown, not the entry
};

void PrintTo(const velPanelValue& value, std::ostream* os)
{
    *os << value.name;
}

class velPanelRefused : public velCellTyping,
                        public testing::WithParamInterface<std::tuple<velPanelValue, velLeaving>>
{
protected:
    // Clicks the row of the entry, or of its credit line, as the user selects it.
    void clickRecord(bool line)
    {
        const int entryRow = rowOf([&](const velJrnRow& row) {
            return row.kind == velJrnRowKind::entry && row.entry == entry;
        });
        ASSERT_GE(entryRow, 0);
        jrn->onExpanding(unsigned(entryRow));
        velRunUntil([&] {
            return !line ||
                   rowOf([&](const velJrnRow& row) { return row.line == &creditLine(); }) >= 0;
        }, 3000);
        const int wanted = line ? rowOf([&](const velJrnRow& row) {
            return row.line == &creditLine();
        })
                                : entryRow;
        ASSERT_GE(wanted, 0);
        wxDataViewCtrl* view = jrn->getDataView();
        const wxDataViewItem item = jrn->getModel()->GetItem(unsigned(wanted));
        view->EnsureVisible(item);
        velRunUntilSettled([&] { return view->GetItemRect(item, view->GetColumn(velColCredit)); });
        const wxRect cell = view->GetItemRect(item, view->GetColumn(velColCredit));
        ASSERT_FALSE(cell.IsEmpty());
        clickAt(view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, 2)));
    }

};

TEST_P(velPanelRefused, KeepsTheTextWithTheFocusAfterOneMessage)
{
    const velPanelValue& value = std::get<0>(GetParam());
    jrn->showProperties();
    velRunUntil([&] { return jrn->getAttributView()->IsShownOnScreen(); }, 3000);
    ASSERT_NO_FATAL_FAILURE(clickRecord(value.line));
    velAttributView* panel = jrn->getAttributView();
    ASSERT_EQ(panel->getArticle(), entry);
    ASSERT_EQ(panel->getMouvement(), value.line ? &creditLine() : nullptr);
    const wxDateTime date = entry->valueDate;
    ASSERT_NE(editProperty(value.property), nullptr);
    simulator.Text(value.typed);
    velRunUntil([&] { return panelText() && panelText()->GetValue() == value.typed; }, 3000);
    wxWindow* page = frame->getCurrentPage();
    log.clear();
    std::get<1>(GetParam()).leave(*this);
    velRunUntil([&] { return !problems().empty(); }, 5000);
    velRunFor(300); // a second message would be in by now
    ASSERT_EQ(problems().size(), 1u) << testing::PrintToString(problems());
    EXPECT_TRUE(problems()[0].Contains(value.typed)) << problems()[0];
    EXPECT_EQ(frame->getCurrentPage(), page);
    EXPECT_EQ(panel->getArticle(), entry);
    EXPECT_EQ(panel->getMouvement(), value.line ? &creditLine() : nullptr);
    const velJrnRow* selected = jrn->getModel()->getRowOf(jrn->getDataView()->GetSelection());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->entry, entry);
    EXPECT_EQ(selected->line, value.line ? &creditLine() : nullptr);
    ASSERT_NE(panelText(), nullptr);
    EXPECT_EQ(panelText()->GetValue(), value.typed);
    EXPECT_TRUE(velRunUntil([&] { return panelText()->HasFocus(); }, 2000));
    EXPECT_EQ(entry->valueDate, date);
    EXPECT_EQ(creditLine().getValue(), "95000");
    EXPECT_FALSE(modified());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, velPanelRefused,
    testing::Combine(testing::Values(velPanelValue{"Date", "Date", "31/02/2025", false},
                                     velPanelValue{"Amount", "Montant", "12a", true}),
                     testing::Values(velWay("AnotherRow", &velCellTyping::clickAnotherRow),
                                     velWay("Ledger", &velCellTyping::clickLedger),
                                     velWay("TrialBalance", &velCellTyping::clickTrialBalance),
                                     velWay("RibbonButton",
                                            &velCellTyping::clickTrialBalanceButton))),
    [](const testing::TestParamInfo<std::tuple<velPanelValue, velLeaving>>& each) {
        return std::string(std::get<0>(each.param).name) + std::get<1>(each.param).name;
    });

// The panel's "Date" typed and Enter pressed, in French: the page is rebuilt at once. A day of
// the period puts the entry in its place by date, in the page and in its print; a day after it
// takes the entry off both.
TEST_F(velCellTyping, ThePageFollowsTheDateTypedInThePanel)
{
    // The row of each entry of the page, by its entry; -1 when none shows it.
    const auto rowOfEntry = [&](const velArticle* wanted) {
        return rowOf([&](const velJrnRow& row) {
            return row.kind == velJrnRowKind::entry && row.entry == wanted;
        });
    };
    // The dates of the journal's print, in order.
    const auto printedDates = [&] {
        Texts dates;
        // An entry's first line: its voucher, an empty field, its date.
        for (const wxString& line : wxSplit(jrn->exporter(), '\n', '\0'))
        {
            const wxArrayString fields = wxSplit(line, ';', '\0');
            if (fields.size() == 3 && fields[1].empty() && fields[2].Contains("/") &&
                !fields[2].Contains(" "))
                dates.push_back(fields[2]);
        }
        return dates;
    };
    velArticle* second = &jrn->getCore()->getArticles()[1];
    ASSERT_EQ(second->getStoredLabel(), "CA-02");
    jrn->showProperties();
    velRunUntil([&] { return jrn->getAttributView()->IsShownOnScreen(); }, 3000);
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(jrn, entry, velColDebitAccount));
    ASSERT_EQ(jrn->getAttributView()->getArticle(), entry);
    // The print writes dates in the locale's short form, the pickers in their own.
    const auto printed = [](int day, wxDateTime::Month month, int inYear) {
        return wxDateTime(day, month, inYear).Format("%x");
    };
    const auto typed = [](int day, wxDateTime::Month month, int inYear) {
        return wxDateTime(day, month, inYear).Format(velPickerDateFormat());
    };
    const Texts before = printedDates();
    ASSERT_EQ(before.size(), entries);
    ASSERT_EQ(Texts(before.begin(), before.begin() + 2),
              (Texts{printed(12, wxDateTime::Jan, 2025), printed(12, wxDateTime::Feb, 2025)}));
    ASSERT_LT(rowOfEntry(entry), rowOfEntry(second));

    ASSERT_NE(editProperty("Date"), nullptr);
    simulator.Text(typed(20, wxDateTime::Feb, 2025).utf8_str());
    velRunUntil([&] {
        return panelText() && panelText()->GetValue() == typed(20, wxDateTime::Feb, 2025);
    }, 3000);
    simulator.Char(WXK_RETURN);
    velRunUntil([&] {
        return entry->valueDate.IsSameDate(wxDateTime(20, wxDateTime::Feb, 2025)) &&
               rowOfEntry(entry) > rowOfEntry(second);
    }, 3000);
    EXPECT_TRUE(entry->valueDate.IsSameDate(wxDateTime(20, wxDateTime::Feb, 2025)));
    EXPECT_GT(rowOfEntry(entry), rowOfEntry(second));
    Texts moved = before;
    moved.erase(moved.begin());
    moved.insert(moved.begin() + 1, printed(20, wxDateTime::Feb, 2025));
    EXPECT_EQ(printedDates(), moved);
    EXPECT_EQ(problems(), Texts{});

    ASSERT_EQ(jrn->getAttributView()->getArticle(), entry);
    ASSERT_NE(editProperty("Date"), nullptr);
    simulator.Text(typed(10, wxDateTime::Jan, 2026).utf8_str());
    velRunUntil([&] {
        return panelText() && panelText()->GetValue() == typed(10, wxDateTime::Jan, 2026);
    }, 3000);
    simulator.Char(WXK_RETURN);
    velRunUntil([&] {
        return entry->valueDate.IsSameDate(wxDateTime(10, wxDateTime::Jan, 2026)) &&
               rowOfEntry(entry) == -1;
    }, 3000);
    EXPECT_TRUE(entry->valueDate.IsSameDate(wxDateTime(10, wxDateTime::Jan, 2026)));
    EXPECT_EQ(rowOfEntry(entry), -1);
    EXPECT_GE(rowOfEntry(second), 0);
    EXPECT_EQ(printedDates(), Texts(before.begin() + 1, before.end()));
    ASSERT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning)[0].StartsWith(
        wxS("La date que vous avez saisie (") + typed(10, wxDateTime::Jan, 2026) +
        wxS(") est hors de la période affichée")))
        << log.texts(wxLOG_Warning)[0];
    EXPECT_TRUE(modified());
}

// The saved file's entries of a journal: label to value day.
std::map<wxString, wxString> velSavedEntries(const wxString& path, const wxString& journal)
{
    std::map<wxString, wxString> found;
    wxString text;
    EXPECT_TRUE(velReadKaduFile(path, text));
    const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
    std::vector<const wxXmlNode*> pending{saved->GetRoot()};
    while (!pending.empty())
    {
        const wxXmlNode* node = pending.back();
        pending.pop_back();
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            pending.push_back(child);
        if (node->GetName() == "article" && node->GetParent()->GetAttribute("nom") == journal &&
            node->GetAttribute("deleted") != "true")
        {
            EXPECT_EQ(found.count(node->GetAttribute("label")), 0u) << node->GetAttribute("label");
            found[node->GetAttribute("label")] = node->GetAttribute("valueDate").Left(10);
        }
    }
    return found;
}

// An entry's row clicked, its "Date" written in the panel with Enter (or in the value-date
// dialog that a click on its date opens), then its label typed in the panel with Enter and
// Ctrl+S: the label goes into the entry dated, not into the one that takes its old row. The
// selection, the view's cursor and the current entry stay on the entry, at its new row; an
// entry that leaves the period leaves no row selected, and the panel keeps it.
struct velDating
{
    const char* name;
    const char* language;
    const char* label; // of the entry clicked
    int day;
    wxDateTime::Month month;
    int year;
    bool leaves; // the period does not show the day
    bool dialog = false; // dated in the value-date dialog
};

void PrintTo(const velDating& dating, std::ostream* os)
{
    *os << dating.name;
}

class velEntryDated : public velCellTyping, public testing::WithParamInterface<velDating>
{
protected:
    wxString interfaceLanguage() const override { return GetParam().language; }
};

TEST_P(velEntryDated, TheLabelTypedNextGoesIntoTheEntryDated)
{
    const velDating& c = GetParam();
    const wxString path = dir.path() + "/Sahel.kadu";
    const wxString cash = wxS("Journal de caisse");
    velArticle* dated = nullptr;
    for (velArticle* each : entriesOf())
        if (each->getStoredLabel() == c.label)
            dated = each;
    ASSERT_NE(dated, nullptr);
    const auto rowOfDated = [&] {
        return rowOf([&](const velJrnRow& row) {
            return row.kind == velJrnRowKind::entry && row.entry == dated;
        });
    };
    std::map<wxString, wxString> expected = velSavedEntries(path, cash);
    ASSERT_EQ(expected.size(), entries);
    wxDataViewCtrl* view = jrn->getDataView();
    // A click on the cell of the row, in the column.
    const auto clickRow = [&](int row, int column) {
        const wxDataViewItem item = jrn->getModel()->GetItem(unsigned(row));
        view->EnsureVisible(item);
        wxRect cell;
        velRunUntil([&] {
            cell = view->GetItemRect(item, view->GetColumn(unsigned(column)));
            return !cell.IsEmpty();
        }, 3000);
        ASSERT_FALSE(cell.IsEmpty());
        clickAt(view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)));
    };
    jrn->showProperties();
    velRunUntil([&] { return jrn->getAttributView()->IsShownOnScreen(); }, 3000);
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(jrn, dated, velColDebitAccount));
    if (c.dialog)
    {
        // The entry opened with the right arrow: its row shows its date.
        simulator.Char(WXK_RIGHT);
        ASSERT_TRUE(velRunUntil([&] { return dated->expanded; }, 3000));
        velRunUntil([&] {
            return rowOf([&](const velJrnRow& row) {
                       return row.line == &dated->mouvements[0];
                   }) >= 0;
        }, 3000);
    }
    velAttributView* panel = jrn->getAttributView();
    ASSERT_EQ(panel->getArticle(), dated);
    ASSERT_EQ(velCurrentArticle, dated);
    const int before = rowOfDated();

    const wxDateTime day(c.day, c.month, c.year);
    if (c.dialog)
    {
        int asked = 0;
        const velAnswerModal<velJrn::velDateModifyDialog> answer(
            [&](velJrn::velDateModifyDialog* dialog) {
                ++asked;
                // The dialog opens while the view's events are handled: no events are run
                // meanwhile, its date is given as its picker takes it.
                dialog->getPicker()->SetValue(day);
                return int(wxID_OK);
            });
        velDialogHook hook;
        hook.AddExpectation(answer);
        // A click on the entry's date, the description of its own row, selected already.
        ASSERT_NO_FATAL_FAILURE(clickRow(before, velColDescription));
        ASSERT_TRUE(velRunUntil([&] { return asked > 0 && rowOfDated() != before; }, 5000));
    }
    else
    {
        ASSERT_NE(editProperty("Date"), nullptr);
        simulator.Text(day.Format(velPickerDateFormat()).utf8_str());
        velRunUntil([&] {
            return panelText() &&
                   panelText()->GetValue() == day.Format(velPickerDateFormat());
        }, 3000);
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return rowOfDated() != before; }, 3000));
    }
    velRunUntil([&] { return dated->valueDate.IsSameDate(day); }, 3000);
    EXPECT_TRUE(dated->valueDate.IsSameDate(day));
    if (c.leaves)
    {
        EXPECT_EQ(rowOfDated(), -1);
        EXPECT_FALSE(view->GetSelection().IsOk());
        EXPECT_EQ(velCurrentArticle, nullptr);
        EXPECT_EQ(problems(),
                  Texts{c.dialog ? "The entry \"" + dated->getLabel() + "\" is now dated " +
                                       velDateAsShown(day) +
                                       ", outside the period shown (01/01/2025 to 12/31/2025): "
                                       "it is kept, but this page and the period's figures do "
                                       "not show it."
                                 : "The date you entered (" + velDateAsShown(day) +
                                       ") is outside the period shown (01/01/2025 to "
                                       "12/31/2025): the entry is kept, but this page and the "
                                       "period's figures no longer show it."});
    }
    else
    {
        ASSERT_GE(rowOfDated(), 0);
        const wxDataViewItem item = jrn->getModel()->GetItem(unsigned(rowOfDated()));
        EXPECT_EQ(view->GetSelection(), item);
        EXPECT_EQ(view->GetCurrentItem(), item);
        EXPECT_EQ(velCurrentArticle, dated);
        EXPECT_EQ(problems(), Texts{});
    }
    EXPECT_EQ(panel->getArticle(), dated);
    // The period stays as the user set it, whichever way the entry was dated.
    EXPECT_EQ(velDateAsShown(velUserLimitDate()),
              velDateAsShown(wxDateTime(31, wxDateTime::Dec, 2025)));

    ASSERT_NE(editProperty(wxString::FromUTF8("Libellé Article")), nullptr);
    const wxString label = wxString(c.label) + "B";
    simulator.Text(label.utf8_str());
    velRunUntil([&] { return panelText() && panelText()->GetValue() == label; }, 3000);
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(velRunUntil([&] { return dated->getStoredLabel() == label; }, 3000))
        << dated->getStoredLabel();
    simulator.Char('S', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return !modified(); }, 5000));
    expected.erase(c.label);
    expected[label] = day.Format("%Y-%m-%d");
    EXPECT_EQ(velSavedEntries(path, cash), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, velEntryDated,
    testing::Values(velDating{"MovesUp", "fr_FR", "CA-11", 12, wxDateTime::Jun, 2025, false},
                    velDating{"MovesDown", "fr_FR", "CA-02", 20, wxDateTime::Nov, 2025, false},
                    velDating{"LeavesThePeriod", "en_US", "CA-11", 10, wxDateTime::Jan, 2026,
                              true},
                    velDating{"InTheDialog", "fr_FR", "CA-11", 12, wxDateTime::Jun, 2025, false,
                              true},
                    velDating{"LeavesThePeriodInTheDialog", "en_US", "CA-11", 10,
                              wxDateTime::Jan, 2026, true, true}),
    [](const testing::TestParamInfo<velDating>& dating) { return dating.param.name; });

// A cut entry pasted with Ctrl+V while the period's end, typed in the tool panel, hides its
// day: the paste says so, naming the entry, with its day and the period shown; the panel shows
// it, no row is selected; once the period shows the day again, the entry is there once, and
// saved once.
TEST_F(velCellTyping, APasteThePeriodHidesIsTold)
{
    const wxString purchases = wxS("Journal des achats");
    velJrn* page = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == purchases)
            page = each;
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickNavigation(purchases));
    ASSERT_EQ(frame->getCurrentPage(), page);
    const std::map<wxString, wxString> saved = velSavedEntries(dir.path() + "/Sahel.kadu",
                                                               purchases);
    ASSERT_EQ(saved.at("FA-2025-013"), "2025-12-05");
    // The purchases of that label, with lines, not cut.
    const auto purchasesOf = [&](const wxString& label) {
        int count = 0;
        velArticleObjContainer& articles = page->getCore()->getArticles();
        for (size_t i = 0; i < articles.GetCount(); ++i)
            if (articles[i].getStoredLabel() == label && articles[i].hasMouvements() &&
                !articles[i].deleted)
                ++count;
        return count;
    };
    // The rows of the page that show an entry of that label.
    const auto rowsOf = [&](const wxString& label) {
        int count = 0;
        velArticleModel* model = page->getModel();
        for (unsigned row = 0; row < model->GetCount(); ++row)
            if (const velJrnRow* each = model->getRowOf(model->GetItem(row));
                each && each->kind == velJrnRowKind::entry &&
                each->entry->getStoredLabel() == label)
                ++count;
        return count;
    };
    velArticle* purchase = nullptr;
    for (size_t i = 0; i < page->getCore()->getArticles().GetCount(); ++i)
        if (page->getCore()->getArticles()[i].getStoredLabel() == "FA-2025-013")
            purchase = &page->getCore()->getArticles()[i];
    ASSERT_NE(purchase, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(page, purchase, velColDebitAccount));
    ASSERT_EQ(velCurrentArticle, purchase);
    simulator.Char('X', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return purchasesOf("FA-2025-013") == 0; }, 3000));

    // The period's end typed in "au :", with Enter.
    const auto typeEnd = [&](const wxDateTime& end) {
        wxTextCtrl* text = velTextPart(frame->getCageControl()->endDatePicker);
        ASSERT_NE(text, nullptr);
        const wxRect rect = text->GetScreenRect();
        clickAt(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        simulator.Char('a', wxMOD_CONTROL);
        simulator.Text(end.Format(velPickerDateFormat()).utf8_str());
        velRunUntil([&] { return text->GetValue() == end.Format(velPickerDateFormat()); }, 3000);
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return velUserLimitDate().IsSameDate(end); }, 3000))
            << velUserLimitDate().FormatISODate();
        velRunFor(200);
    };
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, wxDateTime::Jan, 2025)));
    // Back in the journal, on a purchase of January, then the paste.
    velArticle* january = nullptr;
    for (size_t i = 0; i < page->getCore()->getArticles().GetCount(); ++i)
        if (page->getCore()->getArticles()[i].getStoredLabel() == "FA-2025-002")
            january = &page->getCore()->getArticles()[i];
    ASSERT_NE(january, nullptr);
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(page, january, velColDebitAccount));
    ASSERT_EQ(velCurrentArticle, january);
    log.clear();
    simulator.Char('V', wxMOD_CONTROL);
    velRunUntil([&] { return !problems().empty(); }, 3000);
    // The entry named, the dates as the pickers write them.
    EXPECT_EQ(problems(),
              Texts{wxS("L'écriture collée « Achat de marchandises » est datée du ") +
                    velDateAsShown(wxDateTime(5, wxDateTime::Dec, 2025)) +
                    wxS(", hors de la période affichée (du ") +
                    velDateAsShown(wxDateTime(1, wxDateTime::Jan, 2025)) + wxS(" au ") +
                    velDateAsShown(wxDateTime(31, wxDateTime::Jan, 2025)) +
                    wxS(") : elle est conservée, mais cette page et les chiffres de la période "
                        "ne la montrent pas.")});
    EXPECT_EQ(purchasesOf("FA-2025-013"), 1);
    EXPECT_EQ(rowsOf("FA-2025-013"), 0);
    // No row is selected; the panel shows the pasted entry, as after a date.
    velAttributView* panel = page->getAttributView();
    ASSERT_NE(panel->getArticle(), nullptr);
    EXPECT_EQ(panel->getArticle()->getStoredLabel(), "FA-2025-013");
    EXPECT_FALSE(panel->getArticle()->deleted);
    EXPECT_FALSE(page->getDataView()->GetSelection().IsOk());
    EXPECT_EQ(velCurrentArticle, nullptr);

    log.clear();
    ASSERT_NO_FATAL_FAILURE(typeEnd(wxDateTime(31, wxDateTime::Dec, 2025)));
    EXPECT_EQ(purchasesOf("FA-2025-013"), 1);
    EXPECT_EQ(rowsOf("FA-2025-013"), 1);
    simulator.Char('S', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return !modified(); }, 5000));
    EXPECT_EQ(velSavedEntries(dir.path() + "/Sahel.kadu", purchases), saved);
    EXPECT_EQ(problems(), Texts{});
}
} // namespace

namespace
{
// An entry copied with Ctrl+C, then pasted with Ctrl+V while the search field hides it: the
// paste says so, naming the entry and the search; the entry is pasted once.
TEST_F(velCellTyping, APasteTheSearchHidesIsTold)
{
    const wxString purchases = wxS("Journal des achats");
    ASSERT_NO_FATAL_FAILURE(clickNavigation(purchases));
    velJrn* page = dynamic_cast<velJrn*>(frame->getCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getName(), purchases);
    const auto entryOf = [&](const wxString& label) {
        velArticle* found = nullptr;
        velArticleObjContainer& articles = page->getCore()->getArticles();
        for (size_t i = 0; i < articles.GetCount(); ++i)
            if (articles[i].getStoredLabel() == label && !articles[i].deleted)
                found = &articles[i];
        return found;
    };
    const auto countOf = [&](const wxString& label) {
        int count = 0;
        velArticleObjContainer& articles = page->getCore()->getArticles();
        for (size_t i = 0; i < articles.GetCount(); ++i)
            count += articles[i].getStoredLabel() == label && !articles[i].deleted;
        return count;
    };
    ASSERT_NE(entryOf("FA-2025-013"), nullptr);
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(page, entryOf("FA-2025-013"), velColDebitAccount));
    simulator.Char('C', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return velClipboardArticle.hasMouvements(); }, 3000));

    // The amount of FA-2025-002 searched for, with Enter.
    wxSearchCtrl* search = frame->getCageControl()->searchCtrl;
    const wxRect field = search->GetScreenRect();
    clickAt(field.GetPosition() + wxPoint(field.width / 2, field.height / 2));
    ASSERT_TRUE(velRunUntil([&] { return search->HasFocus(); }, 3000));
    simulator.Char('a', wxMOD_CONTROL);
    simulator.Text("1550000");
    ASSERT_TRUE(velRunUntil([&] { return search->GetValue() == "1550000"; }, 3000));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(velRunUntil([&] { return page->getModel()->getTable().findEntry(
                                             entryOf("FA-2025-013")) < 0; },
                            3000));
    ASSERT_NO_FATAL_FAILURE(clickEntryRow(page, entryOf("FA-2025-002"), velColDebitAccount));
    log.clear();
    simulator.Char('V', wxMOD_CONTROL);
    ASSERT_TRUE(velRunUntil([&] { return countOf("FA-2025-013") == 2; }, 3000));
    velRunFor(300);
    EXPECT_EQ(problems(),
              Texts{wxS("L'écriture collée « Achat de marchandises » est conservée, mais la "
                        "recherche « 1550000 » la masque : videz le champ de recherche "
                        "pour la voir.")});
}
} // namespace
