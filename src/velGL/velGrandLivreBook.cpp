/*
 * Puts the ledger behind a report window. Each override reads the document's chart or balances
 * node, passing null when there is no document, and forwards to velGrandLivre. Where velGrandLivre
 * takes a reference, a null entry is turned away first.
 */
#include "velGL/velGrandLivreBook.h"

#include "velAccounting.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "webview_chromium3.h"

velGrandLivreBook::velGrandLivreBook(wxWindow* parent, velDocument* document, bool forecast)
    : velReportBase(parent, forecast, "gl.xml", false, wxWebViewBackendChromium),
      velGrandLivre(forecast)
{
    m_document = document;
    m_dataParts = velDataLedger;
}

void velGrandLivreBook::reset()
{
    velGrandLivre::reset(m_document ? m_document->getPlanComptableNode() : nullptr,
                         m_document ? m_document->getBalancesNode() : nullptr);
}

void velGrandLivreBook::initNodes()
{
    setChart(m_document ? m_document->getPlanComptableNode() : nullptr);
}

void velGrandLivreBook::expect(const velArticlePtrArray& entries)
{
    // Only the pointers go into the vector that velGrandLivre::expect takes; the articles stay
    // where they are.
    velGrandLivre::expect(std::vector<const velArticle*>(entries.begin(), entries.end()));
}

void velGrandLivreBook::proceed(velArticle* entry, bool, bool)
{
    // A null entry is ignored here, since it would otherwise be dereferenced.
    if (!entry)
        return;
    velGrandLivre::proceed(*entry);
}

void velGrandLivreBook::refresh(const wxString&)
{
    velGrandLivre::refresh();
}

void velGrandLivreBook::repost(velArticle* entry)
{
    if (!entry)
        return;
    velGrandLivre::repost(*entry);
}

bool velGrandLivreBook::unpost(const velArticle* entry)
{
    return velGrandLivre::unpost(entry);
}

void velGrandLivreBook::refreshAfterChanges()
{
    // The view is rebuilt only when accountsChanged reports a change, so a call after no change
    // leaves it as it is.
    if (accountsChanged())
        velGrandLivre::refresh();
}
