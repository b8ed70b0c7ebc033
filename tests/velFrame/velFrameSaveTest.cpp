// The Save command over a file that another program (or another start of this one) wrote
// since the document read or wrote it: the user is asked, and nothing is written over
// silently; the program's own saves and Save as to another file are never asked about.
#include "velChartWindow.h"
#include "velFrameCommand.h"
#include "velDocCommands.h"
#include "velFrame/velEnterpriseInfoDialog.h"
#include "velGuiWait.h"
#include "velTestXml.h"

#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
class velSaveOverChange : public velChartWindow
{
protected:
    velValueScope<wxString> enterpriseName{velTheEnterpriseName, velTheEnterpriseName};
    velValueScope<wxString> enterpriseAddress{velTheEnterpriseAddress, velTheEnterpriseAddress};
    velValueScope<wxString> enterpriseID{velTheEnterpriseID, velTheEnterpriseID};
    velFrame* frame = nullptr;
    wxString path;

    void SetUp() override
    {
        velChartWindow::SetUp();
        frame = openChart("<compt num='6' nom='Charges'/>");
        ASSERT_NE(frame, nullptr);
        path = dir.path() + "/Compta.kadu";
    }

    /// Runs the command as its ribbon button does.
    void run(const char* name)
    {
        const int id = velCommandId(*frame, name);
        ASSERT_NE(id, 0) << name;
        frame->clicBtn(id);
    }

    /// Types the enterprise's address in its dialog, as the user does.
    void typeAddress(const wxString& address)
    {
        const velAnswerModal<velFrame::velEnterpriseInfoDialog> type(
            [&](velFrame::velEnterpriseInfoDialog* dialog) {
                std::vector<wxTextCtrl*> fields;
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                        fields.push_back(text);
                EXPECT_EQ(fields.size(), 3u); // name, address, identification
                if (fields.size() == 3)
                    fields[1]->SetValue(address);
                return wxID_OK;
            });
        wxTEST_DIALOG(run("INFO"), type);
        EXPECT_TRUE(document()->IsModified());
    }

    /// Saves through the command; answers how many times the user was asked, answering each
    /// time with the answer.
    int save(int answer)
    {
        int asked = 0;
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* dialog) {
            ++asked;
            EXPECT_EQ(dialog->GetMessage(), wxString::Format(velChangedOnDiskQuestion(), path));
            EXPECT_EQ(dialog->GetOKLabel(), "Overwrite");
            return answer;
        });
        velDialogHook hook;
        hook.AddExpectation(reply);
        run("SAVE");
        return asked;
    }

    /// Saves through the command, expecting no question.
    void saveUnasked()
    {
        EXPECT_EQ(save(wxID_CANCEL), 0);
        EXPECT_FALSE(document()->IsModified());
    }

    /// The file's enterprise attribute as a later opening reads it.
    wxString saved(const char* attribute)
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(path, text));
        const std::unique_ptr<wxXmlDocument> tree = velParseXml(text);
        const wxXmlNode* root = tree ? tree->GetRoot() : nullptr;
        return root && root->GetChildren() ? root->GetChildren()->GetAttribute(attribute)
                                           : wxString("(unreadable)");
    }

    /// Another program's save: the file read, its enterprise renamed, written as saves write.
    void otherProgramRenames(const wxString& enterprise)
    {
        wxString text;
        ASSERT_TRUE(velReadKaduFile(path, text));
        const std::unique_ptr<wxXmlDocument> tree = velParseXml(text);
        ASSERT_TRUE(tree && velSetEnterpriseAttribute(*tree, "designation_entreprise", enterprise));
        ASSERT_TRUE(velWriteDocumentTree(*tree, path));
        ASSERT_EQ(saved("designation_entreprise"), enterprise);
    }
};

