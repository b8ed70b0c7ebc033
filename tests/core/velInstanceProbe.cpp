// One process of the instance for the clean-up tests: starts as the program does, reports
// "alone=<0|1> pid=<its id> file=<its temporary file>", waits until its quit file exists, then
// cleans up as the program does at exit and reports "removed=<count>".
#include "velGlobals.h"
#include "velInstance.h"
#include "velToolkitLeaks.h"

#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/snglinst.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    wxInitializer wx;
    wxLog::EnableLogging(false);
    const wxString instances = wxString::FromUTF8(argv[1]);
    const wxString quitFile = wxString::FromUTF8(argv[2]);
    const wxString name = velMakeInstanceName("Norsalis", "probe");
    velTempPrefix = velMakeTempPrefix(name);
    wxMkdir(instances);
    wxSetWorkingDirectory(instances);

    int removed = 0;
    {
        wxSingleInstanceChecker checker;
        const bool alone = velStartInstance(checker, name, instances, velTempPrefix);
        const wxString file = velCreateTempFile(velProcessTempPrefix() + "data-XXXXXX.xml");
        std::printf("alone=%d pid=%ld file=%s\n", alone ? 1 : 0, long(getpid()),
                    file.utf8_str().data());
        std::fflush(stdout);
        while (!wxFileExists(quitFile))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        removed = velEndInstance(instances, velTempPrefix);
    }
    std::printf("removed=%d\n", removed);
    return 0;
}
