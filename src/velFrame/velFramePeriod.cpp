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

void velFrame::setDate(const wxDateTime& date)
{
    if (m_endDatePicker)
        m_endDatePicker->SetValue(date);
    velUserLimitDate = date;
}

void velFrame::setStartDate(const wxDateTime& date)
{
    if (m_startDatePicker)
        m_startDatePicker->SetValue(date);
    velUserStartDate = date;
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
    velAccounting* module = velDateModule();
    const velDateChange change = module
                                     ? velChangeWorkingDate(date, module->firstBalanceDate())
                                     : velDateChange::Refused;
    if (change == velDateChange::Refused)
    {
        // The picker shows the period that the reports use.
        m_endDatePicker->SetValue(velUserLimitDate);
        return;
    }
    for (velAccounting* each : {m_realisation, m_prevision})
    {
        if (!each)
            continue;
        // Entries move in or out of the period: the next report posts them first.
        each->periodChanged();
        each->setShouldUpdate();
        // Another exercise: the statements page fills its template again.
        if (change == velDateChange::NewYear)
            each->getReportingManager()->getStatementsPage()->setTemplateStale(true);
    }
    if (wxWindow* current = getCurrentPage())
        if (velPageBase* page = getPage(current))
            page->onDateChanged();
}

void velFrame::doStartDateChanged()
{
    velAccounting* module = velDateModule();
    if (!module)
    {
        if (m_startDatePicker)
            m_startDatePicker->SetValue(velUserStartDate);
        return;
    }
    const wxDateTime date = getStartDate();
    if (!date.IsValid())
    {
        wxLogError("%s", _("StartDate invalide"));
        return;
    }
    if (!velChangeStartDate(date, module->firstBalanceDate()))
    {
        m_startDatePicker->SetValue(velUserStartDate);
        return;
    }
    // Whatever page is current, the next report is written for the new start.
    for (velAccounting* each : {m_realisation, m_prevision})
        if (each)
            each->setShouldUpdate();
    if (wxWindow* current = getCurrentPage())
        if (velPageBase* page = getPage(current))
            page->onStartDateChanged();
}

void velFrame::onDatePickerChanged(wxDateEvent&)
{
    doDateChanged();
}

void velFrame::onStartDatePickerChanged(wxDateEvent&)
{
    doStartDateChanged();
}
