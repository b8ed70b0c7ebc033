// The day a new entry takes, on a new document of the installed model (no closing date, as the
// wizard writes it) whose books open on 1 January three years before today, "Du :" typed into
// that year: a line typed on a journal page's input row, and the new-entry dialog opened from
// the ribbon. Clicks and keys go through the UI simulator.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velTestXml.h"

#include "velConvert.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDocumentFile.h"
#include "velFrame/velCageControl.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnRows.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>

namespace
{
class velNewEntryDay : public velDemonstrationWindow
{
protected:
    // The period ends more than 18 months before today, whatever the day the test runs.
    const int year = wxDateTime::Today().GetYear() - 3;
    // The last entry date as at start-up, before any entry is made.
    velValueScope<wxDateTime> lastEntry{velLastEntryDate, wxDateTime::UNow()};
    velValueScope<wxString> lastJournal{velLastJournalName, wxString()};
    velValueScope<velArticle*> current{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> currentLine{velCurrentMouvement, nullptr};
    wxUIActionSimulator simulator;
    wxString path;

    wxString interfaceLanguage() const override { return "fr_FR"; }

    // The model's template written as "Nouveau" writes it, its opening balance dated 1 January.
    wxString documentPath() override
    {
        path = dir.path() + "/Nouveau.kadu";
        EXPECT_TRUE(createDocumentFromTemplate(
            VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/fr_FR/template.xml", path));
        wxString text;
        EXPECT_TRUE(velReadKaduFile(path, text));
        EXPECT_FALSE(text.Contains("date_cloture"));
        const wxString opening = wxString::Format("%d-01-01 00:00:00:000", year);
        EXPECT_EQ(text.Replace("<balances/>",
                               "<balances><balance date=\"" + opening +
                                   "\" realisation=\"true\"/><balance date=\"" + opening +
                                   "\" realisation=\"false\"/></balances>"),
                  1u);
        EXPECT_TRUE(velWriteDocumentText(text, path));
        return path;
    }

    wxDateTime first() const { return wxDateTime(1, wxDateTime::Jan, year); }
    wxDateTime last() const { return wxDateTime(31, wxDateTime::Dec, year); }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        ASSERT_TRUE(module->firstBalanceDate().IsSameDate(first()));
        // "Du :" typed, then Enter: "au :" follows to the year's last day.
        wxTextCtrl* text = velTextPart(frame->getCageControl()->startDatePicker);
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(first()).utf8_str());
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return velUserStartDate().IsSameDate(first()); }, 3000));
        ASSERT_TRUE(velUserLimitDate().IsSameDate(last())) << velDateAsShown(velUserLimitDate());
        velRunFor(200);
        log.clear();
    }

    void clickAt(const wxPoint& screen, bool twice = false)
    {
        simulator.MouseMove(screen);
        velRunFor(100);
        twice ? simulator.MouseDblClick() : simulator.MouseClick();
        velRunFor(400);
    }

    // The editor open on a cell of the page's entry view; null when none is.
    static GtkWidget* cellEditor(velJrn* page)
    {
        GtkWidget* editor = nullptr;
        GList* children =
            gtk_container_get_children(GTK_CONTAINER(page->getDataView()->GtkGetTreeView()));
        for (GList* child = children; child; child = child->next)
            if (GTK_IS_ENTRY(child->data))
                editor = GTK_WIDGET(child->data);
        g_list_free(children);
        return editor;
    }

    // Double-clicks the column of the entry's own row, which opens its editor there.
    void doubleClickEntryRow(velJrn* page, velArticle* wanted, int column)
    {
        // The first layout's widths follow the screen, which the test leaves unknown.
        if (page->getDataView()->GetColumn(unsigned(column))->GetWidth() == 0)
            page->appendFixedColumns(false);
        velArticleModel* model = page->getModel();
        int row = -1;
        for (unsigned each = 0; each < model->GetCount() && row < 0; ++each)
            if (const velJrnRow* found = model->getRowOf(model->GetItem(each));
                found && found->kind == velJrnRowKind::entry && found->entry == wanted)
                row = int(each);
        ASSERT_GE(row, 0);
        wxDataViewCtrl* view = page->getDataView();
        const wxDataViewItem item = model->GetItem(unsigned(row));
        view->EnsureVisible(item);
        wxRect cell;
        velRunUntil([&] {
            cell = view->GetItemRect(item, view->GetColumn(unsigned(column)));
            return !cell.IsEmpty();
        }, 3000);
        ASSERT_FALSE(cell.IsEmpty());
        clickAt(view->ClientToScreen(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2)),
                true);
    }

    // Clicks OK with the mouse; whether the dialog closed.
    bool clickOk(wxDialog* dialog)
    {
        const wxRect ok = dialog->FindWindow(wxID_OK)->GetScreenRect();
        simulator.MouseMove(ok.GetPosition() + ok.GetSize() / 2);
        velRunFor(100);
        simulator.MouseClick();
        const bool closed = velRunUntil([&] { return !dialog->IsShown(); }, 3000);
        dialog->Hide();
        return closed;
    }

    // Clicks the ribbon's tab of the label, then its button of the command, and waits until
    // done() holds: a dialog the button opens is answered meanwhile.
    void clickRibbon(const wxString& tab, const char* command, const std::function<bool()>& done)
    {
        wxRibbonBar* ribbon = frame->getRibbon();
        ASSERT_NE(ribbon, nullptr);
        const wxPoint point = velRibbonTabPoint(*ribbon, tab);
        ASSERT_NE(point, wxDefaultPosition) << tab;
        clickAt(point);
        const wxPoint button = velRibbonButtonPoint(*frame, command);
        ASSERT_NE(button, wxDefaultPosition) << command;
        simulator.MouseMove(button);
        velRunFor(100);
        simulator.MouseClick();
        velRunUntil(done);
    }

    // The journal page of the name.
    velJrn* journal(const wxString& name) const
    {
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == name)
                return each;
        return nullptr;
    }

    // The value dates, as stored, of the saved file's entries that hold a line on the account.
    wxArrayString savedDatesOf(const wxString& account) const
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(path, text));
        const std::unique_ptr<wxXmlDocument> doc = velParseXml(text);
        wxArrayString dates;
        std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            {
                if (child->GetName() != velJrnName::article)
                {
                    walk(child);
                    continue;
                }
                for (const wxXmlNode* line = child->GetChildren(); line; line = line->GetNext())
                    if (line->GetName() == velJrnName::mouvement &&
                        line->GetAttribute(velJrnName::number) == account)
                    {
                        dates.Add(child->GetAttribute(velJrnName::valueDate));
                        break;
                    }
            }
        };
        if (doc->GetRoot())
            walk(doc->GetRoot());
        return dates;
    }

    // Whether the stored date lies on a day of the period.
    bool inPeriod(const wxString& stored) const
    {
        const wxDateTime day = velStringToDate(stored);
        return day.IsValid() && !day.IsEarlierThan(first()) &&
               (day.IsEarlierThan(last()) || day.IsSameDate(last()));
    }
};

