// The chart-of-accounts editor, opened by the main window's command and driven in its modal
// run through the toolkit's modal-dialog hooks.
#include "velChartFixtures.h"
#include "velChartWindow.h"
#include "velDlg/velPlanSetupDialog.h"
#include "velGuiWait.h"

#include <wx/msgdlg.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/treelist.h>
#include <wx/utils.h>

namespace
{
const char* const velEditorChart =
    "<compt num='6' nom='Charges'><compt num='60' nom='Achats'>"
    "<compt num='601' nom='Marchandises'/><compt num='605' nom='Autres achats'/>"
    "</compt></compt>";

// The editor's controls, found as a user finds them.
struct velEditor
{
    // Initialises members in their declared order, so treeList is already set when tree wraps it;
    // each dynamic_cast leaves a null pointer if the window found is of another type, and the
    // number list is looked up by its window name rather than by an id.
    explicit velEditor(velPlanSetupDialog* editor)
        : dialog(editor),
          treeList(dynamic_cast<wxTreeListCtrl*>(editor->FindWindow(velPlanSetupDialog::treeId))),
          tree(treeList),
          choice(dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("choice", editor))),
          label(dynamic_cast<wxTextCtrl*>(editor->FindWindow(velPlanSetupDialog::labelId)))
    {
    }

    // Selecting from code does not run the dialog's own selection update here, so
    // updateAccountList is called to refill the number list for the new selection; the ASSERT only
    // leaves this helper, not the calling test.
    void select(const wxString& number)
    {
        const velTreeItem item = velItemOfAccount(tree, number);
        ASSERT_TRUE(item.IsOk()) << number;
        tree.selectItem(item);
        dialog->updateAccountList();
    }

    // Sends the event through the dialog's own handler, as a button click or menu pick would, and
    // runs it synchronously; any modal question the handler opens is answered by the next answer
    // given to wxTEST_DIALOG.
    void command(wxEventType type, int id)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(event);
    }

    // Lists only the direct children, in the tree's order, which is the order items were inserted
    // rather than the order of their numbers.
    wxArrayString children(const wxString& number)
    {
        wxArrayString texts;
        const wxTreeListItem parent = velItemOfAccount(tree, number).m_treeListItem;
        for (wxTreeListItem child = treeList->GetFirstChild(parent); child.IsOk();
             child = treeList->GetNextSibling(child))
            texts.Add(treeList->GetItemText(child));
        return texts;
    }

    velPlanSetupDialog* dialog;
    wxTreeListCtrl* treeList;
    velTreeCtrlBase tree;
    wxChoice* choice;
    wxTextCtrl* label;
};

using velEditorAnswer = velAnswerModal<velPlanSetupDialog>;
using velTextAnswer = velAnswerModal<wxTextEntryDialog>;

