#include "velDlg/velTypedDate.h"

#include "velCommands.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"

#include <wx/app.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/validate.h>

velTypedDate::velTypedDate(wxDatePickerCtrl* picker, const wxString& field)
    : m_picker(picker), m_text(velTextPart(picker)), m_field(field),
      m_attachedDate(picker->GetValue())
{
}

std::shared_ptr<velTypedDate> velTypedDate::attach(wxDatePickerCtrl* picker,
                                                   const wxString& field)
{
    std::shared_ptr<velTypedDate> self(new velTypedDate(picker, field));
    bind(self);
    return self;
}

namespace
{
// OK in the picker's dialog checks the text typed.
class velTypedDateValidator : public wxValidator
{
public:
    explicit velTypedDateValidator(std::shared_ptr<velTypedDate> date) : m_date(std::move(date))
    {
    }
    wxObject* Clone() const override { return new velTypedDateValidator(m_date); }
    bool Validate(wxWindow*) override { return m_date->check(); }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override { return true; }

private:
    std::shared_ptr<velTypedDate> m_date;
};
} // namespace

std::shared_ptr<velTypedDate> velTypedDate::attachChecked(wxDatePickerCtrl* picker,
                                                          const wxString& field)
{
    std::shared_ptr<velTypedDate> self = attach(picker, field);
    picker->SetValidator(velTypedDateValidator(self));
    return self;
}

// The handlers share the holder; it goes with its text field.
void velTypedDate::bind(const std::shared_ptr<velTypedDate>& self)
{
    wxTextCtrl* text = self->m_text;
    if (!text)
        return;
    text->Bind(wxEVT_CHAR_HOOK, [self](wxKeyEvent& event) { self->onKey(event); });
    // Bound after the picker's own handler, so run before it: the text is still as typed.
    text->Bind(wxEVT_KILL_FOCUS, [self](wxFocusEvent& event) {
        event.Skip();
        self->onLeave();
    });
    self->m_picker->Bind(wxEVT_DATE_CHANGED, [self](wxDateEvent& event) {
        // The day the text names, given to the picker: pass hands it on.
        if (self->m_settling)
            return;
        // wxGTK's picker reports each date its text makes as it is typed (erasing a digit of
        // 2026 gives the year 202); a change while the text has the focus is held. A day picked
        // in the calendar goes on at once, the focus left in the text or not.
        if (self->m_stored && !self->m_passing && self->m_text && self->m_text->HasFocus() &&
            !self->calendarShown())
        {
            self->m_held = true;
            return;
        }
        self->m_held = false;
        event.Skip();
    });
}

std::optional<wxDateTime> velTypedDate::read(const wxString& typed) const
{
    return velReadTypedDate(typed, velTypedYearNear(m_nearYear ? m_nearYear() : std::nullopt,
                                                    m_attachedDate));
}

bool velTypedDate::calendarShown() const
{
    const auto* combo = m_text ? dynamic_cast<wxComboCtrl*>(m_text->GetParent()) : nullptr;
    return combo && combo->IsPopupShown();
}

void velTypedDate::holdWhileTyping(const wxDateTime& stored)
{
    m_stored = &stored;
}

void velTypedDate::onKey(wxKeyEvent& event)
{
    if (!m_text)
    {
        event.Skip();
        return;
    }
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_TAB)
    {
        const wxString typed = m_text->GetValue();
        if (!typed.empty() && !read(typed))
        {
            // The key goes no further: the text keeps the focus, no default button runs.
            tell(typed);
            m_toldInPlace = typed;
            return;
        }
        if (key != WXK_TAB)
            pass();
    }
    else if (key == WXK_ESCAPE && m_stored)
        drop();
    event.Skip();
}

void velTypedDate::onLeave()
{
    const wxString typed = m_text ? m_text->GetValue() : wxString();
    wxDatePickerCtrl* picker = m_picker;
    if (!picker || picker->IsBeingDeleted())
        return;
    if (typed.empty() || read(typed))
    {
        // Before the picker reads the text again as it is left, with its own reading of a
        // year.
        settle();
        // A field whose changes go on at once hands the day on now: its editor may go with
        // the focus (a property grid's).
        if (!m_stored)
        {
            pass();
            return;
        }
        // GTK may report a loss of focus that it gives back at once.
        if (m_held)
            picker->CallAfter([self = shared_from_this()] {
                if (!self->m_text || !self->m_text->HasFocus())
                    self->pass();
            });
        return;
    }
    // The picker puts its own date, or none, over the text as it is left: the text comes back.
    m_held = false;
    m_restore = typed;
    // Told already, where it was typed or with the focus brought back as the field was left
    // before: the user read why.
    m_toldBeforeLeaving = typed == m_toldInPlace || typed == m_toldOnLeaving;
    // Once the picker is done; the application runs it even when the field went with the focus.
    wxTheApp->CallAfter([self = shared_from_this()] { self->restore(); });
}

