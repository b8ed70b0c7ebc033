// The main window's document, process and enterprise commands, with a recording stub in place
// of the program and the settings store in a scratch home.
#include "velChartWindow.h"
#include "velDocCommands.h"
#include "velFrame/velEnterpriseInfoDialog.h"
#include "velGuiWait.h"
#include "velSettings.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

#include <sys/stat.h>

namespace
{
class velDocCommands : public velChartWindow
{
protected:
    velScratchDir home;
    velEnvScope homeVar{"HOME", home.path().utf8_str()};
    velEnvScope configVar{"XDG_CONFIG_HOME", (home.path() + "/cfg").utf8_str()};
    wxString record = home.path() + "/calls.txt";
    wxString stubPath;

    void SetUp() override
    {
        velChartWindow::SetUp();
        velInstallSettingsStore();
        stubPath = home.write("stub.sh", "#!/bin/sh\necho \"$#:$*\" >> '" +
                                             std::string(record.utf8_str()) + "'\n");
        chmod(stubPath.fn_str(), 0755);
        velSetProgramPath(stubPath);
    }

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

    void sendMenu(velFrame* frame, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    wxString treeText()
    {
        wxStringOutputStream out;
        document()->getFileFormat().getDocument().Save(out);
        return out.GetString();
    }
};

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
    velSetProgramPath(home.path() + "/none");
    frame->clicNewBtn();
    EXPECT_EQ(log.texts(wxLOG_Warning),
              std::vector<wxString>{"The program " + home.path() + "/none could not be started."});
}

TEST_F(velDocCommands, RecentFilesOpenInAFurtherProcessOrLeaveTheHistory)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    const wxString kept = home.write("kept file.kadu", "x");
    const wxString gone = home.path() + "/gone.kadu";
    manager->AddFileToHistory(kept);
    manager->AddFileToHistory(gone); // entry 0, the newest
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

    sendMenu(frame, wxID_FILE1);
    const wxArrayString started = calls(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "1:" + kept);
    EXPECT_EQ(velMainFrame(), frame);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    EXPECT_EQ(history->GetCount(), 1u);
}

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
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(frame->getDocument(), document());
    EXPECT_NE(frame->getCompta(false), nullptr);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
}

TEST_F(velDocCommands, ACloseThatCannotBeVetoedDestroys)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
    document()->Modify(true);
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == frame)
            destroyed = true;
        e.Skip();
    });
    EXPECT_TRUE(frame->Close(true)); // no prompt: an unexpected dialog would fail the test
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(destroyed);
}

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

TEST_F(velDocCommands, InfoRewritesTheHeaderAndTheNextDialogShowsIt)
{
    velFrame* frame = openChart("<compt num='6' nom='Charges'/>");
    ASSERT_NE(frame, nullptr);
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
    EXPECT_EQ(treeText(), before);
    EXPECT_FALSE(document()->IsModified());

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
    const wxXmlNode* exercise = document()->getFileFormat().getDocument().GetRoot()->GetChildren();
    EXPECT_EQ(exercise->GetAttribute("designation_entreprise"), "Niger SA");
    EXPECT_EQ(exercise->GetAttribute("addresse"), "Rue 2");
    EXPECT_EQ(exercise->GetAttribute("numero_identification"), "NE-42");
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
    const velEnvScope path("PATH", (home.path() + "/nothing").utf8_str());
    frame->clicCalcBtn();
    EXPECT_EQ(log.texts(wxLOG_Message), std::vector<wxString>{velNoCalculatorMessage()});
}
}
