// Editing entries on the journal page of a main window under Xvfb: lines put through the chart
// (double click, Enter) and the amount dialog, the removal questions, account and amount
// cells, the editing events, value dates, the header layouts, deletion, reversal, the right
// panel and the property panel. Dialogs are answered by wx's modal-dialog hooks.
#include "velJrnPageFixture.h"
#include "velFrameCommand.h"

#include "velAnswerModal.h"
#include "velAttributView.h"
#include "velConvert.h"
#include "velDlg/velDebitOrCreditDialog.h"
#include "velSplitterWindow.h"
#include "velTestEnv.h"
#include "velTranslate.h"
#include "velTreeCtrlBase.h"

#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/textctrl.h>
#include <wx/treelist.h>
#include <wx/uiaction.h>

namespace
{
using Texts = std::vector<wxString>;

class velJrnEditGui : public velJrnPageGui
{
protected:
    velValueScope<wxDateTime> lastEntry{velLastEntryDate, velLastEntryDate};
    velJrn* jrn = nullptr;
    velJrnCore* core = nullptr;
    wxDataViewCtrl* view = nullptr;
    velArticleModel* model = nullptr;

    void SetUp() override
    {
        velJrnPageGui::SetUp();
        jrn = show("Achats");
        ASSERT_NE(jrn, nullptr);
        core = jrn->getCore();
        view = jrn->getDataView();
        model = jrn->getModel();
    }

    velArticle& first() { return core->getArticles()[0]; }

    // Selects a row as the user does: the view's selection and its event.
    void select(unsigned row)
    {
        const wxDataViewItem item = model->GetItem(row);
        view->Select(item);
        wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, view, item);
        view->GetEventHandler()->ProcessEvent(event);
    }

    // Sends an event of the entry view about a column of the selected row.
    void sendViewEvent(wxEventType type, unsigned column)
    {
        wxDataViewEvent event(type, view, view->GetColumn(column), view->GetSelection());
        view->GetEventHandler()->ProcessEvent(event);
    }

    wxTreeListCtrl* treeList() const
    {
        return dynamic_cast<wxTreeListCtrl*>(jrn->getAccountsTree()->getWindow());
    }

    // The chart tree's item of the account; its top node for "".
    wxTreeListItem account(const wxString& number) const
    {
        wxTreeListCtrl* tree = treeList();
        for (wxTreeListItem item = tree->GetFirstItem(); item.IsOk(); item = tree->GetNextItem(item))
        {
            auto* data = dynamic_cast<velAccountData*>(tree->GetItemData(item));
            if (number.empty() || (data && data->getNum() == number))
                return item;
        }
        return wxTreeListItem();
    }

    // Activates the account's item as the chart's view does on a double click or Enter.
    void activate(const wxString& number)
    {
        wxDataViewCtrl* chart = treeList()->GetDataView();
        wxDataViewEvent event(wxEVT_DATAVIEW_ITEM_ACTIVATED, chart,
                              wxDataViewItem(account(number).GetID()));
        chart->GetEventHandler()->ProcessEvent(event);
    }

    Texts lines(const velArticle& entry) const
    {
        Texts texts;
        for (size_t i = 0; i < entry.mouvements.GetCount(); ++i)
            texts.push_back(wxString::Format("%s %s %s", entry.mouvements[i].type == 0 ? "D" : "C",
                                             entry.mouvements[i].getNumber(),
                                             entry.mouvements[i].getValue()));
        return texts;
    }

    bool modified() const { return frame->getDocument()->IsModified(); }

    // Runs the command as its ribbon button does.
    void run(const char* name)
    {
        const int id = velCommandId(*frame, name);
        ASSERT_NE(id, 0) << name;
        frame->clicBtn(id);
    }
};

// The amount dialog answered with two texts (OK), or cancelled.
velAnswerModal<velDebitOrCreditDialog> velAmounts(const char* debit, const char* credit,
                                                  int code = wxID_OK)
{
    return velAnswerModal<velDebitOrCreditDialog>([=](velDebitOrCreditDialog* dialog) {
        dialog->getDebitField()->ChangeValue(debit);
        dialog->getCreditField()->ChangeValue(credit);
        return code;
    });
}

