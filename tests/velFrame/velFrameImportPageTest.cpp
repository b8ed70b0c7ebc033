// A company made by "Nouveau", its purchases journal's page shown, then "Importer des écritures"
// clicked on the ribbon and a file of one purchase chosen in its dialog: the page shows the
// entry at once, in the journal the wizard made, whichever language the file names it in.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velReferentiel.h"
#include "velRibbonPoints.h"
#include "velStartup.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"
#include "veljournal/velJrnRows.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
struct velShownPageRow
{
    const char* language;
    const char* journal; // the page shown, as the new document names it
    const char* summary; // what the import says
};

std::ostream& operator<<(std::ostream& out, const velShownPageRow& row)
{
    return out << row.language;
}

const velShownPageRow velShownPageRows[] = {
    {"fr_FR", u8"Journal des achats",
     u8"Écritures importées : 1, journaux : 1, nouveaux journaux : 0.\nUne écriture a été "
     u8"importée dans le journal « Journal des achats »."},
    // The file names the French template's journal: it is the English one's.
    {"en_US", "Purchases journal",
     "Entries imported: 1, journals: 1, new journals: 0.\nOne entry was imported into the "
     "journal \"Purchases journal\"."},
};

class velImportIntoShownPage : public velDemonstrationWindow,
                               public testing::WithParamInterface<velShownPageRow>
{
protected:
    wxString interfaceLanguage() const override { return GetParam().language; }

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/nouveau.kadu";
        EXPECT_TRUE(velWriteNewDocument(velSystem("SYSCOHADA_CG", "SYSCOHADA_SN"),
                                        VEL_PROGRAM_DIR "/instances", path));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        m_year = module->firstBalanceDate().GetYear();
        ASSERT_TRUE(frame->changePeriod(wxDateTime(1, wxDateTime::Jan, m_year),
                                        wxDateTime(31, wxDateTime::Dec, m_year, 23, 59, 59)));
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == wxString::FromUTF8(GetParam().journal))
                page = each;
        ASSERT_NE(page, nullptr) << GetParam().journal;
        frame->SetSize(0, 0, 1366, 740);
        frame->showPage(page, page->getName(), wxString(), wxNullBitmap);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive() && page->IsShownOnScreen(); },
                                5000));
        log.clear();
    }

    // The references of the entries of the page's rows that hold lines, in order.
    std::vector<wxString> shownEntries() const
    {
        std::vector<wxString> shown;
        velArticleModel* model = page->getModel();
        for (unsigned row = 0; model && row < model->GetCount(); ++row)
        {
            const velJrnRow* each = model->getRowOf(model->GetItem(row));
            if (each && each->kind == velJrnRowKind::entry && each->entry->hasMouvements())
                shown.push_back(each->entry->getStoredReference());
        }
        return shown;
    }

    int m_year = 0;
    velJrn* page = nullptr;
    wxUIActionSimulator simulator;
};

TEST_P(velImportIntoShownPage, ThePageShowsTheImportedEntryAtOnce)
{
    const size_t journals = module->getJournal()->getPages().size();
    ASSERT_EQ(shownEntries(), std::vector<wxString>{});
    const wxString path =
        dir.write("achat.txt", wxString::Format(wxString::FromUTF8(
                                                    u8"%d-06-15;6011;1200.50;DE:4011;FA-118;"
                                                    u8"Achat de marchandises;ACH-1;Journal des "
                                                    u8"achats\n"),
                                                m_year)
                                   .utf8_string());
    const std::function<int(wxFileDialog*)> answer = [&](wxFileDialog* dialog) {
        dialog->SetPath(path);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == path; }, 5000))
            << dialog->GetPath();
        return int(wxID_OK);
    };
    ASSERT_NO_FATAL_FAILURE(velAnswerRibbonCommand(*frame, simulator, "IMPORT_ECRITURES", answer));
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{wxString::FromUTF8(GetParam().summary)});
    EXPECT_EQ(module->getJournal()->getPages().size(), journals);
    EXPECT_EQ(frame->getCurrentPage(), page);

    // Drawn as the page comes back to the loop, no "Actualiser" clicked.
    velRunUntil([&] { return !shownEntries().empty(); }, 5000);
    EXPECT_EQ(shownEntries(), std::vector<wxString>{"Achat de marchandises"});
    if (const char* folder = wxGetenv("VEL_SCREENSHOT_DIR"))
    {
        velRunFor(800);
        wxExecute(wxString::Format("import -window root %s/import-page-%s.png", folder,
                                   GetParam().language),
                  wxEXEC_SYNC);
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

INSTANTIATE_TEST_SUITE_P(Languages, velImportIntoShownPage, testing::ValuesIn(velShownPageRows));
} // namespace
