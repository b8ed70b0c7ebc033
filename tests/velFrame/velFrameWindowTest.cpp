// The main window on the installed demonstration document: its parts after opening, the tool
// panel docked at the bottom, the period dates applied through the pickers, its pages and the
// services it gives.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiManager.h"
#include "velAUI/velAuiNotebook.h"
#include "velAccounting.h"
#include "velConvert.h"
#include "velFrame/velCageControl.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velPeriodDates.h"
#include "velPeriodForTests.h"
#include "velPickDay.h"
#include "velDemonstrationWindow.h"
#include "velProjectApp.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velSplitterWindow.h"
#include "velTestLog.h"
#include "velTranslate.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <wx/aui/dockart.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/choicebk.h>
#include <wx/treectrl.h>

#include <glib.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace
{
// Parses the tests' "YYYY-MM-DD hh:mm:ss:mmm" texts with the program's own conversion, so the
// values match the ones it stores.
wxDateTime velAt(const char* text)
{
    return velStringToDate(text);
}

// Compares days only: a picker holds its date at midnight, while a period date may keep a time
// such as 23:00.
wxString velDay(const wxDateTime& date)
{
    return date.Format("%Y-%m-%d");
}

// A page that counts what the window tells it.
class velCountingPage : public wxPanel, public velPageBase
{
public:
    // Being both a panel and a velPageBase lets showPage put it in the notebook, and lets the
    // window notify it of period changes.
    explicit velCountingPage(wxWindow* parent) : wxPanel(parent) {}
    void onDateChanged() override { ++dateChanges; }
    void onStartDateChanged() override { ++startDateChanges; }
    int dateChanges = 0;
    int startDateChanges = 0;
};

class velMainWindow : public velDemonstrationWindow
{
protected:
    // SetUp recomputes velNavigationSash from the screen, so the scope holds the value the sash
    // had before the test.
    velValueScope<int> sash{velNavigationSash, velNavigationSash};

    void SetUp() override
    {
        velInitToolkitValues(); // the sash follows the screen's width
        // The start date is set to today before the window opens; the pickers are later checked
        // against velUserStartDate.
        velSetPeriodValue(&velPeriodValues::userStartDate, wxDateTime::Today());
        velDemonstrationWindow::SetUp();
    }

    // The pickers belong to the tool panel, which exists only once the window is initialised (see
    // the construction test's null check).
    wxDatePickerCtrl* endPicker() const { return frame->getCageControl()->endDatePicker; }
    wxDatePickerCtrl* startPicker() const { return frame->getCageControl()->startDatePicker; }

    velReport* statements() const { return module->getReportingManager()->getStatementsPage(); }
};

TEST_F(velMainWindow, OpensWithItsPartsInPlace)
{
    // The order matters: each name's index in the images map must equal its position here, so
    // inserting a name shifts every later index.
    const char* const icons[] = {"x16accueil", "x16balance", "x16book",  "x16commercial",
                                 "x16vivovovorove", "x16facture", "x16home", "x16immo",
                                 "x16import",  "x16infos",   "x16journal", "x16journalroot",
                                 "x16liasse",  "x16sig",     "x16tools"};
    const velImageIndexHashMap images = frame->getImagesMap();
    EXPECT_EQ(images.size(), WXSIZEOF(icons));
    for (size_t i = 0; i < WXSIZEOF(icons); ++i)
    {
        const auto found = images.find(icons[i]);
        ASSERT_NE(found, images.end()) << icons[i];
        EXPECT_EQ(found->second, static_cast<int>(i)) << icons[i];
    }
    // 15 named icons plus the unnamed mark make 16 images.
    EXPECT_EQ(frame->getImageList().GetImageCount(), 16) << "the mark comes last, unnamed";

    // The tree on the left of the notebook, the sash at 198/1000 of the screen's width.
    velSplitterWindow* splitter = frame->getSplitter();
    EXPECT_EQ(splitter->GetWindow1(), frame->getTreeBook()->getWindow());
    EXPECT_EQ(splitter->GetWindow2(), frame->getNotebook());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    const int screenWidth = wxDisplay(0u).GetGeometry().GetWidth();
    // Integer division: at 1366 pixels, 1366 * 198 = 270468, and 270468 / 1000 = 270.
    EXPECT_EQ(velNavigationSash, screenWidth * 198 / 1000);
    if (screenWidth == 1366)
    {
        EXPECT_EQ(velNavigationSash, 270);
    }
    // The sash position is applied after layout, so the test waits up to 2000 ms for it.
    velRunUntil([&] { return splitter->GetSashPosition() == velNavigationSash; }, 2000);
    EXPECT_EQ(splitter->GetSashPosition(), velNavigationSash);
    auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Norsalis");
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetName(), "status_line");

    // The tool panel: a tool-bar pane docked at the bottom, shown.
    velCageControl* panel = frame->getCageControl();
    ASSERT_NE(panel, nullptr);
    const wxAuiPaneInfo& pane = frame->getAuiManager()->GetPane(panel);
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_TRUE(pane.IsShown());
    EXPECT_TRUE(pane.IsToolbar());
    // The tool panel must sit lower than the splitter's top edge, both measured from the frame's
    // top.
    EXPECT_GT(panel->GetPosition().y, splitter->GetScreenPosition().y - frame->GetScreenPosition().y);
    EXPECT_EQ(velDay(startPicker()->GetValue()), velDay(velUserStartDate()));
    EXPECT_EQ(velDay(endPicker()->GetValue()), velDay(velUserLimitDate()));

    // The default skin's dock colours, some changed by the ribbon; its description found.
    wxAuiDockArt* art = frame->getAuiManager()->GetArtProvider();
    // The default skin sets these dock colours; another skin keeps the toolkit's own, as the
    // construction test below checks.
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), wxColour(245, 246, 247));
    EXPECT_EQ(art->GetColour(wxAUI_DOCKART_GRIPPER_COLOUR), wxColour(150, 200, 250));
    EXPECT_NE(frame->getUINode(), nullptr);
    EXPECT_EQ(frame->getDocumentName(), VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu");
    EXPECT_TRUE(frame->isDocumentOpened());
    // The streamed message is built only when the check fails, and then the list has an element
    // for front().
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

TEST_F(velMainWindow, ItsServicesAnswerForTheRealisedModuleOnly)
{
    // The false variant and the R accessors return the opened module's objects; the true variant
    // and the P accessors give none.
    EXPECT_EQ(frame->getJournal(false), module->getJournal());
    EXPECT_EQ(frame->getJournal(true), nullptr);
    EXPECT_EQ(getRGrandLivre(), module->getGrandLivre());
    EXPECT_EQ(getPGrandLivre(), nullptr);
    EXPECT_EQ(frame->getRJournal(), module->getJournal());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    // Unlike getRJournal, which logs nothing, getPJournal logs "E263B Comptabilité invalide" when
    // it finds nothing.
    EXPECT_EQ(frame->getPJournal(), nullptr);
    EXPECT_EQ(log.texts(wxLOG_Error), (std::vector<wxString>{wxS("E263B Comptabilité invalide")}));
    EXPECT_EQ(frame->getPSoldeByPrefix("5", {}), 0.0);
    EXPECT_EQ(frame->getRSoldeByPrefix("5", {}), module->getSoldeByPrefix("5", {}));
    EXPECT_TRUE(frame->setTheCalendarLowerDate(wxDateTime::Now()));

    const size_t pages = frame->getNotebook()->GetPageCount();
    // A path that matches no page adds no tab.
    frame->showDeltaPage("/page", "label");
    EXPECT_EQ(frame->getNotebook()->GetPageCount(), pages);
}

TEST_F(velMainWindow, DatesOnADayBeforeTheOpeningBalanceAreRefused)
{
    // The opening balance is dated 2025-01-01 at 23:00, not at midnight.
    EXPECT_EQ(velDateTimeToString(module->firstBalanceDate()), "2025-01-01 23:00:00:000");
    const wxDateTime working = velUserLimitDate();
    const wxString exercise = velCurrentExercise();
    // A day before the opening is refused: a warning is logged, the limit date and exercise stay,
    // and the picker is set back.
    velPickDay(endPicker(), velAt("2024-12-31 00:00:00:000"));
    EXPECT_EQ(log.texts(wxLOG_Warning),
              (std::vector<wxString>{"The date you entered (12/31/2024) is earlier than that "
                                     "of the opening balance (01/01/2025). Please select a "
                                     "recent date."}));
    EXPECT_EQ(velUserLimitDate(), working);
    EXPECT_EQ(velCurrentExercise(), exercise);
    EXPECT_EQ(velDay(endPicker()->GetValue()), velDay(working)) << "the picker is put back";

    log.clear();
    const wxDateTime period = velUserStartDate();
    // The start picker refuses in the same way, with a warning worded differently from the end
    // picker's.
    velPickDay(startPicker(), velAt("2024-12-31 00:00:00:000"));
    EXPECT_EQ(log.texts(wxLOG_Warning),
              (std::vector<wxString>{"The date you chose (12/31/2024) is earlier than that of "
                                     "the opening balance (01/01/2025). Please choose a more "
                                     "recent one."}));
    EXPECT_EQ(velUserStartDate(), period);
    EXPECT_EQ(velDay(startPicker()->GetValue()), velDay(period));

    // The opening balance's own day, which a picker gives at 00:00, is the first day a period
    // may start or end on; the balance keeps its 23:00.
    log.clear();
    // Days are compared, not times: a picker's 2025-01-01 00:00 would otherwise fall before the
    // balance's 23:00 and be refused.
    velPickDay(startPicker(), velAt("2025-01-01 00:00:00:000"));
    velPickDay(endPicker(), velAt("2025-01-01 00:00:00:000"));
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2025-01-01 00:00:00:000");
    EXPECT_EQ(velDateTimeToString(velUserLimitDate()), "2025-01-01 00:00:00:000");
    EXPECT_EQ(velDateTimeToString(velExerciseStart()), "2025-01-01 23:00:00:000");
    EXPECT_EQ(velDateTimeToString(module->firstBalanceDate()), "2025-01-01 23:00:00:000");
}

TEST_F(velMainWindow, AcceptedDatesMoveThePeriodAndMarkTheModules)
{
    // The notebook takes the page as its child; showPage makes it the current page so it receives
    // the date notifications.
    auto* page = new velCountingPage(frame->getNotebook());
    frame->showPage(page, "Counting", wxString(), wxNullBitmap);
    ASSERT_EQ(frame->getCurrentPage(), page);

    // Into the demonstration's year: a new exercise.
    module->generate(true, wxString());
    statements()->setTemplateStale(false);
    velPickDay(endPicker(), velAt("2025-06-30 00:00:00:000"));
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
    EXPECT_EQ(velDateTimeToString(velUserLimitDate()), "2025-06-30 00:00:00:000");
    EXPECT_EQ(velCurrentExercise(), "2025");
    EXPECT_EQ(velPreviousExercise2(), "2023");
    EXPECT_EQ(velDateTimeToString(velExerciseStart()), "2025-01-01 23:00:00:000");
    EXPECT_EQ(velExerciseMonths(), 12);
    EXPECT_TRUE(module->isDataOutOfDate());
    // A limit date in a new exercise marks the statements' template stale; the next pick stays
    // within 2025 and leaves it clear.
    EXPECT_TRUE(statements()->isTemplateStale());
    EXPECT_EQ(page->dateChanges, 1);

    // Within it: the modules only.
    module->generate(true, wxString());
    statements()->setTemplateStale(false);
    velPickDay(endPicker(), velAt("2025-03-31 00:00:00:000"));
    EXPECT_EQ(velDateTimeToString(velUserLimitDate()), "2025-03-31 00:00:00:000");
    EXPECT_TRUE(module->isDataOutOfDate());
    EXPECT_FALSE(statements()->isTemplateStale());
    EXPECT_EQ(page->dateChanges, 2);

    velPickDay(startPicker(), velAt("2025-02-01 00:00:00:000"));
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2025-02-01 00:00:00:000");
    // The start date changes no exercise value; only the page's startDateChanges counter moves.
    EXPECT_EQ(velCurrentExercise(), "2025") << "the start date derives nothing";
    EXPECT_EQ(page->startDateChanges, 1);
    EXPECT_TRUE(log.records().empty());

    // Set by a dialog: the time stays, the picker shows the day.
    frame->setDate(velAt("2025-05-05 14:30:00:000"));
    EXPECT_EQ(velDateTimeToString(velUserLimitDate()), "2025-05-05 14:30:00:000");
    EXPECT_EQ(velDay(endPicker()->GetValue()), "2025-05-05");
    EXPECT_EQ(velCurrentExercise(), "2025");
    frame->setStartDate(velAt("2025-04-01 08:00:00:000"));
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2025-04-01 08:00:00:000");
    EXPECT_EQ(velDay(startPicker()->GetValue()), "2025-04-01");
}

TEST_F(velMainWindow, WithoutAModuleNoDateChanges)
{
    // With this module name no accounting module is selected: each pick logs a message and both
    // dates and pickers stay as they were.
    velModuleName = "compta-prev";
    const wxDateTime working = velUserLimitDate();
    const wxDateTime period = velUserStartDate();
    velPickDay(endPicker(), velAt("2025-06-30 00:00:00:000"));
    velPickDay(startPicker(), velAt("2025-02-01 00:00:00:000"));
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{"No accounting module is selected.",
                                     "No accounting module is selected."}));
    EXPECT_EQ(velUserLimitDate(), working);
    EXPECT_EQ(velUserStartDate(), period);
    EXPECT_EQ(velDay(endPicker()->GetValue()), velDay(working));
    EXPECT_EQ(velDay(startPicker()->GetValue()), velDay(period));
}

