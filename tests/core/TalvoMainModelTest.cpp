/*
 * Checks the pure parts of the shell's model. TalvoReadRibbon turns the ribbon description of the
 * first main element holding a ui into pages, panels, buttons and drop items. It takes each id
 * from a shared counter in document order and files each non-empty command under its id. The tests
 * pin which elements it skips, what it logs for missing attributes and how image names fall back
 * to "a". The remaining tests pin TalvoImageFile's lookup under img, the JavaScript that the
 * script builders produce, which dialog identifiers TalvoIsDialogId accepts, and how
 * TalvoServerUrl joins a base and a path.
 */
#include "TalvoMainModel.h"

#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The ribbon of a description read with a counter at 20000, as a process starts.
class TalvoRibbonTest : public testing::Test
{
protected:
    // Holds what was logged during the test: records() gives every entry with its level, and
    // texts(level) gives the texts of one level, in order.
    velTestLog log;
    // Stands for the last id handed out. The reader bumps it before each id, so the first element
    // to get one takes 20001, and after eight ids it reads 20008.
    int counter = 20000;
    // Filled by read; the fixture is rebuilt for each test, so every test starts from an empty
    // model.
    TalvoRibbonModel model;

    // Parses the text and reads it into model, advancing counter in place. debugMode stays false
    // unless a test asks for it, so elements marked debug are skipped by default.
    bool read(const wxString& text, bool debugMode = false)
    {
        const auto doc = velParseXml(text);
        return TalvoReadRibbon(*doc, counter, debugMode, model);
    }
    // Copies model.commandNames into a std::map keyed by id, so the expected commands compare as
    // one sorted map whatever order the model's container yields.
    std::map<int, wxString> commands() const
    {
        std::map<int, wxString> out;
        for (const auto& [id, command] : model.commandNames)
            out[id] = command;
        return out;
    }
};

// The first main has no ui and is passed over, the second supplies the ribbon, and the page of the
// third main never appears. The page takes no id, so the panel gets 20001 and its button 20002;
// the panel's command comes from s_id and the button's from sid.
TEST_F(TalvoRibbonTest, ReadsTheUiOfTheFirstMainThatHasOne)
{
    ASSERT_TRUE(read(R"(<client><main><other/></main><main><ui>
        <page label="Sales" img="p" ui=""><panel label="Orders" s_id="/orders">
          <button label="New" img="n" sid="/a"/></panel></page></ui></main>
        <main><ui><page label="Later" ui="x"/></ui></main></client>)"));
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].label, "Sales"); // an empty "ui" keeps the page
    ASSERT_EQ(model.pages[0].panels.size(), 1u);
    EXPECT_EQ(model.pages[0].panels[0].id, 20001);
    EXPECT_EQ(model.pages[0].panels[0].buttons[0].id, 20002);
    EXPECT_EQ(commands(), (std::map<int, wxString>{{20001, "/orders"}, {20002, "/a"}}));
    EXPECT_TRUE(log.records().empty());
}

// Trace: the first page lacks ui and the second is debug, so neither they nor their panels take
// ids. Then panel A takes 20001, B1 20002, the debug button none, the drop button 20003, I1 20004,
// the nested panel none, I2 20005, B2 20006, NoCommand 20007 and Url 20008. Commands come from
// sid, s_id or url; the drop button, panel A and NoCommand file none.
TEST_F(TalvoRibbonTest, IdsFollowTheDocumentOrderWithTheDropButtonBeforeItsItems)
{
    ASSERT_TRUE(read(R"(<c><main><ui>
        <page label="P" img="p">
          <panel label="skipped"><button label="x" img="x" sid="/x"/></panel></page>
        <page label="P" img="p" ui="1" debug="true"><panel label="debug"/></page>
        <page label="P" img="p" ui="1">
          <panel label="A" img="a">
            <button label="B1" img="b" sid="/b1"/>
            <button label="dbg" img="b" sid="/dbg" debug="true"/>
            <dropButton label="D" img="d" url="/ignored">
              <button label="I1" img="i" sid="#dlg"/>
              <panel label="not an item"/>
              <button label="I2" img="i" url="/i2"/>
            </dropButton>
            <button label="B2" img="b" sid="PRINT"/>
          </panel>
          <panel label="NoCommand" img="n"/>
          <panel label="Url" img="u" url="/u"/>
        </page></ui></main></c>)"));
    ASSERT_EQ(model.pages.size(), 1u);
    const auto& panels = model.pages[0].panels;
    ASSERT_EQ(panels.size(), 3u);
    // B1, the drop button and B2: the debug button is not built.
    ASSERT_EQ(panels[0].buttons.size(), 3u);
    const TalvoRibbonButton& drop = panels[0].buttons[1];
    EXPECT_TRUE(drop.drop);
    EXPECT_EQ(drop.command, ""); // a drop button's "url" is not its command
    // Only buttons become items; the panel nested in the drop button is left out.
    ASSERT_EQ(drop.items.size(), 2u);
    // panel, its button, the drop button, its items, the next button, the next panels
    const std::vector<int> ids = {panels[0].id,     panels[0].buttons[0].id,
                                  drop.id,          drop.items[0].id,
                                  drop.items[1].id, panels[0].buttons[2].id,
                                  panels[1].id,     panels[2].id};
    EXPECT_EQ(ids, (std::vector<int>{20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008}));
    EXPECT_EQ(panels[1].command, "");
    EXPECT_EQ(commands(), (std::map<int, wxString>{{20002, "/b1"},
                                                   {20004, "#dlg"},
                                                   {20005, "/i2"},
                                                   {20006, "PRINT"},
                                                   {20008, "/u"}}));
    // The counter ends on the last id used, not one past it.
    EXPECT_EQ(counter, 20008);
}

// With debugMode true the debug page, panel and button are all built, and the button still takes
// 20002 after its panel's 20001.
TEST_F(TalvoRibbonTest, DebugElementsAreBuiltInDebugMode)
{
    ASSERT_TRUE(read(R"(<c><main><ui><page label="P" img="p" ui="" debug="true">
        <panel label="A" img="a" debug="true"><button label="B" img="b" sid="/b" debug="true"/>
        </panel></page></ui></main></c>)",
                     true));
    ASSERT_EQ(model.pages.size(), 1u);
    EXPECT_EQ(model.pages[0].panels[0].buttons[0].id, 20002);
}

