// The tool panel's period pickers typed into and picked in as a user does, with the UI
// simulator: a date is applied on Enter, when its text field is left, when it is picked in
// the calendar or before a command saves, never while it is being typed.
#include "velBalance/velBalance.h"
#include "velConvert.h"
#include "velDlg/velDialogParts.h"
#include "velDemonstrationWindow.h"
#include "velFrame/velCageControl.h"
#include "velFrame/velFrame.h"
#include "velGuiWait.h"
#include "velPickDay.h"
#include "velSessionReference.h"
#include "velShownMessageBoxes.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/calctrl.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
wxDateTime velAt(const char* text)
{
    return velStringToDate(text);
}

// The keyboard focus given to a window as a window manager gives it, without raising it over
// the windows above it (a picker's calendar); bare Xvfb has no manager to do it.
void velFocusAsAWindowManager(wxWindow* window)
{
    GdkWindow* gdk = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle()));
    ASSERT_TRUE(gdk && GDK_IS_X11_WINDOW(gdk));
    Display* display = GDK_WINDOW_XDISPLAY(gdk);
    XSetInputFocus(display, GDK_WINDOW_XID(gdk), RevertToParent, CurrentTime);
    XFlush(display);
}

class velPeriodPickers : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return startPicker()->IsShownOnScreen(); }));
        ASSERT_TRUE(velRunUntilActive(*frame)) << "the keys would go to another window";
        // A period of 2026, typed back into 2025.
        velPickDay(endPicker(), velAt("2026-12-31 00:00:00:000"));
        velPickDay(startPicker(), velAt("2026-03-01 00:00:00:000"));
        ASSERT_EQ(velDateTimeToString(velUserStartDate()), "2026-03-01 00:00:00:000");
        log.clear();
    }

    wxDatePickerCtrl* endPicker() const { return frame->getCageControl()->endDatePicker; }
    wxDatePickerCtrl* startPicker() const { return frame->getCageControl()->startDatePicker; }

    // The picker's text field, focused, its cursor after the year it shows.
    wxTextCtrl* textAfterYear(wxDatePickerCtrl* picker, const wxString& shown = "2026")
    {
        wxTextCtrl* text = velTextPart(picker);
        if (!text)
            return nullptr;
        text->SetFocus();
        velRunUntil([&] { return text->HasFocus(); }, 3000);
        const int at = text->GetValue().Find(shown);
        EXPECT_NE(at, wxNOT_FOUND) << text->GetValue();
        text->SetInsertionPoint(at + 4);
        velRunFor(100);
        return text;
    }

    wxUIActionSimulator simulator;

    struct TypedStart
    {
        const char* typed;
        const char* applied; // the period start then; empty when the period stays
        const char* warned;  // a text of the warning; empty for none
    };

    // Each text typed in "From:", then Enter: the period start it gives, or the warning.
    void typeStarts(const std::vector<TypedStart>& cases)
    {
        for (const TypedStart& c : cases)
        {
            const wxDateTime before = velUserStartDate();
            wxTextCtrl* text = textAfterYear(startPicker(), before.Format("%Y"));
            ASSERT_NE(text, nullptr);
            text->SelectAll();
            simulator.Text(c.typed);
            velRunUntil([&] { return text->GetValue() == c.typed; }, 3000);
            log.clear();
            simulator.Char(WXK_RETURN);
            velRunUntil([&] { return !log.records().empty() || velUserStartDate() != before; },
                        3000);
            velRunFor(200);
            EXPECT_EQ(velDateTimeToString(velUserStartDate()),
                      *c.applied ? wxString(c.applied) : velDateTimeToString(before))
                << c.typed;
            const std::vector<wxString> warnings = log.texts(wxLOG_Warning);
            EXPECT_EQ(warnings.size(), *c.warned ? 1u : 0u) << c.typed;
            if (*c.warned && !warnings.empty())
            {
                EXPECT_TRUE(warnings[0].Contains(c.warned)) << warnings[0];
            }
            simulator.Char(WXK_ESCAPE);
            velRunUntil([&] { return text->GetValue() != c.typed; }, 3000);
        }
    }
};

// The same in the order of French dates.
class velPeriodPickersFrench : public velPeriodPickers
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(french.Init(wxLANGUAGE_FRENCH, 0));
        velPeriodPickers::SetUp();
    }

    wxLocale french;
};

