/*
 * Maps command names to actions on a velCommandTarget, and maps numeric command ids to names and
 * keyboard shortcuts. velRunCommand looks a name up in velCommandTable. Before running anything it
 * refuses names listed as not available, checks the accounting mode of gated commands through
 * velCommandGate, and calls commitTyping. The fixed-command lists and velAcceleratorKeys share the
 * same numeric ids, which tie each shortcut to its command name. velTellRefusedTyping warns the
 * user when commitTyping has stopped a command.
 */
#include "velCommands.h"

#include "velGlobals.h"
#include "velTranslate.h"

#include <wx/log.h>

namespace
{
using T = velCommandTarget;
using L = const wxString&;

// A command that is named only to say it is missing.
void velNotAvailable(T&, L) {}

// Each name here also appears in the table with velNotAvailable. velRunCommand checks this list
// only after a name has matched a table entry, so a name listed here but absent from the table
// would make it return false.
const char* const velNotAvailableNames[] = {"DEV", "IMMO", "SETUP_EVENTS"};

// Linear, case-sensitive comparison against the three names.
bool velIsNotAvailable(const wxString& name)
{
    for (const char* known : velNotAvailableNames)
        if (name == known)
            return true;
    return false;
}
} // namespace

// Built once, on the first call, and shared afterwards. Each entry holds a name, whether the mode
// gate applies, the function name used as the source of gate messages, and the action. Only the
// open* actions use the label. Pairs such as VIEW_GL and GL_BUTTON differ only in the bool passed
// to the same method. FTP_DOCS and DB_DOCS do nothing, but still cause commitTyping to run.
const std::vector<velCommand>& velCommandTable()
{
    static const std::vector<velCommand> table = {
        {"CONTEXT_MOOVE_LEFT", false, "", [](T& t, L) { t.clicMooveLeftBtn(); }},
        {"CONTEXT_MOOVE_RIGHT", false, "", [](T& t, L) { t.clicMooveRightBtn(); }},
        {"CONTEXT_ZOOM_PLUS", false, "", [](T& t, L) { t.clicZoomPlusBtn(); }},
        {"CONTEXT_ZOOM_MOINS", false, "", [](T& t, L) { t.clicZoomMoinsBtn(); }},
        {"CONTEXT_UPDATE", false, "", [](T& t, L) { t.clicUpdateBtn(); }},
        {"CONTEXT_CLOSE", false, "", [](T& t, L) { t.clicCloseBtn(); }},
        {"CONTEXT_CLOSE_ALL", false, "", [](T& t, L) { t.clicCloseAllBtn(); }},
        {"CONTEXT_UP", false, "", [](T& t, L) { t.clicUpBtn(); }},
        {"CONTEXT_DOWN", false, "", [](T& t, L) { t.clicDownBtn(); }},
        {"CONTEXT_PREC", false, "", [](T& t, L) { t.clicPrecBtn(); }},
        {"CONTEXT_SUIV", false, "", [](T& t, L) { t.clicSuivBtn(); }},
        {"SHOW_HIDE_MENUBAR", false, "", [](T& t, L) { t.clicShowHideMenuBarBtn(); }},
        {"PUT_INSTANCE", false, "", [](T& t, L) { t.clicPutInstanceBtn(); }},
        {"NEW", false, "", [](T& t, L) { t.clicNewBtn(); }},
        {"OPEN", false, "", [](T& t, L) { t.clicOpenBtn(); }},
        {"WRITE_SIG", false, "", [](T& t, L) { t.clicWriteSigBtn(); }},
        {"CLEAR_SIG", false, "", [](T& t, L) { t.clicClearSigBtn(); }},
        {"PEUPLER", false, "", [](T& t, L) { t.peupler(); }},
        {"EPROUVER", false, "", [](T& t, L) { t.eprouver(); }},
        {"PRINTING", false, "", [](T& t, L) { t.clicPrintBtn(false); }},
        {"SEARCH_DOCUMENT", false, "", [](T& t, L) { t.clicSearchDocumentBtn(); }},
        {"PROPERTIES", false, "", [](T& t, L) { t.clicPropertiesBtn(); }},
        {"SHOW_RIGHT_PANEL", false, "", [](T& t, L) { t.clicShowRightPanelBtn(); }},
        {"ACCOUNTS", false, "", [](T& t, L) { t.clicAccountsBtn(); }},
        {"DELETE", false, "", [](T& t, L) { t.clicDeleteBtn(); }},
        {"CTRE_PASS", false, "", [](T& t, L) { t.clicCtrePassBtn(); }},
        {"VEL", false, "", [](T& t, L) { t.clicAboutBtn(); }},
        {"SUPPORT", false, "", [](T& t, L) { t.clicSupportBtn(); }},
        {"wxID_HELP", false, "", [](T& t, L) { t.clicHelpBtn(); }},
        {"DEMO", false, "", [](T& t, L) { t.clicDemoBtn(); }},
        {"INFO", false, "", [](T& t, L) { t.onInfo(); }},
        {"CUT", false, "", [](T& t, L) { t.clicCutBtn(); }},
        {"COPY", false, "", [](T& t, L) { t.clicCopyBtn(); }},
        {"PASTE", false, "", [](T& t, L) { t.clicPasteBtn(); }},
        {"SOURCE", false, "", [](T& t, L) { t.clicSourceBtn(); }},
        {"DEV", false, "", velNotAvailable},
        {"SET_PLAN", false, "", [](T& t, L) { t.clicSetPlanBtn(); }},
        {"PREVIEW_PLAN", false, "", [](T& t, L) { t.clicPreviewPlanBtn(); }},
        {"PRINT_PLAN", false, "", [](T& t, L) { t.clicPrintPlanBtn(); }},
        {"CALC", false, "", [](T& t, L) { t.clicCalcBtn(); }},
        {"CONTROL", false, "", [](T& t, L) { t.clicControlBtn(); }},
        {"CHANGE_SYSTEM", false, "", [](T& t, L) { t.setCurrentSystem(); }},
        {"EXPORT", false, "", [](T& t, L) { t.clicExportBtn(); }},
        {"IMMO", false, "", velNotAvailable},
        {"SKIN", false, "", [](T& t, L) { t.clicSkinBtn(); }},
        {"IMPORT_PLAN", false, "", [](T& t, L) { t.clicImportPlanBtn(); }},
        {"IMPORT_BALANCE", false, "", [](T& t, L) { t.clicImportBalanceBtn(); }},
        {"SETUP_EVENTS", false, "", velNotAvailable},
        {"NEW_JOURNAL", true, "velFrame::clicNewJournalBtn",
         [](T& t, L) { t.clicNewJournalBtn(); }},
        {"RENAME_JOURNAL", true, "velFrame::clicRenameJournalBtn",
         [](T& t, L) { t.clicRenameJournalBtn(); }},
        {"DELETE_JOURNAL", true, "velFrame::clicDeleteJournalBtn",
         [](T& t, L) { t.clicDeleteJournalBtn(); }},
        {"CHECK_JOURNAL", false, "", [](T& t, L) { t.clicCheckJournalBtn(); }},
        {"PRINT", false, "", [](T& t, L) { t.clicPrintBtn(false); }},
        {"PRINT_PREVIEW", false, "", [](T& t, L) { t.clicPrintPreviewBtn(); }},
        {"PAGE_SETUP", false, "", [](T& t, L) { t.clicPrintBtn(true); }},
        {"SAVE", false, "", [](T& t, L) { t.saveDocument(); }},
        {"SAVEAS", false, "", [](T& t, L) { t.saveDocumentAs(); }},
        {"FTP_DOCS", false, "", [](T&, L) {}},
        {"DB_DOCS", false, "", [](T&, L) {}},
        {"FIRST_BALANCE", true, "velFrame::editFirstBalance",
         [](T& t, L) { t.editFirstBalance(); }},
        {"VIEW_JRN", true, "velFrame::openJrn", [](T& t, L l) { t.openJrn(l, false); }},
        {"VIEW_GL", true, "velFrame::openGL", [](T& t, L l) { t.openGL(l, false); }},
        {"GL_BUTTON", true, "velFrame::openGL", [](T& t, L l) { t.openGL(l, true); }},
        {"VIEW_BAL", true, "velFrame::openBal", [](T& t, L l) { t.openBal(l, false); }},
        {"BALANCE_BUTTON", true, "velFrame::openBal", [](T& t, L l) { t.openBal(l, true); }},
        {"VIEW_BAL_AGE", true, "velFrame::openBalAge",
         [](T& t, L l) { t.openBalAge(l, false); }},
        {"AGED_BALANCE_BUTTON", true, "velFrame::openBalAge",
         [](T& t, L l) { t.openBalAge(l, true); }},
        {"VIEW_LIASSE", true, "velFrame::openLiasse", [](T& t, L l) { t.openLiasse(l, false); }},
        {"SAISIR_PIECE", true, "velFrame::saisirPiece", [](T& t, L) { t.saisirPiece(); }},
        {"MES_SAISIES", true, "velFrame::listeSaisies", [](T& t, L) { t.listeSaisies(); }},
        {"IMPORT_ECRITURES", true, "velFrame::importEcritures",
         [](T& t, L) { t.importEcritures("velmora"); }},
        {"IMPORT_ECRITURES_PERFECTO", true, "velFrame::importEcritures",
         [](T& t, L) { t.importEcritures("perfecto"); }},
        {"IMPORT_ECRITURES_CCMX", true, "velFrame::importEcritures",
         [](T& t, L) { t.importEcritures("ccmx"); }},
    };
    return table;
}