TEST_F(velJrnEditGui, DoubleClickAndEnterOnALeafAccountAddALine)
{
    select(0); // "Facture Sodeci", expanded
    wxDataViewCtrl* chart = treeList()->GetDataView();
    const wxDataViewItem bank(account("521").GetID());
    chart->EnsureVisible(bank);
    velRunUntilSettled([&] { return chart->GetItemRect(bank, chart->GetColumn(0)); });
    const wxRect cell = chart->GetItemRect(bank, chart->GetColumn(0));
    ASSERT_FALSE(cell.IsEmpty());
    wxUIActionSimulator simulator;
    simulator.MouseMove(chart->GetMainWindow()->ClientToScreen(cell.GetPosition() +
                                                               wxPoint(30, cell.height / 2)));
    velRunFor(100);
    auto doubleClick = [&] {
        simulator.MouseDblClick();
        ASSERT_TRUE(velRunUntil([&] { return first().mouvements.GetCount() == 3; }, 5000));
    };
    wxTEST_DIALOG(doubleClick(), velAmounts("12.5", ""));
    EXPECT_EQ(lines(first()), (Texts{"D 6011 100", "C 4011 100", "D 521 12.5"}));
    EXPECT_TRUE(modified());
    // The refreshed page shows the line, debit lines in account order.
    EXPECT_EQ(column(*jrn, 0)[1], "521");
    EXPECT_EQ(column(*jrn, 4)[1], "12.50");

    // Enter on the same account offers the line for removal: No, then the dialog.
    select(0);
    chart->SetCurrentItem(bank);
    chart->Select(bank);
    chart->SetFocus();
    velRunFor(200);
    auto enter = [&] {
        simulator.Char(WXK_RETURN);
        ASSERT_TRUE(velRunUntil([&] { return first().mouvements.GetCount() == 4; }, 5000));
    };
    wxTEST_DIALOG(enter(), wxExpectModal<wxMessageDialog>(wxID_NO), velAmounts("", "3"));
    EXPECT_EQ(lines(first()), (Texts{"D 6011 100", "C 4011 100", "D 521 12.5", "C 521 3"}));
}

TEST_F(velJrnEditGui, TopNodeAndGroupAccountsAddNothing)
{
    select(0);
    activate(""); // the chart's top node
    activate("4");
    EXPECT_EQ(log.texts(wxLOG_Message),
              Texts{"Account 4 is a total account: it has sub-accounts and cannot hold lines. "
                    "Choose one of its sub-accounts."});
    EXPECT_EQ(lines(first()), (Texts{"D 6011 100", "C 4011 100"}));
    EXPECT_FALSE(modified());
}

TEST_F(velJrnEditGui, AnAccountOnBothSidesIsOfferedTwice)
{
    first().addMouvement(velMouvement(-1, 1, "6011", "7", "", "", "", wxArrayString(),
                                      wxDateTime()));
    jrn->init(wxString());
    select(0);
    std::vector<wxString> asked;
    auto answer = [&](wxMessageDialog* dialog) {
        asked.push_back(dialog->GetTitle() + "|" + dialog->GetMessage());
        return wxID_YES;
    };
    wxTEST_DIALOG(activate("6011"), velAnswerModal<wxMessageDialog>(answer),
                  velAnswerModal<wxMessageDialog>(answer));
    EXPECT_EQ(asked, (Texts{"Cancel debit movement|Are you sure you want to remove account 6011 "
                            "with amount 100 from debited accounts list?",
                            "Cancel credit movement|Are you sure you want to remove account 6011 "
                            "with amount 7 from credited accounts list?"}));
    EXPECT_EQ(lines(first()), Texts{"C 4011 100"});
    EXPECT_TRUE(modified());
    EXPECT_EQ(column(*jrn, 1)[1], "4011"); // refreshed
}

