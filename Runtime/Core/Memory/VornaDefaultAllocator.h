#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/AllocationMembershipMap.h"
#include "Runtime/Core/Threads/LightweightMutex.h"

// General-purpose labelled allocator over the system heap. It knows its own blocks through a
// membership bitmap, so the memory manager can find a block's owner without a header naming
// the allocator. The system heap is called outside the mutex; counters and the map inside.
class VornaDefaultAllocator final : public BaseAllocator
{
  public:
    explicit VornaDefaultAllocator(const char* name);
    ~VornaDefaultAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetBlockSize(const void* p) const override;
    void* GetProfilerHeader(const void* p) const override;

  private:
    bool Register(void* p, size_t size);
    void Unregister(void* p, size_t size, bool keepEmptyLeaf = false);

    // Not recursive: held only around the map and counters, never around the system heap.
    mutable LightweightMutex m_Mutex;
    AllocationMembershipMap m_Map;
};