// "compta-gene" requires target.hasCompta(false) and sets *forecast to false; "compta-prev"
// requires hasCompta(true) and sets it to true. Any other module, or a failed check, logs a
// message and returns false while leaving *forecast unchanged. forecast must not be null.
bool velCommandGate(const velCommandTarget& target, const char* function, bool* forecast)
{
    if (velModuleName == "compta-gene" && target.hasCompta(false))
        *forecast = false;
    else if (velModuleName == "compta-prev" && target.hasCompta(true))
        *forecast = true;
    else
    {
        // The message is recorded under the gated command's handler name, for example
        // "velFrame::openGL", rather than under this function.
        wxLogger(wxLOG_Message, __FILE__, __LINE__, function, wxLOG_COMPONENT)
            .Log("%s", velTranslate("Please switch to accounting mode en try again."));
        return false;
    }
    return true;
}

// Returns false only for an empty name or a name that is not in the table. A known name returns
// true even when the gate or commitTyping stopped it, so the caller cannot treat it as unknown.
bool velRunCommand(velCommandTarget& target, const wxString& name, const wxString& label)
{
    if (name.empty())
        return false;
    // Every command first stores what is being typed: none reads or rebuilds the entries
    // without it, and a text that cannot be stored stops the command.
    if (name.StartsWith("/"))
    {
        // The delta page opens only if the typing was stored; the name, slash included, is passed
        // on as the page.
        if (target.commitTyping())
            target.showDeltaPage(name, label);
        return true;
    }
    for (const velCommand& command : velCommandTable())
    {
        if (name != command.name)
            continue;
        // Not-available names log a message and return true without running commitTyping.
        if (velIsNotAvailable(name))
        {
            wxLogger(wxLOG_Message, __FILE__, __LINE__, "velFrame::clicBtn", wxLOG_COMPONENT)
                .Log("Fonction non disponible, id: %s", name);
            return true;
        }
        bool forecast = false;
        // Ungated entries skip velCommandGate entirely.
        if (command.gated && !velCommandGate(target, command.handler, &forecast))
            return true;
        if (target.commitTyping())
            command.run(target, label);
        return true;
    }
    return false;
}

