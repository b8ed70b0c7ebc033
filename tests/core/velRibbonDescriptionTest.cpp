// The ribbon's description read into records: structure, commands, ids and messages.
#include "velRibbonDescription.h"

#include "velGlobals.h"
#include "velSettings.h"
#include "velTranslate.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>
#include <wx/file.h>

#include <cstring>

#include <map>
#include <vector>

namespace
{
class velRibbonRead : public testing::Test
{
protected:
    velTestLog log;
    // Holds velTranslations at an empty table for the fixture's life, so labels come out
    // untranslated unless a test adds an entry, as the drop-button test does for "Ledger".
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    std::unique_ptr<wxXmlDocument> doc;
    // Ids are drawn from this counter. The first control read gets 20001, and the counter is left
    // on the last id given, so a read that gives no id leaves it at 20000.
    int counter = 20000;

    // The parsed document is kept in a member, so the nodes the reader walks stay alive for the
    // whole call. The source text is printed if it has no root.
    std::optional<velRibbonDescription> read(const wxString& ui, bool debugMode = false)
    {
        doc = velParseXml(ui);
        EXPECT_TRUE(doc->GetRoot()) << ui;
        return velReadRibbonDescription(doc->GetRoot(), counter, debugMode);
    }

    // Copies the hash map into an ordered map, so EXPECT_EQ compares and prints the entries by id
    // whatever the hash order.
    static std::map<int, wxString> sorted(const velCommandNameHashMap& map)
    {
        std::map<int, wxString> out;
        for (const auto& entry : map)
            out[entry.first] = entry.second;
        return out;
    }
};

// A null element gives no description, logs E361 once, and takes no id from the counter.
TEST_F(velRibbonRead, WithoutTheElementNothingIsRead)
{
    EXPECT_FALSE(velReadRibbonDescription(nullptr, counter, false));
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Error, wxS("E361 Noeud UI non initialisé")}}));
    EXPECT_EQ(counter, 20000);
}

// Only page children of ui and panel children of a page count. Other elements, and a button placed
// directly in a page, are skipped without a message. An empty ui gives zero pages.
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

// The panel's append query is joined to the panel's command and to button urls, but never to a
// button's sid. It is joined with "?" or, when the url already has one, with "&": "/a?b=2" becomes
// "/a?b=2&x=1". When sid and url are both given, the sid wins. A panel with only an append has an
// empty command.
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
        // A panel is entered in commandNames exactly when it has a command.
        EXPECT_EQ(description->commandNames.find(panel.id) != description->commandNames.end(),
                  !panel.command.empty());
    }
    EXPECT_TRUE(log.records().empty());
}

// Ids follow the order of reading. The panel takes 20001, and the sub-buttons take 20002 to 20004
// before their drop button takes 20005. The debug button, the unknown element and the debug panel
// take none, so the last button gets 20006. Every child of a dropButton is read as a sub-button,
// whatever its element name.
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
    // A url stands as the command name when there is no sid (20003). The sub-button without a
    // command (20004) has an id but no name.
    EXPECT_EQ(sorted(description->commandNames),
              (std::map<int, wxString>{{20001, "PANEL"}, {20002, "ONE"}, {20003, "/two"},
                                       {20005, "VIEW_GL"}, {20006, "GL_BUTTON"}}));
    // Labels are recorded only for buttons and sub-buttons that carry a command, translated
    // through the table. The panel's own command (20001) gets no label entry.
    EXPECT_EQ(sorted(description->commandLabels),
              (std::map<int, wxString>{{20002, "One"}, {20003, "Two"}, {20005, "Grand livre"},
                                       {20006, "Grand livre"}}));
    // The third sub-button has no command: its message names it.
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"E362h Attributs sid et url manquant sur le sous bouton "
                                    "label=Three du panel L de la page P"});
}

// In debug mode the debug panel and its button are built, taking 20001 and 20002.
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

// The messages come in document order: a page's own checks, then each panel and button inside it,
// then the next page. A missing label leaves an empty name in the later messages. The expected
// list pins each text exactly.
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
    // A panel without img falls back to the image name "a", while a button's missing label and
    // image stay empty.
    EXPECT_EQ(panel.image, "a");
    EXPECT_EQ(panel.buttons.at(0).label, "");
    EXPECT_EQ(panel.buttons.at(0).image, "");
    EXPECT_EQ(description->commandNames.size(), 2u) << "only the commands given";
}

