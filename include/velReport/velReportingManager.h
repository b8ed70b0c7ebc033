// The reporting manager of an accounting module: the annual statements page, marked for
// update with the module's data, and the model's annexes listed under its navigation node.
#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

class velDocument;
class velGrandLivreBook;
class velReport;
class wxWindow;

/// The navigation text of an annex: code, " - ", the name with only its first letter upper-case.
wxString velAnnexCaption(const wxString& code, const wxString& name);

class velReportingManager
{
public:
    /// Creates the statements page with its view hidden.
    velReportingManager(wxWindow* parent, velDocument* document, velGrandLivreBook* ledger,
                        bool budget);
    /// Deletes the statements page object (not its view, which belongs to the notebook).
    ~velReportingManager();
    velReportingManager(const velReportingManager&) = delete;
    velReportingManager& operator=(const velReportingManager&) = delete;

    /// Finds the model's "annexes" table and lists its annexes; false (E457) without one.
    bool initialize();
    /// One navigation entry per "annexe" of the table, in table order.
    void displayList();
    /// Adds the entry under the page's navigation node; it shows the page at the caption's code.
    /// Logs "E262b Fenetre invalide" and adds nothing without the main window, and
    /// "E262b Liasse non initialisée" without a page.
    void AddPage(velReport* page, const wxString& caption);
    /// The same as AddPage.
    void AddTVAPage(velReport* page, const wxString& caption);
    /// The same as AddPage.
    void AddAssetsReportPage(velReport* page, const wxString& caption);
    /// Prints the statements page, once its figures are up to date.
    void print();
    velReport* getStatementsPage() const { return page; }
    const wxXmlNode* getAnnexesNode() const { return annexesNode; }

private:
    // Adds the entry of AddPage; the error to log when it cannot, else null.
    const char* addEntry(velReport* target, const wxString& caption);

    velReport* page = nullptr;
    velDocument* document;
    wxXmlNode* annexesNode = nullptr;
    velGrandLivreBook* grandLivre;
    wxWindow* parent;
    bool budget;
};
