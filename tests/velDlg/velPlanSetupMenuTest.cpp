// The chart-of-accounts editor shown over a copy of the demonstration document, its pop-up
// menu opened by a right click of the display's pointer and its items picked by keys.
#include "velAmount.h"
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velFirstBalanceDlg.h"
#include "velDlg/velPlanSetupDialog.h"
#include "velBalance/velBalance.h"
#include "velDataViewCells.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velDlg/velDialogParts.h"
#include "velChartImport.h"
#include "velRibbonPoints.h"
#include "velShownMessageBoxes.h"
#include "velTestXml.h"
#include "velGuiWait.h"
#include "velChart.h"
#include "veljournal/velJournal.h"

#include <gtk/gtk.h>
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"

#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/dataview.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treelist.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
// Answers the chart editor with act, in its modal call; every other dialog shows as the
// program shows it.
class velEditorOnly : public wxModalDialogHook
{
public:
    explicit velEditorOnly(std::function<int(velPlanSetupDialog*)> act) : m_act(std::move(act))
    {
        Register();
    }
    ~velEditorOnly() override { Unregister(); }

    bool answered = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* editor = dynamic_cast<velPlanSetupDialog*>(dialog);
        if (!editor)
            return wxID_NONE;
        const int result = m_act(editor);
        answered = true;
        return result;
    }

private:
    std::function<int(velPlanSetupDialog*)> m_act;
};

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
        velRunUntilPlaced(*dialog);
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

    /// Clicks the account's row with the left button.
    void clickAccount(const wxString& number)
    {
        const wxTreeListItem account = itemOf(number);
        ASSERT_TRUE(account.IsOk()) << number;
        wxDataViewCtrl* view = tree->GetDataView();
        const wxDataViewItem row(account.GetID());
        view->EnsureVisible(row);
        velRunFor(200);
        const wxRect rect = view->GetItemRect(row, view->GetColumn(0));
        ASSERT_FALSE(rect.IsEmpty()) << number;
        clickAt(view->GetMainWindow()->ClientToScreen(
            wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)));
        ASSERT_TRUE(velRunUntil([&] { return tree->GetSelection() == account; }, 5000))
            << number;
    }

    void clickAt(const wxPoint& screen)
    {
        simulator.MouseMove(screen);
        velRunUntil([&] { return wxGetMousePosition() == screen; }, 2000);
        simulator.MouseClick();
        velRunFor(200);
    }

    void clickWindow(wxWindow* window)
    {
        ASSERT_NE(window, nullptr);
        clickAt(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    }

    /// Picks the sub-number in the editor's choice, as a user does from the keyboard: from the
    /// label field, Shift+Tab to the choice, then Down until it shows the number. Then types
    /// the label in the field and clicks Add.
    void addByHand(const wxString& number, const wxString& label)
    {
        auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("choice", dialog));
        auto* field = dialog->FindWindow(velPlanSetupDialog::labelId);
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(field, nullptr);
        clickWindow(field);
        ASSERT_TRUE(velRunUntil([&] { return wxWindow::FindFocus() == field; }, 5000));
        simulator.Char(WXK_TAB, wxMOD_SHIFT);
        // The focus goes to the choice's own button, which the toolkit names no window.
        ASSERT_TRUE(velRunUntil([&] { return wxWindow::FindFocus() != field; }, 5000));
        for (int i = 0; i < 11 && choice->GetStringSelection() != number; ++i)
        {
            simulator.Char(WXK_DOWN);
            velRunFor(100);
        }
        ASSERT_EQ(choice->GetStringSelection(), number);
        clickWindow(field);
        simulator.Char('A', wxMOD_CONTROL); // over what the field holds
        simulator.Text(label.utf8_str());
        auto* text = static_cast<wxTextCtrl*>(field);
        ASSERT_TRUE(velRunUntil([&] { return text->GetValue() == label; }, 5000));
        clickWindow(dialog->FindWindow(velPlanSetupDialog::addId));
        velRunFor(200);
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

// Deleting an account that journal lines use, whose parent keeps other sub-accounts (which
// takes no lines), is refused: the message names the account and the lines to move first, its
// sub-accounts' included: a line entered and not yet saved counts, an entry marked deleted does
// not. An unused account goes without a question.
TEST_F(velChartEditorMenu, DeletingAnAccountInUseIsRefusedWhileItsParentHasOthers)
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

        rightClickAccount("605", 2);
        rightClickAccount("6053", 2);
        EXPECT_EQ(chartOf605(), accounts);
        EXPECT_EQ(children("605").size(), 9u);
        EXPECT_FALSE(frame->getDocument()->IsModified());

        rightClickAccount("6054", 2); // unused: no question
        EXPECT_FALSE(itemOf("6054").IsOk());
        EXPECT_EQ(tree->GetSelection(), itemOf("605"));
        // The document changes on OK only.
        EXPECT_TRUE(dialog->isModified());
        EXPECT_FALSE(frame->getDocument()->IsModified());
        // The parent, given a sub-account's place again, opens its menu as any account.
        rightClickAccount("605", 0);
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(editor);
        frame->clicSetPlanBtn();
    }
    // Sub-accounts are named where there are some; no opening line where there is none.
    const wxString refused = wxS(" Le compte %s garde d'autres sous-comptes et ne prend pas de "
                                 "lignes : déplacez d'abord ces lignes vers un autre compte, "
                                 "puis supprimez-le.");
    EXPECT_EQ(log.texts(wxLOG_Message),
              (std::vector<wxString>{
                  wxS("Le compte 605 - Autres achats est utilisé par 12 ligne(s) des journaux, "
                      "sous-comptes compris.") +
                      wxString::Format(refused, "60 - Achats et variations de stocks"),
                  wxS("Le compte 6053 - Fournitures non stockables – autres énergies est "
                      "utilisé par 1 ligne(s) des journaux.") +
                      wxString::Format(refused, "605 - Autres achats")}));
    EXPECT_EQ(chartOf605(), "605 6051 6052 6053 6055 6056 6057 6058 6059 ");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

