// The main window's document, process, import, about and enterprise commands, with a recording
// stub in place of the program and the settings store in a scratch home; then the close that
// saves and the revert on a copy of the demonstration document.
#include "velChartFixtures.h"
#include "velFrameCommand.h"
#include "velAccounting.h"
#include "velChartWindow.h"
#include "velDlg/velAboutDialog.h"
#include "velDemonstrationWindow.h"
#include "velDocCommands.h"
#include "velFrame/velEnterpriseInfoDialog.h"
#include "velProjectApp.h"
#include "velGuiWait.h"
#include "velSettings.h"
#include "velTestXml.h"
#include "veljournal/velJrn.h"
#include "veljournal/velJrnCore.h"
#include "veljournal/velJournal.h"

#include <wx/collpane.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/textfile.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
class velDocCommands : public velChartWindow
{
protected:
    // Declared before the two environment scopes because members are built in declaration order:
    // the scratch folder must exist before HOME and XDG_CONFIG_HOME are pointed into it.
    velScratchDir home;
    velEnvScope homeVar{"HOME", home.path().utf8_str()};
    // XDG_CONFIG_HOME is the "cfg" folder of the scratch home, so the user-dirs.dirs written there
    // by FileDialogsOpenWhereTheUsersFilesAre is the one the documents folder is looked up in.
    velEnvScope configVar{"XDG_CONFIG_HOME", (home.path() + "/cfg").utf8_str()};
    // The stub appends one line here per start, so each started process is one line of this file.
    wxString record = home.path() + "/calls.txt";
    wxString stubPath;

    // Runs the base setup first, then installs the settings store and makes the shell stub the
    // program that velSetProgramPath names, so commands that start the program start the stub
    // instead.
    void SetUp() override
    {
        velChartWindow::SetUp();
        velInstallSettingsStore();
        // The stub writes its argument count and arguments as "$#:$*": started with the single
        // argument "new" it appends "1:new", and with one path holding a space it still appends
        // "1:" and the whole path.
        stubPath = home.write("stub.sh", "#!/bin/sh\necho \"$#:$*\" >> '" +
                                             std::string(record.utf8_str()) + "'\n");
        // Without the execute bits the stub could not be started, and every command would fall
        // into the case that AMissingProgramIsReported checks.
        chmod(stubPath.fn_str(), 0755);
        velSetProgramPath(stubPath);
    }

    // Clears the program path before the base teardown. wxConfigBase::Set(nullptr) detaches the
    // global settings object and hands it back, and deleting it frees the store that SetUp
    // installed.
    void TearDown() override
    {
        velSetProgramPath(wxString());
        velChartWindow::TearDown();
        delete wxConfigBase::Set(nullptr);
    }

    /// The stub's recorded calls once there are the count of them (a short wait for more).
    wxArrayString calls(size_t count)
    {
        auto read = [&] {
            wxArrayString lines;
            wxTextFile file;
            if (wxFileExists(record) && file.Open(record))
                for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
                    if (!line.empty())
                        lines.Add(line);
            return lines;
        };
        velRunUntil([&] { return read().size() >= count; }, 10000);
        velRunFor(200);
        return read();
    }

    // Builds the menu event that a click on the item with this id would send and dispatches it
    // through the frame's own handlers, synchronously.
    void sendMenu(velFrame* frame, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // Serialises the document's whole XML tree to a string. Tests compare it before and after a
    // command to prove the command left the document untouched.
    wxString treeText()
    {
        wxStringOutputStream out;
        document()->getFileFormat().getDocument().Save(out);
        return out.GetString();
    }
};

// Three clicks give three stub lines, but the processes run concurrently, so the order of the
// lines is not fixed. Sorting puts both "1:new" before "1:open". The frame stays the main one with
// one document: the commands open nothing in this process.
TEST_F(velDocCommands, NewAndOpenStartFurtherProcesses)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    frame->clicNewBtn();
    frame->clicNewBtn();
    frame->clicOpenBtn();
    wxArrayString lines = calls(3);
    lines.Sort();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1:new");
    EXPECT_EQ(lines[1], "1:new");
    EXPECT_EQ(lines[2], "1:open");
    EXPECT_EQ(velMainFrame(), frame);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
}

TEST_F(velDocCommands, AMissingProgramIsReported)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // A path with no file behind it, set after the chart is open, so only this start fails.
    velSetProgramPath(home.path() + "/none");
    frame->clicNewBtn();
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{"The program " + home.path() + "/none could not be started."});
}

