// The main window's accounting modules and what it answers about them.
#include "velFrame/velFrame.h"
#include "velFrame/velFrameServices.h"

#include "velAccounting.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velTreeBookBase.h"

#include <wx/log.h>
#include <wx/treectrl.h>
#include <wx/treelist.h>

// The services object is made on the first call and kept afterwards. A module is built only when
// its global switch is on, so either pointer may stay null. Each module built here starts with its
// grand livre reset.
void velFrame::createAccountings()
{
    if (!m_services)
        m_services = std::make_unique<velFrameServices>(*this);
    if (velUseRealisation)
        m_realisation = new velAccounting(false, m_treeBook, m_document, m_services->services());
    if (velUsePrevision)
        m_prevision = new velAccounting(true, m_treeBook, m_document, m_services->services());
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->getGrandLivre()->reset();
}

// The pointers are set back to null so that the getters below answer null or 0.0, and deleting
// again does nothing.
void velFrame::deleteAccountings()
{
    delete m_realisation;
    m_realisation = nullptr;
    delete m_prevision;
    m_prevision = nullptr;
}

// Null when that module was never built or has been deleted.
velJournal* velFrame::getJournal(bool prevision) const
{
    velAccounting* module = getCompta(prevision);
    return module ? module->getJournal() : nullptr;
}

// The missing module is only logged: the call still goes on and returns null.
velJournal* velFrame::getRJournal() const
{
    if (!m_realisation)
        wxLogError(wxS("E263A Comptabilité invalide"));
    return getJournal(false);
}

velJournal* velFrame::getPJournal() const
{
    if (!m_prevision)
        wxLogError(wxS("E263B Comptabilité invalide"));
    return getJournal(true);
}

velGrandLivreBook* velFrame::getRGrandLivre() const
{
    return m_realisation ? m_realisation->getGrandLivre() : nullptr;
}

velGrandLivreBook* velFrame::getPGrandLivre() const
{
    return m_prevision ? m_prevision->getGrandLivre() : nullptr;
}

// Without the module the balance reads 0.0, the same as an account with no entries.
double velFrame::getRSoldeByPrefix(const wxString& prefix, const wxArrayString& criteria) const
{
    return m_realisation ? m_realisation->getSoldeByPrefix(prefix, criteria) : 0.0;
}

double velFrame::getPSoldeByPrefix(const wxString& prefix, const wxArrayString& criteria) const
{
    return m_prevision ? m_prevision->getSoldeByPrefix(prefix, criteria) : 0.0;
}

void velFrame::onTreeSelChanging(wxTreeEvent& event)
{
    // The page shown next reads the entries: what is being typed is stored first, and a text
    // that cannot be stored keeps the page where it was typed.
    if (!commitTyping())
    {
        // Vetoing keeps the old tree item selected, so the page holding the text stays shown.
        event.Veto();
        return;
    }
    if (m_treeBook)
        m_treeBook->onSelectionChanged(velTreeEvent(event));
}

// The list's selection has already changed, so there is no veto and nothing is committed first.
void velFrame::onTreeListSelChanged(wxTreeListEvent& event)
{
    if (m_treeBook)
        m_treeBook->onSelectionChanged(velTreeEvent(event));
}

// The timer event is taken and nothing is done with it.
void velFrame::onTimer(wxTimerEvent&) {}
