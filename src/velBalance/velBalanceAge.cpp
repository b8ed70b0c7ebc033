/*
 * A report page over a ledger, marked with the aged-balance data part: the base is given the
 * ledger's forecast flag and the name balance_age.xml, and toXml builds its tree with
 * velBalanceAgeToXml from the ledger's sorted accounts.
 */
#include "velBalance/velBalanceAge.h"

#include "velAccounting.h"
#include "velBalance/velBalanceXml.h"
#include "velGL/velGrandLivreBook.h"
#include "webview_chromium3.h"

velBalanceAge::velBalanceAge(wxWindow* parent, velDocument* document,
                             velGrandLivreBook* ledger)
    : velReportBase(parent, ledger->isForecast(), "balance_age.xml", false,
                    wxWebViewBackendChromium),
      m_ledger(ledger)
{
    m_document = document;
    m_dataParts = velDataAgedBalance;
}

wxXmlNode* velBalanceAge::toXml(const wxString& filter) const
{
    return velBalanceAgeToXml(m_ledger->sortedAll(), filter);
}
