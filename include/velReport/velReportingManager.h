// The reporting manager of an accounting module: the annual statements page and the pages of
// the model's annexes. Here the least of it: the statements page alone.
#pragma once

class velDocument;
class velGrandLivreBook;
class velReport;
class wxWindow;

class velReportingManager
{
public:
    /// Creates the statements page with its view hidden.
    velReportingManager(wxWindow* parent, velDocument* document, velGrandLivreBook* ledger,
                        bool budget);
    /// Deletes the pages (not their views, which belong to the notebook).
    ~velReportingManager();
    velReportingManager(const velReportingManager&) = delete;
    velReportingManager& operator=(const velReportingManager&) = delete;

    /// Adds the annexes' pages and nodes under the statements node: none without annexes.
    bool initialize();
    /// true marks the statements page out of date.
    void getShouldUpdate(bool update);
    velReport* getStatementsPage() const { return m_statements; }

private:
    velReport* m_statements;
    velGrandLivreBook* m_ledger;
};
