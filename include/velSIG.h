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
    /// Rewrites the SIG journal up to the working date, or to the latest closing it held.
    void write();
    /// Rewrites it for the complete exercises, and up to the latest closing it held.
    void writeAndIgnoreLast();

private:
    void run(bool ignoreLast);
    velJournal* book() const;
    /// The value date of the latest entry the SIG journal holds; invalid when it holds none.
    wxDateTime lastClosing();

    velJrnCore* sigJrn = nullptr;
    wxXmlNode* sigNode = nullptr;
    velDocument* document;
    velGrandLivreBook* ledger;
    velAccountView sigAccounts;
    bool budget;
};
