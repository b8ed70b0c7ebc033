// The chart-of-accounts editor shown over a copy of the demonstration document, its pop-up
// menu opened by a right click of the display's pointer and its items picked by keys.
#include "velAmount.h"
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDlg/velPlanSetupDialog.h"
#include "velDocument.h"
#include "velGuiWait.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"

#include <wx/dataview.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/treelist.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
class velChartEditorMenu : public velDemonstrationWindow
{
protected:
    velValueScope<velArticle*> entry{velCurrentArticle, nullptr};
    velValueScope<velMouvement*> line{velCurrentMouvement, nullptr};
    wxUIActionSimulator simulator;
    velPlanSetupDialog* dialog = nullptr;
    wxTreeListCtrl* tree = nullptr;
    int menusOpened = 0;

    wxString interfaceLanguage() const override { return "fr_FR"; }
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    velJrn* journal(const wxString& name) const
    {
        for (velJrn* page : module->getJournalPages())
            if (page->getName() == name)
                return page;
        return nullptr;
    }

    /// The tree's item of the account; empty when none.
    wxTreeListItem itemOf(const wxString& number) const
    {
        for (wxTreeListItem item = tree->GetFirstItem(); item.IsOk();
             item = tree->GetNextItem(item))
        {
            auto* data = dynamic_cast<velAccountData*>(tree->GetItemData(item));
            if (data && data->getElement() && data->getNum() == number)
                return item;
        }
        return wxTreeListItem();
    }

    /// Shows the editor that the hook handed over, tall enough for empty room under its rows.
    void show(velPlanSetupDialog* editor)
    {
        dialog = editor;
        tree = dynamic_cast<wxTreeListCtrl*>(editor->FindWindow(velPlanSetupDialog::treeId));
        ASSERT_NE(tree, nullptr);
        dialog->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
            ++menusOpened;
            event.Skip();
        });
        dialog->SetSize(700, 700);
        dialog->Show();
        ASSERT_TRUE(velRunUntil([&] { return dialog->IsShownOnScreen(); }, 5000));
        dialog->Raise();
        velRunFor(300);
    }

    /// Opens the chart editor, played by `editor`, and answers its first question No and the
    /// next Yes; answers the questions asked.
    std::vector<wxString> editAnsweringNoThenYes(const velAnswerModal<velPlanSetupDialog>& editor)
    {
        std::vector<wxString> questions;
        const velAnswerModal<wxMessageDialog> no([&](wxMessageDialog* box) {
            questions.push_back(box->GetMessage());
            return wxID_NO;
        });
        const velAnswerModal<wxMessageDialog> yes([&](wxMessageDialog* box) {
            questions.push_back(box->GetMessage());
            return wxID_YES;
        });
        velDialogHook hook;
        hook.AddExpectation(editor);
        hook.AddExpectation(no);
        hook.AddExpectation(yes);
        frame->clicSetPlanBtn();
        return questions;
    }

    /// Right-clicks the point of the tree's view; when a menu opens, the keys move down to
    /// its item and choose it. Answers whether a menu opened.
    bool rightClickAt(const wxPoint& inView, int item)
    {
        wxDataViewCtrl* view = tree->GetDataView();
        const int before = menusOpened;
        // Once the menu is open, one key per tick: Down to the item, then Return (Escape for
        // none). The menu runs its own loop, so the keys go from a timer.
        std::vector<int> keys(size_t(item), WXK_DOWN);
        keys.push_back(item > 0 ? WXK_RETURN : WXK_ESCAPE);
        size_t sent = 0;
        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (menusOpened == before || sent == keys.size() || ++ticks < 3)
                return;
            simulator.Char(keys[sent++]);
        });
        timer.Start(100);
        simulator.MouseMove(view->GetMainWindow()->ClientToScreen(inView));
        velRunFor(100);
        simulator.MouseClick(wxMOUSE_BTN_RIGHT);
        velRunUntil([&] { return sent == keys.size(); }, 2000);
        velRunFor(300);
        timer.Stop();
        return menusOpened != before;
    }

    /// Right-clicks the account's row and chooses the menu's item (1 Rename, 2 Delete; 0
    /// closes the menu).
    void rightClickAccount(const wxString& number, int item)
    {
        const wxTreeListItem account = itemOf(number);
        ASSERT_TRUE(account.IsOk()) << number;
        wxDataViewCtrl* view = tree->GetDataView();
        const wxDataViewItem row(account.GetID());
        view->EnsureVisible(row);
        velRunFor(200);
        const wxRect rect = view->GetItemRect(row, view->GetColumn(0));
        ASSERT_FALSE(rect.IsEmpty()) << number;
        EXPECT_TRUE(rightClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2),
                                 item))
            << number;
    }

    wxArrayString children(const wxString& number) const
    {
        wxArrayString texts;
        for (wxTreeListItem child = tree->GetFirstChild(itemOf(number)); child.IsOk();
             child = tree->GetNextSibling(child))
            texts.Add(tree->GetItemText(child));
        return texts;
    }

    wxString chartOf605() const
    {
        wxString numbers;
        const wxXmlNode* chart = frame->getDocument()->getPlanComptableNode();
        std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            {
                if (child->GetAttribute("num").StartsWith("605"))
                    numbers << child->GetAttribute("num") << " ";
                walk(child);
            }
        };
        walk(chart);
        return numbers;
    }
};

