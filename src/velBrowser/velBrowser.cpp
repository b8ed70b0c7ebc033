// The browser layer over WebKitGTK: the window is wxWidgets' own WebKit web view, and the
// native WebKitWebView behind it serves what wx has no call for (load signals, settings,
// scripts without a nested loop, find, print to PDF).
#include "velBrowser/velBrowser.h"

#include "velBrowser/velBrowserCodes.h"
#include "velBrowser/velPrintFile.h"
#include "velDocument.h"
#include "velFileStamp.h"
#include "velTextFile.h"
#include "velTranslate.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <gtk/gtkunixprint.h>
#include <webkit2/webkit2.h>

#include <map>

namespace
{
class velWebKitBrowser;

// The layer's own references, as the engine holds its browsers: from creation until the
// browser's window goes.
std::map<int, std::shared_ptr<velWebKitBrowser>>& velLiveBrowsers()
{
    static std::map<int, std::shared_ptr<velWebKitBrowser>> browsers;
    return browsers;
}

// wx makes its engine view with webkit_web_view_new(), which knows no related view. While
// velCreateBrowser runs, the view class's constructor gives the new view a live one as its
// "related-view": all views then share one web process.
WebKitWebView* s_relatedTo = nullptr;
// A view of no window, made when the runtime starts: the web process it starts sets up while
// the program reads its document and builds its window, and the first browser relates to it.
WebKitWebView* s_spare = nullptr;
GObject* (*s_baseConstructor)(GType, guint, GObjectConstructParam*) = nullptr;

GObject* velConstructRelated(GType type, guint count, GObjectConstructParam* params)
{
    if (s_relatedTo)
        for (guint i = 0; i < count; ++i)
            if (g_strcmp0(g_param_spec_get_name(params[i].pspec), "related-view") == 0
                && !g_value_get_object(params[i].value))
                g_value_set_object(params[i].value, s_relatedTo);
    return s_baseConstructor(type, count, params);
}

void velRelateNewViews()
{
    if (s_baseConstructor)
        return;
    // The class stays referenced for the process's life.
    auto* viewClass = G_OBJECT_CLASS(g_type_class_ref(WEBKIT_TYPE_WEB_VIEW));
    s_baseConstructor = viewClass->constructor;
    viewClass->constructor = velConstructRelated;
}

// A web process sets up its media framework when the first report page is loaded in it, even
// with the views' media settings off (the program gives it no plugins, see
// velLeaveOutMediaPlugins). A view that starts a web process asks about media at once, so that
// the first page shown does not wait for that.
void velWarmWebProcess(WebKitWebView* view)
{
    webkit_web_view_evaluate_javascript(
        view, "document.createElement('video').canPlayType('video/mp4')", -1, nullptr, nullptr,
        nullptr, nullptr, nullptr);
}

int velNextBrowserId()
{
    static int next = 0;
    return ++next;
}

wxString velFromUtf8(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

class velWebKitMenuModel : public velContextMenuModel
{
public:
    explicit velWebKitMenuModel(WebKitContextMenu* menu) : m_menu(menu) {}
    void Clear() override { webkit_context_menu_remove_all(m_menu); }
    int GetCount() const override { return webkit_context_menu_get_n_items(m_menu); }

private:
    WebKitContextMenu* m_menu;
};

// A window that a page opened: a frame of its own whose browser reports to its own client,
// so that nothing of it reaches the view of the page that opened it.
class velPopupFrame : public wxFrame
{
public:
    velPopupFrame(wxWindow* parent, const wxString& url);
};

class velPopupClient : public velBrowserClient
{
public:
    explicit velPopupClient(velPopupFrame* frame) : m_frame(frame) {}
    void OnTitleChange(const velBrowserRef&, const wxString& title) override
    {
        if (m_frame)
            m_frame->SetTitle(title);
    }

private:
    wxWeakRef<velPopupFrame> m_frame;
};

velPopupFrame::velPopupFrame(wxWindow* parent, const wxString& url)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(900, 700))
{
    velWindowInfo info;
    info.parent = this;
    info.rect = wxRect(GetClientSize());
    // The frame's one child fills its client area.
    velCreateBrowser(info, std::make_shared<velPopupClient>(this), url);
    Show();
}

struct velPdfJob
{
    std::weak_ptr<velWebKitBrowser> browser;
    wxString path;
    velPdfPrintSettings settings;
    std::shared_ptr<velPdfPrintCallback> callback;
    bool started = false;
    bool failed = false;
    bool backgrounds = true; // the view's setting before the job
};

struct velTextRequest
{
    std::shared_ptr<velStringVisitor> visitor;
};

class velWebKitBrowser : public velBrowser,
                         public velBrowserHost,
                         public velBrowserFrame,
                         public std::enable_shared_from_this<velWebKitBrowser>
{
public:
    velWebKitBrowser(wxWebView* view, std::shared_ptr<velBrowserClient> client)
        : m_id(velNextBrowserId()), m_view(view),
          m_native(static_cast<WebKitWebView*>(view->GetNativeBackend())),
          m_client(std::move(client))
    {
    }

    void attach();
    /// The engine's view; null once the window has gone.
    WebKitWebView* native() const { return m_native; }

    // velBrowser
    int GetIdentifier() const override { return m_id; }
    velBrowserHost* GetHost() override { return this; }
    velBrowserFrame* GetMainFrame() override { return this; }
    bool IsLoading() const override { return m_native && webkit_web_view_is_loading(m_native); }
    void Reload() override
    {
        if (m_view)
            m_view->Reload();
    }
    void ReloadIgnoreCache() override
    {
        if (m_view)
            m_view->Reload(wxWEBVIEW_RELOAD_NO_CACHE);
    }
    void StopLoad() override
    {
        if (m_view)
            m_view->Stop();
    }

    // velBrowserHost
    wxWindow* GetWindowHandle() const override { return m_view; }
    void Print() override
    {
        if (!m_native)
            return;
        // The toolkit's own print proposes its working folder for a print to a file.
        WebKitPrintOperation* operation = webkit_print_operation_new(m_native);
        GtkPrintSettings* settings = gtk_print_settings_new();
        velProposePrintFile(settings);
        webkit_print_operation_set_print_settings(operation, settings);
        g_object_unref(settings);
        GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(m_native));
        webkit_print_operation_run_dialog(operation,
                                          gtk_widget_is_toplevel(top) ? GTK_WINDOW(top) : nullptr);
        g_object_unref(operation);
    }
    void SetZoomLevel(double level) override
    {
        if (m_view)
            m_view->SetZoomFactor(velZoomFactor(level));
    }
    void Find(int identifier, const wxString& text, bool forward, bool matchCase,
              bool findNext) override;
    void RunFileDialog(velFileDialogMode mode, bool overwritePrompt, const wxString& title,
                       const wxString& defaultFilePath, const wxArrayString& acceptTypes,
                       int selectedAcceptFilter,
                       std::shared_ptr<velRunFileDialogCallback> callback) override;
    void PrintToPDF(const wxString& path, const velPdfPrintSettings& settings,
                    std::shared_ptr<velPdfPrintCallback> callback) override;
    void SetFileAccessFromFileUrls(bool allow) override
    {
        if (m_native)
            webkit_settings_set_allow_file_access_from_file_urls(
                webkit_web_view_get_settings(m_native), allow);
    }