TEST_F(velMainWindow, ShowsSelectsAndNamesPages)
{
    velAuiNotebook* notebook = frame->getNotebook();
    // The journal pages are the notebook's tabs at opening.
    const size_t journals = notebook->GetPageCount();
    ASSERT_GT(journals, 0u);
    EXPECT_NE(getCurrentJrn(), nullptr);

    // A report page: the trial balance, through its node.
    module->openBal("Trial balance", false);
    ASSERT_EQ(notebook->GetPageCount(), journals + 1);
    wxWindow* report = frame->getCurrentPage();
    ASSERT_NE(report, nullptr);
    EXPECT_NE(frame->getPage(report), nullptr);
    EXPECT_EQ(notebook->GetPageText(journals), "Trial balance");
    EXPECT_EQ(getCurrentJrn(), nullptr);

    // A new page gets a selected tab under its caption; an old one is selected again.
    auto* accounts = new wxTreeCtrl(notebook, wxID_ANY);
    // The third argument does not name the tab; only the caption does.
    frame->showPage(accounts, "Accounts", "ignored", wxNullBitmap);
    EXPECT_EQ(notebook->GetPageCount(), journals + 2);
    EXPECT_EQ(frame->getCurrentPage(), accounts);
    EXPECT_EQ(notebook->GetPageText(journals + 1), "Accounts");
    EXPECT_EQ(getCurrentJrn(), nullptr) << "an account tree is no journal page";
    // Showing a page already in the notebook selects its tab without adding one.
    frame->showPage(report, wxString(), wxString(), wxNullBitmap);
    EXPECT_EQ(notebook->GetPageCount(), journals + 2);
    EXPECT_EQ(frame->getCurrentPage(), report);
    frame->showPage(accounts, "Other caption", wxString(), wxNullBitmap);
    // A caption given for a page that is already shown does not rename its tab; setPageText does.
    EXPECT_EQ(notebook->GetPageText(journals + 1), "Accounts") << "only a page's own caption renames it";

    frame->setPageText(accounts, "Chart");
    EXPECT_EQ(notebook->GetPageText(journals + 1), "Chart");

    // No page: "Journal" opens the entry list, any other caption nothing.
    std::vector<int> commands;
    // Records the id of every menu command the frame sends, so the calls below can be told apart.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    frame->showPage(nullptr, "Grand Ledger", wxString(), wxNullBitmap);
    frame->showPage(nullptr, velTranslate("Journal"), wxString(), wxNullBitmap);
    // Only the "Journal" caption sends a command, 2107; neither call adds a page.
    EXPECT_EQ(commands, std::vector<int>{2107});
    EXPECT_EQ(notebook->GetPageCount(), journals + 2);
}

