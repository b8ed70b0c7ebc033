/*
 * Shows the journal report as an HTML page in a web view, resolving its relative links from the
 * current directory.
 */
#include "veljournal/velJrnView.h"

#include "veljournal/velJrnReport.h"

#include <wx/filefn.h>

velJrnView::velJrnView(wxWindow* parent, bool forecast)
    : velReportBase(parent, forecast, wxString(), true, wxWebViewBackendIE)
{
}

velJrnView::~velJrnView() = default;

void velJrnView::update(const wxString& text)
{
    if (m_webView)
        m_webView->SetPage(text, velJrnReportBaseUrl(wxGetCwd()));
}
