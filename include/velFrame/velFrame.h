// The main document window: one per opened document, the application's top window.
#pragma once

#include "velPageBase.h"

#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/hashmap.h>
#include <wx/xml/xml.h>

#include <memory>

class velAccounting;
class wxMenu;
class velDocument;
class velGrandLivreBook;

WX_DECLARE_HASH_MAP(wxWindow*, velPageBase*, wxPointerHash, wxPointerEqual, velPageRegistry);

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
    /// Sets the text of the page's tab when it differs; a page outside the notebook is left.
    void setPageText(wxWindow* page, const wxString& text);

    /// Records the page object of a window that is not itself a page; a null page removes the
    /// window. A destroyed window leaves the registry by itself.
    void registerPage(wxWindow* window, velPageBase* page);
    /// The page of a notebook window: the window itself when it is a page, else its registry entry.
    velPageBase* getPage(wxWindow* window) const;

    void onRevertToSaved();

    /// The menu of the available legal charts, item ids from velReferentielMenuFirstId.
    const wxMenu* getReferentielMenu() const { return m_referentielMenu.get(); }
    /// A legal chart chosen in that menu: not implemented, and said so.
    void onChooseReferentiel(wxCommandEvent& event);

    /// The id of the first legal chart's menu item.
    static constexpr int velReferentielMenuFirstId = 2800;

private:
    void OnClose(wxCloseEvent& event);
    void onPageWindowDestroyed(wxWindowDestroyEvent& event);
    void buildReferentielMenu();

    velDocument* m_document = nullptr;
    velAccounting* m_realisation = nullptr;
    velAccounting* m_prevision = nullptr;
    velPageRegistry m_pages;
    std::unique_ptr<wxMenu> m_referentielMenu; // nothing shows it

    wxDECLARE_CLASS(velFrame);
    wxDECLARE_EVENT_TABLE();
};

/// The application's top window when it is a main window; null otherwise.
velFrame* velMainFrame();
/// The main window's document path; "" (logged) when the top window is not a main window.
wxString getCurrentDocumentName();
/// The general ledger of the realised (R) or forecast (P) module; null when none.
velGrandLivreBook* getRGrandLivre();
velGrandLivreBook* getPGrandLivre();
/// The accounting module of the main window, forecast or realised; null (logged) without one.
velAccounting* getCompta(bool forecast);
/// The accounting module of the current module name; null for another name.
velAccounting* getCurrentCompta();
