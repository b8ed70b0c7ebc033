// The period and import-format forms: built without a toolkit assertion (any fails the test).
#include "velJournalDialogs.h"

#include "velDlg/velPeriodeDialog.h"
#include "velDlg/velSelectImportDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>

namespace
{
// The control of that window name, of that type and id.
template <class T> T* velControl(wxWindow* dialog, long id)
{
    // FindWindow searches the dialog and its children by id; a missing id fails the test but still
    // returns null, and a control of another type also comes back null through the cast, so
    // callers check the pointer before use.
    wxWindow* window = dialog->FindWindow(id);
    EXPECT_NE(window, nullptr) << id;
    return window ? dynamic_cast<T*>(window) : nullptr;
}

TEST(velFormDialogs, IdsFromTheToolkitsCounter)
{
    const std::set<long> ids = {
        velPeriodeDialog::ID_STATICTEXT1,     velPeriodeDialog::ID_STATICTEXT2,
        velPeriodeDialog::ID_STATICTEXT3,     velPeriodeDialog::ID_TEXTCTRL1,
        velPeriodeDialog::ID_DATEPICKERCTRL1, velPeriodeDialog::ID_DATEPICKERCTRL2,
        velSelectImportDlg::ID_STATICTEXT1,   velSelectImportDlg::ID_CHOICE1,
    };
    // A set keeps one copy of equal values, so eight members proves the eight ids of the two
    // dialogs are all distinct.
    EXPECT_EQ(ids.size(), 8u);
    for (long id : ids)
    {
        EXPECT_GE(id, 100) << id;
        // Each id must also lie outside the toolkit's reserved range from wxID_LOWEST to
        // wxID_HIGHEST, where stock ids such as wxID_OK live.
        EXPECT_TRUE(id < wxID_LOWEST || id > wxID_HIGHEST) << id;
    }
}

TEST_F(velJournalDialogs, PeriodFormIsBuilt)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    // A 900x900 size is asked for; the checks below expect the dialog to end at another size, with
    // its minimum size equal to the size it has.
    velPeriodeDialog dialog(frame, 4321, wxPoint(7, 7), wxSize(900, 900));
    EXPECT_EQ(dialog.GetId(), 4321);
    EXPECT_EQ(dialog.GetName(), "id");
    EXPECT_EQ(dialog.GetTitle(), wxS("Période de gestion"));
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_NE(dialog.GetSize(), wxSize(900, 900));
    struct Label
    {
        long id;
        const wchar_t* text;
        const char* name;
    };
    // Label ids do not follow the order on screen: ID_STATICTEXT3 carries "Nom:" and
    // ID_STATICTEXT1 carries "Fin:".
    for (const Label& label : {Label{velPeriodeDialog::ID_STATICTEXT3, L"Nom:", "ID_STATICTEXT3"},
                               Label{velPeriodeDialog::ID_STATICTEXT2, L"Début:", "ID_STATICTEXT2"},
                               Label{velPeriodeDialog::ID_STATICTEXT1, L"Fin:", "ID_STATICTEXT1"}})
    {
        auto* text = velControl<wxStaticText>(&dialog, label.id);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetLabel(), label.text);
        EXPECT_EQ(text->GetName(), label.name);
    }
    auto* name = velControl<wxTextCtrl>(&dialog, velPeriodeDialog::ID_TEXTCTRL1);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->GetValue().empty());
    for (long id : {velPeriodeDialog::ID_DATEPICKERCTRL1, velPeriodeDialog::ID_DATEPICKERCTRL2})
    {
        auto* picker = velControl<wxDatePickerCtrl>(&dialog, id);
        ASSERT_NE(picker, nullptr);
        // Today() is midnight, so equality also shows that the pickers start with no time of day.
        EXPECT_EQ(picker->GetValue(), wxDateTime::Today());
        EXPECT_FALSE(picker->HasFlag(wxDP_SPIN));
    }
    EXPECT_NE(velControl<wxButton>(&dialog, wxID_OK), nullptr);
    EXPECT_NE(velControl<wxButton>(&dialog, wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog.GetMinSize(), dialog.GetSize());
}

TEST_F(velJournalDialogs, ImportFormatFormIsBuilt)
{
    velFrame* frame = openDemo();
    ASSERT_NE(frame, nullptr);
    // The id is wxID_ANY here, so unlike the period form no id is checked.
    velSelectImportDlg dialog(frame, wxID_ANY, wxPoint(7, 7), wxSize(900, 900));
    EXPECT_EQ(dialog.GetName(), "id");
    EXPECT_TRUE(dialog.GetTitle().empty());
    EXPECT_NE(dialog.GetSize(), wxSize(900, 900));
    auto* label = velControl<wxStaticText>(&dialog, velSelectImportDlg::ID_STATICTEXT1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), "Veuillez choisir le format d'import");
    auto* choice = velControl<wxChoice>(&dialog, velSelectImportDlg::ID_CHOICE1);
    ASSERT_NE(choice, nullptr);
    // The format list starts empty when the dialog is built.
    EXPECT_EQ(choice->GetCount(), 0u);
    EXPECT_EQ(choice->GetName(), "ID_CHOICE1");
    EXPECT_NE(velControl<wxButton>(&dialog, wxID_OK), nullptr);
    // An empty log means nothing was reported while the form was built.
    EXPECT_TRUE(log.records().empty());
}
} // namespace
