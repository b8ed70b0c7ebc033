// The accounting module of an opened document under Xvfb: its navigation nodes, its page
// launchers with and without the period step, and the statements data file it writes for its
// pages (rewritten for another filter, reported when it cannot be written).
#include "velAccounting.h"

#include "velAUI/velAuiNotebook.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velAmount.h"
#include "velAnswerModal.h"
#include "velDocument.h"
#include "velDocumentFile.h"
#include "velFrame/velFrame.h"
#include "velGL/velGrandLivreBook.h"
#include "velGlobals.h"
#include "velGuiWait.h"
#include "velInstance.h"
#include "velPeriodDates.h"
#include "velReferentiel.h"
#include "velBalance/velBalance.h"
#include "velBalance/velBalanceAge.h"
#include "velReport/velReport.h"
#include "velReport/velReportingManager.h"
#include "velDemonstrationWindow.h"
#include "velSIG.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrn.h"
#include "velTestEnv.h"
#include "velTestLog.h"
#include "velTestXml.h"
#include "velTranslate.h"
#include "velTreeBookBase.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/msgdlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/combobox.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <unistd.h>

#include <functional>
#include <memory>

namespace
{
// Answers the period dialog: Cancel, or OK after setting its pickers.
velAnswerModal<wxDialog> velExpectPeriod(int answer, wxDateTime begin = wxDateTime(),
                                wxDateTime end = wxDateTime())
{
    // The dates are captured by value because the handler runs later, when wxTEST_DIALOG shows the
    // dialog. A default wxDateTime is invalid, so a picker keeps the dialog's own date unless a
    // date is passed.
    return velAnswerModal<wxDialog>([=](wxDialog* dialog) {
        auto* period = dynamic_cast<velSelectPeriodDlg*>(dialog);
        // A dialog other than the period dialog gets wxID_NONE instead of the requested answer.
        if (!period)
            return int(wxID_NONE);
        if (begin.IsValid())
            period->getBeginPicker()->SetValue(begin);
        if (end.IsValid())
            period->getEndPicker()->SetValue(end);
        return answer;
    });
}

// Answers a journal dialog with OK after choosing the journal and typing the name.
velAnswerModal<wxDialog> velExpectJournal(const wxString& journal, const wxString& name = wxString())
{
    // Each step runs only when its cast finds that kind of dialog or child control. This lets one
    // expectation serve the add, rename and delete dialogs: a wxTextEntryDialog, or a dialog
    // holding children named "comboBox" and "text".
    return velAnswerModal<wxDialog>([=](wxDialog* dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog))
            entry->SetValue(name);
        // No journal given: none chosen, not even the one the dialog proposes.
        if (auto* choice = dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox")))
        {
            if (journal.empty())
                choice->SetSelection(wxNOT_FOUND);
            else
                choice->SetValue(journal);
        }
        if (auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text")))
            text->SetValue(name);
        return int(wxID_OK);
    });
}

// Reads the whole file in binary mode and decodes it as UTF-8. A file that cannot be opened yields
// an empty string, so a content check fails on the comparison rather than stopping the test.
wxString velReadText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

// The demonstration document's module in its main window.
class velModuleTest : public velDemonstrationWindow
{
protected:
    // Null when the tree book holds some other kind of window, which is why callers assert on the
    // result first.
    wxTreeCtrl* tree() const
    {
        return dynamic_cast<wxTreeCtrl*>(frame->getTreeBook()->getWindow());
    }

