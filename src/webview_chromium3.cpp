/*
 * Puts a browser engine behind the toolkit's web view, with a second backend name served by the
 * same view. A view makes its browser only once it is shown, or at the first idle for the first
 * view of the process. Until then it keeps the asked-for address or HTML, the zoom factor and the
 * file-access flag, and applies them when the browser is made. Engine callbacks go to the shared
 * client handler. It ignores any browser but the view's own, keeps the title and history up to
 * date, and queues the toolkit's web view events. The view's destructor cuts the client off from
 * the view.
 */
#include "webview_chromium3.h"

#include "velBrowser/velBrowserCodes.h"
#include "velBrowser/velBrowserRuntime.h"
#include "velDlg/velDialogParts.h"

#include <wx/app.h>
#include <wx/log.h>

#include <gtk/gtk.h>

// The name under which velRegisterWebViewBackends registers the engine's factory.
const char wxWebViewBackendChromium[] = "wxWebViewChromium";

wxIMPLEMENT_DYNAMIC_CLASS(wxWebViewChromium, wxWebView);
wxIMPLEMENT_DYNAMIC_CLASS(velWebViewIE, wxWebViewChromium);

namespace
{
// Each engine kind maps to the toolkit's error of the same meaning; other, and any value outside
// the enum, reaches the final return.
wxWebViewNavigationError velToWxNavError(velNavError kind)
{
    switch (kind)
    {
    case velNavError::connection: return wxWEBVIEW_NAV_ERR_CONNECTION;
    case velNavError::certificate: return wxWEBVIEW_NAV_ERR_CERTIFICATE;
    case velNavError::auth: return wxWEBVIEW_NAV_ERR_AUTH;
    case velNavError::security: return wxWEBVIEW_NAV_ERR_SECURITY;
    case velNavError::notFound: return wxWEBVIEW_NAV_ERR_NOT_FOUND;
    case velNavError::request: return wxWEBVIEW_NAV_ERR_REQUEST;
    case velNavError::userCancelled: return wxWEBVIEW_NAV_ERR_USER_CANCELLED;
    case velNavError::other: break;
    }
    return wxWEBVIEW_NAV_ERR_OTHER;
}

// If the toolkit ever numbers its zoom levels differently, the build stops here instead of the
// zoom levels silently shifting.
static_assert(wxWEBVIEW_ZOOM_TINY == 0 && wxWEBVIEW_ZOOM_LARGEST == 4,
              "velBrowserZoomLevel counts the zoom levels from tiny, 0, to largest, 4");
} // namespace

// View

wxWebViewChromium::wxWebViewChromium(wxWindow* parent, wxWindowID id, const wxString& url,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxString& name)
{
    Create(parent, id, url, pos, size, style, name);
}

wxWebViewChromium::~wxWebViewChromium()
{
    // The map signal was connected with this view as its data, so a signal raised after this point
    // would call onMapped with a dangling pointer.
    if (m_widget)
        g_signal_handlers_disconnect_by_data(m_widget, this);
    // The browser's window goes with this one's children, after this destructor: what the
    // browser reports then must not reach a view that is gone.
    if (m_client)
        m_client->setView(nullptr);
}

bool wxWebViewChromium::Create(wxWindow* parent, wxWindowID id, const wxString& url,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
{
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name))
        return false;
    m_history.reset();
    m_zoom = wxWEBVIEW_ZOOM_MEDIUM;
    // A factor of 1.0 leaves MakeBrowser to keep the engine's own zoom.
    m_zoomFactor = 1.0f;

    // The client outlives the view, since the engine holds it too. setView is what lets its
    // callbacks reach this view, and the destructor clears it.
    m_client = std::make_shared<ClientHandler>();
    m_client->setView(this);
    m_pendingUrl = url;
    Bind(wxEVT_SIZE, &wxWebViewChromium::OnSize, this);
    // A browser is made when its view is first shown, in the web process that the runtime's
    // start began. The first view of the process makes its own when the program is first
    // idle, so that the first page asked for finds it ready.
    g_signal_connect(m_widget, "map", G_CALLBACK(onMapped), this);
    // Only the very first view made in the process gets first as true. It makes its browser at the
    // next idle even when hidden. A later view that is still unmapped at that idle waits for
    // onMapped. For example, of two views made in one event, the first gets a browser at once and
    // the second only when shown.
    static bool s_first = true;
    const bool first = s_first;
    s_first = false;
    CallAfter([this, first] {
        if (first || gtk_widget_get_mapped(m_widget))
            MakeBrowser();
    });
    return true;
}

