// The Save command over a file that another program (or another start of this one) wrote
// since the document read or wrote it, before the save or while it wrote: the user is asked,
// and nothing is written over silently; the program's own saves and Save as to another file
// are never asked about. A document opened through a link is saved into the file the link
// leads to; a file of several names is split only when the user says so. Save as and the
// new-document dialog ask about another program's save of the file made while their question
// about replacing it waited.
#include "velChartFixtures.h"
#include "velChartWindow.h"
#include "velFrameCommand.h"
#include "velDocCommands.h"
#include "velFrame/velEnterpriseInfoDialog.h"
#include "velProjectApp.h"
#include "velGuiWait.h"
#include "velOtherProgram.h"
#include "velSaveTarget.h"
#include "velStartup.h"
#include "velTestXml.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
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

    /// Saves through the command; answers the questions asked, each answered with the answer.
    std::vector<wxString> questions(int answer)
    {
        std::vector<wxString> asked;
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* dialog) {
            asked.push_back(dialog->GetMessage());
            return answer;
        });
        velDialogHook hook;
        for (int i = 0; i < 3; ++i)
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
    wxString saved(const char* attribute) { return savedIn(path, attribute); }

    wxString savedIn(const wxString& file, const char* attribute)
    {
        wxString text;
        EXPECT_TRUE(velReadKaduFile(file, text));
        const std::unique_ptr<wxXmlDocument> tree = velParseXml(text);
        const wxXmlNode* root = tree ? tree->GetRoot() : nullptr;
        return root && root->GetChildren() ? root->GetChildren()->GetAttribute(attribute)
                                           : wxString("(unreadable)");
    }

    /// Another program's save: the file read, its enterprise renamed, written as saves write.
    void otherProgramRenames(const wxString& enterprise) { otherProgramRenames(enterprise, path); }

    void otherProgramRenames(const wxString& enterprise, const wxString& file)
    {
        wxString text;
        ASSERT_TRUE(velReadKaduFile(file, text));
        const std::unique_ptr<wxXmlDocument> tree = velParseXml(text);
        ASSERT_TRUE(tree && velSetEnterpriseAttribute(*tree, "designation_entreprise", enterprise));
        ASSERT_TRUE(velWriteDocumentTree(*tree, file));
        ASSERT_EQ(savedIn(file, "designation_entreprise"), enterprise);
    }
};

// The temporary files of saves left in the folder.
std::vector<wxString> velTempFilesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        if (name.EndsWith(".tmp"))
            names.push_back(name);
    return names;
}

// Where the symbolic link leads, as it is written in it; "(no link)" for anything else.
wxString velLinkTarget(const wxString& link)
{
    char target[4096];
    const ssize_t length = readlink(link.fn_str(), target, sizeof target);
    return length < 0 ? wxString("(no link)") : wxString(target, wxConvFile, size_t(length));
}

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

