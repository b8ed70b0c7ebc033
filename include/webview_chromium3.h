// The web-view back-end "wxWebViewChromium" on our browser layer, its client handler and its
// factory; and the back-end "wxWebViewIE", the same view under another name.
#pragma once

#include "velBrowser/velBrowser.h"
#include "velBrowser/velWebHistory.h"

#include <wx/sharedptr.h>
#include <wx/vector.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <memory>

class ClientHandler;

extern const char wxWebViewBackendChromium[];

class wxWebViewChromium : public wxWebView
{
public:
    /// An empty view, to be made with Create.
    wxWebViewChromium() = default;
    /// Builds the view and calls Create.
    wxWebViewChromium(wxWindow* parent, wxWindowID id,
                      const wxString& url = wxASCII_STR(wxWebViewDefaultURLStr),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0, const wxString& name = wxASCII_STR(wxWebViewNameStr));
    ~wxWebViewChromium() override;

    /// Makes the control; false only when it cannot be made. Its browser is made when the view
    /// is first shown, or when the program is first idle for the first view of the process;
    /// until then the view keeps the page asked for, its zoom and its file access.
    bool Create(wxWindow* parent, wxWindowID id,
                const wxString& url = wxASCII_STR(wxWebViewDefaultURLStr),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxString& name = wxASCII_STR(wxWebViewNameStr)) override;

    // Every operation that needs the browser does nothing, and answers its neutral value,
    // while there is none.
    void LoadURL(const wxString& url) override;
    /// The main frame's address; before the browser is made, the address it will load.
    wxString GetCurrentURL() const override;
    wxString GetCurrentTitle() const override { return m_pageTitle; }
    /// The source of the last main-frame page, delivered after its load ended.
    wxString GetPageSource() const override { return m_source; }
    /// The text of the last main-frame page, delivered after its load ended.
    wxString GetPageText() const override { return m_text; }
    bool IsBusy() const override;
    void Reload(wxWebViewReloadFlags flags = wxWEBVIEW_RELOAD_DEFAULT) override;
    void Stop() override;
    /// Runs the script in the page; no result comes back (output, when given, is emptied).
    bool RunScript(const wxString& javascript, wxString* output = nullptr) const override;
    void SetEditable(bool enable = true) override;
    bool IsEditable() const override { return false; }
    void SelectAll() override;
    bool HasSelection() const override { return false; }
    void DeleteSelection() override;
    wxString GetSelectedText() const override { return wxString(); }
    wxString GetSelectedSource() const override { return wxString(); }
    void ClearSelection() override;
    bool CanCut() const override { return true; }
    bool CanCopy() const override { return true; }
    bool CanPaste() const override { return true; }
    void Cut() override;
    void Copy() override;
    void Paste() override;
    bool CanUndo() const override { return true; }
    bool CanRedo() const override { return true; }
    void Undo() override;
    void Redo() override;

    bool CanGoBack() const override { return m_history.canGoBack(); }
    bool CanGoForward() const override { return m_history.canGoForward(); }
    void GoBack() override;
    void GoForward() override;
    void ClearHistory() override { m_history.clear(); }
    void EnableHistory(bool enable = true) override { m_history.enable(enable); }
    wxVector<wxSharedPtr<wxWebViewHistoryItem>> GetBackwardHistory() override;
    wxVector<wxSharedPtr<wxWebViewHistoryItem>> GetForwardHistory() override;
    /// Loads the item's address; the item becomes the current entry when it is in the history.
    void LoadHistoryItem(wxSharedPtr<wxWebViewHistoryItem> item) override;

    bool CanSetZoomType(wxWebViewZoomType type) const override;
    wxWebViewZoomType GetZoomType() const override { return wxWEBVIEW_ZOOM_TYPE_LAYOUT; }
    void SetZoomType(wxWebViewZoomType type) override;
    /// Layout zoom; the level is kept even when there is no browser yet.
    void SetZoom(wxWebViewZoom zoom) override;
    wxWebViewZoom GetZoom() const override { return m_zoom; }
    void SetZoomFactor(float factor) override;
    float GetZoomFactor() const override { return m_zoomFactor; }

    void Print() override;
    /// Asks for a ".pdf" file and prints the page into it; the outcome is logged as a message.
    virtual void PrintToPdf();
    /// Marks the matches in the page; always answers wxNOT_FOUND.
    long Find(const wxString& text, int flags = wxWEBVIEW_FIND_DEFAULT) override;
    /// The browser (velBrowser*); null without one.
    void* GetNativeBackend() const override;
    /// Handlers are not supported: the handler is let go.
    void RegisterHandler(wxSharedPtr<wxWebViewHandler> handler) override;

    void SetPageSource(const wxString& text) { m_source = text; }
    void SetPageText(const wxString& text) { m_text = text; }

    /// Makes the view's browser now, when it has none yet.
    void MakeBrowser();
    /// Lets the view's local page read the files it refers to, now or once the browser is made.
    void AllowFileAccessFromFileUrls();

