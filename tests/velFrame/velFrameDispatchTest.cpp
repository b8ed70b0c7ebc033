// The main window's commands on recording pages: the ids that reach the dispatcher and how
// often, the page commands, the module gate, the notices, the search field and the find dialog.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velDocument.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velReport/velReportBase.h"
#include "velTestEnv.h"
#include "velRecordingPages.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/fdrepdlg.h>
#include <wx/panel.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Builds a new main window on a document manager for each test, with the module name and
// translations scoped to the test and every page and view call recorded into calls.
class velFrameDispatch : public testing::Test
{
protected:
    velTestLog log;
    // The module name is set for the test and restored after it; one test changes it to close the
    // gate.
    velValueScope<wxString> moduleName{velModuleName, "compta-gene"};
    // The translation table starts empty, so each test adds only the entries it checks.
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    // Declared before frame, so it is still alive when TearDown destroys the frame.
    std::unique_ptr<velDocManager> manager = std::make_unique<velDocManager>();
    velFrame* frame = nullptr;
    velAuiNotebook* notebook = nullptr;
    velCalls calls;

    void SetUp() override
    {
        // TearDown unsets velViewCalls, since calls dies with the fixture.
        velRecordViews(&calls);
        frame = new velFrame(manager.get(), nullptr, wxID_ANY, "Norsalis", wxDefaultPosition,
                             wxSize(900, 600));
        notebook = frame->getNotebook();
        // TearDown clears the top window before destroying the frame, so the application is not
        // left pointing at it.
        wxTheApp->SetTopWindow(frame);
        frame->Show();
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        // Destroy only queues the frame; ProcessIdle deletes it before the next test makes its
        // own.
        wxTheApp->ProcessIdle();
        velViewCalls = nullptr;
    }

    // Added with select true, so the page added last is the current one that commands reach.
    velRecordingPage* addPage(const wxString& caption)
    {
        auto* page = new velRecordingPage(notebook, calls);
        notebook->AddPage(page, caption, true);
        return page;
    }

    void pressKey(int id) { velPressKey(*frame, id); }

    // The first id that carries the name, as the ribbon names its ids.
    int ribbonId(const wxString& name)
    {
        // Static, so ids keep rising across all tests in the process: the first call gives 20001,
        // the next 20002, and no name is ever put on an id an earlier test used.
        static int next = 20001;
        frame->commandNames[next] = name;
        return next++;
    }
};

TEST_F(velFrameDispatch, EachFixedKeyRunsItsCommandOnce)
{
    struct Case
    {
        int id;
        const char* call;
    };
    // Each id pressed on a page named Journal must record exactly its one call; 2180 records the
    // caption with the page's name.
    const Case cases[] = {
        {2178, "zoom(in)"},       {2179, "zoom(out)"}, {2185, "navigate(prec)"},
        {2186, "navigate(suiv)"}, {2131, "onDelete"},  {2128, "cut"},
        {2129, "copy"},           {2130, "paste"},     {2134, "print"},
        {2136, "print(pdf)"},     {2180, "setCaption(Journal)"},
    };
    addPage("Journal");
    for (const Case& c : cases)
    {
        // Cleared before each press, so a command run twice would show two entries and fail.
        calls.clear();
        pressKey(c.id);
        EXPECT_EQ(calls, velCalls{c.call}) << c.id;
    }
    // Keys without a command on this page, or without a command at all.
    calls.clear();
    // None of these ids records a call; only two of them log the accounting-mode message, once
    // each.
    for (int id : {2114, 2115, 5009, 2132, 2164, 2106, 2107})
        pressKey(id);
    EXPECT_EQ(calls, velCalls{});
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{"Please switch to accounting mode en try again.",
                                     "Please switch to accounting mode en try again."}));

    // The only tab closes, leaving the notebook empty.
    pressKey(2181);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
}