    /// The page count of the centre notebook, the journals' own tabs aside, and the caption
    /// of its selected tab.
    wxString tabs() const
    {
        velAuiNotebook* notebook = frame->getNotebook();
        const int selection = notebook->GetSelection();
        const size_t journals = module->getJournalPages().size();
        // Journal pages are subtracted before formatting. For example, four notebook pages of
        // which one is a journal page, with "Trial balance" selected, give "3:Trial balance". With
        // no selection the caption part is empty, leaving "3:".
        return wxString::Format("%zu:", notebook->GetPageCount() - journals)
               + (selection == wxNOT_FOUND ? wxString()
                                           : notebook->GetPageText(size_t(selection)));
    }
};

TEST_F(velModuleTest, TheModulesNodesComeInOrderWithTheirIcons)
{
    wxTreeCtrl* control = tree();
    ASSERT_NE(control, nullptr);
    const wxTreeItemId root = control->GetRootItem();
    EXPECT_EQ(control->GetItemText(root), "Norsalis");
    EXPECT_EQ(control->GetChildrenCount(root, false), 1u);
    wxTreeItemIdValue cookie;
    const wxTreeItemId node = control->GetFirstChild(root, cookie);
    EXPECT_EQ(control->GetItemText(node), "Financial Accounting");
    EXPECT_TRUE(control->IsExpanded(node));
    // The map is a local copy. Its size is checked before any lookup, because operator[] adds a
    // key it does not find.
    velImageIndexHashMap images = frame->getImagesMap();
    EXPECT_EQ(images.size(), 15u);
    EXPECT_EQ(control->GetItemImage(node), images["x16vivovovorove"]);

    // A null page marks a node whose item data refers to no page, as the Journal node does here.
    struct Node
    {
        const char* label;
        const char* icon;
        wxWindow* page; // the page the node shows
    } expected[] = {
        {"Journal", "x16journalroot", nullptr},
        {"General ledger", "x16book", module->getGrandLivre()->getWebView()},
        {"Trial balance", "x16balance", module->getBalance()->getWebView()},
        {"Aged Balance", "x16balance", module->getBalanceAge()->getWebView()},
        {"Financial statements", "x16liasse",
         module->getReportingManager()->getStatementsPage()->getWebView()},
    };
    wxTreeItemIdValue childCookie;
    wxTreeItemId child = control->GetFirstChild(node, childCookie);
    // The children are walked in step with the expected table, so a missing node fails the ASSERT.
    // An extra node fails the check on the child left after the loop.
    for (const Node& n : expected)
    {
        ASSERT_TRUE(child.IsOk()) << n.label;
        EXPECT_EQ(control->GetItemText(child), n.label);
        EXPECT_EQ(control->GetItemImage(child), images[n.icon]) << n.label;
        const auto* data = dynamic_cast<velTreeBookItemData*>(control->GetItemData(child));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getModuleName(), "compta-gene");
        EXPECT_EQ(data->getPage(), n.page) << n.label;
        // Building the tree leaves every existing page hidden; only choosing a node later shows
        // one.
        if (n.page)
        {
            EXPECT_FALSE(n.page->IsShown()) << n.label;
        }
        child = control->GetNextChild(node, childCookie);
    }
    EXPECT_FALSE(child.IsOk());

    // Choosing a report node shows its page in one tab captioned with the node's text.
    control->SelectItem(control->GetNextSibling(control->GetFirstChild(node, cookie)));
    // The sibling after the first child is "General ledger", so one tab carries that caption.
    EXPECT_EQ(tabs(), "1:General ledger");
}

TEST_F(velModuleTest, TheLedgerOpensInOneTabAndThePeriodStepCanBeCancelled)
{
    // With false, the period dialog is skipped and the page opens at once under the given caption.
    module->openGL("Grand Ledger", false);
    EXPECT_EQ(tabs(), "1:Grand Ledger");
    // Kept so the Cancel case can show that the user's dates were left as they were.
    const wxDateTime startBefore = velUserStartDate();
    const wxDateTime limitBefore = velUserLimitDate();

    // Cancel leaves the open tab, its caption and both user dates unchanged.
    wxTEST_DIALOG(module->openGL("General ledger", true), velExpectPeriod(wxID_CANCEL));
    EXPECT_EQ(tabs(), "1:Grand Ledger");
    EXPECT_EQ(velUserStartDate(), startBefore);
    EXPECT_EQ(velUserLimitDate(), limitBefore);

    const wxDateTime begin(1, wxDateTime::Feb, 2025);
    const wxDateTime end(30, wxDateTime::Jun, 2025);
    wxTEST_DIALOG(module->openGL("General ledger", true), velExpectPeriod(wxID_OK, begin, end));
    // After OK, the same single tab is re-captioned rather than a second one added. The user dates
    // take the pickers' 1 February and 30 June, and the current exercise becomes the year of those
    // dates, "2025".
    EXPECT_EQ(tabs(), "1:General ledger");
    EXPECT_EQ(velUserStartDate(), begin);
    EXPECT_EQ(velUserLimitDate(), end);
    EXPECT_EQ(velCurrentExercise(), "2025");

    // Another report page takes a tab of its own.
    module->openBal("Trial balance", false);
    // The count rises from 1 to 2, and the newest tab is the selected one.
    EXPECT_EQ(tabs(), "2:Trial balance");
}

