// The file a save writes, resolved once from its name; what it asks before writing; and two
// programs saving one file at the same moment, whose last checks and renames are one step each.
#include "velDocumentFile.h"
#include "velOtherProgram.h"
#include "velSaveTarget.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A document whose enterprise is the name.
wxXmlDocument velEnterpriseDocument(const wxString& enterprise)
{
    wxXmlDocument tree;
    tree.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "velmora"));
    auto* exercice = new wxXmlNode(tree.GetRoot(), wxXML_ELEMENT_NODE, "exercice");
    exercice->AddAttribute("designation_entreprise", enterprise);
    return tree;
}

// The enterprise of the document file; "(unreadable)" when it cannot be read.
wxString velEnterpriseIn(const wxString& path)
{
    velDocumentBytes xml;
    if (!velReadDocumentXml(path, xml))
        return "(unreadable)";
    const std::string text(xml.data(), xml.size());
    const std::string key = "designation_entreprise=\"";
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return "(none)";
    const size_t from = at + key.size();
    return wxString::FromUTF8(text.substr(from, text.find('"', from) - from));
}

// Where the symbolic link leads, as it is written in it.
wxString velLinkText(const wxString& link)
{
    char target[4096];
    const ssize_t length = readlink(link.fn_str(), target, sizeof target);
    return length < 0 ? wxString("(no link)") : wxString(target, wxConvFile, size_t(length));
}

std::vector<wxString> velTempFiles(const wxString& folder)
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

class velSaveTargetTest : public testing::TestWithParam<const char*>
{
protected:
    velScratchDir dir;
    velTestLog log;
    const wxString kind = GetParam();

    /// Writes a document of the enterprise; answers its stamp.
    velFileStamp write(const wxString& path, const wxString& enterprise)
    {
        velFileStamp written;
        EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument(enterprise), path, nullptr,
                                         &written))
            << path;
        return written;
    }

    /// Points the link at the name, as another program does.
    void pointLink(const wxString& link, const wxString& target)
    {
        ::unlink(link.fn_str()); // none the first time
        ASSERT_EQ(symlink(target.fn_str(), link.fn_str()), 0);
    }
};

// The link that the document was opened through is re-pointed while the save runs: the save
// writes the file its target was resolved to, which its questions were about.
TEST_P(velSaveTargetTest, TheWriterWritesTheFileItsTargetWasResolvedTo)
{
    const wxString y2024 = dir.path() + "/y2024" + kind;
    const wxString y2025 = dir.path() + "/y2025" + kind;
    const wxString current = dir.path() + "/cur" + kind;
    write(y2024, "Exercice 2024");
    write(y2025, "Exercice 2025");
    pointLink(current, "y2024" + kind);
    const std::string bytes2025 = velFileBytes(y2025);

    velSaveTarget target = velResolveSaveTarget(current);
    EXPECT_EQ(target.real.path, y2024);
    pointLink(current, "y2025" + kind);
    velFileStamp written;
    EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument("Sahel"), target, nullptr, &written,
                                     velSaveQuestions()));
    EXPECT_EQ(written.path, y2024);
    EXPECT_EQ(velEnterpriseIn(y2024), "Sahel");
    EXPECT_EQ(velFileBytes(y2025), bytes2025);
    EXPECT_EQ(velLinkText(current), "y2025" + kind);
    EXPECT_TRUE(velTempFiles(dir.path()).empty());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The document was read through a name whose ".." follows a folder link, and the link's folder
// is then moved away: the system resolves the name no more. The save is refused as for a
// folder that is not there, and the file that the name's text seems to point at is never
// written; nor is a folder that is gone ever locked.
TEST_P(velSaveTargetTest, ANameThroughTheLinkOfAMovedFolderIsRefused)
{
    const wxString folder = dir.path() + "/f";
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/a/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const velFileStamp read = write(folder + "/a/doc" + kind, "Document A");
    const wxString other = folder + "/doc" + kind;
    write(other, "Document B");
    ASSERT_EQ(symlink("a/sub", (folder + "/lnk").fn_str()), 0);
    const wxString name = folder + "/lnk/../doc" + kind;
    ASSERT_EQ(velEnterpriseIn(name), "Document A");
    const std::string otherBytes = velFileBytes(other);
    ASSERT_TRUE(wxRenameFile(folder + "/a", folder + "/moved"));

    velSaveTarget target = velResolveSaveTarget(name);
    EXPECT_EQ(velSaveDoubtAbout(target, read, true), velSaveDoubt::none);
    EXPECT_FALSE(velWriteDocumentTree(velEnterpriseDocument("Sahel"), target, nullptr, nullptr,
                                      velSaveQuestions()));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"The file \"" + name +
                                    "\" could not be written.\nThe folder does not exist."});
    EXPECT_EQ(velFileBytes(other), otherBytes);
    EXPECT_EQ(velEnterpriseIn(folder + "/moved/doc" + kind), "Document A");
    EXPECT_TRUE(velTempFiles(folder).empty());
    EXPECT_TRUE(velTempFiles(folder + "/moved").empty());

    velFolderLock lock;
    EXPECT_FALSE(lock.take(folder + "/a/doc" + kind, 0));
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.error(), ENOENT);
}

