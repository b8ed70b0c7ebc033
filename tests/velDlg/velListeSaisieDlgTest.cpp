// The entry-list and period dialogs against the main window of the demonstration document: the
// period step applies what changed as one period, and the current page is told once.
#include "velJournalDialogs.h"

#include "velAUI/velAuiNotebook.h"
#include "velAccounting.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velDatePage.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDlg/velListeSaisieDlg.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velFrame/velFramePages.h"
#include "veljournal/velJrn.h"
#include "velShownMessageBoxes.h"

#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

namespace
{
using velListeAnswer = velAnswerModal<velListeSaisieDlg>;

class velPeriodSteps : public velJournalDialogs
{
protected:
    void SetUp() override
    {
        velJournalDialogs::SetUp();
        frame = openDemo();
        ASSERT_NE(frame, nullptr);
        velChoosePeriod(velJan2, velDec31);
        page = new velDatePage(velGetPageNotebook(*frame));
        frame->showPage(page, "Dates", wxString(), wxNullBitmap);
        log.clear();
    }

    velFrame* frame = nullptr;
    velDatePage* page = nullptr;
    // Days at 00:00 in the pinned time zone, which the tests' main sets; the opening balance
    // counts from 1 January at 23:00.
    const wxDateTime velJan2{2, wxDateTime::Jan, 2025};
    const wxDateTime velMar1{1, wxDateTime::Mar, 2025};
    const wxDateTime velJun30{30, wxDateTime::Jun, 2025};
    const wxDateTime velDec31{31, wxDateTime::Dec, 2025};
};


TEST_F(velPeriodSteps, PeriodDialogAppliesWhatChangedAsOnePeriod)
{
    struct Case
    {
        const char* name;
        wxDateTime begin;
        wxDateTime end;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nothing changed", velJan2, velDec31, {}},
        {"end only", velJan2, velJun30, {"end"}},
        {"start only", velMar1, velJun30, {"start"}},
        {"both", velJan2, velDec31, {"end"}},
    };
    for (const Case& c : cases)
    {
        page->calls.clear();
        velSelectPeriodDlg dialog(frame, document(), false);
        EXPECT_EQ(dialog.getBeginPicker()->GetValue(), velUserStartDate()) << c.name;
        dialog.getBeginPicker()->SetValue(c.begin);
        dialog.getEndPicker()->SetValue(c.end);
        dialog.applyPeriod();
        EXPECT_EQ(page->calls, c.calls) << c.name;
        EXPECT_EQ(velUserStartDate(), c.begin) << c.name;
        EXPECT_EQ(velUserLimitDate(), c.end) << c.name;
    }
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velPeriodSteps, TheTimeOfDayCounts)
{
    // A working date with its time of day: the untouched picker still differs from it.
    frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 16, 45));
    EXPECT_EQ(velUserLimitDate(), wxDateTime(31, wxDateTime::Dec, 2025, 16, 45));
    page->calls.clear();
    velSelectPeriodDlg dialog(frame, document(), false);
    dialog.applyPeriod();
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"});
    EXPECT_EQ(velUserLimitDate(), velDec31);
}

// A period whose end comes before the opening balance is refused whole: its start is not
// applied either, and the pickers show the period in force.
TEST_F(velPeriodSteps, ARefusedDateLeavesThePeriodAsItWas)
{
    wxLocale interface; // the warning's dates in the interface's order
    ASSERT_TRUE(interface.Init(wxLANGUAGE_FRENCH, 0));
    const wxDateTime before(30, wxDateTime::Jun, 2024);
    velSelectPeriodDlg dialog(frame, document(), false);
    dialog.getBeginPicker()->SetValue(velMar1);
    dialog.getEndPicker()->SetValue(before);
    dialog.applyPeriod();
    EXPECT_TRUE(page->calls.empty());
    EXPECT_EQ(velUserStartDate(), velJan2);
    EXPECT_EQ(velUserLimitDate(), velDec31);
    EXPECT_EQ(frame->getStartDate(), velJan2);
    EXPECT_EQ(frame->getDate(), velDec31);
    ASSERT_EQ(log.texts(wxLOG_Warning).size(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning)[0].Contains("(30/06/2024)"))
        << log.texts(wxLOG_Warning)[0];
}