TEST_F(velModuleTest, TheDataFileFollowsTheFilterAndIsRewrittenWhenItChanges)
{
    velGrandLivreBook* ledger = module->getGrandLivre();
    int loads = 0; // of the page's own file
    // Matches the ledger's own data file name, which carries the process id and the host tag.
    // Loads of any other URL are left uncounted.
    const wxString pageFile =
        wxString::Format("norsalis-module-test.%ld.%s.gl-", long(getpid()), velHostTag());
    // Bound before the page is opened, so the first load is counted. Skip lets the web view's own
    // handlers still receive the event.
    ledger->getWebView()->Bind(wxEVT_WEBVIEW_LOADED, [&](wxWebViewEvent& event) {
        if (event.GetURL().Contains(pageFile))
            ++loads;
        event.Skip();
    });
    module->openGL("Grand Ledger", false);
    // velRunUntil processes events until the condition holds. The ASSERT ends the test if it never
    // does.
    ASSERT_TRUE(velRunUntil([&] { return loads == 1; }));
    // The page reads data of its own, the ledger alone.
    const wxString data = ledger->getDataFile();
    ASSERT_FALSE(data.empty());
    // The ledger writes to a file separate from the module's statements data file.
    EXPECT_NE(data, module->getDataFile());
    const wxString all = velReadText(data);
    EXPECT_TRUE(all.Contains("<gl>")) << all.Left(500);
    // None of the other reports' sections are written into the ledger's file.
    for (const char* part : {"<balance", "<references", "<immobilisations>", "<amortissements>",
                             "<cessions>"})
        EXPECT_FALSE(all.Contains(part)) << part;

    // Shown again with nothing changed: nothing is written or loaded.
    ledger->refreshIfStale();
    // Gives any pending write or reload time to happen before the count is checked.
    velRunFor(300);
    EXPECT_EQ(loads, 1);

    // A search keeps the matching accounts; clearing it rewrites the file and reloads.
    ledger->update("2441");
    // The filtered file keeps account 2441, drops 5211, and records the filter as an attribute.
    ASSERT_TRUE(velRunUntil([&] { return loads == 2; }));
    const wxString filtered = velReadText(data);
    EXPECT_TRUE(filtered.Contains("number=\"2441\""));
    EXPECT_FALSE(filtered.Contains("number=\"5211\""));
    EXPECT_TRUE(filtered.Contains("accountFilter=\"2441\""));
    // Narrowing on the field with an empty text clears the search. The file is rewritten, reloaded
    // a third time, and must match the unfiltered text exactly.
    ledger->narrow(wxString(), velNarrowing::Field);
    ASSERT_TRUE(velRunUntil([&] { return loads == 3; }));
    EXPECT_EQ(velReadText(data), all);
}

TEST_F(velModuleTest, ADataFileThatCannotBeWrittenIsReportedAndTriedAgain)
{
    const wxString data = module->getDataFile();
    // A directory under the data file's name makes the write fail, while the path stays the same.
    ASSERT_TRUE(wxRemoveFile(data));
    ASSERT_TRUE(wxMkdir(data));
    // Cleared so the single error below is the only one counted.
    log.clear();
    module->setShouldUpdate();
    EXPECT_FALSE(module->generate(false, wxString()));
    // The error message is the French one and names the full path.
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxString::FromUTF8("Impossible d'écrire dans le fichier \"")
                                    + data + "\"."});
    // The failure leaves the data marked out of date, so the next generate writes again. Once the
    // directory is gone, that write succeeds and produces the XBRL content.
    EXPECT_TRUE(module->isDataOutOfDate());
    ASSERT_TRUE(wxRmdir(data));
    EXPECT_TRUE(module->generate(false, wxString()));
    EXPECT_FALSE(module->isDataOutOfDate());
    EXPECT_TRUE(velReadText(data).Contains("<xbrl"));
}

