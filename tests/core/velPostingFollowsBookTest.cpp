// The reports follow every change of the book: an edit on a journal page, or a period date
// moved while a journal page is current, reaches the next trial balance, which then equals
// the one of a posting from scratch (the demonstration document, exercise 2025).
#include "velAccounting.h"

#include "velAmount.h"
#include "velAUI/velAuiNotebook.h"
#include "velAnswerModal.h"
#include "velBalance/velBalance.h"
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velBrowser/velBrowserCodes.h"
#include "velPeriodDates.h"
#include "velTestEnv.h"
#include "velTestXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <memory>

namespace
{
class velPostingFollowsBook : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        period(wxDateTime(2, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
        ASSERT_FALSE(module->getJournalPages().empty());
        journal = module->getJournalPages()[0];
    }

    /// The period as the period step applies it, with a journal page current.
    void period(const wxDateTime& from, const wxDateTime& to)
    {
        if (journal)
            frame->showPage(journal, journal->getName(), wxString(), wxNullBitmap);
        velChoosePeriod(from, to);
    }

    /// The "balance" element of the data file as the trial balance page reads it.
    wxString trialBalance(bool fromScratch)
    {
        if (fromScratch)
        {
            module->initJournal(true);
            module->generate(true, wxString());
        }
        else
            module->generate(false, wxString());
        wxFFile file(module->getDataFile(), "rb");
        wxString text;
        file.ReadAll(&text, wxConvUTF8);
        std::unique_ptr<wxXmlDocument> data = velParseXml(text);
        for (const wxXmlNode* child = data->GetRoot()->GetChildren(); child;
             child = child->GetNext())
            if (child->GetName() == "balance")
                return velXmlText(*child);
        return wxString();
    }

    /// A total of the trial balance's last reading.
    double total(const char* name)
    {
        std::unique_ptr<wxXmlDocument> balance = velParseXml(trialBalance(false));
        return velDoubleFromCurrentLocale(balance->GetRoot()->GetAttribute(name));
    }

    /// The journal page's first entry dated in the period, made current.
    velArticle* currentEntry()
    {
        velArticleObjContainer& entries = journal->getCore()->getArticles();
        for (size_t i = 0; i < entries.GetCount(); ++i)
            if (entries[i].valueDate.GetYear() == 2025 && entries[i].valueDate.GetMonth() > 0)
            {
                velCurrentArticle = &entries[i];
                velCurrentMouvement = nullptr;
                return &entries[i];
            }
        return nullptr;
    }

    /// Waits until the view renders the text; answers whether it did.
    static bool shows(wxWebView* view, const wxString& text)
    {
        return velRunUntil([&] { return view->GetPageText().Contains(text); }, 10000);
    }

    /// The trial balance as a user opens it, once it shows the book's movements.
    wxWebView* showTrialBalance()
    {
        module->openBal("Trial balance", false);
        wxWebView* view = module->getBalance()->getWebView();
        const wxString debit = velDoubleToCurrentLocale(total("totalMouvementDebit"));
        EXPECT_TRUE(shows(view, debit)) << view->GetPageText();
        return view;
    }

    velJrn* journal = nullptr;
    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
};

TEST_F(velPostingFollowsBook, AReversalOrADeletionOnAJournalPageReachesTheTrialBalance)
{
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0);
    ASSERT_NE(currentEntry(), nullptr);
    const double reversed = velDoubleFromCurrentLocale(velCurrentArticle->getDebitText());
    ASSERT_GT(reversed, 0.0);
    journal->onContrePasser();
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0 - reversed);
    EXPECT_EQ(trialBalance(false), trialBalance(true));

    velArticle* deleted = currentEntry();
    ASSERT_NE(deleted, nullptr);
    const double amount = velDoubleFromCurrentLocale(deleted->getDebitText());
    journal->onDelete();
    // The page's next refresh destroys the deleted entry before any report reads the book.
    journal->getCore()->init(wxString());
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0 - reversed - amount);
    EXPECT_EQ(trialBalance(false), trialBalance(true));
}

TEST_F(velPostingFollowsBook, AWorkingDateMovedOnAJournalPageReachesTheTrialBalance)
{
    const wxString wholeYear = trialBalance(false);
    period(velUserStartDate(), wxDateTime(30, wxDateTime::Jun, 2025));
    const wxString half = trialBalance(false);
    EXPECT_NE(half, wholeYear);
    EXPECT_EQ(half, trialBalance(true));

    period(velUserStartDate(), wxDateTime(31, wxDateTime::Dec, 2025));
    EXPECT_EQ(trialBalance(false), wholeYear);
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0);
    period(velUserStartDate(), wxDateTime(30, wxDateTime::Jun, 2025));
    EXPECT_EQ(trialBalance(false), half);
}

