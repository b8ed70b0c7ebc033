// A copy of the demonstration document whose file another program removes, or whose folder it
// moves, while the document is open and unchanged: Ctrl+S writes the file again, or says why it
// cannot; closing the window asks whether to save, saying that the file no longer exists.
// Another document copied over the file: Ctrl+S asks before writing over it, closing asks
// nothing. A file only touched, or never written by another program, is not asked about.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velOtherProgram.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace
{
class velFileGone : public velDemonstrationWindow
{
protected:
    wxString folder;
    wxString path;
    wxString original; // the document's text as copied
    wxUIActionSimulator simulator;

    wxString documentPath() override
    {
        folder = dir.path() + "/Livres";
        path = folder + "/Sahel.kadu";
        EXPECT_TRUE(wxFileName::Mkdir(folder));
        EXPECT_TRUE(wxCopyFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", path));
        EXPECT_TRUE(velReadKaduFile(path, original));
        return path;
    }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        frame->Raise();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
        ASSERT_FALSE(document()->IsModified());
    }

    velDocument* document() const { return frame->getDocument(); }

    /// Another program does it, as a clean-up or a synchronisation tool would.
    static void otherProgram(const std::function<bool()>& action)
    {
        velOtherProgram other([&](velOtherProgram&) { return action() ? 0 : 1; });
        ASSERT_TRUE(other.started());
        ASSERT_EQ(other.exitCode(), 0);
    }

    void typeCtrlS()
    {
        simulator.Char('s', wxMOD_CONTROL);
        velRunFor(300);
    }

    /// Clicks the window's close box, as it reaches the window, answering the questions in
    /// turn; answers the questions asked and whether the window closed.
    bool closeAnswering(const std::vector<int>& answers, std::vector<wxString>& asked)
    {
        size_t next = 0;
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* dialog) {
            asked.push_back(dialog->GetMessage());
            return next < answers.size() ? answers[next++] : int(wxID_CANCEL);
        });
        bool closed;
        {
            velDialogHook hook;
            for (size_t i = 0; i < answers.size(); ++i)
                hook.AddExpectation(reply);
            closed = frame->Close(false);
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        return closed;
    }

    wxString goneQuestion() const { return wxString::Format(velFileGoneQuestion(), path); }

    wxString changedQuestion() const
    {
        return wxString::Format(velChangedOnDiskQuestion(), path);
    }

    /// Types Ctrl+S, answering each question with the answer; answers the questions asked.
    /// Where none is expected, the keys are given a moment to have their effect.
    std::vector<wxString> typeCtrlSAnswering(int answer)
    {
        std::vector<wxString> asked;
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* dialog) {
            asked.push_back(dialog->GetMessage());
            EXPECT_EQ(dialog->GetOKLabel(), "Overwrite");
            return answer;
        });
        velDialogHook hook;
        hook.AddExpectation(reply);
        simulator.Char('s', wxMOD_CONTROL);
        if (answer == wxID_NONE)
            velRunFor(500);
        else
            velRunUntil([&] { return !asked.empty(); }, 10000);
        return asked;
    }

    /// The file's inode: a save puts a new file in its place.
    static ino_t inode(const wxString& file)
    {
        struct stat info;
        return ::stat(file.fn_str(), &info) == 0 ? info.st_ino : 0;
    }

    /// A new document made from the model's template, as "Nouveau" makes one.
    wxString newDocument(const char* name)
    {
        const wxString made = dir.path() + "/" + name;
        EXPECT_TRUE(createDocumentFromTemplate(
            VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/en_US/template.xml", made));
        return made;
    }

    /// The number of entries that a document's text holds.
    static int entries(const wxString& text)
    {
        int count = 0;
        for (size_t at = text.find("<article "); at != wxString::npos;
             at = text.find("<article ", at + 1))
            ++count;
        return count;
    }
};

TEST_F(velFileGone, CtrlSWritesTheRemovedFileAgain)
{
    ASSERT_GT(entries(original), 0);
    otherProgram([&] { return std::remove(path.fn_str()) == 0; });
    ASSERT_FALSE(wxFileExists(path));

    typeCtrlS();
    ASSERT_TRUE(velRunUntil([&] { return wxFileExists(path); }, 5000));
    wxString text;
    ASSERT_TRUE(velReadKaduFile(path, text));
    EXPECT_EQ(entries(text), entries(original));
    EXPECT_NE(text.Find("designation_entreprise=\"Sahel"), wxNOT_FOUND);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());

    // The file is there again: closing asks nothing.
    std::vector<wxString> asked;
    EXPECT_TRUE(closeAnswering({}, asked));
    EXPECT_TRUE(asked.empty());
}