TEST_F(velModuleTest, TheStylesheetCopyReadsTheModulesDataFile)
{
    const wxString style = velReadText(module->getStyleFile());
    // The module's copy of the stylesheet no longer names "export.xml" but is still an XSL
    // stylesheet.
    EXPECT_FALSE(style.Contains("export.xml"));
    EXPECT_TRUE(style.Contains("<xsl:stylesheet"));
    const wxString styleName = wxFileName(module->getStyleFile()).GetFullName();
    // The instruction names the style by its bare file name, which an XML processor resolves
    // against the directory of the file that carries the instruction.
    EXPECT_EQ(module->getStylesheetInstruction(),
              "<?xml-stylesheet href=\"" + styleName + "\" type=\"text/xsl\"?>");
    // Both temporary files start with this per-process, per-host prefix, followed by "style-" or
    // "data-".
    const wxString own = wxString::Format("tmp.norsalis-module-test.%ld.%s.", long(getpid()),
                                          velHostTag());
    EXPECT_TRUE(styleName.StartsWith(own + "style-")) << styleName;
    EXPECT_TRUE(wxFileName(module->getDataFile()).GetFullName().StartsWith(own + "data-"))
        << module->getDataFile();
}
TEST_F(velModuleTest, JournalDialogsChangeTheBookOnlyWhenAJournalAndANameAreGiven)
{
    const wxArrayString before = module->getJournal()->getJournalsList(true);
    ASSERT_NE(before.Index(wxString::FromUTF8("Journal de banque")), wxNOT_FOUND);

    // A chosen journal without a new name, then no journal chosen: nothing changes.
    wxTEST_DIALOG(module->renameJournal(), velExpectJournal(wxS("Journal de banque")));
    wxTEST_DIALOG(module->deleteJournal(), velExpectJournal(wxString()));
    EXPECT_EQ(module->getJournal()->getJournalsList(true), before);

    // With both a journal and a new name, the old name disappears and the new one appears.
    wxTEST_DIALOG(module->renameJournal(),
                  velExpectJournal(wxS("Journal de banque"), wxS("Banque SGBS")));
    wxArrayString renamed = module->getJournal()->getJournalsList(true);
    EXPECT_EQ(renamed.Index(wxString::FromUTF8("Journal de banque")), wxNOT_FOUND);
    EXPECT_NE(renamed.Index("Banque SGBS"), wxNOT_FOUND);

    // Adding needs only a name, so no journal is chosen.
    wxTEST_DIALOG(module->addJournal(), velExpectJournal(wxString(), wxS("Journal des effets")));
    EXPECT_NE(module->getJournal()->getJournalsList(true).Index("Journal des effets"),
              wxNOT_FOUND);
    // A name that no document can hold is refused.
    const wxArrayString named = module->getJournal()->getJournalsList(true);
    // Cleared so the two refusals below are the only messages counted, one for the add and one for
    // the rename.
    log.clear();
    wxTEST_DIALOG(module->addJournal(), velExpectJournal(wxString(), "Effets\x1B"));
    wxTEST_DIALOG(module->renameJournal(), velExpectJournal("Banque SGBS", "SGBS\x1B"));
    EXPECT_EQ(module->getJournal()->getJournalsList(true), named);
    EXPECT_EQ(log.texts(wxLOG_Message).size(), 2u);
    // The journal added earlier still has its page after the refused calls.
    EXPECT_NE(module->getJrn("Journal des effets"), nullptr);

    // The launcher shows a journal's own page, under its name, in no tab of its own.
    module->openJrn("Journal", false);
    // A second call adds no tab either. The count stays at 0 because journal pages are subtracted,
    // and the selected page is a velJrn whose name is the caption.
    module->openJrn("Journal", false);
    auto* shown = dynamic_cast<velJrn*>(frame->getCurrentPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(tabs(), "0:" + shown->getName());
}

TEST_F(velModuleTest, TheDemonstrationOpensWithoutAMessage)
{
    // The default demonstration document opens with no message, unlike the early-entries document
    // below.
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{});
}

