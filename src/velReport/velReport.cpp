/*
 * Shows the statements, filled from the "Liasse.xml" template in a Chromium view, at the statement
 * a caption names. setCaption rewrites the data and template through the base class, then loads,
 * reloads or leaves the view as velStatementsAction decides. When the same file must be reloaded
 * and moved to another anchor, a numbered marker queued behind the reload lets onLoaded tell the
 * reload's load from earlier ones.
 */
#include "velReport/velReport.h"

#include "velAccounting.h"
#include "velReport/velReportText.h"
#include "webview_chromium3.h"

#include <wx/log.h>

namespace
{
// Queued on the page's view just after a reload is asked for; its number is the reload's.
const wxEventTypeTag<wxCommandEvent> velEVT_RELOAD_QUEUED(wxNewEventType());
} // namespace

velReport::velReport(wxWindow* parent, velDocument* document, bool forecast)
    : velReportBase(parent, forecast, "Liasse.xml", true, wxWebViewBackendChromium)
{
    m_document = document;
    m_dataParts = velDataStatements;
    if (m_webView)
    {
        m_webView->Bind(wxEVT_WEBVIEW_LOADED, &velReport::onLoaded, this);
        m_webView->Bind(velEVT_RELOAD_QUEUED, &velReport::onReloadQueued, this);
    }
}

velReport::~velReport()
{
    if (m_webView)
    {
        m_webView->Unbind(wxEVT_WEBVIEW_LOADED, &velReport::onLoaded, this);
        m_webView->Unbind(velEVT_RELOAD_QUEUED, &velReport::onReloadQueued, this);
    }
}

void velReport::onReloadQueued(wxCommandEvent& event)
{
    // Only the latest request's marker counts: after two quick requests numbered 1 and 2, marker 1
    // arrives when the number is already 2 and is ignored.
    if (event.GetInt() == m_reloadNumber)
        m_reloadMarkerSeen = true;
}

void velReport::onLoaded(wxWebViewEvent& event)
{
    // Skipped so that the base class's handler, which prints after a load, still runs.
    event.Skip();
    // A load that ended before the reload was asked for is not the reload's.
    if (m_pendingAddress.empty() || !m_reloadMarkerSeen || !m_webView)
        return;
    // Cleared before LoadURL so that the anchored load's own event finds nothing pending and does
    // not load again.
    const wxString address = m_pendingAddress;
    m_pendingAddress.clear();
    m_webView->LoadURL(address);
}

void velReport::setCaption(const wxString& caption)
{
    showCaption(caption);
    const bool rewritten = writeData();
    refreshIfNeeded(false);

    const wxString file = pageAddress();
    if (m_webView && !file.empty())
    {
        // A caption "2050 - Bilan" gives the anchor "2050", the text before the last space ahead
        // of the dash.
        const wxString address = file + "#" + velPercentEncode(velStatementAnchor(caption));
        switch (velStatementsAction(m_shouldUpdate.isStale() || rewritten, m_webView->GetCurrentURL(),
                                    address))
        {
        case velPageLoad::load:
            m_webView->LoadURL(address);
            break;
        case velPageLoad::reload:
            m_webView->Reload();
            break;
        case velPageLoad::reloadThenAnchor:
        {
            m_pendingAddress = address;
            m_reloadMarkerSeen = false;
            m_webView->Reload();
            auto* marker = new wxCommandEvent(velEVT_RELOAD_QUEUED);
            marker->SetInt(++m_reloadNumber);
            // Queued after Reload(): load events queued earlier reach onLoaded before this marker
            // and are ignored.
            m_webView->GetEventHandler()->QueueEvent(marker);
            break;
        }
        case velPageLoad::none:
            break;
        }
    }
    m_shouldUpdate.shown();
}

void velReport::onDateChanged()
{
    reloadIfStale();
}

bool velReport::reloadIfStale()
{
    const bool rewritten = writeData();
    refreshIfNeeded(false);
    const bool reload = (m_shouldUpdate.isStale() || rewritten) && m_webView;
    m_shouldUpdate.shown();
    if (reload)
        m_webView->Reload();
    return reload;
}

void velReport::onStartDateChanged()
{
}

void velReport::update(const wxString& anchor)
{
    wxLogMessage("%s", wxS("E262c Erreur d'annalyse si tu es appelée"));
    velReportBase::update(anchor);
}