// An impossible date typed in a date of the period dialogs or the value-date dialog, then OK
// (its handler, a click, Enter then a click): one message for OK names the field and the
// text, which stays with the focus; the dialog stays open and the period does not change. A
// click takes the focus from the field first.
TEST_F(velPeriodSteps, AnImpossibleDateIsRefusedOnOk)
{
    struct Case
    {
        const char* name;
        std::function<wxDialog*(wxDatePickerCtrl**, wxDatePickerCtrl**)> make;
    };
    const Case cases[] = {
        {"period", [&](wxDatePickerCtrl** first, wxDatePickerCtrl** last) -> wxDialog* {
             auto* dialog = new velSelectPeriodDlg(frame, document(), false);
             *first = dialog->getBeginPicker();
             *last = dialog->getEndPicker();
             return dialog;
         }},
        {"entry list", [&](wxDatePickerCtrl** first, wxDatePickerCtrl** last) -> wxDialog* {
             auto* dialog = new velListeSaisieDlg(frame, document(), false);
             dialog->getJournalChoice()->SetSelection(0);
             *first = dialog->getBeginPicker();
             *last = dialog->getEndPicker();
             return dialog;
         }},
        {"value date", [&](wxDatePickerCtrl** first, wxDatePickerCtrl** last) -> wxDialog* {
             auto* dialog = new velJrn::velDateModifyDialog(frame, velMar1);
             *first = *last = dialog->getPicker();
             return dialog;
         }},
    };
    enum Way
    {
        press,
        click,
        enterThenClick
    };
    for (const Case& c : cases)
        for (const bool last : {false, true})
            for (const Way way : {press, click, enterThenClick})
            {
                wxDatePickerCtrl* pickers[2] = {};
                wxDialog* dialog = c.make(&pickers[0], &pickers[1]);
                if (last && pickers[0] == pickers[1])
                {
                    dialog->Destroy();
                    continue; // a dialog of one date
                }
                dialog->Show();
                velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
                wxTextCtrl* text = typeDate(pickers[last], "31/02/2025");
                ASSERT_NE(text, nullptr);
                log.clear();
                if (way == enterThenClick)
                {
                    wxUIActionSimulator().Char(WXK_RETURN);
                    velRunUntil([&] { return !log.records().empty(); }, 3000);
                    log.clear();
                }
                if (way == press)
                    pressOk(dialog);
                else
                    clickOk(dialog, [&] { return !dialog->IsShown() || !log.records().empty(); });
                velRunFor(300);
                const wxString field = pickers[0] == pickers[1] ? wxS("Date de valeur")
                                       : last                   ? wxS("Fin")
                                                                : wxS("Début");
                const std::string name = std::string(c.name) + ' ' + field.utf8_string() + ' ' +
                                         std::to_string(int(way));
                EXPECT_EQ(log.texts(wxLOG_Warning),
                          std::vector<wxString>{wxS("« 31/02/2025 » saisi dans le champ « ") +
                                                field +
                                                wxS(" » n'est pas une date du calendrier : il y "
                                                    "est gardé pour que vous le corrigiez. Les "
                                                    "dates se saisissent sous la forme "
                                                    "mois/jour/année.")})
                    << name;
                EXPECT_TRUE(dialog->IsShown()) << name;
                EXPECT_EQ(text->GetValue(), "31/02/2025") << name;
                EXPECT_TRUE(text->HasFocus()) << name;
                EXPECT_EQ(velUserStartDate(), velJan2);
                EXPECT_EQ(velUserLimitDate(), velDec31);
                dialog->Destroy();
                velRunFor(100);
            }
}

