// The main window's chart of accounts: account trees and permission lists, lookups, counterpart
// rules, import, printing and the chart commands. The work is done by the chart functions; the
// window adds its document, its lists and its dialogs.
#include "velFrame/velFrame.h"
#include "velHeldLog.h"

#include "velBrowser/velPagedPrintout.h"
#include "velBrowser/velPrintFile.h"
#include "velAccountTree.h"
#include "velAccounting.h"
#include "velChart.h"
#include "velChartHtml.h"
#include "velChartImport.h"
#include "velChartRules.h"
#include "velDlg/velPlanSetupDialog.h"
#include "velDocument.h"
#include "velFileFilter.h"
#include "velChartMove.h"
#include "velGlobals.h"
#include "velReferentiel.h"
#include "velTranslate.h"
#include "veljournal/velJrn.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include <vector>

namespace
{
// A null document gives a null chart, which createAccountsTree, importPlan, addAccount and the
// preview treat as "no chart".
wxXmlNode* velChartOf(const velDocument* document)
{
    return document ? document->getPlanComptableNode() : nullptr;
}

// A printout of the chart, set up but for its text.
wxHtmlPrintout* velNewPlanPrintout()
{
    auto* printout = new velPagedPrintout(velPlanTitle());
    // wxHtmlPrintout::SetFonts takes exactly seven sizes, one for each HTML font size step.
    static const int sizes[7] = {14, 16, 18, 20, 22, 24, 26};
    printout->SetFonts("MoolBoran", "Courier New", sizes);
    return printout;
}

void velSetPlanText(wxHtmlPrintout* printout, const wxString& html)
{
    // The empty base path and false flag mean relative links in the HTML are not resolved against
    // any folder.
    printout->SetHtmlText(html, wxString(), false);
    // wxHtmlPrintout replaces @TITLE@ on each page with the printout's title, which
    // velNewPlanPrintout set to velPlanTitle().
    printout->SetHeader("<html><body>" + wxTheApp->GetAppName() + " - @TITLE@</body></html>");
    printout->SetFooter(velPlanPrintFooter());
}
} // namespace

void velFrame::createAccountsTree(velTreeCtrlBase* tree)
{
    // The debit and credit lists are refreshed first, even when the tree then turns out to be
    // null.
    resertPossibilities();
    if (!tree)
    {
        wxLogError("%s", _(wxS("Erreur n°28b: Arborescence invalide")));
        return;
    }
    tree->deleteAllItems();
    // The image list is created once and kept by the frame, so later rebuilds reuse it.
    if (!m_treeImages)
        m_treeImages.reset(velCreateAccountImages());
    tree->setImageList(m_treeImages.get());
    wxXmlNode* chart = velChartOf(m_document);
    // The top item is appended before the chart is checked; only the account items below it need
    // the chart.
    const velTreeItem top = velAppendChartTop(*tree, chart);
    if (!chart)
    {
        wxLogError("%s", _(wxS("Erreur n°28a: Arborescence ou plan invalide")));
        return;
    }
    velBuildChartItems(*tree, chart, top);
}

void velFrame::buildTree(velTreeCtrlBase* tree, wxXmlNode* element, const velTreeItem& parent)
{
    velBuildAccountTree(tree, element, parent);
}

// Fills both lists that isDebitPossible and isCreditPossible search. Without a document the
// previous lists stay as they were.
void velFrame::resertPossibilities()
{
    if (!m_document)
    {
        wxLogError("%s", _(wxS("Erreur 33: Document invalide")));
        return;
    }
    wxArrayString numbers, names;
    // Only the numbers are kept: every leaf account is allowed on both sides, and the names are
    // dropped.
    velGetLeafAccounts(m_document->getPlanComptableNode(), numbers, names);
    m_debitAccounts = numbers;
    m_creditAccounts = numbers;
}

void velFrame::getLeafAccounts(wxXmlNode* element, wxArrayString& numbers, wxArrayString& names)
{
    velGetLeafAccounts(element, numbers, names);
}

wxXmlNode* velFrame::findAccountNode(wxXmlNode* element, const wxString& number, int depth)
{
    return velFindAccountNode(element, number, size_t(depth));
}

wxXmlNode* velFrame::retrieveNode(wxXmlNode* element, const wxString& number, int depth)
{
    return velRetrieveNode(element, number, size_t(depth));
}

void velFrame::intersectAccounts(const wxArrayString& numbers, const wxArrayString& names,
                                 const wxArrayString& wanted, wxArrayString& numbersOut,
                                 wxArrayString& namesOut)
{
    velIntersectAccounts(numbers, names, wanted, numbersOut, namesOut);
}

// Ignores its arguments and always reports false.
bool velFrame::filterTree(const wxString&, const velTreeItem&, velTreeCtrlBase*)
{
    return false;
}

wxString velFrame::getAccountName(wxXmlNode* node, const wxString& num, int depth)
{
    return velGetAccountName(node, num, size_t(depth));
}

