#include "velReport/velReportingManager.h"

#include "velReport/velReport.h"

velReportingManager::velReportingManager(wxWindow* parent, velDocument* document,
                                         velGrandLivreBook* ledger, bool budget)
    : m_statements(new velReport(parent, document, budget)), m_ledger(ledger)
{
    if (wxWindow* view = m_statements->getWebView())
        view->Hide();
}

velReportingManager::~velReportingManager()
{
    delete m_statements;
}

bool velReportingManager::initialize()
{
    return true;
}

void velReportingManager::getShouldUpdate(bool update)
{
    if (update)
        m_statements->m_shouldUpdate = true;
}
