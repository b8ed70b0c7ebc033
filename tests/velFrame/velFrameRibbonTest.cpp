// The main window's ribbon built from the installed description under each skin, the skin
// cycle, the menu bar switch, the accounting-system change and the application menu.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiManager.h"
#include "velAUI/velAuiNotebook.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velReferentiel.h"
#include "velRibbon/wxRibbonMetroArtProvider.h"
#include "velSettings.h"
#include "velSplitterWindow.h"
#include "velTestXml.h"

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/dockart.h>
#include <wx/bmpbuttn.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

namespace
{
// The demonstration document opened in French with the settings store in a scratch home.
class velRibbonWindow : public velDemonstrationWindow
{
protected:
    // The interface language is fixed so that labels compared below, such as "Accueil", "Grand
    // livre" and "Apparence", come from one known translation.
    wxString interfaceLanguage() const override { return "fr_FR"; }

    // Members are built in declaration order, so the scratch directory exists before homeScope
    // points HOME at its path.
    velScratchDir home;
    velEnvScope homeScope{"HOME", home.path().utf8_str()};
    velEnvScope configScope{"XDG_CONFIG_HOME", nullptr};
    // Passing velSkin as its own value leaves the skin as it is here; SetUp then sets it from
    // skinBefore().
    velValueScope<wxString> skin{velSkin, velSkin};
    // With the control counter at 20000 the ribbon's first control gets 20001, the id the tests
    // below expect for the first panel.
    velValueScope<int> ids{velNextControlId, 20000};
    velValueScope<std::vector<velPlanLegal>> plans{velPlans, {}};

    // The settings store and the skin must be in place before the base SetUp builds the window,
    // because the ribbon and the tool bars are built for the skin current at that moment.
    void SetUp() override
    {
        velInstallSettingsStore();
        velSkin = skinBefore();
        velDemonstrationWindow::SetUp();
        initPlans();
    }

    void TearDown() override
    {
        velDemonstrationWindow::TearDown();
        // wxConfigBase::Set returns the object it replaces, so deleting that result releases the
        // store installed in SetUp and leaves no global config for the next test.
        delete wxConfigBase::Set(nullptr);
    }

    // velRibbonUnderSkin overrides this with its test parameter.
    virtual wxString skinBefore() const { return "default_skin"; }

    bool ribbonShown() const
    {
        // getRibbon is checked first because a window built from an empty description has no
        // ribbon.
        return frame->getRibbon() && frame->getRibbon()->IsShown();
    }

    // Every tool bar pane shown (true), hidden (false); the same for all.
    std::vector<bool> toolBarsShown() const
    {
        // Entries follow getToolBars order, so the result can be compared with a vector of one
        // repeated value.
        std::vector<bool> shown;
        for (wxAuiToolBar* toolBar : frame->getToolBars())
            shown.push_back(frame->getAuiManager()->GetPane(toolBar).IsShown());
        return shown;
    }

    // The ribbon, when shown, ends above the navigation and the notebook.
    void expectRibbonAboveTheContent() const
    {
        // A fatal ASSERT inside this void helper returns only from the helper; the calling test
        // goes on.
        wxRibbonBar* ribbon = frame->getRibbon();
        ASSERT_NE(ribbon, nullptr);
        // A hidden ribbon has no layout to check, as under the classic skin.
        if (!ribbon->IsShown())
            return;
        // The ribbon must be a sibling of the splitter and end above it, at the top of the client
        // area, and must not also be an AUI pane.
        EXPECT_EQ(ribbon->GetParent(), frame->getSplitter()->GetParent());
        EXPECT_LE(ribbon->GetRect().GetBottom(), frame->getSplitter()->GetRect().GetTop());
        EXPECT_EQ(ribbon->GetRect().GetTop(), 0);
        EXPECT_FALSE(frame->getAuiManager()->GetPane(ribbon).IsOk()) << "no second layout";
    }