TEST_F(velChartWindow, EditorAddsAnAccountAtItsPlace)
{
    // The chart has class 6, its account 60, and 60's sub-accounts 601 and 605, so the numbers
    // still free under 60 are 600, 602 to 604 and 606 to 609.
    velFrame* frame = openChart(velEditorChart);
    ASSERT_NE(frame, nullptr);
    wxTEST_DIALOG(frame->clicSetPlanBtn(), velEditorAnswer([&](velPlanSetupDialog* dialog) {
                      velEditor editor(dialog);
                      EXPECT_EQ(dialog->GetTitle(), "Setup Chart Of Accounts");
                      // Without a number, then without a label, nothing is added.
                      editor.select("60");
                      editor.command(wxEVT_BUTTON, velPlanSetupDialog::addId);
                      editor.choice->SetStringSelection("603");
                      editor.command(wxEVT_BUTTON, velPlanSetupDialog::addId);
                      EXPECT_EQ(log.records(),
                                (std::vector<velLogRecord>{
                                    {wxLOG_Message,
                                     wxString::FromUTF8(
                                         "Impossible de créer un compte sans numéro. Veillez "
                                         "choisir le numéro du compte dans la liste puis "
                                         "cliquez sur ajouter.")},
                                    {wxLOG_Error,
                                     wxString::FromUTF8(
                                         "Erreur: Impossible de créer un compte sans intitullé. "
                                         "Veillez devez saisir l'intitulé du compte puis "
                                         "cliquez sur ajouter.")}}));
                      EXPECT_FALSE(document()->IsModified());
                      log.clear();

                      EXPECT_EQ(editor.choice->GetStrings(),
                                wxSplit("600,602,603,604,606,607,608,609", ','));
                      // A label of two spaces counts as a label: the account is added, and its
                      // tree text becomes "603 -   ".
                      editor.label->SetValue("  ");
                      // Enter in the label adds, as the button does.
                      editor.command(wxEVT_TEXT_ENTER, velPlanSetupDialog::labelId);
                      // The tree appends 603 after 605, while the chart's outline places it
                      // between 601 and 605 by number; 603 also leaves the list of free numbers.
                      EXPECT_EQ(editor.children("60"),
                                wxSplit("601 - Marchandises,605 - Autres achats,603 -   ", ','));
                      EXPECT_EQ(editor.choice->GetStrings(),
                                wxSplit("600,602,604,606,607,608,609", ','));
                      return wxID_OK;
                  }));
    EXPECT_EQ(velOutline(chart()),
              "6 Charges\n  60 Achats\n    601 Marchandises\n    603   \n    605 Autres achats\n");
    EXPECT_TRUE(document()->IsModified());
    // The lists follow the edited chart once the dialog is closed.
    EXPECT_TRUE(frame->isDebitPossible("603"));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velChartWindow, EditorRenamesUnlessCancelled)
{
    velFrame* frame = openChart(velEditorChart);
    ASSERT_NE(frame, nullptr);
    // The three text answers are used in order: the first is cancelled, the second keeps the old
    // name, and the third renames, so only the third changes anything.
    wxTEST_DIALOG(frame->clicSetPlanBtn(), velEditorAnswer([&](velPlanSetupDialog* dialog) {
                      velEditor editor(dialog);
                      editor.select("601");
                      editor.command(wxEVT_MENU, velPlanSetupDialog::renameId); // cancelled
                      editor.command(wxEVT_MENU, velPlanSetupDialog::renameId); // same name
                      EXPECT_FALSE(document()->IsModified());
                      editor.command(wxEVT_MENU, velPlanSetupDialog::renameId);
                      // The document changes on OK only.
                      EXPECT_TRUE(dialog->isModified());
                      EXPECT_FALSE(document()->IsModified());
                      EXPECT_EQ(editor.children("60")[0], "601 - Marchandises A");
                      // The top item is no account: nothing is asked.
                      editor.tree.selectItem(editor.tree.getFirstRootChild());
                      // Only three text answers are given, so this command must open no text
                      // dialog at all.
                      editor.command(wxEVT_MENU, velPlanSetupDialog::renameId);
                      return wxID_OK;
                  }),
                  velTextAnswer([](wxTextEntryDialog* text) {
                      EXPECT_EQ(text->GetValue(), "Marchandises");
                      text->SetValue("Ignored");
                      return wxID_CANCEL;
                  }),
                  velTextAnswer([](wxTextEntryDialog*) { return wxID_OK; }),
                  velTextAnswer([](wxTextEntryDialog* text) {
                      EXPECT_EQ(text->GetTitle(), "Rename account");
                      text->SetValue("Marchandises A");
                      return wxID_OK;
                  }));
    EXPECT_EQ(velOutline(chart()), "6 Charges\n  60 Achats\n    601 Marchandises A\n"
                                   "    605 Autres achats\n");
    EXPECT_TRUE(log.records().empty());
}

// A name with a character that no document can hold is refused, when added and when renamed.
TEST_F(velChartWindow, EditorRefusesANameNoDocumentHolds)
{
    velFrame* frame = openChart(velEditorChart);
    ASSERT_NE(frame, nullptr);
    // The text holds the escape control character, U+001B, which both the add path and the rename
    // path reject.
    const wxString escape = "Achats \x1B[0m";
    wxTEST_DIALOG(frame->clicSetPlanBtn(), velEditorAnswer([&](velPlanSetupDialog* dialog) {
                      velEditor editor(dialog);
                      editor.select("60");
                      editor.choice->SetStringSelection("603");
                      editor.label->ChangeValue(escape);
                      editor.command(wxEVT_BUTTON, velPlanSetupDialog::addId);
                      editor.select("601");
                      editor.command(wxEVT_MENU, velPlanSetupDialog::renameId);
                      return wxID_OK;
                  }),
                  velTextAnswer([&](wxTextEntryDialog* text) {
                      text->SetValue(escape);
                      return wxID_OK;
                  }));
    EXPECT_EQ(velOutline(chart()), "6 Charges\n  60 Achats\n    601 Marchandises\n"
                                   "    605 Autres achats\n");
    EXPECT_FALSE(document()->IsModified());
    // The same refusal is logged once for the add and once for the rename, both at message level,
    // and the chart and the document stay as they were.
    const wxString refusal = "The text holds the character U+001B, which a document cannot "
                             "hold: it is refused.";
    EXPECT_EQ(log.records(), (std::vector<velLogRecord>{{wxLOG_Message, refusal},
                                                        {wxLOG_Message, refusal}}));
}