    // velBrowserFrame
    bool IsMain() const override { return true; }
    wxString GetName() const override { return wxString(); }
    wxString GetURL() const override { return m_view ? m_view->GetCurrentURL() : wxString(); }
    void LoadURL(const wxString& url) override
    {
        if (m_view)
            m_view->LoadURL(url);
    }
    void LoadString(const wxString& html, const wxString& url) override
    {
        if (m_view)
            m_view->SetPage(html, url);
    }
    void ExecuteJavaScript(const wxString& code, const wxString& scriptUrl, int) override
    {
        // Fire and forget: wx's own RunScript waits for the result in a nested loop.
        if (m_native)
            webkit_web_view_evaluate_javascript(m_native, code.utf8_str(), -1, nullptr,
                                                scriptUrl.empty() ? nullptr
                                                                  : scriptUrl.utf8_str().data(),
                                                nullptr, nullptr, nullptr);
    }
    void Undo() override
    {
        if (m_view)
            m_view->Undo();
    }
    void Redo() override
    {
        if (m_view)
            m_view->Redo();
    }
    void Cut() override
    {
        if (m_view)
            m_view->Cut();
    }
    void Copy() override
    {
        if (m_view)
            m_view->Copy();
    }
    void Paste() override
    {
        if (m_view)
            m_view->Paste();
    }
    void SelectAll() override
    {
        if (m_view)
            m_view->SelectAll();
    }
    void GetSource(std::shared_ptr<velStringVisitor> visitor) override;
    void GetText(std::shared_ptr<velStringVisitor> visitor) override;

private:
    void onWindowDestroyed(wxWindowDestroyEvent& event);
    void onNewWindow(wxWebViewEvent& event);
    void printWithPrinter(velPdfJob* job, GtkPrinter* printer);

    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error,
                                 gpointer self);
    static void onTitle(GObject*, GParamSpec*, gpointer self);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                  WebKitHitTestResult*, gpointer self);
    static gboolean onPrinter(GtkPrinter* printer, gpointer job);
    static void onPrintersDone(gpointer job);
    static void onPrintFailed(WebKitPrintOperation*, GError* error, gpointer job);
    static void onPrintFinished(WebKitPrintOperation* operation, gpointer job);

    const int m_id;
    wxWebView* m_view;       // the browser's window; null once destroyed
    WebKitWebView* m_native; // the same view's engine; null once destroyed
    std::shared_ptr<velBrowserClient> m_client;
    bool m_loadFailed = false; // the engine ends a failed load too; that end is not reported
};