// Each missing attribute logs an error in document order, and the element is still built. A button
// without a label logs both E362e and an E362f naming its command after id=, which is empty for
// the bare button. Only the bare button, lacking both sid and url, logs E362h; the drop button is
// not asked for one.
TEST_F(TalvoRibbonTest, MissingAttributesAreLoggedAndTheElementsBuilt)
{
    ASSERT_TRUE(read(R"(<c><main><ui><page ui="">
        <panel><button/><dropButton sid="/d"><button img="i" sid="/s"/></dropButton></panel>
        </page></ui></main></c>)"));
    ASSERT_EQ(model.pages.size(), 1u);
    const TalvoRibbonPanel& panel = model.pages[0].panels[0];
    EXPECT_EQ(model.pages[0].image, "");
    // A panel without img gets the fallback "a", while the page's image stays empty.
    EXPECT_EQ(panel.image, "a");
    ASSERT_EQ(panel.buttons.size(), 2u);
    EXPECT_EQ(panel.buttons[0].command, "");
    EXPECT_EQ(panel.buttons[1].items[0].command, "/s");
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{
                  "E362a Attribut label manquant sur une page",
                  "E362b Attribut img manquant sur la page: ",
                  "E362c Attribut label manquant sur un panel",
                  "E362e Attribut label manquant sur un bouton",
                  "E362f Attribut img manquant sur le bouton ",
                  "E362h Attributs sid et url manquant sur le bouton label= du panel  de la page ",
                  "E362f Attribut label manquant sur bouton id=",
                  "E362e Attribut label manquant sur un bouton",
                  "E362f Attribut img manquant sur le bouton ",
                  "E362f Attribut label manquant sur bouton id=/d",
                  "E362e Attribut label manquant sur un bouton",
                  "E362f Attribut label manquant sur bouton id=/s",
              }));
}

// Labels and commands holding printf-style sequences appear verbatim in the messages, so they are
// inserted as text and not used as format strings.
TEST_F(TalvoRibbonTest, LabelsWithFormatCharactersReachTheMessagesUnchanged)
{
    ASSERT_TRUE(read(R"(<c><main><ui><page ui="" label="%s%n" img="p">
        <panel label="%d" img="p"><button label="%x%s" img="b"/></panel>
        <panel label="q" img="p"><button img="b" url="%s/%n"/></panel>
        </page></ui></main></c>)"));
    EXPECT_EQ(log.texts(wxLOG_Error),
              (std::vector<wxString>{
                  "E362h Attributs sid et url manquant sur le bouton label=%x%s du panel %d de "
                  "la page %s%n",
                  "E362e Attribut label manquant sur un bouton",
                  "E362f Attribut label manquant sur bouton id=%s/%n",
              }));
}

// Only a plain name is kept. Names with a slash, a leading slash, a parent step or a dot, such as
// "x.png", are replaced by "a" for the page, the panel and the buttons alike.
TEST_F(TalvoRibbonTest, ImageNamesStayFileNamesUnderImg)
{
    ASSERT_TRUE(read(R"(<c><main><ui><page ui="" label="P" img="../../etc/passwd">
        <panel label="A" img="/abs"><button label="B" img="ok_name-2" sid="/b"/>
        <button label="C" img="sub/x" sid="/c"/><button label="D" img="x.png" sid="/d"/>
        </panel></page></ui></main></c>)"));
    const TalvoRibbonPanel& panel = model.pages[0].panels[0];
    EXPECT_EQ(model.pages[0].image, "a");
    EXPECT_EQ(panel.image, "a");
    EXPECT_EQ(panel.buttons[0].image, "ok_name-2");
    EXPECT_EQ(panel.buttons[1].image, "a");
    EXPECT_EQ(panel.buttons[2].image, "a");
}

TEST_F(TalvoRibbonTest, WithoutARibbonDescriptionNothingIsRead)
{
    // An empty document is reported as an invalid configuration at message level, not as an error.
    EXPECT_FALSE(TalvoReadRibbon(wxXmlDocument(), counter, false, model));
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{
                                 {wxLOG_Message, "Fichier de configuration invalide."}}));
    log.clear();
    // The server's text is no message: only the code is shown.
    EXPECT_FALSE(read("<c><main><page label=\"secret\"/></main><ui/></c>"));
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{
                                 {wxLOG_Error, "E424 Noeud delta introuvable"}}));
    EXPECT_TRUE(model.pages.empty());
    EXPECT_EQ(counter, 20000);
}

