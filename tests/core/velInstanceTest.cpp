#include "velInstance.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace
{
TEST(velInstanceName, JoinsApplicationAndLoginWithoutBlanks)
{
    struct Case
    {
        const char* login;
        const char* name;
        const char* prefix;
    };
    const Case cases[] = {
        {"compta 1", "Norsalis-compta-1", "tmp.norsalis-compta-1."},
        {"awa", "Norsalis-awa", "tmp.norsalis-awa."},
        {"Jean  Paul ", "Norsalis-Jean--Paul-", "tmp.norsalis-jean--paul-."},
        {"", "Norsalis-", "tmp.norsalis-."},
    };
    for (const Case& c : cases)
    {
        const wxString name = velMakeInstanceName("Norsalis", c.login);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(velMakeTempPrefix(name), c.prefix);
    }
}

TEST(velInstanceName, LoginNameIsTheUsers)
{
    EXPECT_FALSE(velLoginName().empty());
    EXPECT_EQ(velLoginName().find(' '), wxString::npos) << velLoginName();
}

const char* const velPrefix = "tmp.norsalis-compta-1.";

class velCleanupTest : public testing::Test
{
protected:
    velScratchDir dir;
    velScratchDir outside;
    velCwdScope cwd;
    velTestLog log;

    bool exists(const wxString& relative) const
    {
        return wxFileName::Exists(dir.path() + "/" + relative,
                                  wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
    }
};

TEST_F(velCleanupTest, RemovesEveryFileOfThePrefixUnderTheFolder)
{
    const char* removed[] = {
        "tmp.norsalis-compta-1.data-a1b2c3.xml",
        "tmp.norsalis-compta-1.style-x.xsl",
        "reports/tmp.norsalis-compta-1.Liasse-q.xml",
        ".cache/deep/tmp.norsalis-compta-1.-z.xml",
    };
    const char* kept[] = {
        "tmp.norsalis-other.data-a1b2c3.xml", // another user
        "TMP.norsalis-compta-1.data.xml",     // names are case-sensitive
        "x-tmp.norsalis-compta-1.data.xml",
        "tmp.norsalis-compta-1",              // the prefix without its final dot
        "compta.vel",
        "tmp.norsalis-compta-1.folder/inside.xml", // a folder is not a file
    };
    for (const char* name : removed)
        dir.write(name, "x");
    for (const char* name : kept)
        dir.write(name, "x");
    // Links are removed, never followed: neither the target file nor a linked folder's files.
    const wxString target = outside.write("target.xml", "x");
    const wxString linkedFile = outside.write("linked/tmp.norsalis-compta-1.data.xml", "x");
    ASSERT_EQ(symlink(target.fn_str(), (dir.path() + "/tmp.norsalis-compta-1.link").fn_str()), 0);
    ASSERT_EQ(symlink((outside.path() + "/linked").fn_str(), (dir.path() + "/linked").fn_str()),
              0);

    EXPECT_EQ(velRemoveLeftoverTempFiles(dir.path(), velPrefix), 5);
    for (const char* name : removed)
        EXPECT_FALSE(exists(name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(exists("tmp.norsalis-compta-1.link"));
    EXPECT_TRUE(wxFileExists(target));
    EXPECT_TRUE(wxFileExists(linkedFile));
}

TEST_F(velCleanupTest, RemovesNothingWithoutAnAbsoluteExistingFolder)
{
    dir.write("tmp.norsalis-compta-1.data.xml", "x");
    wxSetWorkingDirectory(dir.path());
    EXPECT_EQ(velRemoveLeftoverTempFiles(dir.path() + "/missing", velPrefix), 0);
    EXPECT_EQ(velRemoveLeftoverTempFiles("", velPrefix), 0);
    EXPECT_EQ(velRemoveLeftoverTempFiles(".", velPrefix), 0);
    EXPECT_EQ(velRemoveLeftoverTempFiles(dir.path(), ""), 0);
    EXPECT_TRUE(exists("tmp.norsalis-compta-1.data.xml"));
}

TEST_F(velCleanupTest, ExitRemovesOnlyTheFilesThisProcessCreated)
{
    wxSetWorkingDirectory(dir.path());
    const wxString own = velCreateTempFile(wxString(velPrefix) + "data-XXXXXX.xml");
    const wxString second = velCreateTempFile(wxString(velPrefix) + "Liasse-XXXXXX.xml");
    ASSERT_FALSE(own.empty());
    ASSERT_NE(own, second);
    EXPECT_TRUE(wxFileName(own).IsAbsolute()) << own;
    EXPECT_EQ(wxFileName(own).GetPath(), dir.path());
    EXPECT_TRUE(wxFileName(own).GetFullName().Matches("tmp.norsalis-compta-1.data-??????.xml"))
        << own;
    // Another process of the same user, started later, made this one.
    const wxString others = dir.write("tmp.norsalis-compta-1.data-zzzzzz.xml", "x");

    EXPECT_EQ(velRemoveOwnTempFiles(), 2);
    EXPECT_FALSE(wxFileExists(own));
    EXPECT_FALSE(wxFileExists(second));
    EXPECT_TRUE(wxFileExists(others));
    EXPECT_EQ(velRemoveOwnTempFiles(), 0);
}

TEST_F(velCleanupTest, TempFileInAMissingFolderIsNotCreated)
{
    EXPECT_EQ(velCreateTempFile(dir.path() + "/missing/" + velPrefix + "data-XXXXXX.xml"), "");
    EXPECT_EQ(velRemoveOwnTempFiles(), 0);
}

TEST(velNamedLock, HeldSharedForItsLife)
{
    velScratchDir dir;
    const wxString path = dir.path() + "/VELMORAPC";
    // Whether a process could have the lock alone.
    const auto exclusiveFree = [&path]() {
        const int fd = ::open(path.fn_str(), O_RDWR | O_CLOEXEC);
        const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        return free;
    };
    {
        const velNamedLock first(dir.path(), "VELMORAPC");
        const velNamedLock second(dir.path(), "VELMORAPC");
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(second.held()); // shared: every process of the program holds it
        EXPECT_FALSE(exclusiveFree());
    }
    EXPECT_TRUE(exclusiveFree());
    EXPECT_FALSE(velNamedLock(dir.path() + "/missing", "VELMORAPC").held());
}

// Two processes of one user, run by the probe (velInstanceProbe): each reports whether it was
// alone and the temporary file it made, then waits for its quit file.
class velProbe
{
public:
    velProbe(const wxString& lockDir, const wxString& instances, const wxString& quitFile)
        : m_quitFile(quitFile)
    {
        const std::string command = "XDG_RUNTIME_DIR='" + lockDir.utf8_string() + "' '"
                                    + std::string(VEL_PROBE) + "' '" + instances.utf8_string()
                                    + "' '" + quitFile.utf8_string() + "'";
        m_pipe = popen(command.c_str(), "r");
        char line[4096] = {};
        if (m_pipe && fgets(line, sizeof line, m_pipe))
        {
            wxString report = wxString::FromUTF8(line).Trim();
            m_alone = report.BeforeFirst(' ') == "alone=1";
            m_file = report.AfterFirst(' ').AfterFirst('=');
        }
    }
    ~velProbe() { quit(); }

    /// Lets the probe end; answers what it removed at exit (-1 when it failed).
    int quit()
    {
        if (!m_pipe)
            return -1;
        wxFFile(m_quitFile, "w").Close();
        char line[256] = {};
        int removed = -1;
        if (fgets(line, sizeof line, m_pipe))
            std::sscanf(line, "removed=%d", &removed);
        const int status = pclose(m_pipe);
        m_pipe = nullptr;
        return status == 0 ? removed : -1;
    }

    bool alone() const { return m_alone; }
    const wxString& file() const { return m_file; }

private:
    wxString m_quitFile;
    FILE* m_pipe = nullptr;
    bool m_alone = false;
    wxString m_file;
};

TEST(velInstanceProcesses, ALaterProcessKeepsItsFilesAndRemovesNothingAtStart)
{
    velScratchDir locks;
    velScratchDir program;
    const wxString instances = program.path() + "/instances";
    const wxString leftover = program.write("instances/tmp.norsalis-probe.data-old.xml", "x");

    velProbe first(locks.path(), instances, program.path() + "/quit1");
    EXPECT_TRUE(first.alone());
    EXPECT_FALSE(wxFileExists(leftover)); // the first process was alone: leftovers go
    ASSERT_TRUE(wxFileExists(first.file())) << first.file();

    const wxString leftover2 = program.write("instances/tmp.norsalis-probe.data-old2.xml", "x");
    velProbe second(locks.path(), instances, program.path() + "/quit2");
    EXPECT_FALSE(second.alone());
    EXPECT_TRUE(wxFileExists(first.file())); // the second removes nothing at its start
    EXPECT_TRUE(wxFileExists(leftover2));
    ASSERT_TRUE(wxFileExists(second.file())) << second.file();

    EXPECT_EQ(first.quit(), 1);
    EXPECT_FALSE(wxFileExists(first.file()));
    EXPECT_TRUE(wxFileExists(second.file())); // never those of a later process
    EXPECT_EQ(second.quit(), 1);
    EXPECT_FALSE(wxFileExists(second.file()));

    velProbe third(locks.path(), instances, program.path() + "/quit3");
    EXPECT_TRUE(third.alone()); // the lock went with the processes
    EXPECT_FALSE(wxFileExists(leftover2));
    EXPECT_EQ(third.quit(), 1);
}
} // namespace