// History entries are numbered newest first, so wxID_FILE1 names the file added last: first the
// missing one, and after its removal the kept one.
TEST_F(velDocCommands, RecentFilesOpenInAFurtherProcessOrLeaveTheHistory)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    const wxString kept = home.write("kept file.kadu", "x");
    const wxString gone = home.path() + "/gone.kadu";
    manager->AddFileToHistory(kept);
    manager->AddFileToHistory(gone); // entry 0, the newest
    // Flushing writes the history to the settings file. Finding "gone.kadu" there first makes the
    // later re-read prove that the removal reached the file, and was not simply never written.
    wxConfigBase::Get()->Flush();
    wxString stored;
    ASSERT_TRUE(wxFileExists(velSettingsFile()));
    {
        wxTextFile file(velSettingsFile());
        file.Open();
        for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
            stored << line << "\n";
    }
    EXPECT_NE(stored.Find("gone.kadu"), wxNOT_FOUND);
    log.clear();

    sendMenu(frame, wxID_FILE1);
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{wxString::FromUTF8("Impossible d'ouvrir le fichier '") + gone +
                                    wxString::FromUTF8("'. Ce fichier n'existe pas.\nIl a été "
                                                       "supprimé de la liste des fichiers ouverts "
                                                       "récemment.")});
    wxFileHistory* history = manager->GetFileHistory();
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), kept);
    // The next process reads the history without the removed entry.
    {
        wxFileHistory next;
        wxFileConfig reread(wxString(), wxString(), velSettingsFile(), wxString(),
                            wxCONFIG_USE_LOCAL_FILE);
        next.Load(reread);
        ASSERT_EQ(next.GetCount(), 1u);
        EXPECT_EQ(next.GetHistoryFile(0), kept);
    }

    // Now entry 0 is the kept file, so the same menu id starts a process. "1:" in the record shows
    // that the space in "kept file.kadu" did not split the path into two arguments.
    sendMenu(frame, wxID_FILE1);
    const wxArrayString started = calls(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "1:" + kept);
    EXPECT_EQ(velMainFrame(), frame);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(history->GetCount(), 1u);
}

// A path is never taken for a format: "%20" and "%s" are shown as they stand, and the
// toolkit's format check is never reached (it asserts on "%s" without arguments).
TEST_F(velDocCommands, ARecentFileWhosePathHoldsPercentIsNamedAsItStands)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // Each name is added and then removed again (the count falls back to 0), so wxID_FILE1 names
    // only the current name on each round.
    for (const char* name : {"Compta%20sa.kadu", "r%s%s%s%s.kadu", "100%d%%.vel"})
    {
        const wxString gone = home.path() + "/" + name;
        manager->AddFileToHistory(gone);
        log.clear();
        sendMenu(frame, wxID_FILE1);
        EXPECT_EQ(log.texts(wxLOG_Error),
                  std::vector<wxString>{wxString::FromUTF8("Impossible d'ouvrir le fichier '") +
                                        gone +
                                        wxString::FromUTF8("'. Ce fichier n'existe pas.\nIl a "
                                                           "été supprimé de la liste des "
                                                           "fichiers ouverts récemment.")})
            << name;
        EXPECT_EQ(manager->GetFileHistory()->GetCount(), 0u) << name;
    }
}

// With the document modified, Close(false) asks to save. Cancel must make Close return false, ask
// exactly once, and leave the window, document, module and document count as they were.
TEST_F(velDocCommands, ACloseWhoseSavePromptIsCancelledKeepsEverything)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    document()->Modify(true);
    int asked = 0;
    {
        velAnswerModal<wxMessageDialog> cancel([&](wxMessageDialog*) {
            ++asked;
            return wxID_CANCEL;
        });
        wxTEST_DIALOG(EXPECT_FALSE(frame->Close(false)), cancel);
    }
    EXPECT_EQ(asked, 1);
    // Any deferred deletion would run here, so IsBeingDeleted is checked after pending events, not
    // before.
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(frame->getDocument(), document());
    EXPECT_NE(frame->getCompta(false), nullptr);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
}

// Close(true) cannot be vetoed, so the modified document is dropped without a prompt. The window
// itself goes only after pending events and idle processing, which is when the destroy handler
// sees it.
TEST_F(velDocCommands, ACloseThatCannotBeVetoedDestroys)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    document()->Modify(true);
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == frame)
            destroyed = true;
        // Skip lets the frame's own destroy handling run as well.
        e.Skip();
    });
    EXPECT_TRUE(frame->Close(true)); // no prompt: an unexpected dialog would fail the test
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(destroyed);
}

