// The intermediate management balances (SIG) of an accounting module, written as entries of
// its SIG journal exercise by exercise; the entry of one line is built by velSIGArticle.
#pragma once

#include "velGL/velGrandLivre.h"

#include <wx/xml/xml.h>

class velDocument;
class velGrandLivreBook;
class velJournal;
class velJrnCore;

class velSIG
{
public:
    velSIG(velDocument* document, velGrandLivreBook* ledger);

    /// Finds the model's "sig" table and the module's SIG journal; false without a model tree.
    bool init();
    /// Empties the SIG journal and posts the journal book again.
    void clear();
    /// Rewrites the SIG journal for every exercise up to the working date.
    void write();
    /// Rewrites it for the complete exercises only.
    void writeAndIgnoreLast();

private:
    void run(bool ignoreLast);
    velJournal* book() const;

    velJrnCore* sigJrn = nullptr;
    wxXmlNode* sigNode = nullptr;
    velDocument* document;
    velGrandLivreBook* ledger;
    velAccountView sigAccounts;
    bool budget;
};