// Save as while another program saves under the same name: to a name where no file was, or
// over a file that the dialog asked to replace and that the other program saves. The other's
// file comes in just before this save's last look: the user is asked, naming the file, and
// Cancel keeps the other's file and the document's own name, still to be saved.
TEST_F(velSaveOverChange, SaveAsAsksWhenAnotherProgramSavesTheNameMeanwhile)
{
    const struct
    {
        const char* name;
        bool existing;
    } cases[] = {{"Copie.kadu", false}, {"Ancien.kadu", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString target = dir.path() + "/" + c.name;
        if (c.existing)
        {
            ASSERT_TRUE(wxCopyFile(path, target));
        }
        typeAddress(wxString("Rue 12, Niamey ") + c.name);
        bool otherSaved = false;
        const velValueScope<std::function<void(const wxString&)>> seam(
            velBeforeReplaceSeam, [&](const wxString& real) {
                EXPECT_EQ(real, target);
                if (otherSaved)
                    return;
                otherSaved = true;
                if (!c.existing)
                {
                    ASSERT_TRUE(wxCopyFile(path, target));
                }
                otherProgramRenames("Autre programme", target);
            });
        const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
            dialog->SetPath(target);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == target; }, 5000));
            return wxID_OK;
        });
        std::vector<wxString> asked;
        const velAnswerModal<wxMessageDialog> question([&](wxMessageDialog* dialog) {
            asked.push_back(dialog->GetMessage());
            return wxID_CANCEL;
        });
        {
            velDialogHook hook;
            hook.AddExpectation(saveAs);
            hook.AddExpectation(question);
            run("SAVEAS");
        }
        EXPECT_TRUE(otherSaved);
        EXPECT_EQ(asked, std::vector<wxString>{wxString::Format(velChangedOnDiskQuestion(),
                                                                target)});
        EXPECT_EQ(savedIn(target, "designation_entreprise"), "Autre programme");
        EXPECT_EQ(document()->GetFilename(), path);
        EXPECT_TRUE(document()->IsModified());
        EXPECT_TRUE(velTempFilesIn(dir.path()).empty());
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Save as over a file whose modification time lies ahead of the clock, set long before by
// another program: the dialog asked about replacing it, and nothing more is asked.
TEST_F(velSaveOverChange, SaveAsOverAFileTimedAheadAsksNothingMore)
{
    typeAddress("Rue 12, Niamey");
    const wxString target = dir.path() + "/Ancien.kadu";
    ASSERT_TRUE(wxCopyFile(path, target));
    const timespec ahead[2] = {{0, UTIME_OMIT}, {time(nullptr) + 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, target.fn_str(), ahead, 0), 0);
    const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
        dialog->SetPath(target);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == target; }, 5000));
        return wxID_OK;
    });
    std::vector<wxString> asked;
    const velAnswerModal<wxMessageDialog> question([&](wxMessageDialog* dialog) {
        asked.push_back(dialog->GetMessage());
        return wxID_CANCEL;
    });
    {
        velDialogHook hook;
        hook.AddExpectation(saveAs);
        hook.AddExpectation(question); // not expected to come
        run("SAVEAS");
    }
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(savedIn(target, "addresse"), "Rue 12, Niamey");
    EXPECT_EQ(document()->GetFilename(), target);
    EXPECT_FALSE(document()->IsModified());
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

