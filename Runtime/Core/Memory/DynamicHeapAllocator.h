#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"
#include "Runtime/Core/Memory/Internal/PoolChunkMap.h"
#include "Runtime/Core/Memory/Internal/Tlsf.h"
#include "Runtime/Core/Threads/LightweightMutex.h"

// A heap of two-level segregated-fit pools taken from the system in pool-size pieces, with
// requests of a quarter pool or more (or that no pool can serve) sent to the system one by one.
// Requests are rounded to 32 size steps per power of two to limit fragmentation. A pool is
// returned to the system when its last block is freed.
//
// A block's pool is found through a map of the 64 KB chunks the pools cover, so finding it costs
// the same for any number of pools. Freed small blocks wait in last-in-first-out caches, one per
// size class and thread, and serve that thread's next request of their class without the lock;
// a class that runs empty or full is refilled or halved in one locked call. The counters stay
// exact when read: each thread keeps its own changes, summed in on reading, and allocates without
// the lock only within the headroom below the recorded peak it was granted.
class DynamicHeapAllocator final : public BaseAllocator, private HeapThreadCacheOwner
{
  public:
    // Pools whose requests are below splitThreshold bytes form the small list, the others the
    // large list (threshold 0: one list). With useLocking every operation that reaches the pools
    // holds the mutex.
    DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) const override;
    bool CheckIntegrity() override;
    bool ValidatePointer(const void* p) override;
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetPeakBytes() const override;
    size_t GetOverheadBytes() const override;
    size_t GetAllocationCount() const override;
    void CollectBlockHistogram(int* counts, int n) override;
    void WalkAllocations(int* counts, int n) override;
    size_t GetBlockSize(const void* p) const override;
    void* GetProfilerHeader(const void* p) const override;

    // The raw request a block of size bytes at alignment takes from a pool.
    static size_t RoundedRequestSize(size_t size, int alignment);

  private:
    // A thread that used this heap is ending: its counts are folded in, its blocks go back.
    void GiveBackThreadCache(HeapThreadCache* cache) override;

    struct PoolLinks
    {
        PoolLinks* prev;
        PoolLinks* next;
    };
    struct PoolElement : PoolLinks
    {
        tlsf_t tlsf;
        // The chunk-aligned pool inside the system block allocation.
        char* memory;
        char* allocation;
        size_t size;
        // Blocks out of the pool: handed out or waiting in a thread's cache.
        int allocationCount;
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* user;
        size_t size;
    };
    struct Totals
    {
        size_t used;
        size_t count;
    };

    PoolElement* FindPool(const void* p) const { return (PoolElement*)m_Chunks.Find(p); }
    PoolElement* CreatePool(PoolLinks& list, size_t size);
    void ReleasePool(PoolElement* pool);
    void* AllocateFromPools(size_t size, size_t n, PoolElement*& pool);
    void* AllocateSlow(size_t size, int alignment, size_t raw);
    void DeallocateSlow(void* p, PoolElement* pool);
    void ReturnToPool(PoolElement* pool, void* raw);

    // The thread-cache steps below are called with the lock held (with locking).
    HeapThreadCache* CreateThreadCache();
    void FoldThreadCache(HeapThreadCache& cache);
    void RefillThreadCache(HeapThreadCache& cache, int cacheClass, size_t size);
    void HalveThreadCacheClass(HeapThreadCache& cache, int cacheClass);
    void SettleLastFreed(HeapThreadCache& cache);
    void FlushThreadCache(HeapThreadCache& cache);
    void GrantHeadroom(HeapThreadCache& cache)
    {
        HeapThreadCache::GrantHeadroom(cache, m_ThreadCaches, int64_t(m_UsedBytes), int64_t(m_PeakUsedBytes));
    }
    void FlushCachesForWalk();
    // The heap's counts with every thread's changes summed in.
    Totals CurrentTotals() const;
    void NoteAllocated(size_t size);
    void NoteFreed(size_t size);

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
    PoolChunkMap m_Chunks;
    // Every thread's cache of this heap; changed under the lock (with or without locking).
    HeapThreadCache* m_ThreadCaches = nullptr;
    // m_AllocationCount for the lock-free path, which only needs to know when it nears zero.
    std::atomic<int64_t> m_FoldedCount{0};
};
