#include "velFrame/velCageControl.h"

#include "velDlg/velDialogParts.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velTranslate.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <algorithm>
#include <memory>

namespace
{
const int velNarrowButtonWidth = 30;
// Wide enough for the search text of a few words; the toolkit's own width shows only the icon.
const int velSearchWidth = 160;

// A button 30 pixels wide, or as wide as the theme needs to show its text at all.
wxButton* velNarrowButton(wxWindow* parent, int id, const wxString& label)
{
    auto* button = new wxButton(parent, id, velTranslate(label), wxDefaultPosition,
                                wxDefaultSize, wxBU_EXACTFIT);
    const int width = std::max(velNarrowButtonWidth, button->GetBestSize().GetWidth());
    button->SetInitialSize(wxSize(width, -1));
    return button;
}

// The picker's date goes on to the window when the user presses Enter in its text, leaves the
// text or picks in the calendar, never on a partly typed date: wxGTK's picker sends its
// date-changed event for each date the typed text makes (erasing a digit of 2026 gives the
// year 202) as for a calendar pick. A change while the text has the focus is held; any other
// is a calendar pick and goes on at once.
void velPassCommittedDates(wxDatePickerCtrl* picker)
{
    wxTextCtrl* text = velTextPart(picker);
    if (!text)
        return; // a native picker reports whole dates only
    struct Hold
    {
        bool held = false;
        bool passing = false;
    };
    auto hold = std::make_shared<Hold>();
    const wxWeakRef<wxTextCtrl> typed(text);
    picker->Bind(wxEVT_DATE_CHANGED, [hold, typed](wxDateEvent& event) {
        if (!hold->passing && typed && typed->HasFocus())
        {
            hold->held = true;
            return;
        }
        hold->held = false;
        event.Skip();
    });
    const auto commit = [hold, picker] {
        if (!hold->held)
            return;
        hold->held = false;
        wxDateEvent event(picker, picker->GetValue(), wxEVT_DATE_CHANGED);
        hold->passing = true;
        picker->GetEventHandler()->ProcessEvent(event);
        hold->passing = false;
    };
    text->Bind(wxEVT_CHAR_HOOK, [commit](wxKeyEvent& event) {
        event.Skip();
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
            commit();
    });
    // Once the picker has read the text it leaves; GTK may report a loss of focus that it
    // gives back at once.
    text->Bind(wxEVT_KILL_FOCUS, [commit, typed, picker](wxFocusEvent& event) {
        event.Skip();
        if (!picker->IsBeingDeleted())
            picker->CallAfter([commit, typed] {
                if (!typed || !typed->HasFocus())
                    commit();
            });
    });
}

wxMenuItem* velSearchMenuItem(wxMenu* menu, int id, const wxString& label)
{
    auto* item = new wxMenuItem(menu, id, velTranslate(label), wxString(), wxITEM_NORMAL);
    item->SetBitmap(velSmallImage("a"));
    return item;
}
} // namespace

velCageControl::velCageControl(wxWindow* parent, velDocument* doc)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), document(doc)
{
    auto* fromText = new wxStaticText(this, wxID_ANY, velTranslate("From:") + " ");
    auto* toText = new wxStaticText(this, wxID_ANY, velTranslate("to:") + " ");
    auto* previous = velNarrowButton(this, velIdPreviousButton, "<<");
    auto* next = velNarrowButton(this, velIdNextButton, ">>");
    auto* refresh = new wxButton(this, velIdRefreshButton, velTranslate("Refresh"));
    auto* close = velNarrowButton(this, velIdCloseButton, "x");
    auto* closeAll = new wxButton(this, velIdCloseAllButton, velTranslate("Close All"));

    // A picker keeps the day only.
    const long pickerStyle = wxDP_DROPDOWN | wxDP_SHOWCENTURY;
    startDatePicker = new wxDatePickerCtrl(this, velIdStartDatePicker, velUserStartDate,
                                           wxDefaultPosition, wxDefaultSize, pickerStyle);
    endDatePicker = new wxDatePickerCtrl(this, velIdEndDatePicker, velUserLimitDate,
                                         wxDefaultPosition, wxDefaultSize, pickerStyle);
    velPassCommittedDates(startDatePicker);
    velPassCommittedDates(endDatePicker);

    searchCtrl = new wxSearchCtrl(this, velIdSearchCtrl, wxString(), wxDefaultPosition,
                                  wxSize(velSearchWidth, -1), wxTE_PROCESS_ENTER);
    auto* menu = new wxMenu;
    menu->Append(velSearchMenuItem(menu, velIdSearchCtrl, "&Search..."));
    menu->Append(velSearchMenuItem(menu, velIdSearchAccountItem, "&Account..."));
    searchCtrl->SetMenu(menu);
    searchCtrl->ShowSearchButton(true);
    searchCtrl->ShowCancelButton(true);

    const wxString balancing[] = {"Ne rien faire", wxS("Solder le(s) compte(s) débité(s)"),
                                  wxS("Solder le(s) compte(s) crédité(s)")};
    balancingChoice = new wxComboBox(this, velIdBalancingChoice, wxString(), wxDefaultPosition,
                                     wxDefaultSize, WXSIZEOF(balancing), balancing,
                                     wxCB_READONLY | wxTE_PROCESS_ENTER);
    balancingChoice->SetSize(searchCtrl->GetSize());
    costDriverCombo = new wxComboBox(this, velIdCostDriverCombo, wxString(), wxDefaultPosition,
                                     wxDefaultSize, 0, nullptr, wxTE_PROCESS_ENTER);
    costDriverCombo->SetHint(wxS("Saisissez l'inducteur de coût"));
    costDriverCombo->SetSize(searchCtrl->GetSize());
    const wxString periods[] = {"Exercice 2011", "Exercice 2012", "Exercice 2013",
                                wxS("Nouvelle période...")};
    periodCombo = new wxComboBox(this, velIdPeriodCombo, wxString(), wxDefaultPosition,
                                 wxDefaultSize, WXSIZEOF(periods), periods,
                                 wxCB_READONLY | wxTE_PROCESS_ENTER);

    wxControl* const hidden[] = {costDriverCombo, balancingChoice, periodCombo};
    for (wxControl* control : hidden)
        control->Hide();

    wxControl* const order[] = {fromText, startDatePicker, toText,   endDatePicker,   searchCtrl,
                                costDriverCombo, balancingChoice, periodCombo, refresh,
                                previous,        next,            close,       closeAll};
    for (wxControl* control : order)
        AddControl(control); // a hidden control holds no place
    // The tool bar lays its items out only now.
    Realize();
    init();
}

void velCageControl::init() {}
