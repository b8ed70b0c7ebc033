// The main window's commands by name, over a target that records what it is asked.
#include "velCommands.h"

#include "velGlobals.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class velRecordingTarget : public velCommandTarget
{
public:
    std::vector<std::string> calls;
    bool realised = true;
    bool forecast = false;
    bool typingStored = true; // what commitTyping answers

    bool hasCompta(bool prevision) const override { return prevision ? forecast : realised; }
    bool commitTyping() override
    {
        calls.push_back("commitTyping");
        return typingStored;
    }

#define VEL_RECORD(method)                                                                       \
    void method() override { calls.push_back(#method); }
    VEL_RECORD(clicMooveLeftBtn)
    VEL_RECORD(clicMooveRightBtn)
    VEL_RECORD(clicZoomPlusBtn)
    VEL_RECORD(clicZoomMoinsBtn)
    VEL_RECORD(clicUpdateBtn)
    VEL_RECORD(clicCloseBtn)
    VEL_RECORD(clicCloseAllBtn)
    VEL_RECORD(clicUpBtn)
    VEL_RECORD(clicDownBtn)
    VEL_RECORD(clicPrecBtn)
    VEL_RECORD(clicSuivBtn)
    VEL_RECORD(clicPropertiesBtn)
    VEL_RECORD(clicShowRightPanelBtn)
    VEL_RECORD(clicAccountsBtn)
    VEL_RECORD(clicDeleteBtn)
    VEL_RECORD(clicCtrePassBtn)
    VEL_RECORD(clicCutBtn)
    VEL_RECORD(clicCopyBtn)
    VEL_RECORD(clicPasteBtn)
    VEL_RECORD(clicSourceBtn)
    VEL_RECORD(clicPrintPreviewBtn)
    VEL_RECORD(clicShowHideMenuBarBtn)
    VEL_RECORD(clicPutInstanceBtn)
    VEL_RECORD(clicNewBtn)
    VEL_RECORD(clicOpenBtn)
    VEL_RECORD(clicSearchDocumentBtn)
    VEL_RECORD(clicAboutBtn)
    VEL_RECORD(clicSupportBtn)
    VEL_RECORD(clicHelpBtn)
    VEL_RECORD(onInfo)
    VEL_RECORD(clicSetPlanBtn)
    VEL_RECORD(clicPreviewPlanBtn)
    VEL_RECORD(clicPrintPlanBtn)
    VEL_RECORD(clicCalcBtn)
    VEL_RECORD(setCurrentSystem)
    VEL_RECORD(clicExportBtn)
    VEL_RECORD(clicSkinBtn)
    VEL_RECORD(clicImportPlanBtn)
    VEL_RECORD(clicImportBalanceBtn)
    VEL_RECORD(saveDocument)
    VEL_RECORD(saveDocumentAs)
    VEL_RECORD(clicWriteSigBtn)
    VEL_RECORD(clicClearSigBtn)
    VEL_RECORD(peupler)
    VEL_RECORD(eprouver)
    VEL_RECORD(clicDemoBtn)
    VEL_RECORD(clicControlBtn)
    VEL_RECORD(clicCheckJournalBtn)
    VEL_RECORD(clicNewJournalBtn)
    VEL_RECORD(clicRenameJournalBtn)
    VEL_RECORD(clicDeleteJournalBtn)
    VEL_RECORD(editFirstBalance)
    VEL_RECORD(saisirPiece)
    VEL_RECORD(listeSaisies)
#undef VEL_RECORD

    void clicPrintBtn(bool toPdf) override
    {
        calls.push_back(toPdf ? "clicPrintBtn(pdf)" : "clicPrintBtn");
    }
    void showDeltaPage(const wxString& name, const wxString& label) override
    {
        record("showDeltaPage", name, label);
    }
#define VEL_RECORD_PAGE(method)                                                                  \
    void method(const wxString& caption, bool askPeriod) override                                \
    {                                                                                            \
        record(#method, caption, askPeriod ? "ask" : "now");                                     \
    }
    VEL_RECORD_PAGE(openJrn)
    VEL_RECORD_PAGE(openGL)
    VEL_RECORD_PAGE(openBal)
    VEL_RECORD_PAGE(openBalAge)
    VEL_RECORD_PAGE(openLiasse)
#undef VEL_RECORD_PAGE
    void importEcritures(const wxString& source) override
    {
        calls.push_back("importEcritures(" + source.ToStdString() + ")");
    }

private:
    void record(const char* method, const wxString& first, const wxString& second)
    {
        calls.push_back(std::string(method) + "(" + first.ToStdString() + ","
                        + second.ToStdString() + ")");
    }
};

struct velDispatchCase
{
    const char* name;
    const char* call; // "" when nothing runs
    bool gated;
};

// Every name the dispatcher tries, in its order, then names that run nothing.
const velDispatchCase velTestedNames[] = {
    {"CONTEXT_MOOVE_LEFT", "clicMooveLeftBtn", false},
    {"CONTEXT_MOOVE_RIGHT", "clicMooveRightBtn", false},
    {"CONTEXT_ZOOM_PLUS", "clicZoomPlusBtn", false},
    {"CONTEXT_ZOOM_MOINS", "clicZoomMoinsBtn", false},
    {"CONTEXT_UPDATE", "clicUpdateBtn", false},
    {"CONTEXT_CLOSE", "clicCloseBtn", false},
    {"CONTEXT_CLOSE_ALL", "clicCloseAllBtn", false},
    {"CONTEXT_UP", "clicUpBtn", false},
    {"CONTEXT_DOWN", "clicDownBtn", false},
    {"CONTEXT_PREC", "clicPrecBtn", false},
    {"CONTEXT_SUIV", "clicSuivBtn", false},
    {"SHOW_HIDE_MENUBAR", "clicShowHideMenuBarBtn", false},
    {"PUT_INSTANCE", "clicPutInstanceBtn", false},
    {"NEW", "clicNewBtn", false},
    {"OPEN", "clicOpenBtn", false},
    {"WRITE_SIG", "clicWriteSigBtn", false},
    {"CLEAR_SIG", "clicClearSigBtn", false},
    {"PEUPLER", "peupler", false},
    {"EPROUVER", "eprouver", false},
    {"PRINTING", "clicPrintBtn", false},
    {"SEARCH_DOCUMENT", "clicSearchDocumentBtn", false},
    {"PROPERTIES", "clicPropertiesBtn", false},
    {"SHOW_RIGHT_PANEL", "clicShowRightPanelBtn", false},
    {"ACCOUNTS", "clicAccountsBtn", false},
    {"DELETE", "clicDeleteBtn", false},
    {"CTRE_PASS", "clicCtrePassBtn", false},
    {"VEL", "clicAboutBtn", false},
    {"SUPPORT", "clicSupportBtn", false},
    {"wxID_HELP", "clicHelpBtn", false},
    {"DEMO", "clicDemoBtn", false},
    {"INFO", "onInfo", false},
    {"CUT", "clicCutBtn", false},
    {"COPY", "clicCopyBtn", false},
    {"PASTE", "clicPasteBtn", false},
    {"SOURCE", "clicSourceBtn", false},
    {"DEV", "", false},
    {"SET_PLAN", "clicSetPlanBtn", false},
    {"PREVIEW_PLAN", "clicPreviewPlanBtn", false},
    {"PRINT_PLAN", "clicPrintPlanBtn", false},
    {"CALC", "clicCalcBtn", false},
    {"CONTROL", "clicControlBtn", false},
    {"CHANGE_SYSTEM", "setCurrentSystem", false},
    {"EXPORT", "clicExportBtn", false},
    {"IMMO", "", false},
    {"SKIN", "clicSkinBtn", false},
    {"IMPORT_PLAN", "clicImportPlanBtn", false},
    {"IMPORT_BALANCE", "clicImportBalanceBtn", false},
    {"SETUP_EVENTS", "", false},
    {"NEW_JOURNAL", "clicNewJournalBtn", true},
    {"RENAME_JOURNAL", "clicRenameJournalBtn", true},
    {"DELETE_JOURNAL", "clicDeleteJournalBtn", true},
    {"CHECK_JOURNAL", "clicCheckJournalBtn", false},
    {"PRINT", "clicPrintBtn", false},
    {"PRINT_PREVIEW", "clicPrintPreviewBtn", false},
    {"PAGE_SETUP", "clicPrintBtn(pdf)", false},
    {"SAVE", "saveDocument", false},
    {"SAVEAS", "saveDocumentAs", false},
    {"FTP_DOCS", "", false},
    {"DB_DOCS", "", false},
    {"FIRST_BALANCE", "editFirstBalance", true},
    {"VIEW_JRN", "openJrn(Label,now)", true},
    {"VIEW_GL", "openGL(Label,now)", true},
    {"GL_BUTTON", "openGL(Label,ask)", true},
    {"VIEW_BAL", "openBal(Label,now)", true},
    {"BALANCE_BUTTON", "openBal(Label,ask)", true},
    {"VIEW_BAL_AGE", "openBalAge(Label,now)", true},
    {"AGED_BALANCE_BUTTON", "openBalAge(Label,ask)", true},
    {"VIEW_LIASSE", "openLiasse(Label,now)", true},
    {"SAISIR_PIECE", "saisirPiece", true},
    {"MES_SAISIES", "listeSaisies", true},
    {"IMPORT_ECRITURES", "importEcritures(velmora)", true},
    {"IMPORT_ECRITURES_PERFECTO", "importEcritures(perfecto)", true},
    {"IMPORT_ECRITURES_CCMX", "importEcritures(ccmx)", true},
};

class velCommands : public testing::Test
{
protected:
    velTestLog log;
    velValueScope<wxString> module{velModuleName, "compta-gene"};
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velRecordingTarget target;
};

TEST_F(velCommands, TableTriesTheNamesInOrder)
{
    std::vector<std::string> names;
    for (const velCommand& command : velCommandTable())
        names.push_back(command.name);
    std::vector<std::string> expected;
    for (const velDispatchCase& c : velTestedNames)
        expected.push_back(c.name);
    EXPECT_EQ(names, expected);
}

TEST_F(velCommands, EachNameRunsItsHandlerWithItsArguments)
{
    for (const velDispatchCase& c : velTestedNames)
    {
        target.calls.clear();
        log.clear();
        EXPECT_TRUE(velRunCommand(target, c.name, "Label")) << c.name;
        const wxString name(c.name);
        const bool missing = name == "DEV" || name == "IMMO" || name == "SETUP_EVENTS";
        std::vector<std::string> expected;
        if (!missing)
            expected.push_back("commitTyping");
        if (*c.call)
            expected.push_back(c.call);
        EXPECT_EQ(target.calls, expected) << c.name;
        if (missing)
            EXPECT_EQ(log.records(), (std::vector<velLogRecord>{
                                         {wxLOG_Message, "Fonction non disponible, id: " + name}}));
        else
            EXPECT_TRUE(log.records().empty()) << c.name;
    }
}

// A field that refuses its typing stops every command that runs, before it runs; the names
// that only say they are missing never ask.
TEST_F(velCommands, RefusedTypingStopsEveryCommand)
{
    target.typingStored = false;
    for (const velDispatchCase& c : velTestedNames)
    {
        target.calls.clear();
        EXPECT_TRUE(velRunCommand(target, c.name, "Label")) << c.name;
        const wxString name(c.name);
        if (name == "DEV" || name == "IMMO" || name == "SETUP_EVENTS")
            EXPECT_TRUE(target.calls.empty()) << c.name;
        else
            EXPECT_EQ(target.calls, std::vector<std::string>{"commitTyping"}) << c.name;
    }
    target.calls.clear();
    EXPECT_TRUE(velRunCommand(target, "/x", "Label"));
    EXPECT_EQ(target.calls, std::vector<std::string>{"commitTyping"});
}

TEST_F(velCommands, TheRefusedTypingIsToldWithTheFieldAndTheText)
{
    velTranslations["\"%s\" typed in the field \"%s\" cannot be stored, so the command was "
                    "stopped. Correct it, or drop it: Escape in the field, or emptying it, "
                    "brings back the stored value."] =
        wxS("« %s » saisi dans le champ « %s » ne peut pas être enregistré.");
    velTellRefusedTyping("Compte", "99%s");
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{
                  {wxLOG_Warning, wxS("« 99%s » saisi dans le champ « Compte » ne peut pas être "
                                      "enregistré.")}}));
}

TEST_F(velCommands, OtherNamesRunNothing)
{
    struct Case
    {
        const char* name;
        bool ran;
        const char* call;
    };
    const Case cases[] = {
        {"UNDO", false, nullptr},
        {"REDO", false, nullptr},
        {"HELP", false, nullptr},
        {"save", false, nullptr},     // names match exactly
        {"VIEW_GL ", false, nullptr},
        {"", false, nullptr},
        {"%s%s%n", false, nullptr},
        {"/x", true, "showDeltaPage(/x,Label)"},
        {"/DEV", true, "showDeltaPage(/DEV,Label)"},
    };
    for (const Case& c : cases)
    {
        target.calls.clear();
        EXPECT_EQ(velRunCommand(target, c.name, "Label"), c.ran) << c.name;
        const std::vector<std::string> expected =
            c.call ? std::vector<std::string>{"commitTyping", c.call} : std::vector<std::string>{};
        EXPECT_EQ(target.calls, expected) << c.name;
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velCommands, GatedNamesWithTheGateClosedOnlySaySo)
{
    velTranslations["Please switch to accounting mode en try again."] =
        wxS("Passez en mode comptable et réessayez.");
    target.realised = false;
    for (const velDispatchCase& c : velTestedNames)
    {
        if (!c.gated)
            continue;
        target.calls.clear();
        log.clear();
        EXPECT_TRUE(velRunCommand(target, c.name, "Label")) << c.name;
        EXPECT_TRUE(target.calls.empty()) << c.name;
        const velLogRecord said{wxLOG_Message, wxS("Passez en mode comptable et réessayez.")};
        EXPECT_EQ(log.records(), std::vector<velLogRecord>{said})
            << c.name;
    }
}

TEST_F(velCommands, GateOpensOnTheModuleOfTheCurrentName)
{
    struct Case
    {
        const char* moduleName;
        bool realised;
        bool forecast;
        int opens; // -1 closed, 0 realised, 1 forecast
    };
    const Case cases[] = {
        {"compta-gene", true, false, 0},  {"compta-gene", true, true, 0},
        {"compta-gene", false, true, -1}, {"compta-gene", false, false, -1},
        {"compta-prev", true, true, 1},   {"compta-prev", true, false, -1},
        {"compta-prev", false, true, 1},  {"", true, true, -1},
        {"Compta-gene", true, true, -1},  {"ERP", true, true, -1},
    };
    for (const Case& c : cases)
    {
        velModuleName = c.moduleName;
        target.realised = c.realised;
        target.forecast = c.forecast;
        log.clear();
        bool forecast = false;
        const bool open = velCommandGate(target, "velFrame::openGL", &forecast);
        EXPECT_EQ(open ? int(forecast) : -1, c.opens) << c.moduleName << c.realised << c.forecast;
        EXPECT_EQ(log.records().size(), open ? 0u : 1u) << c.moduleName;
    }
}

TEST_F(velCommands, FixedIdsAndAcceleratorsAreTheWindowsTables)
{
    std::vector<std::pair<int, std::string>> names;
    for (const auto* list : {&velFixedCommandsBeforeKeys(), &velFixedCommandsAfterKeys()})
        for (const velFixedCommand& command : *list)
            names.emplace_back(command.id, command.name);
    const std::vector<std::pair<int, std::string>> expected = {
        {2111, "NEW"},          {2112, "OPEN"},
        {2113, "SAVE"},         {2188, "SAVEAS"},
        {2134, "PRINT"},        {2129, "COPY"},
        {2128, "CUT"},          {2130, "PASTE"},
        {2114, "UNDO"},         {2115, "REDO"},
        {2132, "CTRE_PASS"},    {2131, "DELETE"},
        {5009, "HELP"},         {2164, "SHOW_HIDE_MENUBAR"},
        {2178, "CONTEXT_ZOOM_PLUS"}, {2179, "CONTEXT_ZOOM_MOINS"},
        {2181, "CONTEXT_CLOSE"}, {2182, "CONTEXT_CLOSE_ALL"},
        {2185, "CONTEXT_PREC"}, {2186, "CONTEXT_SUIV"},
        {2187, "SAVE"},         {2188, "SAVEAS"},
        {2136, "PAGE_SETUP"},   {2180, "CONTEXT_UPDATE"},
        {2106, "VIEW_JRN"},     {2107, "MES_SAISIES"},
    };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(velFixedCommandsBeforeKeys().size(), 18u);

    std::vector<std::vector<int>> keys;
    for (const velAcceleratorKey& key : velAcceleratorKeys())
        keys.push_back({key.flags, key.keyCode, key.id});
    const std::vector<std::vector<int>> expectedKeys = {
        {2, 78, 2111},  {2, 79, 2112},  {2, 83, 2187},  {6, 83, 2188},  {2, 80, 2134},
        {2, 67, 2129},  {2, 88, 2128},  {2, 86, 2130},  {2, 90, 2114},  {2, 89, 2115},
        {4, 127, 2132}, {0, 127, 2131}, {0, 340, 5009}, {2, 77, 2164},  {2, 315, 2178},
        {2, 317, 2179}, {2, 87, 2181},  {6, 87, 2182},
    };
    EXPECT_EQ(keys, expectedKeys);
}

TEST_F(velCommands, TextEditingKeysAreTheEditingCommands)
{
    std::vector<int> editing;
    for (const velAcceleratorKey& key : velAcceleratorKeys())
        if (velIsTextEditingCommand(key.id))
            editing.push_back(key.id);
    // Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Shift+Delete, Delete.
    EXPECT_EQ(editing, (std::vector<int>{2129, 2128, 2130, 2114, 2132, 2131}));
}

TEST(velFindFlags, DialogOptionsBecomeWebViewFlags)
{
    struct Case
    {
        int dialog;
        int webView;
    };
    // Dialog: 1 down, 2 whole word, 4 match case. Web view: 2 word, 4 case, 16 backwards.
    const Case cases[] = {
        {1, 0}, {0, 16}, {1 | 2, 2}, {1 | 4, 4}, {2 | 4, 16 | 2 | 4}, {1 | 2 | 4, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velFindFlags(c.dialog), c.webView) << c.dialog;
}
} // namespace