TEST_F(velFrameDispatch, OnlyEventsThatRanACommandAreHandled)
{
    addPage("Journal");
    const int zoom = ribbonId("CONTEXT_ZOOM_PLUS");
    const int unknown = ribbonId("NOT_A_COMMAND");
    struct Case
    {
        wxEventType type;
        int id;
        bool handled;
    };
    // Handled is true only where a command ran: 2178 as menu or button, and the named zoom id as a
    // button; 2114, an unknown id and an unknown name are left unhandled.
    const Case cases[] = {
        {wxEVT_MENU, 2178, true},    {wxEVT_BUTTON, 2178, true}, {wxEVT_MENU, 2114, false},
        {wxEVT_MENU, 9999, false},   {wxEVT_MENU, unknown, false}, {wxEVT_BUTTON, zoom, true},
    };
    for (const Case& c : cases)
    {
        wxCommandEvent event(c.type, c.id);
        event.SetEventObject(frame);
        EXPECT_EQ(frame->ProcessWindowEvent(event), c.handled) << c.id;
    }
    wxRibbonButtonBarEvent ribbon(wxEVT_RIBBONBUTTONBAR_CLICKED, zoom);
    ribbon.SetEventObject(frame);
    EXPECT_TRUE(frame->ProcessWindowEvent(ribbon));
    // Four zooms: the menu and the button for 2178, the button for the named id and the ribbon
    // click.
    EXPECT_EQ(calls, velCalls(4, "zoom(in)"));
    // An id unknown to the window is not added by looking.
    EXPECT_EQ(frame->commandNames.count(9999), 0u);
    EXPECT_EQ(frame->commandLabels.count(zoom), 0u);
}

// The application button (2116) pops its menu up: the ribbon's tests click it.
TEST_F(velFrameDispatch, AccountSearchNeverReachesTheDispatcher)
{
    addPage("Journal");
    // The id carries a command name, yet the menu event for it must record nothing.
    frame->commandNames[3107] = "CONTEXT_ZOOM_PLUS";
    wxCommandEvent menu(wxEVT_MENU, 3107);
    menu.SetEventObject(frame);
    frame->ProcessWindowEvent(menu);
    EXPECT_EQ(calls, velCalls{});
}

TEST_F(velFrameDispatch, PageCommandsOnAnEmptyNotebookDoNothing)
{
    // Each page command by name on an empty notebook: none opens a page or logs anything.
    for (const char* name :
         {"CONTEXT_MOOVE_LEFT", "CONTEXT_MOOVE_RIGHT", "CONTEXT_ZOOM_PLUS", "CONTEXT_ZOOM_MOINS",
          "CONTEXT_UPDATE", "CONTEXT_CLOSE", "CONTEXT_CLOSE_ALL", "CONTEXT_UP", "CONTEXT_DOWN",
          "CONTEXT_PREC", "CONTEXT_SUIV", "PRINTING", "PROPERTIES", "SHOW_RIGHT_PANEL",
          "ACCOUNTS", "DELETE", "CTRE_PASS", "CUT", "COPY", "PASTE", "SOURCE", "PRINT",
          "PAGE_SETUP", "CHECK_JOURNAL", "PRINT_PREVIEW"})
        frame->clicBtn(ribbonId(name));
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velFrameDispatch, PageCommandsReachTheCurrentPage)
{
    // Second is added last, so it is current and CONTEXT_UPDATE captions it with its own name.
    addPage("First");
    addPage("Second");
    const std::pair<const char*, const char*> cases[] = {
        {"CONTEXT_MOOVE_LEFT", "mooveLeft"},   {"CONTEXT_MOOVE_RIGHT", "mooveRight"},
        {"CONTEXT_UP", "scroll(up)"},          {"CONTEXT_DOWN", "scroll(down)"},
        {"PROPERTIES", "showProperties"},      {"SHOW_RIGHT_PANEL", "showRightPanel"},
        {"ACCOUNTS", "showAccounts"},          {"SOURCE", "onSource"},
        {"PRINTING", "print"},                 {"CONTEXT_UPDATE", "setCaption(Second)"},
    };
    for (const auto& c : cases)
    {
        calls.clear();
        frame->clicBtn(ribbonId(c.first));
        EXPECT_EQ(calls, velCalls{c.second}) << c.first;
    }
}