TEST_F(velDocCommands, ImportPlanFromTheRibbonOrAToolReachesTheChartImport)
{
    velFrame* frame = openChart("<compt num='9' nom='Ancien'/>");
    ASSERT_NE(frame, nullptr);
    // commandNames maps ids to command names; the id of "IMPORT_PLAN" is looked up rather than
    // fixed, and 0 means it was not found.
    int id = 0;
    for (const auto& entry : frame->commandNames)
        if (entry.second == "IMPORT_PLAN")
            id = entry.first;
    ASSERT_NE(id, 0);
    const wxString file = home.write("plan", "4 Tiers\n40 Fournisseurs\n");

    // A ribbon click whose selector is cancelled changes nothing.
    int asked = 0;
    wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id);
    // The event object is the ribbon, as for a real ribbon click, so this is the ribbon path
    // through the command handler.
    click.SetEventObject(frame->getRibbon());
    wxTEST_DIALOG(frame->ProcessWindowEvent(click),
                  velAnswerModal<wxFileDialog>([&](wxFileDialog* dialog) {
                      ++asked;
                      EXPECT_EQ(dialog->GetMessage(), "Importation du plan comptable");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(asked, 1);
    // Cancelling the file selector keeps the chart at its single account "9 Ancien" and leaves the
    // document unmodified.
    EXPECT_EQ(velOutline(chart()), "9 Ancien\n");
    EXPECT_FALSE(document()->IsModified());

    // The same command as a tool (a menu event) imports the chosen file, once the question
    // about replacing the chart is answered Yes.
    wxTEST_DIALOG(sendMenu(frame, id), velAnswerModal<wxFileDialog>([&](wxFileDialog* dialog) {
                      ++asked;
                      // SetPath is followed by a bounded wait until GetPath reports the same path,
                      // so the command reads the chosen file and not an earlier value.
                      dialog->SetPath(file);
                      EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == file; }, 5000));
                      return wxID_OK;
                  }),
                  wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_EQ(asked, 2);
    // The file lists "4 Tiers" and "40 Fournisseurs" one per line, and the outline shows 40 nested
    // under 4 with two spaces. Account 9 is gone, so it no longer takes debits.
    EXPECT_EQ(velOutline(chart()), "4 Tiers\n  40 Fournisseurs\n");
    EXPECT_TRUE(document()->IsModified());
    EXPECT_TRUE(frame->isDebitPossible("40"));
    EXPECT_FALSE(frame->isDebitPossible("9"));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Every file dialog opens in the document's folder; for a document of the program folder, in
// the user's documents folder, else the home folder: never where the program keeps its files.
TEST_F(velDocCommands, FileDialogsOpenWhereTheUsersFilesAre)
{
    // Each of the seven file dialogs is cancelled at once; only the folder it opened in is
    // recorded, in call order.
    std::vector<wxString> folders;
    const velAnswerModal<wxFileDialog> look([&](wxFileDialog* dialog) {
        folders.push_back(dialog->GetDirectory());
        return wxID_CANCEL;
    });
    const auto askAll = [&](velFrame* frame) {
        folders.clear();
        wxTEST_DIALOG(frame->clicImportPlanBtn(), look);
        wxTEST_DIALOG(frame->clicImportBalanceBtn(), look);
        wxTEST_DIALOG(frame->toCSV("a;b\n"), look);
        wxTEST_DIALOG(frame->saveDocumentAs(), look);
        wxTEST_DIALOG(frame->getCompta(false)->importEcritures("velmora"), look);
        wxTEST_DIALOG(velAskOpenDocumentPath(), look);
        wxTEST_DIALOG(velAskNewDocumentPath(), look);
        return folders;
    };
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // The fixture's document lives in dir, so all seven dialogs open there.
    EXPECT_EQ(askAll(frame), std::vector<wxString>(7, dir.path()));

    // A document of the program folder, as the demonstration document is.
    velAppDir = dir.path(); // restored by the fixture
    // With velAppDir equal to the document's folder, the document counts as one of the program
    // folder, and with no documents folder configured all seven open in the scratch home.
    EXPECT_EQ(askAll(frame), std::vector<wxString>(7, home.path()));
    // "$HOME" expands to the scratch home set by the fixture, and the folder is created, since an
    // entry naming a folder that exists is what the dialogs must now use.
    home.write("cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    wxMkdir(home.path() + "/Papiers");
    EXPECT_EQ(askAll(frame), std::vector<wxString>(7, home.path() + "/Papiers"));
}

// Choosing a balance file must not change the document: the XML is compared as text before and
// after, and the modified flag stays off.
TEST_F(velDocCommands, ImportBalanceLeavesTheDocument)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    const wxString before = treeText();
    const wxString csv = home.write("b.csv", "601;100;0\n");
    velAnswerModal<wxFileDialog> choose([&](wxFileDialog* dialog) {
        dialog->SetPath(csv);
        return wxID_OK;
    });
    wxTEST_DIALOG(frame->clicImportBalanceBtn(), choose);
    EXPECT_EQ(treeText(), before);
    EXPECT_FALSE(document()->IsModified());
}

TEST_F(velDocCommands, AboutShowsBothPagesWholeInExpandedPanes)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    std::vector<wxString> pages;
    velAnswerModal<velAboutDialog> look([&](velAboutDialog* dialog) {
        // Each expanded pane must lie inside the client area and start below the previous one. The
        // default wxRect has y 0 and height 0, so its GetBottom is -1 and the first pane passes
        // with any y of 0 or more.
        const wxRect client(dialog->GetClientSize());
        wxRect above;
        for (wxWindow* child : dialog->GetChildren())
        {
            auto* pane = dynamic_cast<wxCollapsiblePane*>(child);
            if (!pane)
                continue;
            EXPECT_TRUE(pane->IsExpanded());
            const wxRect rect = pane->GetRect();
            EXPECT_TRUE(client.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width
                                               << "x" << rect.height;
            EXPECT_GE(rect.y, above.GetBottom());
            above = rect;
            for (wxWindow* inner : pane->GetPane()->GetChildren())
                if (auto* page = dynamic_cast<wxHtmlWindow*>(inner))
                {
                    // Each HTML page must be at least 400 by 120 and end inside its pane, so the
                    // text is not clipped.
                    EXPECT_GE(page->GetSize().x, 400);
                    EXPECT_GE(page->GetSize().y, 120);
                    EXPECT_LE(page->GetRect().GetBottom(), pane->GetPane()->GetSize().y);
                    pages.push_back(page->ToText());
                }
        }
        return wxID_OK;
    });
    wxTEST_DIALOG(frame->clicAboutBtn(), look);
    ASSERT_EQ(pages.size(), 2u);
    // The first page starts with the application name and holds "Version "; the second is the
    // licence.
    EXPECT_TRUE(pages[0].StartsWith(wxTheApp->GetAppName())) << pages[0];
    EXPECT_NE(pages[0].Find("Version "), wxNOT_FOUND);
    EXPECT_TRUE(pages[1].StartsWith("Contrat de Licence Utilisateur Final de l' ")) << pages[1];
}

TEST_F(velDocCommands, TheEnterpriseDialogShowsTheValuesWhole)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // Long values are set through scoped overrides that restore the globals at the end of the
    // test.
    velValueScope<wxString> name{velTheEnterpriseName, wxString::FromUTF8("Sahel Négoce SARL")};
    velValueScope<wxString> address{velTheEnterpriseAddress, "12, avenue Blaise Diagne, Dakar"};
    velFrame::velEnterpriseInfoDialog dialog(frame);
    int fields = 0;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
        {
            ++fields;
            // A field whose client width exceeds its text's width shows the value whole. Exactly
            // three text fields are expected.
            EXPECT_GT(field->GetClientSize().x, field->GetTextExtent(field->GetValue()).x)
                << field->GetValue();
        }
    EXPECT_EQ(fields, 3);
}

