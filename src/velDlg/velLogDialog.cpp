#include "velDlg/velLogDialog.h"

#include "velTranslate.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/collpane.h>
#include <wx/datetime.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace
{
wxWindow* velLogParent()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxArtID velIconOf(int style)
{
    return (style & wxICON_ERROR)     ? wxART_ERROR
           : (style & wxICON_WARNING) ? wxART_WARNING
                                      : wxART_INFORMATION;
}

// Lines wrap at two thirds of the work area: no message is cut.
int velTextWidth(const wxWindow* window)
{
    return std::max(300, velWorkArea(window).GetWidth() * 2 / 3);
}

// The dialog fitted to its content, the text made as short as the work area needs (never
// under three lines: it scrolls).
void velFitInWorkArea(wxDialog* dialog, wxTextCtrl* text, const wxSize& natural)
{
    const wxRect area = velWorkArea(dialog);
    text->SetMinSize(natural);
    text->GetParent()->InvalidateBestSize();
    dialog->Layout();
    dialog->Fit();
    const int excess = dialog->GetSize().y - area.height;
    if (excess <= 0)
        return;
    text->SetMinSize(wxSize(natural.x, std::max(3 * dialog->GetCharHeight(), natural.y - excess)));
    text->GetParent()->InvalidateBestSize();
    dialog->Layout();
    dialog->Fit();
}

void velMoveIntoWorkArea(wxDialog* dialog)
{
    const wxRect area = velWorkArea(dialog);
    wxRect rect = dialog->GetRect();
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    dialog->Move(rect.GetPosition());
}

// The height of the text wrapped at that width in that font, or more than the limit
// once it passes it.
int velWrappedHeight(const wxString& text, int wrap, const wxFont& font, int limit)
{
    wxScreenDC dc;
    dc.SetFont(font);
    const int lineHeight = dc.GetCharHeight();
    int height = 0;
    for (const wxString& line : wxSplit(text, '\n', '\0'))
    {
        height += lineHeight * std::max(1, (dc.GetTextExtent(line).x + wrap - 1) / wrap);
        if (height > limit)
            break;
    }
    return height;
}

// The headline's message: its first line, cut short; the details hold it whole.
wxString velHeadlineMessage(const wxString& message)
{
    const size_t longest = 300;
    wxString line = message.BeforeFirst('\n');
    const bool more = line.length() < message.length();
    if (line.length() > longest)
        return line.Left(longest) + wxString::FromUTF8("…");
    return more ? line + wxString::FromUTF8(" …") : line;
}
} // namespace

wxRect velWorkArea(const wxWindow* window)
{
    int display = wxNOT_FOUND;
    if (window && window->IsShown())
        display = wxDisplay::GetFromWindow(window);
    if (display == wxNOT_FOUND && window && window->GetParent())
        display = wxDisplay::GetFromWindow(window->GetParent());
    if (display == wxNOT_FOUND)
        display = 0;
    return wxDisplay(unsigned(display)).GetClientArea();
}

void velLogGui::DoShowSingleLogMessage(const wxString& message, const wxString& title,
                                       int style)
{
    velShowMessageBox(message, title, style);
}

void velShowMessageBox(const wxString& message, const wxString& title, int style)
{
    // A message box, as wx shows it, grows as tall as its text: a long one gets a field that
    // scrolls.
    if (!velLongMessageDialog::isTooTall(message, velWorkArea(velLogParent())))
    {
        wxMessageBox(message, title, wxOK | style);
        return;
    }
    velLongMessageDialog dialog(velLogParent(), message, title, style);
    dialog.ShowModal();
}

void velLogGui::DoShowMultipleLogMessages(const wxArrayString& messages,
                                          const wxArrayInt& severities, const wxArrayLong& times,
                                          const wxString& title, int style)
{
    velLogDialog dialog(velLogParent(), messages, severities, times, title, style);
    dialog.ShowModal();
}