// An exact match against the leaf numbers stored by resertPossibilities; a parent account number
// that is not a leaf is not found.
bool velFrame::isDebitPossible(const wxString& account) const
{
    return m_debitAccounts.Index(account) != wxNOT_FOUND;
}

bool velFrame::isCreditPossible(const wxString& account) const
{
    return m_creditAccounts.Index(account) != wxNOT_FOUND;
}

void velFrame::checkPlan()
{
    // Without a document, velCheckPlan gets an empty configuration and a null chart.
    const wxXmlDocument none;
    velCheckPlan(m_document ? m_document->getFileFormat().getConfig() : none,
                 velCurrentSystem.getModelCode(), velChartOf(m_document));
}

bool velFrame::contrePartie(wxArrayString accounts, std::vector<wxArrayString>& debitLists,
                            std::vector<wxArrayString>& creditLists)
{
    // The rule set follows velControlMode, whereas contrePartieStrict always uses
    // "fonctionnement_strict"; both return false without calling velContrePartie when there is no
    // document.
    const wxString ruleSet = velControlRuleSet(velControlMode);
    return m_document && velContrePartie(m_document->getFileFormat().getConfig(),
                                         velCurrentSystem.getModelCode(), ruleSet, accounts,
                                         debitLists, creditLists);
}

bool velFrame::contrePartieStrict(wxArrayString accounts, std::vector<wxArrayString>& debitLists,
                                  std::vector<wxArrayString>& creditLists)
{
    return m_document && velContrePartie(m_document->getFileFormat().getConfig(),
                                         velCurrentSystem.getModelCode(),
                                         "fonctionnement_strict", accounts, debitLists,
                                         creditLists);
}

bool velFrame::addContrePartie(const wxString& account, const wxString& side,
                               const wxString& counterpart, wxXmlNode* ruleSet)
{
    return velAddContrePartie(account, side, counterpart, ruleSet);
}

void velFrame::genereContrePartie()
{
    if (m_document)
        velGenereContrePartie(m_document->getFileFormat().getConfig(),
                              velCurrentSystem.getModelCode());
}

void velFrame::reduceNodes()
{
    if (m_document)
        velReduceNodes(m_document->getFileFormat().getConfig(), velCurrentSystem.getModelCode());
}

wxString velFrame::retrieveName(wxXmlNode* element, const wxString& number, int depth)
{
    return velRetrieveName(element, number, size_t(depth));
}

namespace
{
// Hands the account to the debit (credit) action of the current journal page, then shows the
// entry's new lines.
void velHandToCurrentJournal(velFrame& frame, const wxString& account, bool debit)
{
    auto* page = dynamic_cast<velJrn*>(frame.getCurrentPage());
    if (!page)
    {
        wxLogError("%s", _(wxS("Erreur n°38b: Impossible d'accéder au journal")));
        return;
    }
    // The error above is given only for a missing journal page; an empty account is dropped
    // silently.
    if (account.empty())
        return;
    debit ? page->onDebit(account) : page->onCredit(account);
    // Re-initialising with an empty string shows the lines the debit or credit action just added.
    page->init(wxString());
}
} // namespace

void velFrame::unSelectDebit(const wxString& account)
{
    velHandToCurrentJournal(*this, account, true);
}

void velFrame::unSelectCredit(const wxString& account)
{
    velHandToCurrentJournal(*this, account, false);
}

