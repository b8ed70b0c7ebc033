// The status notices, the search field, the find dialog and the web views' titles.
#include "velFrame/velFrame.h"

#include "velAccounting.h"
#include "velBalance/velBalance.h"
#include "velBalance/velBalanceAge.h"
#include "velFrame/velCageControl.h"
#include "velGL/velGrandLivreBook.h"
#include "velReport/velReportBase.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"

#include <wx/fdrepdlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/srchctrl.h>
#include <wx/statusbr.h>
#include <wx/webview.h>

#include <vector>

static_assert(wxFR_DOWN == 1 && wxFR_WHOLEWORD == 2 && wxFR_MATCHCASE == 4
                  && wxWEBVIEW_FIND_ENTIRE_WORD == 2 && wxWEBVIEW_FIND_MATCH_CASE == 4
                  && wxWEBVIEW_FIND_BACKWARDS == 16,
              "velFindFlags maps the toolkit's flags");

namespace
{
// Finds the text in the page window: a web view searches, a journal page filters itself.
// Answers false when a journal page shows no entry of it; a web view's find tells nothing
// sure (its count comes later), so it answers true.
bool velSearchIn(wxWindow* window, const wxString& text, int webViewFlags)
{
    if (auto* view = dynamic_cast<wxWebView*>(window))
    {
        view->Find(text, webViewFlags);
        return true;
    }
    auto* journal = dynamic_cast<velJrn*>(window);
    if (!journal || !journal->getCore())
        return true;
    journal->setFilter(text);
    // The empty input entry is no entry found.
    const velArticlePtrArray& rows = journal->getCore()->getRows();
    for (size_t i = 0; i < rows.GetCount(); ++i)
        if (rows[i]->hasMouvements())
            return true;
    return text.empty();
}

// The module's report pages that a narrowing can reach.
std::vector<velReportBase*> velNarrowablePages(velAccounting& module)
{
    return {module.getGrandLivre(), module.getBalance(), module.getBalanceAge()};
}

// What a status field needs beside its text: its margins on both sides and, for the last
// field, the size grip (as wide as the line is high).
int velStatusFieldSpare(const wxStatusBar& bar)
{
    return 2 * (bar.GetBorderX() + 6) + bar.GetSize().y;
}
} // namespace

void velFrame::setNotice(int field, const wxString& text, const char* function)
{
    if (!m_statusBar)
    {
        wxLogger(wxLOG_Error, __FILE__, __LINE__, function, wxLOG_COMPONENT)
            .Log("Barre de status invalide");
        return;
    }
    m_statusBar->SetStatusText(text, field);
}

void velFrame::displayNonEqInfo()
{
    setNotice(0, velTranslate("Accounts are not balanced"), "velFrame::displayNonEqInfo");
}

void velFrame::resetEqInfo()
{
    setNotice(0, wxString(), "velFrame::resetEqInfo");
}

void velFrame::displayNoCommentInfo()
{
    setNotice(1, velTranslate("Each operation should have a description"),
              "velFrame::displayNoCommentInfo");
}

void velFrame::resetCommentInfo()
{
    setNotice(1, wxString(), "velFrame::resetCommentInfo");
}

void velFrame::displaySMT5DInfo()
{
    setNotice(2, wxGetTranslation(wxS("Le compte 5D n'est pas soldé")),
              "velFrame::displaySMT5DInfo");
}

void velFrame::showStaleClosing(int year)
{
    wxString text;
    if (year)
        text = wxString::Format(
            velTranslate("The SIG closing of %d no longer follows its entries: run \"%s\" "
                         "again."),
            year, velTranslate("Compute the SIG"));
    // The notice is read whole: its field opens to its text (with the field's margins and the
    // size grip beside it), the other notices share the rest of the line.
    if (m_statusBar)
    {
        const int widths[4] = {-1, -1, -1,
                               text.empty() ? -1
                                            : m_statusBar->GetTextExtent(text).x +
                                                  velStatusFieldSpare(*m_statusBar)};
        m_statusBar->SetStatusWidths(4, widths);
    }
    setNotice(3, text, "velFrame::showStaleClosing");
}

void velFrame::resetSMT5DInfo()
{
    setNotice(2, wxString(), "velFrame::resetSMT5DInfo");
}

