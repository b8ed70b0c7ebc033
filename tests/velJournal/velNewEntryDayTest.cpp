// The day a new entry takes, on a new document of the installed model (no closing date, as the
// wizard writes it) whose books open on 1 January three years before today, "Du :" typed into
// that year: a line typed on a journal page's input row, and the new-entry dialog opened from
// the ribbon. Then the demonstration document with the period typed to its opening balance's
// day: a line typed on the input row that day. Clicks and keys go through the UI simulator.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velFrameCommand.h"
#include "velGuiWait.h"
#include "velRibbonPoints.h"
#include "velTestXml.h"
#include "velTreeNode.h"
#include "../velFrame/velPeriodFigures.h"

#include "velBalance/velBalance.h"
#include "velConvert.h"
#include "velDateText.h"
#include "velDlg/velDialogParts.h"
#include "velDlg/velSaisiePieceDlg.h"
#include "velDocumentFile.h"
#include "velFrame/velCageControl.h"
#include "velSplitterWindow.h"
#include "velTreeBookBase.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"
#include "veljournal/velJrnNames.h"
#include "veljournal/velJrnRows.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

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
        ASSERT_NO_FATAL_FAILURE(typeDay(frame->getCageControl()->startDatePicker, first()));
        ASSERT_TRUE(velUserLimitDate().IsSameDate(last())) << velDateAsShown(velUserLimitDate());
        velRunFor(200);
        log.clear();
    }

    // Types the day into the tool panel's picker as it shows dates, then Enter; the period
    // takes it.
    void typeDay(wxDatePickerCtrl* picker, const wxDateTime& day)
    {
        wxTextCtrl* text = velTextPart(picker);
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        ASSERT_TRUE(velRunUntil([&] { return text->HasFocus(); }, 3000));
        text->SelectAll();
        simulator.Text(velDateAsShown(day).utf8_str());
        simulator.Char(WXK_RETURN);
        const wxDateTime& applied = picker == frame->getCageControl()->startDatePicker
                                        ? velUserStartDate()
                                        : velUserLimitDate();
        ASSERT_TRUE(velRunUntil([&] { return applied.IsSameDate(day); }, 3000))
            << velDateAsShown(day) << " typed, " << velDateAsShown(applied) << " applied";
    }

    // The account typed in the input row's debit-account cell, Enter, then the amount typed in
    // the question that follows: the input row's entry, which takes the line.
    velArticle* typeOnTheInputRow(velJrn* jrn, const char* account, const char* amount)
    {
        EXPECT_FALSE(jrn->getCore()->getRows().IsEmpty());
        if (jrn->getCore()->getRows().IsEmpty())
            return nullptr;
        velArticle* input = jrn->getCore()->getRows().Last();
        EXPECT_FALSE(input->hasMouvements()) << "the input row";
        doubleClickEntryRow(jrn, input, velColDebitAccount);
        if (HasFatalFailure())
            return nullptr;
        EXPECT_TRUE(velRunUntil(
            [&] { return cellEditor(jrn) && gtk_widget_has_focus(cellEditor(jrn)); }, 3000));
        simulator.Text(account);
        velRunUntil([&] {
            return cellEditor(jrn) &&
                   wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(cellEditor(jrn)))) == account;
        }, 3000);

        // Set as the answer ends: the wait for it runs no loop of the dialog's.
        bool asked = false;
        const velAnswerModal<wxTextEntryDialog> answer([&](wxTextEntryDialog* dialog) {
            dialog->Show();
            // A window manager gives the keyboard to the dialog once it has framed and placed it.
            velRunUntilPlaced(*dialog);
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
                simulator.Text(amount);
                accepted = velRunUntil([&] { return text->GetValue() == amount; }, 3000);
                // What OK takes from the field; its EndModal wants a modal run.
                accepted = accepted && dialog->TransferDataFromWindow();
                dialog->Hide();
            }
            asked = true;
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        });
        velDialogHook hook;
        hook.AddExpectation(answer);
        simulator.Char(WXK_RETURN);
        velRunUntil([&] { return asked; });
        velRunFor(300);
        EXPECT_TRUE(asked) << "the amount asked";
        return input;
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
    velArticle* input = typeOnTheInputRow(jrn, "5211", "77000");
    ASSERT_NE(input, nullptr);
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

