/*
 * Holds freed large blocks in one fixed table shared by all threads, with a running byte total
 * beside it, both touched only under a spin lock. Keep fills the first empty slot, Take empties
 * the slot whose block fits tightest, and ReleaseAll empties the table and frees what it held. A
 * kept block belongs to the table until one of the last two removes it.
 */
#include "Runtime/Core/Memory/Internal/LargeBlockCache.h"

#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"

#include <atomic>
#include <cstdlib>

namespace
{
struct KeptLargeBlock
{
    void* block;
    size_t capacity;
};

// Constant-initialised: the system heap is used before any constructor runs. A spin lock, as
// the holder only scans a few slots and large blocks are rare.
constinit KeptLargeBlock s_KeptLargeBlocks[LargeBlockCache::kSlotCount] = {};
// The sum of the capacities in the table. Each is at least kMinBytes, so zero means that no slot
// is in use.
constinit size_t s_KeptLargeBytes = 0;
constinit std::atomic<bool> s_LargeBlockCacheBusy{false};

class LargeBlockCacheLock
{
  public:
    LargeBlockCacheLock()
    {
        while (s_LargeBlockCacheBusy.exchange(true, std::memory_order_acquire))
        {
            // Waiting on a plain load lets the waiters share the cache line; the exchange is tried
            // again once the flag reads false.
            while (s_LargeBlockCacheBusy.load(std::memory_order_relaxed))
            {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        }
    }
    ~LargeBlockCacheLock()
    {
        s_LargeBlockCacheBusy.store(false, std::memory_order_release);
    }
    LargeBlockCacheLock(const LargeBlockCacheLock&) = delete;
    LargeBlockCacheLock& operator=(const LargeBlockCacheLock&) = delete;
};
} // namespace

void* LargeBlockCache::Take(size_t bytes, size_t& capacity)
{
    if (bytes < kMinBytes || bytes > kMaxBytes)
        return nullptr;
    LargeBlockCacheLock lock;
    if (s_KeptLargeBytes == 0)
        return nullptr;
    int best = -1;
    for (int i = 0; i < kSlotCount; ++i)
    {
        const KeptLargeBlock& kept = s_KeptLargeBlocks[i];
        // At most a quarter of the request may go unused: 4 MB accepts a capacity of 5 MB but not
        // 6 MB. Of equal capacities the first slot wins.
        if (kept.block && kept.capacity >= bytes && kept.capacity - bytes <= bytes / 4 &&
            (best < 0 || kept.capacity < s_KeptLargeBlocks[best].capacity))
            best = i;
    }
    if (best < 0)
        return nullptr;
    void* block = s_KeptLargeBlocks[best].block;
    capacity = s_KeptLargeBlocks[best].capacity;
    s_KeptLargeBlocks[best] = KeptLargeBlock{nullptr, 0};
    s_KeptLargeBytes -= capacity;
    VORNA_ASAN_UNPOISON(block, capacity);
    return block;
}

bool LargeBlockCache::Keep(void* block, size_t capacity)
{
    if (!block || capacity < kMinBytes || capacity > kMaxBytes)
        return false;
    LargeBlockCacheLock lock;
    if (s_KeptLargeBytes + capacity > kBudgetBytes)
        return false;
    for (KeptLargeBlock& kept : s_KeptLargeBlocks)
    {
        if (kept.block)
            continue;
        // Touching a kept block is a use after free, and the address sanitizer says so.
        VORNA_ASAN_POISON(block, capacity);
        kept = KeptLargeBlock{block, capacity};
        s_KeptLargeBytes += capacity;
        return true;
    }
    return false;
}

void LargeBlockCache::ReleaseAll()
{
    // The table is emptied under the lock but the blocks are freed after it, so other threads do
    // not spin through up to kSlotCount calls of free.
    KeptLargeBlock released[kSlotCount];
    {
        LargeBlockCacheLock lock;
        for (int i = 0; i < kSlotCount; ++i)
        {
            released[i] = s_KeptLargeBlocks[i];
            s_KeptLargeBlocks[i] = KeptLargeBlock{nullptr, 0};
        }
        s_KeptLargeBytes = 0;
    }
    for (const KeptLargeBlock& kept : released)
    {
        if (!kept.block)
            continue;
        VORNA_ASAN_UNPOISON(kept.block, kept.capacity);
        free(kept.block);
    }
}

size_t LargeBlockCache::GetKeptBytes()
{
    LargeBlockCacheLock lock;
    return s_KeptLargeBytes;
}
