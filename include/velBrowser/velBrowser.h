// Our browser layer: one browser per web view, with its host and main frame, the client that
// hears what happens in it, texts delivered later to string visitors, a save-file dialog and
// print to PDF. It runs on the GUI thread over WebKitGTK, and every callback arrives there, in
// the order in which the engine reports.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class wxWindow;
class velBrowser;
class velBrowserClient;
using velBrowserRef = std::shared_ptr<velBrowser>;

/// Receives a text that the browser delivers later: a page's source or its text.
class velStringVisitor
{
public:
    virtual ~velStringVisitor() = default;
    virtual void Visit(const wxString& text) = 0;
};

/// Hears the end of a file dialog: no paths when it was cancelled.
class velRunFileDialogCallback
{
public:
    virtual ~velRunFileDialogCallback() = default;
    virtual void OnFileDialogDismissed(int selectedFilter, const wxArrayString& filePaths) = 0;
};

/// Hears the end of a print to PDF.
class velPdfPrintCallback
{
public:
    virtual ~velPdfPrintCallback() = default;
    virtual void OnPdfPrintFinished(const wxString& path, bool ok) = 0;
};

/// The entries of a context menu about to be shown; an empty menu is not shown.
class velContextMenuModel
{
public:
    virtual ~velContextMenuModel() = default;
    virtual void Clear() = 0;
    virtual int GetCount() const = 0;
};

/// A frame of a browser. The engine reports the main frame only.
class velBrowserFrame
{
public:
    virtual ~velBrowserFrame() = default;
    virtual bool IsMain() const = 0;
    /// The frame's name; "" for the main frame.
    virtual wxString GetName() const = 0;
    /// The address shown; "" before the first load.
    virtual wxString GetURL() const = 0;
    virtual void LoadURL(const wxString& url) = 0;
    /// Shows the HTML text as the page at the address.
    virtual void LoadString(const wxString& html, const wxString& url) = 0;
    /// Runs the script in the page; nothing comes back.
    virtual void ExecuteJavaScript(const wxString& code, const wxString& scriptUrl,
                                   int startLine) = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void SelectAll() = 0;
    /// Delivers the page's source later; nothing when it cannot be read.
    virtual void GetSource(std::shared_ptr<velStringVisitor> visitor) = 0;
    /// Delivers the page's text later; nothing when it cannot be read.
    virtual void GetText(std::shared_ptr<velStringVisitor> visitor) = 0;
};

enum class velFileDialogMode
{
    open,
    save
};

/// How a page goes into a PDF file. Header and footer are not drawn by this engine.
struct velPdfPrintSettings
{
    wxString headerFooterUrl;
    bool headerFooterEnabled = false;
    bool landscape = false;
    bool backgroundsEnabled = false;
};

/// The browser's host: its window and what it does outside the page.
class velBrowserHost
{
public:
    virtual ~velBrowserHost() = default;
    /// The browser's window, a child of the window it was created in; null once closed.
    virtual wxWindow* GetWindowHandle() const = 0;
    /// Prints the page through the print dialog.
    virtual void Print() = 0;
    /// 0 is the normal size; each unit is a factor of 1.2.
    virtual void SetZoomLevel(double level) = 0;
    /// Marks the matches of the text in the page; an empty text clears the marks.
    virtual void Find(int identifier, const wxString& text, bool forward, bool matchCase,
                      bool findNext) = 0;
    /// Shows a file dialog after this call returns, then calls the callback.
    /// acceptTypes are extensions such as ".pdf".
    virtual void RunFileDialog(velFileDialogMode mode, bool overwritePrompt,
                               const wxString& title, const wxString& defaultFilePath,
                               const wxArrayString& acceptTypes, int selectedAcceptFilter,
                               std::shared_ptr<velRunFileDialogCallback> callback) = 0;
    /// Prints the page into the PDF file at path; the callback hears the outcome.
    virtual void PrintToPDF(const wxString& path, const velPdfPrintSettings& settings,
                            std::shared_ptr<velPdfPrintCallback> callback) = 0;
    /// Lets a page at a file address read the local files it refers to. Off by default: only
    /// the program's own report pages turn it on.
    virtual void SetFileAccessFromFileUrls(bool allow) = 0;
};

class velBrowser
{
public:
    virtual ~velBrowser() = default;
    /// Unique among the browsers of the process.
    virtual int GetIdentifier() const = 0;
    virtual velBrowserHost* GetHost() = 0;
    virtual velBrowserFrame* GetMainFrame() = 0;
    virtual bool IsLoading() const = 0;
    virtual void Reload() = 0;
    virtual void ReloadIgnoreCache() = 0;
    virtual void StopLoad() = 0;
};

/// What the browser reports. Every callback has a default that does nothing.
class velBrowserClient
{
public:
    virtual ~velBrowserClient() = default;

    /// A page asks for a new window; false lets the layer open it in a window of its own,
    /// served by a client of its own.
    virtual bool OnBeforePopup(const velBrowserRef& /*browser*/, velBrowserFrame* /*frame*/,
                               const wxString& /*targetUrl*/, const wxString& /*targetName*/)
    {
        return false;
    }
    /// The browser exists.
    virtual void OnAfterCreated(const velBrowserRef& /*browser*/) {}
    /// The browser's window is going; the browser does nothing more.
    virtual void OnBeforeClose(const velBrowserRef& /*browser*/) {}

    virtual void OnTitleChange(const velBrowserRef& /*browser*/, const wxString& /*title*/) {}

    virtual void OnLoadStart(const velBrowserRef& /*browser*/, velBrowserFrame* /*frame*/) {}
    /// A load ended well; a failed load reports OnLoadError instead.
    virtual void OnLoadEnd(const velBrowserRef& /*browser*/, velBrowserFrame* /*frame*/,
                           int /*httpStatusCode*/)
    {
    }
    /// errorCode is a network error code (velNavErrorOfCode).
    virtual void OnLoadError(const velBrowserRef& /*browser*/, velBrowserFrame* /*frame*/,
                             int /*errorCode*/, const wxString& /*errorText*/,
                             const wxString& /*failedUrl*/)
    {
    }

    /// Clearing the model keeps the menu from showing.
    virtual void OnBeforeContextMenu(const velBrowserRef& /*browser*/,
                                     velBrowserFrame* /*frame*/, velContextMenuModel& /*model*/)
    {
    }
};

/// Where a browser's window goes: a child of parent at rect.
struct velWindowInfo
{
    wxWindow* parent = nullptr;
    wxRect rect;
};

/// Starts the web process that every browser shares, with no window: the first browser finds
/// it running. Does nothing when it has started.
void velStartWebProcess();
/// Lets go of what velStartWebProcess made; browsers still open keep the process.
void velEndWebProcess();

/// Creates a browser in a child window that starts loading url; the client hears
/// OnAfterCreated before this returns. False (no browser, nothing reported) when the window
/// cannot be made.
bool velCreateBrowser(const velWindowInfo& windowInfo, std::shared_ptr<velBrowserClient> client,
                      const wxString& url);