TEST_F(velJrnEditGui, CancelOnTheAmountPromptAddsNothing)
{
    select(0);
    wxTEST_DIALOG(jrn->onDebit("521"),
                  velAnswerModal<wxTextEntryDialog>([](wxTextEntryDialog*) { return wxID_CANCEL; }));
    EXPECT_EQ(lines(first()), (Texts{"D 6011 100", "C 4011 100"}));
    EXPECT_FALSE(modified());

    // An account typed into the entry row's debit cell asks the amount, then refreshes.
    auto typeAccount = [&] {
        wxVariant typed("521");
        EXPECT_TRUE(model->SetValueByRow(typed, 0, velColDebitAccount));
        velRunUntil([&] { return first().mouvements.GetCount() == 3; }, 5000);
    };
    wxTEST_DIALOG(
        typeAccount(),
        velAnswerModal<wxTextEntryDialog>([](wxTextEntryDialog* dialog) {
            dialog->SetValue("8");
            return wxID_OK;
        }));
    EXPECT_EQ(lines(first()), (Texts{"D 6011 100", "C 4011 100", "D 521 8"}));
    ASSERT_TRUE(velRunUntil([&] { return column(*jrn, 0)[1] == "521"; }, 2000));
    EXPECT_TRUE(modified());
}

TEST_F(velJrnEditGui, CellsMoveALineAndRefuseAText)
{
    select(1); // the debit line on 6011
    wxVariant typed("521");
    EXPECT_TRUE(model->SetValueByRow(typed, 1, velColCreditAccount));
    EXPECT_EQ(lines(first()), (Texts{"C 521 100", "C 4011 100"}));
    // Checked against the credit list: a group account stays refused.
    ASSERT_TRUE(velRunUntil([&] { return column(*jrn, 1)[1] == "4011"; }, 2000));
    select(1);
    wxVariant group("5");
    model->SetValueByRow(group, 1, velColCreditAccount);
    EXPECT_EQ(log.texts(wxLOG_Message),
              Texts{"Account 5 is a total account: it has sub-accounts and cannot hold lines. "
                    "Choose one of its sub-accounts."});
    log.clear();
    wxVariant text("abc");
    EXPECT_FALSE(model->SetValueByRow(text, 1, velColCredit));
    EXPECT_EQ(log.texts(wxLOG_Message), Texts{"Please enter a valid number"});
    EXPECT_EQ(lines(first()), (Texts{"C 521 100", "C 4011 100"}));
}

