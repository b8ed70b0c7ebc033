#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"

#include "velAUI/velAuiNotebook.h"
#include "velTranslate.h"

velAuiNotebook* velGetPageNotebook(const velFrame& frame)
{
    return frame.getNotebook();
}

void velShowPage(velFrame& frame, wxWindow* page, const wxString& caption, const wxString&,
                 const wxBitmap&)
{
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
    const int index = notebook->GetPageIndex(page);
    if (index != wxNOT_FOUND)
        notebook->SetSelection(static_cast<size_t>(index));
    else
        notebook->AddPage(page, caption, true);
}

void velFrame::showPage(wxWindow* page, const wxString& caption, const wxString& text,
                        const wxBitmap& bitmap)
{
    velShowPage(*this, page, caption, text, bitmap);
}