    // Searches commandNames for the command's id by a linear scan and returns the first match; 0
    // means that no control carries the command.
    int idOf(const wxString& command) const
    {
        for (const auto& entry : frame->commandNames)
            if (entry.second == command)
                return entry.first;
        return 0;
    }
};

class velRibbonUnderSkin : public velRibbonWindow, public testing::WithParamInterface<const char*>
{
protected:
    // GetParam is read while SetUp runs, so each instance builds its window under its own skin.
    wxString skinBefore() const override { return GetParam(); }
};

TEST_P(velRibbonUnderSkin, BuildsTheRibbonForTheSkin)
{
    const wxString skinName = GetParam();
    // Under the classic skin the button with id 2116 is hidden and the panels' tool bars are shown
    // instead of the ribbon.
    const bool classic = skinName == "classic_skin";
    wxRibbonBar* ribbon = frame->getRibbon();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->GetPageCount(), 5u);
    EXPECT_EQ(ribbon->GetPage(0)->GetLabel(), "Accueil");
    // The grey skin draws with wxRibbonAUIArtProvider and every other skin drawn here uses the
    // metro provider.
    if (skinName == "grey_skin")
        EXPECT_NE(dynamic_cast<wxRibbonAUIArtProvider*>(ribbon->GetArtProvider()), nullptr);
    else
        EXPECT_NE(dynamic_cast<wxRibbonMetroArtProvider*>(ribbon->GetArtProvider()), nullptr);
    // FindWindowById searches the ribbon and its descendants for id 2116.
    auto* button = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowById(2116, ribbon));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetSize(), wxSize(38, 35));
    EXPECT_EQ(button->IsShown(), !classic);
    EXPECT_TRUE(ribbonShown());
    expectRibbonAboveTheContent();

    // Fourteen panels, each with its tool bar: every command of the ribbon is a tool.
    ASSERT_EQ(frame->getToolBars().size(), 14u);
    // Every one of the fourteen tool bars is shown under the classic skin and hidden under the
    // other two.
    EXPECT_EQ(toolBarsShown(), std::vector<bool>(14, classic));
    size_t tools = 0;
    for (wxAuiToolBar* toolBar : frame->getToolBars())
        tools += toolBar->GetToolCount();
    EXPECT_EQ(tools, 54u);
    EXPECT_NE(frame->getAuiManager()->GetPane(frame->getToolBars()[0]).dock_row, -1);
    EXPECT_EQ(frame->GetMenuBar(), nullptr) << "no module has a menu bar";

    // Ribbon ids from 20001, each command with its control's translated label.
    const int ledger = idOf("VIEW_GL");
    // Strictly above 20001, because id 20001 goes to the first panel, which carries no command.
    EXPECT_GT(ledger, 20001);
    EXPECT_EQ(frame->commandLabels[ledger], "Grand livre");
    EXPECT_EQ(frame->commandNames[20001], "") << "the first panel has no command";
    EXPECT_EQ(frame->commandLabels[idOf("SKIN")], "Apparence");
    EXPECT_EQ(idOf("DEV"), 0) << "debug controls are not built";
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Each value runs every TEST_P of the suite once: three builds of the window.
INSTANTIATE_TEST_SUITE_P(Skins, velRibbonUnderSkin,
                         testing::Values("default_skin", "grey_skin", "classic_skin"));

