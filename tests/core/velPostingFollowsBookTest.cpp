// The reports follow every change of the book: an edit on a journal page, or a period date
// moved while a journal page is current, reaches the next trial balance, which then equals
// the one of a posting from scratch (the demonstration document, exercise 2025).
#include "velAccounting.h"

#include "velAmount.h"
#include "velAnswerModal.h"
#include "velBalance/velBalance.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velFrame/velFrame.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velBrowser/velBrowserCodes.h"
#include "velTestXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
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
        velApplyPeriod(from, to);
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

    velJrn* journal = nullptr;
    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
};

TEST_F(velPostingFollowsBook, AReversalOrADeletionOnAJournalPageReachesTheTrialBalance)
{
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0);
    ASSERT_NE(currentEntry(), nullptr);
    const double reversed = velDoubleFromCurrentLocale(velCurrentArticle->debitText);
    ASSERT_GT(reversed, 0.0);
    journal->onContrePasser();
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0 - reversed);
    EXPECT_EQ(trialBalance(false), trialBalance(true));

    velArticle* deleted = currentEntry();
    ASSERT_NE(deleted, nullptr);
    const double amount = velDoubleFromCurrentLocale(deleted->debitText);
    journal->onDelete();
    // The page's next refresh destroys the deleted entry before any report reads the book.
    journal->getCore()->init(wxString());
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0 - reversed - amount);
    EXPECT_EQ(trialBalance(false), trialBalance(true));
}

TEST_F(velPostingFollowsBook, AWorkingDateMovedOnAJournalPageReachesTheTrialBalance)
{
    const wxString wholeYear = trialBalance(false);
    period(velUserStartDate, wxDateTime(30, wxDateTime::Jun, 2025));
    const wxString half = trialBalance(false);
    EXPECT_NE(half, wholeYear);
    EXPECT_EQ(half, trialBalance(true));

    period(velUserStartDate, wxDateTime(31, wxDateTime::Dec, 2025));
    EXPECT_EQ(trialBalance(false), wholeYear);
    EXPECT_EQ(total("totalMouvementDebit"), 188404000.0);
    period(velUserStartDate, wxDateTime(30, wxDateTime::Jun, 2025));
    EXPECT_EQ(trialBalance(false), half);
}

TEST_F(velPostingFollowsBook, AStartMovedOnAJournalPageReachesTheTrialBalance)
{
    const wxString wholeYear = trialBalance(false);
    period(wxDateTime(1, wxDateTime::Jul, 2025), velUserLimitDate);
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
    const double reversed = velDoubleFromCurrentLocale(velCurrentArticle->debitText);
    journal->onContrePasser();
    const wxString expected = velDoubleToCurrentLocale(188404000.0 - reversed);

    // The PDF is made once the page shows the book as it stands.
    const wxString path = wxFileName::CreateTempFileName("norsalis-tb");
    wxRemoveFile(path);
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
} // namespace