// Deleting an account that journal lines use asks first, naming the account and the lines
// that use it or its sub-accounts: a line entered and not yet saved counts, an entry marked
// deleted does not. No leaves everything; an unused account goes without a question.
TEST_F(velChartEditorMenu, DeletingAnAccountInUseAsksFirst)
{
    velJrn* cash = journal(wxS("Journal de caisse"));
    ASSERT_NE(cash, nullptr);
    velArticle entered(-1, wxString(), wxString(), wxString());
    entered.setReference("Gaz");
    entered.addMouvement(velMouvement(-1, 0, "6053", "5000", wxString(), wxString(), wxString(),
                                      wxArrayString(), wxDateTime()));
    entered.addMouvement(velMouvement(-1, 1, "5711", "5000", wxString(), wxString(), wxString(),
                                      wxArrayString(), wxDateTime()));
    cash->getCore()->addArticle(entered, true);
    // One of the twelve entries on 6052 is cut: its lines count no more.
    velArticleObjContainer& entries = cash->getCore()->getArticles();
    for (size_t i = 0; i < entries.GetCount() && !velCurrentArticle; ++i)
        for (size_t j = 0; j < entries[i].mouvements.GetCount(); ++j)
            if (entries[i].mouvements[j].getNumber() == "6052")
                velCurrentArticle = &entries[i];
    ASSERT_NE(velCurrentArticle, nullptr);
    velCurrentArticle->deleted = true;
    velCurrentArticle = nullptr;
    frame->getDocument()->Modify(false);
    const wxString accounts = "605 6051 6052 6053 6054 6055 6056 6057 6058 6059 ";
    ASSERT_EQ(chartOf605(), accounts);

    const velAnswerModal<velPlanSetupDialog> editor([&](velPlanSetupDialog* shown) {
        show(shown);
        // A right click beside the rows names no account: no menu, no message.
        tree->Collapse(tree->GetFirstChild(tree->GetRootItem()));
        velRunFor(200);
        EXPECT_FALSE(rightClickAt(wxPoint(60, tree->GetDataView()->GetClientSize().y - 20), 2));
        tree->Expand(tree->GetFirstChild(tree->GetRootItem()));
        for (const char* number : {"6", "60", "605"})
            tree->Expand(itemOf(number));
        velRunFor(200);

        rightClickAccount("605", 2); // No
        EXPECT_EQ(chartOf605(), accounts);
        EXPECT_EQ(children("605").size(), 9u);
        EXPECT_FALSE(frame->getDocument()->IsModified());

        rightClickAccount("6053", 2); // Yes
        EXPECT_FALSE(itemOf("6053").IsOk());
        EXPECT_EQ(tree->GetSelection(), itemOf("605"));
        EXPECT_TRUE(frame->getDocument()->IsModified());

        rightClickAccount("6054", 2); // unused: no question
        EXPECT_FALSE(itemOf("6054").IsOk());
        // The parent, given a sub-account's place again, opens its menu as any account.
        rightClickAccount("605", 0);
        return wxID_OK;
    });
    const std::vector<wxString> questions = editAnsweringNoThenYes(editor);
    EXPECT_EQ(questions,
              (std::vector<wxString>{
                  wxS("Le compte 605 - Autres achats est utilisé par 12 ligne(s) des journaux, "
                      "sous-comptes compris. Le supprimer quand même ?"),
                  wxS("Le compte 6053 - Fournitures non stockables – autres énergies est "
                      "utilisé par 1 ligne(s) des journaux, sous-comptes compris. Le supprimer "
                      "quand même ?")}));
    EXPECT_EQ(chartOf605(), "605 6051 6052 6055 6056 6057 6058 6059 ");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

// An account that only the opening balances use (1041, an opening debit of 300 000 against
// 1013): deleting it, or its parent 104, asks first, naming those lines; No keeps it. Once it
// is gone, the opening-balances dialog still lists 1041 with the amount that its totals count,
// where it can be seen and corrected.
TEST_F(velChartEditorMenu, DeletingAnAccountOfTheOpeningBalancesAsksFirst)
{
    wxXmlNode* realised = nullptr;
    for (wxXmlNode* balance = frame->getDocument()->getBalancesNode()->GetChildren(); balance;
         balance = balance->GetNext())
        if (balance->GetAttribute("realisation") == "true")
            realised = balance;
    ASSERT_NE(realised, nullptr);
    auto* debit = new wxXmlNode(wxXML_ELEMENT_NODE, "debit");
    debit->AddAttribute("num", "1041");
    debit->AddAttribute("solde", "300000");
    auto* credit = new wxXmlNode(wxXML_ELEMENT_NODE, "credit");
    credit->AddAttribute("num", "1013");
    credit->AddAttribute("solde", "300000");
    realised->AddChild(debit);
    realised->AddChild(credit);
    frame->getDocument()->Modify(false);

    const velAnswerModal<velPlanSetupDialog> editor([&](velPlanSetupDialog* shown) {
        show(shown);
        for (const char* number : {"1", "10"})
            tree->Expand(itemOf(number));
        velRunFor(200);
        rightClickAccount("104", 2); // No
        EXPECT_TRUE(itemOf("104").IsOk());
        EXPECT_TRUE(itemOf("1041").IsOk());
        EXPECT_FALSE(frame->getDocument()->IsModified());
        rightClickAccount("104", 2); // Yes
        EXPECT_FALSE(itemOf("104").IsOk());
        EXPECT_FALSE(itemOf("1041").IsOk());
        return wxID_OK;
    });
    const std::vector<wxString> questions = editAnsweringNoThenYes(editor);
    const wxString asked = wxS("Le compte 104 - Compte de l'exploitant est utilisé par 0 "
                               "ligne(s) des journaux et 1 ligne(s) de la balance d'ouverture, "
                               "sous-comptes compris. Le supprimer quand même ?");
    EXPECT_EQ(questions, (std::vector<wxString>{asked, asked}));

    // The opening-balances dialog: 1041 listed with its 300 000, which the totals count.
    wxString row1041;
    wxString totals;
    const velAnswerModal<wxDialog> sheet([&](wxDialog* shown) {
        auto* balances = dynamic_cast<velFirstBalanceDlg*>(shown);
        EXPECT_NE(balances, nullptr);
        if (!balances)
            return int(wxID_CANCEL);
        wxDataViewListCtrl* list = balances->getList();
        for (unsigned row = 0; row < unsigned(list->GetItemCount()); ++row)
            if (list->GetTextValue(row, velFirstBalanceSheet::numberColumn) == "1041")
                row1041 = list->GetTextValue(row, velFirstBalanceSheet::debitColumn);
        totals = balances->getDebitTotal()->GetLabel() + " / " +
                 balances->getCreditTotal()->GetLabel();
        return int(wxID_CANCEL);
    });
    {
        velDialogHook hook;
        hook.AddExpectation(sheet);
        module->editFirstBalance();
    }
    double amount = 0;
    EXPECT_TRUE(velGetCurrentLocalDouble(row1041, &amount)) << row1041;
    EXPECT_EQ(amount, 300000.0) << row1041;
    EXPECT_EQ(totals, velDoubleToCurrentLocale(300000) + " / " + velDoubleToCurrentLocale(300000));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}
} // namespace