void wxWebViewChromium::onMapped(void*, void* view)
{
    // Not inside the toolkit's mapping: the browser's window is a child of this one.
    auto* self = static_cast<wxWebViewChromium*>(view);
    // A call from Create may also be queued; MakeBrowser's own check makes the second call do
    // nothing.
    if (!self->m_browserMade)
        self->CallAfter([self] { self->MakeBrowser(); });
}

void wxWebViewChromium::MakeBrowser()
{
    if (m_browserMade)
        return;
    // This is set before the making is tried, so a failed making is not tried again. From then on
    // LoadURL and DoSetPage stop storing pending pages.
    m_browserMade = true;
    velWindowInfo info;
    info.parent = this;
    // Only the size at making time is used here; later resizes reach the engine's window through
    // OnSize.
    info.rect = GetClientRect();
    // Without a browser the view stays empty and its operations do nothing.
    // The address goes with the making, as one load: a later second load would add a step to
    // the history.
    if (!velCreateBrowser(info, m_client, m_pendingIsHtml ? wxString() : m_pendingUrl))
        return;
    // browser() gives what the client recorded in OnAfterCreated.
    const velBrowserRef made = browser();
    if (!made)
        return;
    if (m_fileAccess)
        made->GetHost()->SetFileAccessFromFileUrls(true);
    // A factor stored by SetZoom or SetZoomFactor before the browser existed is turned back into
    // an engine level here. For example, a factor of 1.5 set while hidden is applied at making.
    if (m_zoomFactor != 1.0f)
        made->GetHost()->SetZoomLevel(velZoomLevelOfFactor(m_zoomFactor));
    // Pending HTML is made with an empty address and then loaded as a string, with the stored URL
    // as its base.
    if (m_pendingIsHtml)
        made->GetMainFrame()->LoadString(m_pendingHtml, m_pendingUrl);
    m_pendingHtml.clear();
    // The pending page is cleared once used. GetCurrentURL answers from the browser, or empty,
    // from now on.
    m_pendingUrl.clear();
}

void wxWebViewChromium::AllowFileAccessFromFileUrls()
{
    // The flag is remembered so that a browser made later also gets it, in MakeBrowser.
    m_fileAccess = true;
    if (const velBrowserRef current = browser())
        current->GetHost()->SetFileAccessFromFileUrls(true);
}

velBrowserRef wxWebViewChromium::browser() const
{
    // Null before Create makes the client, until the client sees its browser created, and again
    // after OnBeforeClose drops it.
    return m_client ? m_client->GetBrowser() : velBrowserRef();
}

void wxWebViewChromium::OnSize(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    if (const velBrowserRef current = browser())
        if (wxWindow* window = current->GetHost()->GetWindowHandle())
            window->SetSize(0, 0, size.x, size.y);
    // Skipped so the toolkit's own size handling still runs.
    event.Skip();
}

void wxWebViewChromium::LoadURL(const wxString& url)
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->LoadURL(url);
    else if (!m_browserMade)
    {
        // The latest call wins: this address replaces any pending URL or HTML. Once the browser
        // was made but is absent, for example after a failed making, the address is dropped.
        m_pendingUrl = url;
        m_pendingIsHtml = false;
    }
}