TEST_F(velFrameDispatch, ClosedTabsComeBackIntact)
{
    velRecordingPage* first = addPage("First");
    velRecordingPage* second = addPage("Second");
    velRecordingPage* third = addPage("Third");
    // A child on the second page shows whether the page is rebuilt or kept when it comes back.
    auto* child = new wxButton(second, wxID_ANY, "kept");
    notebook->SetSelection(1);

    // 2181 closes the selected tab, the second, leaving First and Third in order.
    frame->clicBtn(2181);
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetPage(0), first);
    EXPECT_EQ(notebook->GetPage(1), third);
    EXPECT_FALSE(second->IsShown());

    // showPage puts the same window back and selects it; its child is still there with its label.
    frame->showPage(second, "Second", wxString(), wxNullBitmap);
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    EXPECT_EQ(notebook->GetPage(size_t(notebook->GetSelection())), second);
    EXPECT_EQ(child->GetParent(), second);
    EXPECT_EQ(child->GetLabel(), "kept");

    frame->clicBtn(2182);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    // After closing every tab the pages are hidden but still children of the notebook, so none was
    // destroyed.
    for (wxWindow* page : {static_cast<wxWindow*>(first), static_cast<wxWindow*>(second),
                           static_cast<wxWindow*>(third)})
    {
        EXPECT_FALSE(page->IsShown());
        EXPECT_EQ(page->GetParent(), notebook);
    }
}

TEST_F(velFrameDispatch, ReportPagesAreReachedThroughTheirViews)
{
    // The report's web view is what the notebook holds; the frame reaches the report through the
    // view.
    velRecordingReport report(notebook, calls);
    ASSERT_NE(report.getWebView(), nullptr);
    notebook->AddPage(report.getWebView(), "Trial balance", true);

    frame->clicBtn(2180);
    frame->clicBtn(2136);
    frame->clicBtn(2134);
    // Reversing needs a journal page, so on a report it records nothing.
    frame->clicBtn(2132); // not a journal page
    EXPECT_EQ(calls, (velCalls{"report.setCaption(Trial balance)", "report.print(pdf)",
                               "report.print"}));
    EXPECT_EQ(notebook->GetPageText(0), "Trial balance");

    // A view that no page registered prints itself, whatever is asked.
    calls.clear();
    // Registering null unlinks the view from the report, so the two print ids fall back to the
    // view's own Print and the caption id records nothing.
    frame->registerPage(report.getWebView(), nullptr);
    frame->clicBtn(2136);
    frame->clicBtn(2134);
    frame->clicBtn(2180);
    EXPECT_EQ(calls, (velCalls{"view.Print", "view.Print"}));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velFrameDispatch, GatedCommandsWithoutTheModuleSaySo)
{
    // A module name other than compta-gene closes the gate; the translation shows the message goes
    // through the table.
    const wxString said = wxS("Passez en comptabilité.");
    velTranslations["Please switch to accounting mode en try again."] = said;
    velModuleName = "compta-prev";
    for (const char* name : {"VIEW_GL", "GL_BUTTON", "NEW_JOURNAL", "IMPORT_ECRITURES_CCMX"})
        frame->clicBtn(ribbonId(name));
    // Each gated command logs the message once and opens no page.
    EXPECT_EQ(log.records(),
              std::vector<velLogRecord>(4, velLogRecord{wxLOG_Message, said}));
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    // Not gated: without a journal page they say so, or do nothing.
    log.clear();
    frame->clicBtn(ribbonId("PEUPLER"));
    frame->clicBtn(ribbonId("CHECK_JOURNAL"));
    frame->clicBtn(ribbonId("WRITE_SIG"));
    // Of the three commands, only one logs that a journal must be selected; the others do nothing.
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{
                  wxS("Vous devez sélectionner un journal pour utiliser cette fonction")}));
}