// A group whose accounts hold no line (26 - Titres de participation) goes with its
// sub-accounts only once the question naming how many is answered Oui: Enter, on Non by
// default, keeps them all. The editor is opened from the ribbon, the question answered on the
// box as shown.
TEST_F(velChartEditorMenu, DeletingAGroupAsksFirstNamingItsAccounts)
{
    wxXmlNode* chart = frame->getDocument()->getPlanComptableNode();
    const wxXmlNode* group = velFindAccountNode(chart, "26", 0);
    ASSERT_NE(group, nullptr);
    const size_t below = velCountAccounts(group);
    ASSERT_GT(below, 1u);
    const size_t accounts = velCountAccounts(chart);
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(velRunUntilActive(*frame));

    velShownMessageBoxes boxes; // the question as the user sees it
    bool keptOnEnter = false;
    velEditorOnly editor([&](velPlanSetupDialog* shown) {
        show(shown);
        tree->Expand(itemOf("2"));
        velRunFor(200);
        boxes.answerNext(WXK_RETURN);
        rightClickAccount("26", 2);
        keptOnEnter = itemOf("26").IsOk() && children("26").size() > 0;
        EXPECT_FALSE(dialog->isModified());
        boxes.answerNext(0, GTK_RESPONSE_YES);
        rightClickAccount("26", 2);
        EXPECT_FALSE(itemOf("26").IsOk());
        return wxID_OK;
    });
    ASSERT_NO_FATAL_FAILURE(velClickRibbonCommand(*frame, simulator, "SET_PLAN"));
    ASSERT_TRUE(velRunUntil([&] { return editor.answered; }));
    EXPECT_TRUE(keptOnEnter);
    const wxString question =
        wxString::Format(wxS("Supprimer le compte 26 - Titres de participation et ses %d "
                             "sous-compte(s) ?"),
                         int(below));
    EXPECT_EQ(boxes.messages(), (std::vector<wxString>{question, question}));
    EXPECT_EQ(velFindAccountNode(chart, "26", 0), nullptr);
    EXPECT_EQ(velCountAccounts(chart), accounts - below - 1);
}

// An account that only the opening balances use (1041, an opening debit of 300 000 against
// 1013): deleting its parent 104, whose own parent 10 keeps other sub-accounts, is refused,
// naming those lines. Where a file saved before holds such a line on a number the chart no
// longer has, the opening-balances dialog lists it on a row of its own, named as the ledger
// names it, with the amount that its totals count, where it can be seen and corrected; nothing
// moves it.
TEST_F(velChartEditorMenu, AnOpeningLineOutOfTheChartShowsOnItsOwnRow)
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
        rightClickAccount("104", 2);
        EXPECT_TRUE(itemOf("104").IsOk());
        EXPECT_TRUE(itemOf("1041").IsOk());
        EXPECT_FALSE(frame->getDocument()->IsModified());
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(editor);
        frame->clicSetPlanBtn();
    }
    EXPECT_EQ(log.texts(wxLOG_Message),
              std::vector<wxString>{wxS(
                  "Le compte 104 - Compte de l'exploitant est utilisé par 1 ligne(s) de la balance "
                  "d'ouverture, sous-comptes compris. Le compte 10 - "
                  "Capital garde d'autres sous-comptes et ne prend pas de lignes : déplacez "
                  "d'abord ces lignes vers un autre compte, puis supprimez-le.")});
    log.clear();
    // As a file saved before left it: 104 and 1041 gone from the chart, the line on 1041.
    wxXmlNode* account104 = nullptr;
    std::function<void(wxXmlNode*)> find = [&](wxXmlNode* node) {
        for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetAttribute("num") == "104")
                account104 = child;
            find(child);
        }
    };
    find(frame->getDocument()->getPlanComptableNode());
    ASSERT_NE(account104, nullptr);
    account104->GetParent()->RemoveChild(account104);
    delete account104;

    // The opening-balances dialog: 1041 on its own row, named after 10, with its 300 000,
    // which the totals count.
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
                row1041 = list->GetTextValue(row, velFirstBalanceSheet::titleColumn) + " | " +
                          list->GetTextValue(row, velFirstBalanceSheet::debitColumn);
        totals = balances->getDebitTotal()->GetLabel() + " / " +
                 balances->getCreditTotal()->GetLabel();
        return int(wxID_CANCEL);
    });
    {
        velDialogHook hook;
        hook.AddExpectation(sheet);
        module->editFirstBalance();
    }
    EXPECT_EQ(row1041, wxString::FromUTF8("Hors du plan : compté sous 10 « Capital » | ") +
                           velCentsToCurrentLocale(30000000));
    EXPECT_EQ(totals, velDoubleToCurrentLocale(300000) + " / " + velDoubleToCurrentLocale(300000));
    EXPECT_EQ(velXmlText(*realised).Contains("<debit num=\"1041\" solde=\"300000\"/>"), true);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}