namespace
{
// Another program saves the file while this one writes it: the file on disk is looked at again
// just before the new one replaces it.
TEST_F(velSaveOverChange, ASaveAtTheSameMomentIsCaughtBeforeTheFileIsReplaced)
{
    typeAddress("Rue 12, Niamey");
    wxString other = wxS("Sahel Négoce"); // the other program's next save
    const velValueScope<std::function<void(const wxString&)>> seam(
        velBeforeReplaceSeam, [&](const wxString& target) {
            EXPECT_EQ(target, path);
            const wxString enterprise = other;
            other.clear();
            if (!enterprise.empty())
                otherProgramRenames(enterprise);
        });
    EXPECT_EQ(save(wxID_CANCEL), 1);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(saved("designation_entreprise"), wxS("Sahel Négoce"));
    EXPECT_EQ(saved("addresse"), "");
    EXPECT_TRUE(velTempFilesIn(dir.path()).empty());
    EXPECT_TRUE(document()->IsModified());

    // Overwrite: asked about the change already there, then about the one made meanwhile.
    other = "Sahel Commerce";
    const wxString question = wxString::Format(velChangedOnDiskQuestion(), path);
    EXPECT_EQ(questions(wxID_OK), std::vector<wxString>(2, question));
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(saved("addresse"), "Rue 12, Niamey");
    EXPECT_EQ(saved("designation_entreprise"), "Sahel");
    EXPECT_TRUE(velTempFilesIn(dir.path()).empty());

    typeAddress("Rue 14, Niamey");
    saveUnasked();
    EXPECT_EQ(saved("addresse"), "Rue 14, Niamey");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Another program's save of the folder holds its lock past the wait: the save asks whether to
// try again, without the file replaced meanwhile; Try again once the other is done saves.
TEST_F(velSaveOverChange, ASaveKeptOutByAnotherProgramsSaveAsksToTryAgain)
{
    typeAddress("Rue 12, Niamey");
    const std::string before = velFileBytes(path);
    auto other = std::make_unique<velFolderLock>(); // a descriptor of its own, as a program's
    ASSERT_TRUE(other->take(path, 0) && other->held());
    const wxString question = wxString::Format(velSaveBusyQuestion(), path);
    int asked = 0;
    const auto reply = [&](int answer) {
        return velAnswerModal<wxMessageDialog>([&, answer](wxMessageDialog* dialog) {
            ++asked;
            EXPECT_EQ(dialog->GetMessage(), question);
            EXPECT_EQ(dialog->GetOKLabel(), "Try again");
            EXPECT_EQ(velFileBytes(path), before);
            if (answer == wxID_OK)
                other.reset(); // the other program's save ends
            return answer;
        });
    };
    {
        const velAnswerModal<wxMessageDialog> cancel = reply(wxID_CANCEL);
        velDialogHook hook;
        hook.AddExpectation(cancel);
        run("SAVE");
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(velFileBytes(path), before);
    EXPECT_TRUE(velTempFilesIn(dir.path()).empty());

    {
        const velAnswerModal<wxMessageDialog> again = reply(wxID_OK);
        velDialogHook hook;
        hook.AddExpectation(again);
        run("SAVE");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(saved("addresse"), "Rue 12, Niamey");
    EXPECT_TRUE(velTempFilesIn(dir.path()).empty());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A question shown on screen as the user sees it, for a test to answer with a click: every
// other dialog goes to the test's answer.
class velQuestionOnScreen : public wxModalDialogHook
{
public:
    /// answer gives the result of each modal dialog; wxID_NONE shows it on screen.
    explicit velQuestionOnScreen(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer))
    {
        Register();
    }
    ~velQuestionOnScreen() override { Unregister(); }
    velQuestionOnScreen(const velQuestionOnScreen&) = delete;
    velQuestionOnScreen& operator=(const velQuestionOnScreen&) = delete;

    /// The dialog on screen; null when none is.
    wxDialog* shown() const { return m_shown; }

protected:
    int Enter(wxDialog* dialog) override
    {
        const int answer = m_answer(dialog);
        if (answer == wxID_NONE)
            m_shown = dialog;
        return answer;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == m_shown)
            m_shown = nullptr;
    }

private:
    std::function<int(wxDialog*)> m_answer;
    wxDialog* m_shown = nullptr;
};

// The centre, on the screen, of the button of the response in a dialog shown by the system's
// toolkit; false while it is not on screen.
bool velButtonCentre(wxDialog* dialog, int response, wxPoint& centre)
{
    GtkWidget* box = dialog->GetHandle();
    if (!box || !GTK_IS_DIALOG(box) || !gtk_widget_get_mapped(box))
        return false;
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
    if (!button || !gtk_widget_get_mapped(button))
        return false;
    GtkAllocation place;
    gtk_widget_get_allocation(button, &place);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(button), &x, &y);
    centre = wxPoint(x + place.x + place.width / 2, y + place.y + place.height / 2);
    return true;
}

// Now by the clock, and by the coarser clock that stamps files' changes, in nanoseconds since
// 1970.
int64_t velNow(clockid_t clock = CLOCK_REALTIME)
{
    timespec now;
    clock_gettime(clock, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Save as, and the new-document dialog, over t.kadu, which another program saves while the
// question about replacing it is on screen: the program's own question, for "t" typed with the
// .kadu filter, answered Yes with a click; or the file dialog's own, for "t.kadu" typed whole,
// which the dialog's hook plays, also when the other program sets the file's time back. The
// save then asks about that change, and its Cancel keeps the other program's file.
class velReplaceQuestionRace : public velSaveOverChange
{
protected:
    wxUIActionSimulator simulator;

    /// The other program's save of the file: its enterprise renamed, written by a process of its
    /// own as saves write; one that keeps the file's time (cp -p, rsync -t) then sets its
    /// modification time back.
    void otherProgramSaves(const wxString& file, bool keepsTime)
    {
        wxString text;
        ASSERT_TRUE(velReadKaduFile(file, text));
        const std::unique_ptr<wxXmlDocument> tree = velParseXml(text);
        ASSERT_TRUE(tree &&
                    velSetEnterpriseAttribute(*tree, "designation_entreprise", "Autre programme"));
        struct stat before;
        ASSERT_EQ(stat(file.fn_str(), &before), 0);
        velOtherProgram other([&](velOtherProgram&) {
            if (!velWriteDocumentTree(*tree, file))
                return 1;
            const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
            return !keepsTime || utimensat(AT_FDCWD, file.fn_str(), times, 0) == 0 ? 0 : 2;
        });
        ASSERT_TRUE(other.started());
        EXPECT_EQ(other.exitCode(), 0);
    }

    /// Runs the command, whose file dialog gets the name typed; the other program saves the file
    /// while the question about replacing it is on screen. Answers the later questions, each
    /// answered Cancel.
    std::vector<wxString> replaceWhileAnotherSaves(const std::function<void()>& command,
                                                   const wxString& typed, const wxString& file,
                                                   bool programAsks, bool keepsTime)
    {
        const wxString replace = wxString::Format(
            velTranslate("The file \"%s\" already exists. Do you want to replace it?"), file);
        std::vector<wxString> asked;
        int fileDialogs = 0;
        bool otherSaved = false;
        velQuestionOnScreen dialogs([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            {
                // Asked again after a No: the user gives up.
                if (++fileDialogs > 1)
                    return int(wxID_CANCEL);
                files->SetPath(typed);
                files->SetFilterIndex(0);
                EXPECT_TRUE(velRunUntil([&] { return files->GetPath() == typed; }, 5000));
                if (!programAsks)
                {
                    // The dialog asks about the name typed whole; the other program saves while
                    // it waits, past the moment the dialog opened as file times count.
                    const int64_t waiting = velNow();
                    EXPECT_TRUE(velRunUntil(
                        [&] { return velNow(CLOCK_REALTIME_COARSE) > waiting; }, 2000));
                    otherProgramSaves(file, keepsTime);
                    otherSaved = true;
                }
                return int(wxID_OK);
            }
            auto* box = dynamic_cast<wxMessageDialog*>(dialog);
            if (box && box->GetMessage() == replace && programAsks)
                return int(wxID_NONE);
            asked.push_back(box ? box->GetMessage() : dialog->GetTitle());
            return int(wxID_CANCEL);
        });
        // While the program's question is on screen: the other program saves, then the user
        // clicks Yes, again when a click went nowhere.
        wxTimer timer;
        wxStopWatch sinceClick;
        bool clicking = false;
        bool clicked = false;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxPoint yes;
            if (clicking || !dialogs.shown() ||
                !velButtonCentre(dialogs.shown(), GTK_RESPONSE_YES, yes) ||
                (clicked && sinceClick.Time() < 1000))
                return;
            clicking = true;
            if (!otherSaved)
            {
                otherProgramSaves(file, keepsTime);
                otherSaved = true;
            }
            simulator.MouseMove(yes);
            simulator.MouseClick();
            clicked = true;
            sinceClick.Start();
            clicking = false;
        });
        timer.Start(50);
        command();
        timer.Stop();
        EXPECT_TRUE(otherSaved);
        EXPECT_EQ(clicked, programAsks);
        return asked;
    }
};

TEST_F(velReplaceQuestionRace, TheOtherProgramsSaveIsAskedAboutAndKept)
{
    const struct
    {
        const char* typed;
        bool programAsks;
        bool newDocument;
        bool keepsTime; // the other program sets the file's modification time back
    } cases[] = {{"t", true, false, false},      {"t.kadu", false, false, false},
                 {"t", true, true, false},       {"t.kadu", false, true, false},
                 {"t.kadu", false, false, true}, {"t.kadu", false, true, true}};
    velCurrentSystem = velSystem("SYSCOHADA_CG", "SYSCOHADA_SN");
    const wxString file = dir.path() + "/t.kadu";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%s%s%s", c.typed, c.newDocument ? " new document" : "",
                                      c.keepsTime ? " time kept" : ""));
        writeChart("<compt num='7' nom='Produits'/>", file);
        wxString created = "(not run)";
        const auto command = [&] {
            if (c.newDocument)
                created = velAskNewDocumentPath();
            else
                run("SAVEAS");
        };
        EXPECT_EQ(replaceWhileAnotherSaves(command, dir.path() + "/" + c.typed, file,
                                           c.programAsks, c.keepsTime),
                  std::vector<wxString>{wxString::Format(velChangedOnDiskQuestion(), file)});
        EXPECT_EQ(savedIn(file, "designation_entreprise"), "Autre programme");
        EXPECT_TRUE(velTempFilesIn(dir.path()).empty());
        EXPECT_EQ(document()->GetFilename(), path);
        EXPECT_EQ(created, c.newDocument ? wxString() : wxString("(not run)"));
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The Save as dialog opens on the document's own kind of file, so that the folder's files of
// that kind show.
TEST_F(velSaveOverChange, SaveAsOpensOnTheDocumentsOwnKind)
{
    const struct
    {
        const char* name;
        int filter;
        const char* copy;
    } cases[] = {{"Compta.kadu", 0, "Copie.kadu"}, {"Compta.vel", 1, "Copie.vel"}};
    for (const auto& c : cases)
    {
        const wxString file = dir.path() + "/" + c.name;
        if (!wxFileExists(file))
        {
            writeChart("<compt num='6' nom='Charges'/>", file);
            frame = openFrame(file);
            ASSERT_NE(frame, nullptr);
        }
        const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
            EXPECT_EQ(dialog->GetWildcard(), velDocumentDialogFilter());
            EXPECT_EQ(dialog->GetFilterIndex(), c.filter) << c.name;
            const wxString typed = dir.path() + "/" + c.copy;
            dialog->SetPath(typed);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == typed; }, 5000));
            return wxID_OK;
        });
        wxTEST_DIALOG(run("SAVEAS"), saveAs);
        EXPECT_EQ(document()->GetFilename(), dir.path() + "/" + c.copy);
        velDocumentBytes xml;
        EXPECT_TRUE(velReadDocumentXml(dir.path() + "/" + c.copy, xml)) << c.copy;
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A name typed without a suffix takes the chosen filter's; the dialog asked about the name
// typed, so an existing file of the suffixed name is asked about, and No chooses again.
TEST_F(velSaveOverChange, SaveAsAddsTheFiltersSuffixToANameTypedWithoutIt)
{
    const wxString file = dir.path() + "/Compta.kadu";
    writeChart("<compt num='6' nom='Charges'/>", file);
    frame = openFrame(file);
    ASSERT_NE(frame, nullptr);
    const wxString typed = dir.path() + "/Copie";
    const auto typeName = [&](wxFileDialog* dialog, int filter) {
        dialog->SetPath(typed);
        dialog->SetFilterIndex(filter);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == typed; }, 5000));
        return wxID_OK;
    };
    const velAnswerModal<wxFileDialog> asVel([&](wxFileDialog* d) { return typeName(d, 1); });
    wxTEST_DIALOG(run("SAVEAS"), asVel);
    EXPECT_EQ(document()->GetFilename(), typed + ".vel");
    velDocumentBytes xml;
    EXPECT_TRUE(velReadDocumentXml(typed + ".vel", xml));
    EXPECT_FALSE(wxFileExists(typed));

    const velAnswerModal<wxFileDialog> asKadu([&](wxFileDialog* d) { return typeName(d, 0); });
    wxTEST_DIALOG(run("SAVEAS"), asVel, wxExpectModal<wxMessageDialog>(wxID_NO), asKadu);
    EXPECT_EQ(document()->GetFilename(), typed + ".kadu");
    EXPECT_TRUE(velReadDocumentXml(typed + ".kadu", xml));
    EXPECT_FALSE(wxFileExists(typed));
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A name typed with ".kadu" or ".vel" at its end, dot included, in any letter case, is kept and
// written in that format; any other name, one merely ending with the letters ("Nouvel") too,
// takes the chosen filter's suffix and format.
TEST_F(velSaveOverChange, SaveAsKeepsOnlyASuffixWithItsDot)
{
    const struct
    {
        const char* typed;
        int filter;
        const char* written;
        const char* start; // of the file: an archive or base64 text
    } cases[] = {
        {"Nouvel", 0, "Nouvel.kadu", "PK\x03\x04"},
        {"Travel", 0, "Travel.kadu", "PK\x03\x04"},
        {"Nouvel", 1, "Nouvel.vel", "PD94"},
        {"Compta.novel", 0, "Compta.novel.kadu", "PK\x03\x04"},
        {"Comptakadu", 1, "Comptakadu.vel", "PD94"},
        {"Compta.KADU", 1, "Compta.KADU", "PK\x03\x04"},
        {"Copie.kadu", 1, "Copie.kadu", "PK\x03\x04"},
        {"x.vel", 0, "x.vel", "PD94"},
        {"x.Vel", 0, "x.Vel", "PD94"},
    };
    for (const auto& c : cases)
    {
        const wxString typed = dir.path() + "/" + c.typed;
        const wxString written = dir.path() + "/" + c.written;
        const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
            dialog->SetPath(typed);
            dialog->SetFilterIndex(c.filter);
            EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == typed; }, 5000));
            return wxID_OK;
        });
        wxTEST_DIALOG(run("SAVEAS"), saveAs);
        EXPECT_EQ(document()->GetFilename(), written) << c.typed;
        EXPECT_EQ(velFileBytes(written).substr(0, 4), c.start) << c.typed;
        if (typed != written)
        {
            EXPECT_FALSE(wxFileExists(typed)) << c.typed;
        }
        velDocumentBytes xml;
        EXPECT_TRUE(velReadDocumentXml(written, xml)) << c.typed << " opens again";
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The document opened through another name than its file's own: a symbolic link, a chain of
// them, or one of the names of a file that has several.
class velSaveThroughLinks : public velSaveOverChange
{
protected:
    wxString shared; // the file itself, in another folder