// The same document started twice: the name changed and saved in one, the address changed in
// the other, whose save must not silently put the old name back.
TEST_F(velSaveOverChange, TheSecondProgramsSaveAsksBeforeWritingOverTheFirstOnes)
{
    typeAddress("Rue 12, Niamey");
    otherProgramRenames("Sahel Négoce");
    const std::string others = velFileBytes(path);

    EXPECT_EQ(save(wxID_CANCEL), 1);
    EXPECT_EQ(velFileBytes(path), others);
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(frame->GetTitle(), path + " - Norsalis");

    // Closing asks to save; the save asks again, and its Cancel keeps the window and document.
    int asked = 0;
    bool closed = true;
    {
        const velAnswerModal<wxMessageDialog> answer([&](wxMessageDialog* dialog) {
            ++asked;
            return dialog->GetOKLabel() == "Overwrite" ? wxID_CANCEL : wxID_YES;
        });
        velDialogHook hook;
        hook.AddExpectation(answer);
        hook.AddExpectation(answer);
        closed = frame->Close(false);
    }
    ASSERT_FALSE(closed);
    EXPECT_EQ(asked, 2);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(velFileBytes(path), others);
    EXPECT_TRUE(document()->IsModified());

    // Asked each time until the user says to overwrite.
    EXPECT_EQ(save(wxID_OK), 1);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(saved("addresse"), "Rue 12, Niamey");
    EXPECT_EQ(saved("designation_entreprise"), "Sahel");

    // The program's own save is what the next one finds.
    typeAddress("Rue 14, Niamey");
    saveUnasked();
    EXPECT_EQ(saved("addresse"), "Rue 14, Niamey");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velSaveOverChange, SaveAsToAnotherFileIsNotAskedAbout)
{
    typeAddress("Rue 12, Niamey");
    otherProgramRenames("Sahel Négoce");
    const std::string others = velFileBytes(path);
    const wxString copy = dir.path() + "/Compta copie.kadu";
    const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
        dialog->SetPath(copy);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == copy; }, 5000));
        return wxID_OK;
    });
    int asked = 0;
    const velAnswerModal<wxMessageDialog> question([&](wxMessageDialog*) {
        ++asked;
        return wxID_CANCEL;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(saveAs);
        hook.AddExpectation(question); // not expected to come
        run("SAVEAS");
    }
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_TRUE(wxFileExists(copy));
    EXPECT_EQ(velFileBytes(path), others);

    // The copy is now the document's file: its next saves are the program's own.
    typeAddress("Rue 14, Niamey");
    saveUnasked();
    wxString text;
    ASSERT_TRUE(velReadKaduFile(copy, text));
    EXPECT_NE(text.Find("Rue 14, Niamey"), wxNOT_FOUND);
    EXPECT_EQ(velFileBytes(path), others);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// What the program itself wrote, or a file whose bytes are what the document last read or
// wrote, is written over without a question.
TEST_F(velSaveOverChange, TheProgramsOwnSavesAndUnchangedBytesAreNotAskedAbout)
{
    typeAddress("Rue 1");
    saveUnasked();
    typeAddress("Rue 2");
    saveUnasked();
    EXPECT_EQ(saved("addresse"), "Rue 2");

    // The same bytes written again by another program, then only touched.
    const std::string bytes = velFileBytes(path);
    ASSERT_TRUE(wxRemoveFile(path));
    {
        wxFFile again(path, "wb");
        ASSERT_TRUE(again.Write(bytes.data(), bytes.size()) == bytes.size() && again.Close());
    }
    typeAddress("Rue 3");
    saveUnasked();
    const timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
    typeAddress("Rue 4");
    saveUnasked();
    EXPECT_EQ(saved("addresse"), "Rue 4");

    // A file that another program moved away is written anew.
    ASSERT_TRUE(wxRenameFile(path, dir.path() + "/Moved.kadu"));
    typeAddress("Rue 5");
    saveUnasked();
    EXPECT_EQ(saved("addresse"), "Rue 5");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The other program changed the bytes in place, keeping the file's size.
TEST_F(velSaveOverChange, BytesChangedInPlaceAreFound)
{
    typeAddress("Rue 1");
    saveUnasked();
    std::string bytes = velFileBytes(path);
    ASSERT_GT(bytes.size(), 40u);
    bytes[30] = char(bytes[30] ^ 0x20);
    {
        wxFFile inPlace(path, "r+b");
        ASSERT_TRUE(inPlace.Write(bytes.data(), bytes.size()) == bytes.size() && inPlace.Close());
    }
    // Later than the save by more than the clock's step, as a user's change is.
    const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) + 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
    typeAddress("Rue 2");
    EXPECT_EQ(save(wxID_CANCEL), 1);
    EXPECT_EQ(velFileBytes(path), bytes);
    EXPECT_TRUE(document()->IsModified());
}
} // namespace