TEST_F(velJrnEditGui, EditingStartedWarnsAndAsksTheValueDate)
{
    // An entry made by the program: the warning, nothing else.
    log.clear();
    first().setAutogenerated(true);
    select(1);
    sendViewEvent(wxEVT_DATAVIEW_ITEM_EDITING_STARTED, velColDebit);
    EXPECT_EQ(log.texts(wxLOG_Warning),
              Texts{"This entry is autogenerated thus cannot be modified."});
    first().setAutogenerated(false);

    // The amount cells of an entry row and of a reference row are reserved.
    log.clear();
    select(0);
    sendViewEvent(wxEVT_DATAVIEW_ITEM_EDITING_STARTED, velColDebit);
    select(3);
    sendViewEvent(wxEVT_DATAVIEW_ITEM_EDITING_STARTED, velColCredit);
    EXPECT_EQ(log.texts(wxLOG_Message),
              (Texts{"This line is reserved for the current journal entry's date.",
                     "This line is reserved for the references of the current journal entry."}));
    sendViewEvent(wxEVT_DATAVIEW_ITEM_EDITING_STARTED, velColDebitAccount);
    EXPECT_TRUE(jrn->isEditingAccount());
    sendViewEvent(wxEVT_DATAVIEW_ITEM_EDITING_DONE, velColDebitAccount);
    EXPECT_FALSE(jrn->isEditingAccount());

    // The value date of an expanded entry: a date before the first balance keeps the first
    // balance's date; the period stays.
    const wxDateTime opening = module->getOpeningBalanceDate();
    const wxDateTime before = first().valueDate;
    // The question comes once the view is done with the editor's start.
    int asked = 0;
    auto askDate = [&] {
        const int askedBefore = asked;
        select(0);
        sendViewEvent(wxEVT_DATAVIEW_ITEM_EDITING_STARTED, velColDescription);
        velRunUntil([&] { return asked > askedBefore; }, 5000);
        velRunFor(100);
    };
    log.clear();
    wxTEST_DIALOG(askDate(), velAnswerModal<velJrn::velDateModifyDialog>(
                                 [&](velJrn::velDateModifyDialog*) {
                                     ++asked;
                                     return wxID_CANCEL;
                                 }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(first().valueDate, before);
    EXPECT_FALSE(modified());

    const wxDateTime picked(15, wxDateTime::Dec, 2024);
    const wxDateTime periodEnd = velUserLimitDate();
    wxTEST_DIALOG(askDate(),
                  velAnswerModal<velJrn::velDateModifyDialog>([&](velJrn::velDateModifyDialog* d) {
                      ++asked;
                      EXPECT_EQ(d->getDate(), wxDateTime(10, wxDateTime::Jan, 2025));
                      d->getPicker()->SetValue(picked);
                      return wxID_OK;
                  }));
    EXPECT_EQ(first().valueDate, opening);
    EXPECT_EQ(velLastEntryDate, opening);
    // The period stays as the user set it.
    EXPECT_EQ(velUserLimitDate(), periodEnd);
    EXPECT_EQ(log.texts(wxLOG_Warning),
              Texts{"The date, you've entered (12/15/2024)is earlier than the first balance's "
                    "one (01/01/2025). The first balance's date has been retained for this "
                    "journal entry."});
    EXPECT_TRUE(modified());
}

TEST_F(velJrnEditGui, HeaderClicksGiveTheirLayouts)
{
    auto click = [&](unsigned column) {
        wxDataViewEvent event(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, view, view->GetColumn(column),
                              wxDataViewItem());
        view->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
        // New columns have a width once the view has laid them out.
        velRunUntil([&] { return view->GetColumn(velColDescription)->GetWidth() > 0; }, 3000);
        velRunFor(100);
    };
    // Titles and widths; a hidden column has no width on screen, and the last one takes
    // what the view has left.
    auto layout = [&] {
        Texts texts;
        for (unsigned i = 0; i < view->GetColumnCount(); ++i)
        {
            wxDataViewColumn* column = view->GetColumn(i);
            int shown = column->GetWidth();
            if (i + 1 == view->GetColumnCount() && shown > 100)
                shown = 100;
            texts.push_back(column->IsHidden() ? column->GetTitle() + " hidden"
                                               : wxString::Format("%s %d", column->GetTitle(),
                                                                  shown));
        }
        return texts;
    };
    click(velColCreditAccount);
    EXPECT_TRUE(jrn->isCombinedAccounts());
    EXPECT_EQ(layout(), (Texts{"Debit hidden", "Credit hidden", "Accounts D/C 90", " 420",
                               "Debit 100", "Credit 100"}));
    click(velColAccount);
    EXPECT_FALSE(jrn->isCombinedAccounts());
    const Texts split = {"Debit 90", "Credit 90",  "Accounts D/C hidden",
                         " 420",     "Debit 100", "Credit 100"};
    EXPECT_EQ(layout(), split);
    click(velColDebit);
    EXPECT_EQ(layout(), split);
    EXPECT_EQ(view->GetExpanderColumn(), view->GetColumn(velColDescription));
}

TEST_F(velJrnEditGui, DeleteALineThenAnEntryAndReverse)
{
    select(1);
    jrn->onDelete();
    EXPECT_EQ(lines(first()), Texts{"C 4011 100"});
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_EQ(velCurrentMouvement, nullptr);
    EXPECT_TRUE(modified());
    EXPECT_EQ(column(*jrn, 1)[1], "4011");

    frame->getDocument()->Modify(false);
    select(0);
    velArticle* gone = &first();
    jrn->onDelete();
    EXPECT_TRUE(gone->deleted);
    EXPECT_EQ(velCurrentArticle, nullptr);
    EXPECT_TRUE(modified());
    EXPECT_EQ(column(*jrn, 3)[0], velCollapsedMark + wxString::FromUTF8("Loyer de février"));

    // Reversal: one new entry, shown expanded, the document modified.
    frame->getDocument()->Modify(false);
    jrn->init(wxString());
    select(0);
    const size_t before = core->getArticles().GetCount();
    jrn->onContrePasser();
    ASSERT_EQ(core->getArticles().GetCount(), before + 1);
    const velArticle* found = nullptr;
    for (size_t i = 0; i < core->getArticles().GetCount(); ++i)
        if (core->getArticles()[i].getStoredReference().StartsWith("Annulation : "))
            found = &core->getArticles()[i];
    ASSERT_NE(found, nullptr);
    const velArticle& reversal = *found;
    EXPECT_TRUE(reversal.expanded);
    EXPECT_TRUE(reversal.getStoredReference().StartsWith("Annulation : "));
    EXPECT_EQ(lines(reversal), (Texts{"D 601 -250.5", "C 521 -250.5"}));
    EXPECT_NE(core->getRows().Index(const_cast<velArticle*>(&reversal)), wxNOT_FOUND);
    EXPECT_TRUE(modified());
    jrn->zoom(true);
    jrn->zoom(false);
    EXPECT_EQ(core->getArticles().GetCount(), before + 1);
}

// The page is not rebuilt after a deletion: the balance notice follows what is left, and the
// posting that the trial balance asks for keeps it while an entry is one-sided.
TEST_F(velJrnEditGui, DeletingALineOrAnEntryDecidesTheBalanceNoticeAndPostingsKeepIt)
{
    const wxString unbalanced = velTranslate("Accounts are not balanced");
    const auto showTrialBalance = [&] {
        module->openBal("Trial balance", false);
        ASSERT_TRUE(velRunUntil([&] { return !module->getJournal()->postingState().isBookStale(); }));
        velRunFor(100);
    };
    ASSERT_EQ(status(0), wxString());

    select(1); // the debit line of "Facture Sodeci"
    run("DELETE");
    ASSERT_EQ(lines(first()), Texts{"C 4011 100"});
    EXPECT_EQ(status(0), unbalanced);
    showTrialBalance();
    EXPECT_EQ(status(0), unbalanced);
    EXPECT_EQ(status(1), wxString());

    // The one-sided entry goes: nothing is unbalanced any more, on the page or in the book.
    show("Achats");
    select(0);
    run("DELETE");
    EXPECT_TRUE(first().deleted);
    EXPECT_EQ(status(0), wxString());
    showTrialBalance();
    EXPECT_EQ(status(0), wxString());
    EXPECT_EQ(status(1), wxString());
}

TEST_F(velJrnEditGui, RightPanelCommands)
{
    velSplitterWindow* splitter = jrn->getSplitter();
    wxChoicebook* book = jrn->getInnerBook();
    ASSERT_TRUE(splitter->IsSplit());
    jrn->showProperties(); // the chart was shown: switch
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(book->GetCurrentPage(), jrn->getAttributView());
    jrn->showProperties(); // again: hide
    EXPECT_FALSE(splitter->IsSplit());
    jrn->showProperties(); // and show
    EXPECT_TRUE(splitter->IsSplit());
    velRunUntil([&] {
        return std::abs(splitter->GetSashPosition() -
                        (splitter->GetClientSize().x - velJournalSash)) <= 10;
    }, 3000);
    EXPECT_NEAR(splitter->GetSashPosition(), splitter->GetClientSize().x - velJournalSash, 10);
    jrn->showAccounts(); // while "Properties" is shown: switch without hiding
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(book->GetCurrentPage(), jrn->getAccountsTree()->getWindow());
    jrn->showRightPanel();
    EXPECT_FALSE(splitter->IsSplit());
    jrn->showRightPanel();
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(book->GetCurrentPage(), jrn->getAccountsTree()->getWindow());
}

TEST_F(velJrnEditGui, ThePanelShowsAndWritesTheSelection)
{
    velAttributView* panel = jrn->getAttributView();
    jrn->showProperties();
    wxPGProperty* category = panel->getProperty(wxString::FromUTF8("Opération"));
    ASSERT_NE(category, nullptr);
    select(0);
    EXPECT_FALSE(category->IsVisible());
    EXPECT_EQ(panel->getProperty(wxString::FromUTF8("Référence Article"))->GetValueAsString(),
              "Facture Sodeci");
    select(2); // the credit line on 4011
    EXPECT_TRUE(category->IsVisible());
    EXPECT_EQ(panel->getProperty("Compte")->GetValueAsString(), "4011");
    EXPECT_EQ(panel->getProperty("Sens")->GetValueAsString(), wxString::FromUTF8("Crédit"));
    screenshot("journal-panel-line.png");

    velMouvement* line = &first().mouvements[1];
    panel->ChangePropertyValue("Sens", 0L);
    EXPECT_EQ(line->type, 0);
    panel->ChangePropertyValue("Sens", 1L);
    EXPECT_EQ(line->type, 1);
    EXPECT_TRUE(modified());

    // The due date reaches the record; a text that is no date is refused.
    const wxDateTime due(28, wxDateTime::Feb, 2025);
    panel->ChangePropertyValue(wxString::FromUTF8("Echéance"), wxVariant(due));
    EXPECT_EQ(line->echeance, due);
    wxPGProperty* echeance = panel->getProperty(wxString::FromUTF8("Echéance"));
    EXPECT_FALSE(echeance->SetValueFromString("abc"));
    EXPECT_EQ(line->echeance, due);
    panel->ChangePropertyValue("Date", wxVariant(wxDateTime(12, wxDateTime::Jan, 2025)));
    EXPECT_EQ(first().valueDate, wxDateTime(12, wxDateTime::Jan, 2025));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A date typed in the panel before the first balance's day gives way to that date, with the
// value-date dialog's warning: the entry stays on the page and in the figures.
TEST_F(velJrnEditGui, ThePanelsDateBeforeTheFirstBalanceKeepsTheEntry)
{
    velAttributView* panel = jrn->getAttributView();
    jrn->showProperties();
    const wxDateTime opening = module->getOpeningBalanceDate();
    select(0);
    velArticle* entry = &first();
    const unsigned rows = model->GetCount();
    log.clear();
    const wxDateTime typed(15, wxDateTime::Dec, 2024);
    panel->ChangePropertyValue("Date", wxVariant(typed));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(entry->valueDate, opening);
    // The page's refresh shows the entries of the period.
    jrn->init(wxString());
    EXPECT_NE(core->getRows().Index(entry), wxNOT_FOUND);
    EXPECT_EQ(model->GetCount(), rows);
    EXPECT_EQ(panel->getProperty("Date")->GetValue().GetDateTime(), opening);
    EXPECT_EQ(log.texts(wxLOG_Warning),
              Texts{"The date, you've entered (12/15/2024)is earlier than the first balance's "
                    "one (01/01/2025). The first balance's date has been retained for this "
                    "journal entry."});
    EXPECT_TRUE(modified());
    screenshot("journal-panel-date-before-opening.png");

    // A date of the period is stored as given, without a word.
    log.clear();
    const wxDateTime later(20, wxDateTime::Jan, 2025);
    panel->ChangePropertyValue("Date", wxVariant(later));
    EXPECT_EQ(entry->valueDate, later);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velJrnEditGui, ThePanelReadsAndWritesFrenchAmounts)
{
    velLocaleScope locale("fr_FR.UTF-8");
    ASSERT_TRUE(locale.ok());
    velAttributView* panel = jrn->getAttributView();
    velMouvement* line = &first().mouvements[0];
    line->setValue("1234.5");
    select(1);
    EXPECT_EQ(panel->getProperty("Montant")->GetValueAsString(), "1 234,50");
    panel->ChangePropertyValue("Montant", "99,5");
    EXPECT_EQ(line->getValue(), "99.5");
    // A text that is no amount is refused and shown back as the line's amount.
    panel->ChangePropertyValue("Montant", "abc");
    EXPECT_EQ(line->getValue(), "99.5");
    EXPECT_EQ(panel->getProperty("Montant")->GetValueAsString(), "99,5");
    EXPECT_EQ(log.texts(wxLOG_Message), Texts{"abc is not a valid amount."});
}

// What is typed or pasted reaches the entry only when a document can hold it: a text with a
// control character is refused with a message, and the record keeps its own text, which the
// panel shows again.
TEST_F(velJrnEditGui, ATextNoDocumentHoldsIsRefused)
{
    velAttributView* panel = jrn->getAttributView();
    jrn->showProperties();
    select(1); // the debit line on 6011
    velMouvement* line = &first().mouvements[0];
    const wxString label = line->getLabel();
    const wxString articleLabel = first().getStoredLabel();
    const wxString escape = "Loyer \x1B[0m";
    wxVariant typed(escape);
    EXPECT_FALSE(model->SetValueByRow(typed, 1, velColDescription));
    const wxString lineLabel = wxString::FromUTF8("Libellé Mouvement");
    panel->ChangePropertyValue(lineLabel, escape);
    panel->ChangePropertyValue(wxString::FromUTF8("Libellé Article"), wxString("a\0b", 3));
    EXPECT_EQ(line->getLabel(), label);
    EXPECT_EQ(first().getStoredLabel(), articleLabel);
    EXPECT_EQ(panel->getProperty(lineLabel)->GetValueAsString(), label);
    const wxString refusal = "The text holds the character U+%s, which a document cannot "
                             "hold: it is refused.";
    EXPECT_EQ(log.texts(wxLOG_Message),
              (Texts{wxString::Format(refusal, "001B"), wxString::Format(refusal, "001B"),
                     wxString::Format(refusal, "0000")}));
    EXPECT_FALSE(modified());
    // Tab and line feed are text.
    panel->ChangePropertyValue(lineLabel, "Loyer\tmars\n2025");
    EXPECT_EQ(line->getLabel(), "Loyer\tmars\n2025");
}

TEST_F(velJrnEditGui, NothingDesignatesADeletedLine)
{
    velAttributView* panel = jrn->getAttributView();
    select(1);
    ASSERT_EQ(panel->getMouvement(), &first().mouvements[0]);
    jrn->onDelete();
    EXPECT_EQ(panel->getMouvement(), nullptr);
    const Texts kept = lines(first());
    panel->ChangePropertyValue("Montant", "5");
    EXPECT_EQ(lines(first()), kept);

    // An entry removed by a cut, then a journal cleared: the panel lets go of them (the
    // selection may move on to another row, which the panel then shows).
    select(0);
    velArticle* cutEntry = &first();
    ASSERT_EQ(panel->getArticle(), cutEntry);
    jrn->cut();
    EXPECT_NE(panel->getArticle(), cutEntry);
    jrn->init(wxString());
    select(0);
    ASSERT_NE(panel->getArticle(), nullptr);
    EXPECT_TRUE(jrn->clear());
    EXPECT_TRUE(core->getArticles().IsEmpty());
    EXPECT_EQ(panel->getArticle(), nullptr);
    EXPECT_EQ(velCurrentArticle, nullptr);
}

TEST_F(velJrnEditGui, ScreenshotsOfTheAmountDialogAndAnEditedEntry)
{
    select(0);
    wxTEST_DIALOG(activate("521"),
                  velAnswerModal<velDebitOrCreditDialog>([&](velDebitOrCreditDialog* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), "Adding journal entry");
                      EXPECT_EQ(dialog->GetClientSize().x, 350);
                      dialog->getDebitField()->ChangeValue("75");
                      dialog->Show();
                      screenshot("amount-dialog.png");
                      dialog->Hide();
                      return wxID_OK;
                  }));
    EXPECT_EQ(lines(first()), (Texts{"D 6011 100", "C 4011 100", "D 521 75"}));
    select(1);
    screenshot("journal-edited-entry.png");
}
} // namespace