// What a save asks before it writes, from the file the document read or last wrote.
TEST_P(velSaveTargetTest, TheDoubtsBeforeASaveFollowTheFileTheNameLeadsTo)
{
    const wxString y2024 = dir.path() + "/y2024" + kind;
    const wxString y2025 = dir.path() + "/y2025" + kind;
    const wxString current = dir.path() + "/cur" + kind;
    const velFileStamp read = write(y2024, "Exercice 2024");
    write(y2025, "Exercice 2025");
    pointLink(current, "y2024" + kind);

    // The file read, unchanged: nothing to ask; the target expects it as read.
    for (const bool ownName : {true, false})
    {
        velSaveTarget target = velResolveSaveTarget(current);
        EXPECT_EQ(velSaveDoubtAbout(target, read, ownName), velSaveDoubt::none) << ownName;
        EXPECT_EQ(target.expected.inode, read.inode) << ownName;
        EXPECT_EQ(target.expected.path, y2024) << ownName;
    }
    // A document that read no file asks nothing; it expects the file as it is now.
    velSaveTarget fresh = velResolveSaveTarget(current);
    EXPECT_EQ(velSaveDoubtAbout(fresh, velFileStamp(), true), velSaveDoubt::none);
    EXPECT_EQ(fresh.expected.inode, read.inode);
    EXPECT_FALSE(fresh.expectsNoFile);

    // The link re-pointed: the save of the own name doubts, Save as does not; both expect the
    // other file as it is now, which the doubt or Save as's dialog asked about.
    pointLink(current, "y2025" + kind);
    velSaveTarget other = velResolveSaveTarget(current);
    EXPECT_EQ(velSaveDoubtAbout(other, read, true), velSaveDoubt::otherFile);
    EXPECT_EQ(other.expected.path, y2025);
    EXPECT_FALSE(velFileChangedSince(other.expected));
    velSaveTarget saveAs = velResolveSaveTarget(current);
    EXPECT_EQ(velSaveDoubtAbout(saveAs, read, false), velSaveDoubt::none);
    EXPECT_EQ(saveAs.expected.path, y2025);
    EXPECT_FALSE(velSaveTargetChanged(saveAs));

    // Where no file is yet, nothing is replaced: nothing to ask, and none is expected.
    for (const bool ownName : {true, false})
    {
        velSaveTarget newFile = velResolveSaveTarget(dir.path() + "/y2026" + kind);
        EXPECT_EQ(velSaveDoubtAbout(newFile, read, ownName), velSaveDoubt::none) << ownName;
        EXPECT_FALSE(newFile.expected.known()) << ownName;
        EXPECT_TRUE(newFile.expectsNoFile) << ownName;
        EXPECT_FALSE(velSaveTargetChanged(newFile)) << ownName;
        write(dir.path() + "/y2026" + kind, "Exercice 2026");
        EXPECT_TRUE(velSaveTargetChanged(newFile)) << ownName;
        ASSERT_TRUE(wxRemoveFile(dir.path() + "/y2026" + kind));
    }

    // The file read, changed on disk: asked in both, expecting the file as it is now.
    pointLink(current, "y2024" + kind);
    const velFileStamp changed = write(y2024, "Sahel");
    for (const bool ownName : {true, false})
    {
        velSaveTarget target = velResolveSaveTarget(current);
        EXPECT_EQ(velSaveDoubtAbout(target, read, ownName), velSaveDoubt::changed) << ownName;
        EXPECT_EQ(target.expected.inode, changed.inode) << ownName;
    }
}

