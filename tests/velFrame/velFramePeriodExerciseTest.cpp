// A period lies within one exercise, its start not after its end: a date typed in the tool
// panel's pickers that would break this takes the other date with it, and the trial balance,
// the general ledger and the journals then agree on the period the pickers show.
#include "velAUI/velAuiNotebook.h"
#include "velDateText.h"
#include "velDatePage.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velDialogParts.h"
#include "velFrame/velCageControl.h"
#include "velFrame/velFrame.h"
#include "velFrame/velFramePages.h"
#include "velGuiWait.h"
#include "velPeriodFigures.h"
#include "velAnswerModal.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace
{
wxDateTime velDay(int day, wxDateTime::Month month, int year)
{
    return wxDateTime(day, month, year);
}

class velPeriodExercise : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        page = new velDatePage(velGetPageNotebook(*frame));
        frame->showPage(page, "Dates", wxString(), wxNullBitmap);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return startPicker()->IsShownOnScreen(); }));
        log.clear();
    }

    wxDatePickerCtrl* endPicker() const { return frame->getCageControl()->endDatePicker; }
    wxDatePickerCtrl* startPicker() const { return frame->getCageControl()->startDatePicker; }
    velReportBase* statementsPage() const
    {
        return module->getReportingManager()->getStatementsPage();
    }

    // Types the day into the picker's text field as the picker shows dates, then Enter.
    void type(wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        wxTextCtrl* text = velTextPart(picker);
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(day).utf8_str());
        simulator.Char(WXK_RETURN);
        const wxDateTime& applied = picker == startPicker() ? velUserStartDate : velUserLimitDate;
        EXPECT_TRUE(velRunUntil([&] { return applied.IsSameDate(day); }, 3000))
            << velDateAsShown(day) << " typed, " << velDateAsShown(applied) << " applied";
        velRunFor(100);
    }

    // The pickers show the period; the exercise is the year of both; the trial balance's and
    // the general ledger's figures in the data their pages show are the journals' over it.
    void expectTheReportsShowThePickersPeriod(const wxDateTime& start, const wxDateTime& end)
    {
        EXPECT_EQ(startPicker()->GetValue(), start) << velDateAsShown(startPicker()->GetValue());
        EXPECT_EQ(endPicker()->GetValue(), end) << velDateAsShown(endPicker()->GetValue());
        EXPECT_EQ(velUserStartDate, start) << velDateAsShown(velUserStartDate);
        EXPECT_EQ(velUserLimitDate, end) << velDateAsShown(velUserLimitDate);
        EXPECT_EQ(velCurrentExercise, wxString::Format("%d", end.GetYear()));
        EXPECT_TRUE(module->isDataOutOfDate());
        module->generate(false, wxString());
        wxXmlDocument data;
        ASSERT_TRUE(data.Load(module->getDataFile()));
        const wxXmlNode* root = data.GetRoot();
        EXPECT_EQ(root->GetAttribute("velUserStartDate"), start.Format("%x"));
        EXPECT_EQ(root->GetAttribute("velUserLimitDate"), end.Format("%x"));
        EXPECT_EQ(root->GetAttribute("year_n"), wxString::Format("%d", start.GetYear()));
        const wxXmlNode *balance = nullptr, *gl = nullptr;
        for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetName() == "balance")
                balance = child;
            else if (child->GetName() == "gl")
                gl = child;
        }
        ASSERT_NE(balance, nullptr);
        ASSERT_NE(gl, nullptr);
        const velFiguresByAccount journals = velJournalFigures(*module, start, end);
        EXPECT_FALSE(journals.empty());
        EXPECT_EQ(velFigureDifferences(velTrialBalanceFigures(*balance), journals), "");
        EXPECT_EQ(velFigureDifferences(velLedgerFigures(*gl), journals), "");
    }

    wxUIActionSimulator simulator;
    velDatePage* page = nullptr;
};