// "5211" typed in the input row's debit-account cell, Enter, then 77 000 typed in the amount's
// question: the line stays on the page, and the saved file dates it in the period.
TEST_F(velNewEntryDay, ALineTypedOnTheInputRowLandsInThePeriodShown)
{
    velJrn* jrn = journal(wxS("Journal des achats"));
    ASSERT_NE(jrn, nullptr);
    frame->showPage(jrn, jrn->getName(), wxString(), wxNullBitmap);
    ASSERT_TRUE(velRunUntil([&] { return jrn->getDataView()->IsShownOnScreen(); }, 3000));
    ASSERT_EQ(frame->getCurrentPage(), jrn);
    ASSERT_FALSE(jrn->getCore()->getRows().IsEmpty());
    velArticle* input = jrn->getCore()->getRows().Last();
    ASSERT_FALSE(input->hasMouvements()) << "the input row";

    ASSERT_NO_FATAL_FAILURE(doubleClickEntryRow(jrn, input, velColDebitAccount));
    ASSERT_TRUE(velRunUntil(
        [&] { return cellEditor(jrn) && gtk_widget_has_focus(cellEditor(jrn)); }, 3000));
    simulator.Text("5211");
    velRunFor(300);

    // Set as the answer ends: the wait for it runs no loop of the dialog's.
    bool asked = false;
    {
        const velAnswerModal<wxTextEntryDialog> amount([&](wxTextEntryDialog* dialog) {
            dialog->Show();
            dialog->Raise();
            // Under a window manager, keys typed before the dialog is active go elsewhere.
            EXPECT_TRUE(velRunUntilActive(*dialog)) << "the keys would go to another window";
            wxTextCtrl* text = nullptr;
            for (wxWindow* child : dialog->GetChildren())
                if (auto* each = dynamic_cast<wxTextCtrl*>(child))
                    text = each;
            bool accepted = false;
            if (text)
            {
                text->SetFocus();
                velRunUntil([&] { return text->HasFocus(); }, 3000);
                text->SelectAll();
                simulator.Text("77000");
                accepted = velRunUntil([&] { return text->GetValue() == "77000"; }, 3000);
                // What OK takes from the field; its EndModal wants a modal run.
                accepted = accepted && dialog->TransferDataFromWindow();
                dialog->Hide();
            }
            asked = true;
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        });
        velDialogHook hook;
        hook.AddExpectation(amount);
        simulator.Char(WXK_RETURN);
        velRunUntil([&] { return asked; });
        velRunFor(300);
    }
    ASSERT_TRUE(asked);
    ASSERT_TRUE(input->hasMouvements());
    EXPECT_EQ(input->mouvements[0].getNumber(), "5211");
    EXPECT_EQ(input->mouvements[0].getValue(), "77000");
    EXPECT_TRUE(input->valueDate.IsSameDate(last())) << velDateAsShown(input->valueDate);
    EXPECT_NE(jrn->getCore()->getRows().Index(input), wxNOT_FOUND) << "still on the page";

    ASSERT_TRUE(frame->getDocument()->Save());
    const wxArrayString saved = savedDatesOf("5211");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(inPeriod(saved[0])) << saved[0];
}