TEST_F(velPeriodSteps, EntryListWithoutJournalChangesNothing)
{
    velLastJournalName = "before";
    wxTEST_DIALOG(getCompta(false)->listeSaisies(), velListeAnswer([&](velListeSaisieDlg* dialog) {
                      EXPECT_EQ(dialog->getJournalChoice()->GetSelection(), wxNOT_FOUND);
                      dialog->getBeginPicker()->SetValue(velMar1);
                      dialog->getEndPicker()->SetValue(velJun30);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(page->calls.empty());
    EXPECT_EQ(velUserStartDate(), velJan2);
    EXPECT_EQ(velUserLimitDate(), velDec31);
    EXPECT_EQ(velLastJournalName, "before");
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velPeriodSteps, EntryListSetsThePeriodAndShowsTheJournal)
{
    velAccounting* module = getCompta(false);
    ASSERT_NE(module, nullptr);
    wxTEST_DIALOG(module->listeSaisies(), velListeAnswer([&](velListeSaisieDlg* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), wxS("Mes écritures"));
                      EXPECT_EQ(dialog->getJournalChoice()->GetStrings(),
                                module->getJournal()->getJournalsList(true));
                      EXPECT_EQ(dialog->getBeginPicker()->GetValue(), velJan2);
                      EXPECT_EQ(dialog->getEndPicker()->GetValue(), velDec31);
                      dialog->getJournalChoice()->SetStringSelection(wxS("Journal de caisse"));
                      dialog->getBeginPicker()->SetValue(velMar1);
                      dialog->getEndPicker()->SetValue(velJun30);
                      dialog->Show();
                      velRunUntil([&] { return dialog->IsShownOnScreen(); });
                      screenshot("VEL_SCREENSHOT_LIST");
                      dialog->Hide();
                      return wxID_OK;
                  }));
    EXPECT_EQ(page->calls, std::vector<std::string>{"end"});
    EXPECT_EQ(velUserStartDate(), velMar1);
    EXPECT_EQ(velUserLimitDate(), velJun30);
    EXPECT_EQ(velLastJournalName, wxS("Journal de caisse"));
    EXPECT_NE(velGetPageNotebook(*frame)->GetCurrentPage(), page);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velPeriodSteps, EntryListCancelChangesNothing)
{
    wxTEST_DIALOG(getCompta(false)->listeSaisies(), velListeAnswer([&](velListeSaisieDlg* dialog) {
                      dialog->getJournalChoice()->SetSelection(0);
                      dialog->getEndPicker()->SetValue(velJun30);
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(page->calls.empty());
    EXPECT_EQ(velUserLimitDate(), velDec31);
    EXPECT_TRUE(velLastJournalName.empty());
}

// Two dates typed together that leave one exercise, run backwards or start before the opening
// balance, then a click on OK ("Valider"): one message names the date or the pair, the dialog
// stays open with both dates as typed, and leaving it opens no page on the period in force.
class velPeriodPairs : public velPeriodSteps
{
protected:
    struct Pair
    {
        wxDateTime begin;
        wxDateTime end;
        bool early; // the begin before the opening balance, the pair within one year
    };

    // Types the day in the picker's field as the pickers show dates, and leaves it with Tab.
    void typeIn(wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        const wxString typed = velDateAsShown(day);
        wxTextCtrl* text = velTextPart(picker);
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(typed.utf8_str());
        simulator.Char(WXK_TAB);
        velRunFor(200);
    }

    // Clicks the middle of the window as the user does.
    void click(wxWindow* window)
    {
        simulator.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
        velRunFor(100);
        simulator.MouseClick();
    }

    // The message OK gives for the pair.
    static wxString refusal(const Pair& pair)
    {
        if (pair.early)
            return wxS("La date que vous avez choisie (") + velDateAsShown(pair.begin) +
                   wxS(") est antérieure à celle de la balance initiale (01/01/2025). Veuillez "
                       "en choisir une plus récente.");
        return wxString::Format(
            wxS("La période du %s au %s ne tient pas dans un exercice : ses deux dates doivent "
                "être de la même année, et le début ne peut pas venir après la fin."),
            velDateAsShown(pair.begin), velDateAsShown(pair.end));
    }

    // The pair typed and OK clicked; answers the dialog's modal result: OK when it closed.
    template <class Dialog> int refuse(Dialog* dialog, const Pair& pair)
    {
        dialog->Show();
        velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
        typeIn(dialog->getBeginPicker(), pair.begin);
        typeIn(dialog->getEndPicker(), pair.end);
        log.clear();
        click(dialog->FindWindow(wxID_OK));
        velRunUntil([&] { return !log.records().empty() || !dialog->IsShown(); }, 3000);
        velRunFor(200);
        EXPECT_EQ(log.texts(wxLOG_Warning), std::vector<wxString>{refusal(pair)});
        const bool accepted = !dialog->IsShown();
        EXPECT_FALSE(accepted);
        EXPECT_EQ(velTextPart(dialog->getBeginPicker())->GetValue(), velDateAsShown(pair.begin));
        EXPECT_EQ(velTextPart(dialog->getEndPicker())->GetValue(), velDateAsShown(pair.end));
        EXPECT_EQ(dialog->getBeginPicker()->GetValue(), pair.begin);
        EXPECT_EQ(dialog->getEndPicker()->GetValue(), pair.end);
        dialog->Hide();
        return accepted ? wxID_OK : wxID_CANCEL;
    }

    const Pair pairs[3] = {
        {wxDateTime(1, wxDateTime::Dec, 2025), wxDateTime(31, wxDateTime::Jan, 2026), false},
        {velMar1, wxDateTime(31, wxDateTime::Jan, 2025), false},
        {wxDateTime(1, wxDateTime::Jun, 2024), wxDateTime(30, wxDateTime::Jun, 2024), true},
    };
    wxUIActionSimulator simulator;
};

TEST_F(velPeriodPairs, ThePeriodDialogRefusesThem)
{
    velAccounting* module = getCompta(false);
    ASSERT_NE(module, nullptr);
    for (const Pair& pair : pairs)
    {
        wxTEST_DIALOG(module->openBal("Balance", true),
                      velAnswerModal<velSelectPeriodDlg>(
                          [&](velSelectPeriodDlg* dialog) { return refuse(dialog, pair); }));
        EXPECT_EQ(velGetPageNotebook(*frame)->GetCurrentPage(), page) << "no page opened";
        EXPECT_TRUE(page->calls.empty());
        EXPECT_EQ(velUserStartDate(), velJan2);
        EXPECT_EQ(velUserLimitDate(), velDec31);
    }
}

// An impossible date refused by OK ("Valider"), its message box read and closed, then a click
// on the other date of the period dialog or of "My journal entries" and a date typed there:
// the click took the focus, the date goes into the field clicked and the refused text stays.
TEST_F(velPeriodPairs, AClickOnTheOtherDateAfterARefusalTakesTheFocus)
{
    for (const bool entryList : {false, true})
        for (const bool last : {false, true})
        {
            wxDialog* dialog = nullptr;
            wxDatePickerCtrl* pickers[2] = {};
            if (entryList)
            {
                auto* entries = new velListeSaisieDlg(frame, document(), false);
                entries->getJournalChoice()->SetSelection(0);
                pickers[0] = entries->getBeginPicker();
                pickers[1] = entries->getEndPicker();
                dialog = entries;
            }
            else
            {
                auto* period = new velSelectPeriodDlg(frame, document(), false);
                pickers[0] = period->getBeginPicker();
                pickers[1] = period->getEndPicker();
                dialog = period;
            }
            const std::string name = std::string(entryList ? "entry list" : "period") +
                                     (last ? ", end refused" : ", begin refused");
            dialog->Show();
            velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
            wxTextCtrl* refused = typeDate(pickers[last], "31/02/2025");
            ASSERT_NE(refused, nullptr);
            {
                velShownMessageBoxes boxes;
                click(dialog->FindWindow(wxID_OK));
                ASSERT_TRUE(boxes.closeNext()) << name;
                const wxString field = last ? wxS("Fin") : wxS("Début");
                EXPECT_EQ(boxes.messages(),
                          std::vector<wxString>{wxS("« 31/02/2025 » saisi dans le champ « ") +
                                                field +
                                                wxS(" » n'est pas une date du calendrier : il "
                                                    "y est gardé pour que vous le corrigiez. Les "
                                                    "dates se saisissent sous la forme "
                                                    "mois/jour/année.")})
                    << name;
            }
            ASSERT_TRUE(dialog->IsShown()) << name;
            wxTextCtrl* other = velTextPart(pickers[!last]);
            click(other);
            velRunFor(300); // a focus taken back would be back by now
            const wxString typed = velDateAsShown(velJun30);
            simulator.Char('a', wxMOD_CONTROL);
            simulator.Text(typed.utf8_str());
            velRunUntil([&] { return other->GetValue() == typed; }, 3000);
            EXPECT_EQ(other->GetValue(), typed) << name;
            EXPECT_EQ(refused->GetValue(), "31/02/2025") << name;
            EXPECT_TRUE(log.records().empty()) << name;
            dialog->Destroy();
            velRunFor(100);
        }
}

// An impossible date refused as the field is left by a click on another field of the new-entry
// or the opening-balances dialog, its message box read and closed, then a second click there:
// the click takes the focus, as in the period dialogs; what is typed goes into the field
// clicked and the refused text stays, told once.
TEST_F(velPeriodPairs, ASecondClickOnAnotherFieldAfterARefusalTakesTheFocus)
{
    for (const bool openingBalances : {false, true})
    {
        wxDialog* dialog = nullptr;
        wxWindow* picker = nullptr;
        wxWindow* other = nullptr;
        if (openingBalances)
        {
            auto* balances =
                new velFirstBalanceDlg(frame, document(), false, frame->getCompta(false));
            picker = balances->getDatePicker();
            other = balances->getList();
            dialog = balances;
        }
        else
        {
            auto* entry = new velSaisiePieceDlg(frame, document(), false);
            picker = wxWindow::FindWindowByName("datectrl", entry);
            // The voucher number: the first text of the box, the date's own text aside.
            for (wxWindow* child : entry->getJournalChoice()->GetParent()->GetChildren())
                if (!other && dynamic_cast<wxTextCtrl*>(child))
                    other = child;
            dialog = entry;
        }
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(other, nullptr);
        const std::string name = openingBalances ? "opening balances" : "new entry";
        dialog->Show();
        velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
        velShownMessageBoxes boxes;
        wxTextCtrl* refused = typeDate(picker, "31/02/2025");
        ASSERT_NE(refused, nullptr);
        click(other);
        ASSERT_TRUE(boxes.closeNext()) << name;
        EXPECT_TRUE(velRunUntil([&] { return refused->HasFocus(); }, 3000)) << name;
        click(other);
        velRunFor(300); // a focus taken back would be back by now
        // The keyboard is in the field clicked (a list's own cell editor counts).
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog->GetHandle()));
        EXPECT_TRUE(focus && (focus == other->GetHandle() ||
                              gtk_widget_is_ancestor(focus, other->GetHandle())))
            << name;
        EXPECT_FALSE(refused->HasFocus()) << name;
        if (auto* voucher = dynamic_cast<wxTextCtrl*>(other))
        {
            simulator.Text("EN-1");
            velRunUntil([&] { return voucher->GetValue() == "EN-1"; }, 3000);
            EXPECT_EQ(voucher->GetValue(), "EN-1") << name;
        }
        EXPECT_EQ(refused->GetValue(), "31/02/2025") << name;
        const wxString field = openingBalances ? wxS("Date de la balance") : wxS("Date");
        EXPECT_EQ(boxes.messages(),
                  std::vector<wxString>{wxS("« 31/02/2025 » saisi dans le champ « ") + field +
                                        wxS(" » n'est pas une date du calendrier : il y est "
                                            "gardé pour que vous le corrigiez. Les dates se "
                                            "saisissent sous la forme mois/jour/année.")})
            << name;
        dialog->Destroy();
        velRunFor(100);
    }
}

TEST_F(velPeriodPairs, MyJournalEntriesRefusesThem)
{
    for (const Pair& pair : pairs)
    {
        wxTEST_DIALOG(getCompta(false)->listeSaisies(),
                      velListeAnswer([&](velListeSaisieDlg* dialog) {
                          dialog->getJournalChoice()->SetSelection(0);
                          return refuse(dialog, pair);
                      }));
        EXPECT_EQ(velGetPageNotebook(*frame)->GetCurrentPage(), page) << "no journal shown";
        EXPECT_TRUE(page->calls.empty());
        EXPECT_EQ(velUserStartDate(), velJan2);
        EXPECT_EQ(velUserLimitDate(), velDec31);
        EXPECT_TRUE(velLastJournalName.empty());
    }
}
} // namespace