// The close box of a document whose file was removed: Cancel keeps the window and its
// document, Yes saves and closes; opened again and its file removed again, No closes without
// writing. A changed document is asked the same question.
TEST_F(velFileGone, ClosingADocumentWhoseFileWasRemovedAsks)
{
    otherProgram([&] { return std::remove(path.fn_str()) == 0; });
    std::vector<wxString> asked;
    ASSERT_FALSE(closeAnswering({wxID_CANCEL}, asked));
    EXPECT_EQ(asked, std::vector<wxString>{goneQuestion()});
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(frame->getDocument(), document());
    EXPECT_FALSE(wxFileExists(path));

    asked.clear();
    EXPECT_TRUE(closeAnswering({wxID_YES}, asked));
    EXPECT_EQ(asked, std::vector<wxString>{goneQuestion()});
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    wxString text;
    ASSERT_TRUE(velReadKaduFile(path, text));
    EXPECT_EQ(entries(text), entries(original));

    ASSERT_NE(open(path), nullptr);
    frame = velMainFrame();
    ASSERT_NE(frame, nullptr);
    document()->Modify(true);
    otherProgram([&] { return std::remove(path.fn_str()) == 0; });
    asked.clear();
    EXPECT_TRUE(closeAnswering({wxID_NO}, asked));
    EXPECT_EQ(asked, std::vector<wxString>{goneQuestion()});
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The document's folder is moved away: Ctrl+S says why nothing is written; the close box asks,
// its Yes fails in the same words and keeps the window, and No closes.
TEST_F(velFileGone, AMovedFolderIsNamedAsTheReasonAndClosingAsks)
{
    const wxString moved = dir.path() + "/Archives";
    otherProgram([&] { return std::rename(folder.fn_str(), moved.fn_str()) == 0; });
    const wxString why = "The file \"" + path + "\" could not be written.\nThe folder does not exist.";

    typeCtrlS();
    ASSERT_TRUE(velRunUntil([&] { return !log.texts(wxLOG_Error).empty(); }, 5000));
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{why});
    EXPECT_FALSE(wxDirExists(folder));

    log.clear();
    std::vector<wxString> asked;
    ASSERT_FALSE(closeAnswering({wxID_YES}, asked));
    EXPECT_EQ(asked, std::vector<wxString>{goneQuestion()});
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>{why});
    EXPECT_FALSE(frame->IsBeingDeleted());

    asked.clear();
    EXPECT_TRUE(closeAnswering({wxID_NO}, asked));
    EXPECT_EQ(asked, std::vector<wxString>{goneQuestion()});
    EXPECT_TRUE(manager->GetDocumentsVector().empty());
    EXPECT_FALSE(wxDirExists(folder));
    // The file is where the other program moved it, untouched.
    wxString text;
    ASSERT_TRUE(velReadKaduFile(moved + "/Sahel.kadu", text));
    EXPECT_EQ(text, original);
}

// Another document put over the file while the document is open and unchanged, as a copy
// (into the same file) or a synchronisation tool (a new file renamed over it) does. Ctrl+S
// asks: Cancel writes nothing; Overwrite writes the document; then the file is the one this
// program wrote, and Ctrl+S asks nothing. Closing asks nothing: the other file may be the one
// the user wants.
TEST_F(velFileGone, CtrlSAsksBeforeWritingOverAnotherDocumentPutOverTheFile)
{
    const std::string others = velFileBytes(newDocument("Autre.kadu"));
    ASSERT_FALSE(others.empty());
    const struct
    {
        const char* way;
        bool renamed;
    } cases[] = {{"copied into the file", false}, {"renamed over the file", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.way);
        otherProgram([&] {
            const wxString written = c.renamed ? folder + "/.sync-Sahel.kadu" : path;
            wxFFile out(written, "wb");
            return out.Write(others.data(), others.size()) == others.size() && out.Close() &&
                   (!c.renamed || std::rename(written.fn_str(), path.fn_str()) == 0);
        });
        ASSERT_EQ(velFileBytes(path), others);

        EXPECT_EQ(typeCtrlSAnswering(wxID_CANCEL), std::vector<wxString>{changedQuestion()});
        EXPECT_EQ(velFileBytes(path), others);
        EXPECT_FALSE(document()->IsModified());

        EXPECT_EQ(typeCtrlSAnswering(wxID_OK), std::vector<wxString>{changedQuestion()});
        ASSERT_TRUE(velRunUntil([&] { return velFileBytes(path) != others; }, 5000));
        wxString text;
        ASSERT_TRUE(velReadKaduFile(path, text));
        EXPECT_EQ(entries(text), entries(original));
        EXPECT_NE(text.Find("designation_entreprise=\"Sahel"), wxNOT_FOUND);
        EXPECT_FALSE(document()->IsModified());

        const ino_t written = inode(path);
        EXPECT_TRUE(typeCtrlSAnswering(wxID_NONE).empty());
        EXPECT_EQ(inode(path), written);
    }

    otherProgram([&] {
        wxFFile out(path, "wb");
        return out.Write(others.data(), others.size()) == others.size() && out.Close();
    });
    std::vector<wxString> asked;
    EXPECT_TRUE(closeAnswering({}, asked));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(velFileBytes(path), others);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Ctrl+S of an unchanged document whose file no other program wrote asks nothing and writes
// nothing: a file untouched, one only touched (its time set, even ahead of the clock), and a
// new document never saved since "Nouveau" made it.
TEST_F(velFileGone, CtrlSOfAnUnchangedDocumentOnItsOwnFileAsksNothing)
{
    const ino_t read = inode(path);
    const std::string bytes = velFileBytes(path);
    EXPECT_TRUE(typeCtrlSAnswering(wxID_NONE).empty());
    EXPECT_EQ(inode(path), read);

    const timespec ahead[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), ahead, 0), 0);
    EXPECT_TRUE(typeCtrlSAnswering(wxID_NONE).empty());
    EXPECT_EQ(inode(path), read);
    EXPECT_EQ(velFileBytes(path), bytes);

    std::vector<wxString> asked;
    ASSERT_TRUE(closeAnswering({}, asked));
    const wxString made = newDocument("Nouveau.kadu");
    const std::string madeBytes = velFileBytes(made);
    ASSERT_NE(open(made), nullptr);
    frame = velMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->Raise();
    ASSERT_TRUE(velRunUntil([&] { return frame->IsActive(); }, 5000));
    ASSERT_FALSE(document()->IsModified());
    const ino_t madeInode = inode(made);
    EXPECT_TRUE(typeCtrlSAnswering(wxID_NONE).empty());
    EXPECT_EQ(inode(made), madeInode);
    EXPECT_EQ(velFileBytes(made), madeBytes);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
} // namespace