    void SetUp() override
    {
        velChartWindow::SetUp();
        ASSERT_TRUE(wxFileName::Mkdir(dir.path() + "/share") &&
                    wxFileName::Mkdir(dir.path() + "/home"));
        shared = dir.path() + "/share/Compta.kadu";
        writeChart("<compt num='6' nom='Charges'/>", shared);
    }

    /// Opens the document under the name, which is the one the user sees.
    void openAs(const wxString& name)
    {
        path = name;
        frame = openFrame(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), name + " - Norsalis");
    }

    /// No save left a temporary file in the folders.
    void expectNoTempFiles()
    {
        for (const char* folder : {"", "/share", "/home"})
            EXPECT_TRUE(velTempFilesIn(dir.path() + folder).empty()) << folder;
    }
};

TEST_F(velSaveThroughLinks, ASymbolicLinkStaysALinkAndItsFileTakesTheSave)
{
    const wxString link = dir.path() + "/home/Compta.kadu";
    ASSERT_EQ(symlink("../share/Compta.kadu", link.fn_str()), 0);
    openAs(link);
    typeAddress("Rue 12, Niamey");
    saveUnasked();
    EXPECT_EQ(velLinkTarget(link), "../share/Compta.kadu");
    EXPECT_EQ(savedIn(shared, "addresse"), "Rue 12, Niamey");
    EXPECT_EQ(frame->GetTitle(), link + " - Norsalis");
    EXPECT_EQ(document()->GetFilename(), link);
    expectNoTempFiles();

    // Another program changes the file itself: the next save asks.
    otherProgramRenames(wxS("Sahel Négoce"), shared);
    typeAddress("Rue 14, Niamey");
    EXPECT_EQ(save(wxID_CANCEL), 1);
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(savedIn(shared, "designation_entreprise"), wxS("Sahel Négoce"));
    EXPECT_EQ(velLinkTarget(link), "../share/Compta.kadu");

    // Save as onto the name of another link: that link's file takes the document.
    const wxString otherFile = dir.path() + "/share/Autre.kadu";
    const wxString otherLink = dir.path() + "/home/Autre.kadu";
    writeChart("<compt num='7' nom='Produits'/>", otherFile);
    ASSERT_EQ(symlink(otherFile.fn_str(), otherLink.fn_str()), 0);
    const velAnswerModal<wxFileDialog> saveAs([&](wxFileDialog* dialog) {
        dialog->SetPath(otherLink);
        EXPECT_TRUE(velRunUntil([&] { return dialog->GetPath() == otherLink; }, 5000));
        return wxID_OK;
    });
    wxTEST_DIALOG(run("SAVEAS"), saveAs);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(velLinkTarget(otherLink), otherFile);
    EXPECT_EQ(savedIn(otherFile, "addresse"), "Rue 14, Niamey");
    EXPECT_EQ(frame->GetTitle(), otherLink + " - Norsalis");
    EXPECT_EQ(savedIn(shared, "addresse"), "Rue 12, Niamey");
    expectNoTempFiles();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velSaveThroughLinks, AChainOfLinksLeadsTheSaveToTheFileAtItsEnd)
{
    ASSERT_TRUE(wxFileName::Mkdir(dir.path() + "/mid"));
    const wxString middle = dir.path() + "/mid/Compta.kadu";
    const wxString link = dir.path() + "/home/Compta.kadu";
    ASSERT_EQ(symlink("../share/Compta.kadu", middle.fn_str()), 0);
    ASSERT_EQ(symlink(middle.fn_str(), link.fn_str()), 0);
    openAs(link);
    typeAddress("Rue 12, Niamey");
    saveUnasked();
    EXPECT_EQ(velLinkTarget(link), middle);
    EXPECT_EQ(velLinkTarget(middle), "../share/Compta.kadu");
    EXPECT_EQ(savedIn(shared, "addresse"), "Rue 12, Niamey");
    EXPECT_TRUE(velTempFilesIn(dir.path() + "/mid").empty());
    expectNoTempFiles();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

TEST_F(velSaveThroughLinks, ALinkToAFileThatIsGoneIsNeverReplacedByAFile)
{
    const wxString link = dir.path() + "/home/Compta.kadu";
    ASSERT_EQ(symlink("../share/Compta.kadu", link.fn_str()), 0);
    openAs(link);
    ASSERT_TRUE(wxRemoveFile(shared));
    typeAddress("Rue 12, Niamey");
    EXPECT_TRUE(questions(wxID_OK).empty());
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"Cannot save " + link + "\nIt is a link to \"" + shared +
                                    "\", which does not exist."});
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(velLinkTarget(link), "../share/Compta.kadu");
    EXPECT_FALSE(wxFileExists(shared));
    expectNoTempFiles();
}

