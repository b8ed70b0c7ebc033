/*
 * A report page over a ledger: the base is given the ledger's forecast flag and the name
 * balance.xml, and toXml builds its tree with velBalanceToXml from the ledger's sorted accounts
 * and the filter.
 */
#include "velBalance/velBalance.h"

#include "velAccounting.h"
#include "velBalance/velBalanceXml.h"
#include "velGL/velGrandLivreBook.h"
#include "webview_chromium3.h"

velBalance::velBalance(wxWindow* parent, velDocument* document, velGrandLivreBook* ledger)
    : velReportBase(parent, ledger->isForecast(), "balance.xml", false,
                    wxWebViewBackendChromium),
      m_ledger(ledger)
{
    m_document = document;
    m_dataParts = velDataBalance;
}

wxXmlNode* velBalance::toXml(const wxString& filter) const
{
    return velBalanceToXml(m_ledger->sortedAll(), filter);
}