// A sub-account added by hand under an account that entries or the opening balances use asks
// first, naming the lines and the opening balance that stay on it once no new entry can use
// it; No adds nothing. The opening-balances dialog then shows the parent's amount on its own
// row, before the new sub-account's, as its totals count it.
TEST_F(velChartEditorMenu, AddingASubAccountToAnAccountInUseAsksFirst)
{
    wxXmlNode* realised = nullptr;
    for (wxXmlNode* balance = frame->getDocument()->getBalancesNode()->GetChildren(); balance;
         balance = balance->GetNext())
        if (balance->GetAttribute("realisation") == "true")
            realised = balance;
    ASSERT_NE(realised, nullptr);
    for (const char* side : {"debit", "credit"})
    {
        auto* line = new wxXmlNode(wxXML_ELEMENT_NODE, side);
        line->AddAttribute("num", side == std::string("debit") ? "5211" : "1013");
        line->AddAttribute("solde", "3000000");
        realised->AddChild(line);
    }
    frame->getDocument()->Modify(false);

    std::vector<wxString> questions;
    const std::vector<int> answers = {wxID_NO, wxID_YES, wxID_YES};
    const velAnswerModal<wxMessageDialog> answer([&](wxMessageDialog* box) {
        questions.push_back(box->GetMessage());
        return questions.size() <= answers.size() ? answers[questions.size() - 1] : wxID_NO;
    });
    const velAnswerModal<velPlanSetupDialog> editor([&](velPlanSetupDialog* shown) {
        show(shown);
        // Its add row within the screen.
        dialog->SetSize(0, 0, 700, 600);
        velRunFor(300);
        for (const char* number : {"4", "40", "401", "1", "10", "101"})
            tree->Expand(itemOf(number));
        velRunFor(200);
        clickAccount("4011");
        addByHand("40111", "Fournisseurs locaux"); // No
        EXPECT_FALSE(itemOf("40111").IsOk());
        EXPECT_FALSE(frame->getDocument()->IsModified());
        addByHand("40111", "Fournisseurs locaux"); // Yes
        EXPECT_TRUE(itemOf("40111").IsOk());
        EXPECT_TRUE(dialog->isModified()); // the document on OK only
        // An account that has sub-accounts already takes no new line: nothing to ask.
        clickAccount("4011");
        addByHand("40112", "Fournisseurs du groupe");
        EXPECT_TRUE(itemOf("40112").IsOk());
        clickAccount("1013");
        addByHand("10131", "Capital appele"); // Yes
        EXPECT_TRUE(itemOf("10131").IsOk());
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(editor);
        for (size_t i = 0; i < answers.size(); ++i)
            hook.AddExpectation(answer);
        frame->clicSetPlanBtn();
    }
    const wxString blocked =
        wxS(" Une fois doté d'un sous-compte, aucune nouvelle écriture ne peut l'utiliser et son "
            "solde ne peut plus être viré par une écriture : ce qu'il porte y reste. Ajouter "
            "quand même le sous-compte ");
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[0], wxS("Le compte 4011 - Fournisseurs est utilisé par 24 ligne(s) des "
                                "journaux.") +
                                blocked + "40111 ?");
    EXPECT_EQ(questions[1], questions[0]);
    EXPECT_EQ(questions[2], wxS("Le compte 1013 - Capital souscrit, appelé, versé, non amorti "
                                "est utilisé par 1 ligne(s) des journaux et porte un solde "
                                "d'ouverture de ") +
                                velCentsToCurrentLocale(300000000) + wxS(" (crédit).") +
                                blocked + "10131 ?");

    // The opening-balances dialog: 1013 with its amount and title, before 10131.
    std::vector<wxString> rows;
    wxString totals;
    const velAnswerModal<wxDialog> sheet([&](wxDialog* shown) {
        auto* balances = dynamic_cast<velFirstBalanceDlg*>(shown);
        EXPECT_NE(balances, nullptr);
        if (!balances)
            return int(wxID_CANCEL);
        wxDataViewListCtrl* list = balances->getList();
        for (unsigned row = 0; row < unsigned(list->GetItemCount()); ++row)
        {
            const wxString number = list->GetTextValue(row, velFirstBalanceSheet::numberColumn);
            if (number.StartsWith("1013"))
                rows.push_back(number + " | " +
                               list->GetTextValue(row, velFirstBalanceSheet::titleColumn) + " | " +
                               list->GetTextValue(row, velFirstBalanceSheet::debitColumn) + " | " +
                               list->GetTextValue(row, velFirstBalanceSheet::creditColumn));
        }
        totals = balances->getDebitTotal()->GetLabel() + " / " +
                 balances->getCreditTotal()->GetLabel();
        return int(wxID_CANCEL);
    });
    {
        velDialogHook hook;
        hook.AddExpectation(sheet);
        module->editFirstBalance();
    }
    EXPECT_EQ(rows, (std::vector<wxString>{
                        wxS("1013 | Capital souscrit, appelé, versé, non amorti |  | ") +
                            velCentsToCurrentLocale(300000000),
                        wxString("10131 | Capital appele |  | ")}));
    EXPECT_EQ(totals,
              velDoubleToCurrentLocale(3000000) + " / " + velDoubleToCurrentLocale(3000000));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

// The editor's three ways out without OK: its Annuler button, Escape and the close box. After
// an addition, a rename and a deletion that moves a line, each asks first (No keeps the editor
// open), then leaves the chart, the lines and the modified flag as they were, in the document
// and in the file saved next. OK makes them all; the questions asked on the way count the lines
// as the pending deletion leaves them.
TEST_F(velChartEditorMenu, OnlyValiderChangesTheChart)
{
    velJrn* cash = journal(wxS("Journal de caisse"));
    ASSERT_NE(cash, nullptr);
    const velAnswerModal<wxMessageDialog> yes([](wxMessageDialog*) { return wxID_YES; });
    const bool bankInUse = module->getJournal()->countLinesOn("5211") > 0;
    const auto expand = [&] {
        for (const char* number : {"5", "52", "521", "5211", "57", "571"})
            if (itemOf(number).IsOk())
                tree->Expand(itemOf(number));
        velRunFor(200);
    };
    const velAnswerModal<velPlanSetupDialog> adding([&](velPlanSetupDialog* shown) {
        show(shown);
        expand();
        clickAccount("5211");
        addByHand("52111", "Banque A");
        EXPECT_TRUE(itemOf("52111").IsOk());
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(adding);
        if (bankInUse)
            hook.AddExpectation(yes);
        frame->clicSetPlanBtn();
    }
    velArticle entry(-1, wxString(), wxString(), wxString());
    entry.setReference("Remise");
    entry.addMouvement(velMouvement(-1, 0, "52111", "10000", wxString(), wxString(), wxString(),
                                    wxArrayString(), wxDateTime()));
    entry.addMouvement(velMouvement(-1, 1, "5711", "10000", wxString(), wxString(), wxString(),
                                    wxArrayString(), wxDateTime()));
    cash->getCore()->addArticle(entry, true);
    module->initJournal(true);
    velDocument* document = frame->getDocument();
    const auto saved = [&] {
        document->Modify(true);
        wxString text;
        EXPECT_TRUE(document->Save());
        EXPECT_TRUE(velReadKaduFile(document->GetFilename(), text));
        return text;
    };
    const wxString before = saved();
    ASSERT_TRUE(before.Contains("num=\"52111\""));
    ASSERT_FALSE(document->IsModified());

    enum Way { button, escape, closeBox };
    std::vector<wxString> questions;
    const velAnswerModal<wxTextEntryDialog> renamed([](wxTextEntryDialog* text) {
        text->SetValue(wxS("Caisse renommée"));
        return wxID_OK;
    });
    const velAnswerModal<wxMessageDialog> noted([&](wxMessageDialog* box) {
        questions.push_back(box->GetMessage());
        EXPECT_TRUE(box->GetMessageDialogStyle() & wxNO_DEFAULT) << box->GetMessage();
        return wxID_YES;
    });
    const velAnswerModal<wxMessageDialog> keep([&](wxMessageDialog* box) {
        questions.push_back(box->GetMessage());
        EXPECT_TRUE(box->GetMessageDialogStyle() & wxNO_DEFAULT);
        return wxID_NO;
    });
    const auto leave = [&](Way way) {
        if (way == button)
            clickWindow(dialog->FindWindow(wxID_CANCEL));
        else if (way == escape)
        {
            clickAccount("5211");
            simulator.Char(WXK_ESCAPE);
        }
        else // as the window manager's close box asks
            gtk_window_close(GTK_WINDOW(dialog->GetHandle()));
        velRunFor(300);
    };
    for (Way way : {button, escape, closeBox})
    {
        questions.clear();
        const velAnswerModal<velPlanSetupDialog> editing([&](velPlanSetupDialog* shown) {
            show(shown);
            expand();
            rightClickAccount("52111", 2);
            clickAccount("5211");
            addByHand("52112", "Banque B");
            rightClickAccount("5711", 1);
            EXPECT_FALSE(itemOf("52111").IsOk());
            EXPECT_TRUE(itemOf("52112").IsOk());
            leave(way);
            EXPECT_TRUE(dialog->IsShown()) << way;
            leave(way);
            EXPECT_TRUE(velRunUntil([&] { return !dialog->IsShown(); }, 5000)) << way;
            return dialog->GetReturnCode() ? dialog->GetReturnCode() : int(wxID_CANCEL);
        });
        {
            velDialogHook hook;
            hook.AddExpectation(editing);
            hook.AddExpectation(noted); // the deletion
            hook.AddExpectation(noted); // the addition
            hook.AddExpectation(renamed);
            hook.AddExpectation(keep);  // the first way out
            hook.AddExpectation(noted); // the second
            frame->clicSetPlanBtn();
        }
        ASSERT_EQ(questions.size(), 4u) << way;
        EXPECT_EQ(questions[2], wxS("Les modifications du plan comptable faites dans cette "
                                    "fenêtre n'ont pas été appliquées. Fermer la fenêtre et les "
                                    "perdre ?"));
        EXPECT_EQ(questions[2], questions[3]);
        EXPECT_FALSE(document->IsModified()) << way;
        const wxXmlNode* chart = document->getPlanComptableNode();
        EXPECT_NE(velFindAccountNode(const_cast<wxXmlNode*>(chart), "52111", 0), nullptr);
        EXPECT_EQ(velFindAccountNode(const_cast<wxXmlNode*>(chart), "52112", 0), nullptr);
        EXPECT_EQ(module->getJournal()->countLinesOn("52111"), 1u) << way;
        EXPECT_EQ(saved(), before) << way;
    }
    EXPECT_EQ(questions[0],
              wxS("Le compte 52111 - Banque A est utilisé par 1 ligne(s) des journaux. Ses "
                  "lignes passent au compte 5211 \u2013 Banques en monnaie nationale. Le "
                  "supprimer quand même ?"));
    // The bank takes the line of 52111 that the pending deletion moves.
    const size_t bankLines = module->getJournal()->countLinesOn("5211");
    EXPECT_TRUE(questions[1].StartsWith(wxString::Format(
        wxS("Le compte 5211 - Banques en monnaie nationale est utilisé par %d ligne(s) des "
            "journaux"),
        int(bankLines))))
        << questions[1];

    // OK makes them all.
    questions.clear();
    const velAnswerModal<velPlanSetupDialog> validating([&](velPlanSetupDialog* shown) {
        show(shown);
        expand();
        rightClickAccount("52111", 2);
        clickAccount("5211");
        addByHand("52112", "Banque B");
        rightClickAccount("5711", 1);
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(validating);
        hook.AddExpectation(noted); // the deletion
        hook.AddExpectation(noted); // the addition
        hook.AddExpectation(renamed);
        frame->clicSetPlanBtn();
    }
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(questions[1].StartsWith(wxString::Format(
        wxS("Le compte 5211 - Banques en monnaie nationale est utilisé par %d ligne(s) des "
            "journaux"),
        int(bankLines))))
        << questions[1];
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(module->getJournal()->countLinesOn("52111"), 0u);
    const wxString after = saved();
    EXPECT_FALSE(after.Contains("52111"));
    EXPECT_TRUE(after.Contains("num=\"52112\""));
    EXPECT_TRUE(after.Contains(wxS("Caisse renommée")));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

// A company made with "Nouveau", in French: its opening typed in the opening-balances dialog.
class velNewCompanyChart : public velChartEditorMenu
{
protected:
    // The sheet's columns as wide as the program makes them.
    velScreenWidthScope widths;

    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Nouveau.kadu";
        EXPECT_TRUE(createDocumentFromTemplate(VEL_PROGRAM_DIR
                                               "/instances/SYSCOHADA_SN/default/fr_FR/"
                                               "template.xml",
                                               path));
        return path;
    }

    /// Opens the opening-balances dialog, lets act work in it as the user does and clicks OK;
    /// whether OK closed it.
    bool editOpening(const std::function<void(velFirstBalanceDlg*)>& act)
    {
        bool accepted = false;
        const velAnswerModal<wxDialog> answer([&](wxDialog* shown) {
            auto* sheet = dynamic_cast<velFirstBalanceDlg*>(shown);
            if (!sheet)
                return int(wxID_NONE);
            sheet->Show();
            sheet->Raise();
            EXPECT_TRUE(velRunUntilActive(*sheet));
            EXPECT_TRUE(velRunUntilPlaced(*sheet));
            act(sheet);
            clickWindow(sheet->FindWindow(wxID_OK));
            velRunUntil([&] { return !sheet->IsShown() || !log.records().empty(); }, 3000);
            velRunFor(300);
            accepted = !sheet->IsShown();
            sheet->Hide();
            return accepted ? int(wxID_OK) : int(wxID_CANCEL);
        });
        velDialogHook hook;
        hook.AddExpectation(answer);
        module->editFirstBalance();
        return accepted;
    }

    static int rowOf(velFirstBalanceDlg* sheet, const wxString& number)
    {
        wxDataViewListCtrl* list = sheet->getList();
        for (unsigned row = 0; row < unsigned(list->GetItemCount()); ++row)
            if (list->GetTextValue(row, velFirstBalanceSheet::numberColumn) == number)
                return int(row);
        return -1;
    }

    /// "number | title | debit | credit" of each row whose number begins with the prefix.
    static std::vector<wxString> rowsOf(velFirstBalanceDlg* sheet, const wxString& prefix)
    {
        std::vector<wxString> rows;
        wxDataViewListCtrl* list = sheet->getList();
        for (unsigned row = 0; row < unsigned(list->GetItemCount()); ++row)
            if (list->GetTextValue(row, velFirstBalanceSheet::numberColumn).StartsWith(prefix))
            {
                wxString text;
                for (unsigned column = 0; column < 4; ++column)
                    text << (column ? " | " : "") << list->GetTextValue(row, column);
                rows.push_back(text);
            }
        return rows;
    }

    /// Double-clicks the account's cell, types the amount over its text and presses Enter.
    void typeAmount(velFirstBalanceDlg* sheet, const wxString& number, int column,
                    const wxString& amount)
    {
        const int row = rowOf(sheet, number);
        ASSERT_GE(row, 0) << number;
        ASSERT_TRUE(velTypeInCell(sheet->getList(), unsigned(row), unsigned(column), amount))
            << number;
    }

    /// The opening lines of the realised balance under the "balances" element, "side num
    /// solde".
    static std::vector<wxString> openingLinesOf(const wxXmlNode* balances)
    {
        std::vector<wxString> lines;
        for (const wxXmlNode* balance = balances ? balances->GetChildren() : nullptr; balance;
             balance = balance->GetNext())
            if (balance->GetAttribute("realisation") == "true")
                for (const wxXmlNode* line = balance->GetChildren(); line; line = line->GetNext())
                    lines.push_back(line->GetName() + " " + line->GetAttribute("num") + " " +
                                    line->GetAttribute("solde"));
        return lines;
    }

    /// Those of the open document.
    std::vector<wxString> openingLines() const
    {
        return openingLinesOf(frame->getDocument()->getBalancesNode());
    }

    /// The document saved: its file's text, and the opening lines that the file holds.
    wxString savedText(std::vector<wxString>* lines = nullptr)
    {
        wxString saved;
        EXPECT_TRUE(frame->getDocument()->Save());
        EXPECT_TRUE(velReadKaduFile(frame->getDocument()->GetFilename(), saved));
        const std::unique_ptr<wxXmlDocument> file = velParseXml(saved);
        const wxXmlNode* exercice = file && file->GetRoot() ? file->GetRoot()->GetChildren()
                                                             : nullptr;
        for (const wxXmlNode* child = exercice ? exercice->GetChildren() : nullptr;
             child && lines; child = child->GetNext())
            if (child->GetName() == "balances")
                *lines = openingLinesOf(child);
        return saved;
    }

    /// Books an entry of two lines of the amount into the bank journal, dated 1 March 2024.
    void book(const char* label, const char* debit, const char* credit, const char* amount)
    {
        velJrn* bank = journal(wxS("Journal de banque"));
        ASSERT_NE(bank, nullptr);
        const wxDateTime day(1, wxDateTime::Mar, 2024);
        velArticle booked(day, day, wxString(), wxString(), wxString(), 0,
                         velMouvementObjContainer(), false, false, false, false);
        booked.setReference(label);
        booked.addMouvement(velMouvement(-1, 0, debit, amount, wxString(), wxString(), wxString(),
                                        wxArrayString(), wxDateTime()));
        booked.addMouvement(velMouvement(-1, 1, credit, amount, wxString(), wxString(),
                                        wxString(), wxArrayString(), wxDateTime()));
        bank->getCore()->addArticle(booked, true);
        module->initJournal(true);
    }

    /// The trial balance's rows of exactly the number, "opening | debits | credits | final",
    /// as the statements read them.
    std::vector<wxString> trialRowsOf(const wxString& number) const
    {
        std::unique_ptr<wxXmlNode> balance(module->getBalance()->toXml(wxString()));
        std::vector<wxString> rows;
        for (const wxXmlNode* row = balance->GetChildren(); row; row = row->GetNext())
            if (row->GetAttribute("number") == number)
                rows.push_back(row->GetAttribute("typeSoldeANouveau") + " " +
                               row->GetAttribute("soldeANouveau") + " | " +
                               row->GetAttribute("totalDebit") + " | " +
                               row->GetAttribute("totalCredit") + " | " +
                               row->GetAttribute("typeSoldeFinal") + " " +
                               row->GetAttribute("soldeFinal"));
        return rows;
    }

    /// The trial balance's totals, debit / credit: opening, movements, final.
    wxString trialTotals() const
    {
        std::unique_ptr<wxXmlNode> balance(module->getBalance()->toXml(wxString()));
        wxString totals;
        for (const char* column : {"SoldeInitial", "Mouvement", "SoldeFinal"})
            totals << (totals.empty() ? "" : " | ")
                   << balance->GetAttribute(wxString("total") + column + "Debit") << " / "
                   << balance->GetAttribute(wxString("total") + column + "Credit");
        return totals;
    }

    /// The amount in units as the trial balance and the opening sheet show it.
    static wxString shown(long long units) { return velCentsToCurrentLocale(units * 100); }
};

// In the opening-balances dialog, 2311 typed after a click on a "Numéro" cell (the list's
// type-ahead box finds it), Escape closing the box, then a double click on 2311's debit cell:
// its editor opens and takes 3000000 and Enter. A double click on the debit cell of a row not
// current (5211) opens its editor as well. Digits typed on a cell clicked once, with no editor
// open, open its editor with them: 1013's credit balances the sheet. The totals count them;
// Valider stores them, and the saved file holds them.
TEST_F(velNewCompanyChart, AnAmountTypedAfterTheTypeAheadBoxReachesTheSheet)
{
    std::vector<wxString> totals;
    ASSERT_TRUE(editOpening([&](velFirstBalanceDlg* sheet) {
        wxDataViewListCtrl* list = sheet->getList();
        const int row = rowOf(sheet, "2311");
        const int bank = rowOf(sheet, "5211");
        const int capital = rowOf(sheet, "1013");
        ASSERT_GE(row, 0);
        ASSERT_GE(bank, 0);
        ASSERT_GE(capital, 0);
        // One key at a time, the toolkit running between them.
        const auto typeKeys = [&](const char* keys) {
            for (const char* key = keys; *key; ++key)
            {
                simulator.Char(*key);
                velRunFor(40);
            }
        };
        // Two clicks of a person's double click on the cell, once it is in view.
        const auto doubleClick = [&](int at, unsigned column) {
            const wxRect cell = velShowCell(list, unsigned(at), column);
            ASSERT_FALSE(cell.IsEmpty());
            velRunFor(600);
            simulator.MouseMove(list->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2));
            velRunFor(100);
            simulator.MouseDblClick();
            EXPECT_TRUE(velRunUntil([&] { return velCellEditor(list) != nullptr; }, 3000))
                << "no editor opened on " << list->GetTextValue(unsigned(at), 0);
        };
        const auto enter = [&] {
            simulator.Char(WXK_RETURN);
            velRunUntil([&] { return velCellEditor(list) == nullptr; }, 3000);
            totals.push_back(sheet->getDebitTotal()->GetLabel() + " / " +
                             sheet->getCreditTotal()->GetLabel());
        };
        // A click on the first row's number, then 2311 typed: the box finds it; Escape.
        const wxRect first = velShowCell(list, 0, velFirstBalanceSheet::numberColumn);
        ASSERT_FALSE(first.IsEmpty());
        clickAt(list->ClientToScreen(first.GetPosition() + first.GetSize() / 2));
        velRunFor(500);
        typeKeys("2311");
        ASSERT_TRUE(velRunUntil([&] { return list->GetSelectedRow() == row; }, 3000))
            << "the box found " << list->GetSelectedRow();
        simulator.Char(WXK_ESCAPE);
        velRunFor(300);
        doubleClick(row, velFirstBalanceSheet::debitColumn);
        typeKeys("3000000");
        enter();
        doubleClick(bank, velFirstBalanceSheet::debitColumn);
        typeKeys("1000000");
        enter();
        // One click on 1013's credit cell, then digits.
        const wxRect credit =
            velShowCell(list, unsigned(capital), velFirstBalanceSheet::creditColumn);
        ASSERT_FALSE(credit.IsEmpty());
        velRunFor(600);
        clickAt(list->ClientToScreen(credit.GetPosition() + credit.GetSize() / 2));
        velRunFor(500);
        typeKeys("4000000");
        EXPECT_EQ(velCellEditorText(list), "4000000");
        enter();
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    EXPECT_EQ(totals, (std::vector<wxString>{shown(3000000) + " / " + shown(0),
                                             shown(4000000) + " / " + shown(0),
                                             shown(4000000) + " / " + shown(4000000)}));
    const std::vector<wxString> lines = {"credit 1013 4000000", "debit 2311 3000000",
                                         "debit 5211 1000000"};
    EXPECT_EQ(openingLines(), lines);
    std::vector<wxString> filed;
    savedText(&filed);
    EXPECT_EQ(filed, lines);
    EXPECT_TRUE(log.records().empty());
}

// The opening's 7 000 000 on 5211, then 2 000 000 of it moved to a new sub-account 52111,
// which a remittance of 50 000 also uses; 52111 deleted: the question says that its lines go
// to 5211. The trial balance then shows one row of the bank, its opening and movements those
// of both; its totals are those of before 52111 with the remittance. The opening-balances
// dialog shows 5211's 5 000 000 and the 2 000 000 moved as one amount; Valider, unchanged or
// changed elsewhere, stores it once. No line is left on 52111, in the document or the file.
// Amounts are typed into the cells, the editors opened by double clicks.
TEST_F(velNewCompanyChart, DeletingASubAccountMovesItsLinesToItsParent)
{
    ASSERT_TRUE(editOpening([&](velFirstBalanceDlg* sheet) {
        wxTextCtrl* date = velTextPart(sheet->getDatePicker());
        ASSERT_NE(date, nullptr);
        clickWindow(date);
        simulator.Char('A', wxMOD_CONTROL);
        simulator.Text("01/01/2024");
        ASSERT_TRUE(velRunUntil([&] { return date->GetValue() == "01/01/2024"; }, 3000));
        typeAmount(sheet, "5211", velFirstBalanceSheet::debitColumn, "7000000");
        typeAmount(sheet, "1013", velFirstBalanceSheet::creditColumn, "7000000");
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    ASSERT_TRUE(frame->changePeriod(wxDateTime(1, wxDateTime::Jan, 2024),
                                    wxDateTime(31, wxDateTime::Dec, 2024)));
    book("Frais", "6318", "5211", "210000");
    const wxString debtor = "SOLDE_DEBITEUR ";
    EXPECT_EQ(trialRowsOf("5211"),
              std::vector<wxString>{debtor + shown(7000000) + " |  | " + shown(210000) + " | " +
                                    debtor + velCToCurrentLocale("6790000")});
    const wxString before = trialTotals();
    EXPECT_EQ(before, shown(7000000) + " / " + shown(7000000) + " | " + shown(210000) + " / " +
                          shown(210000) + " | " + shown(7000000) + " / " + shown(7000000));

    std::vector<wxString> questions;
    const velAnswerModal<wxMessageDialog> yes([&](wxMessageDialog* box) {
        questions.push_back(box->GetMessage());
        return wxID_YES;
    });
    const velAnswerModal<velPlanSetupDialog> adding([&](velPlanSetupDialog* shownEditor) {
        show(shownEditor);
        dialog->SetSize(0, 0, 700, 600);
        velRunFor(300);
        for (const char* number : {"5", "52", "521"})
            tree->Expand(itemOf(number));
        velRunFor(200);
        clickAccount("5211");
        addByHand("52111", "Banque A"); // Yes
        EXPECT_TRUE(itemOf("52111").IsOk());
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(adding);
        hook.AddExpectation(yes);
        frame->clicSetPlanBtn();
    }
    ASSERT_TRUE(editOpening([&](velFirstBalanceDlg* sheet) {
        typeAmount(sheet, "5211", velFirstBalanceSheet::debitColumn, "5000000");
        typeAmount(sheet, "52111", velFirstBalanceSheet::debitColumn, "2000000");
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    ASSERT_EQ(openingLines(), (std::vector<wxString>{"credit 1013 7000000", "debit 5211 5000000",
                                                     "debit 52111 2000000"}));
    book("Remise", "52111", "4111", "50000");

    const velAnswerModal<velPlanSetupDialog> deleting([&](velPlanSetupDialog* shownEditor) {
        show(shownEditor);
        for (const char* number : {"5", "52", "521", "5211"})
            tree->Expand(itemOf(number));
        velRunFor(200);
        rightClickAccount("52111", 2); // Yes
        EXPECT_FALSE(itemOf("52111").IsOk());
        return wxID_OK;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(deleting);
        hook.AddExpectation(yes);
        frame->clicSetPlanBtn();
    }
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1],
              wxS("Le compte 52111 - Banque A est utilisé par 1 ligne(s) des journaux et 1 "
                  "ligne(s) de la balance d'ouverture. Ses lignes passent au compte 5211 \u2013 "
                  "Banques en monnaie nationale. Le supprimer quand même ?"));
    // The moved 2 000 000 joins 5211's 5 000 000 in one line.
    EXPECT_EQ(openingLines(),
              (std::vector<wxString>{"credit 1013 7000000", "debit 5211 7000000"}));
    // One row of the bank: its opening whole, the remittance among its movements.
    EXPECT_TRUE(trialRowsOf("52111").empty());
    EXPECT_EQ(trialRowsOf("5211"),
              std::vector<wxString>{debtor + shown(7000000) + " | " + shown(50000) + " | " +
                                    shown(210000) + " | " + debtor +
                                    velCToCurrentLocale("6840000")});
    // The totals of before 52111, the remittance's 50 000 added to movements and final sides.
    EXPECT_EQ(trialTotals(), shown(7000000) + " / " + shown(7000000) + " | " + shown(260000) +
                                 " / " + shown(260000) + " | " + shown(7050000) + " / " +
                                 shown(7050000));
    std::vector<wxString> filed;
    wxString saved = savedText(&filed);
    EXPECT_FALSE(saved.Contains("52111")) << "a line left on 52111";
    EXPECT_EQ(filed, openingLines());
    EXPECT_TRUE(saved.Contains("number=\"5211\" deleted=\"false\" value=\"50000\""));

    // Valider unchanged: the moved amount added to 5211's, stored once.
    std::vector<wxString> rows;
    ASSERT_TRUE(editOpening([&](velFirstBalanceDlg* sheet) { rows = rowsOf(sheet, "5211"); }));
    EXPECT_EQ(rows, std::vector<wxString>{"5211 | Banques en monnaie nationale | " +
                                          shown(7000000) + " | "});
    EXPECT_EQ(openingLines(),
              (std::vector<wxString>{"credit 1013 7000000", "debit 5211 7000000"}));
    EXPECT_FALSE(savedText(&filed).Contains("52111"));
    EXPECT_EQ(filed, (std::vector<wxString>{"credit 1013 7000000", "debit 5211 7000000"}));

    // Valider with a change elsewhere: the cash's 100 000 against more capital.
    ASSERT_TRUE(editOpening([&](velFirstBalanceDlg* sheet) {
        typeAmount(sheet, "5711", velFirstBalanceSheet::debitColumn, "100000");
        typeAmount(sheet, "1013", velFirstBalanceSheet::creditColumn, "7100000");
    })) << (log.records().empty() ? wxString() : log.records().front().text);
    EXPECT_EQ(openingLines(), (std::vector<wxString>{"credit 1013 7100000", "debit 5211 7000000",
                                                     "debit 5711 100000"}));
    EXPECT_FALSE(savedText(&filed).Contains("52111"));
    EXPECT_EQ(filed, (std::vector<wxString>{"credit 1013 7100000", "debit 5211 7000000",
                                            "debit 5711 100000"}));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}
} // namespace
