#include "velHeap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace
{
const std::size_t velLargePage = std::size_t(2) << 20;

// The whole large pages that the block spans, [start, end); empty for none.
void velWholeLargePages(const void* block, std::size_t bytes, std::uintptr_t& start,
                        std::uintptr_t& end)
{
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    start = (first + velLargePage - 1) & ~(velLargePage - 1);
    end = block ? (first + bytes) & ~(velLargePage - 1) : start;
}
} // namespace

void velAdviseLargePages(void* block, std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    std::uintptr_t start = 0, end = 0;
    velWholeLargePages(block, bytes, start, end);
    // Advice only: a system without large pages answers an error and nothing changes.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

void velReserveHeapForDocument(std::size_t xmlBytes)
{
    // Its entries and the ledger take about five bytes per byte of XML; the first four are
    // made present while the reading goes on.
    const velHeapRoom room = velReserveHeap(5 * xmlBytes);
    velPrefaultInBackground(room.start, std::min(room.bytes, 4 * xmlBytes));
}

void velPrefaultInBackground(void* block, std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    std::uintptr_t start = 0, end = 0;
    velWholeLargePages(block, bytes, start, end);
    if (end <= start)
        return;
    try
    {
        // Lowest first, as the heap is used. The system makes each page present as a first
        // write would, without writing: what the heap already holds there is left as it is.
        // A range the heap has given back answers an error, which ends the work.
        std::thread([start, end] {
            for (std::uintptr_t at = start; at < end; at += velLargePage)
                if (madvise(reinterpret_cast<void*>(at), velLargePage, MADV_POPULATE_WRITE) != 0)
                    return;
        }).detach();
    }
    catch (const std::system_error&)
    {
        // No thread: the pages come as they are first written.
    }
#else
    (void)block;
    (void)bytes;
#endif
}

velHeapRoom velReserveHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(M_MMAP_MAX)
    if (bytes < 4 * velLargePage)
        return {};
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
    if (!block)
        return {};
    return {block, bytes};
#else
    (void)bytes;
    return {};
#endif
}
