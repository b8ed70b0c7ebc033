#include "velAccounting.h"

#include "velAUI/velAuiNotebook.h"
#include "velAccountingData.h"
#include "velBalance/velBalance.h"
#include "velBalance/velBalanceAge.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velListeSaisieDlg.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velDateText.h"
#include "velDocument.h"
#include "velFileFormat.h"
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velSIG.h"
#include "velSIGArticle.h"
#include "velTranslate.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"
#include "velXml.h"

#include <QTemporaryFile>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>

velAccounting::velAccounting(bool budget, velTreeBookBase* pane, velDocument* document,
                             const velJrnServices& services)
    : m_budget(budget), m_pane(pane), m_document(document),
      m_journal(services, &document->getFileFormat().getDocument(), document->getJournalStore(),
                budget)
{
    init();
    m_journal.setWatcher(this);
    velFrame* frame = velMainFrame();
    wxWindow* parent = frame ? velGetPageNotebook(*frame) : nullptr;
    if (!parent)
        parent = frame;
    m_gl = new velGrandLivreBook(parent, document, budget);
    m_balance = new velBalance(parent, document, m_gl);
    m_balanceAge = new velBalanceAge(parent, document, m_gl);
    m_references.init(document ? &document->getFileFormat().getConfig() : nullptr, m_gl, budget);
    m_reporting = new velReportingManager(parent, document, m_gl, budget);
    m_label = velTranslate(budget ? "Budget Accounting" : "Financial Accounting");
    m_sig = new velSIG(document, m_gl);
    // The line under CJ and XI reads the years' results from the closings runs wrote.
    m_references.setRunClosings([this] {
        std::unordered_set<const void*> closings;
        velJrnCore* sig = m_journal.getSigJrn();
        if (!sig || !m_sig)
            return closings;
        wxArrayString labels;
        bool labelsRead = false;
        const velArticleObjContainer& entries = sig->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
        {
            const velArticle& entry = entries[i];
            // Only an unmarked entry of an older file needs the labels, read from the models.
            if (!entry.writtenBySIG && !labelsRead)
            {
                labels = sigRunLabels();
                labelsRead = true;
            }
            if (velIsSIGRunEntry(entry, labels))
                closings.insert(&entry);
        }
        return closings;
    });
    for (velReportBase* page : {static_cast<velReportBase*>(m_gl),
                                static_cast<velReportBase*>(m_balance),
                                static_cast<velReportBase*>(m_balanceAge)})
    {
        addPage(page);
        if (wxWindow* view = page->getWebView())
            view->Hide();
    }
    if (velReport* statements = m_reporting->getStatementsPage())
        addPage(statements);
    setShouldUpdate();
}

velAccounting::~velAccounting()
{
    delete m_sig;
    delete m_reporting;
    delete m_balanceAge;
    delete m_balance;
    delete m_gl;
}

wxString velAccounting::getModuleName() const
{
    return m_budget ? "compta-prev" : "compta-gene";
}

