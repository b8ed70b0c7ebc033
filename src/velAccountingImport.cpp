// The accounting module's import of entry files and its opening-balances dialog.
#include "velAccounting.h"

#include "velDlg/velFirstBalanceDlg.h"
#include "velDocument.h"
#include "velFileFilter.h"
#include "velFrame/velFrame.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "veljournal/velBookImport.h"
#include "veljournal/velEntryFile.h"
#include "veljournal/velImportAccounts.h"
#include "veljournal/velJrnImport.h"
#include "veljournal/velSigJournal.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// What came in: the order the dates were read in when the file had days and months, the
// totals, then one line per journal, in the order the journals first got an entry.
wxString velImportedSummary(const velImportedEntries& imported, const velFileDates& dates)
{
    wxString summary;
    if (dates.dayAndMonth)
        summary << (dates.order == velDayOrder::monthFirst
                        ? velTranslate("Dates read as month/day/year")
                        : velTranslate("Dates read as day/month/year"))
                << "\n";
    // TRANSLATORS: the numbers of entries imported, of journals that received them and of
    // those journals that the import created.
    summary << wxString::Format(velTranslate("Entries imported: %d, journals: %d, new journals: "
                                             "%d."),
                                int(imported.added), int(imported.byJournal.size()),
                                int(imported.newJournals));
    for (const auto& journal : imported.byJournal)
    {
        summary << "\n";
        // TRANSLATORS: %d is the number of entries (2 or more), %s the journal's name.
        if (journal.second == 1)
            summary << wxString::Format(velTranslate("One entry was imported into the journal "
                                                     "\"%s\"."),
                                        journal.first);
        else
            summary << wxString::Format(velTranslate("%d entries were imported into the "
                                                     "journal \"%s\"."),
                                        int(journal.second), journal.first);
    }
    return summary;
}
// Gathers the news the import gives while it lives (its summary, the order its dates were
// read in, the entries it cannot count) and gives it as one message, line by line, each line
// once: the toolkit would fold several messages under a headline. Warnings and errors go their
// own way.
class velOneImportMessage : public wxLog
{
public:
    velOneImportMessage() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~velOneImportMessage() override
    {
        wxLog::SetActiveTarget(m_previous);
        if (!m_lines.empty())
            wxLogMessage("%s", wxJoin(m_lines, '\n', '\0'));
    }
    velOneImportMessage(const velOneImportMessage&) = delete;
    velOneImportMessage& operator=(const velOneImportMessage&) = delete;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
    {
        if (level != wxLOG_Message && level != wxLOG_Info)
        {
            if (m_previous)
                m_previous->LogRecord(level, text, info);
            return;
        }
        if (m_lines.Index(text) == wxNOT_FOUND)
            m_lines.Add(text);
    }

private:
    wxLog* m_previous;
    wxArrayString m_lines;
};
} // namespace

// Holds the pages of the journals added while it lives; they are made in one batch when it goes.
class velAccounting::velHeldJournalPages
{
public:
    explicit velHeldJournalPages(velAccounting& module) : m_module(module)
    {
        m_module.m_holdingJournalPages = true;
    }
    ~velHeldJournalPages()
    {
        m_module.m_holdingJournalPages = false;
        std::vector<velJrnCore*> journals;
        journals.swap(m_module.m_heldJournals);
        m_module.addJournalPages(journals);
    }
    velHeldJournalPages(const velHeldJournalPages&) = delete;
    velHeldJournalPages& operator=(const velHeldJournalPages&) = delete;

private:
    velAccounting& m_module;
};