void velWebKitBrowser::attach()
{
    g_signal_connect(m_native, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(m_native, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(m_native, "notify::title", G_CALLBACK(onTitle), this);
    g_signal_connect(m_native, "context-menu", G_CALLBACK(onContextMenu), this);

    // wx raises its own events on its view, and they would climb to our view's window: this
    // layer reports through the client only.
    const wxEventTypeTag<wxWebViewEvent> swallowed[] = {
        wxEVT_WEBVIEW_NAVIGATING,         wxEVT_WEBVIEW_NAVIGATED,
        wxEVT_WEBVIEW_LOADED,             wxEVT_WEBVIEW_ERROR,
        wxEVT_WEBVIEW_TITLE_CHANGED,      wxEVT_WEBVIEW_FULLSCREEN_CHANGED,
        wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, wxEVT_WEBVIEW_SCRIPT_RESULT,
    };
    for (const auto& type : swallowed)
        m_view->Bind(type, [](wxWebViewEvent&) {});
    // wx refuses every new window and reports the request instead.
    m_view->Bind(wxEVT_WEBVIEW_NEWWINDOW, &velWebKitBrowser::onNewWindow, this);
    m_view->Bind(wxEVT_DESTROY, &velWebKitBrowser::onWindowDestroyed, this);
}

void velWebKitBrowser::onWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_view)
        return;
    // The engine may outlive the widget a little (a print job holds it): it must not call
    // back into a browser that has gone.
    g_signal_handlers_disconnect_by_data(m_native, this);
    m_view = nullptr;
    m_native = nullptr;
    const std::shared_ptr<velWebKitBrowser> self = shared_from_this();
    velLiveBrowsers().erase(m_id);
    m_client->OnBeforeClose(self);
}

void velWebKitBrowser::onNewWindow(wxWebViewEvent& event)
{
    const std::shared_ptr<velWebKitBrowser> self = shared_from_this();
    if (m_client->OnBeforePopup(self, this, event.GetURL(), event.GetTarget()))
        return;
    new velPopupFrame(wxGetTopLevelParent(m_view), event.GetURL());
}

