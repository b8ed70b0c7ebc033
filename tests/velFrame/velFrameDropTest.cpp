// Files dropped on the main window, and the revert to the saved file: a file is read and
// checked before the open document is closed for it, so that one that is no document leaves
// the window as it was, and usable.
#include "velDemonstrationWindow.h"
#include "velDocumentFile.h"
#include "velDocumentRead.h"
#include "velFrame/velCageControl.h"
#include "velGuiWait.h"
#include "velShownMessageBoxes.h"
#include "veljournal/velJournal.h"
#include "veljournal/velJrnCore.h"

#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/dnd.h>
#include <wx/filefn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/weakref.h>

#include <functional>

namespace
{
// Every modal dialog the code shows while it lives: its text is kept and the answer given.
class velQuestions : public wxModalDialogHook
{
public:
    explicit velQuestions(int answer = wxID_CANCEL) : m_answer(answer) { Register(); }
    ~velQuestions() override { Unregister(); }
    velQuestions(const velQuestions&) = delete;
    velQuestions& operator=(const velQuestions&) = delete;

    const std::vector<wxString>& asked() const { return m_asked; }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        m_asked.push_back(box ? box->GetMessage() : dialog->GetTitle());
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    std::vector<wxString> m_asked;
};

class velDropOnWindow : public velDemonstrationWindow
{
protected:
    wxString documentPath() override { return copy("Sahel.kadu"); }

    void SetUp() override
    {
        velDemonstrationWindow::SetUp();
        if (HasFatalFailure())
            return;
        frame->Show();
        ASSERT_TRUE(velRunUntil([&] { return frame->IsShownOnScreen(); }));
        log.clear();
    }

    /// A copy of the demonstration document under the name, in the test's folder.
    wxString copy(const wxString& name)
    {
        const wxString path = dir.path() + "/" + name;
        wxString text;
        EXPECT_TRUE(velReadKaduFile(VEL_PROGRAM_DIR "/examples/Sahel-Negoce-2025.kadu", text));
        EXPECT_TRUE(velWriteDocumentText(text, path));
        return path;
    }

    /// The files handed to the window's drop target as the toolkit hands a drop: a point in
    /// the window, the paths; then the events it queued handled, unless not settle (the test
    /// then runs the loop, as the toolkit does once the drop is over). Answers what the target
    /// answers.
    bool drop(const std::vector<wxString>& paths, bool settle = true)
    {
        auto* target = dynamic_cast<wxFileDropTarget*>(frame->GetDropTarget());
        EXPECT_NE(target, nullptr);
        if (!target)
            return false;
        wxArrayString files;
        for (const wxString& path : paths)
            files.Add(path);
        const wxPoint inside = frame->GetClientRect().GetPosition() + wxPoint(40, 40);
        const bool accepted = target->OnDropFiles(inside.x, inside.y, files);
        if (!settle)
            return accepted;
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        return accepted;
    }

    /// What the window shows of its document: title, file, changes, ribbon and tool panel,
    /// and each journal with its count of entries.
    wxString shown() const
    {
        wxString text;
        velDocument* doc = frame->getDocument();
        text << frame->GetTitle() << "\n" << (doc ? doc->GetFilename() : "(no document)")
             << (doc && doc->IsModified() ? " modified" : "") << "\n";
        text << "ribbon " << (frame->getRibbon() && frame->getRibbon()->IsShownOnScreen())
             << ", tool panel "
             << (frame->getCageControl() && frame->getCageControl()->IsShownOnScreen()) << "\n";
        velAccounting* accounting = frame->getCompta(false);
        if (accounting && accounting->getJournal())
            for (velJrnCore* page : accounting->getJournal()->getPages())
                text << page->getName() << " " << page->getArticles().size() << "\n";
        return text;
    }

    /// The window that took the fixture's place, once shown.
    void followNewWindow()
    {
        frame = velMainFrame();
        ASSERT_NE(frame, nullptr);
        module = frame->getCompta(false);
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(velRunUntil([&] { return frame->getRibbon()->IsShownOnScreen(); }));
    }

