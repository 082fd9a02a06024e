#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/Tlsf.h"
#include "Runtime/Core/Threads/Mutex.h"

// A heap of two-level segregated-fit pools taken from the system in pool-size pieces, with
// requests of a quarter pool or more (or that no pool can serve) sent to the system one by one.
// Requests are rounded to 32 size steps per power of two to limit fragmentation. A pool is
// returned to the system when its last block is freed.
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
        int allocationCount;
        size_t allocatedBytes;
        bool Holds(const void* p) const { return p >= memory && p < memory + size; }
    };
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
    static void PushFront(PoolLinks& list, PoolElement* pool);
    static void Unlink(PoolElement* pool);
    template <class F> void ForEachPool(F f) const;

    mutable Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    size_t m_SplitThreshold;
    PoolLinks m_SmallPools;
    PoolLinks m_LargePools;
    LargeAllocation* m_LargeAllocations = nullptr;
};
