#pragma once

#include <cstddef>
#include <cstdint>

// One bit per 16-byte granule of the user address space, in a radix tree of the same shape as
// AllocationMembershipMap, for any number of threads at once and without a lock:
// - a bit is set with one atomic or and cleared with one atomic and, which also tells whether
//   it was set, so of two threads removing the same block exactly one is told it owned it;
// - a missing table is made zeroed and published with a compare-and-swap; the loser frees its
//   copy and uses the winner's.
// No table is released while the map lives, so a reader never meets freed memory and marking a
// block again where one was marked before cannot fail. Destroy the map only once no other
// thread uses it.
class AtomicMembershipMap
{
  public:
    static constexpr int kGranuleShift = 4;
    static constexpr int kAddressBits = 48;
    static constexpr size_t kRootEntries = 512;

    AtomicMembershipMap() = default;
    ~AtomicMembershipMap();
    AtomicMembershipMap(const AtomicMembershipMap&) = delete;
    AtomicMembershipMap& operator=(const AtomicMembershipMap&) = delete;

    // p must be 16-byte aligned. False when a table cannot be had or p lies outside the mapped
    // address range; nothing changes then.
    bool Insert(const void* p);
    // Clears p's bit; true when it was set.
    bool Remove(const void* p);
    bool Contains(const void* p) const;
    // Bytes of all tables made so far (the root is part of the map).
    size_t GetTableBytes() const;

  private:
    void* MakeTable(void** slot, int level);

    // Plain words, always accessed through std::atomic_ref.
    void* m_Root[kRootEntries] = {};
    size_t m_TableBytes = 0;
};