void velWebKitBrowser::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self)
{
    auto* browser = static_cast<velWebKitBrowser*>(self);
    const std::shared_ptr<velWebKitBrowser> keep = browser->shared_from_this();
    if (event == WEBKIT_LOAD_STARTED)
    {
        browser->m_loadFailed = false;
        browser->m_client->OnLoadStart(keep, browser);
    }
    else if (event == WEBKIT_LOAD_FINISHED && !browser->m_loadFailed)
    {
        int status = 0;
        if (WebKitWebResource* resource = webkit_web_view_get_main_resource(browser->m_native))
            if (WebKitURIResponse* response = webkit_web_resource_get_response(resource))
                status = static_cast<int>(webkit_uri_response_get_status_code(response));
        browser->m_client->OnLoadEnd(keep, browser, status);
    }
}

gboolean velWebKitBrowser::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri,
                                        GError* error, gpointer self)
{
    auto* browser = static_cast<velWebKitBrowser*>(self);
    const std::shared_ptr<velWebKitBrowser> keep = browser->shared_from_this();
    browser->m_loadFailed = true;
    const int code = velNetErrorOfDomain(velFromUtf8(g_quark_to_string(error->domain)),
                                         error->code);
    browser->m_client->OnLoadError(keep, browser, code, velFromUtf8(error->message),
                                   velFromUtf8(uri));
    // No error page of the engine's own: its load would be reported as one more page.
    return TRUE;
}

void velWebKitBrowser::onTitle(GObject*, GParamSpec*, gpointer self)
{
    auto* browser = static_cast<velWebKitBrowser*>(self);
    const std::shared_ptr<velWebKitBrowser> keep = browser->shared_from_this();
    browser->m_client->OnTitleChange(keep,
                                     velFromUtf8(webkit_web_view_get_title(browser->m_native)));
}

gboolean velWebKitBrowser::onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                         WebKitHitTestResult*, gpointer self)
{
    auto* browser = static_cast<velWebKitBrowser*>(self);
    const std::shared_ptr<velWebKitBrowser> keep = browser->shared_from_this();
    velWebKitMenuModel model(menu);
    browser->m_client->OnBeforeContextMenu(keep, browser, model);
    return model.GetCount() == 0;
}

void velWebKitBrowser::Find(int, const wxString& text, bool forward, bool matchCase,
                            bool findNext)
{
    if (!m_native)
        return;
    WebKitFindController* finder = webkit_web_view_get_find_controller(m_native);
    if (text.empty())
    {
        webkit_find_controller_search_finish(finder);
        return;
    }
    const char* current = webkit_find_controller_get_search_text(finder);
    if (findNext && current && wxString::FromUTF8(current) == text)
    {
        if (forward)
            webkit_find_controller_search_next(finder);
        else
            webkit_find_controller_search_previous(finder);
        return;
    }
    guint32 options = WEBKIT_FIND_OPTIONS_WRAP_AROUND;
    if (!matchCase)
        options |= WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE;
    if (!forward)
        options |= WEBKIT_FIND_OPTIONS_BACKWARDS;
    webkit_find_controller_search(finder, text.utf8_str(), options, G_MAXUINT);
}