// The same over a copy of the demonstration document, which the tests save.
class velPeriodPickersSaved : public velPeriodPickers
{
protected:
    wxString documentPath() override
    {
        const wxString copy = dir.path() + "/Sahel.kadu";
        wxCopyFile(velDemonstrationWindow::documentPath(), copy);
        return copy;
    }
};

TEST_F(velPeriodPickers, ATypedStartDateAppliesOnEnterOnly)
{
    wxTextCtrl* text = textAfterYear(startPicker());
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->HasFocus());
    // 2026 -> 202: a partial year is no date to apply nor to warn about.
    simulator.Char(WXK_BACK);
    velRunUntil([&] { return !text->GetValue().Contains("2026"); }, 3000);
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2026-03-01 00:00:00:000");
    EXPECT_TRUE(text->GetValue().Contains("202")) << "the text stays as typed";
    EXPECT_FALSE(text->GetValue().Contains("2026"));
    simulator.Char('5');
    velRunUntil([&] { return text->GetValue().Contains("2025"); }, 3000);
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2026-03-01 00:00:00:000");

    simulator.Char(WXK_RETURN);
    EXPECT_TRUE(velRunUntil(
        [&] { return velDateTimeToString(velUserStartDate()) == "2025-03-01 00:00:00:000"; },
        3000));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velPeriodPickers, ATypedEndDateAppliesWhenItsFieldIsLeft)
{
    const wxDateTime working = velUserLimitDate();
    wxTextCtrl* text = textAfterYear(endPicker());
    ASSERT_NE(text, nullptr);
    simulator.Char(WXK_BACK);
    simulator.Char('5');
    velRunUntil([&] { return text->GetValue().Contains("2025"); }, 3000);
    EXPECT_EQ(velUserLimitDate(), working);

    frame->getCageControl()->searchCtrl->SetFocus();
    EXPECT_TRUE(velRunUntil(
        [&] { return velDateTimeToString(velUserLimitDate()) == "2025-12-31 00:00:00:000"; },
        3000));
    EXPECT_EQ(velCurrentExercise(), "2025");
    EXPECT_TRUE(log.records().empty());

    // A field left with a partial year gives the date its text makes, refused once.
    const wxDateTime applied = velUserLimitDate();
    text = textAfterYear(endPicker(), "2025");
    simulator.Char(WXK_BACK);
    simulator.Char(WXK_BACK);
    velRunUntil([&] { return !text->GetValue().Contains("202"); }, 3000);
    EXPECT_TRUE(log.records().empty());
    frame->getCageControl()->searchCtrl->SetFocus();
    EXPECT_TRUE(velRunUntil([&] { return !log.records().empty(); }, 3000));
    velRunFor(200);
    EXPECT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_EQ(velUserLimitDate(), applied);
    EXPECT_TRUE(endPicker()->GetValue().IsSameDate(applied)) << "the picker is put back";
}

TEST_F(velPeriodPickers, ADayPickedInTheCalendarAppliesAtOnce)
{
    wxDatePickerCtrl* picker = startPicker();
    // The user was in the text field, then opens the calendar with the picker's button.
    textAfterYear(picker);
    const wxRect rect = picker->GetScreenRect();
    simulator.MouseMove(rect.GetRight() - 6, rect.y + rect.height / 2);
    velRunFor(100);
    simulator.MouseClick();
    wxCalendarCtrl* calendar = picker->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(velRunUntil([&] { return calendar->IsShownOnScreen(); }, 3000));
    velRunUntilPlaced(*calendar, 3000);
    // A day in the lower half of the month's grid.
    const wxRect days = calendar->GetScreenRect();
    simulator.MouseMove(days.x + days.width / 2, days.y + days.height * 3 / 4);
    velRunFor(100);
    simulator.MouseClick();
    const wxDateTime before = velUserStartDate();
    EXPECT_TRUE(velRunUntil([&] { return !velUserStartDate().IsSameDate(before); }, 3000));
    EXPECT_EQ(velUserStartDate().Format("%Y-%m-%d"), picker->GetValue().Format("%Y-%m-%d"));
    EXPECT_TRUE(log.records().empty());
}

