// The report page: fills a template of the model folder with the enterprise, the exercise, the
// document's instance and the accounting module's data file, writes it to a temporary file of
// its own and shows that file in a web view. And the module page, a report page that only
// reloads.
#pragma once

#include "velPageBase.h"

#include <wx/hashmap.h>
#include <wx/weakref.h>
#include <wx/webview.h>
#include <wx/xml/xml.h>

#include <memory>

class velAccounting;
class velDocument;

/// Where a report page's narrowing to accounts comes from: the period dialog's keywords, or
/// the search field (its "Account..." or the text it shows).
enum class velNarrowing
{
    Keywords,
    Field,
};

class velReportBase : public velPageBase
{
public:
    /// Makes the page's temporary file (when it has a template or always is set), creates its
    /// web view of the back-end as a child of parent and registers it with the main window.
    velReportBase(wxWindow* parent, bool forecast, const wxString& templateFile,
                  bool alwaysTempFile, const wxString& backend);
    virtual ~velReportBase();
    velReportBase(const velReportBase&) = delete;
    velReportBase& operator=(const velReportBase&) = delete;

    void zoom(bool in) override;
    /// Scrolls the page one line up or down.
    void scroll(bool up) override;
    /// "prec" goes back, "suiv" forward, when the view can.
    void navigate(const wxString& direction) override;
    /// Retitles the page's tab and updates the page.
    void setCaption(const wxString& caption) override;
    /// Prints the view; to PDF only on a view of our browser layer that makes PDFs. A page
    /// whose figures are out of date is written again first and printed once shown.
    void print(bool toPdf) override;
    void onPageSetup() override;
    void cut() override;
    void copy() override;
    void paste() override;
    /// Logs the view's address, then its page source, as two messages.
    void onSource() override;
    /// Updates the page: its data are written again from the ledger posted at the new date.
    void onDateChanged() override;
    void onStartDateChanged() override;
    void refreshIfStale() override { reloadIfStale(); }

    /// Narrows the page to the accounts of the filter (an account's number or name; "" for
    /// every account) and shows it so, the filter named in its heading.
    void narrow(const wxString& filter, velNarrowing from);
    /// Sets the narrowing the page shows from its next update on.
    void setNarrowing(const wxString& filter, velNarrowing from);
    /// The filter the page is narrowed to; "" for none.
    const wxString& getNarrowing() const { return m_filter; }
    /// Whether the narrowing comes from the search field.
    bool isNarrowedByField() const
    {
        return !m_filter.empty() && m_filterFrom == velNarrowing::Field;
    }
    /// The page's data file, the fragments it shows; "" until the page first writes it.
    const wxString& getDataFile() const { return m_dataFile; }

    /// Fills the template of the model folder and saves it; false (logged, content unchanged)
    /// when the page has no template or it cannot be read.
    virtual bool loadTemplate();
    /// Puts the module's stylesheet instruction into content that is a statements data document.
    virtual void fillInfos();
    /// Has the module rewrite its data when needed, refreshes the template when stale and
    /// loads the page's file when the page is out of date, an anchor is given or the data
    /// were rewritten.
    virtual void update(const wxString& anchor);
    /// Fills the template again when forced or stale; the page is not stale afterwards.
    virtual void refreshIfNeeded(bool force);
    /// Loads the address into a view that shows nothing yet; reloads any other page.
    virtual void loadPage(const wxString& address);

    /// Finds the page's element in the model configuration and takes its template file from
    /// its "code"; false (logged) when there is none.
    bool initialize(const wxString& reportName);
    /// Writes the content, with the module's stylesheet, to the page's temporary file.
    void saveReport();
    /// The view's title changed; nothing to do.
    void onTitleChange(const wxString& title);

