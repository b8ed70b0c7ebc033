// The main document window: one per opened document, the application's top window.
#pragma once

#include "velPageBase.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/hashmap.h>
#include <wx/imaglist.h>
#include <wx/xml/xml.h>

class velAccounting;
class velAuiNotebook;
class velDocument;
class velGrandLivreBook;
class velTreeBookBase;
class wxTreeEvent;

WX_DECLARE_HASH_MAP(wxWindow*, velPageBase*, wxPointerHash, wxPointerEqual, velPageRegistry);
WX_DECLARE_STRING_HASH_MAP(int, velImageIndexHashMap);

class velFrame : public wxDocParentFrame
{
public:
    velFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_FRAME_STYLE, const wxString& name = "frame");
    ~velFrame() override;

    /// Loads the document data and sets the window up; false when the data cannot be loaded.
    bool initialize();
    /// Reads the document tree into the program-wide values and upgrades older forms.
    /// False only when the tree has no root.
    bool loadData();
    void afterShow(bool shown);
    void refreshAccountings();

    /// The document this window shows; null once it has been closed.
    velDocument* getDocument() const { return m_document; }
    void setDocument(velDocument* document) { m_document = document; }
    /// Called when the document closes: the window lets go of it and goes away.
    void documentClosed();

    /// The path of the document file; "" (logged) without a document.
    wxString getDocumentName() const;
    velGrandLivreBook* getRGrandLivre() const;
    velGrandLivreBook* getPGrandLivre() const;
    velAccounting* getCompta(bool forecast) const { return forecast ? m_prevision : m_realisation; }

    void regularisePlan(wxXmlNode* chart);
    void regulariseJournal(wxXmlNode* book);
    void updateBalances(wxXmlNode* balances);
    /// A copy of the model's instance template; null (logged) when there is none.
    wxXmlNode* getInstanceTemplate(const wxString& modelCode);
    /// A new instance of the model for the year; null when the model has no template.
    wxXmlNode* createInstance(const wxString& modelCode, const wxString& year,
                              const wxString& previousYear);

    /// Shows the page window in the centre notebook under the caption (see velShowPage).
    void showPage(wxWindow* page, const wxString& caption, const wxString& text,
                  const wxBitmap& bitmap);

    void registerPage(wxWindow* window, velPageBase* page);
    /// The page of a notebook window: the window itself when it is a page, else its registry entry.
    velPageBase* getPage(wxWindow* window) const;

    void onRevertToSaved();

    // Centre notebook, navigation tree and period dates (velFrameModules.cpp).

    /// The centre notebook of pages.
    velAuiNotebook* getNotebook() const { return m_notebook; }
    /// The navigation tree book.
    velTreeBookBase* getTreeBook() const { return m_treeBook; }
    /// A copy of the navigation icons' indexes by name.
    velImageIndexHashMap getImagesMap() const { return m_imageIndexes; }
    /// The window of the notebook's selected tab; null without a tab.
    wxWindow* getCurrentPage() const;
    /// Sets the end date and the working date, exactly, without applying them.
    void setDate(const wxDateTime& date);
    /// Sets the start date and the period start, exactly, without applying them.
    void setStartDate(const wxDateTime& date);
    /// Applies the end date: refused before the opening balance, else the working date, the
    /// exercises and the modules' out-of-date marks follow, and the current page is told.
    void doDateChanged();
    /// Applies the start date: refused before the opening balance, else the period start.
    void doStartDateChanged();

private:
    void OnClose(wxCloseEvent& event);
    void buildCentre();
    void createAccountings();
    void deleteAccountings();
    void onTreeSelChanging(wxTreeEvent& event);

    velDocument* m_document = nullptr;
    velAccounting* m_realisation = nullptr;
    velAccounting* m_prevision = nullptr;
    velPageRegistry m_pages;
    velAuiNotebook* m_notebook = nullptr;
    velTreeBookBase* m_treeBook = nullptr;
    wxImageList m_imageList;
    velImageIndexHashMap m_imageIndexes;
    wxDateTime m_endDate;   // the end-date picker's value
    wxDateTime m_startDate; // the start-date picker's value

    wxDECLARE_CLASS(velFrame);
    wxDECLARE_EVENT_TABLE();
};

/// The main window's document path; "" (logged) when the top window is not a main window.
wxString getCurrentDocumentName();
/// The general ledger of the realised (R) or forecast (P) module; null when none.
velGrandLivreBook* getRGrandLivre();
velGrandLivreBook* getPGrandLivre();
/// The accounting module of the main window, forecast or realised; null (logged) without one.
velAccounting* getCompta(bool forecast);
/// The accounting module of the current module name; null for another name.
velAccounting* getCurrentCompta();
