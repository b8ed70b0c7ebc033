// The heap's room for a document's objects: large pages asked for, no memory taken; pages
// made present in the background with their content kept.
#include "velHeap.h"
#include "velSanitizer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The pages of a mapping of our own, half of them written first, are all made present by the
// background work, and what was written stays.
TEST(velHeap, PagesAreMadePresentInTheBackgroundWithTheirContentKept)
{
#ifdef VEL_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
    const size_t large = size_t(2) << 20;
    const size_t size = 16 * large;
    void* mapped = mmap(nullptr, size + large, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const auto aligned = (reinterpret_cast<std::uintptr_t>(mapped) + large - 1) & ~(large - 1);
    auto* block = reinterpret_cast<unsigned char*>(aligned);
#ifdef MADV_POPULATE_WRITE
    if (madvise(block, 4096, MADV_POPULATE_WRITE) != 0)
#endif
    {
        munmap(mapped, size + large);
        GTEST_SKIP() << "this system cannot make pages present without writing them";
    }
    for (size_t at = 0; at < size; at += 2 * large)
        std::memset(block + at + 4096, 0x5A, 4096);

    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> present(size / page);
    const auto allPresent = [&] {
        if (mincore(block, size, present.data()) != 0)
            return false;
        for (unsigned char flags : present)
            if (!(flags & 1))
                return false;
        return true;
    };
    velPrefaultInBackground(block, size);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!allPresent() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(allPresent());
    for (size_t at = 0; at < size; at += large)
    {
        const bool written = at % (2 * large) == 0;
        EXPECT_EQ(block[at + 4096], written ? 0x5A : 0) << at;
        EXPECT_EQ(block[at + 8191], written ? 0x5A : 0) << at;
        EXPECT_EQ(block[at + 8192], 0) << at;
    }
    munmap(mapped, size + large);
}
} // namespace
