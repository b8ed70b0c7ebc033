// The journal page in an opened document's main window under Xvfb: the rows of its entry view,
// the status notices, the filter and period, the keyboard moves, printing, an edit through
// the view's own editor, the report rendered with its style sheets, and screenshots of the
// demonstration document's purchases journal.
#include "velJrnPageFixture.h"

#include "velAUI/velAuiNotebook.h"
#include "velAnswerModal.h"
#include "velAccounting.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "velInstalledProgram.h"
#include "velInstance.h"
#include "velJrnFakes.h"
#include "velTestLog.h"
#include "velTranslate.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrnModel.h"
#include "veljournal/velJrnView.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/html/htmprint.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

namespace
{
// Records what the views of a model are told, in order.
class velNoticeRecorder : public wxDataViewModelNotifier
{
public:
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return note("added"); }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override
    {
        return note("deleted");
    }
    bool ItemChanged(const wxDataViewItem&) override { return note("changed"); }
    bool ValueChanged(const wxDataViewItem&, unsigned int column) override
    {
        return note(wxString::Format("value %u", column));
    }
    bool Cleared() override { return note("cleared"); }
    void Resort() override {}
    std::vector<wxString> notices;

private:
    bool note(const wxString& text)
    {
        notices.push_back(text);
        return true;
    }
};

// A journal page with a printing object of its own.
class velPrintingJrn : public velJrn
{
public:
    using velJrn::velJrn;
    std::unique_ptr<wxHtmlEasyPrinting> printer = std::make_unique<wxHtmlEasyPrinting>();

protected:
    wxHtmlEasyPrinting* getPrinter() const override { return printer.get(); }
};

TEST_F(velJrnPageGui, EveryJournalHasItsTabAndNavigationNode)
{
    std::vector<wxString> pageNames;
    for (velJrn* each : module->getJournalPages())
        pageNames.push_back(each->getName());
    // The document's upgrade adds the journal of management balances.
    ASSERT_EQ(pageNames, (std::vector<wxString>{"Achats", "R&D <b>",
                                                "Journal des Soldes Significatifs de Gestion"}));
    velAuiNotebook* notebook = frame->getNotebook();
    auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(tree, nullptr);
    wxArrayTreeItemIds journals;
    for (velJrn* each : module->getJournalPages())
        EXPECT_NE(notebook->GetPageIndex(each), wxNOT_FOUND) << each->getName();
    // Each page's entries are the document's store's; the tree's journals hold none.
    velDocument* document = frame->getDocument();
    ASSERT_NE(document, nullptr);
    for (const wxXmlNode* journal : velJournalElements(document->getFileFormat().getDocument()))
    {
        EXPECT_EQ(journal->GetChildren(), nullptr) << journal->GetAttribute("nom");
        velJrn* shown = page(journal->GetAttribute("nom"));
        if (shown && journal->GetAttribute("budget") == "false")
        {
            EXPECT_EQ(document->getJournalStore().find(*journal),
                      &shown->getCore()->getArticles());
        }
    }
    // The journals' nodes sit under "Journal", with the journal names.
    wxTreeItemIdValue cookie;
    const wxTreeItemId moduleNode = tree->GetFirstChild(tree->GetRootItem(), cookie);
    wxTreeItemIdValue childCookie;
    const wxTreeItemId journalNode = tree->GetFirstChild(moduleNode, childCookie);
    ASSERT_EQ(tree->GetItemText(journalNode), "Journal");
    std::vector<wxString> names;
    wxTreeItemIdValue nodeCookie;
    for (wxTreeItemId node = tree->GetFirstChild(journalNode, nodeCookie); node.IsOk();
         node = tree->GetNextChild(journalNode, nodeCookie))
        names.push_back(tree->GetItemText(node));
    EXPECT_EQ(names, pageNames);
    EXPECT_EQ(notebook->GetPageText(size_t(notebook->GetPageIndex(page("R&D <b>")))),
              "R&D <b>");
}