wxString wxWebViewChromium::GetCurrentURL() const
{
    if (const velBrowserRef current = browser())
        return current->GetMainFrame()->GetURL();
    // Before the making, a pending address is reported as current. For example, LoadURL("a") on a
    // hidden view answers "a". Pending HTML, and a made view without a browser, answer empty.
    return m_browserMade || m_pendingIsHtml ? wxString() : m_pendingUrl;
}

bool wxWebViewChromium::IsBusy() const
{
    const velBrowserRef current = browser();
    return current && current->IsLoading();
}

void wxWebViewChromium::Reload(wxWebViewReloadFlags flags)
{
    const velBrowserRef current = browser();
    if (!current)
        return;
    // Only the no-cache flag bypasses the cache; any other flag reloads normally.
    if (flags == wxWEBVIEW_RELOAD_NO_CACHE)
        current->ReloadIgnoreCache();
    else
        current->Reload();
}

void wxWebViewChromium::Stop()
{
    if (const velBrowserRef current = browser())
        current->StopLoad();
}

bool wxWebViewChromium::RunScript(const wxString& javascript, wxString* output) const
{
    if (output)
        output->clear();
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->ExecuteJavaScript(javascript, wxString(), 0);
    return true;
}

void wxWebViewChromium::SetEditable(bool enable)
{
    // For example, SetEditable(true) runs document.designMode = "on".
    RunScript(wxString("document.designMode = \"") + (enable ? "on" : "off") + "\"");
}

void wxWebViewChromium::SelectAll()
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->SelectAll();
}

void wxWebViewChromium::DeleteSelection()
{
    // The checks let pages without the selection API run this script without an error.
    RunScript("if (window.getSelection) { if (window.getSelection().deleteFromDocument) { "
              "window.getSelection().deleteFromDocument(); } }");
}

void wxWebViewChromium::ClearSelection()
{
    RunScript("if (window.getSelection) { if (window.getSelection().empty) { "
              "window.getSelection().empty(); } }");
}

void wxWebViewChromium::Cut()
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->Cut();
}

void wxWebViewChromium::Copy()
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->Copy();
}

void wxWebViewChromium::Paste()
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->Paste();
}

void wxWebViewChromium::Undo()
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->Undo();
}

void wxWebViewChromium::Redo()
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->Redo();
}

void wxWebViewChromium::GoBack()
{
    // neighbour(-1) gives the entry before the current one, or null at the start, which
    // LoadHistoryItem ignores.
    LoadHistoryItem(m_history.neighbour(-1));
}

void wxWebViewChromium::GoForward()
{
    LoadHistoryItem(m_history.neighbour(+1));
}

wxVector<wxSharedPtr<wxWebViewHistoryItem>> wxWebViewChromium::GetBackwardHistory()
{
    wxVector<wxSharedPtr<wxWebViewHistoryItem>> items;
    for (const auto& item : m_history.backward())
        items.push_back(item);
    return items;
}

wxVector<wxSharedPtr<wxWebViewHistoryItem>> wxWebViewChromium::GetForwardHistory()
{
    wxVector<wxSharedPtr<wxWebViewHistoryItem>> items;
    for (const auto& item : m_history.forward())
        items.push_back(item);
    return items;
}

void wxWebViewChromium::LoadHistoryItem(wxSharedPtr<wxWebViewHistoryItem> item)
{
    // GoBack and GoForward past the ends give no item: callers check CanGoBack first.
    if (!item)
        return;
    m_history.startLoadingItem(item);
    LoadURL(item->GetUrl());
}

bool wxWebViewChromium::CanSetZoomType(wxWebViewZoomType type) const
{
    // Only layout zoom is supported; SetZoomType asserts on any other type.
    return type == wxWEBVIEW_ZOOM_TYPE_LAYOUT;
}

void wxWebViewChromium::SetZoomType(wxWebViewZoomType type)
{
    wxASSERT(type == wxWEBVIEW_ZOOM_TYPE_LAYOUT);
    wxUnusedVar(type);
}