// GTK's complaints (its criticals and warnings), counted for the whole process.
int velGtkComplaints = 0;

GLogWriterOutput velCountingWriter(GLogLevelFlags level, const GLogField* fields, gsize count,
                                   gpointer data)
{
    // Counts only criticals and warnings whose domain is "Gtk"; a negative length means the
    // field's value is a NUL-terminated string, which is why strcmp is applied only then.
    if (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
        for (gsize i = 0; i < count; ++i)
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0 && fields[i].length < 0 &&
                std::strcmp(static_cast<const char*>(fields[i].value), "Gtk") == 0)
                ++velGtkComplaints;
    // Every record still goes to GLib's default writer, so the output is not changed.
    return g_log_writer_default(level, fields, count, data);
}

// The main window opened on the demonstration document, its sizes those of a screen of the
// parameter's width; GTK's complaints counted from before.
class velQuietWindow : public velDemonstrationWindow, public testing::WithParamInterface<int>
{
protected:
    // The counter keeps growing over the whole process, so each instance compares against the
    // value it read in SetUp.
    int before = 0;

    void SetUp() override
    {
        static std::once_flag installed;
        // GLib lets the writer be set only once per process, so call_once guards it across the two
        // parameters.
        std::call_once(installed, [] { g_log_set_writer_func(velCountingWriter, nullptr, nullptr); });
        before = velGtkComplaints;
        // The screen width is set before the window is built, since the window takes its sizes
        // from it; TearDown restores the toolkit values after the window is gone.
        velSetScreenWidth(GetParam());
        velDemonstrationWindow::SetUp();
    }

