#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <atomic>

//   address bits  47..39  38..30  29..21  20..13 | 12..4        3..0
//                 root    level1  level2  level3 | leaf bit     (granule)
//
// Named, not anonymous: batched compilation may put this file beside AllocationMembershipMap.cpp.
namespace AtomicMembershipLayout
{
constexpr int kLevels = 4; // the root included; leaves hang below the last level
constexpr int kLevelBits[kLevels] = {9, 9, 9, 8};
constexpr int kLevelShift[kLevels] = {39, 30, 21, 13};
constexpr int kLeafBitsLog2 = 9;
constexpr size_t kLeafWords = (size_t(1) << kLeafBitsLog2) / 64;
static_assert(kLevelShift[3] == AtomicMembershipMap::kGranuleShift + kLeafBitsLog2);
static_assert(kLevelShift[0] + kLevelBits[0] == AtomicMembershipMap::kAddressBits);
static_assert((size_t(1) << kLevelBits[0]) == AtomicMembershipMap::kRootEntries);

size_t Index(uintptr_t a, int level)
{
    return (a >> kLevelShift[level]) & ((size_t(1) << kLevelBits[level]) - 1);
}

// Bytes of a table of the given level; level kLevels is a leaf.
size_t TableBytes(int level)
{
    return level < kLevels ? sizeof(void*) << kLevelBits[level] : kLeafWords * sizeof(uint64_t);
}

void* Load(void* const& slot)
{
    return std::atomic_ref<void*>(const_cast<void*&>(slot)).load(std::memory_order_acquire);
}

uint64_t& Word(void* leaf, uintptr_t a)
{
    return ((uint64_t*)leaf)[(a >> (AtomicMembershipMap::kGranuleShift + 6)) & (kLeafWords - 1)];
}

// The word holding a's bit, or null when a is outside the map or no leaf covers it.
uint64_t* FindWord(void* const* root, uintptr_t a)
{
    if ((a >> AtomicMembershipMap::kAddressBits) != 0 ||
        (a & ((uintptr_t(1) << AtomicMembershipMap::kGranuleShift) - 1)) != 0)
        return nullptr;
    void* t = Load(root[Index(a, 0)]);
    for (int level = 1; level < kLevels && t; ++level)
        t = Load(((void* const*)t)[Index(a, level)]);
    return t ? &Word(t, a) : nullptr;
}

uint64_t Mask(uintptr_t a)
{
    return uint64_t(1) << ((a >> AtomicMembershipMap::kGranuleShift) & 63);
}

void FreeTable(void* t, int level)
{
    if (!t)
        return;
    if (level < kLevels)
    {
        void** entries = (void**)t;
        for (size_t i = 0, n = size_t(1) << kLevelBits[level]; i < n; ++i)
            FreeTable(entries[i], level + 1);
    }
    LowLevelAllocator::Free(t);
}
} // namespace AtomicMembershipLayout

namespace AtomicLayout = AtomicMembershipLayout;

AtomicMembershipMap::~AtomicMembershipMap()
{
    for (void* table : m_Root)
        AtomicLayout::FreeTable(table, 1);
}

void* AtomicMembershipMap::MakeTable(void** slot, int level)
{
    const size_t bytes = AtomicLayout::TableBytes(level);
    void* made = LowLevelAllocator::Calloc(1, bytes);
    if (!made)
        return nullptr;
    void* expected = nullptr;
    if (!std::atomic_ref<void*>(*slot).compare_exchange_strong(expected, made, std::memory_order_acq_rel,
                                                               std::memory_order_acquire))
    {
        LowLevelAllocator::Free(made);
        return expected;
    }
    std::atomic_ref<size_t>(m_TableBytes).fetch_add(bytes, std::memory_order_relaxed);
    return made;
}

bool AtomicMembershipMap::Insert(const void* p)
{
    const uintptr_t a = (uintptr_t)p;
    if ((a >> kAddressBits) != 0)
        return false;
    void** table = m_Root;
    for (int level = 0; level < AtomicLayout::kLevels; ++level)
    {
        void** slot = &table[AtomicLayout::Index(a, level)];
        void* next = AtomicLayout::Load(*slot);
        if (!next && !(next = MakeTable(slot, level + 1)))
            return false;
        table = (void**)next;
    }
    std::atomic_ref<uint64_t>(AtomicLayout::Word(table, a))
        .fetch_or(AtomicLayout::Mask(a), std::memory_order_relaxed);
    return true;
}

bool AtomicMembershipMap::Remove(const void* p)
{
    const uintptr_t a = (uintptr_t)p;
    uint64_t* word = AtomicLayout::FindWord(m_Root, a);
    if (!word)
        return false;
    const uint64_t mask = AtomicLayout::Mask(a);
    return (std::atomic_ref<uint64_t>(*word).fetch_and(~mask, std::memory_order_relaxed) & mask) != 0;
}

bool AtomicMembershipMap::Contains(const void* p) const
{
    const uintptr_t a = (uintptr_t)p;
    uint64_t* word = AtomicLayout::FindWord(m_Root, a);
    return word &&
           (std::atomic_ref<uint64_t>(*word).load(std::memory_order_relaxed) & AtomicLayout::Mask(a)) != 0;
}

size_t AtomicMembershipMap::GetTableBytes() const
{
    return std::atomic_ref<size_t>(const_cast<size_t&>(m_TableBytes)).load(std::memory_order_relaxed);
}