TEST_F(velChartWindow, EditorDeletesASubtreeButNoIndispensableAccount)
{
    velFrame* frame = openChart(velEditorChart);
    ASSERT_NE(frame, nullptr);
    wxTEST_DIALOG(frame->clicSetPlanBtn(), velEditorAnswer([&](velPlanSetupDialog* dialog) {
                      velEditor editor(dialog);
                      // The model needs every class account.
                      editor.select("6");
                      editor.command(wxEVT_MENU, velPlanSetupDialog::deleteId);
                      EXPECT_EQ(log.records(),
                                (std::vector<velLogRecord>{
                                    {wxLOG_Warning,
                                     wxString::FromUTF8(
                                         "Ce compte ne peut être supprimé, il est indispensable "
                                         "à l'établissement des états financiers de "
                                         "synthèse.")}}));
                      EXPECT_FALSE(document()->IsModified());
                      log.clear();

                      editor.select("60");
                      // Deleting 60 removes 601 and 605 with it, leaves 6 without children, moves
                      // the selection to 6, and leaves ten free numbers under 6.
                      editor.command(wxEVT_MENU, velPlanSetupDialog::deleteId);
                      EXPECT_FALSE(velItemOfAccount(editor.tree, "601").IsOk());
                      EXPECT_TRUE(editor.children("6").empty());
                      auto* selected = dynamic_cast<velAccountData*>(
                          editor.tree.getItemData(editor.tree.getSelection()));
                      EXPECT_EQ(selected ? selected->getNum() : "none", "6");
                      EXPECT_EQ(editor.choice->GetCount(), 10u);
                      return wxID_OK;
                  }),
                  // 60 goes with its sub-accounts once the question is answered Yes.
                  wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(velOutline(chart()), "6 Charges\n");
    EXPECT_TRUE(document()->IsModified());
    // Once the editor is closed, the frame's lists include the class account 6 again.
    EXPECT_TRUE(frame->isDebitPossible("6"));
    EXPECT_TRUE(log.records().empty());
}

TEST_F(velChartWindow, EditorShowsTheInstalledFrenchChart)
{
    velFrame* frame = openInstalled("fr_FR");
    ASSERT_NE(frame, nullptr);
    wxTEST_DIALOG(frame->clicSetPlanBtn(), velEditorAnswer([&](velPlanSetupDialog* dialog) {
                      velEditor editor(dialog);
                      EXPECT_EQ(dialog->GetTitle(), "Configuration du plan comptable");
                      // Only the siblings of the first top-level item are counted, so 1 + 1416
                      // means one heading item followed by 1416 top-level entries, not the whole
                      // tree.
                      int items = 0;
                      for (velTreeItem item = editor.tree.getFirstRootChild(); item.IsOk();
                           item = editor.tree.getNextSibling(item))
                          ++items;
                      EXPECT_EQ(items, 1 + 1416);
                      EXPECT_EQ(editor.tree.getItemText(editor.tree.getFirstRootChild()),
                                wxString::FromUTF8(
                                    "Comptes selon SYSCOHADA - Plan comptable général"));
                      // The accounts 6 and 60 are expanded and a label is typed so that a
                      // screenshot shows a realistic state; none of this reaches the document,
                      // because the dialog is cancelled.
                      editor.select("60");
                      editor.treeList->Expand(velItemOfAccount(editor.tree, "6")
                                                  .m_treeListItem);
                      editor.treeList->Expand(velItemOfAccount(editor.tree, "60")
                                                  .m_treeListItem);
                      editor.label->SetValue("Achats de marchandises en transit");
                      // The screenshot step runs only when the environment variable names a file:
                      // the dialog is shown, the events are processed for a while, and the whole
                      // root window is captured with ImageMagick's import.
                      if (const char* shot = wxGetenv("VEL_SCREENSHOT_EDITOR"))
                      {
                          dialog->Show();
                          editor.treeList->Expand(
                              velItemOfAccount(editor.tree, "601").m_treeListItem);
                          // 6013 is scrolled into view first and 60 second, so that 60 stays
                          // visible while its sub-accounts appear below it.
                          editor.treeList->EnsureVisible(
                              velItemOfAccount(editor.tree, "6013").m_treeListItem);
                          editor.treeList->EnsureVisible(
                              velItemOfAccount(editor.tree, "60").m_treeListItem);
                          velRunFor(800);
                          wxExecute(wxString("import -window root ") + shot, wxEXEC_SYNC);
                          dialog->Hide();
                      }
                      // A cancel keeps the typed label out of the document, which stays
                      // unmodified.
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(document()->IsModified());
    // Only error-level records are checked here; messages at lower levels from opening the
    // installed chart are allowed.
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