void wxWebViewChromium::SetZoom(wxWebViewZoom zoom)
{
    m_zoom = zoom;
    // The level is null for a zoom value outside tiny to largest. m_zoom is already stored when
    // wxCHECK_RET returns.
    const std::optional<double> level = velBrowserZoomLevel(zoom);
    wxCHECK_RET(level, "a zoom level from wxWEBVIEW_ZOOM_TINY to wxWEBVIEW_ZOOM_LARGEST");
    // The factor is kept in step with the level, so that MakeBrowser can turn it back into a level
    // for a browser made later.
    m_zoomFactor = static_cast<float>(velZoomFactor(*level));
    if (const velBrowserRef current = browser())
        current->GetHost()->SetZoomLevel(*level);
}

void wxWebViewChromium::SetZoomFactor(float factor)
{
    m_zoomFactor = factor;
    if (const velBrowserRef current = browser())
        current->GetHost()->SetZoomLevel(velZoomLevelOfFactor(factor));
}

void wxWebViewChromium::Print()
{
    if (const velBrowserRef current = browser())
        current->GetHost()->Print();
}

long wxWebViewChromium::Find(const wxString& text, int flags)
{
    if (const velBrowserRef current = browser())
        current->GetHost()->Find(1, text, !(flags & wxWEBVIEW_FIND_BACKWARDS),
                                 (flags & wxWEBVIEW_FIND_MATCH_CASE) != 0, false);
    return wxNOT_FOUND;
}

void* wxWebViewChromium::GetNativeBackend() const
{
    return browser().get();
}

void wxWebViewChromium::RegisterHandler(wxSharedPtr<wxWebViewHandler> handler)
{
    // Handlers are dropped: this view serves no custom schemes.
    handler.reset();
}

void wxWebViewChromium::DoSetPage(const wxString& html, const wxString& baseUrl)
{
    if (const velBrowserRef current = browser())
        current->GetMainFrame()->LoadString(html, baseUrl);
    else if (!m_browserMade)
    {
        // Pending HTML replaces any pending address. Its base URL shares m_pendingUrl, and
        // m_pendingIsHtml tells the two uses apart.
        m_pendingHtml = html;
        m_pendingUrl = baseUrl;
        m_pendingIsHtml = true;
    }
}

void wxWebViewChromium::Shutdown()
{
    velShutdownBrowserRuntime();
}

// Print to PDF

void wxWebViewChromium::PrintToPdf()
{
    const velBrowserRef current = browser();
    // Without a browser neither the dialog nor the printing starts.
    if (!current)
        return;

    // Carries the work through the dialog and the printing; the layer's references keep it
    // alive until the last callback.
    class Client : public velRunFileDialogCallback,
                   public velPdfPrintCallback,
                   public std::enable_shared_from_this<Client>
    {
    public:
        explicit Client(velBrowserRef browser) : m_browser(std::move(browser)) {}

        void start()
        {
            wxArrayString types;
            types.Add(".pdf");
            // The save dialog is filtered to .pdf. Passing shared_from_this lets the engine's
            // reference keep this Client alive until it calls back.
            m_browser->GetHost()->RunFileDialog(velFileDialogMode::save, true, wxString(),
                                                wxString(), types, 0, shared_from_this());
        }

        void OnFileDialogDismissed(int, const wxArrayString& filePaths) override
        {
            // A cancelled dialog gives no paths; the work ends there and the Client goes with the
            // engine's last reference.
            if (filePaths.empty())
                return;
            const wxString path = velPdfTarget(filePaths[0]);
            // A No chooses again.
            if (!velMayReplaceSuffixed(filePaths[0], path))
            {
                start();
                return;
            }
            velPdfPrintSettings settings;
            // The page's address is given to the PDF header and footer.
            settings.headerFooterUrl = m_browser->GetMainFrame()->GetURL();
            m_browser->GetHost()->PrintToPDF(path, settings, shared_from_this());
        }

        void OnPdfPrintFinished(const wxString& path, bool ok) override
        {
            // When messages at this level are disabled, there is neither a log entry nor a
            // wake-up.
            if (!wxLog::IsLevelEnabled(wxLOG_Message, wxLOG_COMPONENT))
                return;
            wxLogMessage("%s", velPdfSavedMessage(path, ok));
            // The end is told from the engine's own signal, which is no event of the toolkit's:
            // logged messages are shown when the toolkit is next idle, which it is told now,
            // not at the user's next move.
            wxWakeUpIdle();
        }

    private:
        velBrowserRef m_browser;
    };
    std::make_shared<Client>(current)->start();
}