// Pairs command ids with names. Some names, such as UNDO, REDO and HELP, have no entry in
// velCommandTable, so velRunCommand returns false for them.
const std::vector<velFixedCommand>& velFixedCommandsBeforeKeys()
{
    static const std::vector<velFixedCommand> names = {
        {2111, "NEW"},
        {2112, "OPEN"},
        {2113, "SAVE"},
        {2188, "SAVEAS"},
        {2134, "PRINT"},
        {2129, "COPY"},
        {2128, "CUT"},
        {2130, "PASTE"},
        {2114, "UNDO"},
        {2115, "REDO"},
        {2132, "CTRE_PASS"},
        {2131, "DELETE"},
        {5009, "HELP"},
        {2164, "SHOW_HIDE_MENUBAR"},
        {2178, "CONTEXT_ZOOM_PLUS"},
        {2179, "CONTEXT_ZOOM_MOINS"},
        {2181, "CONTEXT_CLOSE"},
        {2182, "CONTEXT_CLOSE_ALL"},
    };
    return names;
}

// Further id-to-name pairs, kept apart from those in velFixedCommandsBeforeKeys. Some ids here,
// such as 2187 and 2188, are the ones velAcceleratorKeys binds.
const std::vector<velFixedCommand>& velFixedCommandsAfterKeys()
{
    static const std::vector<velFixedCommand> names = {
        {2185, "CONTEXT_PREC"},
        {2186, "CONTEXT_SUIV"},
        {2187, "SAVE"},
        {2188, "SAVEAS"},
        {2136, "PAGE_SETUP"},
        {2180, "CONTEXT_UPDATE"},
        {2106, "VIEW_JRN"},
        {2107, "MES_SAISIES"},
    };
    return names;
}

