// The general-ledger page of an accounting module: the module's general ledger (posted by the
// journal book through reset, proceed and refresh, the ledger it posts into) shown through the
// template "gl.xml".
#pragma once

#include "velGL/velGrandLivre.h"
#include "velReport/velReportBase.h"
#include "veljournal/velJrnServices.h"

class velArticle;
class velDocument;

class velGrandLivreBook : public velReportBase, public velGrandLivre, public velJrnLedger
{
public:
    /// Sets the starts of exercises N and N-1 from the working date's year.
    velGrandLivreBook(wxWindow* parent, velDocument* document, bool forecast);

    /// Empties the ledger and files the document's opening balances of its kind; the last
    /// becomes the ledger's opening, which the module's opening-balance date answers from.
    void reset() override;
    /// Takes the document's chart to name the accounts, as reset does; the opening balances
    /// are read by each reset.
    void initNodes();
    /// Makes room in the accounts for the entries' operations, counted from the module's
    /// opening as proceed does.
    void expect(const velArticlePtrArray& entries) override;
    /// Posts the entry when its value date lies from the ledger's opening to the
    /// working day; the two flags are not read.
    void proceed(velArticle* entry, bool, bool) override;
    /// Sorts the accounts into the views; the filter is not read (the ledger's XML is built
    /// when the data document is).
    void refresh(const wxString& filter) override;
    void repost(velArticle* entry) override;
    bool unpost(const velArticle* entry) override;
    /// Sorts the views again when accounts came or went.
    void refreshAfterChanges() override;

    /// The ledger's fragment "gl" of the statements data document.
    wxXmlNode* toXml(const wxString& filter) const { return velGrandLivre::toXml(filter); }
};