void velAccounting::display()
{
    velFrame* frame = velMainFrame();
    if (!frame)
    {
        wxLogError("E262b Fenetre invalide");
        return;
    }
    if (!(m_budget ? velUsePrevision : velUseRealisation) || !m_pane)
        return;
    const velImageIndexHashMap images = frame->getImagesMap();
    const auto icon = [&images](const char* name) {
        const auto found = images.find(name);
        return found == images.end() ? -1 : found->second;
    };
    const wxString name = getModuleName();
    const velTreeItem module = m_pane->AddPage(name, m_pane->getRootItem(), nullptr, m_label,
                                               wxString(), icon("x16vivovovorove"));
    // No page of its own: choosing it lists the entries (the frame runs the command).
    m_journalNode = m_pane->AddPage(name, module, nullptr, velTranslate("Journal"), wxString(),
                                    icon("x16journalroot"));
    m_journal.display();
    m_journal.postingState().setDisplayed();
    initJournal(true);
    placeOpeningDayEntries();
    // Stored before the opening balance (or on its day, before its hour): neither shown nor
    // posted, which the user must know.
    if (const size_t early = m_journal.countPostedBefore(firstBalanceDate()))
        wxLogMessage("%s", velBeforeOpeningMessage(early));
    addJournalPages(m_journal.getPages());
    m_sig->init();
    // Later changes are measured against what the file's closings read.
    m_journal.measureClosings();
    const auto addReport = [&](velReportBase* page, const char* label, const char* image) {
        return m_pane->AddPage(name, module, page->getWebView(), velTranslate(label), wxString(),
                               icon(image));
    };
    addReport(m_gl, "Grand Ledger", "x16book");
    addReport(m_balance, "Trial balance", "x16balance");
    addReport(m_balanceAge, "Aged Balance", "x16balance");
    velReport* statements = m_reporting->getStatementsPage();
    statements->setTreeItem(addReport(statements,
                                      m_budget ? "Financial statements (prevision)"
                                               : "Financial statements",
                                      "x16liasse"));
    m_reporting->initialize();
    m_pane->expand(module);
}

wxString velBeforeOpeningMessage(size_t count)
{
    return wxString::Format(velTranslate("Entries dated before the opening balance's day, or on "
                                         "its day without being placed after it: %d. They stay "
                                         "in their journals, but the ledger does not count "
                                         "them."),
                            int(count));
}

wxString velPlaceAfterOpeningQuestion(size_t count, const wxDateTime& day)
{
    const wxString shown = velDateAsShown(day);
    if (count == 1)
        // TRANSLATORS: the opening balance's day.
        return wxString::Format(
            velTranslate("One entry of %s, the opening balance's day, is stored before the "
                         "balance: the ledger does not count it. Place it just after the "
                         "balance, so that it counts? The file changes only when you next "
                         "save it."),
            shown);
    // TRANSLATORS: the count of entries, then the opening balance's day.
    return wxString::Format(
        velTranslate("%d entries of %s, the opening balance's day, are stored before the "
                     "balance: the ledger does not count them. Place them just after the "
                     "balance, so that they count? The file changes only when you next save "
                     "it."),
        int(count), shown);
}

