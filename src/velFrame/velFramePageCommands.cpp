// The page commands: the current page of the centre notebook, or the notebook's tabs.
#include "velFrame/velFrame.h"

#include "velAUI/velAuiNotebook.h"
#include "velBrowser/velPagedPrintout.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <wx/docview.h>
#include <wx/print.h>
#include <wx/webview.h>

namespace
{
// Hides the tab's window and takes the tab away; the window stays with its owner, its
// narrowing closed.
void velRemoveTab(velFrame& frame, velAuiNotebook& notebook, size_t index)
{
    // The window is read before the tab goes, because after RemovePage the index points at the
    // next tab or at none.
    wxWindow* window = notebook.GetPage(index);
    if (window)
        window->Hide();
    // RemovePage takes the tab away without destroying its window.
    notebook.RemovePage(index);
    // The frame is told only after the tab is gone, so the notebook it sees no longer holds the
    // window.
    if (window)
        frame.pageClosed(window);
}
} // namespace

// Each command is passed to the current page only when that page is a velPageBase. Any other
// window, such as a web view, gets nothing.
#define VEL_PAGE_COMMAND(handler, call)                                                           \
    void velFrame::handler()                                                                     \
    {                                                                                            \
        if (velPageBase* page = getPage(getCurrentPage()))                                       \
            page->call;                                                                          \
    }

VEL_PAGE_COMMAND(clicMooveLeftBtn, mooveLeft())
VEL_PAGE_COMMAND(clicMooveRightBtn, mooveRight())
VEL_PAGE_COMMAND(clicZoomPlusBtn, zoom(true))
VEL_PAGE_COMMAND(clicZoomMoinsBtn, zoom(false))
VEL_PAGE_COMMAND(clicUpBtn, scroll(true))
VEL_PAGE_COMMAND(clicDownBtn, scroll(false))
VEL_PAGE_COMMAND(clicPrecBtn, navigate("prec"))
VEL_PAGE_COMMAND(clicSuivBtn, navigate("suiv"))
VEL_PAGE_COMMAND(clicPageSetupBtn, onPageSetup())
VEL_PAGE_COMMAND(clicPropertiesBtn, showProperties())
VEL_PAGE_COMMAND(clicShowRightPanelBtn, showRightPanel())
VEL_PAGE_COMMAND(clicAccountsBtn, showAccounts())
VEL_PAGE_COMMAND(clicDeleteBtn, onDelete())
VEL_PAGE_COMMAND(clicCutBtn, cut())
VEL_PAGE_COMMAND(clicCopyBtn, copy())
VEL_PAGE_COMMAND(clicPasteBtn, paste())
VEL_PAGE_COMMAND(clicSourceBtn, onSource())

#undef VEL_PAGE_COMMAND

void velFrame::clicUpdateBtn()
{
    if (!m_notebook || m_notebook->GetPageCount() == 0)
        return;
    // The notebook can hold pages and still report no selection.
    const int selection = m_notebook->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    velPageBase* page = getPage(m_notebook->GetPage(size_t(selection)));
    // The page's caption is set from its tab's text.
    if (page)
        page->setCaption(m_notebook->GetPageText(size_t(selection)));
}

void velFrame::clicCloseBtn()
{
    if (!m_notebook || m_notebook->GetPageCount() == 0)
        return;
    const int selection = m_notebook->GetSelection();
    if (selection != wxNOT_FOUND)
        velRemoveTab(*this, *m_notebook, size_t(selection));
}

void velFrame::clicCloseAllBtn()
{
    // Index 0 is removed each time, because the remaining tabs move down one place. The loop ends
    // when the count reaches zero.
    while (m_notebook && m_notebook->GetPageCount() > 0)
        velRemoveTab(*this, *m_notebook, 0);
}

void velFrame::closePage(wxWindow* page)
{
    if (!m_notebook)
        return;
    // The index moves on only when nothing was removed, because a removal brings the next tab into
    // the same index. Every tab holding the window goes: for tabs [A, B, A], closing A removes
    // index 0, then B moves the index to 1, and the last A is removed.
    for (size_t i = 0; i < m_notebook->GetPageCount();)
    {
        if (m_notebook->GetPage(i) == page)
            velRemoveTab(*this, *m_notebook, i);
        else
            ++i;
    }
}

void velFrame::clicPrintBtn(bool toPdf)
{
    // A velPageBase prints itself, a web view uses its own printing, and any other window prints
    // nothing.
    wxWindow* window = getCurrentPage();
    if (velPageBase* page = getPage(window))
        page->print(toPdf);
    else if (auto* view = dynamic_cast<wxWebView*>(window))
        view->Print();
}

void velFrame::clicCtrePassBtn()
{
    // Contre-passer only acts when the current page is a journal.
    if (auto* journal = dynamic_cast<velJrn*>(getCurrentPage()))
        journal->onContrePasser();
}

void velFrame::clicPrintPreviewBtn()
{
    wxDocManager* manager = GetDocumentManager();
    wxDocument* document = manager ? manager->GetCurrentDocument() : nullptr;
    wxView* view = document ? document->GetFirstView() : nullptr;
    // The view is asked for two printouts: the first is shown in the preview and the second is the
    // one printed.
    wxPrintout* printout = view ? view->OnCreatePrintout() : nullptr;
    if (printout)
        showPrintPreview(printout, view->OnCreatePrintout());
}

void velFrame::showPrintPreview(wxPrintout* shown, wxPrintout* printed)
{
    // The frame's print data is handed on, so that settings chosen in the preview carry over.
    velShowPrintPreview(this, shown, printed, m_printData);
}
