#pragma once

#include <cstddef>
#include <cstdint>

// The address ranges of the memory arenas' chunks, so that a free can tell an arena block from
// any other pointer before an allocator is asked. Ranges never overlap. Lookups take no lock
// (a sequence count guards a sorted table) and reject pointers outside all chunks with two
// compares; changes take a mutex and are rare (one per chunk). Any thread.
class ArenaChunkRegistry
{
  public:
    // Chunks registered at once at most; beyond, Add refuses.
    static constexpr size_t kCapacity = size_t(1) << 14;

    static bool Add(const void* begin, size_t bytes);
    static void Remove(const void* begin);
    // The start of the chunk holding p, or null.
    static const void* Find(const void* p);
    static size_t GetCount();
};