void velAccounting::importEcritures(const wxString& source)
{
    wxFileDialog dialog(nullptr, velTranslate("Select a file"), velFileDialogFolder(), wxString(),
                        velAllFilesFilter(velTranslate("All files")),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_PREVIEW, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return;
    importEcritures(source, dialog.GetPath());
}

bool velAccounting::importEcritures(const wxString& source, const wxString& path)
{
    const velOneImportMessage message;
    std::string bytes;
    if (velReadFileBytes(path, bytes) != velFileReading::ok)
    {
        wxLogMessage("%s", wxString::Format(velTranslate("The file \"%s\" could not be read: "
                                                         "nothing was imported."),
                                            path));
        return false;
    }
    wxVector<wxArrayString> lines;
    velFileDates dates;
    std::vector<size_t> lineNumbers;
    if (!velReadEntryFile(velDecodeText(bytes), source, &lines, &dates, &lineNumbers))
        return false; // the reader said why
    if (lines.empty())
    {
        wxLogMessage("%s", wxString::Format(velTranslate("The file \"%s\" holds no entry line: "
                                                         "nothing was imported."),
                                            path));
        return false;
    }
    std::vector<size_t> entryOfLine;
    velArticleObjContainer entries = proceedMvtArray(lines, dates.order, &entryOfLine);
    // The SIG commands alone write the SIG journal: the entries that name it are left out.
    const wxString sigReport = velSigImportReport(
        m_journal, velRemoveSigJournalEntries(m_journal, entries, entryOfLine, lineNumbers));
    // An entry on a number the statements cannot place would make them disagree.
    const velImportAccountCheck accounts =
        velRemoveUnplacedEntries(entries, lines, entryOfLine, lineNumbers,
                                 m_document ? m_document->getPlanComptableNode() : nullptr);
    wxString accountReport = velImportAccountReport(accounts);
    if (!sigReport.empty())
        accountReport = sigReport + (accountReport.empty() ? wxString() : "\n" + accountReport);

    wxProgressDialog progress(wxS("Importation des écritures"),
                              "Ceci peut durer plusieurs minutes",
                              int(std::max<size_t>(entries.size(), 1)), wxTheApp->GetTopWindow(),
                              wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_APP_MODAL |
                                  wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME |
                                  wxPD_REMAINING_TIME);
    velImportedEntries imported;
    {
        const velHeldJournalPages held(*this);
        imported = velAddImportedEntries(
            m_journal, entries, firstBalanceDate(), [&](size_t number, const velArticle& entry) {
                return progress.Update(int(number),
                                       "Ecriture en cours: " + velTranslate(entry.getLabel()));
            });
    }
    // Each added entry marked the posting stale.
    ensurePosted();
    // The journal pages were given their entries without building their rows: the page shown
    // shows them at once, the others as they come to the front, as the reports do.
    if (velFrame* frame = imported.added ? velMainFrame() : nullptr)
        frame->rebuildJournalPagesLater();
    progress.Hide();
    if (imported.added && m_document)
        m_document->Modify(true);
    if (imported.added)
        wxLogMessage("%s", velImportedSummary(imported, dates) +
                               (accountReport.empty() ? wxString() : "\n" + accountReport));
    if (imported.uncounted == 1)
        wxLogMessage("%s", velTranslate("One imported entry is dated before the opening balance "
                                        "or after the working date: it stays in its journal, "
                                        "but the ledger does not count it."));
    else if (imported.uncounted)
        // TRANSLATORS: %d is the number of entries, 2 or more.
        wxLogMessage(velTranslate("%d imported entries are dated before the opening balance or "
                                  "after the working date: they stay in their journals, but the "
                                  "ledger does not count them."),
                     int(imported.uncounted));
    if (!imported.added && !imported.cancelled)
    {
        // The lines' own faults were reported above, the refused entries here.
        wxLogMessage("%s", (accountReport.empty() ? wxString() : accountReport + "\n") +
                               wxString::Format(velTranslate("No entry of the file \"%s\" could "
                                                             "be imported: nothing was "
                                                             "imported."),
                                                path));
        return false;
    }
    return true;
}

void velAccounting::editFirstBalance()
{
    bool saved = false;
    {
        velFirstBalanceDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, m_document,
                                  m_budget, this);
        if (dialog.canEdit() && dialog.ShowModal() == wxID_OK)
            saved = dialog.save();
    }
    // A new date may move the period; then loading and saving reset the ledger: post the
    // journals again, once.
    velFrame* frame = velMainFrame();
    if (frame && saved)
        frame->openingBalanceMoved(this);
    initJournal(true);
    // The posting took the journal pages' input rows away, and their rows may be those of
    // another period.
    if (frame)
        frame->rebuildJournalPagesLater();
    // The new date may leave entries before it, which the ledger no longer counts, as opening
    // the document tells.
    if (const size_t early = saved ? m_journal.countPostedBefore(firstBalanceDate()) : 0)
        wxLogMessage("%s", velBeforeOpeningMessage(early));
}
