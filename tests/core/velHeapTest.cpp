// The heap's room for a document's objects: large pages asked for, no memory taken.
#include "velHeap.h"
#include "velSanitizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{
long velResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Whether the mapping that holds the address is advised for large pages ("hg").
bool velAdvisedLarge(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);)
    {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-')
            inside = start <= at && at < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.find(" hg") != std::string::npos;
    }
    return false;
}

TEST(velHeap, RoomIsAdvisedForLargePagesAndTakesNoMemory)
{
#ifdef VEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
    struct stat info{};
    if (stat("/sys/kernel/mm/transparent_hugepage", &info) != 0)
        GTEST_SKIP() << "this system has no large pages";
    const long before = velResidentKiB();
    velReserveHeap(size_t(256) << 20);
    EXPECT_LT(velResidentKiB() - before, 16 * 1024);
    // What is made next comes from the room; only its first large page may lie before the
    // first boundary of one.
    const size_t size = size_t(4) << 20;
    const std::unique_ptr<char[]> block(new char[size]);
    EXPECT_TRUE(velAdvisedLarge(block.get() + size - 1));
}
} // namespace
