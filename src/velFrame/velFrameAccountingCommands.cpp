// The commands for the accounting modules and the selected journal page.
#include "velFrame/velFrame.h"

#include "velAccounting.h"
#include "velChartRules.h"
#include "veljournal/velJrn.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/weakref.h>

namespace
{
// The module of the current module name; null (said) when there is none open.
velAccounting* velGatedCompta(const velFrame& frame, const char* function)
{
    bool forecast = false;
    return velCommandGate(frame, function, &forecast) ? frame.getCompta(forecast) : nullptr;
}

velJrnCore* velSelectedJournal(const velFrame& frame)
{
    auto* page = dynamic_cast<velJrn*>(frame.getCurrentPage());
    return page ? page->getCore() : nullptr;
}

const char* const velNoJournalSelected =
    u8"Vous devez sélectionner un journal pour utiliser cette fonction";
} // namespace

#define VEL_GATED_COMMAND(handler, call)                                                         \
    void velFrame::handler()                                                                     \
    {                                                                                            \
        if (velAccounting* module = velGatedCompta(*this, "velFrame::" #handler))               \
            module->call;                                                                        \
    }

VEL_GATED_COMMAND(editFirstBalance, editFirstBalance())
VEL_GATED_COMMAND(saisirPiece, saisirPiece())
VEL_GATED_COMMAND(listeSaisies, listeSaisies())
VEL_GATED_COMMAND(exportEcritures, exportEcritures())
VEL_GATED_COMMAND(clicNewJournalBtn, addJournal())
VEL_GATED_COMMAND(clicRenameJournalBtn, renameJournal())
VEL_GATED_COMMAND(clicDeleteJournalBtn, deleteJournal())

#undef VEL_GATED_COMMAND

#define VEL_GATED_PAGE(handler)                                                                  \
    void velFrame::handler(const wxString& caption, bool askPeriod)                              \
    {                                                                                            \
        if (velAccounting* module = velGatedCompta(*this, "velFrame::" #handler))               \
            module->handler(caption, askPeriod);                                                 \
    }

VEL_GATED_PAGE(openJrn)
VEL_GATED_PAGE(openGL)
VEL_GATED_PAGE(openBal)
VEL_GATED_PAGE(openBalAge)
VEL_GATED_PAGE(openLiasse)

#undef VEL_GATED_PAGE

void velFrame::importEcritures(const wxString& source)
{
    velAccounting* module = velGatedCompta(*this, "velFrame::importEcritures");
    if (!module)
        return;
    // The import's progress dialog disables the window, and GTK takes the keyboard focus from
    // a control of a disabled window for good: without it back the keys (Ctrl+S) reach nothing.
    const wxWeakRef<wxWindow> focused(wxWindow::FindFocus());
    module->importEcritures(source);
    // The summary is shown now, so that the focus comes back once it is closed too.
    wxLog::FlushActive();
    wxWindow* back = focused.get();
    if (!back || wxGetTopLevelParent(back) != this || !back->IsShownOnScreen() ||
        !back->IsEnabled())
        back = getCurrentPage();
    if (back)
        back->SetFocus();
}

void velFrame::clicWriteSigBtn()
{
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->writeSIG();
}

void velFrame::clicClearSigBtn()
{
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->clearSIG();
}

void velFrame::clicCheckJournalBtn()
{
    if (auto* page = dynamic_cast<velJrn*>(getCurrentPage()))
        page->selectAllArticles();
}

void velFrame::peupler()
{
    if (velJrnCore* journal = velSelectedJournal(*this))
        journal->peupler();
    else
        wxLogMessage(wxS("%s"), wxString::FromUTF8(velNoJournalSelected));
}

void velFrame::eprouver()
{
    if (velJrnCore* journal = velSelectedJournal(*this))
        journal->eprouver();
    else
        wxLogMessage(wxS("%s"), wxString::FromUTF8(velNoJournalSelected));
}

namespace
{
// The page of the module's SIG journal; null when the module shows none.
velJrn* velSigPage(velAccounting& module)
{
    velJrnCore* sig = module.getSigJrn();
    for (velJrn* page : module.getJournalPages())
        if (sig && page && page->getCore() == sig)
            return page;
    return nullptr;
}
} // namespace

velJrn* velFrame::getRSigJrn() const
{
    if (!m_realisation)
    {
        wxLogError("%s", _(wxS("E3738a Comptabilité invalide")));
        return nullptr;
    }
    return velSigPage(*m_realisation);
}

velJrn* velFrame::getPSigJrn() const
{
    if (!m_prevision)
    {
        wxLogError("%s", _(wxS("E3738b Comptabilité invalide")));
        return nullptr;
    }
    return velSigPage(*m_prevision);
}

void velFrame::doUpdateJournaux(wxXmlNode* book)
{
    // The journals of a book are the module's business: nothing is taken from it here.
    if (!book)
        wxLogError(wxS("Erreur interne n°3673a"));
}

void velFrame::onControlMode(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id >= 0 && id <= 2)
        controlMode = id;
}
