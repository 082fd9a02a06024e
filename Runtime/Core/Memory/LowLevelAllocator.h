#pragma once

#include <cstddef>

// The system heap as the engine's allocators see it: each block carries a 16-byte prefix with
// its size, so results stay 16-byte aligned. Null from the system (or a size that would wrap)
// is passed on as null. Large freed blocks are kept, pages and all, for the next large request
// they fit (within a fixed budget) instead of going back to the system at once.
struct LowLevelAllocator
{
    static constexpr size_t kPrefix = 16;

    static void* Malloc(size_t n);
    // n * m bytes, zeroed.
    static void* Calloc(size_t n, size_t m);
    // On null the old block is untouched. p may be null.
    static void* Realloc(void* p, size_t n);
    static void Free(void* p);
    // Gives the kept large blocks back to the system.
    static void ReleaseCachedBlocks();
    static size_t GetSize(const void* p) { return *(const size_t*)((const char*)p - kPrefix); }
};
