#pragma once

#include <cstddef>
#include <cstdint>

class StackAllocator;

// The interface every allocator behind a memory label implements. Counters are updated by the
// allocator under its own lock; the getters read them without one (statistics only).
class BaseAllocator
{
  public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator();

    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    // alignment is a power of two; the result is aligned to it, or null.
    virtual void* Allocate(size_t size, int alignment) = 0;
    // Keeps the contents up to the lesser size; on null the old block stays valid.
    virtual void* Reallocate(void* p, size_t size, int alignment);
    virtual void Deallocate(void* p) = 0;
    // Frees p when it is a live block of this allocator; false (nothing done) otherwise.
    virtual bool DeallocateIfOwned(void* p);
    // True when p is a live block of this allocator. Must be safe for any pointer value.
    virtual bool Contains(const void* p) const = 0;
    // False when the calling thread cannot be served (the temporary allocator without a stack).
    virtual bool IsUsable() const;
    virtual bool CheckIntegrity();
    virtual bool ValidatePointer(const void* p);
    virtual size_t GetUsedBytes() const;
    virtual size_t GetUsedBytesWithOverhead() const;
    virtual size_t GetReservedBytes() const;
    virtual size_t GetPeakBytes() const;
    virtual void CollectBlockHistogram(int* counts, int n);
    virtual void WalkAllocations(int* counts, int n);
    // The size that was asked for (or more) of a live block p; 0 when unknown.
    virtual size_t GetBlockSize(const void* p) const;
    virtual void* GetProfilerHeader(const void* p) const;
    virtual const char* GetName() const;
    virtual void AttachThread(StackAllocator* stack);
    virtual void DetachThread();
    virtual void Tick(bool cleanup);

    int GetAllocatorNumber() const { return m_AllocatorNumber; }
    virtual size_t GetOverheadBytes() const;
    virtual size_t GetAllocationCount() const;

  protected:
    // Callers hold the allocator's lock.
    void AddLiveBlock(size_t size, size_t overhead);
    void RemoveLiveBlock(size_t size, size_t overhead);

    const char* m_Name;
    int m_AllocatorNumber;
    size_t m_UsedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_OverheadBytes = 0;
    size_t m_PeakUsedBytes = 0;
    size_t m_AllocationCount = 0;
};
