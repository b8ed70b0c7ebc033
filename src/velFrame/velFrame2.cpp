/*
 * Shows, selects and renames the main window's notebook pages. velShowPage is the common path: a
 * null page only sends the journal menu command, when the caption is the translated "Journal".
 * Otherwise it renames the page, makes it visible, and then either selects its existing tab or
 * adds it as a new selected tab. showPage and showDeltaPage go through it, addDeltaPage adds its
 * web view directly, and getCurrentPage and setPageText find pages by tab index.
 */
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"

#include "velAUI/velAuiNotebook.h"
#include "velReport/velReportBase.h"
#include "velTranslate.h"

#include <wx/app.h>

velAuiNotebook* velGetPageNotebook(const velFrame& frame)
{
    return frame.getNotebook();
}

void velShowPage(velFrame& frame, wxWindow* page, const wxString& caption, const wxString&,
                 const wxBitmap&)
{
    // A null page with any other caption does nothing.
    if (!page)
    {
        if (caption == velTranslate("Journal"))
        {
            wxCommandEvent command(wxEVT_MENU, velJournalCommandId);
            command.SetEventObject(&frame);
            frame.ProcessWindowEvent(command);
        }
        return;
    }
    // An empty caption keeps the page's current caption, and a page that getPage does not know is
    // never renamed.
    if (!caption.empty())
    {
        if (velPageBase* pageBase = frame.getPage(page))
            pageBase->setCaption(caption);
    }
    if (!page->IsShown())
        page->Show();
    velAuiNotebook* notebook = velGetPageNotebook(frame);
    if (!notebook)
        return;
    // Looking the page up first means showing the same page twice selects its tab rather than
    // adding a duplicate.
    const int index = notebook->GetPageIndex(page);
    if (index != wxNOT_FOUND)
        notebook->SetSelection(static_cast<size_t>(index));
    else
        notebook->AddPage(page, caption, true);
}

wxWindow* velFrame::getCurrentPage() const
{
    // Returns null both when there are no tabs and when none is selected.
    if (!m_notebook || m_notebook->GetPageCount() == 0)
        return nullptr;
    const int selection = m_notebook->GetSelection();
    return selection == wxNOT_FOUND ? nullptr : m_notebook->GetPage(size_t(selection));
}

// Both arguments are ignored, and nothing is shown without a module or its web view.
void velFrame::showDeltaPage(const wxString&, const wxString&)
{
    if (m_deltaModule && m_deltaModule->getWebView())
        showPage(m_deltaModule->getWebView(), wxString(), wxString(), wxNullBitmap);
}

velDeltaModule* velFrame::addDeltaPage()
{
    auto* page = new velDeltaModule(wxString(), m_notebook);
    // The module is returned even when it has no web view, in which case no tab is added.
    if (wxWebView* view = page->getWebView())
        m_notebook->AddPage(view, wxTheApp->GetAppName(), true);
    return page;
}

void velFrame::setPageText(wxWindow* page, const wxString& text)
{
    velAuiNotebook* notebook = velGetPageNotebook(*this);
    // A missing notebook, a null page or a page without a tab leaves everything as it is; the text
    // is written only when it differs, so an unchanged title causes no notebook update.
    const int index = notebook && page ? notebook->GetPageIndex(page) : wxNOT_FOUND;
    if (index != wxNOT_FOUND && notebook->GetPageText(static_cast<size_t>(index)) != text)
        notebook->SetPageText(static_cast<size_t>(index), text);
}

void velFrame::showPage(wxWindow* page, const wxString& caption, const wxString& text,
                        const wxBitmap& bitmap)
{
    velShowPage(*this, page, caption, text, bitmap);
}