bool velFrame::importPlan(const wxString& path)
{
    // The file is read into a separate node, so a failed read or a "No" leaves the chart
    // untouched.
    wxXmlNode* chart = velChartOf(m_document);
    if (!chart)
    {
        wxLogError("%s", _(wxS("Erreur n°601: Plan invalide")));
        return false;
    }
    wxXmlNode fresh(wxXML_ELEMENT_NODE, velChartName::chart);
    // What the reading says of the new chart (lines refused, parents created) is said once it
    // replaces the chart, not over the question while the old one still stands.
    velHeldLog held;
    const bool read = velReadChartFile(path, fresh);
    // Logging is held only while reading. On failure the held messages are shown at once; on
    // acceptance they are shown after the replacement.
    held.stop();
    if (!read)
    {
        held.tell();
        return false;
    }
    // TRANSLATORS: how many accounts the file gives, then the file's path.
    wxMessageDialog question(this,
                             wxString::Format(velTranslate("Replace the chart of accounts by the "
                                                           "%d account(s) of the file \"%s\"?"),
                                              int(velCountAccounts(&fresh)), path),
                             velAppName, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return false;
    velReplaceChartAccounts(chart, fresh);
    held.tell();
    // Runs before the check below so the document is marked modified and both modules see the new
    // chart.
    chartChanged();
    wxString gone;
    // Collects every account number still used by the document or its journals that no longer
    // exists anywhere in the new chart, searched from depth 0; numbers 401 and 512 give "401,
    // 512".
    for (const wxString& number :
         velUsedAccountNumbers(m_document->getFileFormat().getDocument(),
                               m_document->getJournalStore()))
        if (!number.empty() && !velFindAccountNode(chart, number, 0))
            gone << (gone.empty() ? "" : ", ") << number;
    if (!gone.empty())
        // TRANSLATORS: the account numbers, separated by commas.
        wxLogMessage("%s", wxString::Format(velTranslate("These accounts hold lines or opening "
                                                         "amounts and are no longer in the chart "
                                                         "of accounts: %s. They are named after "
                                                         "their nearest account."),
                                            gone));
    return true;
}

void velFrame::addAccount(const wxString& number, const wxString& name)
{
    wxXmlNode* chart = velChartOf(m_document);
    if (!chart)
    {
        wxLogError("%s", _(wxS("Erreur n°601: Plan invalide")));
        return;
    }
    // The change is propagated only when velAddChartAccount returns true.
    if (velAddChartAccount(chart, number, name))
        chartChanged();
}

// Marks the document modified, rebuilds the debit and credit lists, then tells each open module,
// in that order.
void velFrame::chartChanged()
{
    if (m_document)
        m_document->Modify(true);
    resertPossibilities();
    for (velAccounting* module : {m_realisation, m_prevision})
        if (module)
            module->chartChanged();
}

void velFrame::startPlanHtml()
{
    // The plan HTML is built in three steps into m_planHtml: start, then the recursive addAccount
    // overload, then end.
    m_planHtml = velStartPlanHtml(wxTheApp->GetAppName());
}

// This overload appends the element's HTML to m_planHtml; it adds nothing to the chart.
void velFrame::addAccount(wxXmlNode* element, int depth)
{
    velAppendPlanHtml(m_planHtml, element, depth);
}

void velFrame::endPlanHtml()
{
    m_planHtml += velEndPlanHtml();
}

void velFrame::clicSetPlanBtn()
{
    bool changed = false;
    {
        // The dialog is scoped so that it is destroyed before chartChanged runs; its modified flag
        // is read while it still exists.
        velPlanSetupDialog dialog(this, m_document);
        changed = dialog.isModified();
    }
    // Once for all the dialog's edits, which are in the document already.
    if (changed)
        chartChanged();
}

// Each event-handler overload here simply forwards to its argument-free version, which can also be
// called directly.
void velFrame::clicSetPlanBtn(wxCommandEvent&)
{
    clicSetPlanBtn();
}

void velFrame::clicPreviewPlanBtn()
{
    wxXmlNode* chart = velChartOf(m_document);
    if (!chart)
        return;
    // Two printouts of the same text: one for the on-screen preview and one for printing from the
    // preview.
    wxHtmlPrintout* shown = velNewPlanPrintout();
    wxHtmlPrintout* printed = velNewPlanPrintout();
    startPlanHtml();
    addAccount(chart, 0);
    endPlanHtml();
    velSetPlanText(shown, m_planHtml);
    velSetPlanText(printed, m_planHtml);
    // Clearing the member keeps one build's HTML from leaking into the next.
    m_planHtml.clear();

    showPrintPreview(shown, printed);
}

void velFrame::clicPreviewPlanBtn(wxCommandEvent&)
{
    clicPreviewPlanBtn();
}

void velFrame::clicPrintPlanBtn()
{
    // Printing needs a current document with at least one view; otherwise nothing happens.
    wxDocManager* manager = GetDocumentManager();
    wxDocument* current = manager ? manager->GetCurrentDocument() : nullptr;
    if (!current || !current->GetFirstView())
        return;
    startPlanHtml();
    addAccount(velChartOf(m_document), 0);
    endPlanHtml();
    // The HTML is copied locally because the member is cleared next. The lambda builds a fresh
    // printout from this copy each time it is called, and capturing by reference holds because
    // velPrintWithDialog runs within this scope.
    const wxString html = m_planHtml;
    m_planHtml.clear();

    velProposePrintFile(m_printData);
    // The user's printer and paper apply to the next print.
    velPrintWithDialog(
        this,
        [&html] {
            wxHtmlPrintout* printout = velNewPlanPrintout();
            velSetPlanText(printout, html);
            return printout;
        },
        m_printData);
}

void velFrame::clicPrintPlanBtn(wxCommandEvent&)
{
    clicPrintPlanBtn();
}

void velFrame::clicImportPlanBtn()
{
    const wxString path =
        wxFileSelector("Importation du plan comptable", velFileDialogFolder(), wxString(), wxString(),
                       velAllFilesFilter("Fichier de plan comptable"),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST, this);
    // A cancelled file dialog returns an empty path and imports nothing.
    if (!path.empty())
        importPlan(path);
}

void velFrame::clicImportPlanBtn(wxCommandEvent&)
{
    clicImportPlanBtn();
}
