/*
 * Gives the journal code what it needs of the main window, through the frame held in m_frame: its
 * accounting modules, the debit and credit checks, the status notices, the document's name and
 * modified flag, and the current journal page. Chart questions read the open document's chart
 * node. The three questions open modal boxes parented on the frame.
 */
#include "velFrame/velFrameServices.h"

#include "velAccounting.h"
#include "velChart.h"
#include "velDocument.h"
#include "velFrame/velFrame.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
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
    // Only the numbers are returned: the names are gathered beside them and dropped. With no
    // document open, the list is empty.
    wxArrayString numbers;
    wxArrayString names;
    if (velDocument* document = m_frame.getDocument())
        velGetLeafAccounts(document->getPlanComptableNode(), numbers, names);
    return numbers;
}

velChartPlace velFrameServices::chartPlace(const wxString& number)
{
    velDocument* document = m_frame.getDocument();
    const wxXmlNode* account =
        document ? velFindAccountNode(document->getPlanComptableNode(), number, 0) : nullptr;
    // With no document, or a number the chart does not hold, the account is absent. An account
    // node with a child element is a total; one without is a leaf.
    if (!account)
        return velChartPlace::absent;
    return velFirstElementChild(account) ? velChartPlace::total : velChartPlace::leaf;
}

void velFrameServices::Modify(bool modified)
{
    if (velDocument* document = m_frame.getDocument())
        document->Modify(modified);
}

void velFrameServices::displayNonEqInfo()
{
    m_frame.displayNonEqInfo();
}

void velFrameServices::resetEqInfo()
{
    m_frame.resetEqInfo();
}

void velFrameServices::displayNoCommentInfo()
{
    m_frame.displayNoCommentInfo();
}

void velFrameServices::resetCommentInfo()
{
    m_frame.resetCommentInfo();
}

void velFrameServices::showStaleClosing(int year)
{
    m_frame.showStaleClosing(year);
}

wxString velFrameServices::getDocumentName()
{
    return m_frame.getDocumentName();
}

velJrn* velFrameServices::getCurrentJrn()
{
    return dynamic_cast<velJrn*>(m_frame.getCurrentPage());
}

velJrnCore* velFrameServices::getCurrentJournal()
{
    velJrn* page = getCurrentJrn();
    // This is null when the current page is not a journal page, or when the page has no core.
    return page ? page->getCore() : nullptr;
}

void velFrameServices::setDate(const wxDateTime& date)
{
    m_frame.setDate(date);
}

int velFrameServices::askYesNoCancel(const wxString& caption, const wxString& text)
{
    // Every question asked here comes before a removal: Enter and Escape keep what is there.
    return wxMessageBox(text, caption, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION,
                        &m_frame);
}

int velFrameServices::askYesNo(const wxString& caption, const wxString& text)
{
    const int answer = wxMessageBox(text, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION,
                                    &m_frame);
    // Any other result is reported as wxNO, so callers see only two answers.
    return answer == wxYES ? wxYES : wxNO;
}

bool velFrameServices::askText(const wxString& message, const wxString& caption,
                               wxString* answer)
{
    // The answer is read as the text the field opens with and written only on OK. Cancelling
    // leaves it unchanged, so it must point to a valid string.
    wxTextEntryDialog dialog(&m_frame, message, caption, *answer, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    *answer = dialog.GetValue();
    return true;
}