// Each entry is flags, key, id, and the id is looked up in the fixed-command lists for its name.
// For example, {6, 'W', 2182} is Ctrl+Shift+W, which velFixedCommandsBeforeKeys names
// CONTEXT_CLOSE_ALL. Ctrl+S uses 2187, named SAVE in velFixedCommandsAfterKeys.
const std::vector<velAcceleratorKey>& velAcceleratorKeys()
{
    // Flags: 2 Ctrl, 4 Shift. Keys: letters by their upper-case code, Delete 127, Up 315,
    // Down 317, F1 340.
    static const std::vector<velAcceleratorKey> keys = {
        {2, 'N', 2111}, {2, 'O', 2112}, {2, 'S', 2187}, {6, 'S', 2188}, {2, 'P', 2134},
        {2, 'C', 2129}, {2, 'X', 2128}, {2, 'V', 2130}, {2, 'Z', 2114}, {2, 'Y', 2115},
        {4, 127, 2132}, {0, 127, 2131}, {0, 340, 5009}, {2, 'M', 2164}, {2, 315, 2178},
        {2, 317, 2179}, {2, 'W', 2181}, {6, 'W', 2182},
    };
    return keys;
}

// emptiedClears chooses which message the user sees. The text argument is passed before the field
// argument because that is the order of the two %s.
void velTellRefusedTyping(const wxString& field, const wxString& text, bool emptiedClears)
{
    if (emptiedClears)
    {
        // TRANSLATORS: the first %s is the text typed, the second the field's name.
        wxLogWarning(velTranslate("\"%s\" typed in the field \"%s\" cannot be stored, so the "
                                  "command was stopped. Correct it, or drop it: Escape in the "
                                  "field brings back the stored date; emptied, the field holds "
                                  "no date."),
                     text, field);
        return;
    }
    // TRANSLATORS: the first %s is the text typed, the second the field's name.
    wxLogWarning(velTranslate("\"%s\" typed in the field \"%s\" cannot be stored, so the command "
                              "was stopped. Correct it, or drop it: Escape in the field, or "
                              "emptying it, brings back the stored value."),
                 text, field);
}

// These are the ids that velAcceleratorKeys binds to the listed keys; for example, 2132 is flag 4
// with key 127.
bool velIsTextEditingCommand(int id)
{
    // Delete, Shift+Delete, Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z.
    switch (id)
    {
    case 2131:
    case 2132:
    case 2128:
    case 2129:
    case 2130:
    case 2114:
        return true;
    default:
        return false;
    }
}

// Bit 1 clear adds 16, and bits 2 and 4 are copied as they are. For example, 0 gives 16, 1 gives
// 0, and 6 gives 2|4|16 = 22.
int velFindFlags(int dialogFlags)
{
    int flags = 0;
    if (!(dialogFlags & 1))
        flags |= 16;
    if (dialogFlags & 2)
        flags |= 2;
    if (dialogFlags & 4)
        flags |= 4;
    return flags;
}