void velWebKitBrowser::RunFileDialog(velFileDialogMode mode, bool overwritePrompt,
                                     const wxString& title, const wxString& defaultFilePath,
                                     const wxArrayString& acceptTypes, int selectedAcceptFilter,
                                     std::shared_ptr<velRunFileDialogCallback> callback)
{
    wxString wildcard;
    for (const wxString& type : acceptTypes)
    {
        const wxString pattern = type.StartsWith(".") ? "*" + type : type;
        wildcard << (wildcard.empty() ? "" : "|") << pattern << "|" << pattern;
    }
    if (wildcard.empty())
        wildcard = wxFileSelectorDefaultWildcardStr;
    long style = mode == velFileDialogMode::save ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (mode == velFileDialogMode::save && overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    const wxFileName defaultFile(defaultFilePath);
    const wxString folder =
        defaultFile.GetPath().empty() ? velFileDialogFolder() : defaultFile.GetPath();
    wxWindow* parent = m_view ? wxGetTopLevelParent(m_view) : nullptr;
    const std::weak_ptr<velWebKitBrowser> self = weak_from_this();
    // The dialog comes after the call returns, as the engine's own dialogs do.
    wxTheApp->CallAfter([=]() {
        const auto browser = self.lock();
        wxWindow* owner = browser && browser->m_view ? parent : nullptr;
        wxFileDialog dialog(owner, title.empty() ? velTranslate("Select a file") : title,
                            folder, defaultFile.GetFullName(), wildcard, style);
        dialog.SetFilterIndex(selectedAcceptFilter);
        wxArrayString paths;
        if (dialog.ShowModal() == wxID_OK)
        {
            // GTK's chooser knows no path when it was answered without being shown (a test's
            // modal hook); the folder and name set on the dialog are the answer then.
            wxString path = dialog.GetPath();
            if (path.empty() && !dialog.GetFilename().empty())
                path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
            if (!path.empty())
                paths.Add(path);
        }
        callback->OnFileDialogDismissed(dialog.GetFilterIndex(), paths);
    });
}

void velWebKitBrowser::PrintToPDF(const wxString& path, const velPdfPrintSettings& settings,
                                  std::shared_ptr<velPdfPrintCallback> callback)
{
    auto* job = new velPdfJob;
    job->browser = weak_from_this();
    job->path = path;
    job->settings = settings;
    job->callback = std::move(callback);
    // GTK's file printer has a translated name: it is found among the printers. The search
    // ends with onPrintersDone, which reports a failure when no job was started.
    gtk_enumerate_printers(onPrinter, job, onPrintersDone, FALSE);
}

gboolean velWebKitBrowser::onPrinter(GtkPrinter* printer, gpointer data)
{
    auto* job = static_cast<velPdfJob*>(data);
    if (job->started)
        return TRUE;
    GtkPrintBackend* backend = gtk_printer_get_backend(printer);
    const bool filePrinter = backend
                             && g_strcmp0(G_OBJECT_TYPE_NAME(backend), "GtkPrintBackendFile") == 0;
    if (!filePrinter)
        return FALSE;
    const auto browser = job->browser.lock();
    if (!browser || !browser->m_native)
        return FALSE;
    job->started = true;
    // The job now belongs to the print operation; onPrintersDone leaves it alone.
    browser->printWithPrinter(new velPdfJob(*job), printer);
    return TRUE;
}

void velWebKitBrowser::onPrintersDone(gpointer data)
{
    auto* job = static_cast<velPdfJob*>(data);
    if (!job->started)
        job->callback->OnPdfPrintFinished(job->path, false);
    delete job;
}

void velWebKitBrowser::printWithPrinter(velPdfJob* job, GtkPrinter* printer)
{
    // In the folder as the system resolves it: a ".." is never taken by its text, and a
    // folder that is not there takes no file.
    const wxString target = velNameInRealFolder(job->path);
    GError* error = nullptr;
    gchar* uri =
        target.empty() ? nullptr : g_filename_to_uri(target.fn_str(), nullptr, &error);
    if (!uri)
    {
        wxLogTrace("vel.browser", "no file address for %s: %s", job->path,
                   error ? error->message : "the folder cannot be resolved");
        if (error)
            g_error_free(error);
        job->callback->OnPdfPrintFinished(job->path, false);
        delete job;
        return;
    }
    GtkPrintSettings* print = gtk_print_settings_new();
    gtk_print_settings_set_printer(print, gtk_printer_get_name(printer));
    gtk_print_settings_set(print, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(print, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
    gtk_print_settings_set_orientation(print, job->settings.landscape
                                                  ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                  : GTK_PAGE_ORIENTATION_PORTRAIT);
    g_free(uri);

    WebKitSettings* viewSettings = webkit_web_view_get_settings(m_native);
    job->backgrounds = webkit_settings_get_print_backgrounds(viewSettings);
    webkit_settings_set_print_backgrounds(viewSettings, job->settings.backgroundsEnabled);

    WebKitPrintOperation* operation = webkit_print_operation_new(m_native);
    webkit_print_operation_set_print_settings(operation, print);
    g_object_unref(print);
    g_signal_connect(operation, "failed", G_CALLBACK(onPrintFailed), job);
    g_signal_connect(operation, "finished", G_CALLBACK(onPrintFinished), job);
    webkit_print_operation_print(operation);
}

void velWebKitBrowser::onPrintFailed(WebKitPrintOperation*, GError* error, gpointer data)
{
    auto* job = static_cast<velPdfJob*>(data);
    job->failed = true;
    wxLogTrace("vel.browser", "print to %s failed: %s", job->path, error->message);
}

void velWebKitBrowser::onPrintFinished(WebKitPrintOperation* operation, gpointer data)
{
    // "finished" follows "failed" too.
    auto* job = static_cast<velPdfJob*>(data);
    if (const auto browser = job->browser.lock(); browser && browser->m_native)
        webkit_settings_set_print_backgrounds(webkit_web_view_get_settings(browser->m_native),
                                              job->backgrounds);
    const bool ok = !job->failed && wxFileExists(job->path);
    job->callback->OnPdfPrintFinished(job->path, ok);
    delete job;
    g_object_unref(operation);
}

void velWebKitBrowser::GetSource(std::shared_ptr<velStringVisitor> visitor)
{
    WebKitWebResource* resource = m_native ? webkit_web_view_get_main_resource(m_native) : nullptr;
    if (!resource)
        return;
    auto* pending = new velTextRequest{std::move(visitor)};
    webkit_web_resource_get_data(
        resource, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<velTextRequest> request(static_cast<velTextRequest*>(data));
            gsize length = 0;
            guchar* bytes = webkit_web_resource_get_data_finish(WEBKIT_WEB_RESOURCE(source),
                                                                result, &length, nullptr);
            if (!bytes)
                return;
            const std::string text(reinterpret_cast<const char*>(bytes), length);
            g_free(bytes);
            request->visitor->Visit(velDecodeText(text));
        },
        pending);
}

void velWebKitBrowser::GetText(std::shared_ptr<velStringVisitor> visitor)
{
    if (!m_native)
        return;
    auto* pending = new velTextRequest{std::move(visitor)};
    static const char script[] =
        "document.body ? document.body.innerText"
        " : (document.documentElement ? document.documentElement.textContent : '')";
    webkit_web_view_evaluate_javascript(
        m_native, script, -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<velTextRequest> request(static_cast<velTextRequest*>(data));
            JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source),
                                                                         result, nullptr);
            if (!value)
                return;
            gchar* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
            g_object_unref(value);
            if (!text)
                return;
            request->visitor->Visit(wxString::FromUTF8(text));
            g_free(text);
        },
        pending);
}
} // namespace