    void TearDown() override
    {
        velDemonstrationWindow::TearDown();
        velInitToolkitValues();
    }
};

// Opening a document and going through its journal pages, with their panels, at the window's
// first size (not maximised, as without a window manager) and maximised.
TEST_P(velQuietWindow, GtkHasNothingToSayAboutTheWindow)
{
    frame->Show();
    // Lets the toolkit lay out and draw the window before the loops run.
    velRunFor(300);
    for (const bool maximised : {false, true})
    {
        frame->Maximize(maximised);
        velRunFor(300);
        velAuiNotebook* notebook = frame->getNotebook();
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        {
            // Pages that are not journals have no inner book and are skipped.
            auto* page = dynamic_cast<velJrn*>(notebook->GetPage(i));
            if (!page)
                continue;
            notebook->SetSelection(i);
            for (size_t panel = 0; panel < page->getInnerBook()->GetPageCount(); ++panel)
            {
                page->getInnerBook()->SetSelection(panel);
                // Each panel gets 50 ms to be laid out, which is when the toolkit would complain.
                velRunFor(50);
            }
        }
    }
    EXPECT_EQ(velGtkComplaints - before, 0);
}

// Runs the whole check once for a 1366 and once for a 1920 pixel wide screen.
INSTANTIATE_TEST_SUITE_P(velScreens, velQuietWindow, testing::Values(1366, 1920));