TEST_F(velDocCommands, InfoRewritesTheHeaderAndTheNextDialogShowsIt)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // "Sahel" is the enterprise name that the opened chart gives before any change.
    EXPECT_EQ(velTheEnterpriseName, "Sahel");
    const wxString before = treeText();
    {
        velAnswerModal<velFrame::velEnterpriseInfoDialog> cancel(
            [](velFrame::velEnterpriseInfoDialog* dialog) {
                EXPECT_EQ(dialog->getCompanyName(), "Sahel");
                return wxID_CANCEL;
            });
        wxTEST_DIALOG(frame->onInfo(), cancel);
    }
    // A cancelled dialog leaves the XML text and the modified flag as they were.
    EXPECT_EQ(treeText(), before);
    EXPECT_FALSE(document()->IsModified());

    // The fields are taken in child order: company name, address, identification number, matching
    // the getters checked below. Values are only filled when exactly three fields exist, so a
    // failed count does not also index out of range.
    auto enter = [](velFrame::velEnterpriseInfoDialog* dialog) {
        auto texts = dialog->GetChildren();
        std::vector<wxTextCtrl*> fields;
        for (wxWindow* child : texts)
            if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                fields.push_back(text);
        EXPECT_EQ(fields.size(), 3u);
        if (fields.size() == 3)
        {
            fields[0]->ChangeValue("Niger SA");
            fields[1]->ChangeValue("Rue 2");
            fields[2]->ChangeValue("NE-42");
        }
        return wxID_OK;
    };
    {
        velAnswerModal<velFrame::velEnterpriseInfoDialog> confirm(enter);
        wxTEST_DIALOG(frame->onInfo(), confirm);
    }
    EXPECT_TRUE(document()->IsModified());
    // The enterprise values are attributes of the first child of the root element.
    const wxXmlNode* exercise = document()->getFileFormat().getDocument().GetRoot()->GetChildren();
    EXPECT_EQ(exercise->GetAttribute("designation_entreprise"), "Niger SA");
    EXPECT_EQ(exercise->GetAttribute("addresse"), "Rue 2");
    EXPECT_EQ(exercise->GetAttribute("numero_identification"), "NE-42");
    // The address global follows the document as well as the attribute does.
    EXPECT_EQ(velTheEnterpriseAddress, "Rue 2");
    {
        velAnswerModal<velFrame::velEnterpriseInfoDialog> again(
            [](velFrame::velEnterpriseInfoDialog* dialog) {
                EXPECT_EQ(dialog->getCompanyName(), "Niger SA");
                EXPECT_EQ(dialog->getAddress(), "Rue 2");
                EXPECT_EQ(dialog->getIdentificationNumber(), "NE-42");
                return wxID_CANCEL;
            });
        wxTEST_DIALOG(frame->onInfo(), again);
    }
}

