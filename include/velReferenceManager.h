// The statement reference manager of an accounting module: the statement lines, the TAFIRE
// and the annexes computed from the model's definition tables and the module's ledger. Here
// the least of it: it answers the four result elements, empty, and a sound balance sheet.
#pragma once

#include <wx/vector.h>
#include <wx/xml/xml.h>

class velDocument;
class velGrandLivreBook;

class velReferenceManager
{
public:
    velReferenceManager() = default;

    /// Keeps the document and the ledger whose accounts the statements read.
    bool init(velDocument* document, velGrandLivreBook* ledger, bool budget);
    /// Appends the result elements "references", "immobilisations", "amortissements" and
    /// "cessions", in this order (new elements, owned by the caller).
    void generate(wxVector<wxXmlNode*>& results);
    /// The balance-sheet integrity test on fresh results.
    bool integriteBilan();

private:
    velDocument* m_document = nullptr;
    velGrandLivreBook* m_ledger = nullptr;
    bool m_budget = false;
};
