#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/Tlsf.h"
#include "Runtime/Core/Threads/LightweightMutex.h"

// A heap of two-level segregated-fit pools taken from the system in pool-size pieces, with
// requests of a quarter pool or more (or that no pool can serve) sent to the system one by one.
// Requests are rounded to 32 size steps per power of two to limit fragmentation. A pool is
// returned to the system when its last block is freed.
//
// A block's pool is found through a hash of the 64 KB chunks the pools cover, so finding it costs
// the same for any number of pools. Freed small blocks wait in last-in-first-out caches, one per
// size class, and serve the next request of their class without the segregated-fit search.
class DynamicHeapAllocator final : public BaseAllocator
{
  public:
    // Pools whose requests are below splitThreshold bytes form the small list, the others the
    // large list (threshold 0: one list). With useLocking every operation holds the mutex.
    DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) const override;
    bool CheckIntegrity() override;
    bool ValidatePointer(const void* p) override;
    void CollectBlockHistogram(int* counts, int n) override;
    void WalkAllocations(int* counts, int n) override;
    size_t GetBlockSize(const void* p) const override;
    void* GetProfilerHeader(const void* p) const override;

    // The raw request a block of size bytes at alignment takes from a pool.
    static size_t RoundedRequestSize(size_t size, int alignment);

  private:
    struct PoolLinks
    {
        PoolLinks* prev;
        PoolLinks* next;
    };
    struct PoolElement : PoolLinks
    {
        tlsf_t tlsf;
        char* memory;
        size_t size;
        // Blocks handed out and not yet freed; cached blocks count only in cachedCount.
        int allocationCount;
        int cachedCount;
        size_t allocatedBytes;
        bool Holds(const void* p) const { return p >= memory && p < memory + size; }
    };
    // One entry per 64 KB chunk a pool touches; a chunk two pools share has two entries.
    struct PoolSlot
    {
        uintptr_t chunk;
        PoolElement* pool;
    };
    // A freed block kept for reuse, written over its first bytes.
    struct CachedBlock
    {
        CachedBlock* next;
        PoolElement* pool;
    };
    static constexpr int kPoolChunkShift = 16;
    static constexpr size_t kCachedRawLimit = 2048;
    static constexpr int kCacheClassCount = 96;
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* user;
        size_t size;
    };

    PoolElement* FindPool(const void* p) const;
    PoolElement* CreatePool(PoolLinks& list, size_t size);
    void ReleasePool(PoolElement* pool);
    bool InsertPoolSlots(PoolElement* pool);
    void RemovePoolSlots(PoolElement* pool);
    bool GrowPoolSlots();
    size_t PoolSlotIndex(uintptr_t chunk) const;
    void* AllocateFromPools(size_t size, size_t n, PoolElement*& pool);
    // Gives cached blocks back to their pools: all of them, or those of one pool.
    void FlushCaches(const PoolElement* only);
    void FlushCachesForWalk();
    static void PushFront(PoolLinks& list, PoolElement* pool);
    static void Unlink(PoolElement* pool);
    template <class F> void ForEachPool(F f) const;

    // Not recursive: nothing called with it held allocates from this heap.
    mutable LightweightMutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    size_t m_SplitThreshold;
    PoolLinks m_SmallPools;
    PoolLinks m_LargePools;
    LargeAllocation* m_LargeAllocations = nullptr;
    PoolSlot* m_PoolSlots = nullptr;
    size_t m_PoolSlotCapacity = 0;
    size_t m_PoolSlotCount = 0;
    CachedBlock* m_Cache[kCacheClassCount] = {};
    uint16_t m_CacheCount[kCacheClassCount] = {};
    size_t m_CachedBytes = 0;
};