// A relative link in a folder that is itself a link: its ".." goes up from the physical folder,
// so the save goes into the file that the opening read, never beside the folder link.
TEST_F(velSaveThroughLinks, ARelativeLinkInALinkedFolderLeadsTheSaveToTheFileRead)
{
    ASSERT_TRUE(wxFileName::Mkdir(dir.path() + "/share/sub"));
    ASSERT_EQ(symlink("../Compta.kadu", (dir.path() + "/share/sub/Compta.kadu").fn_str()), 0);
    ASSERT_EQ(symlink("share/sub", (dir.path() + "/linked").fn_str()), 0);
    const wxString beside = dir.path() + "/Compta.kadu";
    writeChart("<compt num='7' nom='Produits'/>", beside);
    const std::string besideBytes = velFileBytes(beside);
    openAs(dir.path() + "/linked/Compta.kadu");
    typeAddress("Rue 12, Niamey");
    saveUnasked();
    EXPECT_EQ(savedIn(shared, "addresse"), "Rue 12, Niamey");
    EXPECT_EQ(velFileBytes(beside), besideBytes);

    // Without a file beside the folder link, none appears there.
    ASSERT_TRUE(wxRemoveFile(beside));
    typeAddress("Rue 14, Niamey");
    saveUnasked();
    EXPECT_EQ(savedIn(shared, "addresse"), "Rue 14, Niamey");
    EXPECT_FALSE(wxFileExists(beside));
    EXPECT_EQ(velLinkTarget(dir.path() + "/share/sub/Compta.kadu"), "../Compta.kadu");
    expectNoTempFiles();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The document's link is pointed at another file while it is open (next year's document): the
