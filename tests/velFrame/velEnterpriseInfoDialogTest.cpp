// The "Entreprise" dialog opened from the ribbon over a copy of the demonstration document and
// closed as the user closes it, with Escape, a click on Annuler or the close box: an address
// typed goes only when the user says so, and then nothing of it is stored.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"

#include "velDocument.h"
#include "velFrame/velEnterpriseInfoDialog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <vector>

namespace
{
// How the user closes the dialog.
enum class velClosing
{
    escape,
    cancelButton,
    closeBox,
};

const char* velName(velClosing way)
{
    switch (way)
    {
    case velClosing::escape:
        return "Escape";
    case velClosing::cancelButton:
        return "Annuler";
    case velClosing::closeBox:
        return "close box";
    }
    return "";
}

class velEnterpriseDialog : public velDemonstrationWindow
{
protected:
    wxString interfaceLanguage() const override { return "fr_FR"; }
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    velValueScope<wxString> name{velTheEnterpriseName, velTheEnterpriseName};
    velValueScope<wxString> address{velTheEnterpriseAddress, velTheEnterpriseAddress};
    velValueScope<wxString> number{velTheEnterpriseID, velTheEnterpriseID};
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
        velRunFor(100);
        simulator.MouseClick();
        velRunFor(300);
    }

    // The document's "exercice" element.
    const wxXmlNode* exercise() const
    {
        return frame->getDocument()->getFileFormat().getDocument().GetRoot()->GetChildren();
    }

    // Closes the dialog shown without its modal loop the way the user chose.
    void close(wxDialog* dialog, velClosing way)
    {
        switch (way)
        {
        case velClosing::escape:
            simulator.Char(WXK_ESCAPE);
            break;
        case velClosing::cancelButton:
        {
            wxWindow* button = dialog->FindWindow(wxID_CANCEL);
            ASSERT_NE(button, nullptr);
            clickAt(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            break;
        }
        case velClosing::closeBox:
            // What a window manager sends when its close box is clicked.
            gtk_window_close(GTK_WINDOW(dialog->GetHandle()));
            break;
        }
    }

    // "Entreprise" clicked in the ribbon; the dialog it shows is run by the answer, and the
    // questions it asks are answered in turn (their texts kept). Shown without its modal loop,
    // the dialog hides as it ends: the answer gives Cancel, the command's result of a close.
    void runInfo(const std::function<int(wxDialog*)>& answer, const std::vector<int>& answers,
                 std::vector<wxString>& asked)
    {
        bool answered = false;
        const velAnswerModal<velFrame::velEnterpriseInfoDialog> run(
            [&](velFrame::velEnterpriseInfoDialog* dialog) {
                dialog->Show();
                velRunUntilPlaced(*dialog);
                // The keys go to the dialog once it has the keyboard, as once shown modally.
                dialog->Raise();
                velRunUntilActive(*dialog, 2000);
                const int result = answer(dialog);
                dialog->Hide();
                answered = true;
                return result;
            });
        size_t next = 0;
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* box) {
            asked.push_back(box->GetMessage());
            EXPECT_TRUE(box->GetMessageDialogStyle() & wxNO_DEFAULT);
            // A question not awaited drops, so that the dialog ends all the same.
            return next < answers.size() ? answers[next++] : int(wxID_YES);
        });
        velDialogHook hook;
        hook.AddExpectation(run);
        for (int i = 0; i < 3; ++i)
            hook.AddExpectation(reply);
        velClickRibbonCommand(*frame, simulator, "INFO");
        velRunUntil([&] { return answered; });
        EXPECT_TRUE(answered) << "no dialog";
    }

    // The dialog's address field: the second of its three fields.
    static wxTextCtrl* addressField(wxDialog* dialog)
    {
        std::vector<wxTextCtrl*> fields;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                fields.push_back(text);
        return fields.size() == 3 ? fields[1] : nullptr;
    }
};

// An address typed, then the dialog closed: the question comes; No keeps the dialog and the
// text, Yes closes it and nothing is stored. With nothing typed it closes unasked.
TEST_F(velEnterpriseDialog, ClosingAsksBeforeDroppingAnAddressTyped)
{
    const wxString typed = "12, rue des Palmiers, Thies";
    const wxString question = velTranslate(velFrame::velEnterpriseInfoDialog::dropQuestion);
    ASSERT_NE(question, wxS("")) << "the question has a text";
    const wxString stored = exercise()->GetAttribute("addresse");
    ASSERT_NE(stored, typed);
    for (velClosing way : {velClosing::escape, velClosing::cancelButton, velClosing::closeBox})
    {
        std::vector<wxString> asked;
        runInfo(
            [&](wxDialog* dialog) {
                wxTextCtrl* field = addressField(dialog);
                EXPECT_NE(field, nullptr);
                if (!field)
                    return int(wxID_CANCEL);
                clickAt(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
                if (!field->HasFocus())
                    field->SetFocus();
                EXPECT_TRUE(velRunUntil([&] { return field->HasFocus(); }, 3000));
                simulator.Char('a', wxMOD_CONTROL);
                simulator.Text(typed.utf8_str());
                velRunUntil([&] { return field->GetValue() == typed; }, 3000);
                EXPECT_EQ(field->GetValue(), typed) << velName(way);
                close(dialog, way);
                velRunFor(300);
                EXPECT_TRUE(dialog->IsShown()) << velName(way) << ": closed unasked";
                EXPECT_EQ(field->GetValue(), typed) << velName(way);
                close(dialog, way);
                velRunUntil([&] { return !dialog->IsShown(); }, 3000);
                EXPECT_FALSE(dialog->IsShown()) << velName(way) << ": not closed on Yes";
                return int(wxID_CANCEL);
            },
            {wxID_NO, wxID_YES}, asked);
        EXPECT_EQ(asked, std::vector<wxString>(2, question)) << velName(way);
        EXPECT_EQ(exercise()->GetAttribute("addresse"), stored) << velName(way);
        EXPECT_NE(velTheEnterpriseAddress, typed) << velName(way);
        EXPECT_FALSE(frame->getDocument()->IsModified()) << velName(way);

        // Nothing typed: it closes at once, unasked.
        asked.clear();
        runInfo(
            [&](wxDialog* dialog) {
                if (wxTextCtrl* field = addressField(dialog))
                    clickAt(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
                close(dialog, way);
                velRunUntil([&] { return !dialog->IsShown(); }, 3000);
                EXPECT_FALSE(dialog->IsShown()) << velName(way) << " with nothing typed";
                return int(wxID_CANCEL);
            },
            {}, asked);
        EXPECT_EQ(asked, std::vector<wxString>{}) << velName(way);
        EXPECT_FALSE(frame->getDocument()->IsModified()) << velName(way);
    }
}
} // namespace