// Two programs save the file they both read. One pauses between its last check and its rename;
// the other's save waits for it and then asks, and never replaces the file meanwhile.
TEST_P(velSaveTargetTest, ASaveWaitsForAnotherProgramsRenameAndThenAsks)
{
    const wxString path = dir.path() + "/Compta" + kind;
    const velFileStamp opened = write(path, "Sahel");
    velOtherProgram other([&](velOtherProgram& self) {
        // Paused after its last check until told, then a little longer so that this one's
        // save has reached its own last step.
        velAfterLastCheckSeam = [&](const wxString&) {
            self.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        };
        velSaveTarget target = velResolveSaveTarget(path);
        target.expected = opened;
        return velWriteDocumentTree(velEnterpriseDocument("Other program"), target, nullptr,
                                    nullptr, velSaveQuestions())
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(other.waitStopped());
    ASSERT_TRUE(other.goOn());

    int changed = 0, busy = 0;
    velSaveQuestions questions;
    questions.changed = [&] {
        ++changed;
        // Asked once the other program's file is in place, and without its lock held.
        EXPECT_EQ(velEnterpriseIn(path), "Other program");
        velFolderLock lock;
        EXPECT_TRUE(lock.take(path, 0) && lock.held());
        return false;
    };
    questions.busy = [&] { return ++busy, false; };
    velSaveTarget target = velResolveSaveTarget(path);
    target.expected = opened;
    EXPECT_FALSE(velWriteDocumentTree(velEnterpriseDocument("This program"), target, nullptr,
                                      nullptr, questions));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(busy, 0);
    EXPECT_EQ(velEnterpriseIn(path), "Other program");
    EXPECT_TRUE(velTempFiles(dir.path()).empty());

    // Told to overwrite, the save replaces what the user was asked about.
    questions.changed = [&] { return ++changed, true; };
    EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument("This program"), target, nullptr,
                                     nullptr, questions));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(velEnterpriseIn(path), "This program");
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Another program's save stays between its last check and its rename past the wait: the save
// asks whether to wait again, or fails when no one can be asked; the file stays the other's.
TEST_P(velSaveTargetTest, ASaveKeptOutPastTheWaitAsks)
{
    const wxString path = dir.path() + "/Compta" + kind;
    write(path, "Sahel");
    velOtherProgram other([&](velOtherProgram& self) {
        velAfterLastCheckSeam = [&](const wxString&) { self.stop(); };
        return velWriteDocumentTree(velEnterpriseDocument("Other program"), path) ? 0 : 1;
    });
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(other.waitStopped());

    int busy = 0;
    velSaveQuestions questions;
    questions.changed = [] { return true; };
    questions.busy = [&] { return ++busy, false; };
    velSaveTarget target = velResolveSaveTarget(path);
    EXPECT_FALSE(velWriteDocumentTree(velEnterpriseDocument("This program"), target, nullptr,
                                      nullptr, questions));
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
    EXPECT_FALSE(velWriteDocumentTree(velEnterpriseDocument("This program"), path));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"Cannot save " + path +
                                    "\nAnother program is saving this file at this moment."});
    EXPECT_EQ(velEnterpriseIn(path), "Sahel");

    ASSERT_TRUE(other.goOn());
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_EQ(velEnterpriseIn(path), "Other program");
    EXPECT_TRUE(velTempFiles(dir.path()).empty());
}