TEST_F(velFrameDispatch, NoticesOwnTheirFields)
{
    velTranslations["Accounts are not balanced"] = wxS("Les comptes ne sont pas équilibrés");
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    // Each notice writes its own field: balance in 0, descriptions in 1, account 5D in 2; showing
    // one twice still leaves one text.
    frame->displayNonEqInfo();
    frame->displayNonEqInfo();
    frame->displayNoCommentInfo();
    frame->displaySMT5DInfo();
    EXPECT_EQ(bar->GetStatusText(0), wxS("Les comptes ne sont pas équilibrés"));
    EXPECT_EQ(bar->GetStatusText(1), "Each operation should have a description");
    EXPECT_EQ(bar->GetStatusText(2), wxS("Le compte 5D n'est pas soldé"));
    // Clearing the balance notice empties field 0 only, leaving the description notice in field 1.
    frame->resetEqInfo();
    EXPECT_EQ(bar->GetStatusText(0), "");
    EXPECT_EQ(bar->GetStatusText(1), "Each operation should have a description");
    frame->resetCommentInfo();
    frame->resetSMT5DInfo();
    // Fields 0 to 3 are all empty once every notice is cleared.
    for (int field = 0; field < 4; ++field)
        EXPECT_EQ(bar->GetStatusText(field), "") << field;
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velFrameDispatch, FindDialogSearchesTheCurrentPageAndGoesWhenClosed)
{
    velTranslations["Find"] = "Rechercher";
    velRecordingReport report(notebook, calls);
    notebook->AddPage(report.getWebView(), "Trial balance", true);

    // The dialog is a modeless child of the frame, searched for among its children.
    frame->clicBtn(ribbonId("SEARCH_DOCUMENT"));
    wxFindReplaceDialog* found = nullptr;
    for (wxWindow* child : frame->GetChildren())
        if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(child))
            found = dialog;
    ASSERT_NE(found, nullptr);
    // The weak reference turns null when the dialog is deleted, which lets the wait below see it
    // go.
    wxWeakRef<wxFindReplaceDialog> dialog(found);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->GetTitle(), "Rechercher");
    EXPECT_EQ(dialog->GetData()->GetFlags(), wxFR_DOWN);
    // Screenshot only when the variable names a file; the external import command grabs the whole
    // screen.
    if (const char* shot = wxGetenv("VEL_SCREENSHOT_FIND"))
    {
        dialog->Move(150, 150);
        velRunFor(800);
        wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC);
    }

    // Recorded as wxWebView find flags: wxFR_DOWN alone gives 0, match case adds 4, and whole word
    // without wxFR_DOWN gives 18, entire word plus backwards.
    const std::pair<int, const char*> searches[] = {
        {wxFR_DOWN, "view.Find(total,0)"},
        {wxFR_DOWN | wxFR_MATCHCASE, "view.Find(total,4)"},
        {wxFR_WHOLEWORD, "view.Find(total,18)"},
    };
    for (const auto& search : searches)
    {
        calls.clear();
        // Built as the dialog's Find Next button would send it, with the dialog as object.
        wxFindDialogEvent event(wxEVT_FIND_NEXT, dialog->GetId());
        event.SetEventObject(dialog);
        event.SetFindString("total");
        event.SetFlags(search.first);
        frame->ProcessWindowEvent(event);
        EXPECT_EQ(calls, velCalls{search.second}) << search.first;
    }

    // Cancel closes the dialog for good.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(dialog);
    // Cancel hides the dialog at once; its deletion waits for idle time.
    dialog->ProcessWindowEvent(cancel);
    EXPECT_FALSE(dialog && dialog->IsShown());
    EXPECT_TRUE(velRunUntil(
        [&] {
            // Pending windows are deleted only here, so each turn of the wait runs it.
            wxTheApp->ProcessIdle(); // where windows are destroyed
            return !dialog;
        },
        10000));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velFrameDispatch, TitleChangesGoToTheReportPage)
{
    velRecordingReport report(notebook, calls);
    // A title change from the report's view is matched to its page without any log.
    wxWebViewEvent title(wxEVT_WEBVIEW_TITLE_CHANGED, report.getWebView()->GetId(), "", "");
    title.SetString("Balance");
    title.SetEventObject(report.getWebView());
    frame->ProcessWindowEvent(title);
    EXPECT_TRUE(log.records().empty());
    // An event from no known view logs the internal error exactly once.
    wxWebViewEvent stray(wxEVT_WEBVIEW_TITLE_CHANGED, wxID_ANY, "", "");
    frame->ProcessWindowEvent(stray);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E852 Erreur interne."});
}
} // namespace
