// Room in the process's heap for what reading a document builds.
#pragma once

#include <cstddef>

/// Where a room made in the heap begins, and its length.
struct velHeapRoom
{
    void* start = nullptr; // null when no room was made
    std::size_t bytes = 0;
};

/// Grows the heap by about that many bytes at once and asks the system for large pages there:
/// the objects made next then fault in 2 MiB at a time instead of 4 KiB. The room stays the
/// heap's, and pages never touched cost no memory. Does nothing where the system cannot.
velHeapRoom velReserveHeap(std::size_t bytes);

/// Room for what reading a document of that many bytes of XML builds, and posting it, most of
/// it made present in the background.
void velReserveHeapForDocument(std::size_t xmlBytes);

/// Makes the whole large pages of the block present from a second thread, lowest first, as a
/// first write would, leaving their content as it is: the thread that writes there next does
/// not wait for the system to clear them. Does nothing where the system cannot.
void velPrefaultInBackground(void* block, std::size_t bytes);

/// Asks for large pages over the whole large pages that the block spans.
void velAdviseLargePages(void* block, std::size_t bytes);