TEST_F(velPostingFollowsBook, AStartMovedOnAJournalPageReachesTheTrialBalance)
{
    const wxString wholeYear = trialBalance(false);
    period(wxDateTime(1, wxDateTime::Jul, 2025), velUserLimitDate());
    const wxString second = trialBalance(false);
    EXPECT_NE(second, wholeYear);
    EXPECT_EQ(second, trialBalance(true));
}
TEST_F(velPostingFollowsBook, APdfOfTheShownTrialBalanceIsMadeOfTheBookAsItStands)
{
    module->openBal("TB", false);
    wxWebView* view = module->getBalance()->getWebView();
    ASSERT_TRUE(velRunUntil(
        [&] { return view->GetPageText().Contains(velDoubleToCurrentLocale(188404000.0)); }));

    // The book changes while the trial balance stays the current page.
    ASSERT_NE(currentEntry(), nullptr);
    const double reversed = velDoubleFromCurrentLocale(velCurrentArticle->getDebitText());
    journal->onContrePasser();
    const wxString expected = velDoubleToCurrentLocale(188404000.0 - reversed);

    // The PDF is made once the page shows the book as it stands.
    const wxString stem = wxFileName::CreateTempFileName("norsalis-tb");
    wxRemoveFile(stem);
    const wxString path = stem + ".pdf";
    const velAnswerModal<wxFileDialog> save([&](wxFileDialog* dialog) {
        dialog->SetPath(path);
        return int(wxID_OK);
    });
    velDialogHook hook;
    hook.AddExpectation(save);
    module->getBalance()->print(true);
    ASSERT_TRUE(velRunUntil([&] { return !log.texts(wxLOG_Message).empty(); }));
    hook.CheckUnmetExpectations();
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{velPdfSavedMessage(path, true)});
    wxArrayString text, errors;
    EXPECT_EQ(wxExecute("pdftotext \"" + path + "\" -", text, errors, wxEXEC_SYNC), 0);
    EXPECT_NE(wxJoin(text, '\n').Find(expected), wxNOT_FOUND) << wxJoin(text, '\n');
    wxRemoveFile(path);
}

// The value date of an entry, set in the date dialog of its journal page, leaves the period as
// it is, and the reports are posted with the entry at its new date; a date outside the period is
// said.
TEST_F(velPostingFollowsBook, AValueDateSetOnAJournalPageLeavesThePeriodAndReachesTheReports)
{
    struct Case
    {
        wxDateTime picked;
        bool outside;
    };
    const Case cases[] = {
        {wxDateTime(30, wxDateTime::Jun, 2025), false},
        {wxDateTime(15, wxDateTime::Mar, 2026), true},
    };
    const wxDateTime start(2, wxDateTime::Jan, 2025);
    const wxDateTime end(31, wxDateTime::Dec, 2025);
    velJrn* purchases = module->getJournalPage(module->getJrn(wxS("Journal des achats")));
    ASSERT_NE(purchases, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picked.FormatISODate());
        period(start, end);
        const wxDateTime limit = velUserLimitDate();
        frame->showPage(purchases, purchases->getName(), wxString(), wxNullBitmap);
        velArticleObjContainer& entries = purchases->getCore()->getArticles();
        velArticle* entry = nullptr;
        for (size_t i = 0; i < entries.GetCount() && !entry; ++i)
            if (entries[i].valueDate.GetYear() == 2025 && entries[i].valueDate.GetMonth() > 0)
                entry = &entries[i];
        ASSERT_NE(entry, nullptr);
        log.clear();
        wxTEST_DIALOG(purchases->changeValueDate(entry),
                      velAnswerModal<velJrn::velDateModifyDialog>(
                          [&](velJrn::velDateModifyDialog* dialog) {
                              dialog->getPicker()->SetValue(c.picked);
                              return int(wxID_OK);
                          }));
        EXPECT_EQ(entry->valueDate, c.picked);
        EXPECT_EQ(velUserLimitDate(), limit);
        EXPECT_EQ(velCurrentExercise(), "2025");
        EXPECT_EQ(log.texts(wxLOG_Warning).size(), c.outside ? 1u : 0u);
        EXPECT_EQ(trialBalance(false), trialBalance(true));
    }
}

