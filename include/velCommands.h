// The main window's commands by name: what each name runs, in the order the names are tried,
// and the fixed command ids with their accelerators. The window implements the target; the
// table needs no window, so it is checked over a recording target.
#pragma once

#include <wx/string.h>

#include <vector>

/// What a command name runs. The main window implements every operation.
class velCommandTarget
{
public:
    /// Whether the forecast (true) or realised (false) accounting module exists.
    virtual bool hasCompta(bool forecast) const = 0;
    /// Stores what is still being typed in the window's fields, as Enter would; false, the
    /// user told, when a field refuses its text.
    virtual bool commitTyping() = 0;

    // Page commands, on the current page of the centre notebook.
    virtual void clicMooveLeftBtn() = 0;
    virtual void clicMooveRightBtn() = 0;
    virtual void clicZoomPlusBtn() = 0;
    virtual void clicZoomMoinsBtn() = 0;
    virtual void clicUpdateBtn() = 0;
    virtual void clicCloseBtn() = 0;
    virtual void clicCloseAllBtn() = 0;
    virtual void clicUpBtn() = 0;
    virtual void clicDownBtn() = 0;
    virtual void clicPrecBtn() = 0;
    virtual void clicSuivBtn() = 0;
    virtual void clicPrintBtn(bool toPdf) = 0;
    virtual void clicPropertiesBtn() = 0;
    virtual void clicShowRightPanelBtn() = 0;
    virtual void clicAccountsBtn() = 0;
    virtual void clicDeleteBtn() = 0;
    virtual void clicCtrePassBtn() = 0;
    virtual void clicCutBtn() = 0;
    virtual void clicCopyBtn() = 0;
    virtual void clicPasteBtn() = 0;
    virtual void clicSourceBtn() = 0;
    virtual void clicPrintPreviewBtn() = 0;

    // Document, window and process commands.
    virtual void clicShowHideMenuBarBtn() = 0;
    virtual void clicPutInstanceBtn() = 0;
    virtual void clicNewBtn() = 0;
    virtual void clicOpenBtn() = 0;
    virtual void clicSearchDocumentBtn() = 0;
    virtual void clicAboutBtn() = 0;
    virtual void clicSupportBtn() = 0;
    virtual void clicHelpBtn() = 0;
    virtual void onInfo() = 0;
    virtual void clicSetPlanBtn() = 0;
    virtual void clicPreviewPlanBtn() = 0;
    virtual void clicPrintPlanBtn() = 0;
    virtual void clicCalcBtn() = 0;
    virtual void setCurrentSystem() = 0;
    virtual void clicExportBtn() = 0;
    virtual void clicSkinBtn() = 0;
    virtual void clicImportPlanBtn() = 0;
    virtual void clicImportBalanceBtn() = 0;
    virtual void saveDocument() = 0;
    virtual void saveDocumentAs() = 0;
    /// A command whose name begins with "/": a web page of that name.
    virtual void showDeltaPage(const wxString& name, const wxString& label) = 0;

    // Accounting, journal and SIG commands.
    virtual void clicWriteSigBtn() = 0;
    virtual void clicClearSigBtn() = 0;
    virtual void peupler() = 0;
    virtual void eprouver() = 0;
    virtual void clicDemoBtn() = 0;
    virtual void clicControlBtn() = 0;
    virtual void clicCheckJournalBtn() = 0;
    virtual void clicNewJournalBtn() = 0;
    virtual void clicRenameJournalBtn() = 0;
    virtual void clicDeleteJournalBtn() = 0;
    virtual void editFirstBalance() = 0;
    virtual void openJrn(const wxString& caption, bool askPeriod) = 0;
    virtual void openGL(const wxString& caption, bool askPeriod) = 0;
    virtual void openBal(const wxString& caption, bool askPeriod) = 0;
    virtual void openBalAge(const wxString& caption, bool askPeriod) = 0;
    virtual void openLiasse(const wxString& caption, bool askPeriod) = 0;
    virtual void saisirPiece() = 0;
    virtual void listeSaisies() = 0;
    virtual void importEcritures(const wxString& source) = 0;

protected:
    ~velCommandTarget() = default;
};

/// One name the dispatcher tries: gated commands need an open accounting module.
struct velCommand
{
    const char* name;
    bool gated;
    /// The function named in the gate's message.
    const char* handler;
    void (*run)(velCommandTarget& target, const wxString& label);
};

/// The names in the order they are tried.
const std::vector<velCommand>& velCommandTable();

/// Runs the command of the name with the label of its control: a name beginning with "/" is a
/// web page; a gated command with no open module logs the message instead. A command that
/// saves, closes or shows, prints or exports a report first commits what is being typed, and
/// does not run when that is refused. True when the name ran something (the gate's message and
/// a refused typing included); false for an empty or unknown name.
bool velRunCommand(velCommandTarget& target, const wxString& name, const wxString& label);

/// The module gate: the forecast flag of the module that the current module name designates,
/// when it exists; else logs "Please switch to accounting mode en try again." (translated) as
/// coming from the function and answers false.
bool velCommandGate(const velCommandTarget& target, const char* function, bool* forecast);

/// A fixed command id and its name, in the order the window writes them.
struct velFixedCommand
{
    int id;
    const char* name;
};
/// The first names, written before the accelerators are installed, then the rest.
const std::vector<velFixedCommand>& velFixedCommandsBeforeKeys();
const std::vector<velFixedCommand>& velFixedCommandsAfterKeys();

/// An accelerator: modifier flags (2 Ctrl, 4 Shift), key code, command id.
struct velAcceleratorKey
{
    int flags;
    int keyCode;
    int id;
};
const std::vector<velAcceleratorKey>& velAcceleratorKeys();

/// Tells the user (a warning) that the text typed in the field cannot be stored, that the
/// command stopped, and how to drop the typing; emptiedClears: an emptied field holds no value.
void velTellRefusedTyping(const wxString& field, const wxString& text, bool emptiedClears = false);

/// The ids of the keys that edit a text: with the focus in a text field they act there.
bool velIsTextEditingCommand(int id);

/// The find dialog's options (1 down, 2 whole word, 4 match case) as web-view find flags
/// (2 entire word, 4 match case, 16 backwards).
int velFindFlags(int dialogFlags);
