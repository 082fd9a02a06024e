/*
 * Grows, measures and frees the radix tree whose lookups are inline in the header. An insert that
 * finds no leaf calls MakeTables, which walks down from m_Root and has MakeTable fill each empty
 * slot. The totals change only after a table is linked, so the size getters may lag while other
 * threads insert.
 */
#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

size_t AtomicMembershipMap::TableBytes(int level)
{
    // With 8-byte pointers, levels 1 and 2 take 8 << 9 = 4096 bytes and level 3 takes 8 << 8 =
    // 2048.
    return level < kLevels ? sizeof(void*) << kLevelBits[level] : kLeafBytes;
}

void AtomicMembershipMap::FreeTable(void* t, int level)
{
    if (!t)
        return;
    // A leaf holds bits and a count, not pointers, so the recursion must stop there.
    if (level < kLevels)
    {
        void** entries = (void**)t;
        for (size_t i = 0, n = size_t(1) << kLevelBits[level]; i < n; ++i)
            FreeTable(entries[i], level + 1);
    }
    LowLevelAllocator::Free(t);
}

AtomicMembershipMap::~AtomicMembershipMap()
{
    for (void* table : m_Root)
        FreeTable(table, 1);
}

void* AtomicMembershipMap::MakeTable(void** slot, int level)
{
    const size_t bytes = TableBytes(level);
    void* made = LowLevelAllocator::Calloc(1, bytes);
    if (!made)
        return nullptr;
    void* expected = nullptr;
    // Release publishes the zeroed contents with the pointer; acquire on failure lets the loser
    // use the winner's table.
    if (!std::atomic_ref<void*>(*slot).compare_exchange_strong(expected, made, std::memory_order_acq_rel,
                                                               std::memory_order_acquire))
    {
        LowLevelAllocator::Free(made);
        return expected;
    }
    std::atomic_ref<size_t>(m_TableBytes).fetch_add(bytes, std::memory_order_relaxed);
    if (level == kLevels)
        std::atomic_ref<size_t>(m_LeafCount).fetch_add(1, std::memory_order_relaxed);
    return made;
}

uint64_t* AtomicMembershipMap::MakeTables(uintptr_t a)
{
    // Index masks off higher bits, so without this test such an address would share a lower one's
    // bit.
    if ((a >> kAddressBits) != 0)
        return nullptr;
    void** table = m_Root;
    for (int level = 0; level < kLevels; ++level)
    {
        void** slot = &table[Index(a, level)];
        void* next = Load(*slot);
        // Tables linked before a failure stay in the tree, and a later call continues from them.
        if (!next && !(next = MakeTable(slot, level + 1)))
            return nullptr;
        table = (void**)next;
    }
    return Word(table, a);
}

size_t AtomicMembershipMap::GetTableBytes() const
{
    return std::atomic_ref<size_t>(const_cast<size_t&>(m_TableBytes)).load(std::memory_order_relaxed);
}

size_t AtomicMembershipMap::GetUsedTableBytes() const
{
    const size_t leaves =
        std::atomic_ref<size_t>(const_cast<size_t&>(m_LeafCount)).load(std::memory_order_relaxed);
    const size_t used =
        std::atomic_ref<size_t>(const_cast<size_t&>(m_UsedLeaves)).load(std::memory_order_relaxed);
    // A leaf just made may be used before it is counted as made.
    return GetTableBytes() - (used < leaves ? leaves - used : 0) * kLeafBytes;
}
