// The chart's print dialog as the user reaches it on the demonstration document, in French:
// the ribbon's "Plan comptable" tab, then "Imprimer le plan", or "Aperçu du plan" and the
// preview's print button. It opens on all pages, as the general ledger's print does.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"

#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

namespace
{
class velChartPrint : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }

    wxUIActionSimulator simulator;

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

    void clickAt(const wxPoint& screen)
    {
        simulator.MouseMove(screen);
        ASSERT_TRUE(velRunUntil([&] { return wxGetMousePosition() == screen; }, 5000));
        simulator.MouseClick();
    }

    // Clicks the ribbon's "Plan comptable" tab, then its button of the command.
    void clickChartCommand(const char* command)
    {
        wxRibbonBar* ribbon = frame->getRibbon();
        ASSERT_NE(ribbon, nullptr);
        const wxString label = "Plan comptable";
        const wxPoint tab = velRibbonTabPoint(*ribbon, label);
        ASSERT_NE(tab, wxDefaultPosition);
        clickAt(tab);
        ASSERT_TRUE(velRunUntil([&] {
            const int page = ribbon->GetActivePage();
            return page >= 0 && ribbon->GetPage(page)->GetLabel() == label;
        }));
        const wxPoint button = velRibbonButtonPoint(*frame, command);
        ASSERT_NE(button, wxDefaultPosition) << command;
        clickAt(button);
    }

    // The preview's frame once shown; null until then.
    static wxPreviewFrame* previewShown()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<wxPreviewFrame*>(window); preview && preview->IsShown())
                return preview;
        return nullptr;
    }
};

TEST_F(velChartPrint, ThePrintDialogOpensOnAllPages)
{
    const struct
    {
        const char* way;
        std::function<void()> reach; // up to the click that opens the dialog
    } ways[] = {
        {"Imprimer le plan", [this] { clickChartCommand("PRINT_PLAN"); }},
        {"the print button of Aperçu du plan",
         [this] {
             clickChartCommand("PREVIEW_PLAN");
             wxPreviewFrame* preview = nullptr;
             ASSERT_TRUE(velRunUntil([&] { return (preview = previewShown()) != nullptr; }));
             wxWindow* print = wxWindow::FindWindowById(wxID_PREVIEW_PRINT, preview);
             ASSERT_NE(print, nullptr);
             ASSERT_TRUE(velRunUntil([&] { return print->IsShownOnScreen(); }));
             // Clicked once in its place: a window manager frames it after it is shown.
             ASSERT_TRUE(velRunUntilPlaced(*print));
             clickAt(print->ClientToScreen(wxPoint(print->GetSize().x / 2,
                                                     print->GetSize().y / 2)));
         }},
    };
    for (const auto& way : ways)
    {
        bool asked = false;
        wxPrintDialogData shown;
        const velAnswerModal<wxPrintDialogBase> answer([&](wxPrintDialogBase* dialog) {
            asked = true;
            shown = dialog->GetPrintDialogData();
            return wxID_CANCEL; // nothing is printed
        });
        {
            velDialogHook hook;
            hook.AddExpectation(answer);
            way.reach();
            EXPECT_TRUE(velRunUntil([&] { return asked; })) << way.way;
            hook.CheckUnmetExpectations();
        }
        EXPECT_TRUE(shown.GetAllPages())
            << way.way << ": pages " << shown.GetFromPage() << " to " << shown.GetToPage()
            << " of " << shown.GetMinPage() << " to " << shown.GetMaxPage();
        if (wxPreviewFrame* preview = previewShown())
        {
            preview->Close(true);
            wxTheApp->ProcessIdle();
        }
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