// Two programs, each with a document of its own, save under one name at the same moment: this
// one by Save as, the other by Save as too (the name led to no file) or by the Save of the file
// that this one's dialog asked to replace. The other is paused between its last check and its
// rename; this one's last check comes after that rename, and asks, naming the file, without
// replacing it meanwhile; told to overwrite, it replaces what it was asked about.
TEST_P(velSaveTargetTest, SaveAsRacingAnotherSaveOfTheNameAsks)
{
    const struct
    {
        const char* name;
        bool existing; // a file was there, which the dialog asked to replace
    } cases[] = {{"Nouveau", false}, {"Existant", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.path() + "/" + c.name + kind;
        const velFileStamp othersOwn = write(dir.path() + "/Other" + kind, "Other program");
        const velFileStamp otherRead = c.existing ? write(path, "Sahel") : velFileStamp();
        const velFileStamp mine = write(dir.path() + "/Mine" + kind, "This program");
        // This program's dialog resolved the name.
        velSaveTarget target = velResolveSaveTarget(path);
        ASSERT_EQ(velSaveDoubtAbout(target, mine, false), velSaveDoubt::none);

        velOtherProgram other([&](velOtherProgram& self) {
            velAfterLastCheckSeam = [&](const wxString&) { self.stop(); };
            velSaveTarget its = velResolveSaveTarget(path);
            if (velSaveDoubtAbout(its, c.existing ? otherRead : othersOwn, c.existing) !=
                velSaveDoubt::none)
                return 2;
            return velWriteDocumentTree(velEnterpriseDocument("Other program"), its, nullptr,
                                        nullptr, velSaveQuestions())
                       ? 0
                       : 1;
        });
        ASSERT_TRUE(other.started());
        ASSERT_TRUE(other.waitStopped());
        // The other program renames while this one goes for the lock.
        const velValueScope<std::function<void(const wxString&)>> seam(
            velBeforeReplaceSeam, [&](const wxString&) { EXPECT_TRUE(other.goOn()); });
        int changed = 0;
        velSaveQuestions questions;
        questions.changed = [&] {
            ++changed;
            EXPECT_EQ(velEnterpriseIn(path), "Other program");
            return false;
        };
        questions.busy = [] { return true; }; // wait for the other program again
        EXPECT_FALSE(velWriteDocumentTree(velEnterpriseDocument("This program"), target, nullptr,
                                          nullptr, questions));
        EXPECT_EQ(other.exitCode(), 0);
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(velEnterpriseIn(path), "Other program");
        EXPECT_TRUE(velTempFiles(dir.path()).empty());

        questions.changed = [&] { return ++changed, true; };
        EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument("This program"), target, nullptr,
                                         nullptr, questions));
        EXPECT_EQ(changed, 2);
        EXPECT_EQ(velEnterpriseIn(path), "This program");
    }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Save as over a file that its dialog asked to replace: a change made while the dialog waited
// is told by the status-change time, which the system sets; a modification time ahead of the
// clock, set before, is none, and one set back after a copy hides none.
TEST_P(velSaveTargetTest, SaveAsJudgesAChangeWhileItsDialogWaitedByTheSystemsTime)
{
    const velFileStamp mine = write(dir.path() + "/Mine" + kind, "This program");
    const wxString path = dir.path() + "/Ancien" + kind;
    const auto setModified = [&](time_t when) {
        const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
    };
    write(path, "Sahel");
    setModified(time(nullptr) + 3600);
    velReplaceQuestion question;
    question.dialogOpened = velFileTimeNow();
    velSaveTarget target = velResolveSaveTarget(path);
    EXPECT_EQ(velSaveDoubtAbout(target, mine, false, &question), velSaveDoubt::none);
    EXPECT_EQ(velEnterpriseIn(path), "Sahel");

    // The dialog opened a minute ago; another program's copy came since, its time set back.
    question.dialogOpened = velFileTimeNow() - int64_t(60) * 1000000000;
    write(path, "Other program");
    setModified(time(nullptr) - 3600);
    target = velResolveSaveTarget(path);
    EXPECT_EQ(velSaveDoubtAbout(target, mine, false, &question), velSaveDoubt::changed);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A save asked whether to overwrite a file changed on disk keeps its written file beside the
// target while the question waits. A program started meanwhile saves the same file and removes
// the leftovers of crashed saves, never the waiting one's: told to overwrite, it saves.
TEST_P(velSaveTargetTest, AWaitingSavesFileOutlivesAnotherProgramsSave)
{
    const wxString path = dir.path() + "/Compta" + kind;
    const velFileStamp opened = write(path, "Sahel");
    write(path, "Sahel Négoce"); // changed since the waiting program opened it
    velOtherProgram waiting([&](velOtherProgram& self) {
        // Asked, it waits for the answer: overwrite.
        velSaveQuestions questions;
        questions.changed = [&] {
            self.stop();
            return true;
        };
        velSaveTarget target = velResolveSaveTarget(path);
        target.expected = opened;
        return velWriteDocumentTree(velEnterpriseDocument("Waiting program"), target, nullptr,
                                    nullptr, questions)
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(waiting.started());
    ASSERT_TRUE(waiting.waitStopped());
    // Its file, as a program started after it was written sees it: older than that program.
    const std::vector<wxString> written = velTempFiles(dir.path());
    ASSERT_EQ(written.size(), 1u);
    const timespec anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir.path() + "/" + written[0]).fn_str(), anHourAgo, 0), 0);
    // A crashed save's file, as old.
    const wxString crashed = dir.path() + "/.Compta" + kind + ".~vel~Crash1.tmp";
    {
        wxFFile file(crashed, "wb");
        ASSERT_TRUE(file.Write(std::string("part")) && file.Close());
    }
    ASSERT_EQ(utimensat(AT_FDCWD, crashed.fn_str(), anHourAgo, 0), 0);

    EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument("Started meanwhile"), path));
    EXPECT_EQ(velTempFiles(dir.path()), written);
    // Overwrite, also when asked again about the save made meanwhile.
    ASSERT_TRUE(waiting.goOn(2));
    EXPECT_EQ(waiting.exitCode(), 0);
    EXPECT_EQ(velEnterpriseIn(path), "Waiting program");
    EXPECT_TRUE(velTempFiles(dir.path()).empty());
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// A written file that is gone when it should replace the target (removed by a program that
// does not know the save's lock) is named as the reason, not the folder, which is there.
TEST_P(velSaveTargetTest, AWrittenFileRemovedBeforeTheRenameIsTheReason)
{
    const wxString path = dir.path() + "/Compta" + kind;
    write(path, "Sahel");
    const velValueScope<std::function<void(const wxString&)>> seam(
        velBeforeReplaceSeam, [&](const wxString&) {
            for (const wxString& name : velTempFiles(dir.path()))
                EXPECT_TRUE(wxRemoveFile(dir.path() + "/" + name));
        });
    EXPECT_FALSE(velWriteDocumentTree(velEnterpriseDocument("This program"), path));
    EXPECT_EQ(log.texts(wxLOG_Error),
              std::vector<wxString>{"The file \"" + path +
                                    "\" could not be written.\nThe temporary file written "
                                    "beside it was removed before it could take its place."});
    EXPECT_EQ(velEnterpriseIn(path), "Sahel");
}