    /// The page's view; null when it could not be made or is gone.
    wxWebView* getWebView() const { return m_webView; }
    const wxString& getContent() const { return m_content; }
    void setContent(const wxString& content) { m_content = content; }
    const wxString& getTemplateFile() const { return m_templateFile; }
    void setTemplateFile(const wxString& templateFile) { m_templateFile = templateFile; }
    /// The page's temporary file; "" when none was made.
    const wxString& getTempPath() const { return m_tempPath; }
    wxXmlNode* getModelNode() const { return m_modelNode; }
    velDocument* getDocument() const { return m_document; }
    void setDocument(velDocument* document) { m_document = document; }
    bool isForecast() const { return m_forecast; }
    bool isTemplateStale() const { return m_templateStale; }
    void setTemplateStale(bool stale) { m_templateStale = stale; }

protected:
    /// The page's accounting module, the main window's of the page's kind; null (logged)
    /// without one.
    virtual velAccounting* getAccounting() const;
    /// The address of the page's file; "" when it has none.
    wxString pageAddress() const;
    void saveReport(velAccounting* module);
    /// Sets the caption as the text of the page's tab in the main window.
    void showCaption(const wxString& caption);
    /// Has the module post and rewrite its data when out of date, and shows the page anew when
    /// they changed or the page is stale, with the filter it shows; answers whether a load was
    /// started.
    virtual bool reloadIfStale();

    wxString m_backend;
    wxWeakRef<wxWebView> m_webView; // owned by the parent window
    wxString m_content;
    wxString m_templateFile;
    wxString m_tempPath;
    wxXmlNode* m_modelNode = nullptr;
    velDocument* m_document = nullptr;
    bool m_forecast;
    bool m_templateStale = true;
    wxString m_filledFor; // velReportValuesKey() when the template was last filled

    /// Writes the page's data again, narrowed to its filter, when the figures changed, the
    /// filter changed or the file is missing, and the missing files of the module and the page
    /// again; answers whether a file was written.
    bool writeData();
    /// Writes the module's stylesheet and the page's file again when they are missing; answers
    /// whether one was written.
    bool ensureFiles(velAccounting* module);
    /// Writes the page's data, the fragments it shows narrowed to the filter, to the path;
    /// false when they could not be written.
    virtual bool writePageData(velAccounting& module, const wxString& path,
                               const wxString& filter);

    // The fragments of the statements data the page shows (velDataPart); all by default.
    unsigned m_dataParts = 15;

private:
    // The update of the page with its narrowing: true when a load of its file was started.
    // asked: a narrowing asked for, shown even when the data are current.
    bool showData(bool asked);
    // The page's data file, made when first needed; "" (logged) when it cannot be.
    const wxString& dataFile();
    void printNow(bool toPdf);

    // 0 nothing; 1 print, 2 print to PDF once the page being loaded is shown.
    int m_printAfterLoad = 0;
    bool m_printArmed = false; // the loads queued before the reload was asked for have passed
    wxString m_filter;           // the page's narrowing
    velNarrowing m_filterFrom = velNarrowing::Keywords;
    wxString m_dataFile;         // the page's own data, made on its first writing
    wxString m_dataFilter;       // the filter the data file was last written with
    bool m_dataWritten = false;  // the data file holds the page's figures once
    // The view's handlers reach the page through it; cleared when the page goes first.
    std::shared_ptr<velReportBase*> m_self = std::make_shared<velReportBase*>(this);
};

/// A report page over a given template that keeps named modules and only reloads.
class velDeltaModule : public velReportBase
{
public:
    velDeltaModule(const wxString& templateFile, wxWindow* parent);

    void setCaption(const wxString& caption) override;
    void onDateChanged() override;
    void onStartDateChanged() override;
    void refreshIfStale() override {}
    /// Reloads the view; the anchor is not used.
    void update(const wxString& anchor) override;

    /// Sets the module's value; replacing a non-empty value logs E283.
    void registerModules(const wxString& name, const wxString& value);
    /// The value of a module; "" when it has none.
    wxString getModuleValue(const wxString& name) const;

private:
    WX_DECLARE_STRING_HASH_MAP(wxString, velModuleMap);
    velModuleMap m_modules;
};
