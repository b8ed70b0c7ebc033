#include "velDlg/velLogDialog.h"

#include "velTranslate.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/collpane.h>
#include <wx/datetime.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

void velLogGui::DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&,
                                          const wxArrayLong& times, const wxString& title,
                                          int style)
{
    velLogDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, messages, times, title,
                        style);
    dialog.ShowModal();
}

velLogDialog::velLogDialog(wxWindow* parent, const wxArrayString& messages,
                           const wxArrayLong& times, const wxString& title, int style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    const wxArtID icon = (style & wxICON_ERROR)     ? wxART_ERROR
                         : (style & wxICON_WARNING) ? wxART_WARNING
                                                    : wxART_INFORMATION;
    // Lines wrap at two thirds of the screen: no message is cut.
    const int width = std::max(300, wxDisplay(0u).GetClientArea().GetWidth() * 2 / 3);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(icon, wxART_MESSAGE_BOX)),
             0, wxALL, 10);
    m_message = new wxStaticText(this, wxID_ANY, messages.empty() ? wxString() : messages.Last());
    m_message->Wrap(width - 100);
    top->Add(m_message, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    top->Add(new wxButton(this, wxID_OK), 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);

    m_pane = new wxCollapsiblePane(this, wxID_ANY, velTranslate("Details"));
    wxWindow* pane = m_pane->GetPane();
    m_details = new wxTextCtrl(pane, wxID_ANY, detailsText(messages, times), wxDefaultPosition,
                               wxSize(width, GetCharHeight() * int(2 * messages.size() + 3)),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    auto* copy = new wxButton(pane, wxID_ANY, velTranslate("Copy"));
    copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxClipboardLocker locker;
        if (!locker)
            return;
        wxTheClipboard->SetData(new wxTextDataObject(m_details->GetValue()));
    });
    auto* paneSizer = new wxBoxSizer(wxVERTICAL);
    paneSizer->Add(m_details, 1, wxEXPAND | wxBOTTOM, 5);
    paneSizer->Add(copy, 0, wxALIGN_RIGHT);
    pane->SetSizer(paneSizer);
    m_pane->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent&) { Fit(); });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND);
    sizer->Add(m_pane, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(sizer);
    SetEscapeId(wxID_OK);
    Centre();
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