// Client handler

bool ClientHandler::isViewBrowser(const velBrowserRef& browser) const
{
    // m_view is null once the view is destroyed. The identifier check rejects other browsers, such
    // as windows that a page opened, that report to this client.
    return m_view && m_browser && browser && browser->GetIdentifier() == m_browserId;
}

void ClientHandler::queue(wxEventType type, const wxString& url, const wxString& target,
                          int kind, const wxString& text)
{
    // Callers ensure m_view is set, through isViewBrowser or the check in OnNewWindowRequest.
    wxWebViewEvent event(type, m_view->GetId(), url, target);
    event.SetEventObject(m_view);
    event.SetInt(kind);
    event.SetString(text);
    // Queued: the handlers run from the event loop, in the order raised, never inside the
    // engine's own signal.
    m_view->GetEventHandler()->QueueEvent(event.Clone());
}

void ClientHandler::OnAfterCreated(const velBrowserRef& browser)
{
    // A later browser (a window that a page opened) does not replace the view's own.
    if (m_browser)
        return;
    m_browser = browser;
    // The identifier is kept so later callbacks can be matched against the view's browser.
    m_browserId = browser->GetIdentifier();
}

void ClientHandler::OnBeforeClose(const velBrowserRef& browser)
{
    // Only the closing of the view's own browser releases it; from then on browser() is null and
    // the view's operations do nothing.
    if (m_browser && browser && browser->GetIdentifier() == m_browserId)
        m_browser.reset();
}

void ClientHandler::OnTitleChange(const velBrowserRef& browser, const wxString& title)
{
    if (!isViewBrowser(browser))
        return;
    m_view->m_pageTitle = title;
    // The engine often names a page after its load has ended: the entry recorded without a
    // title gets it. The empty title of a page that starts loading names no entry.
    const wxSharedPtr<wxWebViewHistoryItem> current = m_view->m_history.neighbour(0);
    // For example, a load of x ends and records the entry (x, ""); a later title "X" replaces it
    // with (x, "X"). A title for another address, or an entry that already has a title, is left
    // alone.
    if (current && !title.empty() && current->GetTitle().empty()
        && current->GetUrl() == m_view->GetCurrentURL())
        m_view->m_history.replaceCurrent(
            wxSharedPtr<wxWebViewHistoryItem>(new wxWebViewHistoryItem(current->GetUrl(), title)));
    queue(wxEVT_WEBVIEW_TITLE_CHANGED, wxString(), browser->GetMainFrame()->GetName(), 0, title);
}

void ClientHandler::OnLoadStart(const velBrowserRef& browser, velBrowserFrame* frame)
{
    if (!isViewBrowser(browser))
        return;
    // Queued after the fact: a handler's veto cannot stop the load.
    queue(wxEVT_WEBVIEW_NAVIGATING, frame->GetURL(), frame->GetName());
}