// "Nouvelle écriture" clicked in the ribbon offers the period's last day, not the day of
// start-up; OK clicked with a day of the next year typed books the entry there and says so.
TEST_F(velNewEntryDay, TheNewEntryDialogOffersADayOfThePeriodAndTellsOneOutsideIt)
{
    const wxDateTime outside(15, wxDateTime::Mar, year + 1);
    wxDateTime offered;
    // Set as the answer ends: the wait for it runs no loop of the dialog's.
    bool answered = false;
    velAnswerModal<velSaisiePieceDlg> answer([&](velSaisiePieceDlg* dialog) {
        dialog->Show();
        velRunUntil([&] { return dialog->IsShownOnScreen(); }, 3000);
        auto* picker =
            dynamic_cast<wxDatePickerCtrl*>(wxWindow::FindWindowByName("datectrl", dialog));
        answered = !picker;
        if (!picker)
            return int(wxID_CANCEL);
        offered = picker->GetValue();
        EXPECT_TRUE(dialog->getJournalChoice()->SetStringSelection(wxS("Journal de banque")));
        wxGrid* grid = dialog->getGrid();
        grid->SetCellValue(0, 0, "5211");
        grid->SetCellValue(0, 2, "250");
        grid->SetCellValue(1, 0, "4111");
        grid->SetCellValue(1, 3, "250");
        wxTextCtrl* text = velTextPart(picker);
        text->SetFocus();
        velRunUntil([&] { return text->HasFocus(); }, 3000);
        text->SelectAll();
        simulator.Text(velDateAsShown(outside).utf8_str());
        velRunUntil([&] { return text->GetValue() == velDateAsShown(outside); }, 3000);
        const bool closed = clickOk(dialog);
        answered = true;
        return closed ? int(wxID_OK) : int(wxID_CANCEL);
    });
    wxTEST_DIALOG(clickRibbon(velTranslate("Entries"), "SAISIR_PIECE", [&] { return answered; }),
                  answer);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(offered.IsSameDate(last())) << velDateAsShown(offered);

    velArticle* booked = nullptr;
    velJrn* bank = journal(wxS("Journal de banque"));
    ASSERT_NE(bank, nullptr);
    for (size_t i = 0; i < bank->getCore()->getArticles().GetCount(); ++i)
        if (bank->getCore()->getArticles()[i].hasMouvements())
            booked = &bank->getCore()->getArticles()[i];
    ASSERT_NE(booked, nullptr);
    EXPECT_TRUE(booked->valueDate.IsSameDate(outside));
    const std::vector<wxString> warnings = log.texts(wxLOG_Warning);
    ASSERT_EQ(warnings.size(), 1u);
    for (const wxDateTime& day : {outside, first(), last()})
        EXPECT_TRUE(warnings[0].Contains(velDateAsShown(day))) << warnings[0];

    // Opened again, the dialog offers the period's last day again.
    offered = wxDateTime();
    answered = false;
    velAnswerModal<velSaisiePieceDlg> look([&](velSaisiePieceDlg* dialog) {
        auto* picker =
            dynamic_cast<wxDatePickerCtrl*>(wxWindow::FindWindowByName("datectrl", dialog));
        if (picker)
            offered = picker->GetValue();
        answered = true;
        return int(wxID_CANCEL);
    });
    wxTEST_DIALOG(clickRibbon(velTranslate("Entries"), "SAISIR_PIECE", [&] { return answered; }),
                  look);
    EXPECT_TRUE(offered.IsSameDate(last())) << velDateAsShown(offered);
}
} // namespace
