// The trial-balance page of an accounting module: the opening balance, the period's
// movements and the final balance of each account of the module's general ledger, shown
// through the template "balance.xml".
#pragma once

#include "velReport/velReportBase.h"

class velDocument;
class velGrandLivreBook;

class velBalance : public velReportBase
{
public:
    velBalance(wxWindow* parent, velDocument* document, velGrandLivreBook* ledger);

    /// The fragment "balance" of the statements data document (owned by the caller).
    wxXmlNode* toXml(const wxString& filter) const;

private:
    velGrandLivreBook* m_ledger;
};
