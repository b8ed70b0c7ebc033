// The journal pages of the demonstration document under Xvfb: their tabs and navigation nodes
// follow the journals that come, change name and go; the "Journal" node and the launchers show
// journal pages; a page shows the current period and the chart whenever it is shown; the
// chart's debit and credit hand-over reaches the current page.
#include "velAccounting.h"
#include "velFrameCommand.h"

#include "velAUI/velAuiNotebook.h"
#include "velAnswerModal.h"
#include "velChart.h"
#include "velChartWindow.h"
#include "velDocument.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velListeSaisieDlg.h"
#include "velTestXml.h"
#include "velTreeNode.h"
#include "velTreeBookBase.h"
#include "velTreeCtrlBase.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnModel.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
class velJournalTabsTest : public velDemonstrationWindow
{
protected:
    wxTreeCtrl* tree() const { return dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow()); }

    wxTreeItemId journalNode() const
    {
        wxTreeCtrl* control = tree();
        wxTreeItemIdValue cookie;
        const wxTreeItemId moduleNode = control->GetFirstChild(control->GetRootItem(), cookie);
        return control->GetFirstChild(moduleNode, cookie);
    }

    /// The texts of the nodes under "Journal", each with the page it shows.
    std::vector<std::pair<wxString, wxWindow*>> journalNodes() const
    {
        std::vector<std::pair<wxString, wxWindow*>> nodes;
        wxTreeCtrl* control = tree();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = control->GetFirstChild(journalNode(), cookie); child.IsOk();
             child = control->GetNextChild(journalNode(), cookie))
        {
            const auto* data = dynamic_cast<velTreeBookItemData*>(control->GetItemData(child));
            nodes.emplace_back(control->GetItemText(child), data ? data->getPage() : nullptr);
        }
        return nodes;
    }

    /// Every journal of the book has its page, a tab captioned with its name and a node.
    void expectEveryJournalShown()
    {
        const wxArrayString names = module->getJournal()->getJournalsList(true);
        const std::vector<velJrn*>& pages = module->getJournalPages();
        ASSERT_EQ(pages.size(), names.size());
        const auto nodes = journalNodes();
        ASSERT_EQ(nodes.size(), names.size());
        velAuiNotebook* notebook = frame->getNotebook();
        for (size_t i = 0; i < names.size(); ++i)
        {
            EXPECT_EQ(pages[i]->getName(), names[i]);
            const int tab = notebook->GetPageIndex(pages[i]);
            ASSERT_NE(tab, wxNOT_FOUND) << names[i];
            EXPECT_EQ(notebook->GetPageText(size_t(tab)), names[i]);
            EXPECT_EQ(nodes[i].first, names[i]);
            EXPECT_EQ(nodes[i].second, pages[i]) << names[i];
        }
    }

    velJrn* page(const wxString& name) const
    {
        for (velJrn* each : module->getJournalPages())
            if (each->getName() == name)
                return each;
        return nullptr;
    }

    /// Clicks the page's tab.
    void clickTab(velJrn* shown)
    {
        velAuiNotebook* notebook = frame->getNotebook();
        notebook->SetSelection(size_t(notebook->GetPageIndex(shown)));
        wxTheApp->ProcessPendingEvents();
    }

    /// The id of the ribbon's control of the command.
    int commandId(const char* name) const
    {
        const int found = velCommandId(*frame, name);
        EXPECT_NE(found, 0) << name;
        return found;
    }

    /// The period of the demonstration's year, as the tool panel's pickers set it.
    void choose2025()
    {
        frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025, 23));
        frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
        frame->doDateChanged();
        frame->doStartDateChanged();
    }
};

const wxString velPurchases = wxS("Journal des achats");
const wxString velBank = wxS("Journal de banque");

TEST_F(velJournalTabsTest, TheJournalNodeListsTheEntriesAndTheLaunchersShowJournalPages)
{
    expectEveryJournalShown();
    const size_t tabs = frame->getNotebook()->GetPageCount();
    // The node has no page of its own: it runs the entry list.
    velAnswerModal<velListeSaisieDlg> cancel([](velListeSaisieDlg*) { return int(wxID_CANCEL); });
    wxTEST_DIALOG(tree()->SelectItem(journalNode()), cancel);
    EXPECT_EQ(frame->getNotebook()->GetPageCount(), tabs);

    // The launcher shows the journal shown last, under its own name.
    ASSERT_TRUE(module->showJournal(page(velBank)->getCore()));
    module->openBal("Trial balance", false);
    module->openJrn("Journal", false);
    EXPECT_EQ(frame->getCurrentPage(), page(velBank));
    EXPECT_EQ(frame->getNotebook()->GetPageText(size_t(frame->getNotebook()->GetSelection())),
              velBank);

    // The entry list shows the chosen journal's page.
    velAnswerModal<velListeSaisieDlg> choose([](velListeSaisieDlg* dialog) {
        dialog->getJournalChoice()->SetStringSelection(wxS("Journal de caisse"));
        dialog->getBeginPicker()->SetValue(wxDateTime(1, wxDateTime::Jan, 2025));
        dialog->getEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2025));
        return int(wxID_OK);
    });
    wxTEST_DIALOG(module->listeSaisies(), choose);
    EXPECT_EQ(frame->getCurrentPage(), page(wxS("Journal de caisse")));
    EXPECT_EQ(frame->getNotebook()->GetPageCount(), tabs + 1); // the trial balance's
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

TEST_F(velJournalTabsTest, JournalsAddedRenamedAndDeletedKeepTheirTabsAndNodes)
{
    // Made by an import: its journal is shown at once.
    const wxString path = dir.write("entries.csv",
                                    "2025-03-11;6011;10;D;FA-1;Import;IMP1;Achats importes\n"
                                    "2025-03-11;4011;10;C;FA-1;Import;IMP1;Achats importes\n");
    ASSERT_TRUE(module->importEcritures("velmora", path));
    ASSERT_NE(page("Achats importes"), nullptr);
    expectEveryJournalShown();
    // The new-entry dialog and the entry list find or make journals the same way.
    ASSERT_NE(module->getJrn("Effets"), nullptr);
    expectEveryJournalShown();

    velAnswerModal<wxDialog> rename([](wxDialog* dialog) {
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))->SetValue("Achats importes");
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text"))->SetValue("Achats 2025");
        return int(wxID_OK);
    });
    wxTEST_DIALOG(module->renameJournal(), rename);
    ASSERT_NE(page("Achats 2025"), nullptr);
    expectEveryJournalShown();

    velJrn* doomed = page("Achats 2025");
    wxWindowID doomedId = doomed->GetId();
    velAnswerModal<wxDialog> choose([](wxDialog* dialog) {
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))->SetValue("Achats 2025");
        return int(wxID_OK);
    });
    // No keeps the journal; Yes takes its tab, its node and its window.
    wxTEST_DIALOG(module->deleteJournal(), choose, wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(page("Achats 2025"), doomed);
    wxTEST_DIALOG(module->deleteJournal(), choose, wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(page("Achats 2025"), nullptr);
    EXPECT_EQ(wxWindow::FindWindowById(doomedId, frame->getNotebook()), nullptr);
    expectEveryJournalShown();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Deleting the journal whose node the user chose: the control moves the selection itself,
// here onto "Journal" (a last node has no next one), and that selection opens nothing. The
// user's own choice of "Journal" still opens the entry list.
TEST_F(velJournalTabsTest, TheSelectionThatADeletionMovesOpensNoDialog)
{
    ASSERT_NE(module->getJrn("Essai"), nullptr); // its node comes last under "Journal"
    const wxTreeItemId node = tree()->GetLastChild(journalNode());
    ASSERT_EQ(tree()->GetItemText(node), "Essai");
    tree()->SelectItem(node);
    ASSERT_EQ(frame->getCurrentPage(), page("Essai"));

    velAnswerModal<wxDialog> choose([](wxDialog* dialog) {
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))->SetValue("Essai");
        return int(wxID_OK);
    });
    // Any other dialog, the entry list's included, fails the test.
    wxTEST_DIALOG(
        {
            frame->clicBtn(commandId("DELETE_JOURNAL"));
            wxTheApp->ProcessIdle(); // the control's idle time chooses a node
        },
        choose, wxExpectModal<wxMessageDialog>(wxYES));
    ASSERT_EQ(page("Essai"), nullptr);
    EXPECT_FALSE(tree()->IsSelected(journalNode()));

    velAnswerModal<velListeSaisieDlg> cancel([](velListeSaisieDlg*) { return int(wxID_CANCEL); });
    wxTEST_DIALOG(tree()->SelectItem(journalNode()), cancel);
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

// The journal of management balances is not offered for renaming, and stays the book's one SIG
// journal, also once saved and opened again: its entries are posted once, as SIG entries.
TEST_F(velJournalTabsTest, TheSigJournalKeepsItsNameAndStaysTheOnlyOneOnceSavedAndOpenedAgain)
{
    const wxString renamed = wxS("Significant Management Balances Journal");
    const auto expectOneSigJournal = [&](const char* when) {
        SCOPED_TRACE(when);
        velJournal* book = module->getJournal();
        std::vector<wxString> typed;
        for (velJrnCore* each : book->getPages())
            if (each->getSpecialType() == "sig")
                typed.push_back(each->getName());
        EXPECT_EQ(typed, std::vector<wxString>{renamed});
        velJrnCore* sig = book->getSigJrn();
        ASSERT_NE(sig, nullptr);
        EXPECT_EQ(sig->getName(), renamed);
        // Written, then written again: every SIG entry is posted once, marked as such.
        module->writeSIG();
        module->writeSIG();
        size_t entries = 0;
        for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
            entries += sig->getArticles()[i].hasMouvements() && !sig->getArticles()[i].deleted;
        ASSERT_GT(entries, 0u);
        size_t marked = 0;
        for (const velArticle* entry : book->getPostedArticles())
            marked += entry->sigMark;
        EXPECT_EQ(marked, entries);
    };

    choose2025();
    velAnswerModal<wxDialog> rename([&](wxDialog* dialog) {
        auto* journals = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"));
        EXPECT_EQ(journals->FindString(renamed), wxNOT_FOUND);
        EXPECT_NE(journals->GetCount(), 0u);
        return int(wxID_CANCEL);
    });
    wxTEST_DIALOG(frame->clicBtn(commandId("RENAME_JOURNAL")), rename);
    expectOneSigJournal("not renamed");
    // Saved with a change, so that the save writes the book.
    frame->getDocument()->Modify(true);

    const wxString path = dir.path() + "/renamed.kadu";
    frame->getDocument()->SetFilename(path, false);
    frame->clicBtn(commandId("SAVE"));
    ASSERT_FALSE(frame->getDocument()->IsModified());
    ASSERT_TRUE(manager->CloseDocuments(true));
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    ASSERT_NE(open(path), nullptr);
    frame = velMainFrame();
    ASSERT_NE(frame, nullptr);
    module = frame->getCompta(false);
    ASSERT_NE(module, nullptr);
    choose2025();
    expectOneSigJournal("opened again");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

TEST_F(velJournalTabsTest, APageShowsTheCurrentPeriodAndTheChartWhenItsTabIsClicked)
{
    // Shown before the period moves to the demonstration's year: nothing in today's period.
    velJrn* purchases = page(velPurchases);
    ASSERT_NE(purchases, nullptr);
    module->showJournal(purchases->getCore());
    const size_t emptyRows = purchases->getCore()->getRows().size();

    module->showJournal(page(velBank)->getCore());
    choose2025();
    clickTab(purchases);
    EXPECT_GT(purchases->getCore()->getRows().size(), emptyRows + 5);

    // Every page's chart panel holds the chart.
    for (velJrn* each : module->getJournalPages())
    {
        clickTab(each);
        EXPECT_TRUE(each->getAccountsTree()->getFirstRootChild().IsOk()) << each->getName();
    }
}

TEST_F(velJournalTabsTest, TheChartsDebitAndCreditReachTheCurrentJournalPage)
{
    choose2025();
    module->openBal("Trial balance", false);
    frame->unSelectDebit("6011");
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxS("Erreur n°38b: Impossible d'accéder au journal")});
    log.clear();

    velJrn* purchases = page(velPurchases);
    module->showJournal(purchases->getCore());
    frame->unSelectCredit(wxString()); // nothing to hand over
    velArticle* entry = purchases->getCore()->getDisplayed()[0];
    velCurrentArticle = entry;
    velCurrentMouvement = nullptr;
    const size_t lines = entry->mouvements.GetCount();
    // A chart account that may be debited and is not on the entry yet.
    wxArrayString numbers, names;
    velGetLeafAccounts(frame->getDocument()->getPlanComptableNode(), numbers, names);
    wxString account;
    for (const wxString& number : numbers)
    {
        bool onEntry = false;
        for (size_t i = 0; i < lines; ++i)
            onEntry = onEntry || entry->mouvements[i].getNumber() == number;
        if (!onEntry && number.StartsWith("6") && frame->isDebitPossible(number))
        {
            account = number;
            break;
        }
    }
    ASSERT_FALSE(account.empty());
    velAnswerModal<wxTextEntryDialog> amount([](wxTextEntryDialog* dialog) {
        dialog->SetValue("25");
        return int(wxID_OK);
    });
    wxTEST_DIALOG(frame->unSelectDebit(account), amount);
    ASSERT_EQ(entry->mouvements.GetCount(), lines + 1);
    EXPECT_EQ(entry->mouvements[lines].getNumber(), account);
    EXPECT_EQ(entry->mouvements[lines].type, 0);
    EXPECT_EQ(entry->mouvements[lines].getValue(), "25");
    EXPECT_EQ(log.records(), std::vector<velLogRecord>{});
}

// A page is laid out when first shown: the rows its journal made while it was hidden (here by
// writing the intermediate management balances) are the ones it shows.
TEST_F(velJournalTabsTest, APageFirstShownShowsTheRowsItsJournalMadeWhileHidden)
{
    choose2025();
    velJrn* sig = page(wxS("Significant Management Balances Journal"));
    ASSERT_NE(sig, nullptr);
    ASSERT_EQ(sig->getShownOrder(), 0u);
    module->writeSIG();
    const velArticlePtrArray& rows = sig->getCore()->getRows();
    ASSERT_GT(rows.GetCount(), 1u);

    clickTab(sig);
    ASSERT_GT(sig->getShownOrder(), 0u);
    const velJrnRowTable& viewRows = sig->getModel()->getTable();
    std::vector<const velArticle*> shown;
    for (size_t row = 0; row < viewRows.size(); ++row)
        if (viewRows[row].kind == velJrnRowKind::entry)
            shown.push_back(viewRows[row].entry);
    EXPECT_EQ(shown, std::vector<const velArticle*>(rows.begin(), rows.end()));
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}
// The entries' descriptions of the journal's page as its view shows them, in order.
std::vector<wxString> velShownDescriptions(velJrn& shown)
{
    std::vector<wxString> descriptions;
    const velJrnRowTable& rows = shown.getModel()->getTable();
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].kind == velJrnRowKind::entry && !rows[row].entry->getStoredReference().empty())
            descriptions.push_back(rows[row].entry->getStoredReference());
    return descriptions;
}

// An import that names new journals gives each its tab and node, in the order the file names
// them, as opening a document that holds them does; a page not yet shown has made no window of
// its own, and shows its entries and its two pages when first shown; the save writes them.
TEST_F(velJournalTabsTest, AnImportShowsItsNewJournalsAsOpeningADocumentThatHoldsThem)
{
    choose2025();
    const size_t before = module->getJournalPages().size();
    const wxString path = dir.write("entries.csv",
                                    "2025-03-11;6011;10;D;FA-1;Achat 1;IMP1;Zeta\n"
                                    "2025-03-11;4011;10;C;FA-1;Achat 1;IMP1;Zeta\n"
                                    "2025-03-12;6011;20;D;FA-2;Achat 2;IMP2;Alpha\n"
                                    "2025-03-12;4011;20;C;FA-2;Achat 2;IMP2;Alpha\n"
                                    "2025-03-13;6011;30;D;FA-3;Achat 3;IMP3;Journal des achats\n"
                                    "2025-03-13;4011;30;C;FA-3;Achat 3;IMP3;Journal des achats\n"
                                    "2025-03-14;6011;40;D;FA-4;Achat 4;IMP4;Zeta\n"
                                    "2025-03-14;4011;40;C;FA-4;Achat 4;IMP4;Zeta\n"
                                    "2025-03-15;6011;50;D;FA-5;Achat 5;IMP5;Mu\n"
                                    "2025-03-15;4011;50;C;FA-5;Achat 5;IMP5;Mu\n");
    ASSERT_TRUE(module->importEcritures("velmora", path));
    expectEveryJournalShown();
    const std::vector<velJrn*>& pages = module->getJournalPages();
    ASSERT_EQ(pages.size(), before + 3);
    const std::vector<wxString> added = {"Zeta", "Alpha", "Mu"};
    for (size_t i = 0; i < added.size(); ++i)
    {
        EXPECT_EQ(pages[before + i]->getName(), added[i]);
        EXPECT_TRUE(pages[before + i]->GetChildren().empty()) << added[i];
    }

    velJrn* zeta = page("Zeta");
    clickTab(zeta);
    EXPECT_EQ(velShownDescriptions(*zeta), (std::vector<wxString>{"Achat 1", "Achat 4"}));
    ASSERT_NE(zeta->GetChoiceCtrl(), nullptr);
    EXPECT_TRUE(zeta->GetChoiceCtrl()->IsShown());
    ASSERT_GE(zeta->GetPageCount(), 1u);
    EXPECT_EQ(zeta->GetPageText(0), velTranslate("Edit"));
    EXPECT_EQ(zeta->GetChoiceCtrl()->GetString(0), velTranslate("Edit"));
    EXPECT_EQ(zeta->GetSelection(), 0);
    EXPECT_TRUE(zeta->getDataView()->IsShownOnScreen());
    EXPECT_GT(zeta->getDataView()->GetSize().GetWidth(), 0);

    // Saved with the pages never shown, and opened again: the same journals and entries.
    std::vector<wxString> names;
    for (velJrn* each : pages)
        names.push_back(each->getName());
    const wxString saved = dir.path() + "/Imported.kadu";
    ASSERT_TRUE(frame->getDocument()->OnSaveDocument(saved));
    manager->CloseDocuments(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    ASSERT_NE(open(saved), nullptr);
    frame = velMainFrame();
    ASSERT_NE(frame, nullptr);
    module = frame->getCompta(false);
    ASSERT_NE(module, nullptr);
    choose2025();
    expectEveryJournalShown();
    std::vector<wxString> reopened;
    for (velJrn* each : module->getJournalPages())
        reopened.push_back(each->getName());
    // The journal of management balances that opening adds stands last: the new ones before.
    reopened.resize(std::min(reopened.size(), names.size()));
    EXPECT_EQ(reopened, names);
    const std::vector<std::vector<wxString>> entries = {{"Achat 1", "Achat 4"}, {"Achat 2"},
                                                        {"Achat 5"}};
    for (size_t i = 0; i < added.size(); ++i)
    {
        velJrn* shown = page(added[i]);
        ASSERT_NE(shown, nullptr) << added[i];
        clickTab(shown);
        EXPECT_EQ(velShownDescriptions(*shown), entries[i]) << added[i];
    }
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{});
}

// A document made in one language: its journal of management balances, stored under its French
// name, shows in the interface's language in its tab and its navigation node; the file saved
// keeps the stored name.
class velNewDocumentTabs : public velChartWindow,
                           public testing::WithParamInterface<std::pair<const char*, const char*>>
{
};

TEST_P(velNewDocumentTabs, TheManagementBalancesJournalShowsInTheInterfacesLanguage)
{
    const wxString stored = wxS("Journal des Soldes Significatifs de Gestion");
    const wxString shown = wxString::FromUTF8(GetParam().second);
    velFrame* frame = openInstalled(GetParam().first);
    ASSERT_NE(frame, nullptr);
    frame->Show();
    velAccounting* module = frame->getCompta(false);
    ASSERT_NE(module, nullptr);
    const velJrnCore* sig = module->getSigJrn();
    ASSERT_NE(sig, nullptr);
    velJrn* page = nullptr;
    for (velJrn* each : module->getJournalPages())
        if (each->getCore() == sig)
            page = each;
    ASSERT_NE(page, nullptr);
    velAuiNotebook* notebook = frame->getNotebook();
    const int tab = notebook->GetPageIndex(page);
    ASSERT_NE(tab, wxNOT_FOUND);
    EXPECT_EQ(notebook->GetPageText(size_t(tab)), shown);
    auto* tree = dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    ASSERT_NE(tree, nullptr);
    const wxTreeItemId node = velTreeNode(*tree, shown);
    ASSERT_TRUE(node.IsOk()) << shown;
    const auto* data = dynamic_cast<velTreeBookItemData*>(tree->GetItemData(node));
    EXPECT_EQ(data ? data->getPage() : nullptr, page);
    if (shown != stored)
    {
        EXPECT_FALSE(velTreeNode(*tree, stored).IsOk());
    }

    frame->getDocument()->Modify(true);
    frame->clicBtn(velCommandId(*frame, "SAVE"));
    ASSERT_FALSE(frame->getDocument()->IsModified());
    wxString text;
    ASSERT_TRUE(velReadKaduFile(frame->getDocument()->GetFilename(), text));
    const std::unique_ptr<wxXmlDocument> saved = velParseXml(text);
    ASSERT_TRUE(saved && saved->GetRoot());
    std::vector<wxString> names;
    std::function<void(const wxXmlNode*)> collect = [&](const wxXmlNode* element) {
        for (; element; element = element->GetNext())
        {
            if (element->GetName() == "journal_auxiliaire" &&
                element->GetAttribute("special_type") == "sig")
                names.push_back(element->GetAttribute("nom"));
            collect(element->GetChildren());
        }
    };
    collect(saved->GetRoot());
    EXPECT_EQ(names, (std::vector<wxString>{stored, stored}));
}

INSTANTIATE_TEST_SUITE_P(
    velBothLanguages, velNewDocumentTabs,
    testing::Values(std::make_pair("en_US", "Significant Management Balances Journal"),
                    std::make_pair("fr_FR", "Journal des Soldes Significatifs de Gestion")));
} // namespace
