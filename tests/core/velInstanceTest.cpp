#include "velGlobals.h"
#include "velInstance.h"
#include "velTestEnv.h"
#include "velTestLog.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/snglinst.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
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

TEST_F(velCleanupTest, RemovesEveryLeftoverOfThePrefixUnderTheFolder)
{
    const char* removed[] = {
        "tmp.norsalis-compta-1.data-a1b2c3.xml",
        "tmp.norsalis-compta-1.style-x1Y2z3.xsl",
        "reports/tmp.norsalis-compta-1.Liasse-q1w2e3.xml",
        ".cache/deep/tmp.norsalis-compta-1.-z9y8x7.xml",
    };
    const char* kept[] = {
        "tmp.norsalis-other.data-a1b2c3.xml", // another user
        "TMP.norsalis-compta-1.data-a1b2c3.xml", // names are case-sensitive
        "x-tmp.norsalis-compta-1.data-a1b2c3.xml",
        "tmp.norsalis-compta-1",              // the prefix without its final dot
        "compta.vel",
        "tmp.norsalis-compta-1.data-f1o2l3.xml/inside.xml", // a folder is not a file
    };
    for (const char* name : removed)
        dir.write(name, "x");
    for (const char* name : kept)
        dir.write(name, "x");
    // Links are removed, never followed: neither the target file nor a linked folder's files.
    const wxString target = outside.write("target.xml", "x");
    const wxString linkedFile =
        outside.write("linked/tmp.norsalis-compta-1.data-a1b2c3.xml", "x");
    ASSERT_EQ(symlink(target.fn_str(),
                      (dir.path() + "/tmp.norsalis-compta-1.data-l1n2k3.xml").fn_str()),
              0);
    ASSERT_EQ(symlink((outside.path() + "/linked").fn_str(), (dir.path() + "/linked").fn_str()),
              0);

    EXPECT_EQ(velRemoveLeftoverTempFiles(dir.path(), velPrefix), 5);
    for (const char* name : removed)
        EXPECT_FALSE(exists(name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(exists(name)) << name;
    EXPECT_FALSE(exists("tmp.norsalis-compta-1.data-l1n2k3.xml"));
    EXPECT_TRUE(wxFileExists(target));
    EXPECT_TRUE(wxFileExists(linkedFile));
}

// Two programs started together after a crash sweep the same leftovers: those that the other
// removed between this one's listing and its removal count as removed, and nothing is reported.
TEST_F(velCleanupTest, ALeftoverAnotherStartRemovedFirstCountsAsRemovedQuietly)
{
    const char* leftovers[] = {
        "tmp.norsalis-compta-1.data-a1b2c3.xml",
        "tmp.norsalis-compta-1.style-x1Y2z3.xsl",
        "reports/tmp.norsalis-compta-1.Liasse-q1w2e3.xml",
    };
    for (const char* name : leftovers)
        dir.write(name, "x");
    bool inOther = false;
    int otherRemoved = -1;
    const velValueScope<std::function<void()>> seam(velAfterLeftoverListSeam, [&] {
        if (inOther)
            return;
        // The other start, in a process of its own, sweeps all while this one has listed.
        const pid_t other = fork();
        if (other == 0)
        {
            inOther = true;
            _exit(velRemoveLeftoverTempFiles(dir.path(), velPrefix));
        }
        int status = -1;
        if (waitpid(other, &status, 0) == other && WIFEXITED(status))
            otherRemoved = WEXITSTATUS(status);
    });
    EXPECT_EQ(velRemoveLeftoverTempFiles(dir.path(), velPrefix), 3);
    EXPECT_EQ(otherRemoved, 3);
    for (const char* name : leftovers)
        EXPECT_FALSE(exists(name)) << name;
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
}

// The id of a process that has ended and been reaped.
long velGonePid()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return long(child);
}

TEST(velHostTag, IsTheHostNameAsOneWordOfAFileName)
{
    char name[256] = {};
    ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
    const wxString tag = velHostTag();
    EXPECT_EQ(tag.length(), strlen(name));
    EXPECT_FALSE(tag.empty());
    for (const wxUniChar c : tag)
        EXPECT_TRUE(wxIsdigit(c) || (c >= 'a' && c <= 'z') || c == '-' || c == '_') << tag;
    velValueScope<wxString> prefix(velTempPrefix, velPrefix);
    EXPECT_EQ(velProcessTempPrefix(),
              wxString::Format("%s%ld.%s.", velPrefix, long(getpid()), tag));
}

// The start-up and exit sweeps as the program runs them, in a program folder that other logins
// and another machine share: "jean" and "compta-1" sweep while "jean.dupont" and
// "compta-1.paie", whose prefixes begin with theirs, have files there too.
TEST(velInstanceSweep, RemovesOnlyTheLeftoversOfThisLoginOnThisMachine)
{
    velScratchDir locks;
    const velEnvScope runtime("XDG_RUNTIME_DIR", locks.path().utf8_str());
    velTestLog log;
    const std::string host = velHostTag().utf8_string();
    const std::string otherHost = host == "poste-2" ? "poste-3" : "poste-2";
    const std::string live = std::to_string(getpid());
    const std::string gone = std::to_string(velGonePid());
    struct Shape
    {
        std::string rest; // after the login's prefix
        bool removed;     // when the login itself sweeps
    };
    const Shape shapes[] = {
        {live + "." + host + ".data-a1b2c3.xml", false}, // this very process
        {"1." + host + ".style-a1b2c3.xsl", false},      // pid 1 always runs
        {gone + "." + host + ".data-a1b2c3.xml", true},
        {gone + "." + host + ".style-A1b2C3.xsl", true},
        {gone + "." + host + ".Liasse-a1b2c3.xml", true},
        {gone + "." + host + ".balance_age-a1b2c3.xml", true},
        {gone + "." + host + ".-a1b2c3.xml", true}, // the journal view has no template name
        {gone + "." + otherHost + ".data-a1b2c3.xml", false}, // that machine's own to remove
        {live + "." + otherHost + ".data-a1b2c3.xml", false},
        {gone + ".data-a1b2c3.xml", true}, // named before the machine was
        {"1.data-a1b2c3.xml", false},
        {"data-a1b2c3.xml", true}, // named before the process was
        {"style-a1b2c3.xsl", true},
        {"gl-a1b2c3.xml", true},
        // Not names the program writes.
        {gone + "." + host + ".data-a1b2c.xml", false},
        {gone + "." + host + ".data-a1b2c3.xml.bak", false},
        {gone + "." + host + ".data-a1b2c3.txt", false},
        {gone + "." + host + ".gl-a1b2c3.xsl", false},
        {gone + "." + host + ".data_a1b2c3.xml", false},
        {"0." + host + ".data-a1b2c3.xml", false},
        {"01." + host + ".data-a1b2c3.xml", false},
        {"4294967297." + host + ".data-a1b2c3.xml", false}, // too long; wrapped, it would be 1
        {"-1.data-a1b2c3.xml", false},
        {gone + ".x." + host + ".data-a1b2c3.xml", false},
        {"rapport.pdf", false},
        {"data.xml", false},
        {gone, false},
    };
    const char* const logins[] = {"jean", "jean.dupont", "compta-1", "compta-1.paie"};
    const char* const unrelated[] = {"Compta.kadu", "tmp.norsalis-.data-a1b2c3.xml",
                                     "sub/tmp.norsalis-jeanne.data-a1b2c3.xml"};
    for (const char* sweeper : {"jean", "compta-1"})
        for (const bool atStart : {true, false})
        {
            SCOPED_TRACE(std::string(sweeper) + (atStart ? " at start" : " at exit"));
            velScratchDir program;
            const wxString instances = program.path() + "/instances";
            for (const char* login : logins)
                for (const Shape& shape : shapes)
                {
                    program.write(wxString("instances/tmp.norsalis-") + login + "." + shape.rest,
                                  "x");
                    program.write(wxString("instances/reports/tmp.norsalis-") + login + "." +
                                      shape.rest,
                                  "x");
                }
            for (const char* name : unrelated)
                program.write(wxString("instances/") + name, "x");

            const wxString instance = velMakeInstanceName("Norsalis", sweeper);
            const wxString prefix = velMakeTempPrefix(instance);
            if (atStart)
            {
                wxSingleInstanceChecker checker;
                EXPECT_TRUE(velStartInstance(checker, instance, instances, prefix));
            }
            else
                velEndInstance(instances, prefix);

            for (const char* login : logins)
                for (const Shape& shape : shapes)
                    for (const char* folder : {"/", "/reports/"})
                    {
                        const wxString file =
                            instances + folder + "tmp.norsalis-" + login + "." + shape.rest;
                        const bool removed = shape.removed && std::string(login) == sweeper;
                        EXPECT_NE(wxFileExists(file), removed) << file;
                    }
            for (const char* name : unrelated)
                EXPECT_TRUE(wxFileExists(instances + "/" + name)) << name;
        }
    EXPECT_TRUE(log.texts(wxLOG_Error).empty());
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

// Processes of one user, run by the probe (velInstanceProbe): each reports whether it was
// alone, its id and the temporary file it made, then waits for its quit file.
class velProbe
{
public:
    /// Starts the probe with the environment assignments ("NAME='value'", "-u NAME") of env.
    velProbe(const std::string& env, const wxString& instances, const wxString& quitFile)
        : m_quitFile(quitFile)
    {
        // exec: the probe is this process's own child, reaped by pclose.
        const std::string command = "exec env " + env + " '" + std::string(VEL_PROBE) + "' '"
                                    + instances.utf8_string() + "' '" + quitFile.utf8_string()
                                    + "'";
        m_pipe = popen(command.c_str(), "r");
        char line[4096] = {};
        if (m_pipe && fgets(line, sizeof line, m_pipe))
        {
            const wxString report = wxString::FromUTF8(line).Trim();
            m_alone = report.BeforeFirst(' ') == "alone=1";
            report.AfterFirst('=').AfterFirst('=').BeforeFirst(' ').ToLong(&m_pid);
            m_file = report.AfterFirst(' ').AfterFirst(' ').AfterFirst('=');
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

    /// Ends the probe as a crash would: no clean-up, its file stays.
    void kill()
    {
        if (!m_pipe || m_pid <= 0)
            return;
        ::kill(pid_t(m_pid), SIGKILL);
        pclose(m_pipe);
        m_pipe = nullptr;
    }

    bool alone() const { return m_alone; }
    long pid() const { return m_pid; }
    const wxString& file() const { return m_file; }

private:
    wxString m_quitFile;
    FILE* m_pipe = nullptr;
    bool m_alone = false;
    long m_pid = 0;
    wxString m_file;
};

std::string velRuntimeEnv(const wxString& folder)
{
    return "XDG_RUNTIME_DIR='" + folder.utf8_string() + "'";
}

TEST(velInstanceProcesses, EveryStartRemovesTheLeftoversAndNoProcessTheFilesOfAnother)
{
    velScratchDir locks;
    velScratchDir program;
    const wxString instances = program.path() + "/instances";
    const wxString leftover = program.write("instances/tmp.norsalis-probe.data-old123.xml", "x");

    velProbe first(velRuntimeEnv(locks.path()), instances, program.path() + "/quit1");
    EXPECT_TRUE(first.alone());
    EXPECT_FALSE(wxFileExists(leftover)); // an older naming: its process is gone
    ASSERT_TRUE(wxFileExists(first.file())) << first.file();
    EXPECT_TRUE(wxFileName(first.file()).GetFullName().StartsWith(
        wxString::Format("tmp.norsalis-probe.%ld.%s.data-", first.pid(), velHostTag())))
        << first.file();

    const wxString leftover2 = program.write("instances/tmp.norsalis-probe.data-old456.xml", "x");
    velProbe second(velRuntimeEnv(locks.path()), instances, program.path() + "/quit2");
    EXPECT_FALSE(second.alone());
    EXPECT_TRUE(wxFileExists(first.file())); // a running process's file stays
    EXPECT_FALSE(wxFileExists(leftover2));   // not alone, the start still removes leftovers
    ASSERT_TRUE(wxFileExists(second.file())) << second.file();

    EXPECT_EQ(first.quit(), 1);
    EXPECT_FALSE(wxFileExists(first.file()));
    EXPECT_TRUE(wxFileExists(second.file())); // never those of a later process
    EXPECT_EQ(second.quit(), 1);
    EXPECT_FALSE(wxFileExists(second.file()));

    velProbe third(velRuntimeEnv(locks.path()), instances, program.path() + "/quit3");
    EXPECT_TRUE(third.alone()); // the lock went with the processes
    EXPECT_EQ(third.quit(), 1);
}

// A start from another session, terminal, remote or sandboxed login finds no other process in
// its own lock folder; the files of the processes still running stay all the same.
TEST(velInstanceProcesses, AStartWithOtherFoldersKeepsTheFilesOfRunningProcesses)
{
    velScratchDir locks;
    velScratchDir otherLocks;
    velScratchDir otherHome;
    struct Case
    {
        const char* what;
        std::string env;
    };
    const Case cases[] = {
        {"another runtime folder", velRuntimeEnv(otherLocks.path())},
        {"no runtime folder, another home",
         "-u XDG_RUNTIME_DIR HOME='" + otherHome.path().utf8_string() + "'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        velScratchDir program;
        const wxString instances = program.path() + "/instances";
        velProbe first(velRuntimeEnv(locks.path()), instances, program.path() + "/quit1");
        ASSERT_TRUE(wxFileExists(first.file())) << first.file();
        velProbe crashed(velRuntimeEnv(locks.path()), instances, program.path() + "/quit2");
        crashed.kill();
        ASSERT_TRUE(wxFileExists(crashed.file())) << crashed.file();

        velProbe other(c.env, instances, program.path() + "/quit3");
        EXPECT_TRUE(other.alone());
        EXPECT_TRUE(wxFileExists(first.file()));
        EXPECT_FALSE(wxFileExists(crashed.file()));

        // At exit too: its own file and the crashed one's go, the running one's stays.
        velProbe crashedLater(velRuntimeEnv(locks.path()), instances, program.path() + "/quit4");
        crashedLater.kill();
        ASSERT_TRUE(wxFileExists(crashedLater.file())) << crashedLater.file();
        EXPECT_EQ(other.quit(), 2);
        EXPECT_FALSE(wxFileExists(other.file()));
        EXPECT_FALSE(wxFileExists(crashedLater.file()));
        EXPECT_TRUE(wxFileExists(first.file()));
        EXPECT_EQ(first.quit(), 1);
        EXPECT_FALSE(wxFileExists(first.file()));
    }
}
} // namespace