// The trial balance open on the period, the calendar of "From:" moved back a month before the
// opening balance (refused), then a day of the calendar picked while the text of "From:" has
// the focus again, as a window manager gives it back after the message: the page shows the
// picked period at once.
TEST_F(velPeriodPickers, TheOpenTrialBalanceFollowsADayPickedAfterARefusedMonth)
{
    // The start typed and Enter pressed, as the first steps say: the text keeps the focus.
    wxTextCtrl* typed = textAfterYear(startPicker());
    ASSERT_NE(typed, nullptr);
    typed->SelectAll();
    simulator.Text("01/15/2025");
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(velRunUntil(
        [] { return velDateTimeToString(velUserStartDate()) == "2025-01-15 00:00:00:000"; }, 3000));
    ASSERT_EQ(velDateTimeToString(velUserLimitDate()), "2025-12-31 00:00:00:000");
    module->openBal("Trial balance", false);
    velRenderedText text(module->getBalance()->getWebView());
    const auto showsThePeriod = [](const wxString& shown) {
        return shown.Contains(wxString::Format("Period from %s to %s",
                                               velUserStartDate().Format("%x"),
                                               velUserLimitDate().Format("%x")));
    };
    ASSERT_TRUE(text.waitFor(showsThePeriod, 20000)) << text.last();
    log.clear();

    wxDatePickerCtrl* picker = startPicker();
    const wxRect rect = picker->GetScreenRect();
    simulator.MouseMove(rect.GetRight() - 6, rect.y + rect.height / 2);
    velRunFor(100);
    simulator.MouseClick();
    wxCalendarCtrl* calendar = picker->GetCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(velRunUntil([&] { return calendar->IsShownOnScreen(); }, 3000));
    velRunUntilPlaced(*calendar, 3000);
    // The arrow to the month before, left of the month's name.
    const wxRect month = calendar->GetScreenRect();
    {
        velShownMessageBoxes boxes;
        simulator.MouseMove(month.x + 10, month.y + 12);
        velRunFor(100);
        simulator.MouseClick();
        ASSERT_TRUE(boxes.closeNext());
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_TRUE(boxes.messages()[0].Contains("(12/15/2024)")) << boxes.messages()[0];
    }
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2025-01-15 00:00:00:000");
    // A window manager gives the focus back to the main window as the box goes, to the
    // picker's text that had it.
    velFocusAsAWindowManager(frame);
    ASSERT_TRUE(velRunUntil([&] { return typed->HasFocus(); }, 3000));
    // A day in the lower half of the month's grid.
    ASSERT_TRUE(calendar->IsShownOnScreen());
    const wxDateTime before = velUserStartDate();
    simulator.MouseMove(month.x + month.width / 2, month.y + month.height * 3 / 4);
    velRunFor(100);
    simulator.MouseClick();
    ASSERT_TRUE(velRunUntil([&] { return !velUserStartDate().IsSameDate(before); }, 3000));
    EXPECT_EQ(velUserStartDate().Format("%Y-%m-%d"), picker->GetValue().Format("%Y-%m-%d"));
    EXPECT_TRUE(text.waitFor(showsThePeriod, 8000)) << text.last();
    EXPECT_TRUE(log.records().empty());
}

// A start date typed, the focus kept in its field: Ctrl+S sets the period before it saves.
TEST_F(velPeriodPickersSaved, CtrlSSetsTheStartDateStillTyped)
{
    wxTextCtrl* text = textAfterYear(startPicker());
    ASSERT_NE(text, nullptr);
    simulator.Char(WXK_BACK);
    simulator.Char('5');
    velRunUntil([&] { return text->GetValue().Contains("2025"); }, 3000);
    EXPECT_EQ(velDateTimeToString(velUserStartDate()), "2026-03-01 00:00:00:000");
    simulator.Char('S', wxMOD_CONTROL);
    EXPECT_TRUE(velRunUntil(
        [&] { return velDateTimeToString(velUserStartDate()) == "2025-03-01 00:00:00:000"; },
        3000));
    EXPECT_TRUE(text->HasFocus());
    EXPECT_TRUE(log.records().empty());
}