void velFrame::onSearchText(wxCommandEvent&)
{
    if (m_cageControl && m_cageControl->searchCtrl)
        velSearchIn(getCurrentPage(), m_cageControl->searchCtrl->GetValue(), 0);
}

void velFrame::onSearchCancel(wxCommandEvent&)
{
    if (!m_cageControl || !m_cageControl->searchCtrl)
        return;
    m_cageControl->searchCtrl->ChangeValue(wxString());
    dropFiltersNotShown();
    // A web view's find of the former text ends as well.
    if (auto* view = dynamic_cast<wxWebView*>(getCurrentPage()))
        view->Find(wxString());
}

void velFrame::onSearchEdited(wxCommandEvent& event)
{
    event.Skip();
    dropFiltersNotShown();
}

void velFrame::dropFiltersNotShown()
{
    // A journal page keeps its filter through its refreshes and while hidden: one filtered on
    // a text the field no longer shows (emptied, or changed and not yet searched for with
    // Enter) shows every entry again, whichever page is current.
    if (!m_cageControl || !m_cageControl->searchCtrl)
        return;
    const wxString shown = m_cageControl->searchCtrl->GetValue();
    velPageBase* current = getPage(getCurrentPage());
    for (velAccounting* module : {m_realisation, m_prevision})
    {
        if (!module)
            continue;
        for (velJrn* page : module->getJournalPages())
            if (page->getCore() && !page->getCore()->getFilter().empty() &&
                page->getCore()->getFilter() != shown)
                page->setFilter(wxString());
        // A page narrowed by the period dialog's keywords keeps them: the field never showed
        // them. A hidden page shows every account once it comes back.
        for (velReportBase* page : velNarrowablePages(*module))
            if (page && page->isNarrowedByField() && page->getNarrowing() != shown)
            {
                if (page == current)
                    page->narrow(wxString(), velNarrowing::Field);
                else
                    page->setNarrowing(wxString(), velNarrowing::Field);
            }
    }
}

void velFrame::pageClosed(wxWindow* window)
{
    wxString narrowing;
    if (auto* journal = dynamic_cast<velJrn*>(window))
    {
        // A deleted journal's page goes with its entries: nothing of it is shown again.
        bool kept = false;
        for (velAccounting* module : {m_realisation, m_prevision})
            if (module)
                for (velJrn* each : module->getJournalPages())
                    kept = kept || each == journal;
        if (kept && journal->getCore() && !journal->getCore()->getFilter().empty())
        {
            narrowing = journal->getCore()->getFilter();
            journal->setFilter(wxString());
        }
    }
    else if (auto* report = dynamic_cast<velReportBase*>(getPage(window)))
    {
        if (report->isNarrowedByField())
            narrowing = report->getNarrowing();
        report->setNarrowing(wxString(), velNarrowing::Keywords);
    }
    // The field no longer shows a narrowing that closed: no other page is left on it.
    if (!narrowing.empty() && m_cageControl && m_cageControl->searchCtrl &&
        m_cageControl->searchCtrl->GetValue() == narrowing)
    {
        m_cageControl->searchCtrl->ChangeValue(wxString());
        dropFiltersNotShown();
    }
}

void velFrame::onSearchAccount(wxCommandEvent&)
{
    if (!isDocumentOpened())
        return;
    auto* report = dynamic_cast<velReportBase*>(getPage(getCurrentPage()));
    if (report && m_cageControl && m_cageControl->searchCtrl)
        report->narrow(m_cageControl->searchCtrl->GetValue(), velNarrowing::Field);
}

void velFrame::onFindDialog(wxFindDialogEvent& event)
{
    // The dialog's search is the page's narrowing as the field's is: the field shows it, and
    // its clear button takes it away.
    const wxString text = event.GetFindString();
    if (m_cageControl && m_cageControl->searchCtrl)
    {
        m_cageControl->searchCtrl->ChangeValue(text);
        dropFiltersNotShown();
    }
    if (!velSearchIn(getCurrentPage(), text, velFindFlags(event.GetFlags())))
        wxLogMessage("%s",
                     wxString::Format(velTranslate("No entry of the period holds \"%s\"."), text));
}

void velFrame::onTitleChange(wxWebViewEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window)
    {
        wxLogError("E852 Erreur interne.");
        return;
    }
    if (auto* report = dynamic_cast<velReportBase*>(getPage(window)))
        report->onTitleChange(event.GetString());
}
