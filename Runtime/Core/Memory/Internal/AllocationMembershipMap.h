#pragma once

#include <cstddef>
#include <cstdint>

// One bit per 16-byte granule of the user address space, in a radix tree, so an allocator can
// tell its own blocks from any other pointer without touching the pointed-to memory.
//
//   address bits  47..39  38..30  29..21  20..13 | 12..4        3..0
//                 root    level2  level3  level4 | leaf bit     (granule)
//
// Tables come zeroed from the system heap when first needed. A leaf counts its set bits and is
// released when the count returns to 0; the upper tables stay. The last leaf released is kept,
// zeroed, for the next one needed (outside the table bytes), so one block allocated and freed
// over and over costs no table memory each time. Not thread-safe: the owner locks.
class AllocationMembershipMap
{
  public:
    static constexpr int kGranuleShift = 4;
    static constexpr int kAddressBits = 48;

    struct Leaf
    {
        uint64_t bits[8];
        size_t count;
    };
    static constexpr size_t kLeafBytes = sizeof(Leaf);

    AllocationMembershipMap() = default;
    ~AllocationMembershipMap();
    AllocationMembershipMap(const AllocationMembershipMap&) = delete;
    AllocationMembershipMap& operator=(const AllocationMembershipMap&) = delete;

    // p must be 16-byte aligned. False when a table cannot be had or p is outside the mapped
    // address range; nothing changes then.
    bool Insert(const void* p);
    // keepEmptyLeaf leaves the leaf in place even when its count drops to 0, so inserting p
    // again cannot fail; ReleaseIfEmpty drops it later.
    void Remove(const void* p, bool keepEmptyLeaf = false);
    void ReleaseIfEmpty(const void* p);
    bool Contains(const void* p) const;
    // Bytes of all tables currently held.
    size_t GetTableBytes() const { return m_TableBytes; }

  private:
    struct Table;
    void** LeafSlot(uintptr_t a) const;
    Leaf* NewLeaf();
    Table* m_Root = nullptr;
    Leaf* m_SpareLeaf = nullptr;
    size_t m_TableBytes = 0;
};