// A document whose entries were stored before the opening balance of 1 January 2025, some at
// midnight of that very day (before the balance's hour), opened in each language.
class velEarlyEntriesTest : public velDemonstrationWindow,
                            public testing::WithParamInterface<const char*>
{
protected:
    wxString interfaceLanguage() const override { return GetParam(); }
    // No by default; the Yes variant overrides this.
    virtual int answer() const { return wxID_NO; }
    // Text of the message shown while opening, kept for the tests.
    wxString question;
    // Whether that message was shown with wxNO_DEFAULT, meaning No is its default button.
    bool noDefault = false;

    velDocument* openDocument(const wxString& path) override
    {
        velDocument* opened = nullptr;
        // The open must show a wxMessageDialog. Its text and style are recorded before answer()
        // decides the reply.
        wxTEST_DIALOG(opened = open(path),
                      velAnswerModal<wxMessageDialog>([&](wxMessageDialog* dialog) {
                          question = dialog->GetMessage();
                          noDefault = (dialog->GetMessageDialogStyle() & wxNO_DEFAULT) != 0;
                          return answer();
                      }));
        return opened;
    }

    wxString documentPath() override
    {
        // Each entry debits 6011 and credits 5211 by 100, is recorded at 09:00 on 1 January 2025,
        // and carries the given value date and deletion flag.
        const auto entry = [](const char* valueDate, const char* reference, const char* deleted) {
            return wxString::Format(
                "<article label='' reference='%s' lettrage='' deleted='%s'"
                " recordDate='2025-01-01 09:00:00:000' valueDate='%s' validated='true'"
                " expanded='false'>"
                "<mouvement label='' reference='' lettrage='' echeance='' type='debit'"
                " number='6011' deleted='false' value='100'/>"
                "<mouvement label='' reference='' lettrage='' echeance='' type='credit'"
                " number='5211' deleted='false' value='100'/></article>",
                reference, deleted, valueDate);
        };
        const auto journal = [](const char* name, const wxString& entries) {
            return wxString::Format("<journal_auxiliaire budget='false' id='' deleted='false'"
                                    " nom='%s' special_type=''>",
                                    name) +
                   entries + "</journal_auxiliaire>";
        };
        // Six entries over two journals. Three sit at midnight of 1 January: "Stored at midnight",
        // "Also at midnight", and "Deleted", which is flagged deleted. "At the balance" is at
        // 23:00 that day, "Later" on 10 January, and "The day before" on 15 December 2024. The
        // realised balance is dated midnight of 1 January.
        const wxString xml =
            "<?xml version='1.0' encoding='UTF-8'?>\n<velmora><exercice plan='SYSCOHADA_CG'"
            " model='SYSCOHADA_SN' designation_entreprise='Atelier' addresse=''"
            " numero_identification=''><plan_comptable><compt num='1013' nom='Capital'/>"
            "<compt num='5211' nom='Banque'/><compt num='6011' nom='Achats'/></plan_comptable>"
            "<livre_journal>" +
            journal("Banque",
                    entry("2025-01-01 00:00:00:000", "Stored at midnight", "false") +
                        entry("2025-01-01 23:00:00:000", "At the balance", "false") +
                        entry("2025-01-01 00:00:00:000", "Deleted", "true") +
                        entry("2025-01-10 00:00:00:000", "Later", "false")) +
            journal("Achats", entry("2025-01-01 00:00:00:000", "Also at midnight", "false") +
                                  entry("2024-12-15 00:00:00:000", "The day before", "false")) +
            "</livre_journal><balances><balance date='2025-01-01 00:00:00:000'"
            " realisation='true'><debit num='5211' solde='1000'/>"
            "<credit num='1013' solde='1000'/></balance>"
            "<balance date='2025-01-01 00:00:00:000' realisation='false'/></balances>"
            "<instances/></exercice></velmora>\n";
        // Written into the fixture's temporary directory, so each test has a fresh copy.
        const wxString path = dir.path() + "/Atelier.kadu";
        // EXPECT rather than ASSERT, because the path must still be returned to the fixture.
        EXPECT_TRUE(velWriteDocumentText(xml, path));
        return path;
    }
};

TEST_P(velEarlyEntriesTest, OpeningNamesHowManyEntriesTheLedgerLeavesOut)
{
    // The two of the balance's day stored at midnight are offered; No (the default) keeps
    // them where they are.
    EXPECT_EQ(question, velPlaceAfterOpeningQuestion(2, wxDateTime(1, wxDateTime::Jan, 2025)));
    EXPECT_TRUE(noDefault);
    // Three, the deleted entry and the one at the balance's own moment aside.
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{velBeforeOpeningMessage(3)});
    // The count itself must appear in the message in every language.
    EXPECT_NE(velBeforeOpeningMessage(3).Find("3"), wxNOT_FOUND);
    // Answering No leaves the document unmodified.
    EXPECT_FALSE(frame->getDocument()->IsModified());
}