TEST(velMainWindowConstruction, StartsAt800By600AndShrinksTo640By480)
{
    velValueScope<wxString> skin{velSkin, "grey_skin"};
    velTestLog log;
    velDocManager manager;
    auto* frame = new velFrame(&manager, nullptr, wxID_ANY, "Norsalis");
    EXPECT_EQ(frame->GetSize(), wxSize(800, 600));
    EXPECT_EQ(frame->GetMinSize(), wxSize(640, 480));
    EXPECT_EQ(frame->GetMaxSize(), wxDefaultSize);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
    // The tool panel is made by the initialisation, not by the constructor.
    EXPECT_EQ(frame->getCageControl(), nullptr) << "the initialisation makes it";
    // Another skin keeps the toolkit's dock colours.
    wxAuiDefaultDockArt defaults;
    EXPECT_EQ(frame->getAuiManager()->GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR),
              defaults.GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    frame->Destroy();
    // Destroy only queues the deletion; processing idle time deletes the frame while manager,
    // which it was given, still exists.
    wxTheApp->ProcessIdle();
}

TEST(velMainWindowConstruction, FindsTheRibbonDescriptionOrSaysItIsMissing)
{
    velTestLog log;
    velDocManager manager;
    auto* frame = new velFrame(&manager, nullptr, wxID_ANY, "Norsalis");
    {
        velValueScope<wxXmlDocument> config{velConfigDocument, wxXmlDocument()};
        // An empty configuration gives false and logs nothing.
        EXPECT_FALSE(frame->setupUINode());
        EXPECT_EQ(log.records(), std::vector<velLogRecord>{}) << "no configuration says nothing";

        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "config");
        auto* main = new wxXmlNode(root, wxXML_ELEMENT_NODE, "main");
        new wxXmlNode(main, wxXML_ELEMENT_NODE, "referentiels");
        velConfigDocument.SetRoot(root);
        // A main element without a ui child logs "E424a Noeud delta introuvable" and leaves no ui
        // node.
        EXPECT_FALSE(frame->setupUINode());
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E424a Noeud delta introuvable"});
        EXPECT_EQ(frame->getUINode(), nullptr);

        // The first "ui" of the first "main" that has one.
        auto* second = new wxXmlNode(wxXML_ELEMENT_NODE, "main");
        auto* ui = new wxXmlNode(wxXML_ELEMENT_NODE, "ui");
        second->AddChild(ui);
        second->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "ui"));
        root->AddChild(second);
        // The search moves on to the second main and takes its first ui; the second ui is never
        // chosen.
        EXPECT_TRUE(frame->setupUINode());
        EXPECT_EQ(frame->getUINode(), ui);
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace
