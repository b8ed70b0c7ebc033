// A day picked in a period picker, as its calendar reports it: the text field not in use.
#pragma once

// The calendar header first: the generic picker names its calendar by what it declares.
#include <wx/calctrl.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>

inline void velPickDay(wxDatePickerCtrl* picker, const wxDateTime& day)
{
    picker->SetValue(day);
    wxDateEvent event(picker, day, wxEVT_DATE_CHANGED);
    picker->GetEventHandler()->ProcessEvent(event);
}