TEST_F(velJrnPageGui, TheRealViewShowsTheRowsOfTheJournal)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    EXPECT_EQ(frame->getCurrentPage(), jrn);
    EXPECT_EQ(getCurrentJrn(), jrn);
    wxDataViewCtrl* view = jrn->getDataView();
    EXPECT_EQ(view->GetId(), 2174);
    EXPECT_EQ(view->GetColumnCount(), 6u);
    EXPECT_TRUE(view->GetColumn(2)->IsHidden());
    EXPECT_EQ(jrn->getAccountsTree()->getWindow()->GetId(), 2100);
    EXPECT_EQ(jrn->getInnerBook()->GetPageCount(), 2u);
    EXPECT_EQ(jrn->getInnerBook()->GetPage(1)->GetId(), 2175);
    EXPECT_TRUE(jrn->getAccountsTree()->getFirstRootChild().IsOk()); // the chart is shown

    // The expanded first entry, its lines and reference; the collapsed second; the input entry.
    const wxString dashes(wxUniChar(0x2014), size_t(velLabelColumnWidth / 31));
    const wxString inputDate = jrn->getCore()->getRows().Last()->valueDate.Format("%x");
    EXPECT_EQ(column(*jrn, 3),
              (std::vector<wxString>{velExpandedMark + dashes + "01/10/25" + dashes,
                                     wxString::FromUTF8("Dans la Région"),
                                     "Fournisseurs locaux", "Facture Sodeci",
                                     velCollapsedMark + wxString::FromUTF8("Loyer de février"),
                                     velExpandedMark + dashes + inputDate + dashes, ""}));
    EXPECT_EQ(column(*jrn, 4), (std::vector<wxString>{"", "100", "", "", "250.50", "", ""}));
    EXPECT_EQ(column(*jrn, 5), (std::vector<wxString>{"", "", "100", "", "250.50", "", ""}));
    EXPECT_EQ(column(*jrn, 0), (std::vector<wxString>{"", "6011", "", "", "", "", ""}));
    EXPECT_EQ(column(*jrn, 1), (std::vector<wxString>{"", "", "4011", "", "", "", ""}));

    // The view itself has the rows, one under the other.
    velRunFor(200);
    velArticleModel* model = jrn->getModel();
    std::vector<unsigned> shown;
    for (int y = 0; y < 400; y += 3)
    {
        wxDataViewItem item;
        wxDataViewColumn* at = nullptr;
        view->HitTest(wxPoint(velLabelColumnWidth, y), item, at);
        if (item.IsOk() && (shown.empty() || shown.back() != model->GetRow(item)))
            shown.push_back(model->GetRow(item));
    }
    EXPECT_EQ(shown, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(status(0), "");
    EXPECT_EQ(status(1), "");

    // The mark switches an entry: Right shows its lines, Left hides them; nothing is modified.
    wxUIActionSimulator simulator;
    view->Select(model->GetItem(4));
    view->SetFocus();
    velRunFor(100);
    simulator.Char(WXK_RIGHT);
    velRunUntil([&] { return column(*jrn, 3).size() == 10u; }, 3000);
    EXPECT_EQ(column(*jrn, 3).size(), 10u);
    EXPECT_EQ(column(*jrn, 1)[6], "521");
    simulator.Char(WXK_LEFT);
    velRunUntil([&] { return column(*jrn, 3).size() == 7u; }, 3000);
    EXPECT_EQ(column(*jrn, 3).size(), 7u);

    // A click on the mark switches the entry; a click on its text does not.
    const wxRect cell = view->GetItemRect(model->GetItem(4), view->GetColumn(3));
    ASSERT_FALSE(cell.IsEmpty());
    auto clickAt = [&](int x) {
        simulator.MouseMove(view->ClientToScreen(wxPoint(cell.x + x, cell.y + cell.height / 2)));
        velRunFor(50);
        const size_t rows = column(*jrn, 3).size();
        simulator.MouseClick();
        // The mark switches the entry; a click on the text has a while to show it does not.
        velRunUntil([&] { return column(*jrn, 3).size() != rows; }, x < 20 ? 3000 : 200);
    };
    // (A click on the text of the selected row would open the editor, and on an expanded
    // entry the question of its value date.)
    view->UnselectAll();
    clickAt(200);
    EXPECT_EQ(column(*jrn, 3).size(), 7u);
    view->UnselectAll();
    clickAt(6);
    EXPECT_EQ(column(*jrn, 3).size(), 10u);
    view->UnselectAll();
    clickAt(6);
    EXPECT_EQ(column(*jrn, 3).size(), 7u);
    EXPECT_FALSE(frame->getDocument()->IsModified());
}