void velAccounting::placeOpeningDayEntries()
{
    // Older files stored entries of the opening's day at midnight, before the balance's hour.
    const velOpeningBalance balance = opening();
    const std::vector<velArticle*> early = m_journal.postedEarlierOnItsDay(balance.moment());
    if (early.empty())
        return;
    wxMessageDialog question(velMainFrame(),
                             velPlaceAfterOpeningQuestion(early.size(), balance.moment()),
                             velAppName, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    for (velArticle* entry : early)
        entry->valueDate = balance.dayMoment(entry->valueDate);
    if (m_document)
        m_document->Modify(true);
    initJournal(true);
}

namespace
{
// The navigation pane's image of a journal; -1 when it has none.
int velJournalImage(const velFrame& frame)
{
    const velImageIndexHashMap images = frame.getImagesMap();
    const auto found = images.find("x16journal");
    return found == images.end() ? -1 : found->second;
}
} // namespace

velJrn* velAccounting::addJournalPage(velJrnCore* core)
{
    velFrame* frame = velMainFrame();
    velAuiNotebook* notebook = frame ? velGetPageNotebook(*frame) : nullptr;
    if (!notebook || !core)
        return nullptr;
    if (velJrn* existing = getJournalPage(core))
        return existing;
    velJrn* page = newJournalPage(*notebook, *core, velJournalImage(*frame));
    notebook->AddPage(page, page->getName(), false);
    return page;
}

void velAccounting::addJournalPages(const std::vector<velJrnCore*>& journals)
{
    velFrame* frame = velMainFrame();
    velAuiNotebook* notebook = frame ? velGetPageNotebook(*frame) : nullptr;
    if (!notebook)
        return;
    const int image = velJournalImage(*frame);
    std::unordered_set<const velJrnCore*> shown;
    for (const velJrn* page : m_journalPages)
        shown.insert(page->getCore());
    std::vector<velNotebookPage> tabs;
    tabs.reserve(journals.size());
    for (velJrnCore* core : journals)
    {
        if (!core || !shown.insert(core).second)
            continue;
        velJrn* page = newJournalPage(*notebook, *core, image);
        tabs.push_back({page, page->getName()});
    }
    notebook->addPages(tabs);
}

velJrn* velAccounting::newJournalPage(velAuiNotebook& notebook, velJrnCore& core, int image)
{
    auto* page = new velJrn(&notebook, &core);
    m_journalPages.push_back(page);
    velTreeItem node;
    if (m_pane && m_journalNode.IsOk())
        node = m_pane->AddPage(getModuleName(), m_journalNode, page, page->getName(), wxString(),
                               image);
    m_journalNodes.push_back(node);
    return page;
}

velOpeningBalance velAccounting::opening() const
{
    return m_gl ? m_gl->opening() : velOpeningBalance();
}

wxDateTime velAccounting::firstBalanceDate() const
{
    return opening().moment();
}

velJrn* velAccounting::getJournalPage(const velJrnCore* journal) const
{
    for (velJrn* page : m_journalPages)
        if (page->getCore() == journal)
            return page;
    return nullptr;
}

void velAccounting::journalAdded(velJrnCore& page)
{
    // Before the module is displayed, display() makes every journal's window.
    if (!m_journal.postingState().isDisplayed())
        return;
    if (m_holdingJournalPages)
        m_heldJournals.push_back(&page);
    else
        addJournalPage(&page);
}

void velAccounting::journalRenamed(velJrnCore& journal)
{
    velJrn* page = getJournalPage(&journal);
    if (!page)
        return;
    if (velFrame* frame = velMainFrame())
        frame->setPageText(page, page->getName());
    const size_t index = size_t(
        std::find(m_journalPages.begin(), m_journalPages.end(), page) - m_journalPages.begin());
    if (m_pane && m_journalNodes[index].IsOk())
        m_pane->setItemText(m_journalNodes[index], page->getName());
}

void velAccounting::journalRemoved(velJrnCore& journal)
{
    m_heldJournals.erase(std::remove(m_heldJournals.begin(), m_heldJournals.end(), &journal),
                         m_heldJournals.end());
    velJrn* page = getJournalPage(&journal);
    if (!page)
        return;
    const auto at = std::find(m_journalPages.begin(), m_journalPages.end(), page);
    const size_t index = size_t(at - m_journalPages.begin());
    const velTreeItem node = m_journalNodes[index];
    m_journalPages.erase(at);
    m_journalNodes.erase(m_journalNodes.begin() + std::ptrdiff_t(index));
    if (m_pane && node.IsOk())
        m_pane->deleteItem(node);
    // Nothing can be typed into a deleted journal: its window goes with its tab.
    if (velFrame* frame = velMainFrame())
        frame->closePage(page);
    page->Destroy();
}

void velAccounting::openJrn(const wxString&, bool askPeriod)
{
    if (m_journalPages.empty())
        return;
    if (askPeriod && !this->askPeriod())
        return;
    velJrn* shown = m_journalPages.front();
    for (velJrn* page : m_journalPages)
        if (page->getShownOrder() > shown->getShownOrder())
            shown = page;
    showJournal(shown->getCore());
}

bool velAccounting::showJournal(const velJrnCore* journal)
{
    velFrame* frame = velMainFrame();
    velJrn* page = getJournalPage(journal);
    if (!frame || !page)
        return false;
    frame->showPage(page, page->getName(), wxString(), wxNullBitmap);
    return true;
}

void velAccounting::openGL(const wxString& caption, bool askPeriod)
{
    openReport(m_gl, caption, askPeriod);
}

void velAccounting::openBal(const wxString& caption, bool askPeriod)
{
    openReport(m_balance, caption, askPeriod);
}

void velAccounting::openBalAge(const wxString& caption, bool askPeriod)
{
    openReport(m_balanceAge, caption, askPeriod);
}

void velAccounting::openLiasse(const wxString& caption, bool askPeriod)
{
    openReport(m_reporting->getStatementsPage(), caption, askPeriod);
}

bool velAccounting::askPeriod(wxString* keywords)
{
    velSelectPeriodDlg dialog(velMainFrame(), m_document, m_budget);
    if (dialog.ShowModal() == wxID_CANCEL)
        return false;
    dialog.applyPeriod();
    if (keywords)
        *keywords = dialog.getKeywords();
    return true;
}

void velAccounting::openReport(velReportBase* page, const wxString& caption, bool ask)
{
    velFrame* frame = velMainFrame();
    if (!frame || !page)
        return;
    wxString keywords;
    if (ask && !askPeriod(&keywords))
        return;
    // The keywords narrow the page their dialog opened, and no other; a command without the
    // dialog opens its page on every account.
    page->setNarrowing(keywords, velNarrowing::Keywords);
    frame->showPage(page->getWebView(), caption, wxString(), wxNullBitmap);
    page->refreshIfStale();
}

namespace
{
// Asks whether an entry of the SIG journal that no run wrote, on an account the SIG write,
// is an earlier closing to replace. Cancel is the default: Enter and Escape change nothing
// (kept, such an entry would split the year's result between 131 and 139).
velSIGKeptChoice velAskAboutKeptEntry(const velArticle& entry, const wxString& account)
{
    const wxString reference = entry.getStoredReference();
    // TRANSLATORS: the entry's date, its label, then the account of its line.
    const wxString question =
        wxString::Format(velTranslate("The entry of %s \"%s\" in the SIG journal was not "
                                      "written by the SIG calculation and is on the account "
                                      "%s, which the calculation writes."),
                         velDateAsShown(entry.valueDate),
                         reference.empty() ? entry.getStoredLabel() : reference, account) +
        "\n\n" +
        velTranslate("Replace it as an earlier closing, or keep it as it is?");
    wxMessageDialog dialog(velMainFrame(), question, velAppName,
                           wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_QUESTION);
    dialog.SetYesNoCancelLabels(velTranslate("Replace"), velTranslate("Keep"),
                                velTranslate("Cancel"));
    switch (dialog.ShowModal())
    {
    case wxID_YES:
        return velSIGKeptChoice::Replace;
    case wxID_NO:
        return velSIGKeptChoice::Keep;
    default:
        return velSIGKeptChoice::Cancel;
    }
}
} // namespace

const velSIGRules* velAccounting::getSIGRules()
{
    return m_sig ? &m_sig->rules() : nullptr;
}

void velAccounting::writeSIG()
{
    if (m_sig)
        m_sig->write(velAskAboutKeptEntry);
    else
        wxLogWarning(wxS("E3627a Incohérence interne"));
}

void velAccounting::clearSIG()
{
    if (m_sig)
        m_sig->writeAndIgnoreLast(velAskAboutKeptEntry);
    else
        wxLogWarning(wxS("E3627b Incohérence interne"));
}

void velAccounting::saisirPiece()
{
    velSaisiePieceDlg dialog(velMainFrame(), m_document, m_budget);
    if (dialog.ShowModal() == wxID_OK)
        dialog.save();
}

void velAccounting::listeSaisies()
{
    velListeSaisieDlg dialog(velMainFrame(), m_document, m_budget);
    if (dialog.ShowModal() == wxID_OK)
        dialog.afficher();
}

velJrnCore* velAccounting::getJrn(const wxString& name)
{
    return m_journal.getJrn(name);
}

velJrnCore* velAccounting::getSigJrn()
{
    return m_journal.getSigJrn();
}

velJrnLedger* velAccounting::getLedger()
{
    return m_gl;
}

wxArrayString velAccounting::sigRunLabels() const
{
    // The SIG reads them once, with its model's lines.
    return m_sig ? m_sig->rules().labels : wxArrayString();
}

void velAccounting::initJournal(bool force)
{
    if (!force)
    {
        ensurePosted();
        return;
    }
    // The chart or the opening balances changed: the ledger is built again from them.
    m_journal.postingState().wholePostingDue();
    setShouldUpdate();
    post();
}

void velAccounting::ensurePosted()
{
    // Until it is displayed, the module's book has no pages and no window reaches its ledger.
    if (m_journal.postingState().isDisplayed())
        post();
}

void velAccounting::post()
{
    // Each posting marks the module out of date when it changed the ledger.
    velPostingState& state = m_journal.postingState();
    if (state.isWholePostingDue())
        m_journal.init(true, wxString());
    else if (state.isBookStale())
        m_journal.sync();
    // A whole posting's clean-up reports the entries it destroys: they are posted already.
    state.bookPosted();
}

void velAccounting::setShouldUpdate()
{
    m_journal.postingState().figuresChanged();
    redrawCurrentPage();
}

void velAccounting::addPage(velPageBase* page)
{
    m_journal.postingState().addView(&page->m_shouldUpdate);
}

void velAccounting::bookChanged()
{
    m_journal.postingState().bookChanged();
    redrawCurrentPage();
}

void velAccounting::redrawCurrentPage()
{
    // Not while the module is being made: the window shows none of its pages yet.
    if (!m_journal.postingState().isDisplayed())
        return;
    if (velFrame* frame = velMainFrame())
        frame->refreshCurrentPageLater();
}

bool velAccounting::integriteBilan()
{
    initJournal(true);
    return m_references.integriteBilan();
}

double velAccounting::getSoldeByPrefix(const wxString& prefix,
                                       const wxArrayString& criteria) const
{
    double sum = 0;
    if (m_gl)
        for (const velAccount* account : m_gl->sortedAll())
            if (account->number.StartsWith(prefix))
                sum += account->getSoldeFinalAsDouble(criteria);
    return sum;
}

wxXmlNode* velAccounting::getCurrentInstanceNode() const
{
    if (!m_document)
    {
        wxLogError("E267 Document invalide");
        return nullptr;
    }
    return velFindCurrentInstance(m_document->getFileFormat().getDocument(), m_budget);
}

namespace
{
// The current instance of the module, or a new one of the model; null when neither exists.
std::unique_ptr<wxXmlNode> velInstanceCopy(const velAccounting& module)
{
    if (const wxXmlNode* instance = module.getCurrentInstanceNode())
        return std::make_unique<wxXmlNode>(*instance);
    velFrame* frame = velMainFrame();
    if (!frame)
        return nullptr;
    return std::unique_ptr<wxXmlNode>(frame->createInstance(
        velCurrentSystem.getModelCode(), velCurrentExercise(), velPreviousExercise()));
}
} // namespace

wxString velAccounting::getCurrentInstanceXml() const
{
    const std::unique_ptr<wxXmlNode> instance = velInstanceCopy(*this);
    return instance ? velInstanceXml(*instance) : wxString();
}

wxString velAccounting::getCurrentInstanceText() const
{
    const std::unique_ptr<wxXmlNode> instance = velInstanceCopy(*this);
    return instance ? velInstanceText(*instance) : wxString();
}

namespace
{
// The model's stylesheet pointed at the data file; false (logged) when it cannot be read.
bool velModuleStyle(const wxString& dataFile, wxString& style)
{
    if (!readFile("style.xsl", style, true))
    {
        wxLogMessage("Impossible de charger le fichier style.xsl");
        return false;
    }
    style = velStyleForDataFile(style, velSiblingAddress(dataFile));
    return true;
}
} // namespace

void velAccounting::init()
{
    // The data file is made even without a stylesheet: the pages read it all the same.
    QTemporaryFile dataFile;
    setup1File(dataFile, m_dataFile, "data-XXXXXX.xml");
    wxString style;
    if (!velModuleStyle(m_dataFile, style))
        return;
    QTemporaryFile styleFile;
    setup1File(styleFile, m_styleFile, "style-XXXXXX.xsl");
    if (m_styleFile.empty())
        return;
    setup2File(styleFile, style);
    m_stylesheetInstruction = velStylesheetInstruction(velSiblingAddress(m_styleFile));
}

bool velAccounting::ensureFiles()
{
    // The same name: the pages' files point at it.
    wxString style;
    if (m_styleFile.empty() || wxFileExists(m_styleFile) || !velModuleStyle(m_dataFile, style))
        return false;
    if (velWriteUtf8File(m_styleFile, style))
        return true;
    wxLogError("%s", velTempFileError(m_styleFile));
    return false;
}

bool velAccounting::generate(bool force, const wxString& filter)
{
    ensurePosted();
    if (!force && !m_journal.postingState().isDataStale() && filter == m_dataFilter)
        return false;
    if (!writeData(m_dataFile, velDataAll, filter))
        return false;
    m_journal.postingState().dataWritten();
    m_dataFilter = filter;
    return true;
}

bool velAccounting::writeData(const wxString& path, unsigned parts, const wxString& filter)
{
    ensurePosted();
    wxXmlNode* root = velStatementsRoot();
    // The heading of a narrowed page says so.
    if (!filter.empty())
        root->AddAttribute("accountFilter", filter);
    velChildAppender children(root);
    // The ledger's operations are written as they come, never held as a tree.
    const wxXmlNode* gl = m_gl && (parts & velDataLedger)
                              ? children.append(new wxXmlNode(wxXML_ELEMENT_NODE, "gl"))
                              : nullptr;
    if (m_balance && (parts & velDataBalance))
        children.append(m_balance->toXml(filter));
    if (m_balanceAge && (parts & velDataAgedBalance))
        children.append(m_balanceAge->toXml(filter));
    if (parts & velDataStatements)
        for (wxXmlNode* result : m_references.generate())
            children.append(result);
    wxXmlDocument data;
    data.SetRoot(root);
    const velLedgerXmlSource ledger(gl, m_gl, filter);
    if (!velWriteXmlFile(data, path, &ledger))
    {
        wxLogError(wxS("Impossible d'écrire dans le fichier \"%s\"."), path);
        return false;
    }
    return true;
}

namespace
{
// The journal dialogs: a banner, the journals to choose from, a new name when asked, OK and
// Cancel. The list shows each journal by its label (velJournalLabel) and starts on the
// journal of the name given, when it lists one.
class velJournalChoiceDlg : public wxDialog
{
public:
    velJournalChoiceDlg(wxWindow* parent, const char* title, const char* message,
                        const wxArrayString& journals, const wxString& proposed, bool withName)
        : wxDialog(parent, wxID_ANY, velTranslate(title), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE, "dialog"),
          m_names(journals)
    {
        auto* box = new wxBoxSizer(wxVERTICAL);
        box->Add(velCreateDialogBanner(this, title, message), 1, wxEXPAND);
        m_journals = new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition,
                                    wxDefaultSize, 0, nullptr, wxCB_READONLY,
                                    wxDefaultValidator, "comboBox");
        for (const wxString& name : journals)
            m_journals->Append(velJournalLabel(m_journals, name));
        const int index = journals.Index(proposed);
        if (!proposed.empty() && index != wxNOT_FOUND)
            m_journals->SetSelection(index);
        box->Add(m_journals, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        if (withName)
        {
            m_name = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, "text");
            m_name->SetHint(velTranslate("Type here the right name"));
            box->Add(m_name, 0, wxEXPAND | wxALL, 5);
        }
        box->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT);
        SetSizerAndFit(box);
        Centre();
        // OK ends the dialog once the choice is taken; a refused one keeps it open as typed.
        Bind(
            wxEVT_BUTTON,
            [this](wxCommandEvent& event) {
                if (!accept())
                {
                    if (m_name)
                        m_name->SetFocus();
                    return;
                }
                event.Skip();
            },
            wxID_OK);
    }

    /// What OK does with the journal chosen and the name typed before the dialog ends; false
    /// keeps it open.
    void setAccept(std::function<bool(const wxString&, const wxString&)> accept)
    {
        m_accept = std::move(accept);
    }
    /// Runs what OK does, once it has accepted: true when the dialog may end.
    bool accept()
    {
        if (!m_accepted)
            m_accepted = !m_accept || m_accept(getChosen(), m_name ? m_name->GetValue() : wxString());
        return m_accepted;
    }
    /// The whole name of the journal chosen; "" for none.
    wxString getChosen() const
    {
        const int chosen = m_journals->GetSelection();
        return chosen == wxNOT_FOUND || size_t(chosen) >= m_names.size() ? wxString()
                                                                          : m_names[chosen];
    }

private:
    wxArrayString m_names;
    wxComboBox* m_journals;
    wxTextCtrl* m_name = nullptr;
    std::function<bool(const wxString&, const wxString&)> m_accept;
    bool m_accepted = false;
};
} // namespace

