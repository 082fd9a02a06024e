#pragma once

#include <cstddef>

// Large system blocks freed by the engine, kept with their pages mapped for the next request
// they fit, so loading data again does not fault fresh memory in page by page. Bounded by a
// byte budget and a slot count; a block that does not fit the budget goes back to the system.
// Blocks are the system heap's own pointers with their byte capacities. Thread-safe.
class LargeBlockCache
{
  public:
    // Blocks below kMinBytes come from the system heap's resident arenas anyway.
    static constexpr size_t kMinBytes = size_t(256) << 10;
    static constexpr size_t kMaxBytes = size_t(32) << 20;
    // As much as the memory arena keeps of its chunks: a level of large arrays loaded after
    // one as large finds them mapped (a 256 MB file of 4 MB arrays needs 64 slots).
    static constexpr size_t kBudgetBytes = size_t(256) << 20;
    static constexpr int kSlotCount = 80;

    // A kept block of at least bytes and at most a quarter more; null when none fits.
    // capacity receives the block's size.
    static void* Take(size_t bytes, size_t& capacity);
    // True when the block is kept; false leaves it to the caller to free.
    static bool Keep(void* block, size_t capacity);
    // Every kept block back to the system.
    static void ReleaseAll();
    static size_t GetKeptBytes();
};
