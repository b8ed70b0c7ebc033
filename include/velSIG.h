// The intermediate management balances (SIG) of an accounting module, written as entries of
// its SIG journal. Here the least of it: nothing is computed yet.
#pragma once

class velDocument;
class velGrandLivreBook;

class velSIG
{
public:
    velSIG(velDocument* document, velGrandLivreBook* ledger);

    /// Reads the model's SIG definition and takes the module's SIG journal.
    void init();
    /// Rewrite the SIG journal; nothing to write without a SIG definition.
    void write();
    void writeAndIgnoreLast();

private:
    velDocument* m_document;
    velGrandLivreBook* m_ledger;
};
