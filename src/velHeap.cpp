#include "velHeap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace
{
const std::size_t velLargePage = std::size_t(2) << 20;
} // namespace

void velAdviseLargePages(void* block, std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = (first + velLargePage - 1) & ~(velLargePage - 1);
    const std::uintptr_t end = (first + bytes) & ~(velLargePage - 1);
    // Advice only: a system without large pages answers an error and nothing changes.
    if (block && end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

void velReserveHeapForDocument(std::size_t xmlBytes)
{
    // Its entries and the ledger take about five bytes per byte of XML.
    velReserveHeap(5 * xmlBytes);
}

void velReserveHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(M_MMAP_MAX)
    if (bytes < 4 * velLargePage)
        return;
    // Never more than half the memory, nor more than the allocator's settings can hold.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        bytes = std::min(bytes, std::size_t(pages) * std::size_t(pageSize) / 2);
    bytes = std::min<std::size_t>(bytes, INT_MAX / 2);
    // Blocks below 32 MiB come from the heap, and its top is not given back as soon as it is
    // free: the room made here stays.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    // One block from the heap itself rather than a mapping of its own.
    mallopt(M_MMAP_MAX, 0);
    void* block = std::malloc(bytes);
    mallopt(M_MMAP_MAX, 65536); // the allocator's default
    velAdviseLargePages(block, bytes);
    std::free(block);
#else
    (void)bytes;
#endif
}