// The README's first step on a window opened on today's period: "From:" typed into 2025 takes
// "to:" to 31/12/2025 at once, and the 2025 page is there before "to:" is typed.
TEST_F(velPeriodExercise, AStartTypedIntoAnEarlierYearTakesTheEndToItsLastDay)
{
    EXPECT_EQ(startPicker()->GetValue(), wxDateTime::Today());
    EXPECT_TRUE(endPicker()->GetValue().IsSameDate(wxDateTime::Today()));
    ASSERT_NE(wxDateTime::Today().GetYear(), 2025) << "the test needs today after 2025";
    statementsPage()->setTemplateStale(false);
    type(startPicker(), velDay(1, wxDateTime::Jan, 2025));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2025),
                                         velDay(31, wxDateTime::Dec, 2025));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"}) << "the page drawn once";
    EXPECT_TRUE(statementsPage()->isTemplateStale()) << "another exercise";

    // The README's second step changes nothing more.
    page->calls.clear();
    type(endPicker(), velDay(31, wxDateTime::Dec, 2025));
    EXPECT_EQ(velUserStartDate, velDay(1, wxDateTime::Jan, 2025));
    EXPECT_TRUE(log.records().empty());
}

// From March to January by editing "to:" first: "From:" follows to 1 January.
TEST_F(velPeriodExercise, AnEndTypedBeforeTheStartTakesTheStartToItsExercisesFirstDay)
{
    type(startPicker(), velDay(1, wxDateTime::Mar, 2025));
    type(endPicker(), velDay(31, wxDateTime::Mar, 2025));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Mar, 2025),
                                         velDay(31, wxDateTime::Mar, 2025));
    page->calls.clear();
    type(endPicker(), velDay(31, wxDateTime::Jan, 2025));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2025),
                                         velDay(31, wxDateTime::Jan, 2025));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(log.records().empty());
}

// December 2025, then "to:" typed into January 2026: "From:" follows to 1 January 2026.
TEST_F(velPeriodExercise, AnEndTypedIntoTheNextYearTakesTheStartToItsFirstDay)
{
    type(startPicker(), velDay(1, wxDateTime::Dec, 2025));
    type(endPicker(), velDay(31, wxDateTime::Dec, 2025));
    statementsPage()->setTemplateStale(false);
    page->calls.clear();
    type(endPicker(), velDay(31, wxDateTime::Jan, 2026));
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2026),
                                         velDay(31, wxDateTime::Jan, 2026));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(statementsPage()->isTemplateStale());
    EXPECT_TRUE(log.records().empty());
}

// An entry's value date changed into the next year: the working date follows it, and the start
// follows the working date into that year.
TEST_F(velPeriodExercise, AnEntryMovedIntoTheNextYearTakesThePeriodWithIt)
{
    type(startPicker(), velDay(1, wxDateTime::Dec, 2025));
    type(endPicker(), velDay(31, wxDateTime::Dec, 2025));
    // An entry of December in the first journal that has one.
    velJrn* journal = nullptr;
    velArticle* entry = nullptr;
    for (velJrn* each : module->getJournalPages())
        for (size_t i = 0; !entry && i < each->getCore()->getArticles().GetCount(); ++i)
        {
            velArticle& candidate = each->getCore()->getArticles()[i];
            if (candidate.valueDate.GetYear() == 2025 &&
                candidate.valueDate.GetMonth() == wxDateTime::Dec && candidate.hasMouvements())
            {
                journal = each;
                entry = &candidate;
            }
        }
    ASSERT_NE(entry, nullptr);
    const wxDateTime moved = velDay(15, wxDateTime::Jan, 2026);
    wxTEST_DIALOG(
        journal->changeValueDate(entry),
        velAnswerModal<velJrn::velDateModifyDialog>([&](velJrn::velDateModifyDialog* dialog) {
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
            wxTextCtrl* text = velTextPart(dialog->getPicker());
            text->SetFocus();
            velRunUntil([&] { return text->HasFocus(); }, 3000);
            text->SelectAll();
            simulator.Text(velDateAsShown(moved).utf8_str());
            simulator.Char(WXK_TAB);
            velRunFor(200);
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            const wxPoint centre = ok->GetScreenRect().GetPosition() + ok->GetSize() / 2;
            simulator.MouseMove(centre);
            velRunFor(100);
            simulator.MouseClick();
            const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 3000);
            EXPECT_TRUE(accepted);
            return accepted ? wxID_OK : wxID_CANCEL;
        }));
    EXPECT_EQ(entry->valueDate, moved);
    expectTheReportsShowThePickersPeriod(velDay(1, wxDateTime::Jan, 2026), moved);
    EXPECT_TRUE(log.records().empty());
}
} // namespace
