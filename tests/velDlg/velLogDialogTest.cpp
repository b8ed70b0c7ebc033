// The program's log target under Xvfb: several messages of one flush open a dialog whose
// headline counts them and names the first of the most serious level, and whose details fit
// the screen's work area; one message shows as a message box, or, too tall for one, in a
// dialog where it scrolls.
#include "velAnswerModal.h"
#include "velDlg/velLogDialog.h"
#include "velGuiWait.h"
#include "velInstalledProgram.h"
#include "velTestLog.h"
#include "velTranslate.h"

#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace
{
void velScreenshot(const wxString& name)
{
    if (const char* folder = wxGetenv("VEL_SCREENSHOT_DIR"))
    {
        velRunFor(800);
        wxExecute(wxString("import -window root ") + folder + "/" + name, wxEXEC_SYNC);
    }
}

// The interface's language chosen and its tables read; the program's log target installed
// for the test's own flush.
class velLogTarget : public velInstalledProgram, public testing::WithParamInterface<const char*>
{
protected:
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velTestLog testLog;
    velLogGui target;
    wxLog* previous = nullptr;

    void SetUp() override
    {
        velCurrentLanguage = GetParam();
        velInstalledProgram::SetUp();
        updateTranslations();
        previous = wxLog::SetActiveTarget(&target);
    }

    void TearDown() override
    {
        wxLog::SetActiveTarget(previous);
        EXPECT_EQ(testLog.records(), std::vector<velLogRecord>{});
        velInstalledProgram::TearDown();
    }

    bool french() const { return wxString(GetParam()) == "fr_FR"; }

    /// Shows the dialog as a user sees it (the messages that it logs go to the test's log),
    /// expects it inside the work area with each window's rectangle on the screen, and takes
    /// its picture.
    void expectInWorkArea(wxDialog* dialog, const std::vector<wxWindow*>& windows,
                          const wxString& picture)
    {
        wxLog* shown = wxLog::SetActiveTarget(&testLog);
        dialog->Show();
        velRunUntilPlaced(*dialog, 3000);
        const wxRect area = wxDisplay(0u).GetClientArea();
        EXPECT_EQ(area.GetSize(), wxSize(1366, 768)); // the Makefile's screen
        const wxRect rect = dialog->GetScreenRect();
        EXPECT_TRUE(area.Contains(rect)) << "dialog at " << rect.x << "," << rect.y << " "
                                         << rect.width << "x" << rect.height;
        for (wxWindow* window : windows)
        {
            const wxRect part = window->GetScreenRect();
            EXPECT_TRUE(window->IsShownOnScreen()) << window->GetLabel();
            EXPECT_TRUE(area.Contains(part) && rect.Contains(part))
                << window->GetLabel() << " at " << part.x << "," << part.y;
        }
        velScreenshot(picture);
        dialog->Hide();
        wxLog::SetActiveTarget(shown);
    }
};

TEST_P(velLogTarget, TheHeadlineCountsTheMessagesAndNamesTheFirstMostSerious)
{
    struct Case
    {
        std::vector<std::pair<wxLogLevel, const char*>> logged;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {{{wxLOG_Message, "Info A"}, {wxLOG_Error, "Error B"}, {wxLOG_Warning, "Warning C"},
          {wxLOG_Error, "Error D"}},
         "4 messages. The first error:\nError B",
         "4 messages. La première erreur :\nError B"},
        {{{wxLOG_Message, "Info A"}, {wxLOG_Warning, "Warning B"}, {wxLOG_Warning, "Warning C"}},
         "3 messages. The first warning:\nWarning B",
         "3 messages. Le premier avertissement :\nWarning B"},
        {{{wxLOG_Message, "Info A"}, {wxLOG_Message, "Info B"}},
         "2 messages. The first one:\nInfo A",
         "2 messages. Le premier :\nInfo A"},
        // A long message: its first line, the rest in the details.
        {{{wxLOG_Message, "Info A"}, {wxLOG_Error, "Summary\nline 2\nline 3"}},
         "2 messages. The first error:\nSummary \xE2\x80\xA6",
         "2 messages. La premi\xC3\xA8re erreur :\nSummary \xE2\x80\xA6"},
    };
    for (const Case& c : cases)
    {
        wxString headline;
        std::vector<wxString> details;
        bool collapsed = false;
        wxTEST_DIALOG(
            {
                for (const auto& [level, text] : c.logged)
                    wxLogGeneric(level, "%s", text);
                wxLog::FlushActive();
            },
            velAnswerModal<velLogDialog>([&](velLogDialog* dialog) {
                headline = dialog->getMessage()->GetLabel();
                collapsed = dialog->getDetailsPane()->IsCollapsed();
                for (const wxString& line : wxSplit(dialog->getDetails()->GetValue(), '\n', 0))
                    details.push_back(line);
                return wxID_OK;
            }));
        EXPECT_EQ(headline, wxString::FromUTF8(french() ? c.french : c.english));
        EXPECT_TRUE(collapsed);
        // The details keep the order logged, each message on its line.
        ASSERT_EQ(details.size(), c.logged.size());
        for (size_t i = 0; i < details.size(); ++i)
        {
            wxString whole = c.logged[i].second;
            whole.Replace("\n", " ");
            EXPECT_TRUE(details[i].EndsWith("  " + whole)) << details[i];
        }
    }
}

TEST_P(velLogTarget, FiftyMessagesWithTheirDetailsOpenFitTheWorkArea)
{
    const size_t count = 50;
    size_t lines = 0;
    wxTEST_DIALOG(
        {
            for (size_t i = 1; i <= count; ++i)
                wxLogError(wxString::FromUTF8("L'écriture « CA-%02u » du 12/02/2025 a le montant "
                                              "« 95O00 », qui n'est pas un montant valide : le "
                                              "grand livre ne la compte pas."),
                           unsigned(i));
            wxLog::FlushActive();
        },
        velAnswerModal<velLogDialog>([&](velLogDialog* dialog) {
            // "Details" opened as a click does.
            wxCollapsiblePane* pane = dialog->getDetailsPane();
            pane->Expand();
            wxCollapsiblePaneEvent opened(pane, pane->GetId(), false);
            pane->GetEventHandler()->ProcessEvent(opened);
            lines = wxSplit(dialog->getDetails()->GetValue(), '\n', 0).size();
            expectInWorkArea(dialog,
                             {dialog->FindWindow(wxID_OK), dialog->getCopyButton(),
                              dialog->getDetails()},
                             wxString("log-details-") + GetParam() + ".png");
            return wxID_OK;
        }));
    EXPECT_EQ(lines, count);
}

TEST_P(velLogTarget, AShortMessageIsAMessageBoxAndATallOneScrolls)
{
    wxString shown;
    wxTEST_DIALOG(
        {
            wxLogMessage("%s", "One line\nand another");
            wxLog::FlushActive();
        },
        velAnswerModal<wxMessageDialog>([&](wxMessageDialog* box) {
            shown = box->GetMessage();
            return wxID_OK;
        }));
    EXPECT_EQ(shown, "One line\nand another");

    wxString tall = "Totals";
    for (int i = 1; i <= 200; ++i)
        tall += wxString::Format("\nLine %03d", i);
    wxTEST_DIALOG(
        {
            wxLogMessage("%s", tall);
            wxLog::FlushActive();
        },
        velAnswerModal<velLongMessageDialog>([&](velLongMessageDialog* dialog) {
            shown = dialog->getText()->GetValue();
            expectInWorkArea(dialog, {dialog->FindWindow(wxID_OK), dialog->getText()},
                             wxString("log-tall-") + GetParam() + ".png");
            return wxID_OK;
        }));
    EXPECT_EQ(shown, tall);
}

INSTANTIATE_TEST_SUITE_P(Languages, velLogTarget, testing::Values("fr_FR", "en_US"));
} // namespace
