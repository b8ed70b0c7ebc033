// The accounting module of a document, realised or forecast: here, what its report pages ask
// of it. The module's journals, ledgers and statements complete it.
#pragma once

#include "veljournal/velJournal.h"
#include "veljournal/velJrnServices.h"

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <vector>

class velDocument;
class velPageBase;

class velAccounting : public velJrnModule
{
public:
    /// Makes the module's temporary data file and its copy of the model's "style.xsl" in the
    /// working folder (a file that cannot be made leaves its path empty, logged), and the
    /// module's journal book over the document's tree.
    velAccounting(velDocument* document, bool forecast,
                  const velJrnServices& services = velJrnServices());
    velAccounting(const velAccounting&) = delete;
    velAccounting& operator=(const velAccounting&) = delete;

    bool isForecast() const { return m_forecast; }
    /// The module's temporary statements data file; "" when it could not be made.
    const wxString& getDataFile() const { return m_dataFile; }
    /// The module's temporary copy of the model's stylesheet; "" when it could not be made.
    const wxString& getStyleFile() const { return m_styleFile; }
    /// The processing instruction that applies the module's stylesheet.
    wxString getStylesheetInstruction() const;

    /// The document's instance of the current exercise for this module; null (logged when the
    /// document is missing or invalid) when there is none.
    wxXmlNode* getCurrentInstanceNode() const;
    /// That instance as XML text on one line; "" without one.
    wxString getCurrentInstanceText() const;

    /// Rewrites the data file when forced, when the data are out of date or for an anchor;
    /// otherwise does nothing.
    void generate(bool force, const wxString& anchor);
    /// Posts the journals into the ledger again, which puts the data and pages out of date.
    void initJournal(bool force) override;
    /// Does nothing.
    void updateInstanceFile(bool) {}
    /// Marks the journal book, the data and every report page of the module out of date.
    void setShouldUpdate() override;
    /// The module's journal book.
    velJournal* getJournal() override { return &m_journal; }
    /// The general ledger; none yet.
    velJrnLedger* getLedger() override { return nullptr; }
    /// Posts the journals again; without statements the balance sheet has nothing to fail.
    bool integriteBilan() override;
    /// The date of the opening balances; the module's construction time until the ledger
    /// reads them.
    wxDateTime getOpeningBalanceDate() const override { return m_openingBalanceDate; }
    bool isDataOutOfDate() const { return m_dataOutOfDate; }

    /// Adds a report page that the module marks out of date with its data.
    void addPage(velPageBase* page) { m_pages.push_back(page); }

private:
    velDocument* m_document;
    bool m_forecast;
    wxString m_dataFile;
    wxString m_styleFile;
    bool m_dataOutOfDate = true;
    std::vector<velPageBase*> m_pages;
    wxDateTime m_openingBalanceDate;
    velJournal m_journal;
};
