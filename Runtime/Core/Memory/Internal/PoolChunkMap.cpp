/*
 * Fills and empties the two-level table that Find reads without a lock. Set makes the missing
 * tables first and then writes the pool into each chunk's entry; Clear nulls the entries but
 * leaves the tables, which the destructor frees. Clear tests neither level for null, so its range
 * must have been mapped by Set before.
 */
#include "Runtime/Core/Memory/Internal/PoolChunkMap.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

// The tables are zeroed system memory: untouched parts of them cost no resident pages.
PoolChunkMap::~PoolChunkMap()
{
    Leaf* top = m_Top.load(std::memory_order_relaxed);
    if (!top)
        return;
    for (size_t i = 0; i < kTopEntries; ++i)
        LowLevelAllocator::Free(top[i].load(std::memory_order_relaxed));
    LowLevelAllocator::Free(top);
}

bool PoolChunkMap::Set(const void* begin, size_t bytes, void* pool)
{
    // Address 0x7f1234560000 is chunk 0x7f123456: entry 0x3456 of the leaf at top index 0x7f12.
    const uintptr_t first = (uintptr_t)begin >> kChunkShift;
    const uintptr_t end = first + (bytes >> kChunkShift);
    if (bytes == 0 || (end - 1) >> (kTopBits + kLeafBits))
        return false;
    Leaf* top = m_Top.load(std::memory_order_relaxed);
    if (!top)
    {
        top = (Leaf*)LowLevelAllocator::Calloc(kTopEntries, sizeof(Leaf));
        if (!top)
            return false;
        m_Top.store(top, std::memory_order_release);
    }
    // Every leaf first, so a failure leaves no chunk mapped.
    for (uintptr_t chunk = first; chunk < end; chunk = ((chunk >> kLeafBits) + 1) << kLeafBits)
    {
        Leaf& slot = top[chunk >> kLeafBits];
        // Leaves made by an earlier call, even one that failed later, are used again.
        if (slot.load(std::memory_order_relaxed))
            continue;
        Entry* leaf = (Entry*)LowLevelAllocator::Calloc(kLeafEntries, sizeof(Entry));
        if (!leaf)
            return false;
        slot.store(leaf, std::memory_order_release);
        if (!m_HotLeaf.load(std::memory_order_relaxed))
        {
            // The leaf goes in before its index: Find loads the index with acquire and then uses
            // the leaf without a null test.
            m_HotLeaf.store(leaf, std::memory_order_relaxed);
            m_HotTop.store(chunk >> kLeafBits, std::memory_order_release);
        }
    }
    for (uintptr_t chunk = first; chunk < end; ++chunk)
        top[chunk >> kLeafBits].load(std::memory_order_relaxed)[chunk & (kLeafEntries - 1)].store(
            pool, std::memory_order_release);
    return true;
}

void PoolChunkMap::Clear(const void* begin, size_t bytes)
{
    Leaf* top = m_Top.load(std::memory_order_relaxed);
    const uintptr_t first = (uintptr_t)begin >> kChunkShift;
    const uintptr_t end = first + (bytes >> kChunkShift);
    for (uintptr_t chunk = first; chunk < end; ++chunk)
        top[chunk >> kLeafBits].load(std::memory_order_relaxed)[chunk & (kLeafEntries - 1)].store(
            nullptr, std::memory_order_relaxed);
}