// velAppDir points at the scratch home, where the file that the command needs does not exist. The
// command must report "E366 Error" and leave the XML unchanged.
TEST_F(velDocCommands, PutInstanceWithoutItsFileSaysSo)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    velValueScope<wxString> folder{velAppDir, home.path() + "/"};
    const wxString before = treeText();
    frame->clicPutInstanceBtn();
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{"E366 Error"});
    EXPECT_EQ(treeText(), before);
}

TEST_F(velDocCommands, CalcWithoutADesktopCalculatorSaysSo)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    // PATH holds only a folder that does not exist, so no calculator program can be found and the
    // user gets the message instead.
    const velEnvScope path("PATH", (home.path() + "/nothing").utf8_str());
    frame->clicCalcBtn();
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{velNoCalculatorMessage()});
}

TEST_F(velDocCommands, ToCsvWritesTheChosenNameWithTheCsvExtension)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    int asked = 0;
    {
        // The first selector is cancelled; it only checks the dialog's title, its CSV filter and
        // that it is a save dialog that warns before overwriting.
        velAnswerModal<wxFileDialog> cancel([&](wxFileDialog* dialog) {
            ++asked;
            EXPECT_EQ(dialog->GetMessage(), "Choisissez un nom pour le fichier");
            EXPECT_EQ(dialog->GetWildcard(), "Fichier CSV (*.csv)|*.csv");
            EXPECT_TRUE(dialog->HasFdFlag(wxFD_SAVE));
            EXPECT_TRUE(dialog->HasFdFlag(wxFD_OVERWRITE_PROMPT));
            return wxID_CANCEL;
        });
        wxTEST_DIALOG(frame->toCSV("a;b\n"), cancel);
    }
    EXPECT_EQ(asked, 1);

    // The name typed has no extension: "export" becomes "export.csv", and no file named "export"
    // may appear.
    const wxString typed = home.path() + "/export";
    const wxString written = typed + ".csv";
    EXPECT_FALSE(wxFileExists(written));
    const velAnswerModal<wxFileDialog> choose([&](wxFileDialog* dialog) {
        ++asked;
        dialog->SetPath(typed);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == typed; }, 5000));
        return wxID_OK;
    });
    wxTEST_DIALOG(frame->toCSV(wxString::FromUTF8("601;Achats éco\n")), choose);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(wxFileExists(typed));
    wxString text;
    ASSERT_TRUE(velReadTextFile(written, text));
    EXPECT_EQ(text, wxString::FromUTF8("601;Achats éco\n"));

    // The selector asked about "export" only: replacing "export.csv" is asked here.
    const velAnswerModal<wxMessageDialog> no([](wxMessageDialog* box) {
        EXPECT_NE(box->GetMessage().Find("export.csv"), wxNOT_FOUND);
        return wxID_NO;
    });
    wxTEST_DIALOG(frame->toCSV("7;Ventes\n"), choose, no);
    ASSERT_TRUE(velReadTextFile(written, text));
    EXPECT_EQ(text, wxString::FromUTF8("601;Achats éco\n"));
    const velAnswerModal<wxMessageDialog> yes([](wxMessageDialog*) { return wxID_YES; });
    wxTEST_DIALOG(frame->toCSV("7;Ventes\n"), choose, yes);
    ASSERT_TRUE(velReadTextFile(written, text));
    EXPECT_EQ(text, "7;Ventes\n");
    EXPECT_TRUE(log.texts(wxLOG_Warning).empty());
    EXPECT_FALSE(document()->IsModified());
}