    /// The enterprise's name as the document's tree holds it.
    wxString enterprise() const
    {
        const wxXmlNode* root = frame->getDocument()->getFileFormat().getDocument().GetRoot();
        return root && root->GetChildren()
                   ? root->GetChildren()->GetAttribute("designation_entreprise")
                   : wxString();
    }

    /// Changes the enterprise's name as the enterprise dialog does, leaving it unsaved.
    void renameEnterprise(const wxString& name)
    {
        wxXmlNode* exercice =
            frame->getDocument()->getFileFormat().getDocument().GetRoot()->GetChildren();
        exercice->DeleteAttribute("designation_entreprise");
        exercice->AddAttribute("designation_entreprise", name);
        frame->getDocument()->Modify(true);
    }
};

// Dropped on the window, whether its document has changes or not: no question, the window and
// its document stay as they were, and the message names the file and why it was not opened. A
// document dropped afterwards opens.
TEST_F(velDropOnWindow, AFileThatIsNoDocumentLeavesTheDocumentAsItWas)
{
    const wxString notes = dir.write("notes.txt", "Appeler le comptable.\n");
    const wxString csv = dir.write("import.csv", "date;compte;debit;credit\n");
    const wxString text = dir.write("Faux.kadu", "Ceci n'est pas un document.\n");
    const std::string xml = "<racine/>";
    const wxString other = dir.write("Autre.vel", std::string(wxBase64Encode(
                                                      xml.data(), xml.size()).utf8_str()));
    const wxString folder = dir.write("Dossier.kadu/.keep", "").BeforeLast('/');
    const wxString before = shown();
    ASSERT_TRUE(before.Contains("ribbon 1, tool panel 1")) << before;
    const wxWeakRef<velFrame> window(frame);
    velDocument* document = frame->getDocument();
    for (const bool changed : {false, true})
    {
        if (changed)
            document->Modify(true);
        const wxString expected = changed ? before.BeforeFirst('\n') + "\n" +
                                                document->GetFilename() + " modified\n" +
                                                before.AfterFirst('\n').AfterFirst('\n')
                                          : before;
        for (const wxString& file : {notes, csv, text, other, folder})
        {
            log.clear();
            velQuestions questions;
            EXPECT_FALSE(drop({file})) << file;
            velRunFor(100);
            EXPECT_EQ(questions.asked(), std::vector<wxString>{}) << file;
            ASSERT_TRUE(window) << file << ": the window is gone";
            ASSERT_EQ(velMainFrame(), frame) << file;
            EXPECT_FALSE(frame->IsBeingDeleted()) << file;
            EXPECT_EQ(frame->getDocument(), document) << file;
            EXPECT_EQ(shown(), expected) << file;
            const std::vector<wxString> errors = log.texts(wxLOG_Error);
            ASSERT_EQ(errors.size(), 1u) << file;
            EXPECT_TRUE(errors[0].StartsWith("The file \"" + file + "\" was not opened.\n"))
                << errors[0];
            EXPECT_EQ(errors[0], velNotOpenedMessage(*velReadDocumentFile(file)));
        }
    }

    // The drop target still takes a document: the question about the changes, then its window.
    const wxString later = copy("Plus tard.kadu");
    velQuestions discard(wxID_NO);
    EXPECT_TRUE(drop({later}));
    EXPECT_EQ(discard.asked().size(), 1u);
    followNewWindow();
    EXPECT_NE(velMainFrame(), window.get());
    EXPECT_EQ(frame->getDocument()->GetFilename(), later);
    EXPECT_FALSE(frame->getDocument()->IsModified());
    EXPECT_EQ(shown(), later + " - Norsalis\n" + later + "\n" + before.AfterFirst('\n')
                                                                      .AfterFirst('\n'));
}

// The document's own file dropped on its window while it has changes: the save question as
// ever. No reloads the file as it is; Yes saves the changes and reloads the saved file; Cancel
// keeps the document with its changes.
TEST_F(velDropOnWindow, TheDocumentsOwnFileAsksAboutTheChangesThenReloadsIt)
{
    const wxString path = frame->getDocument()->GetFilename();
    const wxString original = enterprise();
    const struct
    {
        int answer;
        bool reloaded;
        const char* name; // the enterprise's name after the drop
    } cases[] = {
        {wxID_NO, true, ""},
        {wxID_YES, true, u8"Sahel Renommé"},
        {wxID_CANCEL, false, u8"Sahel Gardé"},
    };
    for (const auto& c : cases)
    {
        const wxString name = *c.name ? wxString::FromUTF8(c.name) : original;
        renameEnterprise(wxString::FromUTF8(*c.name ? c.name : u8"Sahel Oublié"));
        const wxWeakRef<velFrame> window(frame);
        log.clear();
        velQuestions questions(c.answer);
        EXPECT_EQ(drop({path}), c.reloaded) << c.answer;
        EXPECT_EQ(questions.asked().size(), 1u) << c.answer;
        followNewWindow();
        EXPECT_EQ(frame != window.get(), c.reloaded) << c.answer;
        EXPECT_EQ(frame->getDocument()->GetFilename(), path);
        EXPECT_EQ(frame->getDocument()->IsModified(), !c.reloaded) << c.answer;
        EXPECT_EQ(enterprise(), name) << c.answer;
        EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << c.answer;
        if (!c.reloaded)
            frame->getDocument()->Modify(false);
    }
}

// Several files dropped at once: the first that is a document opens; one message box says so,
// its first line naming the document opened and every file not opened, then why: the reason of
// one that is none before it, and that the files after it were not read. Two documents alone
// say the same, without a reason. The box shows it whole, as news of the document opened.
TEST_F(velDropOnWindow, SeveralFilesOpenTheFirstDocumentAndNameTheOthers)
{
    const wxString notes = dir.write("notes.txt", "Appeler le comptable.\n");
    const wxString first = copy("Premier.kadu");
    const wxString second = copy("Second.kadu");
    {
        velShownMessageBoxes boxes;
        EXPECT_TRUE(drop({notes, first, second}, false));
        ASSERT_TRUE(boxes.closeNext(5000, WXK_ESCAPE));
        followNewWindow();
        EXPECT_EQ(frame->getDocument()->GetFilename(), first);
        EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
        ASSERT_EQ(boxes.messages().size(), 1u);
        const wxString message = boxes.messages()[0];
        EXPECT_EQ(message.BeforeFirst('\n'), "\"" + first + "\" was opened; these files were "
                                            "not: \"" + notes + "\", \"" + second + "\".");
        EXPECT_TRUE(message.AfterFirst('\n').StartsWith("The file \"" + notes +
                                                        "\" was not opened.\n"))
            << message;
        EXPECT_TRUE(message.EndsWith("\nOne document is opened at a time: the files dropped "
                                     "after it were not read."))
            << message;
        EXPECT_EQ(boxes.titles(), std::vector<wxString>{"Document opened"});
        EXPECT_EQ(boxes.icons(), std::vector<long>{wxICON_INFORMATION});
    }

    const wxString third = copy("Troisieme.kadu");
    velShownMessageBoxes boxes;
    EXPECT_TRUE(drop({second, third}, false));
    ASSERT_TRUE(boxes.closeNext(5000, WXK_ESCAPE));
    followNewWindow();
    EXPECT_EQ(frame->getDocument()->GetFilename(), second);
    EXPECT_EQ(boxes.messages(),
              std::vector<wxString>{"\"" + second + "\" was opened; these files were not: \"" +
                                    third + "\".\nOne document is opened at a time: the files "
                                    "dropped after it were not read."});
    EXPECT_EQ(boxes.titles(), std::vector<wxString>{"Document opened"});
    EXPECT_EQ(boxes.icons(), std::vector<long>{wxICON_INFORMATION});
}

// Documents dropped one after the other in one process, as many as a long day brings: each
// opens in a window of its own whose ribbon answers, however many windows came before it.
TEST_F(velDropOnWindow, FourHundredDocumentsOpenOneAfterTheOther)
{
    // New documents of the model: small, so that the windows come fast.
    std::vector<wxString> paths;
    for (const char* name : {"Premier.kadu", "Second.kadu"})
    {
        paths.push_back(dir.path() + "/" + name);
        ASSERT_TRUE(createDocumentFromTemplate(
            VEL_PROGRAM_DIR "/instances/SYSCOHADA_SN/default/fr_FR/template.xml", paths.back()));
    }
    for (int opened = 0; opened < 400; ++opened)
    {
        const wxString& path = paths[size_t(opened % 2)];
        ASSERT_TRUE(drop({path})) << opened;
        ASSERT_NO_FATAL_FAILURE(followNewWindow());
        ASSERT_EQ(frame->getDocument()->GetFilename(), path) << opened;
    }
    // The last window's ribbon still sends its commands.
    int ledger = 0;
    for (const auto& entry : frame->commandNames)
        if (entry.second == "VIEW_GL")
            ledger = entry.first;
    EXPECT_GT(ledger, 20000);
    EXPECT_LT(ledger, 32767);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty()) << log.texts(wxLOG_Error).front();
}

