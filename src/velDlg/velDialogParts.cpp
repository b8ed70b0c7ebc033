/*
 * Shared helpers for dialogs: a translated banner, a guard that asks before Cancel drops changes,
 * a question before replacing an existing file, and journal choice lists. The journal lists show
 * shortened names but keep the full names as client data, and velChosenJournal and
 * velChooseJournal read and select by that full name. velTextPart finds the first text control
 * inside any window.
 */
#include "velDlg/velDialogParts.h"

#include "velAccounting.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velSaveTarget.h"
#include "velTranslate.h"

#include <wx/bannerwindow.h>
#include <wx/choice.h>
#include <wx/clntdata.h>
#include <wx/control.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

wxWindow* velCreateDialogBanner(wxWindow* parent, const wxString& title,
                                const wxString& message)
{
    auto* banner = new wxBannerWindow(parent, wxTOP);
    // Both strings are translated here, so callers pass untranslated text.
    banner->SetText(velTranslate(title), velTranslate(message));
    banner->SetGradient(*wxWHITE, wxColour("LIGHT BLUE"));
    return banner;
}

void velAskBeforeDropping(wxDialog* dialog, std::function<bool()> changed,
                          const char* question)
{
    // Bound handlers come before the dialog's own, which ends it as Cancelled.
    dialog->Bind(
        wxEVT_BUTTON,
        [dialog, changed = std::move(changed), question](wxCommandEvent& event) {
            // When there are changes and the user does not answer Yes, the handler returns without
            // Skip. The Cancel press is then swallowed and the dialog stays open.
            if (changed())
            {
                wxMessageDialog box(dialog, velTranslate(question), dialog->GetTitle(),
                                    wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
                if (box.ShowModal() != wxID_YES)
                    return;
            }
            event.Skip();
        },
        wxID_CANCEL);
}

bool velMayReplaceSuffixed(const wxString& typed, const wxString& target,
                           velReplaceQuestion* question)
{
    // Writing over the very name that was typed, or over a file that does not exist yet, needs no
    // question.
    if (target == typed || !wxFileExists(target))
        return true;
    // What the user is asked about, as it is when asked.
    velFileStamp asked;
    if (question)
        velStampFile(target, asked);
    if (wxMessageBox(wxString::Format(velTranslate("The file \"%s\" already exists. Do you "
                                                   "want to replace it?"),
                                      target),
                     velAppName, wxYES_NO | wxICON_QUESTION) != wxYES)
        return false;
    // The stamp is stored only on Yes, so a refused replacement leaves question untouched.
    if (question)
        question->asked = asked;
    return true;
}

wxString velJournalLabel(const wxWindow* window, const wxString& name)
{
    // A list is as wide as its widest item: a long name would widen its dialog past the screen.
    const int widest = 360;
    wxScreenDC dc;
    dc.SetFont(window->GetFont());
    return wxControl::Ellipsize(name, dc, wxELLIPSIZE_MIDDLE, widest, wxELLIPSIZE_FLAGS_NONE);
}

// With no module or journal, the choice is created empty.
wxChoice* velCreateJournalChoice(wxWindow* parent, bool budget, bool all)
{
    wxArrayString journals;
    velAccounting* module = getCompta(budget);
    if (velJournal* book = module ? module->getJournal() : nullptr)
        journals = book->getJournalsList(all);
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                0, wxDefaultValidator, "choice");
    // Each item keeps the whole name of the journal it shows.
    for (const wxString& name : journals)
        choice->Append(velJournalLabel(choice, name), new wxStringClientData(name));
    return choice;
}

wxString velChosenJournal(const wxChoice* choice)
{
    const int chosen = choice->GetSelection();
    if (chosen == wxNOT_FOUND)
        return wxString();
    const auto* name = dynamic_cast<const wxStringClientData*>(choice->GetClientObject(chosen));
    // Falls back to the shown text for items added without string client data.
    return name ? name->GetData() : choice->GetString(chosen);
}

bool velChooseJournal(wxChoice* choice, const wxString& name)
{
    // Compares full names, not the shortened labels. When nothing matches it returns false and
    // leaves the selection unchanged.
    for (unsigned i = 0; i < choice->GetCount(); ++i)
    {
        const auto* each = dynamic_cast<const wxStringClientData*>(choice->GetClientObject(i));
        if ((each ? each->GetData() : choice->GetString(i)) == name)
        {
            choice->SetSelection(int(i));
            return true;
        }
    }
    return false;
}

wxTextCtrl* velTextPart(wxWindow* window)
{
    // Depth first in child order: a child's own descendants are searched before its next sibling,
    // and null means no text control was found.
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
        if (wxTextCtrl* text = velTextPart(child))
            return text;
    }
    return nullptr;
}