TEST_F(velDocCommands, EnterpriseSettersWriteTheDocumentAndTheHeaders)
{
    // Each override is set to the current value, so the test's assignments are undone when it
    // ends.
    velValueScope<wxString> name{velTheEnterpriseName, velTheEnterpriseName};
    velValueScope<wxString> address{velTheEnterpriseAddress, velTheEnterpriseAddress};
    velValueScope<wxString> id{velTheEnterpriseID, velTheEnterpriseID};
    // Without a main window nothing can take the value.
    velTheEnterpriseName = "Before";
    EXPECT_FALSE(setEnterpriseName("Nobody"));
    EXPECT_EQ(log.texts(wxLOG_Error).back(), wxString::FromUTF8("Erreur n°377c"));
    EXPECT_EQ(velTheEnterpriseName, "Before");
    log.clear();

    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(document()->IsModified());
    const wxXmlNode* exercise = document()->getFileFormat().getDocument().GetRoot()->GetChildren();
    ASSERT_EQ(exercise->GetName(), "exercice");
    // The attribute names joined in order, as "a;b;", before any change. An equal list afterwards
    // means each setter rewrote an existing attribute in place rather than adding or moving one.
    const wxString attributesBefore = [&] {
        wxString names;
        for (const wxXmlAttribute* a = exercise->GetAttributes(); a; a = a->GetNext())
            names << a->GetName() << ";";
        return names;
    }();
    EXPECT_TRUE(setEnterpriseName("Niger SA"));
    EXPECT_TRUE(setEnterpriseAddress("Rue 2"));
    EXPECT_TRUE(setEnterpriseID("NE-42"));
    EXPECT_EQ(exercise->GetAttribute("designation_entreprise"), "Niger SA");
    EXPECT_EQ(exercise->GetAttribute("addresse"), "Rue 2");
    EXPECT_EQ(exercise->GetAttribute("numero_identification"), "NE-42");
    // Each is set where it stands.
    wxString attributesAfter;
    for (const wxXmlAttribute* a = exercise->GetAttributes(); a; a = a->GetNext())
        attributesAfter << a->GetName() << ";";
    EXPECT_EQ(attributesAfter, attributesBefore);
    EXPECT_EQ(velTheEnterpriseName, "Niger SA");
    EXPECT_EQ(velTheEnterpriseAddress, "Rue 2");
    EXPECT_EQ(velTheEnterpriseID, "NE-42");
    EXPECT_TRUE(document()->IsModified());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());

    // The next dialog shows them.
    const velAnswerModal<velFrame::velEnterpriseInfoDialog> look(
        [](velFrame::velEnterpriseInfoDialog* dialog) {
            EXPECT_EQ(dialog->getCompanyName(), "Niger SA");
            EXPECT_EQ(dialog->getIdentificationNumber(), "NE-42");
            return wxID_CANCEL;
        });
    wxTEST_DIALOG(frame->onInfo(), look);
}

// A copy of the demonstration document, whose journal pages hold entries.
class velDocLifecycle : public velDemonstrationWindow
{
protected:
    // Set as an entry's reference by changeAnEntry. The tests look for it in the saved file and in
    // the reloaded page.
    const wxString changed = "Changed on the page 7Q";

    // The demonstration document is copied into the test folder, so saves write the copy and never
    // the example file itself.
    wxString documentPath() override
    {
        const wxString path = dir.path() + "/Sahel.kadu";
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        return path;
    }

    /// Changes the first entry of the current journal page, as its editor does.
    void changeAnEntry()
    {
        auto* page = dynamic_cast<velJrn*>(frame->getCurrentPage());
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->getCore()->getArticles().GetCount(), 0u);
        page->getCore()->getArticles()[0].setAttribute("reference", changed);
        manager->GetCurrentDocument()->Modify(true);
    }

    // Reads a saved file of the test folder as text, by default the copy of the demonstration
    // document.
    wxString fileText(const wxString& name = "Sahel.kadu")
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(dir.path() + "/" + name, text));
        return text;
    }

    /// Runs the command as its ribbon button or key does.
    void run(const char* name)
    {
        // An id of 0 means the command name is unknown to the frame.
        const int id = velCommandId(*frame, name);
        ASSERT_NE(id, 0) << name;
        frame->clicBtn(id);
    }

    /// The realised journal elements of the saved file, in its order.
    static std::vector<const wxXmlNode*> savedRealisedJournals(const wxXmlDocument& saved)
    {
        std::vector<const wxXmlNode*> journals;
        const wxXmlNode* exercise = saved.GetRoot()->GetChildren();
        for (const wxXmlNode* part = exercise->GetChildren(); part; part = part->GetNext())
            for (const wxXmlNode* journal = part->GetName() == "livre_journal"
                                                ? part->GetChildren()
                                                : nullptr;
                 journal; journal = journal->GetNext())
                if (journal->GetAttribute("budget") != "true")
                    journals.push_back(journal);
        return journals;
    }

    /// The realised journals that the saved file holds, in its order.
    std::vector<wxString> savedJournals()
    {
        std::vector<wxString> names;
        const std::unique_ptr<wxXmlDocument> saved = velParseXml(fileText());
        for (const wxXmlNode* journal : savedRealisedJournals(*saved))
            if (journal->GetAttribute("deleted") != "true")
                names.push_back(journal->GetAttribute("nom"));
        return names;
    }

    /// The entries that the saved file's realised SIG journal holds.
    size_t savedSigEntries()
    {
        size_t count = 0;
        const std::unique_ptr<wxXmlDocument> saved = velParseXml(fileText());
        for (const wxXmlNode* journal : savedRealisedJournals(*saved))
            if (journal->GetAttribute("special_type") == "sig")
                for (const wxXmlNode* entry = journal->GetChildren(); entry;
                     entry = entry->GetNext())
                    count += entry->GetName() == "article";
        return count;
    }

    /// Closes the window as its close box does, answering the save prompt with Yes; answers
    /// how many times it was asked. The document is then opened again from its file.
    int closeSavingAndReopen()
    {
        int asked = 0;
        {
            velAnswerModal<wxMessageDialog> yes([&](wxMessageDialog*) {
                ++asked;
                return wxID_YES;
            });
            velDialogHook hook;
            hook.AddExpectation(yes);
            EXPECT_TRUE(frame->Close(false));
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        EXPECT_NE(open(dir.path() + "/Sahel.kadu"), nullptr);
        frame = velMainFrame();
        module = frame ? frame->getCompta(false) : nullptr;
        return asked;
    }
};