void velTypedDate::restore()
{
    const wxString typed = m_restore;
    m_restore.clear();
    // Its record is no longer shown, or the field's window went (a dialog closed): nothing is
    // kept, so nothing is said.
    if (typed.empty() || m_forgotten)
        return;
    wxWindow* window = m_text ? wxGetTopLevelParent(m_text) : nullptr;
    if (!m_onLost && (!window || !window->IsShown() || window->IsBeingDeleted()))
        return;
    wxWindow* focus = wxWindow::FindFocus();
    // Leaving the field for the dialog's Cancel button is no refusal; for its own OK button,
    // OK refuses it itself (a message box's OK is another window's).
    const bool cancelling = focus && focus->GetId() == wxID_CANCEL;
    const bool confirming = focus && focus->GetId() == wxID_OK && m_text &&
                            wxGetTopLevelParent(focus) == wxGetTopLevelParent(m_text);
    // A grid hides the editor it is done with before it deletes it: told only once the text
    // is back in an editor.
    if (!m_text || !m_text->IsShownOnScreen())
    {
        if (m_onLost && m_onLost(typed) && typed != m_told && !cancelling)
            tell(typed);
        return;
    }
    if (typed != m_told && !cancelling && !confirming)
        tell(typed);
    m_text->ChangeValue(typed);
    // Another control of the window took the focus (a click): it comes back with the message
    // that says why, unless the field had told it already (Enter, OK, a click before): the
    // user read why, and the click keeps the focus. Another window (a message box, another
    // program) gives it back itself as it goes.
    if (!cancelling && !m_toldBeforeLeaving && focus && focus != m_text &&
        wxGetTopLevelParent(focus) == window)
    {
        m_text->SetFocus();
        m_toldOnLeaving = typed;
    }
}

bool velTypedDate::refuseWaiting()
{
    // A click on OK takes the focus from the field first: the picker may show its own date
    // over the text refused, which comes back.
    const wxString refused = waiting();
    if (refused.empty())
        return false;
    m_restore.clear();
    tell(refused);
    m_toldInPlace = refused;
    m_text->ChangeValue(refused);
    m_text->SetFocus();
    return true;
}

bool velTypedDate::check()
{
    if (!m_text)
        return true;
    if (refuseWaiting())
        return false;
    const wxString typed = m_text->GetValue();
    const std::optional<wxDateTime> day = read(typed);
    if (!day)
    {
        tell(typed);
        m_toldInPlace = typed;
        m_text->SetFocus();
        return false;
    }
    if (!m_picker->GetValue().IsSameDate(*day))
        m_picker->SetValue(*day);
    return true;
}

bool velTypedDate::commit()
{
    if (!m_text)
        return true;
    // The field just left may show the picker's date over the text, which comes back.
    if (const wxString refused = waiting(); !refused.empty())
    {
        m_told = refused;
        velTellRefusedTyping(m_field, refused, m_emptiedClears);
        return false;
    }
    if (m_text->GetValue().empty())
    {
        if (m_stored)
            drop();
        return true;
    }
    pass();
    return true;
}

wxString velTypedDate::waiting() const
{
    if (!m_restore.empty())
        return m_restore;
    const wxString typed = m_text ? m_text->GetValue() : wxString();
    return typed.empty() || read(typed) ? wxString() : typed;
}

bool velTypedDate::tellWaiting()
{
    const wxString refused = waiting();
    if (refused.empty())
        return false;
    if (refused != m_told)
        tell(refused);
    return true;
}

void velTypedDate::drop()
{
    m_held = false;
    m_restore.clear();
    if (m_picker && m_stored)
        m_picker->SetValue(*m_stored);
}

void velTypedDate::forget()
{
    m_forgotten = true;
    m_text = nullptr;
    m_picker = nullptr;
    m_onLost = nullptr;
    m_held = false;
}

void velTypedDate::settle()
{
    const wxString typed = m_text ? m_text->GetValue() : wxString();
    const std::optional<wxDateTime> day = read(typed);
    if (!day || !m_picker)
        return;
    // The picker reads 24 as the year 24.
    if (!m_picker->GetValue().IsSameDate(*day))
    {
        m_settling = true;
        m_picker->SetValue(*day);
        m_settling = false;
        m_held = true;
    }
    const wxString shown = velDateAsShown(*day);
    if (m_text->GetValue() != shown)
        m_text->ChangeValue(shown);
}

void velTypedDate::pass()
{
    settle();
    if (!m_held || !m_picker)
        return;
    m_held = false;
    wxDateEvent event(m_picker, m_picker->GetValue(), wxEVT_DATE_CHANGED);
    m_passing = true;
    m_picker->GetEventHandler()->ProcessEvent(event);
    m_passing = false;
}

void velTypedDate::tell(const wxString& typed)
{
    m_told = typed;
    wxLogWarning("%s", velNoDateMessage(m_field, typed));
}
