// A copy of the demonstration document whose file another program removes, or whose folder it
// moves, while the document is open and unchanged: Ctrl+S writes the file again, or says why it
// cannot; closing the window asks whether to save, saying that the file no longer exists.
#include "velAnswerModal.h"
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velGuiWait.h"
#include "velOtherProgram.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <functional>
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
} // namespace