TEST_F(velDocLifecycle, ACloseThatSavesTakesTheJournalPagesBeforeTheModulesGo)
{
    // The change must not be in the file before the close, or the check after it would prove
    // nothing.
    ASSERT_EQ(fileText().Find(changed), wxNOT_FOUND);
    ASSERT_NO_FATAL_FAILURE(changeAnEntry());
    int asked = 0;
    {
        velAnswerModal<wxMessageDialog> yes([&](wxMessageDialog*) {
            ++asked;
            return wxID_YES;
        });
        wxTEST_DIALOG(EXPECT_TRUE(frame->Close(false)), yes);
    }
    EXPECT_EQ(asked, 1);
    // The entry lives in the module's journal page only: the file holds it when the page was
    // still there at the save.
    EXPECT_NE(fileText().Find(changed), wxNOT_FOUND);
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    // The modules went before the window, which is deleted at the next idle time.
    EXPECT_EQ(frame->getCompta(false), nullptr);
    EXPECT_EQ(frame->getCompta(true), nullptr);
    // Both module getters return null at once, while the window itself waits in the pending-delete
    // list until idle time.
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(velMainFrame(), nullptr);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Answering No to the save prompt discards the change: the file stays as it was, and the old
// window loses its module and document and waits for deletion.
TEST_F(velDocLifecycle, RevertReloadsTheSavedFileInAWindowOfItsOwn)
{
    const wxString before = fileText();
    ASSERT_NO_FATAL_FAILURE(changeAnEntry());
    velFrame* old = frame;
    int asked = 0;
    {
        velAnswerModal<wxMessageDialog> discard([&](wxMessageDialog*) {
            ++asked;
            return wxID_NO;
        });
        wxCommandEvent revert(wxEVT_MENU, wxID_REVERT);
        revert.SetEventObject(old);
        wxTEST_DIALOG(old->ProcessWindowEvent(revert), discard);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(old->getCompta(false), nullptr);
    EXPECT_EQ(old->getDocument(), nullptr);
    EXPECT_TRUE(wxPendingDelete.Member(old));
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();

    // One document, read again from the file, in a new window with its own modules.
    ASSERT_EQ(manager->GetDocumentsVector().size(), 1u);
    // After idle processing there is again exactly one document, read from the file, unmodified,
    // with a new window that is the main frame and has its own module.
    auto* reloaded = dynamic_cast<velDocument*>(manager->GetDocumentsVector()[0]);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->IsModified());
    velFrame* window = reloaded->getFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(velMainFrame(), window);
    ASSERT_NE(window->getCompta(false), nullptr);
    auto* page = dynamic_cast<velJrn*>(window->getCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->getCore()->getArticles().GetCount(), 0u);
    EXPECT_NE(page->getCore()->getArticles()[0].getLabel(), changed);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velDocLifecycle, SaveAsTitlesTheWindowWithTheFileThatTheNextSaveWrites)
{
    const wxString first = dir.path() + "/Sahel.kadu";
    const wxString second = dir.path() + "/Sahel copie.kadu";
    // The title is the full path followed by " - Norsalis".
    EXPECT_EQ(frame->GetTitle(), first + " - Norsalis");
    const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
        dialog->SetPath(second);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == second; }, 5000));
        return wxID_OK;
    });
    wxTEST_DIALOG(run("SAVEAS"), saveAs);
    EXPECT_EQ(frame->GetTitle(), second + " - Norsalis");
    EXPECT_TRUE(wxFileExists(second));

    // The next save writes the file that the title names.
    const wxString before = fileText();
    ASSERT_NO_FATAL_FAILURE(changeAnEntry());
    run("SAVE");
    EXPECT_FALSE(frame->getDocument()->IsModified());
    EXPECT_NE(fileText("Sahel copie.kadu").Find(changed), wxNOT_FOUND);
    EXPECT_EQ(fileText(), before);

    // A cancelled Save As leaves the title.
    const velAnswerModal<wxFileDialog> cancel([](wxFileDialog*) { return wxID_CANCEL; });
    wxTEST_DIALOG(run("SAVEAS"), cancel);
    EXPECT_EQ(frame->GetTitle(), second + " - Norsalis");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

/// The entries of the module's SIG journal that a save writes.
size_t velSigEntries(velAccounting* module)
{
    velJrnCore* sig = module ? module->getJournal()->getSigJrn() : nullptr;
    size_t count = 0;
    for (size_t i = 0; sig && i < sig->getArticles().GetCount(); ++i)
        if (!sig->getArticles()[i].deleted && sig->getArticles()[i].hasMouvements())
            ++count;
    return count;
}

