// The wx application object: prepares the process (paths, instance, working folder, languages,
// settings store) and opens the accounting document, or the web ERP way in.
#pragma once

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/intl.h>

#include <cstdint>
#include <memory>

class velDocManager;
class velNamedLock;
class wxDocTemplate;
class wxHtmlEasyPrinting;
class wxSingleInstanceChecker;

class velProjectApp : public wxApp
{
public:
    velProjectApp();
    ~velProjectApp() override;

    /// False ends the process with -1: a failed command line, a cancelled dialog, a document
    /// that cannot be made or opened, the web ERP way in without a usable server.
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    /// The file parameters of the command line, in order.
    wxArrayString getFiles() const { return m_files; }

    velDocManager* getDocManager() const { return m_docManager; }
    wxDocTemplate* getDocTemplate() const { return m_docTemplate; }
    /// The printer of the journal pages; null before a document is open.
    wxHtmlEasyPrinting* getPrinter() const { return m_printer.get(); }

private:
    void enterInstancesFolder();
    void setUpLanguages();
    bool startDesktop();
    bool chooseDocumentPath();
    void releaseResources();

    wxLocale m_locale;
    velDocManager* m_docManager = nullptr;
    wxArrayString m_files;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    wxDocTemplate* m_docTemplate = nullptr; // owned by the document manager
    std::unique_ptr<wxHtmlEasyPrinting> m_printer;
    std::unique_ptr<velNamedLock> m_namedLock;
    wxString m_newDocumentPath; // the file this run created, removed if it cannot be opened
};

wxDECLARE_APP(velProjectApp);

/// Sets the values that need the started toolkits: the screen sizes.
void velInitToolkitValues();
/// The toolkit's side of velCurrentLanguage: the program folder's "locales" among the catalogue
/// look-up folders, the locale (with the toolkit's own catalogue) when the system has it, and
/// the catalogue named by the language prefix.
void velSetUpToolkitLanguage(wxLocale& locale);

enum class velNewDocumentAnswer
{
    written,  // the new document is written
    askAgain, // no name, or the user would not replace the file: the name is asked again
    failed    // nothing could be written; the user was told why
};
/// Takes the name given in the new-document dialog: adds the selected filter's suffix when the
/// name has none of ours, asks before replacing a file that only the added suffix names, and
/// writes the document from the chosen model's template. target receives the name written. A
/// file changed since it was asked about (since the dialog opened, at dialogOpened as file
/// times count; 0 when not known) is asked about again as changed on disk.
velNewDocumentAnswer velTakeNewDocumentName(const wxString& chosen, int filterIndex,
                                            wxString& target, int64_t dialogOpened = 0);
/// Asks for the new document's name and writes it from the chosen model's template. Answers the
/// path written; "" when the dialog was cancelled or nothing could be written (the user was told).
wxString velAskNewDocumentPath();
/// Asks for the document to open; "" when the dialog was cancelled.
wxString velAskOpenDocumentPath();
/// The web ERP way in; false, after telling the user, when it cannot start.
bool velStartWebErp();
