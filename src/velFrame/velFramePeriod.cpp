// The period dates as the main window applies them: its two pickers, the working date and the
// period start, checked against the current module's opening balance.
#include "velFrame/velFrame.h"

#include "velAccounting.h"
#include "velFrame/velCageControl.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <wx/aui/auibook.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// The module whose opening balance a new date is checked against; null (said) without one.
velAccounting* velDateModule()
{
    velAccounting* module = getCurrentCompta();
    if (!module)
        wxLogMessage("%s", velTranslate("No accounting module is selected."));
    return module;
}

wxDateTime velPickerDate(const wxDatePickerCtrl* picker)
{
    if (!picker)
    {
        wxLogError("%s", _("Volet date invalide"));
        return wxDateTime();
    }
    return picker->GetValue();
}
} // namespace

wxDateTime velFrame::getDate() const
{
    return velPickerDate(m_endDatePicker);
}

wxDateTime velFrame::getStartDate() const
{
    return velPickerDate(m_startDatePicker);
}

bool velFrame::setDate(const wxDateTime& date)
{
    return changePeriod(wxDateTime(), date);
}

bool velFrame::setStartDate(const wxDateTime& date)
{
    return changePeriod(date, wxDateTime());
}

void velFrame::showPeriodOnPickers()
{
    if (m_startDatePicker)
        m_startDatePicker->SetValue(velUserStartDate());
    if (m_endDatePicker)
        m_endDatePicker->SetValue(velUserLimitDate());
}

bool velFrame::changePeriod(const wxDateTime& start, const wxDateTime& end)
{
    velAccounting* module = velDateModule();
    const velPeriodChange change =
        module ? velApplyPeriod(velPeriodCause::Chosen, {start, end}, module->opening())
               : velPeriodChange();
    showPeriodOnPickers();
    if (!change.applied)
        return false;
    const bool endMoved = end.IsValid() || change.endMoved;
    tellModulesOfPeriod(change.newYear);
    for (velAccounting* each : {m_realisation, m_prevision})
        if (each)
            each->setShouldUpdate();
    // The page is drawn once, for the period as it ends up.
    if (wxWindow* current = getCurrentPage())
        if (velPageBase* page = getPage(current))
        {
            if (endMoved)
                page->onDateChanged();
            else
                page->onStartDateChanged();
        }
    return true;
}

void velFrame::tellModulesOfPeriod(bool newYear)
{
    for (velAccounting* each : {m_realisation, m_prevision})
    {
        if (!each)
            continue;
        // Entries move in or out of the period: the next report posts them first.
        each->periodChanged();
        // Another exercise: the statements page fills its template again.
        if (newYear)
            each->getReportingManager()->getStatementsPage()->setTemplateStale(true);
    }
}

void velFrame::applyWindowPeriod()
{
    const velAccounting* module = getCompta(velModuleName == "compta-prev");
    velApplyPeriod(velPeriodCause::NewWindow, velTodaysPeriod(wxDateTime::UNow()),
                   module ? module->opening() : velOpeningBalance());
}

void velFrame::openingBalanceMoved(velAccounting* module)
{
    if (!module || module != getCompta(velModuleName == "compta-prev"))
        return;
    const velPeriodChange change =
        velApplyPeriod(velPeriodCause::OpeningMoved, {}, module->opening());
    showPeriodOnPickers();
    tellModulesOfPeriod(change.newYear);
}

void velFrame::rebuildJournalPagesLater()
{
    for (velAccounting* each : {m_realisation, m_prevision})
        if (each)
            for (velJrn* page : each->getJournalPages())
                page->askRowsAgain();
    refreshCurrentPageLater();
}

bool velFrame::setTheCalendarLowerDate(const wxDateTime&)
{
    if (m_endDatePicker)
        return true;
    wxLogError(wxS("Erreur d'initialisation ou initialisation incomplète"));
    return false;
}

void velFrame::doDateChanged()
{
    const wxDateTime date = getDate();
    if (!date.IsValid())
    {
        wxLogError("%s", _("Date invalide"));
        return;
    }
    changePeriod(wxDateTime(), date);
}

void velFrame::doStartDateChanged()
{
    const wxDateTime date = getStartDate();
    if (!date.IsValid())
    {
        wxLogError("%s", _("StartDate invalide"));
        return;
    }
    changePeriod(date, wxDateTime());
}

void velFrame::refreshCurrentPageLater()
{
    if (m_pageRefreshPending)
        return;
    m_pageRefreshPending = true;
    CallAfter([this] {
        m_pageRefreshPending = false;
        // A window whose document closed is going: its pages are not drawn again.
        if (!m_document || IsBeingDeleted())
            return;
        if (velPageBase* page = getPage(getCurrentPage()))
            page->refreshIfStale();
    });
}

void velFrame::onNotebookPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    // A page marked out of date while hidden is drawn again as it comes back.
    if (velPageBase* page = getPage(getCurrentPage()))
        page->refreshIfStale();
}

void velFrame::onDatePickerChanged(wxDateEvent&)
{
    doDateChanged();
}

void velFrame::onStartDatePickerChanged(wxDateEvent&)
{
    doStartDateChanged();
}