// "Journal des achats" shown, "Nouvelle écriture" clicked in the ribbon and an entry booked
// into "Journal de caisse" through the dialog's own controls: the page shown keeps its input
// row, and a line typed there is taken; the cash journal's page, shown next, has one too.
TEST_F(velNewEntryDay, AnEntryBookedIntoAnotherJournalLeavesThePageShownItsInputRow)
{
    velJrn* purchases = journal(wxS("Journal des achats"));
    velJrn* cash = journal(wxS("Journal de caisse"));
    ASSERT_NE(purchases, nullptr);
    ASSERT_NE(cash, nullptr);
    frame->showPage(purchases, purchases->getName(), wxString(), wxNullBitmap);
    ASSERT_TRUE(velRunUntil([&] { return purchases->getDataView()->IsShownOnScreen(); }, 3000));
    ASSERT_EQ(frame->getCurrentPage(), purchases);
    const auto offersInputRow = [](velJrn* page) {
        const velArticlePtrArray& rows = page->getCore()->getRows();
        return !rows.IsEmpty() && !rows.Last()->hasMouvements() &&
               page->getModel()->getTable().findEntry(rows.Last()) >= 0;
    };
    ASSERT_TRUE(offersInputRow(purchases));

    // Typed as the user types: the text clicked, the keys, or the cell clicked, the keys, Enter.
    const auto typeIn = [&](wxWindow* field, const char* text) {
        clickAt(field->GetScreenRect().GetPosition() + field->GetSize() / 2);
        simulator.Text(text);
    };
    const auto typeCell = [&](wxGrid* grid, int row, int column, const char* text) {
        const wxRect cell = grid->CellToRect(row, column);
        const wxPoint middle = grid->CalcScrolledPosition(
            cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
        clickAt(grid->GetGridWindow()->ClientToScreen(middle));
        simulator.Text(text);
        simulator.Char(WXK_RETURN);
        velRunUntil([&] { return grid->GetCellValue(row, column) == text; }, 3000);
        EXPECT_EQ(grid->GetCellValue(row, column), text) << row << ' ' << column;
    };
    bool answered = false;
    velAnswerModal<velSaisiePieceDlg> book([&](velSaisiePieceDlg* dialog) {
        dialog->Show();
        velRunUntilPlaced(*dialog);
        // The keys go to the dialog once it has the keyboard, as once shown modally.
        dialog->Raise();
        velRunUntilActive(*dialog, 2000);
        // The journal chosen with the arrow keys, the list focused (Tab's way, not a click
        // that would open its menu).
        wxChoice* choice = dialog->getJournalChoice();
        choice->SetFocus();
        EXPECT_TRUE(velRunUntil([&] { return choice->HasFocus(); }, 3000));
        for (unsigned tries = 0; tries <= choice->GetCount() &&
                                 choice->GetStringSelection() != wxS("Journal de caisse");
             ++tries)
        {
            simulator.Char(tries == 0 ? WXK_HOME : WXK_DOWN);
            velRunFor(150);
        }
        EXPECT_EQ(choice->GetStringSelection(), wxS("Journal de caisse"));
        for (wxWindow* child : choice->GetParent()->GetChildren())
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                typeIn(text, text->GetHint() == velTranslate("Description") ? "Vente au comptant"
                                                                           : "CA-7");
        wxGrid* grid = dialog->getGrid();
        typeCell(grid, 0, velSaisiePieceDlg::accountColumn, "5211");
        typeCell(grid, 0, velSaisiePieceDlg::debitColumn, "250");
        typeCell(grid, 1, velSaisiePieceDlg::accountColumn, "4111");
        typeCell(grid, 1, velSaisiePieceDlg::creditColumn, "250");
        const bool closed = clickOk(dialog);
        answered = true;
        return closed ? int(wxID_OK) : int(wxID_CANCEL);
    });
    wxTEST_DIALOG(clickRibbon(velTranslate("Entries"), "SAISIR_PIECE", [&] { return answered; }),
                  book);
    ASSERT_TRUE(answered);
    velArticle* booked = nullptr;
    for (size_t i = 0; i < cash->getCore()->getArticles().GetCount(); ++i)
        if (cash->getCore()->getArticles()[i].getStoredReference() == wxS("Vente au comptant"))
            booked = &cash->getCore()->getArticles()[i];
    ASSERT_NE(booked, nullptr) << "the entry was not booked into the cash journal";
    velRunFor(500);

    ASSERT_EQ(frame->getCurrentPage(), purchases);
    EXPECT_TRUE(offersInputRow(purchases)) << "the page shown lost its input row";
    velArticle* input = typeOnTheInputRow(purchases, "5211", "1200");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->hasMouvements());
    EXPECT_EQ(input->mouvements[0].getNumber(), "5211");
    EXPECT_EQ(input->mouvements[0].getValue(), "1200");

    frame->showPage(cash, cash->getName(), wxString(), wxNullBitmap);
    ASSERT_TRUE(velRunUntil([&] { return cash->getDataView()->IsShownOnScreen(); }, 3000));
    velRunUntil([&] {
        return cash->getModel()->getTable().findEntry(booked) >= 0 && offersInputRow(cash);
    }, 3000);
    EXPECT_GE(cash->getModel()->getTable().findEntry(booked), 0);
    EXPECT_TRUE(offersInputRow(cash)) << "the cash journal's page has no input row";
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

// The demonstration document, whose books open on 1 January 2025 (at 23:00), in French.
class velOpeningDayTyping : public velNewEntryDay
{
protected:
    const wxDateTime openingDay{1, wxDateTime::Jan, 2025};

    wxString documentPath() override
    {
        path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->SetSize(0, 0, 1366, 740);
        frame->getSplitter()->SetSashPosition(220); // the navigation in sight
        frame->Show();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        ASSERT_TRUE(module->firstBalanceDate().IsSameDate(openingDay));
        ASSERT_NE(wxDateTime::Today().GetYear(), 2025) << "the test needs today after 2025";
        log.clear();
    }

    // Clicks the navigation node of the text.
    void clickNavigation(const wxString& text)
    {
        auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
        ASSERT_NE(tree, nullptr);
        const wxTreeItemId node = velTreeNode(*tree, text);
        ASSERT_TRUE(node.IsOk()) << text;
        tree->EnsureVisible(node);
        velRunFor(100);
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(node, rect, true));
        clickAt(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    }

    // The trial balance's row of the account in the data its page was given; false when the
    // data holds no such row.
    bool trialBalanceRow(const wxString& account, velAccountFigures* figures) const
    {
        wxXmlDocument data;
        {
            wxLogNull quiet; // the file is being written while the page updates
            if (!data.Load(module->getBalance()->getDataFile()) || !data.GetRoot())
                return false;
        }
        if (data.GetRoot()->GetAttribute("velUserStartDate") != openingDay.Format("%x") ||
            data.GetRoot()->GetAttribute("velUserLimitDate") != openingDay.Format("%x"))
            return false;
        for (const wxXmlNode* child = data.GetRoot()->GetChildren(); child;
             child = child->GetNext())
            if (child->GetName() == "balance")
            {
                const velFiguresByAccount rows = velTrialBalanceFigures(*child);
                const auto found = rows.find(account);
                if (found == rows.end())
                    return false;
                *figures = found->second;
                return true;
            }
        return false;
    }

    // The entries of the module's journal of that name that hold a line on the account of the
    // amount.
    static std::vector<const velArticle*> entriesWith(velAccounting& books, const wxString& name,
                                                      const wxString& account,
                                                      const wxString& amount)
    {
        std::vector<const velArticle*> found;
        velJrnCore* page = books.getJrn(name);
        for (size_t i = 0; page && i < page->getArticles().GetCount(); ++i)
        {
            const velArticle& entry = page->getArticles()[i];
            for (size_t n = 0; n < entry.mouvements.GetCount(); ++n)
                if (entry.mouvements[n].getNumber() == account &&
                    entry.mouvements[n].getValue() == amount)
                {
                    found.push_back(&entry);
                    break;
                }
        }
        return found;
    }
};

// "Du :" and "au :" typed to the opening balance's day, "Journal de banque" clicked in the
// navigation, 4011 typed on its input row with 7: the line is dated after the opening balance,
// the day's trial balance shows it, and the document saved and opened again leaves nothing out.
TEST_F(velOpeningDayTyping, ALineTypedOnTheOpeningDayIsCountedAndKept)
{
    ASSERT_NO_FATAL_FAILURE(typeDay(frame->getCageControl()->startDatePicker, openingDay));
    ASSERT_NO_FATAL_FAILURE(typeDay(frame->getCageControl()->endDatePicker, openingDay));
    EXPECT_TRUE(velUserStartDate().IsSameDate(openingDay));
    ASSERT_TRUE(velUserLimitDate().IsSameDate(openingDay));
    ASSERT_NO_FATAL_FAILURE(clickNavigation(wxS("Journal de banque")));
    velJrn* bank = journal(wxS("Journal de banque"));
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(velRunUntil([&] { return frame->getCurrentPage() == bank; }, 3000));
    ASSERT_TRUE(velRunUntil([&] { return bank->getDataView()->IsShownOnScreen(); }, 3000));

    velArticle* input = typeOnTheInputRow(bank, "4011", "7");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->hasMouvements());
    EXPECT_EQ(input->mouvements[0].getNumber(), "4011");
    EXPECT_EQ(velDateTimeToString(input->valueDate),
              velDateTimeToString(module->firstBalanceDate()));

    // "États", then "Balance générale": the day's trial balance debits 4011 with 7.
    velAccountFigures shown;
    clickRibbon(wxS("États"), "VIEW_BAL", [&] { return trialBalanceRow("4011", &shown); });
    ASSERT_TRUE(trialBalanceRow("4011", &shown)) << "4011 not in the trial balance of the day";
    EXPECT_EQ(shown.debit, 700);
    EXPECT_EQ(shown.credit, 0);
    EXPECT_NE(bank->getCore()->getRows().Index(input), wxNOT_FOUND) << "still on the page";

    // Saved, then opened again as another document: the line is there, nothing left out.
    ASSERT_TRUE(frame->getDocument()->Save());
    const wxString again = dir.path() + "/Sahel-again.kadu";
    ASSERT_TRUE(wxCopyFile(path, again));
    log.clear();
    velDocument* reopened = open(again);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->getFrame(), nullptr);
    velAccounting* books = reopened->getFrame()->getCompta(false);
    ASSERT_NE(books, nullptr);
    const std::vector<const velArticle*> kept =
        entriesWith(*books, wxS("Journal de banque"), "4011", "7");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(velDateTimeToString(kept[0]->valueDate),
              velDateTimeToString(books->firstBalanceDate()));
    EXPECT_EQ(books->getJournal()->countPostedBefore(books->firstBalanceDate()), 0u);
    for (const wxString& message : log.texts(wxLOG_Message))
        EXPECT_NE(message, velBeforeOpeningMessage(1));
}
} // namespace
