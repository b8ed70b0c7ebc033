#include "velFrame/velCageControl.h"

#include "velCommands.h"
#include "velDlg/velTypedDate.h"
#include "velGlobals.h"
#include "velImages.h"
#include "velPeriodDates.h"
#include "velTranslate.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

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
} // namespace

namespace
{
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
    startDatePicker = new wxDatePickerCtrl(this, velIdStartDatePicker, velUserStartDate(),
                                           wxDefaultPosition, wxDefaultSize, pickerStyle);
    endDatePicker = new wxDatePickerCtrl(this, velIdEndDatePicker, velUserLimitDate(),
                                         wxDefaultPosition, wxDefaultSize, pickerStyle);
    // A picker's date goes on to the window when the user presses Enter in its text, leaves
    // the text, picks in the calendar or runs a command that commits the typing, never on a
    // partly typed date.
    m_typedStart = velTypedDate::attach(startDatePicker, velTranslate("Period start"));
    m_typedStart->holdWhileTyping(velUserStartDate());
    m_typedEnd = velTypedDate::attach(endDatePicker, velTranslate("Period end"));
    m_typedEnd->holdWhileTyping(velUserLimitDate());
    // A two-digit year is the one nearest the period's.
    for (velTypedDate* typed : {m_typedStart.get(), m_typedEnd.get()})
        typed->readsYearsNear([]() -> std::optional<int> {
            if (!velUserStartDate().IsValid())
                return std::nullopt;
            return velUserStartDate().GetYear();
        });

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

velCageControl::~velCageControl() = default;

void velCageControl::init() {}

bool velCageControl::commitTyping()
{
    return m_typedStart->commit() && m_typedEnd->commit();
}
