// How the process starts: the way in chosen by the first argument, the command line that the
// wx side parses, and the name and content of a new document.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxCmdLineParser;
class velSystem;
struct velReplaceQuestion;
struct velSaveQuestions;

/// The result of the wizard's Qt event loop that means: go on to the wx side.
constexpr int velWizardGoOn = 10;

/// The ways in, chosen by the first argument compared exactly (case-sensitive, whole text).
enum class velWayIn
{
    wizard,      // no argument: the wizard from its first page
    newDocument, // "new": the wizard on its new-document page, then the save dialog
    open,        // "open": no wizard, the open dialog
    client,      // "client": no wizard, the web ERP shell
    path         // anything else: no wizard; the document comes from the command line
};

/// The way in of the process's argument vector.
velWayIn velWayInOf(int argc, const char* const* argv);
/// Sets the start-up flags of the way in: velNewDocument, or velOpenDocument and velLaunch, or
/// velLaunch; "client" clears velOffLine.
void velApplyWayIn(velWayIn way);
/// Whether the way in runs the start-up wizard.
bool velWayInShowsWizard(velWayIn way);
/// Whether the wx side starts after the wizard's loop ended with this result (or velLaunch).
bool velStartsAfterWizard(int loopResult);

/// The canonical name of the system language (such as fr_FR); "" when the toolkit cannot name it.
wxString velSystemLanguageName();

/// The working folder when the process started: fixed at the first call, which the process
/// entry makes before anything changes the working folder.
wxString velStartingFolder();

/// Names the system's own zone file in TZ when TZ is unset: the same zone, but the C library
/// then keeps it instead of checking the file at every local-time conversion (which made
/// reading dates several times slower).
void velKeepLocalTimeZone();

/// Declares, after the toolkit's own, the six optional parameters and the six switches.
void velDeclareCommandLine(wxCmdLineParser& parser);
/// The file parameters of a parsed command line: every parameter but "new" and "open", in order,
/// a relative one behind the folder (the folder the user started from), left unnormalised.
wxArrayString velCommandLineFiles(const wxCmdLineParser& parser, const wxString& folder);

/// The filter of the new-document and open dialogs: ".kadu" first, then ".vel".
wxString velDocumentDialogFilter();
/// The folder a file dialog opens in, for a document at that path ("" for none): the
/// document's folder, else the user's documents folder, else the home folder; each as the
/// system resolves it, links and ".." followed. A folder that does not exist, or is velAppDir
/// or lies inside it, is passed over.
wxString velFileDialogFolderFor(const wxString& documentPath);
/// The name a new document is written to: the chosen one, followed by the selected filter's
/// suffix (0 ".kadu", else ".vel") unless it ends with either, dot included, in any case.
wxString velNewDocumentTarget(const wxString& chosen, int filterIndex);
/// The path of the chosen model's "template.xml" under the instances folder; "" when the
/// framework names no installed model.
wxString velModelTemplatePath(const velSystem& system, const wxString& instancesDir);
/// Writes a new document from the chosen model's "template.xml" to the target. False (logged
/// at the error level) without writing anything when the model is not installed, or its
/// template is missing, unreadable or no XML, or the target cannot be written.
bool velWriteNewDocument(const velSystem& system, const wxString& instancesDir,
                         const wxString& target);
/// The same after the question that a file dialog asked about replacing the target: a file
/// changed since is written over only when questions.changed says so (false, unlogged, when it
/// says no).
bool velWriteNewDocument(const velSystem& system, const wxString& instancesDir,
                         const wxString& target, const velReplaceQuestion& question,
                         const velSaveQuestions& questions);