void ClientHandler::OnLoadEnd(const velBrowserRef& browser, velBrowserFrame* frame, int)
{
    if (!isViewBrowser(browser))
        return;
    const wxString url = frame->GetURL();
    queue(wxEVT_WEBVIEW_NAVIGATED, url, frame->GetName());
    // A subframe only raises NAVIGATED. The main frame also fetches its source and text, records a
    // history entry, and raises LOADED.
    if (!frame->IsMain())
        return;
    // The visitors deliver the page's source and text later, through Visit, into SetPageSource and
    // SetPageText.
    frame->GetSource(std::make_shared<wxStringVisitor>(m_view, wxStringVisitor::source));
    frame->GetText(std::make_shared<wxStringVisitor>(m_view, wxStringVisitor::text));
    // The title may still be empty here; OnTitleChange fills it in when it arrives.
    m_view->m_history.record(wxSharedPtr<wxWebViewHistoryItem>(
        new wxWebViewHistoryItem(url, m_view->GetCurrentTitle())));
    queue(wxEVT_WEBVIEW_LOADED, url, frame->GetName());
}

void ClientHandler::OnLoadError(const velBrowserRef& browser, velBrowserFrame* frame,
                                int errorCode, const wxString& errorText,
                                const wxString& failedUrl)
{
    if (!isViewBrowser(browser))
        return;
    // The engine's code goes through the program's error kinds to the toolkit's, and the engine's
    // text travels as the event's string.
    queue(wxEVT_WEBVIEW_ERROR, failedUrl, frame->GetName(),
          velToWxNavError(velNavErrorOfCode(errorCode)), errorText);
}

void ClientHandler::OnBeforeContextMenu(const velBrowserRef& browser, velBrowserFrame*,
                                        velContextMenuModel& model)
{
    // An emptied model shows no menu, for the view's own browser only.
    if (isViewBrowser(browser) && !m_view->IsContextMenuEnabled())
        model.Clear();
}

bool ClientHandler::OnNewWindowRequest(const wxString& targetUrl, const wxString& targetFrameName)
{
    if (m_view)
        queue(wxEVT_WEBVIEW_NEWWINDOW, targetUrl, targetFrameName);
    // true is answered whether or not a view was there to be told.
    return true;
}

void wxStringVisitor::Visit(const wxString& delivered)
{
    if (!m_view)
        return;
    // With no view the delivered text is dropped, as is any kind other than source or text.
    if (m_kind == source)
        m_view->SetPageSource(delivered);
    else if (m_kind == text)
        m_view->SetPageText(delivered);
}

// Factories

namespace
{
// A view whose control could not be made is no view: it is deleted and none is answered.
template <typename View>
wxWebView* velMakeView(wxWindow* parent, wxWindowID id, const wxString& url, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name)
{
    auto* view = new View;
    if (view->Create(parent, id, url, pos, size, style, name))
        return view;
    delete view;
    return nullptr;
}
} // namespace

wxWebView* wxWebViewFactoryChromium::Create(wxWindow* parent, wxWindowID id, const wxString& url,
                                            const wxPoint& pos, const wxSize& size, long style,
                                            const wxString& name)
{
    return velMakeView<wxWebViewChromium>(parent, id, url, pos, size, style, name);
}

wxWebView* velWebViewFactoryIE::Create(wxWindow* parent, wxWindowID id, const wxString& url,
                                       const wxPoint& pos, const wxSize& size, long style,
                                       const wxString& name)
{
    return velMakeView<velWebViewIE>(parent, id, url, pos, size, style, name);
}

void velRegisterWebViewBackends()
{
    wxWebView::RegisterFactory(wxWebViewBackendChromium,
                               wxSharedPtr<wxWebViewFactory>(new wxWebViewFactoryChromium));
    // The second backend name also gets a view of this engine, built on the same class.
    wxWebView::RegisterFactory(wxWebViewBackendIE,
                               wxSharedPtr<wxWebViewFactory>(new velWebViewFactoryIE));
}

void velAllowFileAccessFromFileUrls(wxWebView* view)
{
    // Views of other backends are left unchanged; the view made for the second backend name is
    // matched too, as it derives from this class.
    if (auto* chromium = dynamic_cast<wxWebViewChromium*>(view))
        chromium->AllowFileAccessFromFileUrls();
}