// Starting from default_skin, each click moves to the next skin: grey, then classic, then default
// again.
TEST_F(velRibbonWindow, ThreeSkinsComeBackToTheDefaultAndAreStored)
{
    // Showing and maximizing gives the ribbon and splitter real rectangles for
    // expectRibbonAboveTheContent.
    frame->Show();
    frame->Maximize();
    struct Step
    {
        const char* skin;
        bool ribbon;
        bool toolBars;
        bool metro;
    } steps[] = {
        {"grey_skin", true, false, false},
        {"classic_skin", false, true, false},
        {"default_skin", true, false, true},
    };
    // ProcessPendingEvents flushes events queued by the click before the state is read.
    for (const Step& step : steps)
    {
        frame->clicSkinBtn();
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(velSkin, step.skin);
        EXPECT_EQ(ribbonShown(), step.ribbon) << step.skin;
        EXPECT_EQ(frame->getRibbonPaneInfo().IsShown(), step.ribbon) << step.skin;
        EXPECT_EQ(toolBarsShown(), std::vector<bool>(14, step.toolBars)) << step.skin;
        // Only the final default step expects the metro provider; under grey and classic it is not
        // in use.
        EXPECT_EQ(dynamic_cast<wxRibbonMetroArtProvider*>(frame->getRibbon()->GetArtProvider())
                      != nullptr,
                  step.metro)
            << step.skin;
        expectRibbonAboveTheContent();
        EXPECT_EQ(frame->GetMenuBar(), nullptr);
    }
    EXPECT_EQ(frame->GetMinSize(), wxSize(640, 480));
    EXPECT_EQ(frame->getAuiManager()->GetArtProvider()->GetColour(wxAUI_DOCKART_SASH_COLOUR),
              wxColour(254, 254, 254));
    wxString text;
    {
        wxFFile file(velSettingsFile());
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.ReadAll(&text));
    }
    // After three clicks the stored skin is default_skin again, so the file must hold that value
    // and not a skin seen along the way.
    EXPECT_TRUE(text.Contains("Skin=default_skin")) << text;
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velRibbonWindow, ARibbonClickOpensTheLedgerUnderItsNavigationCaption)
{
    const int id = idOf("VIEW_GL");
    ASSERT_NE(id, 0);
    velAuiNotebook* notebook = frame->getNotebook();
    const size_t before = notebook->GetPageCount();
    // The click is built as an event rather than simulated with the mouse, with the ribbon as its
    // source.
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id);
    click.SetEventObject(frame->getRibbon());
    frame->ProcessWindowEvent(click);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(notebook->GetPageCount(), before + 1);
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "Grand livre");
    // A second click selects the same tab again.
    frame->ProcessWindowEvent(click);
    EXPECT_EQ(notebook->GetPageCount(), before + 1);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velRibbonWindow, ShowHideMenuBarLeavesNoMenuBar)
{
    // A menu bar is installed first so that the toggle has one to remove; neither toggle nor
    // showMenuBar(true) brings it back.
    frame->SetMenuBar(new wxMenuBar);
    frame->clicShowHideMenuBarBtn();
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
    frame->clicShowHideMenuBarBtn();
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
    frame->showMenuBar(true);
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
}

TEST_F(velRibbonWindow, ChangeSystemSaysItCannotAndBindsTheModels)
{
    // Sends a wxEVT_MENU with the given id through the frame's own handlers, as a menu choice
    // would.
    const auto choose = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    };
    // setCurrentSystem logs this same error for the unknown chart and for the installed one.
    const wxString e446 = wxS("E446 Une ligne a été désactiviter ci dessous, corriger celà");
    {
        // A chart that the catalogue does not hold: an empty menu, nothing bound.
        velValueScope<velSystem> none{velCurrentSystem, velSystem("NONE", "")};
        frame->setCurrentSystem();
        EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{e446});
        log.clear();
        // With no models bound, both 2700 and 2701 are ignored without an error.
        choose(2700);
        choose(2701);
        EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    }
    // The installed chart has two models; one chart is available, so only 2700 is accepted.
    velValueScope<velSystem> chart{velCurrentSystem, velSystem("SYSCOHADA_CG", "SYSCOHADA_SN")};
    frame->setCurrentSystem();
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{e446});
    log.clear();
    choose(2700);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    // 2701 is past the one available chart, so it is refused with the internal-choice error.
    choose(2701);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"Erreur interne, choix invalide"});
}

// One menu item as compared by the tests; velLines turns every separator into the same value so
// that separators compare equal.
struct velMenuLine
{
    int id;
    wxString text;
    bool enabled;
    bool operator==(const velMenuLine& other) const
    {
        return id == other.id && text == other.text && enabled == other.enabled;
    }
};

// googletest finds PrintTo by argument lookup and uses it to print velMenuLine values in failure
// messages.
void PrintTo(const velMenuLine& line, std::ostream* os)
{
    *os << line.id << " \"" << line.text.utf8_str() << "\" " << (line.enabled ? "on" : "off");
}

// Walks the menu's items in order, recording id, label with its accelerator text, and enabled
// state.
std::vector<velMenuLine> velLines(const wxMenu& menu)
{
    std::vector<velMenuLine> lines;
    for (const wxMenuItem* item : menu.GetMenuItems())
        lines.push_back(item->IsSeparator()
                            ? velMenuLine{wxID_SEPARATOR, "-", true}
                            : velMenuLine{item->GetId(), item->GetItemLabel(), item->IsEnabled()});
    return lines;
}