// Yes places the two entries of the balance's day just after it: they count, the one of the
// day before stays out, and the document waits for its next save.
class velEarlyEntriesPlacedTest : public velEarlyEntriesTest
{
protected:
    int answer() const override { return wxID_YES; }
};

TEST_P(velEarlyEntriesPlacedTest, TheEntriesOfTheBalancesDayCount)
{
    // Only "The day before" is still counted before the balance.
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{velBeforeOpeningMessage(1)});
    EXPECT_EQ(module->getJournal()->countPostedBefore(module->firstBalanceDate()), 1u);
    size_t placed = 0;
    // The two references containing "midnight" now carry the first balance date as their value
    // date.
    for (const velArticle* entry : module->getJournal()->getPostedArticles())
        if (entry->getStoredReference().Contains("midnight"))
        {
            EXPECT_EQ(entry->valueDate, module->firstBalanceDate());
            ++placed;
        }
    EXPECT_EQ(placed, 2u);
    // Placing the entries modified the document, which now waits to be saved.
    EXPECT_TRUE(frame->getDocument()->IsModified());
}

// Each fixture runs once per interface language, and the test names end in the parameter index.
INSTANTIATE_TEST_SUITE_P(Languages, velEarlyEntriesPlacedTest, testing::Values("en_US", "fr_FR"));

INSTANTIATE_TEST_SUITE_P(Languages, velEarlyEntriesTest, testing::Values("en_US", "fr_FR"));

TEST(velAnnexCaptionTest, CodeDashAndTheNameWithOnlyItsFirstLetterUpperCase)
{
    struct Case
    {
        const char* code;
        const char* name;
        const char* caption;
    } cases[] = {
        {"A1", "tableau des immobilisations", "A1 - Tableau des immobilisations"},
        {"A9", "ETAT ANNEXE", "A9 - Etat annexe"},
        {"A2", "", "A2 - "},
        {"", "bilan", " - Bilan"},
    };
    // Code, " - ", then the name with only its first letter upper case. An empty name leaves "A2 -
    // " and an empty code gives " - Bilan".
    for (const Case& c : cases)
        EXPECT_EQ(velAnnexCaption(c.code, wxString::FromUTF8(c.name)), wxString::FromUTF8(c.caption));
}

TEST_F(velModuleTest, TheAnnexesStandUnderTheStatementsInTableOrderAndShowTheirPage)
{
    wxTreeCtrl* control = tree();
    ASSERT_NE(control, nullptr);
    // The statements page keeps the id of its own tree node, which is how the node is found here.
    const wxTreeItemId statements =
        module->getReportingManager()->getStatementsPage()->getTreeItem().m_treeItem;
    ASSERT_TRUE(statements.IsOk());
    EXPECT_EQ(control->GetItemText(statements), "Financial statements");
    // The three statements come first, then annexes A1 to A3, captioned in the interface language.
    const char* expected[] = {"BILAN - Balance sheet", "RESULTAT - Income statement",
                              "TAFIRE - Financial table of resources and uses",
                              "A1 - Fixed assets", "A2 - Depreciation",
                              "A3 - Gains and losses on disposals"};
    wxTreeItemIdValue cookie;
    wxTreeItemId child = control->GetFirstChild(statements, cookie);
    wxTreeItemId fixedAssets;
    for (const char* caption : expected)
    {
        ASSERT_TRUE(child.IsOk()) << caption;
        EXPECT_EQ(control->GetItemText(child), caption);
        const auto* data = dynamic_cast<velTreeBookItemData*>(control->GetItemData(child));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->getModuleName(), "compta-gene");
        // Every statement and annex node refers to the one statements web view.
        EXPECT_EQ(data->getPage(), module->getReportingManager()->getStatementsPage()->getWebView());
        if (wxString(caption).StartsWith("A1"))
            fixedAssets = child;
        child = control->GetNextChild(statements, cookie);
    }
    EXPECT_FALSE(child.IsOk());
    control->SelectItem(fixedAssets);
    // Choosing the annex opens that shared page in one tab captioned with the node's text.
    EXPECT_EQ(tabs(), "1:A1 - Fixed assets");
}