// "SIG des exercices clos" in the year of the opening balance: over the empty SIG journal it
// changes nothing; over the closing that "Calculer les SIG" wrote and saved it rebuilds that
// closing, which keeps its entries: closing asks, and the file keeps them.
TEST_F(velDocLifecycle, TheSIGJournalRebuiltAsksToBeSavedAndReachesTheFile)
{
    // The period runs from 1 January to 31 December 2025, noon on the last day, which is the year
    // of the demonstration document's opening balance.
    frame->setStartDate(wxDateTime(1, wxDateTime::Jan, 2025));
    frame->setDate(wxDateTime(31, wxDateTime::Dec, 2025, 12));
    ASSERT_FALSE(frame->getDocument()->IsModified());
    // Over an empty SIG journal the command writes nothing and does not mark the document
    // modified.
    run("CLEAR_SIG");
    EXPECT_EQ(velSigEntries(module), 0u);
    EXPECT_FALSE(frame->getDocument()->IsModified());

    run("WRITE_SIG");
    const size_t written = velSigEntries(module);
    ASSERT_GT(written, 0u);
    run("SAVE");
    ASSERT_FALSE(frame->getDocument()->IsModified());
    ASSERT_EQ(savedSigEntries(), written);

    // Rebuilding the saved closing keeps the same number of entries, yet marks the document
    // modified, so closing asks once and the file and the reopened module both still hold that
    // number.
    run("CLEAR_SIG");
    EXPECT_EQ(velSigEntries(module), written);
    EXPECT_TRUE(frame->getDocument()->IsModified());
    EXPECT_EQ(closeSavingAndReopen(), 1);
    EXPECT_EQ(savedSigEntries(), written);
    EXPECT_EQ(velSigEntries(module), written);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The journal commands in each language: a journal added, renamed or deleted makes closing
// ask to save, and the file read again holds the change.
class velJournalsKept : public velDocLifecycle, public testing::WithParamInterface<const char*>
{
protected:
    // Each instance runs under the interface language it was given.
    wxString interfaceLanguage() const override { return GetParam(); }
};

TEST_P(velJournalsKept, AJournalAddedRenamedOrDeletedAsksToBeSavedAndReachesTheFile)
{
    // The cash journal's name comes from the document itself, so it is the same under either
    // interface language.
    const wxString cash = wxS("Journal de caisse");
    std::vector<wxString> journals = savedJournals();
    ASSERT_NE(std::find(journals.begin(), journals.end(), cash), journals.end());

    const velAnswerModal<wxTextEntryDialog> name([](wxTextEntryDialog* dialog) {
        dialog->SetValue(wxS("Journal des effets"));
        return wxID_OK;
    });
    wxTEST_DIALOG(run("NEW_JOURNAL"), name);
    EXPECT_TRUE(frame->getDocument()->IsModified());
    EXPECT_EQ(closeSavingAndReopen(), 1);
    // The new journal is expected after all existing ones in file order.
    journals.push_back(wxS("Journal des effets"));
    EXPECT_EQ(savedJournals(), journals);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module->getJournal()->getJournalsList(true).Index(wxS("Journal des effets")),
              wxNOT_FOUND);

    const velAnswerModal<wxDialog> rename([&](wxDialog* dialog) {
        // The rename dialog's controls are found by their window names: the journal to rename in
        // "comboBox" and the new name in "text".
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))->SetValue(cash);
        dynamic_cast<wxTextCtrl*>(dialog->FindWindow("text"))->SetValue(wxS("Caisse principale"));
        return int(wxID_OK);
    });
    wxTEST_DIALOG(run("RENAME_JOURNAL"), rename);
    EXPECT_TRUE(frame->getDocument()->IsModified());
    EXPECT_EQ(closeSavingAndReopen(), 1);
    // std::replace keeps the position, so the renamed journal must stay where it was in the file.
    std::replace(journals.begin(), journals.end(), cash, wxString(wxS("Caisse principale")));
    EXPECT_EQ(savedJournals(), journals);

    const velAnswerModal<wxDialog> choose([](wxDialog* dialog) {
        dynamic_cast<wxComboBox*>(dialog->FindWindow("comboBox"))
            ->SetValue(wxS("Caisse principale"));
        return int(wxID_OK);
    });
    wxTEST_DIALOG(run("DELETE_JOURNAL"), choose, wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_TRUE(frame->getDocument()->IsModified());
    EXPECT_EQ(closeSavingAndReopen(), 1);
    // The deleted journal must be gone from the list read from the file, whether it was removed or
    // kept there flagged as deleted.
    journals.erase(std::find(journals.begin(), journals.end(), wxS("Caisse principale")));
    EXPECT_EQ(savedJournals(), journals);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Each test of the suite runs twice, under "en_US" and under "fr_FR".
INSTANTIATE_TEST_SUITE_P(Languages, velJournalsKept, testing::Values("en_US", "fr_FR"));
}