TEST_F(velJrnPageGui, NoticesFollowTheEntriesShown)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    velJrnCore* core = jrn->getCore();
    // Both clear: one empty input entry, last.
    EXPECT_EQ(status(0), "");
    EXPECT_EQ(status(1), "");
    EXPECT_FALSE(core->getRows().Last()->hasMouvements());

    velArticle undescribed = velEntry("2025-03-01 00:00:00:000", "",
                                      {{0, "601", "10"}, {1, "521", "10"}});
    core->addArticle(undescribed, true);
    EXPECT_EQ(status(0), "");
    EXPECT_EQ(status(1), "Each operation should have a description");
    EXPECT_TRUE(core->getRows().Last()->hasMouvements()); // no input entry offered

    core->getArticles().Last().setReference("Achat comptant");
    velArticle unbalanced = velEntry("2025-03-02 00:00:00:000", "Facture",
                                     {{0, "601", "100"}, {1, "4011", "99.99"}});
    core->addArticle(unbalanced, true);
    EXPECT_EQ(status(0), "Accounts are not balanced");
    EXPECT_EQ(status(1), "");
    EXPECT_TRUE(core->getRows().Last()->hasMouvements());
}

TEST_F(velJrnPageGui, TheFilterAndThePeriodChooseTheRows)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    velJrnCore* core = jrn->getCore();
    core->addArticle(velEntry("2025-12-31 18:00:00:000", "Soir du dernier jour",
                              {{0, "601", "1"}, {1, "521", "1"}}),
                     false);
    core->addArticle(velEntry("2026-01-01 00:00:00:000", "Lendemain",
                              {{0, "601", "1"}, {1, "521", "1"}}),
                     false);
    auto references = [&] {
        std::vector<wxString> texts;
        for (size_t i = 0; i < core->getRows().GetCount(); ++i)
            texts.push_back(core->getRows()[i]->getStoredReference());
        return texts;
    };
    jrn->init(wxString());
    EXPECT_EQ(references(), (std::vector<wxString>{"Facture Sodeci", wxString::FromUTF8("Loyer de février"),
                                                   "Soir du dernier jour", ""}));
    jrn->init("SODECI"); // the reference, whatever the case
    EXPECT_EQ(references(), (std::vector<wxString>{"Facture Sodeci", ""}));
    EXPECT_EQ(column(*jrn, 3).size(), 6u);
    jrn->init("521"); // a line's account
    EXPECT_EQ(references(), (std::vector<wxString>{wxString::FromUTF8("Loyer de février"),
                                                   "Soir du dernier jour", ""}));

    frame->setStartDate(wxDateTime(1, wxDateTime::Feb, 2025));
    frame->doStartDateChanged(); // the page is told
    EXPECT_EQ(references(), (std::vector<wxString>{wxString::FromUTF8("Loyer de février"),
                                                   "Soir du dernier jour", ""}));
}

TEST_F(velJrnPageGui, TheSelectionIsRememberedOnTheCurrentPageOnly)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    velJrn* other = page("R&D <b>");
    velArticleModel* model = jrn->getModel();
    const velJrnRow& lineRow = model->getTable()[2];
    jrn->getDataView()->Select(model->GetItem(2));
    velCurrentArticle = nullptr;
    velCurrentMouvement = nullptr;
    other->saveSelection(); // not the current page
    EXPECT_EQ(velCurrentArticle, nullptr);
    jrn->saveSelection();
    EXPECT_EQ(velCurrentArticle, lineRow.entry);
    EXPECT_EQ(velCurrentMouvement, lineRow.line);

    // A refresh selects the current line's row again.
    jrn->getDataView()->UnselectAll();
    velCurrentArticle = lineRow.entry;
    velCurrentMouvement = lineRow.line;
    jrn->init(wxString());
    EXPECT_EQ(jrn->getDataView()->GetSelection(), model->GetItem(2));

    // Every entry row in turn: the last one stays selected and current; the line stays.
    jrn->selectAllArticles();
    const velJrnRowTable& rows = model->getTable();
    unsigned last = 0;
    for (unsigned row = 0; row < rows.size(); ++row)
        if (rows[row].kind == velJrnRowKind::entry)
            last = row;
    EXPECT_EQ(jrn->getDataView()->GetSelection(), model->GetItem(last));
    EXPECT_EQ(velCurrentArticle, rows[last].entry);
    EXPECT_EQ(velCurrentMouvement, lineRow.line);

    // The journal book's forwarder appends an empty input entry to the rows.
    const unsigned before = model->GetCount();
    jrn->onAddArticle();
    EXPECT_EQ(model->GetCount(), before + 2); // its entry row and reference row
    EXPECT_FALSE(jrn->getCore()->isAllDescribed());
}

