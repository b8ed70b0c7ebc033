// The main window's centre (navigation tree and notebook of pages), its accounting modules
// and the period dates it applies.
#include "velFrame/velFrame.h"
#include "velFrame/velFrameServices.h"

#include "velAUI/velAuiNotebook.h"
#include "velAUI/velAuiTabArt.h"
#include "velAccounting.h"
#include "velConvert.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velOperation.h"
#include "velPeriodDates.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velSplitterWindow.h"
#include "velTranslate.h"
#include "velTreeBookBase.h"

#include <wx/aui/auibook.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

namespace
{
// The navigation icons, in the order of their indexes.
const char* const velNavigationIcons[] = {
    "x16accueil", "x16balance", "x16book",   "x16commercial",  "x16vivovovorove",
    "x16facture", "x16home",    "x16immo",   "x16import",      "x16infos",
    "x16journal", "x16journalroot", "x16liasse", "x16sig",     "x16tools",
};

const wxWindowID velNavigationTreeId = 2200;

// The image of the program folder's "img"; an empty one when it cannot be read.
wxBitmap velProgramImage(const wxString& name)
{
    wxLogNull quiet;
    wxBitmap bitmap(velAppDir + "/img/" + name + ".png", wxBITMAP_TYPE_PNG);
    if (!bitmap.IsOk())
        bitmap.Create(16, 16);
    return bitmap;
}
// The module whose opening balance a new date is checked against; null (said) without one.
velAccounting* velDateModule()
{
    velAccounting* module = getCurrentCompta();
    if (!module)
        wxLogMessage("%s", velTranslate("No accounting module is selected."));
    return module;
}
} // namespace

void velFrame::buildCentre()
{
    m_imageList.Create(16, 16, true, 0);
    for (const char* name : velNavigationIcons)
        m_imageIndexes[name] = m_imageList.Add(velProgramImage(name));

    auto* splitter = new velSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxBORDER_NONE, "splitterWindow");
    m_notebook = new velAuiNotebook(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE | wxAUI_NB_WINDOWLIST_BUTTON
                                        | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_TAB_EXTERNAL_MOVE
                                        | wxAUI_NB_TAB_MOVE | wxAUI_NB_TAB_SPLIT
                                        | wxAUI_NB_BOTTOM);
    m_notebook->SetArtProvider(new velAuiTabArt());
    auto* tree = new wxTreeCtrl(splitter, velNavigationTreeId, wxDefaultPosition, wxDefaultSize,
                                wxTR_TWIST_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HAS_BUTTONS,
                                wxDefaultValidator, "treeCtrl");
    m_treeBook = new velTreeBookBase(tree);
    splitter->SplitVertically(tree, m_notebook, velNavigationSash);
    Bind(wxEVT_TREE_SEL_CHANGING, &velFrame::onTreeSelChanging, this, velNavigationTreeId);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND);
    SetSizer(sizer);
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    GetStatusBar()->SetFieldsCount(4);
}

void velFrame::onTreeSelChanging(wxTreeEvent& event)
{
    if (m_treeBook)
        m_treeBook->onSelectionChanged(velTreeEvent(event));
}

void velFrame::createAccountings()
{
    velUserLimitDate = wxDateTime::UNow();
    velDeriveExerciseStarts(wxDateTime());
    velSetExerciseYears();
    m_endDate = velUserLimitDate;
    m_startDate = velUserStartDate;
    m_treeBook->setImageList(&m_imageList);
    if (!m_services)
        m_services = std::make_unique<velFrameServices>(*this);
    if (velUseRealisation)
        m_realisation = new velAccounting(false, m_treeBook, m_document, m_services->services());
    if (velUsePrevision)
        m_prevision = new velAccounting(true, m_treeBook, m_document, m_services->services());
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->getGrandLivre()->reset();
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->display();
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->refresh();
    m_treeBook->expand(m_treeBook->getRootItem());
    m_treeBook->scrollToTop();
}

void velFrame::deleteAccountings()
{
    delete m_realisation;
    m_realisation = nullptr;
    delete m_prevision;
    m_prevision = nullptr;
}

wxWindow* velFrame::getCurrentPage() const
{
    if (!m_notebook || m_notebook->GetPageCount() == 0)
        return nullptr;
    const int selection = m_notebook->GetSelection();
    return selection == wxNOT_FOUND ? nullptr : m_notebook->GetPage(size_t(selection));
}

void velFrame::setDate(const wxDateTime& date)
{
    m_endDate = date;
    velUserLimitDate = date;
}

void velFrame::setStartDate(const wxDateTime& date)
{
    m_startDate = date;
    velUserStartDate = date;
}

void velFrame::doDateChanged()
{
    const wxDateTime date = m_endDate;
    if (!date.IsValid())
    {
        wxLogError("%s", _("Date invalide"));
        return;
    }
    velAccounting* module = velDateModule();
    if (!module)
        return;
    if (velIsBefore(date, module->firstBalanceDate()))
    {
        wxLogWarning("%s", velTranslate("The date, you've entered (") + velDateTimeToString(date)
                               + velTranslate(")is earlier than the first balance's one (")
                               + velDateTimeToString(module->firstBalanceDate())
                               + velTranslate("). Please select a recent date."));
        return;
    }
    velUserLimitDate = date;
    velDeriveExerciseStarts(module->firstBalanceDate());
    const wxString year = wxString::Format("%d", date.GetYear());
    for (velAccounting* each : {m_realisation, m_prevision})
    {
        if (!each)
            continue;
        each->setShouldUpdate();
        // Another exercise: the statements page fills its template again.
        if (year != velCurrentExercise)
            each->getReportingManager()->getStatementsPage()->setTemplateStale(true);
    }
    velSetExerciseYears();
    if (wxWindow* current = getCurrentPage())
        if (velPageBase* page = getPage(current))
            page->onDateChanged();
}

void velFrame::doStartDateChanged()
{
    velAccounting* module = velDateModule();
    if (!module)
        return;
    const wxDateTime date = m_startDate;
    if (!date.IsValid())
    {
        wxLogError("%s", _("StartDate invalide"));
        return;
    }
    if (velIsBefore(date, module->firstBalanceDate()))
    {
        wxLogWarning("%s", wxS("La date que vous avez choisi (") + velDateTimeToString(date)
                               + wxS(") est antérieur à celle de la balance initiale (")
                               + velDateTimeToString(module->firstBalanceDate())
                               + wxS("). Veuillez en choisir une plus récente."));
        return;
    }
    velUserStartDate = date;
    if (wxWindow* current = getCurrentPage())
        if (velPageBase* page = getPage(current))
            page->onStartDateChanged();
}
