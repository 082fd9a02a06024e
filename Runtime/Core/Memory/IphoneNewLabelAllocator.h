#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"
#include "Runtime/Core/Memory/Internal/SystemBlockCache.h"

#include <cstdint>
#include <cstdlib>

// The allocator of the global operator new: blocks straight from the system heap. It records
// which blocks are its own, so the C library is only asked about pointers it returned and a
// block freed twice reaches it once. Takes no lock: marking and disowning a block are one
// atomic operation each on the membership map. Small blocks it frees may be kept by the
// freeing thread for its next request (SystemBlockCache), disowned. Its counters stay 0.
class IphoneNewLabelAllocator final : public BaseAllocator
{
  public:
    // keepFreedBlocks: whether small freed blocks go to the thread's SystemBlockCache first.
    explicit IphoneNewLabelAllocator(bool keepFreedBlocks = SystemBlockCache::kSuitsThisBuild);
    ~IphoneNewLabelAllocator() override;

    // Allocate and DeallocateIfOwned are inline: the global operator new and delete call them
    // straight; the common case is a kept block or one system-heap call, and one atomic operation.
    void* Allocate(size_t size, int alignment) override
    {
        if ((size_t)alignment <= kSystemAlignment && size - 1 < AllocationHeader::kMaxRequest)
        {
            void* p = m_KeepFreedBlocks ? SystemBlockCache::Take(size) : nullptr;
            if (!p)
                p = malloc(size);
            if (p && ((uintptr_t)p & (kSystemAlignment - 1)) == 0 && m_Map.Insert(p))
                return p;
            free(p);
        }
        return AllocateSlowly(size, alignment);
    }
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override
    {
        if (!p || !m_Map.Remove(p))
            return false;
        if (!m_KeepFreedBlocks || !SystemBlockCache::Keep(p))
            free(p);
        return true;
    }
    bool Contains(const void* p) const override;
    // The system's usable size of one of its own blocks; 0 for any other pointer.
    size_t GetBlockSize(const void* p) const override;

  private:
    // The system heap's alignment, which all its blocks have.
    static constexpr size_t kSystemAlignment = 16;

    // Everything Allocate does not do inline: size 0, oversized requests, wide alignments, a
    // block the map cannot record.
    void* AllocateSlowly(size_t size, int alignment);

    AtomicMembershipMap m_Map;
    const bool m_KeepFreedBlocks;
};
