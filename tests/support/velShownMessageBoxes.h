// The program's own log target for as long as it lives: a message opens a real message box,
// modal over the windows as the user sees it, and the box takes the keyboard while it is open.
// The test closes each box as the user does after reading it; the texts shown are kept.
#pragma once

#include "velDlg/velLogDialog.h"
#include "velGuiWait.h"

#include <gtk/gtk.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

class velShownMessageBoxes : public wxModalDialogHook
{
public:
    velShownMessageBoxes() : m_previous(wxLog::SetActiveTarget(&m_target))
    {
        Register();
        m_answerer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (m_answer && m_answer())
            {
                m_answer = nullptr;
                m_answerer.Stop();
            }
        });
    }
    ~velShownMessageBoxes() override
    {
        Unregister();
        wxLog::SetActiveTarget(m_previous);
    }
    velShownMessageBoxes(const velShownMessageBoxes&) = delete;
    velShownMessageBoxes& operator=(const velShownMessageBoxes&) = delete;

    /// Runs the event loop until a message box is on the screen, then closes it with the key
    /// (Enter: its default button) as the user does; answers whether one came and went within
    /// the time.
    bool closeNext(long timeoutMs = 5000, int key = WXK_RETURN)
    {
        return velRunUntil(closer(key), timeoutMs);
    }

    /// The same, raising the box and pressing again while another test's window on the display
    /// takes the keyboard back before the key lands.
    bool closeNextRaised(long timeoutMs, int key)
    {
        const size_t before = m_closed;
        wxStopWatch sincePress;
        bool pressed = false;
        return velRunUntil([&] {
            GtkWidget* box = m_open ? static_cast<GtkWidget*>(m_open->GetHandle()) : nullptr;
            if (box && gtk_widget_get_mapped(box))
            {
                const bool active = gtk_window_is_active(GTK_WINDOW(box));
                if (!active)
                    gtk_window_present(GTK_WINDOW(box));
                if (!pressed || (active && sincePress.Time() > 1000))
                {
                    pressed = true;
                    sincePress.Start();
                    wxUIActionSimulator().Char(key);
                }
            }
            return m_closed > before;
        }, timeoutMs);
    }

    /// The same, with no event of the test's own while the box is awaited
    /// (velRunUntilUnprompted): the box must come by itself.
    bool closeNextUnprompted(long timeoutMs)
    {
        return velRunUntilUnprompted(closer(WXK_RETURN), timeoutMs);
    }

    /// Answers the next box from a timer once it is on the screen, while the test goes on: for
    /// a box that the test's own click opens, whose modal run holds the test's code until it
    /// closes. The key is pressed (Enter: the box's default button); given a GTK response
    /// (GTK_RESPONSE_YES) instead, that button is clicked with the pointer.
    void answerNext(int key, int response = 0)
    {
        m_answerTicks = 0;
        m_answer = [this, key, response] {
            GtkWidget* box = m_open ? static_cast<GtkWidget*>(m_open->GetHandle()) : nullptr;
            // Mapped for a few ticks: the box has the keyboard.
            if (!box || !gtk_widget_get_mapped(box) || ++m_answerTicks < 5)
                return false;
            wxUIActionSimulator simulator;
            if (!response)
            {
                simulator.Char(key);
                return true;
            }
            GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
            GdkWindow* window = button ? gtk_widget_get_window(button) : nullptr;
            if (!window)
                return true;
            int x = 0, y = 0;
            gdk_window_get_origin(window, &x, &y);
            GtkAllocation place;
            gtk_widget_get_allocation(button, &place);
            simulator.MouseMove(x + place.x + place.width / 2, y + place.y + place.height / 2);
            simulator.MouseClick();
            return true;
        };
        m_answerer.Start(20);
    }

    /// The texts of the boxes shown, in order.
    const std::vector<wxString>& messages() const { return m_messages; }
    /// Their titles, in order.
    const std::vector<wxString>& titles() const { return m_titles; }
    /// Their icon flags (wxICON_INFORMATION, wxICON_WARNING, wxICON_ERROR...), in order; 0 for a
    /// dialog that is no message box.
    const std::vector<long>& icons() const { return m_icons; }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        m_messages.push_back(box ? box->GetMessage() : dialog->GetTitle());
        m_titles.push_back(dialog->GetTitle());
        m_icons.push_back(box ? box->GetMessageDialogStyle() & wxICON_MASK : 0);
        m_open = dialog;
        m_pressed = false;
        return wxID_NONE; // shown as the program shows it
    }
    void Exit(wxDialog*) override
    {
        m_open = nullptr;
        ++m_closed;
    }

private:
    // Presses the key once the box (or another dialog shown meanwhile) is on the screen; true
    // once it is closed.
    std::function<bool()> closer(int key)
    {
        const size_t before = m_closed;
        return [this, before, key] {
            GtkWidget* box = m_open ? static_cast<GtkWidget*>(m_open->GetHandle()) : nullptr;
            if (box && gtk_widget_get_mapped(box) && !m_pressed)
            {
                m_pressed = true;
                wxUIActionSimulator().Char(key);
            }
            return m_closed > before;
        };
    }

    velLogGui m_target;
    wxLog* m_previous;
    wxDialog* m_open = nullptr;
    size_t m_closed = 0;
    bool m_pressed = false;
    wxTimer m_answerer;
    std::function<bool()> m_answer;
    int m_answerTicks = 0;
    std::vector<wxString> m_messages;
    std::vector<wxString> m_titles;
    std::vector<long> m_icons;
};