    /// Shuts the browser runtime down; no view works afterwards.
    static void Shutdown();

protected:
    void DoSetPage(const wxString& html, const wxString& baseUrl) override;

private:
    friend class ClientHandler;

    velBrowserRef browser() const;
    void OnSize(wxSizeEvent& event);
    static void onMapped(void* widget, void* view);

    velWebHistory<wxSharedPtr<wxWebViewHistoryItem>> m_history;
    wxString m_pageTitle;
    wxWebViewZoom m_zoom = wxWEBVIEW_ZOOM_MEDIUM;
    float m_zoomFactor = 1.0f;
    wxString m_source;
    wxString m_text;
    std::shared_ptr<ClientHandler> m_client;
    // What the browser does once it is made: load an address or show a text, and let the page
    // read local files.
    bool m_browserMade = false;
    wxString m_pendingUrl;
    wxString m_pendingHtml;
    bool m_pendingIsHtml = false;
    bool m_fileAccess = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxWebViewChromium);
};

/// The view's client: holds the view's browser, fills its title, history, source and text,
/// and queues the web-view events on it.
class ClientHandler : public velBrowserClient, public std::enable_shared_from_this<ClientHandler>
{
public:
    ClientHandler() = default;

    /// The view's browser; empty before it exists and after it closed.
    velBrowserRef GetBrowser() const { return m_browser; }
    void setView(wxWebViewChromium* view) { m_view = view; }

    void OnAfterCreated(const velBrowserRef& browser) override;
    void OnBeforeClose(const velBrowserRef& browser) override;
    void OnTitleChange(const velBrowserRef& browser, const wxString& title) override;
    void OnLoadStart(const velBrowserRef& browser, velBrowserFrame* frame) override;
    void OnLoadEnd(const velBrowserRef& browser, velBrowserFrame* frame,
                   int httpStatusCode) override;
    void OnLoadError(const velBrowserRef& browser, velBrowserFrame* frame, int errorCode,
                     const wxString& errorText, const wxString& failedUrl) override;
    void OnBeforeContextMenu(const velBrowserRef& browser, velBrowserFrame* frame,
                             velContextMenuModel& model) override;

    /// Queues wxEVT_WEBVIEW_NEWWINDOW for the address on the view and answers true. The layer
    /// does not call it: a page's new window opens in a window of its own.
    bool OnNewWindowRequest(const wxString& targetUrl, const wxString& targetFrameName);

private:
    /// Only the view's own browser speaks for the view.
    bool isViewBrowser(const velBrowserRef& browser) const;
    void queue(wxEventType type, const wxString& url, const wxString& target, int kind = 0,
               const wxString& text = wxString());

    velBrowserRef m_browser;
    wxWebViewChromium* m_view = nullptr; // cleared by the view when it goes
    int m_browserId = 0;
};

/// Receives a page's source (kind 0) or text (kind 1) for its view.
class wxStringVisitor : public velStringVisitor
{
public:
    enum
    {
        source = 0,
        text = 1
    };
    wxStringVisitor(wxWebViewChromium* view, int kind) : m_kind(kind), m_view(view) {}
    void Visit(const wxString& delivered) override;

private:
    int m_kind;
    wxWeakRef<wxWebViewChromium> m_view; // the view may go before the text arrives
};

class wxWebViewFactoryChromium : public wxWebViewFactory
{
public:
    /// An empty view, to be made with Create.
    wxWebView* Create() override { return new wxWebViewChromium; }
    /// A made view; null when the control cannot be made.
    wxWebView* Create(wxWindow* parent, wxWindowID id,
                      const wxString& url = wxASCII_STR(wxWebViewDefaultURLStr),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0,
                      const wxString& name = wxASCII_STR(wxWebViewNameStr)) override;
};

/// The journal view's back-end: the same view under its own name.
class velWebViewIE : public wxWebViewChromium
{
public:
    velWebViewIE() = default;
    velWebViewIE(wxWindow* parent, wxWindowID id, const wxString& url, const wxPoint& pos,
                 const wxSize& size, long style, const wxString& name)
        : wxWebViewChromium(parent, id, url, pos, size, style, name)
    {
    }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(velWebViewIE);
};

class velWebViewFactoryIE : public wxWebViewFactory
{
public:
    wxWebView* Create() override { return new velWebViewIE; }
    wxWebView* Create(wxWindow* parent, wxWindowID id,
                      const wxString& url = wxASCII_STR(wxWebViewDefaultURLStr),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = 0,
                      const wxString& name = wxASCII_STR(wxWebViewNameStr)) override;
};

/// Registers the back-ends "wxWebViewChromium" and "wxWebViewIE" with wx's web view.
void velRegisterWebViewBackends();

/// Lets a report view's local page read the stylesheet and data files beside it, from the
/// making of its browser on; does nothing for another kind of view.
void velAllowFileAccessFromFileUrls(wxWebView* view);
