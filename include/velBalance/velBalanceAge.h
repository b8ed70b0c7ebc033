// The aged-balance page of an accounting module: each account's movements spread over the
// calendar months of the period, shown through the template "balance_age.xml".
#pragma once

#include "velReport/velReportBase.h"

class velDocument;
class velGrandLivreBook;

class velBalanceAge : public velReportBase
{
public:
    velBalanceAge(wxWindow* parent, velDocument* document, velGrandLivreBook* ledger);

    /// The fragment "balance_age" of the statements data document (owned by the caller).
    wxXmlNode* toXml(const wxString& filter) const;

private:
    velGrandLivreBook* m_ledger;
};
