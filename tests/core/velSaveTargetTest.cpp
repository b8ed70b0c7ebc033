// The file a save writes, resolved once from its name; what it asks before writing; and two
// programs saving one file at the same moment, whose last checks and renames are one step each.
#include "velDocumentFile.h"
#include "velSaveTarget.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/xml/xml.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
    velSaveTarget fresh = velResolveSaveTarget(current);
    EXPECT_EQ(velSaveDoubtAbout(fresh, velFileStamp(), true), velSaveDoubt::none);
    EXPECT_FALSE(fresh.expected.known()); // a new document expects nothing

    // The link re-pointed: the save of the own name doubts, Save as does not; the doubt
    // expects the other file as it is now.
    pointLink(current, "y2025" + kind);
    velSaveTarget other = velResolveSaveTarget(current);
    EXPECT_EQ(velSaveDoubtAbout(other, read, true), velSaveDoubt::otherFile);
    EXPECT_EQ(other.expected.path, y2025);
    EXPECT_FALSE(velFileChangedSince(other.expected));
    velSaveTarget saveAs = velResolveSaveTarget(current);
    EXPECT_EQ(velSaveDoubtAbout(saveAs, read, false), velSaveDoubt::none);
    EXPECT_FALSE(saveAs.expected.known());

    // Where no file is yet, nothing is replaced: nothing to ask.
    velSaveTarget newFile = velResolveSaveTarget(dir.path() + "/y2026" + kind);
    EXPECT_EQ(velSaveDoubtAbout(newFile, read, true), velSaveDoubt::none);
    EXPECT_FALSE(newFile.expected.known());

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
    int paused[2], resume[2];
    ASSERT_TRUE(pipe(paused) == 0 && pipe(resume) == 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0)
    {
        // The other program: paused after its last check until told, then a little longer so
        // that this one's save has reached its own last step.
        velAfterLastCheckSeam = [&](const wxString&) {
            char byte = 0;
            if (::write(paused[1], &byte, 1) != 1 || ::read(resume[0], &byte, 1) != 1)
                _exit(3);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        };
        velSaveTarget target = velResolveSaveTarget(path);
        target.expected = opened;
        const bool saved = velWriteDocumentTree(velEnterpriseDocument("Other program"), target,
                                                nullptr, nullptr, velSaveQuestions());
        _exit(saved ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(paused[0], &byte, 1), 1);
    ASSERT_EQ(::write(resume[1], &byte, 1), 1);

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
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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
    for (const int fd : {paused[0], paused[1], resume[0], resume[1]})
        close(fd);
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// Another program's save stays between its last check and its rename past the wait: the save
// asks whether to wait again, or fails when no one can be asked; the file stays the other's.
TEST_P(velSaveTargetTest, ASaveKeptOutPastTheWaitAsks)
{
    const wxString path = dir.path() + "/Compta" + kind;
    write(path, "Sahel");
    int paused[2], resume[2];
    ASSERT_TRUE(pipe(paused) == 0 && pipe(resume) == 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0)
    {
        velAfterLastCheckSeam = [&](const wxString&) {
            char byte = 0;
            if (::write(paused[1], &byte, 1) != 1 || ::read(resume[0], &byte, 1) != 1)
                _exit(3);
        };
        _exit(velWriteDocumentTree(velEnterpriseDocument("Other program"), path) ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(paused[0], &byte, 1), 1);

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

    ASSERT_EQ(::write(resume[1], &byte, 1), 1);
    int status = -1;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(velEnterpriseIn(path), "Other program");
    EXPECT_TRUE(velTempFiles(dir.path()).empty());
    for (const int fd : {paused[0], paused[1], resume[0], resume[1]})
        close(fd);
}

INSTANTIATE_TEST_SUITE_P(Kinds, velSaveTargetTest, testing::Values(".kadu", ".vel"));
} // namespace
