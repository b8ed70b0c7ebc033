// Another program, as a test plays it: a forked process that runs a body and exits.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Another program, forked: it runs the body and exits with the code that the body answers.
// Where the body calls stop(), it tells this program and waits until told to go on.
class velOtherProgram
{
public:
    explicit velOtherProgram(const std::function<int(velOtherProgram&)>& body)
    {
        if (pipe(m_stopped) != 0 || pipe(m_goOn) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
            _exit(body(*this));
    }
    ~velOtherProgram()
    {
        for (const int fd : {m_stopped[0], m_stopped[1], m_goOn[0], m_goOn[1]})
            if (fd >= 0)
                close(fd);
    }
    velOtherProgram(const velOtherProgram&) = delete;
    velOtherProgram& operator=(const velOtherProgram&) = delete;

    bool started() const { return m_pid > 0; }
    /// In the other program: tells that it stopped, then waits to go on; ends it (code 3) when
    /// this program is gone.
    void stop()
    {
        char byte = 0;
        if (::write(m_stopped[1], &byte, 1) != 1 || ::read(m_goOn[0], &byte, 1) != 1)
            _exit(3);
    }
    /// Waits until the other program has stopped; false when it never will.
    bool waitStopped()
    {
        char byte = 0;
        return ::read(m_stopped[0], &byte, 1) == 1;
    }
    /// Lets the other program go on past as many stops.
    bool goOn(int stops = 1)
    {
        const std::string bytes(size_t(stops), 'y');
        return ::write(m_goOn[1], bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    /// Waits for the other program's end: its exit code, or -1 when it did not exit.
    int exitCode()
    {
        int status = -1;
        if (waitpid(m_pid, &status, 0) != m_pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

private:
    int m_stopped[2] = {-1, -1};
    int m_goOn[2] = {-1, -1};
    pid_t m_pid = -1;
};
