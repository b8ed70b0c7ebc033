// The ribbon's description read into records: structure, commands, ids and messages.
#include "velRibbonDescription.h"

#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
class velRibbonRead : public testing::Test
{
protected:
    velTestLog log;
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    std::unique_ptr<wxXmlDocument> doc;
    int counter = 20000;

    std::optional<velRibbonDescription> read(const wxString& ui, bool debugMode = false)
    {
        doc = velParseXml(ui);
        EXPECT_TRUE(doc->GetRoot()) << ui;
        return velReadRibbonDescription(doc->GetRoot(), counter, debugMode);
    }

    static std::map<int, wxString> sorted(const velCommandNameHashMap& map)
    {
        std::map<int, wxString> out;
        for (const auto& entry : map)
            out[entry.first] = entry.second;
        return out;
    }
};

TEST_F(velRibbonRead, WithoutTheElementNothingIsRead)
{
    EXPECT_FALSE(velReadRibbonDescription(nullptr, counter, false));
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Error, wxS("E361 Noeud UI non initialisé")}}));
    EXPECT_EQ(counter, 20000);
}

TEST_F(velRibbonRead, PagesAndPanelsFollowTheDescription)
{
    struct Case
    {
        const char* ui;
        std::vector<size_t> panelsPerPage;
    } cases[] = {
        {"<ui/>", {}},
        {"<ui><other/><page label='A' img='x'><button/><other/></page></ui>", {0}},
        {"<ui><page label='A' img='x'><panel label='P'/></page>"
         "<page label='B' img='y'><panel label='Q'/><panel label='R'/></page></ui>",
         {1, 2}},
    };
    for (const Case& c : cases)
    {
        const auto description = read(c.ui);
        ASSERT_TRUE(description) << c.ui;
        std::vector<size_t> panels;
        for (const velRibbonPage& page : description->pages)
            panels.push_back(page.panels.size());
        EXPECT_EQ(panels, c.panelsPerPage) << c.ui;
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velRibbonRead, CommandsJoinTheAppendedQuery)
{
    struct Case
    {
        const char* panel;
        const char* button;
        const char* panelCommand;
        const char* buttonCommand;
    } cases[] = {
        {"s_id='VIEW_GL' append='x=1'", "sid='VIEW_GL'", "VIEW_GL?x=1", "VIEW_GL"},
        {"url='/a?b=2' append='x=1'", "url='/a?b=2'", "/a?b=2&x=1", "/a?b=2&x=1"},
        {"url='/a' s_id='VIEW_BAL' append='x=1'", "url='/b' sid='SKIN'", "VIEW_BAL?x=1", "SKIN"},
        {"s_id='VIEW_GL'", "url='/b'", "VIEW_GL", "/b"},
        {"append='x=1'", "url='/b'", "", "/b?x=1"},
    };
    for (const Case& c : cases)
    {
        const wxString ui = wxString::Format(
            "<ui><page label='P' img='i'><panel label='L' %s><button label='B' img='b' %s/>"
            "</panel></page></ui>",
            c.panel, c.button);
        const auto description = read(ui);
        ASSERT_TRUE(description);
        const velRibbonPanel& panel = description->pages.at(0).panels.at(0);
        EXPECT_EQ(panel.command, c.panelCommand) << ui;
        EXPECT_EQ(panel.buttons.at(0).command, c.buttonCommand) << ui;
        EXPECT_EQ(description->commandNames.find(panel.id) != description->commandNames.end(),
                  !panel.command.empty());
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velRibbonRead, DropButtonSubButtonsTakeTheirIdsFirst)
{
    velTranslations["Ledger"] = "Grand livre";
    const auto description = read(
        "<ui><page label='P' img='i'><panel label='L' img='pl' s_id='PANEL'>"
        "<dropButton label='Ledger' img='gl' sid='VIEW_GL'>"
        "<item label='One' help='First' img='o' sid='ONE'/>"
        "<item label='Two' img='t' url='/two'/>"
        "<anything label='Three' img='h'/>"
        "</dropButton>"
        "<button label='Skipped' img='s' sid='DEV' debug='true'/>"
        "<other label='Ignored'/>"
        "<button label='Ledger' img='gl' sid='GL_BUTTON'/>"
        "</panel><panel label='Hidden' debug='true'><button label='X' img='x' sid='X'/></panel>"
        "</page></ui>");
    ASSERT_TRUE(description);
    ASSERT_EQ(description->pages.at(0).panels.size(), 1u);
    const velRibbonPanel& panel = description->pages[0].panels[0];
    EXPECT_EQ(panel.id, 20001);
    ASSERT_EQ(panel.buttons.size(), 2u);
    const velRibbonButton& drop = panel.buttons[0];
    EXPECT_TRUE(drop.drop);
    ASSERT_EQ(drop.subButtons.size(), 3u);
    EXPECT_EQ(drop.subButtons[0].id, 20002);
    EXPECT_EQ(drop.subButtons[0].help, "First");
    EXPECT_EQ(drop.subButtons[1].id, 20003);
    EXPECT_EQ(drop.subButtons[2].id, 20004);
    EXPECT_EQ(drop.id, 20005);
    EXPECT_FALSE(panel.buttons[1].drop);
    EXPECT_EQ(panel.buttons[1].id, 20006) << "the debug button takes no id";
    EXPECT_EQ(counter, 20006) << "nor does the debug panel";
    EXPECT_EQ(sorted(description->commandNames),
              (std::map<int, wxString>{{20001, "PANEL"}, {20002, "ONE"}, {20003, "/two"},
                                       {20005, "VIEW_GL"}, {20006, "GL_BUTTON"}}));
    EXPECT_EQ(sorted(description->commandLabels),
              (std::map<int, wxString>{{20002, "One"}, {20003, "Two"}, {20005, "Grand livre"},
                                       {20006, "Grand livre"}}));
    // The third sub-button has no command: its message names it.
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E362h Attributs sid et url manquant sur le sous bouton "
                                    "label=Three du panel L de la page P"});
}

