// One download for the memory tests: starts Qt as the program does, fetches the address with
// the server answer's cap and reports "status=<n> bytes=<size> grownKiB=<KiB>", the last being
// how far the process's peak resident memory rose above its use just before the download.
#include "velClientConfig.h"
#include "velDownload.h"
#include "velToolkitLeaks.h"

#include <QCoreApplication>
#include <wx/init.h>

#include <cstdio>
#include <cstring>

namespace
{
// A field of /proc/self/status in KiB; -1 when it cannot be read.
long velStatusKiB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, std::strlen(field)) == 0)
            kib = std::atol(line + std::strlen(field));
    std::fclose(status);
    return kib;
}

// Sets the peak to the present use, so that the start's own peak does not count.
bool velResetPeak()
{
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear)
        return false;
    const bool written = std::fputs("5", clear) >= 0;
    return std::fclose(clear) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    wxInitializer wx;
    QCoreApplication app(argc, argv);
    if (!velResetPeak())
        return 3;
    const long before = velStatusKiB("VmRSS:");
    const velDownloadResult result =
        velDownload(wxString::FromUTF8(argv[1]), velServerAnswerMaxBytes, velServerTimeoutMs);
    const long peak = velStatusKiB("VmHWM:");
    if (before < 0 || peak < 0)
        return 4;
    std::printf("status=%d bytes=%zu grownKiB=%ld\n", static_cast<int>(result.status),
                result.body.size(), peak - before);
    return 0;
}
