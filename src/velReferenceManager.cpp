#include "velReferenceManager.h"

bool velReferenceManager::init(velDocument* document, velGrandLivreBook* ledger, bool budget)
{
    m_document = document;
    m_ledger = ledger;
    m_budget = budget;
    return true;
}

void velReferenceManager::generate(wxVector<wxXmlNode*>& results)
{
    // No statement line is computed yet: each result set is present and empty.
    for (const char* name : {"references", "immobilisations", "amortissements", "cessions"})
        results.push_back(new wxXmlNode(wxXML_ELEMENT_NODE, name));
}

bool velReferenceManager::integriteBilan()
{
    // Without statement lines both totals are nil.
    return true;
}