// What is at a document's name, its links followed: only nothing at all is a file gone.
TEST(velFileGone, OnlyANameThatLeadsToNothingIsGone)
{
    velScratchDir dir;
    const wxString file = dir.write("Livres/Compta.kadu", "old");
    ASSERT_TRUE(wxFileName::Mkdir(dir.path() + "/Dossier.kadu"));
    ASSERT_EQ(symlink("Livres/Compta.kadu", (dir.path() + "/Lien.kadu").fn_str()), 0);
    ASSERT_EQ(symlink("Livres/Absent.kadu", (dir.path() + "/Mort.kadu").fn_str()), 0);
    const struct
    {
        const char* name;
        bool gone;
    } cases[] = {
        {"Livres/Compta.kadu", false},
        {"Lien.kadu", false},
        {"Dossier.kadu", false},      // something is there, which the save reports
        {"Livres/Absent.kadu", true}, // removed
        {"Mort.kadu", true},          // a link to a file removed
        {"Livres/Compta.kadu/x.kadu", true}, // a file where its folder was
        {"Archives/Compta.kadu", true},      // its folder moved
    };
    for (const auto& c : cases)
        EXPECT_EQ(velFileGone(dir.path() + "/" + c.name), c.gone) << c.name;
}

// The lock's decision on a folder that it cannot open: one gone or moved (nothing there, or
// no folder) is refused with its reason; any other refusal of the system (a folder that may be
// written into but not read, for a user whom permissions stop) is saved into without the lock.
TEST(velFolderLock, OnlyAFolderGoneOrMovedIsRefused)
{
    velScratchDir dir;
    const wxString path = dir.write("Compta.kadu", "old");
    const struct
    {
        int error;
        bool refused;
    } cases[] = {{ENOENT, true}, {ENOTDIR, true}, {EACCES, false}, {EPERM, false},
                 {EIO, false},   {EMFILE, false}, {ENFILE, false}, {ENOMEM, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        const velFolderOpener refuse = [&](const wxString& folder) {
            EXPECT_EQ(folder, dir.path());
            errno = c.error;
            return -1;
        };
        velFolderLock lock(refuse);
        EXPECT_EQ(lock.take(path, 0), !c.refused);
        EXPECT_FALSE(lock.held());
        EXPECT_EQ(lock.error(), c.refused ? c.error : 0);

        velTestLog log;
        velSaveTarget target = velResolveSaveTarget(path);
        target.openFolder = refuse;
        const bool saved = velWriteDocumentTree(velEnterpriseDocument("Sahel"), target, nullptr,
                                                nullptr, velSaveQuestions());
        EXPECT_EQ(saved, !c.refused);
        EXPECT_EQ(log.texts(wxLOG_Error),
                  c.refused ? std::vector<wxString>{"The file \"" + path +
                                                    "\" could not be written.\nThe folder does "
                                                    "not exist."}
                            : std::vector<wxString>());
        if (c.refused)
            EXPECT_EQ(velFileBytes(path), "old");
        else
            EXPECT_EQ(velEnterpriseIn(path), "Sahel");
        EXPECT_TRUE(velTempFiles(dir.path()).empty());
        dir.write("Compta.kadu", "old");
    }
    // The same with the system's open: the folder gone, and a file in its place.
    const wxString file = dir.write("Dossier", "a file");
    for (const wxString& gone : {dir.path() + "/Absent/Compta.kadu", file + "/Compta.kadu"})
    {
        velFolderLock lock;
        EXPECT_FALSE(lock.take(gone, 0)) << gone;
        EXPECT_EQ(lock.error(), gone.StartsWith(file) ? ENOTDIR : ENOENT) << gone;
    }
}

// Saves a new document into the folder, then saves it again over itself, as the user whom the
// folder lets write into it but not list it.
void velSaveTwiceInto(const wxString& folder)
{
    {
        wxLogNull quiet; // the listing is refused, as it is meant to be
        ASSERT_FALSE(wxDir(folder).IsOpened()) << "the folder can be listed";
    }
    const wxString path = folder + "/Compta.kadu";
    velTestLog log;
    velFileStamp written;
    EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument("Sahel"), path, nullptr, &written));
    EXPECT_EQ(velEnterpriseIn(path), "Sahel");
    velSaveTarget target = velResolveSaveTarget(path);
    EXPECT_EQ(velSaveDoubtAbout(target, written, true), velSaveDoubt::none);
    EXPECT_TRUE(velWriteDocumentTree(velEnterpriseDocument("Sahel Commerce"), target, nullptr,
                                     nullptr, velSaveQuestions()));
    EXPECT_EQ(velEnterpriseIn(path), "Sahel Commerce");
    EXPECT_EQ(log.texts(wxLOG_Error), std::vector<wxString>());
}

