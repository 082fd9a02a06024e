#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"

// The allocator of the global operator new: blocks straight from the system heap. It records
// which blocks are its own, so the C library is only asked about pointers it returned and a
// block freed twice reaches it once. Takes no lock: marking and disowning a block are one
// atomic operation each on the membership map. Its counters stay 0.
class IphoneNewLabelAllocator final : public BaseAllocator
{
  public:
    IphoneNewLabelAllocator();
    ~IphoneNewLabelAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override;
    bool Contains(const void* p) const override;
    // The system's usable size of one of its own blocks; 0 for any other pointer.
    size_t GetBlockSize(const void* p) const override;

  private:
    AtomicMembershipMap m_Map;
};
