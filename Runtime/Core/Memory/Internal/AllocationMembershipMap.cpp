/*
 * Marks addresses in a tree of four table levels whose leaves hold the bits. Insert walks down
 * from the root and creates what is missing; Remove and ReleaseIfEmpty go through LeafSlot, which
 * creates nothing and returns the parent's slot so the leaf can be unhooked. An emptied leaf is
 * parked as the spare, and NewLeaf hands that out before asking the system heap.
 */
#include "Runtime/Core/Memory/Internal/AllocationMembershipMap.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

namespace
{
constexpr int kLeafBitsLog2 = 9;            // 512 granules per leaf
// These 35 index bits, the 9 bits inside a leaf and the 4 bits inside a granule make up the 48
// address bits.
constexpr int kLevelBits[4] = {9, 9, 9, 8}; // root first
// A leaf covers 512 * 16 = 8192 bytes, hence the last shift of 13. Address 0x12340 has index 0 in
// the first three levels and 9 in the fourth, and its bit in the leaf is 0x1234 & 511 = 52.
constexpr int kLevelShift[4] = {39, 30, 21, 13};
static_assert(kLevelShift[3] == AllocationMembershipMap::kGranuleShift + kLeafBitsLog2);
static_assert(kLevelShift[0] + kLevelBits[0] == AllocationMembershipMap::kAddressBits);
constexpr int kMaxEntries = 1 << 9;

size_t Index(uintptr_t a, int level)
{
    return (a >> kLevelShift[level]) & ((size_t(1) << kLevelBits[level]) - 1);
}
size_t TableBytes(int level)
{
    return sizeof(void*) * (size_t(1) << kLevelBits[level]);
}
} // namespace

struct AllocationMembershipMap::Table
{
    void* entries[kMaxEntries]; // only the first 2^kLevelBits[level] are allocated
};

namespace
{
using Leaf = AllocationMembershipMap::Leaf;

void FreeTable(void* t, int level)
{
    if (!t)
        return;
    // Level 4 is a leaf, which holds bits and not pointers, so the recursion must stop there.
    if (level < 4)
    {
        void** entries = (void**)t;
        for (size_t i = 0, n = size_t(1) << kLevelBits[level]; i < n; ++i)
            FreeTable(entries[i], level + 1);
    }
    LowLevelAllocator::Free(t);
}
} // namespace

AllocationMembershipMap::~AllocationMembershipMap()
{
    FreeTable(m_Root, 0);
    // The spare hangs from no table, so the walk above does not reach it.
    LowLevelAllocator::Free(m_SpareLeaf);
}

AllocationMembershipMap::Leaf* AllocationMembershipMap::NewLeaf()
{
    if (Leaf* leaf = m_SpareLeaf)
    {
        m_SpareLeaf = nullptr;
        return leaf;
    }
    return (Leaf*)LowLevelAllocator::Calloc(1, sizeof(Leaf));
}

bool AllocationMembershipMap::Insert(const void* p)
{
    const uintptr_t a = (uintptr_t)p;
    if ((a >> kAddressBits) != 0)
        return false;

    if (!m_Root)
    {
        m_Root = (Table*)LowLevelAllocator::Calloc(1, TableBytes(0));
        if (!m_Root)
            return false;
        m_TableBytes += TableBytes(0);
    }
    void** slot = &m_Root->entries[Index(a, 0)];
    for (int level = 1; level < 4; ++level)
    {
        // If a later step fails, the tables made so far stay hooked in and counted. They are
        // zeroed, so lookups still find nothing there, and the next Insert uses them.
        if (!*slot)
        {
            *slot = LowLevelAllocator::Calloc(1, TableBytes(level));
            if (!*slot)
                return false;
            m_TableBytes += TableBytes(level);
        }
        slot = &((void**)*slot)[Index(a, level)];
    }
    if (!*slot)
    {
        *slot = NewLeaf();
        if (!*slot)
            return false;
        m_TableBytes += sizeof(Leaf);
    }
    Leaf* leaf = (Leaf*)*slot;
    const size_t bit = (a >> kGranuleShift) & ((size_t(1) << kLeafBitsLog2) - 1);
    const uint64_t mask = uint64_t(1) << (bit & 63);
    // Only a bit that was clear raises the count. Inserting an address twice therefore still takes
    // one Remove, and the count stays equal to the number of set bits.
    if (!(leaf->bits[bit >> 6] & mask))
    {
        leaf->bits[bit >> 6] |= mask;
        ++leaf->count;
    }
    return true;
}

void** AllocationMembershipMap::LeafSlot(uintptr_t a) const
{
    if ((a >> kAddressBits) != 0 || !m_Root)
        return nullptr;
    void** slot = &m_Root->entries[Index(a, 0)];
    for (int level = 1; level < 4; ++level)
    {
        if (!*slot)
            return nullptr;
        slot = &((void**)*slot)[Index(a, level)];
    }
    return *slot ? slot : nullptr;
}

void AllocationMembershipMap::Remove(const void* p, bool keepEmptyLeaf)
{
    const uintptr_t a = (uintptr_t)p;
    void** slot = LeafSlot(a);
    if (!slot)
        return;
    Leaf* leaf = (Leaf*)*slot;
    const size_t bit = (a >> kGranuleShift) & ((size_t(1) << kLeafBitsLog2) - 1);
    const uint64_t mask = uint64_t(1) << (bit & 63);
    // An address that was never inserted must not lower the count, or a leaf with live bits could
    // reach 0 and be released.
    if (!(leaf->bits[bit >> 6] & mask))
        return;
    leaf->bits[bit >> 6] &= ~mask;
    --leaf->count;
    if (!keepEmptyLeaf)
        ReleaseIfEmpty(p);
}

void AllocationMembershipMap::ReleaseIfEmpty(const void* p)
{
    void** slot = LeafSlot((uintptr_t)p);
    if (!slot || ((Leaf*)*slot)->count != 0)
        return;
    // An empty leaf has all its bits clear again: it can serve as a fresh one.
    LowLevelAllocator::Free(m_SpareLeaf);
    // There is at most one spare, so the older one is freed first. Its bytes leave the total here,
    // and Insert adds them again when the leaf goes back into the tree.
    m_SpareLeaf = (Leaf*)*slot;
    *slot = nullptr;
    m_TableBytes -= sizeof(Leaf);
}

bool AllocationMembershipMap::Contains(const void* p) const
{
    const uintptr_t a = (uintptr_t)p;
    // The low 4 bits play no part in the lookup, so without this test 0x1008 would be answered
    // with the bit of 0x1000.
    if ((a >> kAddressBits) != 0 || (a & ((uintptr_t(1) << kGranuleShift) - 1)) != 0 || !m_Root)
        return false;
    void* t = m_Root->entries[Index(a, 0)];
    for (int level = 1; level < 4 && t; ++level)
        t = ((void**)t)[Index(a, level)];
    const Leaf* leaf = (const Leaf*)t;
    if (!leaf)
        return false;
    const size_t bit = (a >> kGranuleShift) & ((size_t(1) << kLeafBitsLog2) - 1);
    return (leaf->bits[bit >> 6] >> (bit & 63)) & 1;
}