// The same news under each interface language: one box, its title and text in that language.
class velDropInLanguage : public velDropOnWindow,
                          public testing::WithParamInterface<std::pair<const char*, const char*>>
{
protected:
    wxString interfaceLanguage() const override { return GetParam().first; }
};

TEST_P(velDropInLanguage, ADropOfSeveralFilesIsToldAsNewsInTheInterfacesLanguage)
{
    const wxString notes = dir.write("notes.txt", "Appeler le comptable.\n");
    const wxString first = copy("Premier.kadu");
    velShownMessageBoxes boxes;
    EXPECT_TRUE(drop({first, notes}, false));
    ASSERT_TRUE(boxes.closeNextRaised(5000, WXK_ESCAPE));
    followNewWindow();
    EXPECT_EQ(frame->getDocument()->GetFilename(), first);
    // Nothing more comes once the drop is over.
    velRunFor(300);
    EXPECT_EQ(boxes.titles(), std::vector<wxString>{wxString::FromUTF8(GetParam().second)});
    EXPECT_EQ(boxes.icons(), std::vector<long>{wxICON_INFORMATION});
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_TRUE(boxes.messages()[0].StartsWith(
        wxString::Format(velTranslate("\"%s\" was opened; these files were not: %s."), first,
                         wxString::Format(velTranslate("\"%s\""), notes))))
        << boxes.messages()[0];
}