// A report left on screen draws the book anew after the new-entry dialog and an import,
// without the user showing it again.
TEST_F(velPostingFollowsBook, TheTrialBalanceOnScreenFollowsTheNewEntryDialogAndAnImport)
{
    wxWebView* view = showTrialBalance();
    const double before = total("totalMouvementDebit");

    velValueScope<wxString> lastJournal{velLastJournalName, wxS("Journal de caisse")};
    velValueScope<wxDateTime> lastDate{velLastEntryDate, velLastEntryDate};
    wxTEST_DIALOG(module->saisirPiece(),
                  velAnswerModal<velSaisiePieceDlg>([&](velSaisiePieceDlg* dialog) {
                      auto* picker = dynamic_cast<wxDatePickerCtrl*>(
                          wxWindow::FindWindowByName("datectrl", dialog));
                      picker->SetValue(wxDateTime(15, wxDateTime::Jun, 2025));
                      wxGrid* grid = dialog->getGrid();
                      grid->SetCellValue(0, 0, "5211");
                      grid->SetCellValue(0, 2, velDoubleToCurrentLocale(1234.0));
                      grid->SetCellValue(1, 0, "4111");
                      grid->SetCellValue(1, 3, velDoubleToCurrentLocale(1234.0));
                      return int(wxID_OK);
                  }));
    EXPECT_TRUE(shows(view, velDoubleToCurrentLocale(before + 1234.0))) << view->GetPageText();

    velScratchDir files;
    const wxString path = files.write("entries.csv",
                                    "2025-03-11;6011;10;D;FA-IMP-1;Import;IMP1;\n"
                                    "2025-03-11;4011;10;C;FA-IMP-1;Import;IMP1;\n");
    // What the import command does once its file is chosen (GTK's open dialog takes no path
    // from a test).
    ASSERT_TRUE(module->importEcritures("velmora", path));
    EXPECT_EQ(log.records(),
              (std::vector<velLogRecord>{{wxLOG_Message, "Entries imported: 1, journals: 1, new "
                                                         "journals: 1.\nOne entry was imported "
                                                         "into the journal \"Journal des "
                                                         "imports\"."}}));
    EXPECT_TRUE(shows(view, velDoubleToCurrentLocale(before + 1244.0))) << view->GetPageText();
    EXPECT_EQ(trialBalance(false), trialBalance(true));
}

// A report made out of date while another page is current draws the book as its tab is
// chosen again; its heading follows the period as its figures do.
TEST_F(velPostingFollowsBook, AReportShownAgainDrawsTheBookAndThePeriodAsTheyStand)
{
    period(wxDateTime(2, wxDateTime::Jan, 2026), wxDateTime(31, wxDateTime::Dec, 2026));
    module->openBal("Trial balance", false);
    wxWebView* view = module->getBalance()->getWebView();
    ASSERT_TRUE(shows(view, "Financial year 2026")) << view->GetPageText();

    period(wxDateTime(2, wxDateTime::Jan, 2025), wxDateTime(31, wxDateTime::Dec, 2025));
    ASSERT_NE(currentEntry(), nullptr);
    const double reversed = velDoubleFromCurrentLocale(velCurrentArticle->getDebitText());
    journal->onContrePasser();
    // The user chooses the trial balance's tab again.
    velAuiNotebook* notebook = velGetPageNotebook(*frame);
    notebook->SetSelection(size_t(notebook->GetPageIndex(view)));
    EXPECT_TRUE(shows(view, velDoubleToCurrentLocale(188404000.0 - reversed)))
        << view->GetPageText();
    EXPECT_TRUE(shows(view, "Financial year 2025")) << view->GetPageText();
    EXPECT_FALSE(view->GetPageText().Contains("2026")) << view->GetPageText();
}

// The intermediate management balances are written with the working date moved to each year
// end; the reports are posted at the user's date again afterwards.
TEST_F(velPostingFollowsBook, TheManagementBalancesGiveThePeriodBack)
{
    const wxDateTime working = velUserLimitDate();
    const wxString before = trialBalance(false);
    module->writeSIG();
    EXPECT_EQ(velUserLimitDate(), working);
    EXPECT_EQ(trialBalance(false), trialBalance(true));
    EXPECT_NE(trialBalance(false), before); // the balances' entries are posted
}

