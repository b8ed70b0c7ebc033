// The main window's chart of accounts: account trees and permission lists, the import command
// and the printout's preview.
#include "velChartFixtures.h"
#include "velChartWindow.h"
#include "velAccounting.h"
#include "velBalance/velBalance.h"
#include "velGL/velGrandLivreBook.h"
#include "velGuiWait.h"
#include "velTestXml.h"

#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace
{
wxString velItemLine(wxTreeCtrl* ctrl, const wxTreeItemId& item)
{
    return wxString::Format("%s %d %d", ctrl->GetItemText(item),
                            ctrl->GetItemImage(item, wxTreeItemIcon_Normal),
                            ctrl->GetItemImage(item, wxTreeItemIcon_Selected));
}

void velTreeLines(wxTreeCtrl* ctrl, const wxTreeItemId& item, std::vector<wxString>& lines)
{
    lines.push_back(velItemLine(ctrl, item));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = ctrl->GetFirstChild(item, cookie); child.IsOk();
         child = ctrl->GetNextChild(item, cookie))
        velTreeLines(ctrl, child, lines);
}

TEST_F(velChartWindow, AccountTreeShowsTheChartAndSetsThePermissionLists)
{
    velFrame* frame = openChart("<compt num='1' nom='Capitaux'><!-- note -->"
                                "<compt num='10' nom='Capital'><compt num='101' nom='Social'/>"
                                "<autre num='102' nom='Autre'/></compt></compt>"
                                "<autre num='3' nom='Hors plan'/><compt num='2' nom='Immo'/>");
    ASSERT_NE(frame, nullptr);
    // The module's journal pages built their account trees when the document opened.
    EXPECT_TRUE(frame->isDebitPossible("101"));
    auto* ctrl = new wxTreeCtrl(frame, wxID_ANY);
    velTreeCtrlBase tree(ctrl);
    for (int round = 0; round < 2; ++round)
    {
        frame->createAccountsTree(&tree);
        std::vector<wxString> lines;
        velTreeLines(ctrl, ctrl->GetRootItem(), lines);
        EXPECT_EQ(lines, (std::vector<wxString>{
                             wxString::FromUTF8(
                                 "Chart of accounts of SYSCOHADA - Plan comptable général -1 -1"),
                             "1 - Capitaux 0 2", "10 - Capital 0 2", "101 - Social 4 4",
                             "102 - Autre 4 4", "2 - Immo 4 4"}))
            << round;
    }
    ASSERT_NE(ctrl->GetImageList(), nullptr);
    EXPECT_EQ(ctrl->GetImageList()->GetImageCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const wxBitmap image = ctrl->GetImageList()->GetBitmap(i);
        EXPECT_EQ(image.GetSize(), wxSize(16, 16)) << i;
        EXPECT_TRUE(image.ConvertToImage().HasAlpha()) << i;
    }
    for (const char* leaf : {"101", "102", "2", "3"})
    {
        EXPECT_TRUE(frame->isDebitPossible(leaf)) << leaf;
        EXPECT_TRUE(frame->isCreditPossible(leaf)) << leaf;
    }
    for (const char* other : {"1", "10", "1010", ""})
        EXPECT_FALSE(frame->isDebitPossible(other) || frame->isCreditPossible(other)) << other;
    EXPECT_TRUE(log.records().empty());

    frame->createAccountsTree(nullptr);
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{
                                 {wxLOG_Error, wxString::FromUTF8(
                                                   "Erreur n°28b: Arborescence invalide")}}));
}