void velStartWebProcess()
{
    if (s_spare)
        return;
    s_spare = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new()));
    velWarmWebProcess(s_spare);
}

void velEndWebProcess()
{
    if (!s_spare)
        return;
    // The views still open keep the process.
    g_object_unref(s_spare);
    s_spare = nullptr;
}

bool velCreateBrowser(const velWindowInfo& windowInfo, std::shared_ptr<velBrowserClient> client,
                      const wxString& url)
{
    if (!windowInfo.parent || !client)
        return false;
    velRelateNewViews();
    for (const auto& live : velLiveBrowsers())
        if ((s_relatedTo = live.second->native()))
            break;
    if (!s_relatedTo)
        s_relatedTo = s_spare;
    const bool newWebProcess = !s_relatedTo;
    wxWebView* view = wxWebView::New(windowInfo.parent, wxID_ANY, url,
                                     windowInfo.rect.GetPosition(), windowInfo.rect.GetSize(),
                                     wxWebViewBackendWebKit, wxBORDER_NONE);
    s_relatedTo = nullptr;
    if (!view)
        return false;
    if (!view->GetNativeBackend())
    {
        view->Destroy();
        return false;
    }
    auto browser = std::make_shared<velWebKitBrowser>(view, client);
    browser->attach();
    if (newWebProcess)
        velWarmWebProcess(browser->native());
    velLiveBrowsers()[browser->GetIdentifier()] = browser;
    // The engine reports the first load later, from the event loop: the client knows its
    // browser before anything about it is reported.
    client->OnAfterCreated(browser);
    return true;
}