TEST_F(velRibbonRead, DebugElementsAreBuiltInDebugMode)
{
    const auto description =
        read("<ui><page label='P' img='i'><panel label='D' debug='true'>"
             "<button label='B' img='b' sid='DEV' debug='true'/></panel></page></ui>",
             true);
    ASSERT_TRUE(description);
    ASSERT_EQ(description->pages[0].panels.size(), 1u);
    EXPECT_EQ(description->pages[0].panels[0].buttons.size(), 1u);
    EXPECT_EQ(counter, 20002);
}

TEST_F(velRibbonRead, MissingAttributesAreSaidInOrder)
{
    const auto description = read(
        "<ui><page><panel><button/><button label='Go' img='g'/>"
        "<dropButton label='D' img='d' sid='DROP'><sub url='/s'/></dropButton></panel></page>"
        "<page label='Second'/></ui>");
    ASSERT_TRUE(description);
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{
                  "E362a Attribut label manquant sur une page",
                  "E362b Attribut img manquant sur la page: ",
                  "E362c Attribut label manquant sur un panel",
                  "E362e Attribut label manquant sur un bouton",
                  "E362f Attribut img manquant sur le bouton ",
                  "E362h Attributs sid et url manquant sur le bouton label= du panel  de la page ",
                  "E362f Attribut label manquant sur bouton id=",
                  "E362h Attributs sid et url manquant sur le bouton label=Go du panel  de la page ",
                  "E363e Attribut label manquant sur un sous bouton",
                  "E362f Attribut img manquant sur le bouton ",
                  "E362f Attribut label manquant sur sous bouton id=/s",
                  "E362b Attribut img manquant sur la page: Second",
              }));
    const velRibbonPanel& panel = description->pages.at(0).panels.at(0);
    EXPECT_EQ(panel.image, "a");
    EXPECT_EQ(panel.buttons.at(0).label, "");
    EXPECT_EQ(panel.buttons.at(0).image, "");
    EXPECT_EQ(description->commandNames.size(), 2u) << "only the commands given";
}

TEST_F(velRibbonRead, LabelsAndCommandsReachTheLogAsTheyAre)
{
    read("<ui><page label='%s %d 100%' img='i'><panel label='%n'>"
         "<button img='b' url='/q?a=%d&amp;b=%s'/></panel></page></ui>");
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{"E362e Attribut label manquant sur un bouton",
                                     "E362f Attribut label manquant sur bouton id=/q?a=%d&b=%s"}));
}

TEST(velRibbonImageNames, OnlyFileNamesAreKept)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x32new", "x32new"},  {"open_png", "open_png"}, {"a-b_C9", "a-b_C9"},
        {"", ""},              {"../etc/passwd", "a"},   {"img/x", "a"},
        {"x.png", "a"},        {"with space", "a"},      {"C:\\x", "a"},
        {"\xC3\xA9t\xC3\xA9", "a"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(velRibbonImageName(wxString::FromUTF8(name)), expected) << name;
}
} // namespace
