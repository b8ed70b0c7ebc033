// The accounting module's import of entry files and its opening-balances dialog.
#include "velAccounting.h"

#include "velDlg/velFirstBalanceDlg.h"
#include "velDocument.h"
#include "velFileFilter.h"
#include "velGL/velGrandLivre.h"
#include "velPeriodDates.h"
#include "velTextFile.h"
#include "velTranslate.h"
#include "veljournal/velEntryFile.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnImport.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// What came in: one line per journal, in the order the journals first got an entry.
wxString velImportedSummary(const std::vector<std::pair<wxString, size_t>>& counts)
{
    wxString summary;
    for (const auto& journal : counts)
    {
        if (!summary.empty())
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
} // namespace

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
    std::string bytes;
    if (velReadFileBytes(path, bytes) != velFileReading::ok)
    {
        wxLogMessage("%s", wxString::Format(velTranslate("The file \"%s\" could not be read: "
                                                         "nothing was imported."),
                                            path));
        return false;
    }
    wxVector<wxArrayString> lines;
    if (!velReadEntryFile(velDecodeText(bytes), source, &lines))
        return false; // the reader said why
    if (lines.empty())
    {
        wxLogMessage("%s", wxString::Format(velTranslate("The file \"%s\" holds no entry line: "
                                                         "nothing was imported."),
                                            path));
        return false;
    }
    velArticleObjContainer entries = proceedMvtArray(lines);

    wxProgressDialog progress(wxS("Importation des écritures"),
                              "Ceci peut durer plusieurs minutes",
                              int(std::max<size_t>(entries.size(), 1)), wxTheApp->GetTopWindow(),
                              wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_APP_MODAL |
                                  wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME |
                                  wxPD_REMAINING_TIME);
    size_t added = 0;
    std::vector<std::pair<wxString, size_t>> addedTo; // entries by journal
    size_t uncounted = 0;
    bool cancelled = false;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        velArticle& entry = entries[i];
        // An entry of the opening balance's day is posted after it, as one typed in.
        entry.valueDate = velOpeningDayMoment(entry.valueDate, m_firstBalanceDate);
        if (!progress.Update(int(i + 1), "Ecriture en cours: " + velTranslate(entry.getLabel())))
        {
            cancelled = true;
            break;
        }
        const wxString name = entry.journal.empty() ? "Journal des imports" : entry.journal;
        velJrnCore* page = m_journal.getJrn(name);
        if (!page)
        {
            wxLogError(wxS("E52353 Incohérence interne"));
            continue;
        }
        if (!entry.hasMouvements())
            continue;
        page->addArticle(entry, false);
        ++added;
        const auto journal = std::find_if(addedTo.begin(), addedTo.end(),
                                          [&](const auto& count) { return count.first == name; });
        if (journal == addedTo.end())
            addedTo.emplace_back(name, 1);
        else
            ++journal->second;
        if (!velIsPostedDate(entry.valueDate, m_firstBalanceDate))
            ++uncounted;
    }
    // Each added entry marked the posting stale.
    ensurePosted();
    progress.Hide();
    if (added && m_document)
        m_document->Modify(true);
    if (added)
        wxLogMessage("%s", velImportedSummary(addedTo));
    if (uncounted)
        wxLogMessage(velTranslate("%d imported entries are dated before the opening balance or "
                                  "after the working date: they stay in their journals, but the "
                                  "ledger does not count them."),
                     int(uncounted));
    if (!added && !cancelled)
    {
        // The lines' own faults were reported above.
        wxLogMessage("%s", wxString::Format(velTranslate("No entry of the file \"%s\" could be "
                                                         "imported: nothing was imported."),
                                            path));
        return false;
    }
    return true;
}

void velAccounting::editFirstBalance()
{
    {
        velFirstBalanceDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, m_document,
                                  m_budget, this);
        if (dialog.canEdit() && dialog.ShowModal() == wxID_OK)
            dialog.save();
    }
    // Loading and saving reset the ledger: post the journals again.
    initJournal(true);
}