TEST_F(velJrnPageGui, AppendedEntriesBalanceToTheCent)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    struct Case
    {
        const char* reference;
        std::initializer_list<velLineSpec> lines;
        bool balanced;
        bool described;
    };
    const Case cases[] = {
        {"thirds", {{0, "601", "0.1"}, {0, "6011", "0.2"}, {1, "401", "0.3"}}, true, true},
        {"short", {{0, "601", "100"}, {1, "401", "99.99"}}, false, true},
        {"", {{0, "601", "5"}, {1, "401", "5"}}, true, false},
        {"debit only", {{0, "601", "5"}}, false, true},
    };
    std::vector<velArticle> entries;
    for (const Case& c : cases)
        entries.push_back(velEntry("2025-04-01 00:00:00:000", c.reference, c.lines));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        bool balanced = true, described = true;
        const unsigned rows = jrn->getModel()->GetCount();
        const wxDataViewItem item =
            jrn->getModel()->appendItem(&entries[i], &balanced, &described, jrn);
        EXPECT_EQ(jrn->getModel()->GetRow(item), rows);
        EXPECT_EQ(balanced, cases[i].balanced) << cases[i].reference;
        EXPECT_EQ(described, cases[i].described) << cases[i].reference;
    }
    jrn->init(wxString()); // the rows show the journal's entries again
}

TEST_F(velJrnPageGui, KeyboardMovesVisitTheShownColumns)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    jrn->getDataView()->Select(jrn->getModel()->GetItem(1));
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i)
    {
        jrn->mooveRight();
        visited.push_back(jrn->getCurrentColumn());
    }
    for (int i = 0; i < 5; ++i)
    {
        jrn->mooveLeft();
        visited.push_back(jrn->getCurrentColumn());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 3, 4, 5, 5, 4, 3, 1, 0, 0}));

    jrn->setCombinedAccounts(true);
    EXPECT_TRUE(jrn->getDataView()->GetColumn(0)->IsHidden());
    EXPECT_FALSE(jrn->getDataView()->GetColumn(2)->IsHidden());
    visited.clear();
    for (int i = 0; i < 4; ++i)
    {
        jrn->mooveRight();
        visited.push_back(jrn->getCurrentColumn());
    }
    for (int i = 0; i < 4; ++i)
    {
        jrn->mooveLeft();
        visited.push_back(jrn->getCurrentColumn());
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 5, 4, 3, 2, 2}));
    jrn->getDataView()->UnselectAll();
    jrn->mooveRight(); // no row: only the column moves
    EXPECT_EQ(jrn->getCurrentColumn(), 3);
    velRunFor(100);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// "Créer un PDF" asks for the file on both pages: on "Edit" the report's pages go there, on
// "View" its web view's; a cancelled dialog writes nothing and opens nothing.
TEST_F(velJrnPageGui, APdfAsksForItsFileOnBothPages)
{
    // A page of its own over a fixture journal, with a printing object.
    velJrnWorld world;
    velJrnCore core(world.services, world.store.addJournal(), -1, "Caisse", false);
    core.addArticle(velEntry("2025-03-01 00:00:00:000", "Eau", {{0, "601", "5"}, {1, "521", "5"}}),
                    false);
    auto* jrn = new velPrintingJrn(frame->getNotebook(), &core);
    frame->getNotebook()->AddPage(jrn, "Caisse", true);
    jrn->init(wxString());
    auto previews = [] {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
                count += preview->IsShown() ? 1 : 0;
        return count;
    };
    // The command on the page shown, its file dialog cancelled.
    const auto cancelPdf = [&] {
        velDialogHook hook;
        bool asked = false;
        const velAnswerModal<wxFileDialog> cancel([&](wxFileDialog*) {
            asked = true;
            return int(wxID_CANCEL);
        });
        hook.AddExpectation(cancel);
        jrn->print(true);
        EXPECT_TRUE(velRunUntil([&] { return asked; }, 10000));
        hook.CheckUnmetExpectations();
    };
    ASSERT_EQ(jrn->GetSelection(), 0);
    cancelPdf();
    EXPECT_EQ(previews(), 0);

    jrn->SetSelection(1); // "View"
    ASSERT_TRUE(velRunUntil(
        [&] { return jrn->getView()->getWebView()->GetNativeBackend() != nullptr; }));
    cancelPdf();
    jrn->onPageSetup(); // the view's page setup does nothing
    EXPECT_EQ(previews(), 0);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());

    // The program's printing object: none in these tests.
    page("Achats")->onPageSetup();
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"Invalid printer"});
    velRunFor(100);
    frame->getNotebook()->DeletePage(size_t(frame->getNotebook()->GetPageIndex(jrn)));
}

