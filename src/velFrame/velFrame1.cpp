#include "velFrame/velFrame.h"

#include "velAccounting.h"
#include "velFrame/velFrameServices.h"
#include "velDocument.h"
#include "velDocumentLoad.h"
#include "velDocumentUpgrade.h"
#include "velGlobals.h"

#include <wx/app.h>
#include <wx/log.h>

wxIMPLEMENT_CLASS(velFrame, wxDocParentFrame);

wxBEGIN_EVENT_TABLE(velFrame, wxDocParentFrame)
wxEND_EVENT_TABLE()

namespace
{
velFrame* velTopFrame()
{
    return wxTheApp ? dynamic_cast<velFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

const char* const velNoFrameMessage = "Impossible d'accder  VelFrame. Erreur n 85647";
} // namespace

velFrame::velFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, name)
{
    SetDropTarget(new velFileDropTarget(manager));
    buildCentre();
    // Bound after the base class's own close handler, so this one runs first and replaces it:
    // the base would also delete the document templates.
    Bind(wxEVT_CLOSE_WINDOW, &velFrame::OnClose, this);
}

velFrame::~velFrame()
{
    deleteAccountings();
    if (m_document)
        m_document->frameGone();
}

void velFrame::OnClose(wxCloseEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    if (manager && !manager->CloseDocuments(!event.CanVeto()))
    {
        event.Veto();
        return;
    }
    deleteAccountings();
    Destroy();
}

void velFrame::documentClosed()
{
    // The modules read the document: they go with it.
    deleteAccountings();
    m_document = nullptr;
    if (!IsBeingDeleted())
        Destroy();
}

bool velFrame::initialize()
{
    if (!loadData())
        return false;
    createAccountings();
    return true;
}

bool velFrame::loadData()
{
    if (!m_document)
    {
        wxLogError(_(wxS("Erreur n°403b: Document invalide")));
        return false;
    }
    velLoadHooks hooks;
    hooks.regularisePlan = [this](wxXmlNode* chart) {
        regularisePlan(chart);
        return m_document->getPlanComptableNode();
    };
    hooks.regulariseJournal = [this](wxXmlNode* book) { regulariseJournal(book); };
    hooks.updateBalances = [this](wxXmlNode* balances) {
        m_document->setBalancesNode(balances);
        updateBalances(balances);
    };
    velDocumentParts parts;
    return velLoadDocumentData(m_document->getFileFormat(), hooks, &parts);
}

void velFrame::afterShow(bool) {}

void velFrame::refreshAccountings() {}

wxString velFrame::getDocumentName() const
{
    if (!m_document)
    {
        wxLogError("Document invalide");
        return wxString();
    }
    return m_document->GetFilename();
}

velGrandLivreBook* velFrame::getRGrandLivre() const
{
    return m_realisation ? m_realisation->getGrandLivre() : nullptr;
}

velGrandLivreBook* velFrame::getPGrandLivre() const
{
    return m_prevision ? m_prevision->getGrandLivre() : nullptr;
}

void velFrame::regularisePlan(wxXmlNode* chart)
{
    m_document->setPlanComptableNode(velRegularisePlan(chart));
}

void velFrame::regulariseJournal(wxXmlNode* book)
{
    velRegulariseJournal(book);
}

void velFrame::updateBalances(wxXmlNode* balances)
{
    velUpdateBalances(balances);
}

wxXmlNode* velFrame::getInstanceTemplate(const wxString& modelCode)
{
    return m_document ? velGetInstanceTemplate(m_document->getFileFormat(), modelCode) : nullptr;
}

wxXmlNode* velFrame::createInstance(const wxString& modelCode, const wxString& year,
                                    const wxString& previousYear)
{
    return m_document ? velCreateInstance(m_document->getFileFormat(), modelCode, year,
                                          previousYear)
                      : nullptr;
}

void velFrame::registerPage(wxWindow* window, velPageBase* page)
{
    m_pages[window] = page;
}

velPageBase* velFrame::getPage(wxWindow* window) const
{
    if (auto* page = dynamic_cast<velPageBase*>(window))
        return page;
    const auto it = m_pages.find(window);
    return it == m_pages.end() ? nullptr : it->second;
}

void velFrame::onRevertToSaved()
{
    if (!m_document || !m_document->GetCommandProcessor())
    {
        wxLogError(wxS("Erreur n°15a2: Processeur de commande  invalide"));
        return;
    }
    const wxString file = m_document->GetFilename();
    if (file.empty())
    {
        wxLogError(wxS("Erreur n°15a1: Erreur interne, document invalide"));
        return;
    }
    wxDocManager* manager = GetDocumentManager();
    if (!manager || !manager->CloseDocuments(false))
        return;
    if (wxDocTemplate* temp = velFirstTemplate(*manager))
        velLoadDocumentAnew(*temp, file);
}

wxString getCurrentDocumentName()
{
    velFrame* frame = velTopFrame();
    if (!frame)
    {
        wxLogError(velNoFrameMessage);
        return wxString();
    }
    return frame->getDocumentName();
}

velGrandLivreBook* getRGrandLivre()
{
    velFrame* frame = velTopFrame();
    if (!frame)
    {
        wxLogError(velNoFrameMessage);
        return nullptr;
    }
    return frame->getRGrandLivre();
}

velGrandLivreBook* getPGrandLivre()
{
    velFrame* frame = velTopFrame();
    if (!frame)
    {
        wxLogError(velNoFrameMessage);
        return nullptr;
    }
    return frame->getPGrandLivre();
}

velAccounting* getCompta(bool forecast)
{
    velFrame* frame = velTopFrame();
    if (!frame)
    {
        wxLogError("E262 Fenetre invalide");
        return nullptr;
    }
    return frame->getCompta(forecast);
}

velAccounting* getCurrentCompta()
{
    velFrame* frame = velTopFrame();
    if (!frame)
    {
        wxLogError("E262 Fenetre invalide");
        return nullptr;
    }
    if (velModuleName == "compta-prev")
        return frame->getCompta(true);
    if (velModuleName == "compta-gene")
        return frame->getCompta(false);
    return nullptr;
}