// Whether every folder above the path lets any user through.
bool velReachableByAll(const wxString& path)
{
    for (wxString at = path; !at.empty() && at != "/"; at = at.BeforeLast('/'))
    {
        struct stat info;
        if (stat(at.fn_str(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

// A folder that the user may write into but not list (a drop folder, of mode 0333 or 0733,
// owned by another) takes a new document and a later save of it. Permissions stop ordinary
// users only: run as root, the test makes the folders and runs itself again as one.
TEST(velFolderLock, AFolderThatCannotBeListedIsSavedInto)
{
    if (const char* given = std::getenv("VEL_TEST_DROP_FOLDER"))
    {
        velSaveTwiceInto(wxString::FromUTF8(given));
        return;
    }
    if (geteuid() != 0)
    {
        // The user's own folder: only 0333 keeps its owner from listing it.
        velScratchDir dir;
        const wxString folder = dir.path() + "/Depot";
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        ASSERT_EQ(chmod(folder.fn_str(), 0333), 0);
        velSaveTwiceInto(folder);
        ASSERT_EQ(chmod(folder.fn_str(), 0755), 0);
        EXPECT_EQ(velTempFiles(folder), std::vector<wxString>());
        return;
    }
    if (access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv is missing: no ordinary user to run as";
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    for (const mode_t mode : {0333, 0733})
    {
        SCOPED_TRACE(mode);
        velScratchDir dir;
        ASSERT_EQ(chmod(dir.path().fn_str(), 0755), 0);
        if (!velReachableByAll(dir.path()))
            GTEST_SKIP() << "the scratch folder is out of an ordinary user's reach";
        const wxString folder = dir.path() + "/Depot";
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        ASSERT_EQ(chmod(folder.fn_str(), mode), 0);
        const std::string command =
            "VEL_TEST_DROP_FOLDER='" + folder.ToStdString() +
            "' TMPDIR=/tmp HOME=/tmp setpriv --reuid=nobody --regid=nogroup --clear-groups '" +
            self + "' --gtest_filter=velFolderLock.AFolderThatCannotBeListedIsSavedInto 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, count);
        EXPECT_EQ(pclose(pipe), 0) << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        EXPECT_EQ(velEnterpriseIn(folder + "/Compta.kadu"), "Sahel Commerce");
        EXPECT_EQ(velTempFiles(folder), std::vector<wxString>());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, velSaveTargetTest, testing::Values(".kadu", ".vel"));
} // namespace
