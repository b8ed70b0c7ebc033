// The amount dialog "Adding journal entry": its parts, the texts returned as typed, and the
// return codes of its buttons.
#include "velDlg/velDebitOrCreditDialog.h"

#include "velGlobals.h"
#include "velTestLog.h"
#include "velTranslate.h"
#include "velTestEnv.h"

#include <gtest/gtest.h>
#include <wx/bannerwindow.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace
{
TEST(velDebitOrCreditDialog, FieldsUnderTheBannerAndTextsAsTyped)
{
    // Captures log records so the loop at the end fails on any message logged while the dialog is
    // built and used.
    velTestLog log;
    // The translation table is empty in this scope apart from the title and "Debit". "Credit" has
    // no entry, so its hint stays in English.
    velValueScope<velStringMap> table{velTranslations, velStringMap()};
    velTranslations["Adding journal entry"] = wxS("Ajout d'une écriture");
    velTranslations["Debit"] = wxS("Débit");
    velDebitOrCreditDialog dialog(nullptr, "6011");
    EXPECT_EQ(dialog.GetTitle(), wxS("Ajout d'une écriture"));
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.GetClientSize().x, 350);
    EXPECT_EQ(dialog.getDebitField()->GetHint(), wxS("Débit"));
    EXPECT_EQ(dialog.getCreditField()->GetHint(), "Credit");
    EXPECT_EQ(dialog.getDebitField()->GetName(), "text");
    EXPECT_EQ(dialog.getCreditField()->GetName(), "text");
    // The fields side by side, the Debit field first.
    EXPECT_LT(dialog.getDebitField()->GetPosition().x, dialog.getCreditField()->GetPosition().x);

    // From the top: the banner, the box of the two fields, the buttons.
    wxSizer* sizer = dialog.GetSizer();
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    auto* banner = dynamic_cast<wxBannerWindow*>(sizer->GetItem(size_t(0))->GetWindow());
    ASSERT_NE(banner, nullptr);
    auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer->GetItem(size_t(1))->GetSizer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Values:");

    // ChangeValue sets the text without an edit event. The getters return it untouched: "12,5x" is
    // not parsed and " 3 " keeps its blanks.
    dialog.getDebitField()->ChangeValue("12,5x");
    dialog.getCreditField()->ChangeValue(" 3 ");
    EXPECT_EQ(dialog.getDebit(), "12,5x");
    EXPECT_EQ(dialog.getCredit(), " 3 ");
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    for (const auto& record : log.records())
        ADD_FAILURE() << record.text;
}

TEST(velDebitOrCreditDialog, ButtonsEndWithTheToolkitsCodes)
{
    for (int id : {wxID_OK, wxID_CANCEL})
    {
        velDebitOrCreditDialog dialog(nullptr, "521");
        // CallAfter runs once ShowModal's loop is running, so the click is processed by the button
        // while the dialog is modal.
        dialog.CallAfter([&dialog, id] {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(dialog.FindWindow(id));
            dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        });
        // The buttons end the dialog with 5100 for OK and 5101 for Cancel, not with the ids of the
        // buttons themselves.
        EXPECT_EQ(dialog.ShowModal(), id == wxID_OK ? 5100 : 5101);
    }
}
} // namespace