// A small book of 2025 whose third entry has amounts that do not read ("1,5" reads, "abc" does
// not): the document keeps it and the ledger leaves it out.
class velUnreadEntry : public velPostingFollowsBook
{
protected:
    wxString documentPath() override
    {
        const char* const line =
            "<mouvement label='' reference='' lettrage='' echeance='' type='%s' number='%s'"
            " deleted='false' value='%s'/>";
        const auto entry = [line](const char* date, const char* label, const char* reference,
                                  const char* debit, const char* credit, const char* amount,
                                  const char* creditAmount) {
            return wxString::Format("<article label='%s' reference='%s' lettrage=''"
                                    " deleted='false' recordDate='%s 09:00:00:000'"
                                    " valueDate='%s 00:00:00:000' validated='true'"
                                    " expanded='false' autoCosting='false' costDriver=''"
                                    " costDriverUserType='debit'>",
                                    label, reference, date, date) +
                   wxString::Format(line, "debit", debit, amount) +
                   wxString::Format(line, "credit", credit, creditAmount) + "</article>";
        };
        const wxString text =
            "<?xml version='1.0' encoding='UTF-8'?>\n<velmora><exercice plan='SYSCOHADA_CG'"
            " model='SYSCOHADA_SN' designation_entreprise='Atelier Test' addresse=''"
            " numero_identification='' date_cloture='2025-12-31 00:00:00:000'><plan_comptable>"
            "<compt num='1013' nom='Capital'/><compt num='4011' nom='Fournisseurs'/>"
            "<compt num='5211' nom='Banque'/><compt num='6011' nom='Achats'/>"
            "<compt num='7011' nom='Ventes'/></plan_comptable><livre_journal>"
            "<journal_auxiliaire budget='false' id='' deleted='false'"
            " nom='Journal des achats' special_type=''>" +
            entry("2025-03-01", "FA-1", "Achat de marchandises", "6011", "4011", "400",
                  "400") +
            entry("2025-03-15", "FA-2", "Ventes", "5211", "7011", "900", "900") +
            entry("2025-04-01", "FA-3", "Achat illisible", "6011", "4011", "1,5", "abc") +
            "</journal_auxiliaire></livre_journal><balances>"
            "<balance date='2024-12-31 00:00:00:000' realisation='true'>"
            "<debit num='5211' solde='1000'/><credit num='1013' solde='1000'/></balance>"
            "<balance date='2024-12-31 00:00:00:000' realisation='false'/>"
            "</balances><instances/></exercice></velmora>\n";
        const wxString path = dir.path() + "/Atelier-2025.kadu";
        EXPECT_TRUE(velWriteDocumentText(text, path));
        return path;
    }
};

// Contre-passer on the entry whose amounts do not read, as a user selects it and runs the
// command: no one-sided reversal is posted; the message names the entry.
TEST_F(velUnreadEntry, ItsReversalIsRefusedAndTheTrialBalanceStaysAsItWas)
{
    frame->showPage(journal, journal->getName(), wxString(), wxNullBitmap);
    const wxString before = trialBalance(false);
    EXPECT_EQ(total("totalMouvementDebit"), 1300.0);
    EXPECT_EQ(total("totalMouvementCredit"), 1300.0);
    velArticleObjContainer& entries = journal->getCore()->getArticles();
    velArticle* unread = nullptr;
    for (size_t i = 0; i < entries.GetCount(); ++i)
        if (entries[i].getStoredLabel() == "FA-3")
            unread = &entries[i];
    ASSERT_NE(unread, nullptr);
    const long row = journal->getModel()->getTable().findEntry(unread);
    ASSERT_GE(row, 0);
    wxDataViewCtrl* view = journal->getDataView();
    const wxDataViewItem item = journal->getModel()->GetItem(unsigned(row));
    view->Select(item);
    wxDataViewEvent selected(wxEVT_DATAVIEW_SELECTION_CHANGED, view, item);
    view->GetEventHandler()->ProcessEvent(selected);
    ASSERT_EQ(velCurrentArticle, unread);

    int reverse = 0;
    for (const auto& command : frame->commandNames)
        if (command.second == "CTRE_PASS" && (reverse == 0 || command.first < reverse))
            reverse = command.first;
    ASSERT_NE(reverse, 0);
    const size_t count = entries.GetCount();
    log.clear();
    wxCommandEvent menu(wxEVT_MENU, reverse);
    menu.SetEventObject(frame);
    frame->ProcessWindowEvent(menu);

    EXPECT_EQ(entries.GetCount(), count);
    const wxString refusal = wxString::Format(
        "The entry \"FA-3\" of %s has the amount \"abc\", which is not a valid amount: it "
        "cannot be reversed.",
        unread->valueDate.Format("%x"));
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{refusal});
    EXPECT_EQ(trialBalance(false), before);
    EXPECT_EQ(trialBalance(true), before);
}
} // namespace