// save of its name asks, naming both files, and its Cancel leaves both as they were.
TEST_F(velSaveThroughLinks, ALinkRePointedWhileTheDocumentIsOpenIsAskedAbout)
{
    const wxString y2024 = dir.path() + "/share/y2024.kadu";
    const wxString y2025 = dir.path() + "/share/y2025.kadu";
    writeChart("<compt num='6' nom='Charges'/>", y2024);
    writeChart("<compt num='7' nom='Produits'/>", y2025);
    const wxString current = dir.path() + "/home/cur.kadu";
    ASSERT_EQ(symlink("../share/y2024.kadu", current.fn_str()), 0);
    openAs(current);
    typeAddress("Rue 12, Niamey");
    ASSERT_TRUE(wxRemoveFile(current));
    ASSERT_EQ(symlink("../share/y2025.kadu", current.fn_str()), 0);
    const std::string bytes2024 = velFileBytes(y2024);
    const std::string bytes2025 = velFileBytes(y2025);
    const std::vector<wxString> question = {
        wxString::Format(velOtherFileQuestion(), current, y2024, y2025)};

    EXPECT_EQ(questions(wxID_CANCEL), question);
    EXPECT_EQ(velFileBytes(y2024), bytes2024);
    EXPECT_EQ(velFileBytes(y2025), bytes2025);
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(velLinkTarget(current), "../share/y2025.kadu");
    expectNoTempFiles();

    // Told to, the save replaces the file the name leads to, which its next saves then write.
    EXPECT_EQ(questions(wxID_OK), question);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(savedIn(y2025, "addresse"), "Rue 12, Niamey");
    EXPECT_EQ(velFileBytes(y2024), bytes2024);
    typeAddress("Rue 14, Niamey");
    saveUnasked();
    EXPECT_EQ(savedIn(y2025, "addresse"), "Rue 14, Niamey");
    EXPECT_EQ(velFileBytes(y2024), bytes2024);
    EXPECT_EQ(velLinkTarget(current), "../share/y2025.kadu");
    expectNoTempFiles();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The link is re-pointed while the save's question waits: the save writes the file that the
// user was asked about, not the one the name leads to afterwards.
TEST_F(velSaveThroughLinks, TheSaveWritesTheFileTheUserWasAskedAbout)
{
    const wxString y2024 = dir.path() + "/share/y2024.kadu";
    const wxString y2025 = dir.path() + "/share/y2025.kadu";
    writeChart("<compt num='6' nom='Charges'/>", y2024);
    writeChart("<compt num='7' nom='Produits'/>", y2025);
    const wxString current = dir.path() + "/home/cur.kadu";
    ASSERT_EQ(symlink("../share/y2024.kadu", current.fn_str()), 0);
    openAs(current);
    typeAddress("Rue 12, Niamey");
    otherProgramRenames(wxS("Sahel Négoce"), y2024);
    const std::string bytes2025 = velFileBytes(y2025);

    std::vector<wxString> asked;
    {
        const velAnswerModal<wxMessageDialog> reply([&](wxMessageDialog* dialog) {
            asked.push_back(dialog->GetMessage());
            wxRemoveFile(current);
            EXPECT_EQ(symlink("../share/y2025.kadu", current.fn_str()), 0);
            return wxID_OK;
        });
        velDialogHook hook;
        hook.AddExpectation(reply);
        hook.AddExpectation(reply);
        run("SAVE");
    }
    EXPECT_EQ(asked, std::vector<wxString>{wxString::Format(velChangedOnDiskQuestion(), current)});
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(savedIn(y2024, "addresse"), "Rue 12, Niamey");
    EXPECT_EQ(velFileBytes(y2025), bytes2025);
    expectNoTempFiles();
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The save writes a new file under the document's name: the file's other names keep the old
// one, which the user is told before anything is written.
TEST_F(velSaveThroughLinks, AFileOfSeveralNamesIsSplitOnlyWhenTheUserSaysSo)
{
    const wxString second = dir.path() + "/home/Compta.kadu";
    ASSERT_EQ(link(shared.fn_str(), second.fn_str()), 0);
    openAs(shared);
    typeAddress("Rue 12, Niamey");
    const std::string before = velFileBytes(shared);
    const std::vector<wxString> question = {wxString::Format(velOtherNamesQuestion(), shared)};

    EXPECT_EQ(questions(wxID_CANCEL), question);
    EXPECT_TRUE(document()->IsModified());
    EXPECT_EQ(velFileBytes(shared), before);
    struct stat one, two;
    ASSERT_TRUE(stat(shared.fn_str(), &one) == 0 && stat(second.fn_str(), &two) == 0);
    EXPECT_EQ(one.st_ino, two.st_ino);
    expectNoTempFiles();

    EXPECT_EQ(questions(wxID_OK), question);
    EXPECT_FALSE(document()->IsModified());
    EXPECT_EQ(saved("addresse"), "Rue 12, Niamey");
    EXPECT_EQ(velFileBytes(second), before);
    ASSERT_TRUE(stat(shared.fn_str(), &one) == 0 && stat(second.fn_str(), &two) == 0);
    EXPECT_NE(one.st_ino, two.st_ino);
    expectNoTempFiles();

    // The file now has one name: nothing more to ask.
    typeAddress("Rue 14, Niamey");
    saveUnasked();
    EXPECT_EQ(velFileBytes(second), before);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}
// A document opened under a name that goes up ("..") from a link: Save as proposes the folder
// where the document is and its name, not the folder that the name's text suggests, where
// another document of the same name lies.
TEST_F(velSaveOverChange, SaveAsProposesTheFolderWhereTheDocumentIs)
{
    const wxString f = dir.path() + "/f";
    ASSERT_TRUE(wxFileName::Mkdir(f + "/a/b", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_EQ(symlink("a/b", (f + "/lnk").fn_str()), 0);
    writeChart("<compt num='6' nom='Charges'/>", f + "/a/doc.kadu");
    writeChart("<compt num='7' nom='Produits'/>", f + "/doc.kadu");
    // The window's document is the only one, as in a process of its own.
    ASSERT_TRUE(manager->CloseDocuments(false));
    wxTheApp->ProcessPendingEvents();
    frame = openFrame(f + "/lnk/../doc.kadu");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(velOutline(chart()), "6 Charges\n") << "the document is f/a/doc.kadu";
    char* real = realpath((f + "/a").fn_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const wxString folder(real, wxConvFile);
    std::free(real);
    wxString proposedFolder, proposedName;
    const velAnswerModal<wxFileDialog> look([&](wxFileDialog* dialog) {
        proposedFolder = dialog->GetDirectory();
        proposedName = dialog->GetFilename();
        return wxID_CANCEL;
    });
    wxTEST_DIALOG(run("SAVEAS"), look);
    EXPECT_EQ(proposedFolder, folder);
    EXPECT_EQ(proposedName, "doc.kadu");
}

} // namespace