INSTANTIATE_TEST_SUITE_P(velBothLanguages, velDropInLanguage,
                         testing::Values(std::make_pair("en_US", "Document opened"),
                                         std::make_pair("fr_FR", "Document ouvert")));

// A revert whose file was replaced by something else, or removed, keeps the document with its
// changes, asking nothing, and says why.
TEST_F(velDropOnWindow, ARevertOfAFileThatIsNoLongerADocumentKeepsTheDocument)
{
    const wxString path = frame->getDocument()->GetFilename();
    const std::function<void()> spoil[] = {
        [&] { ASSERT_TRUE(wxRemoveFile(path)); },
        [&] { dir.write(wxFileNameFromPath(path), "Plus un document.\n"); },
    };
    renameEnterprise(wxString::FromUTF8("Sahel Modifié"));
    const wxString before = shown();
    const wxWeakRef<velFrame> window(frame);
    for (const auto& change : spoil)
    {
        change();
        log.clear();
        velQuestions questions;
        wxCommandEvent revert(wxEVT_MENU, wxID_REVERT);
        revert.SetEventObject(frame);
        frame->ProcessWindowEvent(revert);
        velRunFor(100);
        EXPECT_EQ(questions.asked(), std::vector<wxString>{});
        ASSERT_TRUE(window) << "the window is gone";
        ASSERT_EQ(velMainFrame(), frame);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(enterprise(), wxString::FromUTF8("Sahel Modifié"));
        const std::vector<wxString> errors = log.texts(wxLOG_Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].StartsWith("The document was not reverted to its file \"" + path +
                                         "\": it stays as it is.\n"))
            << errors[0];
    }
}
} // namespace