TEST_F(velRibbonWindow, ApplicationMenuListsTheDocumentCommandsAndRecentFiles)
{
    wxFileHistory* history = manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    // The history is emptied first so the first menu has no file entries.
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    // The eight lines that open the menu whether or not files are recent.
    const std::vector<velMenuLine> top = {
        {2111, wxS("&Nouveau...\tCtrl+N"), true},
        {2112, wxS("&Ouvrir...\tCtrl+O"), true},
        {2187, wxS("&Enregistrer\tCtrl+S"), true},
        {2188, wxS("Enregistrer &sous...\tCtrl+Shift+S"), true},
        {wxID_SEPARATOR, "-", true},
        {2134, wxS("&Imprimer...\tCtrl+P"), true},
        {2136, wxS("Créer un PDF..."), true},
        {wxID_SEPARATOR, "-", true},
    };
    const velMenuLine exit{wxID_EXIT, "&Quitter", true};

    // Without recent files the list is top, one more separator and the exit item: ten lines, two
    // separators in a row.
    std::vector<velMenuLine> expected = top;
    expected.push_back({wxID_SEPARATOR, "-", true});
    expected.push_back(exit);
    EXPECT_EQ(velLines(*frame->createApplicationMenu()), expected);

    // With two files the menu grows by five lines: 8 + separator + 2 files + separator + exit =
    // 13. The file added last comes first, at wxID_FILE1.
    history->AddFileToHistory("/tmp/first.kadu");
    history->AddFileToHistory("/tmp/second.vel");
    const std::unique_ptr<wxMenu> menu = frame->createApplicationMenu();
    const std::vector<velMenuLine> lines = velLines(*menu);
    ASSERT_EQ(lines.size(), top.size() + 5);
    EXPECT_EQ(std::vector<velMenuLine>(lines.begin(), lines.begin() + 8), top);
    EXPECT_EQ(lines[8].id, wxID_SEPARATOR);
    EXPECT_EQ(lines[9].id, wxID_FILE1);
    EXPECT_TRUE(lines[9].text.Contains("second.vel")) << lines[9].text;
    EXPECT_EQ(lines[10].id, wxID_FILE1 + 1);
    EXPECT_TRUE(lines[10].text.Contains("first.kadu")) << lines[10].text;
    EXPECT_EQ(lines[11].id, wxID_SEPARATOR);
    EXPECT_EQ(lines[12], exit);
    // Every document command, numbered below wx's standard ids, must carry a bitmap; separators
    // and the history entries are skipped.
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->GetId() != wxID_SEPARATOR && item->GetId() < wxID_FILE1)
        {
            EXPECT_TRUE(item->GetBitmapBundle().IsOk()) << item->GetItemLabel();
        }
    }
}

