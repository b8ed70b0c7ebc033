#include "velFrame/velCageControl.h"

#include "velCommands.h"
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
} // namespace

// The picker's date goes on to the window when the user presses Enter in its text, leaves the
// text, picks in the calendar or runs a command that commits the typing, never on a partly
// typed date: wxGTK's picker sends its date-changed event for each date the typed text makes
// (erasing a digit of 2026 gives the year 202) as for a calendar pick. A change while the text
// has the focus is held; any other is a calendar pick and goes on at once. Escape in the text
// shows the period's date again.
class velCageControl::velTypedDate
{
public:
    velTypedDate(wxDatePickerCtrl* picker, const wxDateTime& stored, const wxString& field)
        : m_picker(picker), m_text(velTextPart(picker)), m_stored(stored), m_field(field)
    {
    }

    // Binds the handlers; the picker's and the text's handlers share the holder.
    static void bind(const std::shared_ptr<velTypedDate>& self)
    {
        wxTextCtrl* text = self->m_text;
        if (!text)
            return; // a native picker reports whole dates only
        self->m_picker->Bind(wxEVT_DATE_CHANGED, [self](wxDateEvent& event) {
            if (!self->m_passing && self->m_text && self->m_text->HasFocus())
            {
                self->m_held = true;
                return;
            }
            self->m_held = false;
            event.Skip();
        });
        text->Bind(wxEVT_CHAR_HOOK, [self](wxKeyEvent& event) {
            event.Skip();
            const int key = event.GetKeyCode();
            if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
                self->pass();
            else if (key == WXK_ESCAPE)
                self->drop();
        });
        // Once the picker has read the text it leaves; GTK may report a loss of focus that it
        // gives back at once.
        text->Bind(wxEVT_KILL_FOCUS, [self](wxFocusEvent& event) {
            event.Skip();
            wxDatePickerCtrl* picker = self->m_picker;
            if (!picker->IsBeingDeleted())
                picker->CallAfter([self] {
                    if (!self->m_text || !self->m_text->HasFocus())
                        self->pass();
                });
        });
    }

    // The held date goes on; false, the user told, when the text is no date.
    bool commit()
    {
        if (!m_text)
            return true;
        const wxString typed = m_text->GetValue();
        if (typed.empty())
        {
            drop();
            return true;
        }
        if (!velPickerTextReads(typed))
        {
            velTellRefusedTyping(m_field, typed);
            return false;
        }
        pass();
        return true;
    }

private:
    void pass()
    {
        if (!m_held)
            return;
        m_held = false;
        wxDateEvent event(m_picker, m_picker->GetValue(), wxEVT_DATE_CHANGED);
        m_passing = true;
        m_picker->GetEventHandler()->ProcessEvent(event);
        m_passing = false;
    }

    void drop()
    {
        m_picker->SetValue(m_stored);
        m_held = false;
    }

    wxDatePickerCtrl* m_picker;
    wxWeakRef<wxTextCtrl> m_text;
    const wxDateTime& m_stored; // the period's date the picker stands for
    wxString m_field; // its name in a message
    bool m_held = false;
    bool m_passing = false;
};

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
    startDatePicker = new wxDatePickerCtrl(this, velIdStartDatePicker, velUserStartDate,
                                           wxDefaultPosition, wxDefaultSize, pickerStyle);
    endDatePicker = new wxDatePickerCtrl(this, velIdEndDatePicker, velUserLimitDate,
                                         wxDefaultPosition, wxDefaultSize, pickerStyle);
    m_typedStart = std::make_shared<velTypedDate>(startDatePicker, velUserStartDate,
                                                  velTranslate("Period start"));
    m_typedEnd = std::make_shared<velTypedDate>(endDatePicker, velUserLimitDate,
                                                velTranslate("Period end"));
    velTypedDate::bind(m_typedStart);
    velTypedDate::bind(m_typedEnd);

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