void velAccounting::addJournal()
{
    wxTextEntryDialog dialog(velMainFrame(), velTranslate("Journal's name"),
                             velTranslate("Add journal"), wxString(), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK || !velCheckStorableText(dialog.GetValue()))
        return;
    // The book tells the module of the new journal, which gives it its tab and node.
    if (m_journal.addJrn(dialog.GetValue()))
        journalsChanged();
}

void velAccounting::renameJournal()
{
    // The SIG journal keeps the name that each language gives it.
    wxArrayString journals;
    for (const velJrnCore* page : m_journal.getPages())
        if (!page->isSIG())
            journals.Add(page->getName());
    velJournalChoiceDlg dialog(velMainFrame(), "Rename journal",
                               "Please select a journal to rename it.", journals,
                               velLastJournalName, true);
    bool renamed = false;
    dialog.setAccept([&](const wxString& chosen, const wxString& name) {
        if (chosen.empty() || name.empty())
            return true;
        renamed = velCheckStorableText(name) && m_journal.rename(chosen, name);
        return renamed;
    });
    // An OK that ended the dialog without its button (a test's answer) still applies it.
    if (dialog.ShowModal() == wxID_OK && dialog.accept() && renamed)
        journalsChanged();
}

void velAccounting::deleteJournal()
{
    // Journals of one name are offered apart: the one chosen goes alone.
    const auto choices = m_journal.getDeletionChoices();
    wxArrayString labels;
    for (const auto& choice : choices)
        labels.Add(choice.first);
    // The journal whose page is in front, where the user looks; else the journal last chosen.
    wxString proposed;
    const velJrnCore* shown = m_journal.getShownJournal();
    for (const std::pair<wxString, velJrnCore*>& choice : choices)
        if (choice.second == shown)
            proposed = choice.first;
    if (proposed.empty())
        for (const std::pair<wxString, velJrnCore*>& choice : choices)
            if (proposed.empty() && choice.second->getName() == velLastJournalName)
                proposed = choice.first;
    velJournalChoiceDlg dialog(velMainFrame(), "Delete journal",
                               "Please select a journal to delete it. Special journals cannot "
                               "be deleted.",
                               labels, proposed, false);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.getChosen();
    for (const auto& choice : choices)
        if (!chosen.empty() && choice.first == chosen)
        {
            if (m_journal.deleteJournal(choice.second))
                journalsChanged();
            return;
        }
}

void velAccounting::journalsChanged()
{
    // The journals reach the file only with the next save: closing must ask for it.
    if (m_document)
        m_document->Modify(true);
    bookChanged();
}

void velAccounting::chartChanged()
{
    if (m_gl)
        m_gl->renameAccounts(m_document ? m_document->getPlanComptableNode() : nullptr);
    setShouldUpdate();
}