// The keys written after a tab are shown; the exit item shows none, not even GTK's stock one,
// since no window serves it.
TEST(velApplicationMenu, ExitShowsNoKey)
{
    velTestLog log;
    velDocManager manager;
    // The frame is created on the heap and ended with Destroy; ProcessIdle then runs the deferred
    // deletion before the manager goes out of scope.
    auto* frame = new velFrame(&manager, nullptr, wxID_ANY, "Norsalis");
    const std::unique_ptr<wxMenu> menu = frame->createApplicationMenu();
    const auto keysOf = [&](int id) {
        // Counts the accelerator closures GTK holds for the item's widget.
        GList* closures = gtk_widget_list_accel_closures(menu->FindItem(id)->GetMenuItem());
        const guint count = g_list_length(closures);
        g_list_free(closures);
        return count;
    };
    // The width of the key text that the item's label draws.
    const auto keyTextWidth = [&](int id) {
        // Returns -1 when the item's child is not an accelerator label, so no key text could be
        // drawn.
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(menu->FindItem(id)->GetMenuItem()));
        if (!GTK_IS_ACCEL_LABEL(label))
            return -1;
        gtk_accel_label_refetch(GTK_ACCEL_LABEL(label));
        gint width = 0;
        // The preferred width is requested, and then discarded, so that GTK recomputes the
        // accelerator width read on the next line.
        gtk_widget_get_preferred_width(label, nullptr, &width);
        return int(gtk_accel_label_get_accel_width(GTK_ACCEL_LABEL(label)));
    };
    EXPECT_EQ(keysOf(2187), 1u);
    EXPECT_GT(keyTextWidth(2187), 0);
    EXPECT_EQ(keysOf(wxID_EXIT), 0u);
    EXPECT_EQ(keyTextWidth(wxID_EXIT), 0);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST(velApplicationMenu, PrintWaitsForADocumentWithAView)
{
    velTestLog log;
    velDocManager manager;
    auto* frame = new velFrame(&manager, nullptr, wxID_ANY, "Norsalis");
    const std::unique_ptr<wxMenu> menu = frame->createApplicationMenu();
    ASSERT_NE(menu->FindItem(2134), nullptr);
    // With no document open, printing is disabled while PDF creation stays enabled.
    EXPECT_FALSE(menu->FindItem(2134)->IsEnabled());
    EXPECT_TRUE(menu->FindItem(2136)->IsEnabled());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

TEST_F(velRibbonWindow, ClickingTheApplicationButtonPopsTheMenuUp)
{
    frame->Show();
    frame->Maximize();
    frame->Raise();
    auto* button = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowById(2116, frame->getRibbon()));
    ASSERT_NE(button, nullptr);
    // The click needs real screen coordinates, so the button must be shown and placed first.
    ASSERT_TRUE(velRunUntil([&] { return button->IsShownOnScreen(); }));
    velRunUntilPlaced(*button);
    // The button only opens the menu, even when its id had a command name.
    frame->commandNames[2116] = "CONTEXT_CLOSE_ALL";
    const size_t tabs = frame->getNotebook()->GetPageCount();
    bool opened = false;
    bool closed = false;
    // opened is set only by a popup menu, so a menu bar opening is not counted.
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        opened = opened || event.IsPopup();
        event.Skip();
    });
    frame->Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
        // closed is set only after the popup has opened, so an earlier close does not satisfy the
        // wait.
        closed = closed || opened;
        event.Skip();
    });
    // The menu is modal: once it is open, a key closes it.
    wxTimer closer;
    // The timer repeats every 300 ms and presses Escape while the popup is open and not yet
    // closed.
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (opened && !closed)
            wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    closer.Start(300);
    wxUIActionSimulator simulator;
    // The point (19, 17) lies inside the 38 by 35 button checked in BuildsTheRibbonForTheSkin,
    // near its centre.
    simulator.MouseMove(button->ClientToScreen(wxPoint(19, 17)));
    velRunFor(100);
    simulator.MouseClick();
    EXPECT_TRUE(velRunUntil([&] { return opened && closed; }, 10000));
    closer.Stop();
    // Opening and closing the menu must leave the tab count unchanged, even though 2116 was mapped
    // to CONTEXT_CLOSE_ALL.
    EXPECT_EQ(frame->getNotebook()->GetPageCount(), tabs);
}
} // namespace

namespace
{
// A main window without a document, given a ribbon description of its own.
class velBareWindow : public testing::Test
{
protected:
    velTestLog log;
    // The configuration document starts empty, so the window finds no ribbon description until
    // load supplies one.
    velValueScope<wxXmlDocument> config{velConfigDocument, wxXmlDocument()};
    velValueScope<wxString> skin{velSkin, "default_skin"};
    velValueScope<int> ids{velNextControlId, 20000};
    velValueScope<wxString> appDir{velAppDir, VEL_PROGRAM_DIR};
    velScratchDir home;
    velEnvScope homeScope{"HOME", home.path().utf8_str()};
    velEnvScope configScope{"XDG_CONFIG_HOME", nullptr};
    velDocManager manager;
    velFrame* frame = nullptr;

    // The frame is built bare, with no document; TearDown destroys it and runs idle processing
    // before the manager member goes away.
    void SetUp() override { frame = new velFrame(&manager, nullptr, wxID_ANY, "Norsalis"); }
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        delete wxConfigBase::Set(nullptr);
    }