TEST_F(velJrnPageGui, ALabelTypedInTheViewsEditorRefreshesAfterTheEdit)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    wxDataViewCtrl* view = jrn->getDataView();
    velArticleModel* model = jrn->getModel();
    velNoticeRecorder* recorder = new velNoticeRecorder;
    model->AddNotifier(recorder);
    const wxDataViewItem item = model->GetItem(1); // the debit line on 6011
    view->Select(item);
    view->SetFocus();
    velRunFor(200);
    const wxRect cell = view->GetItemRect(item, view->GetColumn(3));
    wxUIActionSimulator simulator;
    simulator.MouseMove(view->ClientToScreen(cell.GetPosition() + wxPoint(20, cell.height / 2)));
    velRunFor(100);
    view->EditItem(item, view->GetColumn(3));
    velRunFor(300);
    simulator.Char('a', wxMOD_CONTROL);
    simulator.Text("Loyer mars");
    simulator.Char(WXK_RETURN);
    velJrnCore* core = jrn->getCore();
    velMouvement& line = core->getArticles()[0].mouvements[0];
    ASSERT_TRUE(velRunUntil([&] { return line.getLabel() == "Loyer mars"; }, 5000))
        << "label: " << line.getLabel();
    // The rows in sight told again once the edit is over.
    velRunUntil([&] {
        return column(*jrn, 3)[1] == "Loyer mars" && recorder->notices.size() > 1;
    }, 3000);
    EXPECT_EQ(column(*jrn, 3)[1], "Loyer mars");
    EXPECT_TRUE(frame->getDocument()->IsModified());
    // The view's own notice of the edited value comes before any notice of the refresh.
    const auto value = std::find(recorder->notices.begin(), recorder->notices.end(), "value 3");
    ASSERT_NE(value, recorder->notices.end());
    EXPECT_EQ(value, recorder->notices.begin()) << recorder->notices.size();
    EXPECT_GT(recorder->notices.size(), 1u); // the rows in sight were told again
    model->RemoveNotifier(recorder);
}

TEST_F(velJrnPageGui, TheViewPageRendersTheReportWithItsStyleSheets)
{
    velJrn* jrn = show("Achats");
    ASSERT_NE(jrn, nullptr);
    EXPECT_TRUE(jrn->isReportStale()); // nothing made until the report is needed
    jrn->SetSelection(1);
    EXPECT_FALSE(jrn->isReportStale());
    wxWebView* web = jrn->getView()->getWebView();
    ASSERT_TRUE(velRunUntil([&] { return web->GetPageText().Contains("Facture Sodeci"); }))
        << web->GetPageText();
    const wxString text = web->GetPageText();
    EXPECT_TRUE(text.Contains("Sahel & Fils")) << text;
    EXPECT_TRUE(text.Contains(wxString::FromUTF8("Dans la Région"))) << text;

    // The style sheets apply: amounts to the right, thin rules between the columns.
    web->RunScript("var cell = document.querySelector('td[nowrap]:not([align])');"
                   "var rule = document.querySelector('td.BorderRight');"
                   "document.title = getComputedStyle(cell).textAlign + ' ' +"
                   " getComputedStyle(rule).borderRightWidth + ' ' +"
                   " getComputedStyle(rule).borderRightStyle;");
    EXPECT_TRUE(velRunUntil([&] { return web->GetCurrentTitle() == "right 1px solid"; }, 5000))
        << web->GetCurrentTitle();

    // A journal whose name holds markup shows it as typed.
    velJrn* markup = show("R&D <b>");
    ASSERT_NE(markup, nullptr);
    markup->SetSelection(1);
    wxWebView* other = markup->getView()->getWebView();
    EXPECT_TRUE(velRunUntil([&] { return other->GetPageText().Contains("R&D <b>"); }))
        << other->GetPageText();
}

// The installed demonstration document: its purchases journal over 2025, both pages.
class velDemoJournalGui : public velJrnPageGui
{
protected:
    void SetUp() override
    {
        velInstalledProgram::SetUp();
        velSetScreenWidth(1366);
        openDocument(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu");
    }
};

TEST_F(velDemoJournalGui, PurchasesJournalOnBothPages)
{
    velJrn* jrn = show("Journal des achats");
    ASSERT_NE(jrn, nullptr);
    EXPECT_GT(jrn->getModel()->GetCount(), 10u);
    EXPECT_EQ(status(0), "");
    EXPECT_EQ(status(1), "");
    screenshot("journal-edit.png");
    jrn->SetSelection(1);
    wxWebView* web = jrn->getView()->getWebView();
    ASSERT_TRUE(velRunUntil([&] { return web->GetPageText().Contains("Journal des achats"); }));
    screenshot("journal-view.png");
}
} // namespace