velLogDialog::velLogDialog(wxWindow* parent, const wxArrayString& messages,
                           const wxArrayInt& severities, const wxArrayLong& times,
                           const wxString& title, int style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const int width = velTextWidth(this);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY,
                                wxArtProvider::GetBitmap(velIconOf(style), wxART_MESSAGE_BOX)),
             0, wxALL, 10);
    m_message = new wxStaticText(this, wxID_ANY, headline(messages, severities));
    m_message->Wrap(width - 100);
    top->Add(m_message, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    top->Add(new wxButton(this, wxID_OK), 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);

    m_pane = new wxCollapsiblePane(this, wxID_ANY, velTranslate("Details"));
    wxWindow* pane = m_pane->GetPane();
    const wxSize natural(width, GetCharHeight() * int(2 * messages.size() + 3));
    m_details = new wxTextCtrl(pane, wxID_ANY, detailsText(messages, times), wxDefaultPosition,
                               natural, wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    m_copy = new wxButton(pane, wxID_ANY, velTranslate("Copy"));
    m_copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxClipboardLocker locker;
        if (!locker)
            return;
        wxTheClipboard->SetData(new wxTextDataObject(m_details->GetValue()));
    });
    auto* paneSizer = new wxBoxSizer(wxVERTICAL);
    paneSizer->Add(m_details, 1, wxEXPAND | wxBOTTOM, 5);
    paneSizer->Add(m_copy, 0, wxALIGN_RIGHT);
    pane->SetSizer(paneSizer);
    m_pane->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent&) {
        Fit();
        velMoveIntoWorkArea(this);
    });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND);
    sizer->Add(m_pane, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    // The toolkit sizes the opened pane from the details' height: the details get what the
    // work area leaves under the closed dialog, the button and a margin, and scroll.
    const int room = velWorkArea(this).height - GetSize().y - m_copy->GetBestSize().y - 5 -
                     3 * GetCharHeight();
    m_details->SetMinSize(
        wxSize(width, std::max(3 * GetCharHeight(), std::min(natural.y, room))));
    SetEscapeId(wxID_OK);
    Centre();
}

wxString velLogDialog::headline(const wxArrayString& messages, const wxArrayInt& severities)
{
    if (messages.empty())
        return wxString();
    // wx's levels: the lower, the more serious.
    size_t first = 0;
    for (size_t i = 1; i < messages.size() && i < severities.size(); ++i)
        if (severities[i] < severities[first])
            first = i;
    const int level = first < severities.size() ? severities[first] : int(wxLOG_Message);
    const char* const format = level <= wxLOG_Error     ? "%u messages. The first error:"
                               : level == wxLOG_Warning ? "%u messages. The first warning:"
                                                        : "%u messages. The first one:";
    return wxString::Format(velTranslate(format), unsigned(messages.size())) + "\n"
           + velHeadlineMessage(messages[first]);
}

wxString velLogDialog::detailsText(const wxArrayString& messages, const wxArrayLong& times)
{
    const wxString format = wxLog::GetTimestamp();
    wxString text;
    for (size_t i = 0; i < messages.size(); ++i)
    {
        if (i > 0)
            text += '\n';
        if (!format.empty() && i < times.size())
            text += wxDateTime(time_t(times[i])).Format(format) + "  ";
        // Each message on its own line.
        wxString message = messages[i];
        message.Replace("\n", " ");
        text += message;
    }
    return text;
}

velLongMessageDialog::velLongMessageDialog(wxWindow* parent, const wxString& message,
                                           const wxString& title, int style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const int width = velTextWidth(this);
    m_text = new wxTextCtrl(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY,
                                wxArtProvider::GetBitmap(velIconOf(style), wxART_MESSAGE_BOX)),
             0, wxALL, 10);
    top->Add(m_text, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 1, wxEXPAND);
    auto* ok = new wxButton(this, wxID_OK);
    sizer->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(sizer);
    SetEscapeId(wxID_OK);
    // Enter closes the message, as it closes a message box: the text, which would take the
    // focus first, keeps Enter for itself.
    ok->SetDefault();
    ok->SetFocus();

    const wxRect area = velWorkArea(this);
    // As wide as the widest line and the scroll bar, up to the wrapping width.
    wxScreenDC dc;
    dc.SetFont(GetFont());
    int widest = 0;
    for (const wxString& line : wxSplit(message, '\n', '\0'))
        widest = std::max(widest, dc.GetTextExtent(line).x);
    const int textWidth = std::min(width - 100, std::max(300, widest + 40));
    velFitInWorkArea(this, m_text,
                     wxSize(textWidth, velWrappedHeight(message, textWidth - 20, GetFont(),
                                                        area.height)
                                           + 2 * GetCharHeight()));
    Centre();
    velMoveIntoWorkArea(this);
}

bool velLongMessageDialog::isTooTall(const wxString& message, const wxRect& area)
{
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    wxScreenDC dc;
    dc.SetFont(font);
    // A message box wraps its text at about fifty characters; its title, margins and button
    // take about ten lines.
    const int room = area.height - 10 * dc.GetCharHeight();
    return velWrappedHeight(message, 50 * dc.GetCharWidth(), font, room) > room;
}
