// What the user types in a date picker's text field, the same for every picker the user types
// in: a text that names no day of the calendar is refused where it was typed, with one message
// naming the field and the text, and stays there; the picker never shows another date instead.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <optional>

class wxDatePickerCtrl;
class wxKeyEvent;
class wxTextCtrl;

class velTypedDate : public std::enable_shared_from_this<velTypedDate>
{
public:
    /// Watches the text field of a picker that shows the century; field names it in messages.
    /// Never returns null; a native picker has no text field and reads whole dates only, so it
    /// is left alone.
    static std::shared_ptr<velTypedDate> attach(wxDatePickerCtrl* picker, const wxString& field);
    /// The same, and the picker's validator makes its dialog's OK check the text (the picker
    /// a child of the dialog, which validates its children).
    static std::shared_ptr<velTypedDate> attachChecked(wxDatePickerCtrl* picker,
                                                       const wxString& field);

    /// Holds the picker's date changes while its text is typed in, and passes the last one on
    /// when the user presses Enter, leaves the text or a command commits it: a partly typed
    /// date is no date. Escape shows stored again.
    void holdWhileTyping(const wxDateTime& stored);
    /// What runs when a refused text's editor went with the focus (a grid's editor): the text;
    /// it answers whether the text is back in an editor.
    void setOnLost(std::function<bool(const wxString&)> onLost) { m_onLost = std::move(onLost); }
    /// The field emptied holds no date (none is given back): its messages say so.
    void clearsWhenEmptied() { m_emptiedClears = true; }
    /// Two digits of a year are read as the year nearest the one that nearYear gives (its
    /// entry's, the period's); when it gives none, near the year of the date the picker showed
    /// as it was attached, else the period's.
    void readsYearsNear(std::function<std::optional<int>()> nearYear)
    {
        m_nearYear = std::move(nearYear);
    }

    /// For a dialog's OK: true when the text names a day, which the picker then holds;
    /// otherwise the user is told, the text takes the focus, false.
    bool check();
    /// For a command: true when the text is empty or names a day (a held date goes on);
    /// otherwise the user is told that the command stopped, false.
    bool commit();
    /// Whether the text left in the field is empty or names a day.
    bool reads() const { return waiting().empty(); }
    /// The refused text waiting in the field, typed or being put back as the field was left;
    /// empty when none.
    wxString waiting() const;
    /// Tells the refused text waiting, unless it was told already; false when none waits.
    bool tellWaiting();
    /// Escape's work: the stored date shown again, nothing held.
    void drop();
    /// Leaves the field alone from now on: a text refused as it was left is told, no more.
    void forget();

    /// The picker's text field; null for a native picker or once the field went.
    wxTextCtrl* getText() const { return m_text; }
    /// The field's name in messages.
    const wxString& getField() const { return m_field; }

private:
    velTypedDate(wxDatePickerCtrl* picker, const wxString& field);
    static void bind(const std::shared_ptr<velTypedDate>& self);
    /// Whether the picker's calendar is open, where a change is a day picked, not typing.
    bool calendarShown() const;
    /// The day the text names, two-digit years read as the field reads them.
    std::optional<wxDateTime> read(const wxString& typed) const;
    void onKey(wxKeyEvent& event);
    void onLeave();
    void restore();
    bool refuseWaiting();
    void settle();
    void pass();
    void tell(const wxString& typed);

    wxWeakRef<wxDatePickerCtrl> m_picker;
    wxWeakRef<wxTextCtrl> m_text;
    wxString m_field;
    wxString m_told;    // the refused text last told, so that leaving it does not tell it again
    wxString m_restore; // a refused text the picker is putting its date over as it is left
    wxString m_toldInPlace; // the refused text last told with the focus kept in the field
    wxString m_toldOnLeaving; // the refused text the focus last came back to as it was left
    bool m_toldBeforeLeaving = false; // m_restore was told before the field was left
    std::function<bool(const wxString&)> m_onLost;
    std::function<std::optional<int>()> m_nearYear;
    wxDateTime m_attachedDate; // the picker's date as it was attached
    const wxDateTime* m_stored = nullptr; // the date held changes stand for; null: none held
    bool m_held = false;
    bool m_passing = false;
    bool m_settling = false;
    bool m_forgotten = false; // its record is no longer shown
    bool m_emptiedClears = false;
};
