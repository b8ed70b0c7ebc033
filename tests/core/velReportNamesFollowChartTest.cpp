// The reports follow every change of the chart: an account renamed in the chart editor, or a
// chart imported, gives the trial balance and the general ledger the new names at once, as a
// posting from scratch would (the demonstration document, exercise 2025).
#include "velAccounting.h"

#include "velAnswerModal.h"
#include "velBalance/velBalance.h"
#include "velChartWindow.h"
#include "velDemonstrationWindow.h"
#include "velDlg/velPlanSetupDialog.h"
#include "velDlg/velSelectPeriodDlg.h"
#include "velGuiWait.h"
#include "velTestXml.h"
#include "veljournal/velJrn.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/treelist.h>
#include <wx/webview.h>

#include <memory>

namespace
{
// The bank account of most entries.
const char* const velBank = "5211";
const char* const velBankName = "Banques en monnaie nationale";

// The name of the account of that number in the element, searched at any depth; "(none)"
// without such an account.
wxString velNameIn(const wxXmlNode* element, const wxString& number)
{
    for (const wxXmlNode* child = element ? element->GetChildren() : nullptr; child;
         child = child->GetNext())
    {
        if (child->GetName() == "compte" && child->GetAttribute("number") == number)
            return child->GetAttribute("name");
        const wxString found = velNameIn(child, number);
        if (found != "(none)")
            return found;
    }
    return "(none)";
}

class velReportNamesFollowChart : public velDemonstrationWindow
{
protected:
    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(module->getJournalPages().empty());
        velJrn* journal = module->getJournalPages()[0];
        frame->showPage(journal, journal->getName(), wxString(), wxNullBitmap);
        velChoosePeriod(wxDateTime(2, wxDateTime::Jan, 2025),
                       wxDateTime(31, wxDateTime::Dec, 2025));
        // The trial balance is shown while the chart changes.
        module->openBal("TB", false);
        ASSERT_TRUE(velRunUntil([&] { return shownBalance().Contains(velBankName); }))
            << shownBalance();
        log.clear();
    }

    wxString shownBalance() const { return module->getBalance()->getWebView()->GetPageText(); }

    /// The element of the data file as the report pages read it.
    std::unique_ptr<wxXmlDocument> data(bool fromScratch)
    {
        if (fromScratch)
            module->initJournal(true);
        module->generate(fromScratch, wxString());
        wxFFile file(module->getDataFile(), "rb");
        wxString text;
        file.ReadAll(&text, wxConvUTF8);
        return velParseXml(text);
    }

    static const wxXmlNode* child(const wxXmlDocument& data, const char* name)
    {
        for (const wxXmlNode* node = data.GetRoot()->GetChildren(); node; node = node->GetNext())
            if (node->GetName() == name)
                return node;
        return nullptr;
    }

    /// The reports after a change of the chart: the bank account is named so in the trial
    /// balance shown, and in the data of the trial balance and the ledger, which are those of
    /// a posting from scratch.
    void expectBankNamed(const wxString& name)
    {
        // The user comes back to the trial balance.
        module->openBal("TB", false);
        EXPECT_TRUE(velRunUntil([&] { return shownBalance().Contains(name); }))
            << shownBalance();
        EXPECT_FALSE(shownBalance().Contains(velBankName));

        const std::unique_ptr<wxXmlDocument> now = data(false);
        ASSERT_NE(child(*now, "balance"), nullptr);
        ASSERT_NE(child(*now, "gl"), nullptr);
        EXPECT_EQ(velNameIn(child(*now, "balance"), velBank), name);
        EXPECT_EQ(velNameIn(child(*now, "gl"), velBank), name);
        const wxString balance = velXmlText(*child(*now, "balance"));
        const wxString ledger = velXmlText(*child(*now, "gl"));
        const std::unique_ptr<wxXmlDocument> scratch = data(true);
        EXPECT_EQ(balance, velXmlText(*child(*scratch, "balance")));
        EXPECT_EQ(ledger, velXmlText(*child(*scratch, "gl")));
        EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    }
};

TEST_F(velReportNamesFollowChart, AnAccountRenamedInTheChartEditorReachesTheReports)
{
    const wxString renamed = wxString::FromUTF8("Banque Sahel Négoce");
    wxTEST_DIALOG(frame->clicSetPlanBtn(),
                  velAnswerModal<velPlanSetupDialog>([&](velPlanSetupDialog* dialog) {
                      auto* list = dynamic_cast<wxTreeListCtrl*>(
                          dialog->FindWindow(velPlanSetupDialog::treeId));
                      velTreeCtrlBase tree(list);
                      const velTreeItem item = velItemOfAccount(tree, velBank);
                      EXPECT_TRUE(item.IsOk());
                      tree.selectItem(item);
                      wxCommandEvent rename(wxEVT_MENU, velPlanSetupDialog::renameId);
                      rename.SetEventObject(dialog);
                      dialog->GetEventHandler()->ProcessEvent(rename);
                      return wxID_OK;
                  }),
                  velAnswerModal<wxTextEntryDialog>([&](wxTextEntryDialog* text) {
                      text->SetValue(renamed);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(frame->getDocument()->IsModified());
    expectBankNamed(renamed);
}

TEST_F(velReportNamesFollowChart, AnImportedChartReachesTheReports)
{
    // The accounts missing from the new chart are named by none: a posting from scratch gives
    // them no name either.
    const wxString file =
        dir.write("plan", "5 Tresorerie\n52 Banques\n521 Banques locales\n"
                          "5211 Banque principale\n");
    wxTEST_DIALOG(frame->clicImportPlanBtn(),
                  velAnswerModal<wxFileDialog>([&](wxFileDialog* dialog) {
                      dialog->SetPath(file);
                      // GTK's chooser takes the file once its folder is read.
                      EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == file; }, 5000))
                          << dialog->GetPath();
                      return wxID_OK;
                  }),
                  velAnswerModal<wxMessageDialog>([](wxMessageDialog*) { return wxID_YES; }));
    EXPECT_TRUE(frame->getDocument()->IsModified());
    expectBankNamed("Banque principale");
}
} // namespace
