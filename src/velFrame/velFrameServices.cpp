#include "velFrame/velFrameServices.h"

#include "velAccounting.h"
#include "velChart.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velTranslate.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>

velJrnModule* velFrameServices::getModule(bool forecast)
{
    return m_frame.getCompta(forecast);
}

bool velFrameServices::isDebitPossible(const wxString& number)
{
    return m_frame.isDebitPossible(number);
}

bool velFrameServices::isCreditPossible(const wxString& number)
{
    return m_frame.isCreditPossible(number);
}

wxArrayString velFrameServices::getLeafAccounts()
{
    wxArrayString numbers;
    wxArrayString names;
    if (velDocument* document = m_frame.getDocument())
        velGetLeafAccounts(document->getPlanComptableNode(), numbers, names);
    return numbers;
}

void velFrameServices::Modify(bool modified)
{
    if (velDocument* document = m_frame.getDocument())
        document->Modify(modified);
}

void velFrameServices::setStatus(int field, const wxString& text)
{
    wxStatusBar* bar = m_frame.GetStatusBar();
    if (!bar)
    {
        wxLogError("Barre de status invalide");
        return;
    }
    bar->SetStatusText(text, field);
}

void velFrameServices::displayNonEqInfo()
{
    setStatus(0, velTranslate("Accounts are not balanced"));
}

void velFrameServices::resetEqInfo()
{
    setStatus(0, wxString());
}

void velFrameServices::displayNoCommentInfo()
{
    setStatus(1, velTranslate("Each operation should have a description"));
}

void velFrameServices::resetCommentInfo()
{
    setStatus(1, wxString());
}

wxString velFrameServices::getDocumentName()
{
    return m_frame.getDocumentName();
}

int velFrameServices::askYesNoCancel(const wxString& caption, const wxString& text)
{
    return wxMessageBox(text, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, &m_frame);
}

bool velFrameServices::askText(const wxString& message, const wxString& caption,
                               wxString* answer)
{
    wxTextEntryDialog dialog(&m_frame, message, caption, *answer, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *answer = dialog.GetValue();
    return true;
}