// velValueScope points velAppDir at a scratch directory for this test. A name resolves to
// img/<name>.png under it, and a missing or empty name falls back to img/a.png.
TEST(TalvoImageFile, AMissingImageGivesA)
{
    velScratchDir dir;
    const velValueScope<wxString> appDir(velAppDir, dir.path());
    const wxString there = dir.write("img/logo.png", "png");
    dir.write("img/a.png", "png");
    EXPECT_EQ(TalvoImageFile("logo"), there);
    EXPECT_EQ(TalvoImageFile("nothere"), dir.path() + "/img/a.png");
    EXPECT_EQ(TalvoImageFile(""), dir.path() + "/img/a.png");
}

TEST(TalvoScripts, OrdinaryCommandsGiveTheExactScripts)
{
    EXPECT_EQ(TalvoPageScript("/a"), "getPage(\"/a\");");
    EXPECT_EQ(TalvoPageScript("/app/clients?id=3&x=1"),
              "getPage(\"/app/clients?id=3\\u0026x=1\");");
    // Three statements: load the dialog if absent, hide every other modal, then toggle this one; a
    // lone "#" is accepted too.
    EXPECT_EQ(TalvoDialogScript("#dlg"),
              "getDialogIfNotExists('#dlg',false); $('.modal').not('#dlg').modal('hide'); "
              "$('#dlg').modal('toggle');");
    EXPECT_EQ(TalvoDialogScript("#"),
              "getDialogIfNotExists('#',false); $('.modal').not('#').modal('hide'); "
              "$('#').modal('toggle');");
    EXPECT_EQ(TalvoDialogScript("#a-B_9"),
              "getDialogIfNotExists('#a-B_9',false); $('.modal').not('#a-B_9').modal('hide'); "
              "$('#a-B_9').modal('toggle');");
    // true gives hideBanner and false gives showBanner.
    EXPECT_EQ(TalvoBannerScript(true), "hideBanner();");
    EXPECT_EQ(TalvoBannerScript(false), "showBanner();");
}

TEST(TalvoScripts, HostilePathsStayInsideTheirString)
{
    struct Case
    {
        wxString path;
        wxString script;
    };
    const Case cases[] = {
        {"/x\");evil();//", "getPage(\"/x\\\");evil();//\");"},
        {"/x\nevil()", "getPage(\"/x\\nevil()\");"},
        {L"/x\r\u2028\u2029", "getPage(\"/x\\r\\u2028\\u2029\");"},
        {"/</script><script>evil()</script>",
         "getPage(\"/\\u003c/script\\u003e\\u003cscript\\u003eevil()\\u003c/script\\u003e\");"},
        {"/x\\\");evil();//", "getPage(\"/x\\\\\\\");evil();//\");"},
        {"/x');evil();//", "getPage(\"/x\\');evil();//\");"},
        {wxString("/x\tz") + wxUniChar(0), "getPage(\"/x\\u0009z\\u0000\");"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TalvoPageScript(c.path), c.script) << c.path;
}

// Rejected ids include a quote, a space, a missing or doubled #, an empty id, a newline, a dot and
// a non-ASCII letter, while "#a-B_9" shows that letters, digits, - and _ pass. A rejected id gives
// an empty script, so nothing is run.
TEST(TalvoScripts, OnlyPlainDialogIdentifiersRunAScript)
{
    for (const wxString& id : {wxString("#a'),alert(1)//"), wxString("#a b"), wxString("dlg"),
                               wxString(""), wxString("#a\n"), wxString("#x.y"),
                               wxString(L"#\u00e9"), wxString("##")})
    {
        EXPECT_FALSE(TalvoIsDialogId(id)) << id;
        EXPECT_EQ(TalvoDialogScript(id), "") << id;
    }
    EXPECT_TRUE(TalvoIsDialogId("#"));
}

// The path is appended to the base as given, and an empty path yields the base alone;
// velHelpManualPath is the manual's path on the server.
TEST(TalvoScripts, TheServersAddressesAreTheBaseAndThePath)
{
    EXPECT_EQ(TalvoServerUrl("http://127.0.0.1:8080", ""), "http://127.0.0.1:8080");
    EXPECT_EQ(TalvoServerUrl("http://127.0.0.1:8080", "/a"), "http://127.0.0.1:8080/a");
    EXPECT_EQ(TalvoServerUrl("https://erp.example.com", velHelpManualPath),
              "https://erp.example.com/bundles/talvoerp/docs/manuel/prise_en_main.pdf");
}
} // namespace
