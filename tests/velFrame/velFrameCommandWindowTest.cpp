// The main window's commands on the demonstration document: journal page commands, the
// search field on journal and report pages, the module's pages and saving.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velDemonstrationWindow.h"
#include "velDocument.h"
#include "velFrame/velCageControl.h"
#include "velGuiWait.h"
#include "velPeriodForTests.h"
#include "velRecordingPages.h"
#include "velReport/velReportBase.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/srchctrl.h>

namespace
{
// Helpers over the demonstration fixture's frame: key ids go through velPressKey, and search puts
// text in the cage control's search field before sending the frame the event that Enter or a menu
// item would send.
class velCommandWindow : public velDemonstrationWindow
{
protected:
    void pressKey(int id) { velPressKey(*frame, id); }

    // Null whenever the current page is not a journal page, for example once a report is shown;
    // the tests use this to tell which kind of page is current.
    velJrn* currentJournal() const { return dynamic_cast<velJrn*>(frame->getCurrentPage()); }

    // Counts the entries in the page's core, not the rows its model shows, so a period filter does
    // not change it.
    size_t entries(velJrn* page) const { return page->getCore()->getArticles().GetCount(); }

    void search(const wxString& text, wxEventType type, int id)
    {
        // ChangeValue, unlike SetValue, sends no wxEVT_TEXT, so the only event the frame sees is
        // the one built below.
        frame->getCageControl()->searchCtrl->ChangeValue(text);
        wxCommandEvent event(type, id);
        // The search field is set as the event object so that the event looks as if the field had
        // sent it.
        event.SetEventObject(frame->getCageControl()->searchCtrl);
        // ProcessWindowEvent runs the frame's handlers at once, so the result can be checked
        // without running the event loop.
        frame->ProcessWindowEvent(event);
    }
};

TEST_F(velCommandWindow, ShiftDeleteReversesTheSelectedEntryOnce)
{
    velJrn* page = currentJournal();
    ASSERT_NE(page, nullptr);
    ASSERT_GT(entries(page), 0u);
    // The command acts on the global selection: the first entry of the page, with no line
    // selected.
    velCurrentArticle = &page->getCore()->getArticles()[0];
    velCurrentMouvement = nullptr;
    const size_t before = entries(page);
    // The id the test name ties to Shift+Delete; a reversal adds one entry, so the count goes from
    // before to before + 1.
    pressKey(2132);
    EXPECT_EQ(entries(page), before + 1);
    EXPECT_TRUE(manager->GetCurrentDocument()->IsModified());

    // On a report page nothing is reversed.
    module->openBal("Trial balance", false);
    // The trial balance is now the current page, so the second press has no journal page to act
    // on.
    ASSERT_EQ(currentJournal(), nullptr);
    pressKey(2132);
    // Still before + 1: the entry was reversed once, not once per press.
    EXPECT_EQ(entries(page), before + 1);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velCommandWindow, EnterFiltersAJournalPageAndAccountAnchorsAReport)
{
    velJrn* page = currentJournal();
    ASSERT_NE(page, nullptr);
    // The demonstration's year, so that its entries show.
    velPeriodValues period = velCurrentPeriodValues();
    // The period is widened to the demonstration's year so that its entries are in the model
    // before the filter is tried.
    period.userStartDate = wxDateTime(1, wxDateTime::Jan, 2025);
    period.exerciseStart = period.userStartDate;
    // Hour 23 on 31 December keeps entries dated that day inside the limit.
    period.userLimitDate = wxDateTime(31, wxDateTime::Dec, 2025, 23);
    velSetPeriodForTests(period);
    // Runs the page's update command after the period change; shown is the row count the filter
    // results are compared with.
    frame->clicBtn(2180);
    const unsigned shown = page->getModel()->GetCount();
    ASSERT_GT(shown, 1u);
    // A text no entry contains leaves fewer rows; shown was asserted above 1 so that a drop can be
    // seen.
    search("no such entry 7Q", wxEVT_TEXT_ENTER, velIdSearchCtrl);
    EXPECT_LT(page->getModel()->GetCount(), shown);
    // An empty text lifts the filter and brings back every row counted in shown.
    search("", wxEVT_TEXT_ENTER, velIdSearchCtrl);
    EXPECT_EQ(page->getModel()->GetCount(), shown);
    // "&Account..." leaves a journal page alone.
    search("no such entry 7Q", wxEVT_MENU, velIdSearchAccountItem);
    EXPECT_EQ(page->getModel()->GetCount(), shown);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velCommandWindow, EnterFindsInAReportsViewAndAccountRebuildsTheReport)
{
    // View calls are recorded into calls, which the recording report also writes to.
    velCalls calls;
    velRecordViews(&calls);
    velRecordingReport report(frame->getNotebook(), calls);
    frame->showPage(report.getWebView(), "Trial balance", wxString(), wxNullBitmap);
    // Cleared so that calls made while the page was shown are not counted.
    calls.clear();
    search("411", wxEVT_TEXT_ENTER, velIdSearchCtrl);
    search(wxS("Clients é"), wxEVT_MENU, velIdSearchAccountItem);
    // Only Enter reached the view, as Find with flags 0; the account item calls no view method.
    EXPECT_EQ(calls, velCalls{"view.Find(411,0)"});
    // "&Account..." narrows the page it shows to the text.
    EXPECT_EQ(report.getNarrowing(), wxS("Clients é"));
    EXPECT_TRUE(report.isNarrowedByField());
    // Unset because calls goes out of scope at the end of this test.
    velViewCalls = nullptr;
}

TEST_F(velCommandWindow, PageCommandsOpenTheModulesPagesUnderTheirLabels)
{
    velAuiNotebook* notebook = frame->getNotebook();
    const size_t tabs = notebook->GetPageCount();
    // The name picks the command and the label becomes the text of the new tab.
    frame->commandNames[20991] = "VIEW_GL";
    frame->commandLabels[20991] = "Grand Ledger";
    frame->clicBtn(20991);
    ASSERT_EQ(notebook->GetPageCount(), tabs + 1);
    EXPECT_EQ(notebook->GetPageText(tabs), "Grand Ledger");
    // getPage maps the notebook window back to the report object behind it.
    auto* report = dynamic_cast<velReportBase*>(frame->getPage(frame->getCurrentPage()));
    ASSERT_NE(report, nullptr);

    // Ctrl+W closes the ledger's tab, Ctrl+Shift+W every tab; the pages stay.
    pressKey(2181);
    EXPECT_EQ(notebook->GetPageCount(), tabs);
    pressKey(2182);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    // The same report object comes back after both closes: the ledger page is kept, not rebuilt.
    frame->clicBtn(20991);
    EXPECT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->getPage(frame->getCurrentPage()), report);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velCommandWindow, PrintPreviewShowsTheDocumentsView)
{
    // Only a name is given; no label is needed for this command.
    frame->commandNames[20992] = "PRINT_PREVIEW";
    frame->clicBtn(20992);
    wxPreviewFrame* preview = nullptr;
    // The preview is searched among the frame's children, so finding it also checks its parent.
    for (wxWindow* child : frame->GetChildren())
        if (auto* found = dynamic_cast<wxPreviewFrame*>(child))
            preview = found;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetTitle(), "Print preview"); // the English interface's
    preview->Close(true); // as its close button does: the windows it disabled come back
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velCommandWindow, CtrlSSavesTheDocument)
{
    velDocument* document = dynamic_cast<velDocument*>(manager->GetCurrentDocument());
    ASSERT_NE(document, nullptr);
    const wxString path = dir.path() + "/saved.kadu";
    // false means the views are not told of the new name; only the save path is set.
    document->SetFilename(path, false);
    // Marked modified so that IsModified turning false afterwards shows the save ran.
    document->Modify(true);
    pressKey(2187);
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace

namespace
{
// A line deleted from an entry leaves the book unbalanced: the notice says so on the journal
// page, on the trial balance, and still after the document is saved.
TEST_F(velCommandWindow, TheUnbalancedNoticeStaysWhenTheDocumentIsSaved)
{
    // Scoped values restore both globals after the test, since the test points them into the cash
    // journal's entries.
    velValueScope<velArticle*> entry{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> line{velCurrentMouvement, nullptr};
    // The 2025 year, so that the January entry searched for below is in the period.
    frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025));
    frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
    velJrn* cash = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getName() == wxS("Journal de caisse"))
            cash = each;
    ASSERT_NE(cash, nullptr);
    ASSERT_TRUE(module->showJournal(cash->getCore()));
    velArticleObjContainer& entries = cash->getCore()->getArticles();
    // Looks for the line on account 6052 in an entry valued 12 January 2025; the outer loop stops
    // after the entry that holds it.
    for (size_t i = 0; i < entries.GetCount() && !velCurrentMouvement; ++i)
        if (entries[i].valueDate.IsSameDate(wxDateTime(12, wxDateTime::Jan, 2025)))
            for (size_t j = 0; j < entries[i].mouvements.GetCount(); ++j)
                if (entries[i].mouvements[j].getNumber() == "6052")
                {
                    velCurrentArticle = &entries[i];
                    velCurrentMouvement = &entries[i].mouvements[j];
                }
    ASSERT_NE(velCurrentMouvement, nullptr);
    const wxString notice = velTranslate("Accounts are not balanced");
    wxStatusBar* status = frame->GetStatusBar();
    // Deleting that one line leaves its entry unbalanced, which puts the notice in field 0.
    pressKey(2131); // Del
    EXPECT_EQ(status->GetStatusText(0), notice);

    // The notice must outlive the change from the journal page to the trial balance.
    module->openBal("Trial balance", false);
    velRunFor(100);
    EXPECT_EQ(status->GetStatusText(0), notice);
    frame->getDocument()->SetFilename(dir.path() + "/unbalanced.kadu", false);
    pressKey(2187); // Ctrl+S
    velRunFor(100);
    // Asserted, since the last check means nothing unless the save really ran.
    ASSERT_FALSE(frame->getDocument()->IsModified());
    EXPECT_EQ(status->GetStatusText(0), notice);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