// The command asks for the file, then whether to replace the chart by
// the file's accounts (No, the default, changes nothing and says nothing). What the reading
// says of the new chart (a parent missing from the file, created) is said once the chart is
// replaced, never over the question; then the accounts in use that the new chart leaves out,
// which the trial balance names after their nearest account.
TEST_F(velChartWindow, ImportCommandAsksForTheFileThenReplacesTheChart)
{
    velFrame* frame = openChart("<compt num='9' nom='Ancien'/>");
    ASSERT_NE(frame, nullptr);
    frame->resertPossibilities();
    ASSERT_TRUE(frame->isDebitPossible("9"));
    auto* balance = new wxXmlNode(wxXML_ELEMENT_NODE, "balance");
    balance->AddAttribute("date", "2025-01-01 00:00:00:000");
    balance->AddAttribute("realisation", "true");
    auto* opening = new wxXmlNode(wxXML_ELEMENT_NODE, "debit");
    opening->AddAttribute("num", "9");
    opening->AddAttribute("solde", "100");
    balance->AddChild(opening);
    document()->getBalancesNode()->AddChild(balance);
    velAccounting* module = frame->getCompta(false);
    ASSERT_NE(module, nullptr);
    module->getGrandLivre()->reset(); // as the opening-balances dialog leaves it
    // A name without a dot: "*.*" would hide it in GTK's selector. 40 is not in the file.
    const wxString file = dir.write("plan", "4 Tiers\n401 Fournisseurs\n");
    // The command as the ribbon runs it; this process shares its display with another test.
    const auto clickImport = [&] { frame->clicImportPlanBtn(); };

    const velAnswerModal<wxFileDialog> cancelled([](wxFileDialog*) { return wxID_CANCEL; });
    wxTEST_DIALOG(clickImport(), cancelled);
    EXPECT_EQ(velOutline(chart()), "9 Ancien\n");
    EXPECT_FALSE(document()->IsModified());

    const velAnswerModal<wxFileDialog> picked([&](wxFileDialog* dialog) {
        EXPECT_EQ(dialog->GetMessage(), "Importation du plan comptable");
        EXPECT_EQ(dialog->GetWildcard(), "Fichier de plan comptable (*)|*");
        EXPECT_TRUE(dialog->HasFlag(wxFD_FILE_MUST_EXIST));
        dialog->SetPath(file);
        // GTK's chooser takes the file once its folder is read.
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == file; }, 5000))
            << dialog->GetPath();
        return wxID_OK;
    });
    for (int answer : {wxID_NO, wxID_YES})
        wxTEST_DIALOG(clickImport(), picked,
                      velAnswerModal<wxMessageDialog>([&](wxMessageDialog* box) {
                          EXPECT_EQ(box->GetMessage(), "Replace the chart of accounts by the 3 "
                                                       "account(s) of the file \"" +
                                                           file + "\"?");
                          EXPECT_TRUE(box->GetMessageDialogStyle() & wxNO_DEFAULT);
                          // Nothing said while the chart is still whole.
                          EXPECT_EQ(log.records(), std::vector<velLogRecord>());
                          EXPECT_EQ(velOutline(chart()), "9 Ancien\n");
                          EXPECT_FALSE(document()->IsModified());
                          return answer;
                      }));
    EXPECT_EQ(velOutline(chart()), wxS("4 Tiers\n  40 Fournisseurs - Ajouté automatiquement\n"
                                       "    401 Fournisseurs\n"));
    EXPECT_TRUE(document()->IsModified());
    EXPECT_TRUE(frame->isDebitPossible("401"));
    EXPECT_FALSE(frame->isCreditPossible("9"));
    const std::vector<velLogRecord> told = log.records();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].level, wxLOG_Warning);
    EXPECT_TRUE(told[0].text.StartsWith(wxS("Le compte 40 n'existe plus"))) << told[0].text;
    EXPECT_EQ(told[1], (velLogRecord{wxLOG_Message,
                                     wxS("Le compte: 40 a été créé automatiquement.")}));
    EXPECT_EQ(told[2],
              (velLogRecord{wxLOG_Message, "These accounts hold lines or opening amounts and are "
                                           "no longer in the chart of accounts: 9. They are named "
                                           "after their nearest account."}));
    // Named after the account it follows in the chart, in the trial balance of the opening's
    // year.
    ASSERT_TRUE(frame->changePeriod(wxDateTime(1, wxDateTime::Jan, 2025),
                                    wxDateTime(31, wxDateTime::Dec, 2025)));
    module->getGrandLivre()->reset();
    module->initJournal(true);
    std::unique_ptr<wxXmlNode> trial(module->getBalance()->toXml(wxString()));
    wxString name = "(no row)";
    for (const wxXmlNode* row = trial->GetChildren(); row; row = row->GetNext())
        if (row->GetAttribute("number") == "9")
            name = row->GetAttribute("name");
    EXPECT_EQ(name, "Tiers") << velXmlText(*trial);
}

TEST_F(velChartWindow, PreviewShowsTheChartInItsOwnFrame)
{
    velFrame* frame = openChart("<compt num='1' nom='Capitaux'><compt num='10' nom='Capital'/>"
                                "</compt><compt num='2' nom='Immobilisations'/>");
    ASSERT_NE(frame, nullptr);
    frame->Show();
    frame->clicPreviewPlanBtn();
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = dynamic_cast<wxPreviewFrame*>(window);
        if (top && top->GetTitle() == wxString::FromUTF8("Aperçu avant impression"))
            preview = top;
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetParent(), frame);
    if (const char* shot = wxGetenv("VEL_SCREENSHOT_PREVIEW"))
    {
        preview->SetSize(900, 700);
        preview->Centre(wxBOTH);
        velRunFor(800);
        wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC);
    }
    preview->Close(true); // as its close button does: the windows it disabled come back
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
