// The exercise's length in months as the statements and the chart's printout show it, in French,
// once the demonstration's opening balance is dated through its dialog: an exercise that starts
// on 1 March runs ten months, one that starts on 1 January twelve.
#include "velAnswerModal.h"
#include "velDateText.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velFrame/velCageControl.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"

#include <gtest/gtest.h>
#include <wx/datectrl.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

#include <functional>

namespace
{
class velExerciseLength : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    }

    // Types the day into the picker's text field, then Enter, and waits for the period to take it.
    void typeStart(const wxDateTime& day)
    {
        wxTextCtrl* text = velTextPart(frame->getCageControl()->startDatePicker);
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(day).utf8_str());
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return velUserStartDate().IsSameDate(day); }, 3000));
    }

    // "Écritures > Balance d'ouverture": the day typed into the dialog's date, "Valider" clicked.
    void dateTheOpeningBalance(const wxDateTime& day)
    {
        const std::function<int(velFirstBalanceDlg*)> answer = [&](velFirstBalanceDlg* sheet) {
            wxDialog* dialog = sheet;
            dialog->Show();
            dialog->Raise();
            // Keys typed before the dialog is the active window would go to the main window.
            EXPECT_TRUE(velRunUntil([&] { return dialog->IsActive(); }, 5000));
            wxTextCtrl* text = velTextPart(sheet->getDatePicker());
            text->SetFocus();
            velRunUntil([&] { return text->HasFocus(); }, 3000);
            text->SelectAll();
            simulator.Text(velDateAsShown(day).utf8_str());
            velRunUntil([&] { return text->GetValue() == velDateAsShown(day); }, 3000);
            const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
            simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
            simulator.MouseClick();
            const bool accepted = velRunUntil([&] { return !dialog->IsShown(); }, 5000);
            EXPECT_TRUE(accepted);
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        };
        ASSERT_NO_FATAL_FAILURE(velAnswerRibbonCommand(*frame, simulator, "FIRST_BALANCE", answer));
        ASSERT_TRUE(module->firstBalanceDate().IsSameDate(day));
    }

    /// What the script's expression gives, read back through the page title.
    static wxString evaluate(wxWebView* view, const wxString& expression)
    {
        view->RunScript("document.title = 'v=' + (" + expression + ")");
        velRunUntil([&] { return view->GetCurrentTitle().StartsWith("v="); }, 5000);
        const wxString value = view->GetCurrentTitle().Mid(2);
        view->RunScript("document.title = ''");
        velRunUntil([&] { return view->GetCurrentTitle().empty(); }, 5000);
        return value;
    }

    // "États financiers" clicked; the length its page shows once it shows the one expected, or
    // the last one read.
    wxString statementsLength(const wxString& expected)
    {
        velClickRibbonCommand(*frame, simulator, "VIEW_LIASSE");
        wxWebView* view = module->getReportingManager()->getStatementsPage()->getWebView();
        const wxString read = "((document.body ? document.body.innerText : '')"
                              ".match(/Dur.e \\(en mois\\) : (\\S+)/) || [])[1]";
        wxString shown;
        velRunUntil([&] { return (shown = evaluate(view, read)) == expected; }, 30000);
        return shown;
    }

    // The preview's frame once shown; null until then.
    static wxPreviewFrame* previewShown()
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* preview = dynamic_cast<wxPreviewFrame*>(window);
            if (preview && preview->IsShown())
                return preview;
        }
        return nullptr;
    }

    // "Aperçu du plan" clicked; the length that the first page of its printout shows, drawn
    // again into a drawing whose texts are read.
    wxString chartLength()
    {
        velClickRibbonCommand(*frame, simulator, "PREVIEW_PLAN");
        wxPreviewFrame* preview = nullptr;
        EXPECT_TRUE(velRunUntil([&] { return (preview = previewShown()) != nullptr; }, 30000));
        if (!preview)
            return wxString();
        wxPrintout* printout = preview->GetControlBar()->GetPrintPreview()->GetPrintout();
        const wxString path = dir.path() + "/page.svg";
        {
            int width = 0, height = 0;
            printout->GetPageSizePixels(&width, &height);
            wxSVGFileDC drawing(path, width, height);
            printout->SetDC(&drawing);
            printout->OnPreparePrinting();
            printout->OnPrintPage(1);
            printout->SetDC(nullptr);
        }
        preview->Close(true);
        wxTheApp->ProcessIdle();
        wxString svg;
        wxFFile(path, "rb").ReadAll(&svg, wxConvUTF8);
        // The words as drawn, one text element each, joined by single spaces.
        wxString words;
        wxRegEx text("<text[^>]*>([^<]*)</text>", wxRE_ADVANCED);
        for (wxString rest = svg; text.Matches(rest);)
        {
            size_t start = 0, length = 0;
            text.GetMatch(&start, &length, 0);
            words << text.GetMatch(rest, 1) << " ";
            rest = rest.Mid(start + length);
        }
        words.Replace("&amp;", "&");
        wxRegEx spaces("[[:space:]]+", wxRE_ADVANCED);
        spaces.ReplaceAll(&words, " ");
        wxRegEx length(wxString::FromUTF8("Durée \\(en mois\\): ?([^ ]+)"), wxRE_ADVANCED);
        return length.Matches(words) ? length.GetMatch(words, 1) : "not shown in: " + words;
    }

    wxUIActionSimulator simulator;
};

TEST_F(velExerciseLength, IsTheExercisesCalendarMonths)
{
    ASSERT_NE(wxDateTime::Today().GetYear(), 2025) << "the test needs today after 2025";
    // The demonstration's year: "Du :" 01/01/2025 takes "au :" to 31/12/2025.
    typeStart(wxDateTime(1, wxDateTime::Jan, 2025));
    const struct
    {
        wxDateTime opening;
        const char* months;
    } cases[] = {
        {wxDateTime(1, wxDateTime::Mar, 2025), "10"},
        {wxDateTime(1, wxDateTime::Jan, 2025), "12"},
    };
    for (const auto& c : cases)
    {
        dateTheOpeningBalance(c.opening);
        EXPECT_EQ(velExerciseStart(), module->firstBalanceDate());
        EXPECT_EQ(statementsLength(c.months), wxString(c.months)) << velDateAsShown(c.opening);
        EXPECT_EQ(chartLength(), wxString(c.months)) << velDateAsShown(c.opening);
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