// Percent signs in labels and urls reach the log untouched, which shows the values are not used as
// format strings. The &amp; entity arrives as "&".
TEST_F(velRibbonRead, LabelsAndCommandsReachTheLogAsTheyAre)
{
    read("<ui><page label='%s %d 100%' img='i'><panel label='%n'>"
         "<button img='b' url='/q?a=%d&amp;b=%s'/></panel></page></ui>");
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{"E362e Attribut label manquant sur un bouton",
                                     "E362f Attribut label manquant sur bouton id=/q?a=%d&b=%s"}));
}

// Names made of ASCII letters, digits, "-" and "_" are kept, and the empty name stays empty.
// Anything with a dot, slash, backslash, space or non-ASCII byte becomes "a".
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

namespace
{
// The names the main window's dispatcher tests.
const char* const velDispatcherNames[] = {
    "CONTEXT_MOOVE_LEFT", "CONTEXT_MOOVE_RIGHT", "CONTEXT_ZOOM_PLUS", "CONTEXT_ZOOM_MOINS",
    "CONTEXT_UPDATE", "CONTEXT_CLOSE", "CONTEXT_CLOSE_ALL", "CONTEXT_UP", "CONTEXT_DOWN",
    "CONTEXT_PREC", "CONTEXT_SUIV", "SHOW_HIDE_MENUBAR", "PUT_INSTANCE", "NEW", "OPEN",
    "WRITE_SIG", "CLEAR_SIG", "PEUPLER", "EPROUVER", "PRINTING", "SEARCH_DOCUMENT",
    "PROPERTIES", "SHOW_RIGHT_PANEL", "ACCOUNTS", "DELETE", "CTRE_PASS", "VEL", "SUPPORT",
    "wxID_HELP", "DEMO", "INFO", "CUT", "COPY", "PASTE", "SOURCE", "DEV", "SET_PLAN",
    "PREVIEW_PLAN", "PRINT_PLAN", "CALC", "CONTROL", "CHANGE_SYSTEM", "EXPORT", "IMMO", "SKIN",
    "IMPORT_PLAN", "IMPORT_BALANCE", "SETUP_EVENTS", "NEW_JOURNAL", "RENAME_JOURNAL",
    "DELETE_JOURNAL", "CHECK_JOURNAL", "PRINT", "PRINT_PREVIEW", "PAGE_SETUP", "SAVE", "SAVEAS",
    "FTP_DOCS", "DB_DOCS", "FIRST_BALANCE", "VIEW_JRN", "VIEW_GL", "GL_BUTTON", "VIEW_BAL",
    "BALANCE_BUTTON", "VIEW_BAL_AGE", "AGED_BALANCE_BUTTON", "VIEW_LIASSE", "SAISIR_PIECE",
    "MES_SAISIES", "IMPORT_ECRITURES", "IMPORT_ECRITURES_PERFECTO", "IMPORT_ECRITURES_CCMX",
};

// The width and height of a PNG file from its header; (0, 0) when it is not one.
std::pair<int, int> velPngSize(const wxString& path)
{
    // The first 24 bytes of a PNG hold the 8-byte signature, then the IHDR chunk's length and type
    // (8 bytes), then the width at offset 16 and the height at 20.
    wxFile file;
    unsigned char header[24] = {};
    {
        // Scoped so that only the open and read are silenced. A missing or short file shows up as
        // (0, 0) in the test's own expectation, with the path printed.
        wxLogNull quiet; // a missing file is the failure reported
        if (!file.Open(path) || file.Read(header, sizeof header) != sizeof header)
            return {0, 0};
    }
    if (std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0)
        return {0, 0};
    // Reads a big-endian 32-bit number: bytes 00 00 00 20 at offset 16 give a width of 32.
    const auto number = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {number(16), number(20)};
}

// Reads the ribbon shipped with the program. It keeps the last ui element found under any main
// element of config.xml and inherits the log, the empty translation table and the counter.
class velShippedRibbon : public velRibbonRead
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.Load(VEL_PROGRAM_DIR "/config.xml"));
        for (const wxXmlNode* node = config.GetRoot()->GetChildren(); node; node = node->GetNext())
            if (node->GetName() == "main")
                for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                    if (child->GetName() == "ui")
                        ui = child;
        ASSERT_NE(ui, nullptr);
    }

    // Owns the parsed file; ui points into it, so config must outlive every read of ui.
    wxXmlDocument config;
    const wxXmlNode* ui = nullptr;
};