TEST_F(velModuleTest, AModelCodeWithoutAnnexesIsReportedComparedCaseSensitively)
{
    // The code is named as it stands, "%" included.
    for (const char* code : {"syscohada_sn", "sn%s%s%s%s"})
    {
        // Replaces the current system for this pass of the loop. "syscohada_sn" differs from the
        // document's "SYSCOHADA_SN" only in case, so any case-insensitive lookup would wrongly
        // find its annexes.
        velValueScope<velSystem> system{velCurrentSystem, velSystem("SYSCOHADA_CG", code)};
        log.clear();
        EXPECT_FALSE(module->getReportingManager()->initialize());
        const std::vector<wxString> expected = {"E457 Cannot initialize reportings for: " +
                                                wxString(code)};
        // Exactly one error is logged, with the code copied verbatim; "%s" is not expanded.
        EXPECT_EQ(log.texts(wxLOG_Error), expected);
    }
}

// The sum of the final balances of the ledger's accounts under the prefix, debit positive.
double velBalanceOf(velAccounting& module, const char* prefix)
{
    return module.getSoldeByPrefix(prefix, wxArrayString());
}

TEST_F(velModuleTest, ASigRunClosesTheYearIntoTheResultAndGivesTheWorkingDateBack)
{
    frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025));
    // Applies the new working date to the document before the balances are read.
    frame->doDateChanged();
    const wxDateTime working = velUserLimitDate();
    // Net result of classes 6, 7 and 8 before closing. It must be non-zero, or the closing checks
    // below would prove nothing.
    const double result = velBalanceOf(*module, "6") + velBalanceOf(*module, "7") +
                          velBalanceOf(*module, "8");
    ASSERT_NE(result, 0.0);
    log.clear();
    module->writeSIG();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    // The working limit date is the same after the run as before it.
    EXPECT_EQ(velUserLimitDate(), working);

    velJrnCore* sig = module->getSigJrn();
    ASSERT_NE(sig, nullptr);
    // The page offers an empty input entry besides the SIG entries.
    const auto written = [sig] {
        size_t count = 0;
        for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
            count += sig->getArticles()[i].hasMouvements() ? 1 : 0;
        return count;
    };
    ASSERT_GT(written(), 0u);
    for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
    {
        // Each written SIG entry carries a label and the SIG mark, and is dated in 2025.
        const velArticle& entry = sig->getArticles()[i];
        if (!entry.hasMouvements())
            continue;
        EXPECT_FALSE(entry.getLabel().empty());
        EXPECT_TRUE(entry.sigMark);
        EXPECT_EQ(entry.valueDate.GetYear(), 2025) << entry.getLabel();
    }
    for (const char* number : {"6", "7", "8", "132", "133", "134", "135", "136", "137", "138"})
        EXPECT_NEAR(velBalanceOf(*module, number), 0.0, 1e-6) << number;
    // After closing, the result moves into 131 and 139 together, and classes 6 to 8 and 132 to 138
    // are zeroed.
    EXPECT_NEAR(velBalanceOf(*module, "131") + velBalanceOf(*module, "139"), result, 1e-6);
    EXPECT_NEAR(velBalanceOf(*module, ""), 0.0, 1e-6); // the ledger still foots

    // The complete years only, but a year already closed keeps its closing and its day: run
    // from within 2025, 2025's closing is rebuilt to its 31 December, not dropped.
    const size_t closed = written();
    frame->setDate(wxDateTime(15, wxDateTime::Jun, 2025));
    frame->doDateChanged();
    module->clearSIG();
    EXPECT_EQ(written(), closed);
    for (size_t i = 0; i < sig->getArticles().GetCount(); ++i)
        if (sig->getArticles()[i].hasMouvements())
            EXPECT_TRUE(sig->getArticles()[i].valueDate.IsSameDate(
                wxDateTime(31, wxDateTime::Dec, 2025)));
    // The limit date stays at the new mid-year working date.
    EXPECT_EQ(velUserLimitDate(), wxDateTime(15, wxDateTime::Jun, 2025));
    EXPECT_NE(velBalanceOf(*module, "6"), 0.0); // the book is posted at the working date again
}

// The demonstration document's ledger, trial balance and aged balance over 2025, rendered in
// each language of the model: the texts and figures read back from the pages.
struct velDemoLanguage
{
    // Interface language code.
    const char* code;
    // Process locale name, set for the whole test.
    const char* locale;
    // The remaining fields are texts each page must show in that language.
    const char* ledgerTitle;
    const char* balanceTitle;
    const char* agedTitle;
    const char* december;
};