// A text that is no date stops the command that would save; Escape shows the period's date
// again, and the command then goes on.
TEST_F(velPeriodPickersSaved, ATextThatIsNoDateStopsTheSaveUntilDropped)
{
    wxTextCtrl* text = textAfterYear(endPicker());
    ASSERT_NE(text, nullptr);
    const wxString typed = "13/45/2026"; // no month 13 nor 45: no date, whichever comes first
    text->SelectAll();
    simulator.Text(typed.utf8_str());
    velRunUntil([&] { return text->GetValue() == typed; }, 3000);
    ASSERT_EQ(text->GetValue(), typed);
    manager->GetCurrentDocument()->Modify(true);
    simulator.Char('S', wxMOD_CONTROL);
    velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{"\"" + typed + "\" typed in the field \"Period end\" cannot "
                                    "be stored, so the command was stopped. Correct it, or drop "
                                    "it: Escape in the field, or emptying it, brings back the "
                                    "stored value."});
    EXPECT_TRUE(manager->GetCurrentDocument()->IsModified());
    EXPECT_EQ(velDateTimeToString(velUserLimitDate()), "2026-12-31 00:00:00:000");

    log.clear();
    simulator.Char(WXK_ESCAPE);
    velRunUntil([&] { return text->GetValue() != typed; }, 3000);
    EXPECT_TRUE(endPicker()->GetValue().IsSameDate(velUserLimitDate()));
    EXPECT_NE(text->GetValue(), typed);
    simulator.Char('S', wxMOD_CONTROL);
    EXPECT_TRUE(velRunUntil([&] { return !manager->GetCurrentDocument()->IsModified(); }, 5000));
    EXPECT_TRUE(log.records().empty());
    EXPECT_EQ(velDateTimeToString(velUserLimitDate()), "2026-12-31 00:00:00:000");
}
// An impossible date typed in either period picker, then Enter or Tab: one message names the
// field and the text, which stays with the focus; the period does not change.
TEST_F(velPeriodPickers, AnImpossibleDateIsRefusedWhereItWasTyped)
{
    const std::pair<wxDatePickerCtrl*, const char*> pickers[] = {{startPicker(), "Period start"},
                                                                 {endPicker(), "Period end"}};
    for (const auto& picker : pickers)
        for (const int key : {WXK_RETURN, WXK_TAB})
        {
            const wxDateTime startBefore = velUserStartDate();
            const wxDateTime endBefore = velUserLimitDate();
            wxTextCtrl* text = textAfterYear(picker.first);
            ASSERT_NE(text, nullptr);
            text->SelectAll();
            simulator.Text("31/02/2025");
            velRunUntil([&] { return text->GetValue() == "31/02/2025"; }, 3000);
            log.clear();
            simulator.Char(key);
            velRunUntil([&] { return !log.texts(wxLOG_Warning).empty(); }, 3000);
            EXPECT_EQ(log.texts(wxLOG_Warning),
                      std::vector<wxString>{wxString("\"31/02/2025\" typed in the field \"") +
                                            picker.second +
                                            "\" is not a date of the calendar: it is kept there "
                                            "for you to correct it. Dates are typed as "
                                            "month/day/year."})
                << picker.second << ' ' << key;
            EXPECT_EQ(text->GetValue(), "31/02/2025") << picker.second << ' ' << key;
            EXPECT_TRUE(text->HasFocus()) << picker.second << ' ' << key;
            EXPECT_EQ(velUserStartDate(), startBefore);
            EXPECT_EQ(velUserLimitDate(), endBefore);
            simulator.Char(WXK_ESCAPE);
            velRunUntil([&] { return text->GetValue() != "31/02/2025"; }, 3000);
        }
}

// A year typed in two digits in "From:" is the year nearest the period's, handed on as read:
// 24 is 2024, before the opening balance, not the year 24, and 30 is 2030, not 1930; a year of
// three digits, or outside 1900 to 2199, is no date.
TEST_F(velPeriodPickers, ATwoDigitYearTypedInFromIsTheYearOfItsCentury)
{
    const char* const noDate = "\" typed in the field \"Period start\" is not a date";
    typeStarts({{"02/15/26", "2026-02-15 00:00:00:000", ""},
                {"02/15/24", "", "(02/15/2024)"},
                {"03/15/202", "", noDate},
                {"03/15/0024", "", noDate},
                {"02/15/30", "2030-02-15 00:00:00:000", ""}});
}

TEST_F(velPeriodPickersFrench, ATwoDigitYearTypedInFromIsTheYearOfItsCentury)
{
    const char* const noDate = "\" typed in the field \"Period start\" is not a date";
    typeStarts({{"15/02/26", "2026-02-15 00:00:00:000", ""},
                {"15/02/24", "", "(15/02/2024)"},
                {"15/03/202", "", noDate},
                {"15/02/30", "2030-02-15 00:00:00:000", ""}});
}
} // namespace
