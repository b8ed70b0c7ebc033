// The log target of the program's windows: wx's own, but the messages of one flush, when
// there are several, open a dialog that shows each of them whole, and a single message too
// tall for a message box opens one where it scrolls. Both fit the screen's work area.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dynarray.h>
#include <wx/log.h>

class wxCollapsiblePane;
class wxStaticText;
class wxTextCtrl;

class velLogGui : public wxLogGui
{
private:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title,
                                int style) override;
    void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt& severities,
                                   const wxArrayLong& times, const wxString& title,
                                   int style) override;
};

/// Shows the message in a message box of that title and icon style (wxICON_ERROR,
/// wxICON_WARNING, wxICON_INFORMATION), or where it scrolls when it is too tall for one.
void velShowMessageBox(const wxString& message, const wxString& title, int style);

/// The work area of the display that the window is on (its parent's when it is not shown
/// yet); the first display's when neither is on one.
wxRect velWorkArea(const wxWindow* window);

/// A headline above collapsed details: the number of messages and the first message of the
/// most serious level (error, then warning, then information). The details hold every message
/// whole, one a line, in the order logged, each after its time, and scroll once they would
/// make the dialog taller than the work area; "Copy" puts them on the clipboard.
class velLogDialog : public wxDialog
{
public:
    /// The severities are wx's log levels, one a message; the style's icon flag
    /// (wxICON_ERROR, wxICON_WARNING, wxICON_INFORMATION) picks the icon.
    velLogDialog(wxWindow* parent, const wxArrayString& messages, const wxArrayInt& severities,
                 const wxArrayLong& times, const wxString& title, int style);

    /// The headline of several messages, translated.
    static wxString headline(const wxArrayString& messages, const wxArrayInt& severities);
    /// The text of the details, one message a line.
    static wxString detailsText(const wxArrayString& messages, const wxArrayLong& times);

    wxStaticText* getMessage() const { return m_message; }
    wxCollapsiblePane* getDetailsPane() const { return m_pane; }
    wxTextCtrl* getDetails() const { return m_details; }
    wxWindow* getCopyButton() const { return m_copy; }

private:
    wxStaticText* m_message;
    wxCollapsiblePane* m_pane;
    wxTextCtrl* m_details;
    wxWindow* m_copy;
};

/// One message too tall for a message box: its text scrolls in a read-only field under the
/// icon, above the OK button, and the dialog fits the work area.
class velLongMessageDialog : public wxDialog
{
public:
    velLongMessageDialog(wxWindow* parent, const wxString& message, const wxString& title,
                         int style);

    /// Whether a message box would be taller than the work area for that message.
    static bool isTooTall(const wxString& message, const wxRect& area);

    wxTextCtrl* getText() const { return m_text; }

private:
    wxTextCtrl* m_text;
};