class velDemoPages : public velModuleTest, public testing::WithParamInterface<velDemoLanguage>
{
protected:
    // Held by pointer so it can be created before the window is built in SetUp and destroyed only
    // after the window is torn down.
    std::unique_ptr<velLocaleScope> locale;

    wxString interfaceLanguage() const override { return GetParam().code; }

    void SetUp() override
    {
        // An uninstalled locale fails here, before the window is built.
        locale = std::make_unique<velLocaleScope>(GetParam().locale);
        ASSERT_TRUE(locale->ok());
        velModuleTest::SetUp();
    }

    void TearDown() override
    {
        velModuleTest::TearDown();
        // Reset after the base TearDown, so the window closes under the same locale it opened in.
        locale.reset();
    }

    /// Waits until the page shows every text.
    static ::testing::AssertionResult shows(velReportBase& page,
                                            std::initializer_list<wxString> texts)
    {
        wxWebView* view = page.getWebView();
        // The page text is re-read on each pass, and every expected text must be present at once.
        const auto all = [&] {
            const wxString text = view->GetPageText();
            for (const wxString& t : texts)
                if (!text.Contains(t))
                    return false;
            return true;
        };
        if (velRunUntil(all))
            return ::testing::AssertionSuccess();
        // On failure the whole page text is reported, to show what the page held instead.
        return ::testing::AssertionFailure() << "the page shows: " << view->GetPageText();
    }

    /// The text of the page's element of that id, read through the page's title.
    static wxString cell(velReportBase& page, const char* id)
    {
        wxWebView* view = page.getWebView();
        // The element's text is passed back through the document title.
        view->RunScript(wxString::Format(
            "document.title = 'cell:' + document.getElementById('%s').textContent", id));
        // Waits, with a limit of 5000, until the title carries the "cell:" prefix.
        velRunUntil([&] { return view->GetCurrentTitle().StartsWith("cell:"); }, 5000);
        // Only the first colon is cut, so a value of "1:2" comes back from a title of "cell:1:2"
        // as "1:2".
        return view->GetCurrentTitle().AfterFirst(':');
    }
};

TEST_P(velDemoPages, ShowTheYearsLedgerBalanceAndAgedBalance)
{
    // The year 2025 of the demonstration document, from the day after its opening balance.
    frame->setStartDate(wxDateTime(2, wxDateTime::Jan, 2025));
    frame->doStartDateChanged();
    frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025));
    frame->doDateChanged();
    // Neither date change may produce a warning.
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());

    module->openGL("GL", false);
    EXPECT_TRUE(shows(*module->getGrandLivre(),
                      {wxString::FromUTF8(GetParam().ledgerTitle), wxS("Sahel Négoce SARL"),
                       wxS("Banques en monnaie nationale"), wxS("Achat de marchandises")}));

    module->openBal("BAL", false);
    velBalance& balance = *module->getBalance();
    EXPECT_TRUE(shows(balance, {wxString::FromUTF8(GetParam().balanceTitle),
                                wxS("Capital souscrit, appelé, versé, non amorti")}));
    // Every debit of the year's 147 entries, as the locale writes it.
    const wxString debits = velDoubleToCurrentLocale(188404000.0);
    // Both totals are read from the balance page's cells and compared with the same locale text.
    EXPECT_EQ(cell(balance, "totalMouvementDebit"), debits);
    EXPECT_EQ(cell(balance, "totalMouvementCredit"), debits);

    module->openBalAge("AGE", false);
    EXPECT_TRUE(shows(*module->getBalanceAge(),
                      {wxString::FromUTF8(GetParam().agedTitle),
                       wxString::FromUTF8(GetParam().december), wxS("Caisse en monnaie nationale")}));
    // Three report tabs, with the last one opened, "AGE", selected.
    EXPECT_EQ(tabs(), "3:AGE");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, velDemoPages,
    testing::Values(velDemoLanguage{"fr_FR", "fr_FR.UTF-8", "Grand livre", "Balance générale",
                                    "Balance âgée", "décembre"},
                    velDemoLanguage{"en_US", "en_US.UTF-8", "General ledger", "Trial balance",
                                    "Aged balance", "December"}),
    [](const testing::TestParamInfo<velDemoLanguage>& param) {
        // Each test is named after its language code, for example ".../fr_FR".
        return std::string(param.param.code);
    });
} // namespace