// The first read, without debug, must log nothing. The second read continues from the same counter
// and builds the debug controls too.
TEST_F(velShippedRibbon, LoadsSilentlyAndNamesEachCommandOnce)
{
    ASSERT_TRUE(velReadRibbonDescription(ui, counter, false));
    EXPECT_TRUE(log.records().empty());
    // Every control, debug ones included: each command once, on a plain button.
    const auto all = velReadRibbonDescription(ui, counter, true);
    ASSERT_TRUE(all);
    std::map<wxString, int> seen;
    for (const velRibbonPage& page : all->pages)
        for (const velRibbonPanel& panel : page.panels)
        {
            // In the shipped ribbon, panels carry no command and there are no drop buttons. Each
            // command sits on a plain button.
            EXPECT_TRUE(panel.command.empty()) << panel.label;
            for (const velRibbonButton& button : panel.buttons)
            {
                EXPECT_FALSE(button.drop) << button.label;
                ++seen[button.command];
            }
        }
    // Every expected count is 1. A duplicate command, a missing dispatcher name or an unknown
    // command each makes the maps differ.
    std::map<wxString, int> expected;
    for (const char* name : velDispatcherNames)
        expected[name] = 1;
    EXPECT_EQ(seen, expected);
}

// Page and panel images must be 16-pixel squares and button images 32-pixel squares. The file
// menu's images and the images named "a", "hover" and "clic" are checked alongside them.
TEST_F(velShippedRibbon, BuiltControlsHaveTheirImagesTextsAndToolBars)
{
    // The French table, as the program loads it.
    velTranslations.clear();
    retrieveTranslations(VEL_PROGRAM_DIR "/langs/fr_FR/norsalis.lang");
    const auto description = velReadRibbonDescription(ui, counter, false);
    ASSERT_TRUE(description);
    std::vector<std::pair<wxString, int>> images; // name and side
    std::vector<wxString> labels;
    for (const velRibbonPage& page : description->pages)
    {
        images.emplace_back(page.image, 16);
        labels.push_back(page.label);
        for (const velRibbonPanel& panel : page.panels)
        {
            images.emplace_back(panel.image, 16);
            labels.push_back(panel.label);
            EXPECT_TRUE(panel.useToolBar) << panel.label;
            for (const velRibbonButton& button : panel.buttons)
            {
                images.emplace_back(button.image, 32);
                labels.push_back(button.label);
            }
        }
    }
    for (const char* name : {"new_doc", "open_png", "save_as", "print", "print_setup", "quit",
                             "checked"})
        images.emplace_back(name, 16);
    for (const char* name : {"a", "hover", "clic"})
        images.emplace_back(name, 32);
    for (const auto& [name, side] : images)
    {
        const wxString path = VEL_PROGRAM_DIR "/img/" + name + ".png";
        EXPECT_EQ(velPngSize(path), std::make_pair(side, side)) << path;
    }
    // Each caption must be a key of the loaded French table, so an untranslated caption fails
    // here.
    for (const wxString& label : labels)
    {
        EXPECT_NE(label, "Journal") << "a missing page under that caption opens the entry list";
        EXPECT_TRUE(velTranslations.find(label) != velTranslations.end()) << label;
    }
    for (const char* key : {"&New...", "&Open...", "&Save", "Save &as...", "&Print...",
                            "Create PDF...", "E&xit"})
        EXPECT_TRUE(velTranslations.find(key) != velTranslations.end()) << key;
}

// Matching is exact and case-sensitive. Any other name, including the empty one and one with a
// trailing space, goes to default_skin.
TEST(velSkins, CycleThroughTheThreeKnownSkins)
{
    const std::pair<const char*, const char*> cases[] = {
        {"default_skin", "grey_skin"},   {"grey_skin", "classic_skin"},
        {"classic_skin", "default_skin"}, {"Default_skin", "default_skin"},
        {"GREY_SKIN", "default_skin"},   {"", "default_skin"},
        {"grey_skin ", "default_skin"},
    };
    for (const auto& [skin, next] : cases)
        EXPECT_EQ(velNextSkin(skin), next) << skin;
}
} // namespace