    // Builds a configuration root holding a main node, then copies the parsed description under
    // main; setupUINode must succeed before loadUI builds from it.
    void load(const wxString& ui)
    {
        velConfigDocument.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "configuration"));
        auto* main = new wxXmlNode(velConfigDocument.GetRoot(), wxXML_ELEMENT_NODE, "main");
        const auto doc = velParseXml(ui);
        main->AddChild(new wxXmlNode(*doc->GetRoot()));
        ASSERT_TRUE(frame->setupUINode());
        frame->loadUI();
    }

    // Counts only the ribbon's direct children with id 2116, so a second application button would
    // show as 2.
    int applicationButtons() const
    {
        int count = 0;
        for (const wxWindow* child : frame->getRibbon()->GetChildren())
            count += child->GetId() == 2116;
        return count;
    }
};

TEST_F(velBareWindow, WithoutADescriptionNothingIsBuilt)
{
    // Without setupUINode, loadUI only logs E361 and builds no ribbon.
    frame->loadUI();
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{wxS("E361 Noeud UI non initialisé")});
    EXPECT_EQ(frame->getRibbon(), nullptr);
}

TEST_F(velBareWindow, AnEmptyDescriptionStillSetsColoursAndSkin)
{
    // Under the classic skin an empty description leaves the tool bar pane shown and the ribbon
    // pane hidden.
    velSkin = "classic_skin";
    load("<ui/>");
    EXPECT_EQ(frame->getRibbon(), nullptr);
    EXPECT_TRUE(frame->getToolBars().empty());
    EXPECT_EQ(frame->getAuiManager()->GetArtProvider()->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR),
              wxColour(245, 246, 247));
    EXPECT_TRUE(frame->getToolBarPaneInfo().IsShown());
    EXPECT_FALSE(frame->getRibbonPaneInfo().IsShown());
    // The skin moves on without a ribbon.
    velInstallSettingsStore();
    // From classic the cycle moves on to default_skin, which hides the tool bar pane even with no
    // ribbon built.
    frame->clicSkinBtn();
    EXPECT_EQ(velSkin, "default_skin");
    EXPECT_FALSE(frame->getToolBarPaneInfo().IsShown());
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velBareWindow, OneRibbonForTwoPagesAndDropButtonsAsTools)
{
    // Ids follow creation order: panel 20001, sub "One" 20002, sub "Two" 20003, then the drop
    // button 20004.
    load("<ui><page label='A' img='x16home'>"
         "<panel label='P' img='x16tools' useToolBar='true'>"
         "<dropButton label='Ledgers' img='x32ledger' sid='VIEW_GL'>"
         "<sub label='One' img='x32balance' sid='VIEW_BAL'/>"
         "<sub label='Two' img='x32aged' sid='VIEW_BAL_AGE'/>"
         "</dropButton></panel></page>"
         "<page label='B' img='x16tools'/></ui>");
    wxRibbonBar* ribbon = frame->getRibbon();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->GetPageCount(), 2u);
    EXPECT_EQ(applicationButtons(), 1);
    ASSERT_EQ(frame->getToolBars().size(), 1u);
    wxAuiToolBar* toolBar = frame->getToolBars()[0];
    ASSERT_EQ(toolBar->GetToolCount(), 3u);
    // The tool bar lists the subs before their drop button, and only the drop button's tool has a
    // drop-down.
    EXPECT_EQ(toolBar->FindToolByIndex(0)->GetId(), 20002);
    EXPECT_EQ(toolBar->FindToolByIndex(1)->GetId(), 20003);
    EXPECT_EQ(toolBar->FindToolByIndex(2)->GetId(), 20004);
    EXPECT_FALSE(toolBar->FindToolByIndex(0)->HasDropDown());
    EXPECT_TRUE(toolBar->FindToolByIndex(2)->HasDropDown());
    auto* panel = dynamic_cast<wxRibbonPanel*>(wxWindow::FindWindowById(20001, ribbon));
    ASSERT_NE(panel, nullptr);
    // The panel's first child is its button bar, which holds only the drop button; its subs are
    // not separate ribbon buttons.
    auto* buttons = dynamic_cast<wxRibbonButtonBar*>(panel->GetChildren().GetFirst()->GetData());
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->GetButtonCount(), 1u);
    EXPECT_EQ(buttons->GetItemId(buttons->GetItem(0)), 20004);
    EXPECT_EQ(frame->commandLabels[20002], "One");
    EXPECT_TRUE(log.records().empty());
}
} // namespace
