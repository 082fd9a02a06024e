#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// One bit per 16-byte granule of the user address space, in a radix tree, for any number of
// threads at once and without a lock:
// - a bit is set with one atomic or and cleared with one atomic and, which also tells whether
//   it was set, so of two threads removing the same block exactly one is told it owned it;
// - a missing table is made zeroed and published with a compare-and-swap; the loser frees its
//   copy and uses the winner's.
// No table is released while the map lives, so a reader never meets freed memory and marking a
// block again where one was marked before cannot fail. Destroy the map only once no other
// thread uses it.
//
// The counted forms also keep each leaf's number of set bits, so that GetUsedTableBytes leaves
// out the leaves that hold none (they stay in place, zeroed, for the next block there). Use one
// form or the other on a map.
//
//   address bits  47..39  38..30  29..21  20..13 | 12..10      9..4        3..0
//                 root    level1  level2  level3 | leaf word   word bit    (granule)
//   leaf: 8 words of bits, then the count word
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
    bool Insert(const void* p) { return InsertAddress((uintptr_t)p); }
    // Insert by the address alone (for a block whose bytes are not written yet).
    bool InsertAddress(uintptr_t a)
    {
        uint64_t* word = FindWord(a);
        if (!word && !(word = MakeTables(a)))
            return false;
        std::atomic_ref<uint64_t>(*word).fetch_or(Mask(a), std::memory_order_relaxed);
        return true;
    }
    // Clears p's bit; true when it was set.
    bool Remove(const void* p)
    {
        const uintptr_t a = (uintptr_t)p;
        uint64_t* word = FindWord(a);
        return word &&
               (std::atomic_ref<uint64_t>(*word).fetch_and(~Mask(a), std::memory_order_relaxed) & Mask(a));
    }
    bool Contains(const void* p) const
    {
        const uintptr_t a = (uintptr_t)p;
        uint64_t* word = FindWord(a);
        return word && (std::atomic_ref<uint64_t>(*word).load(std::memory_order_relaxed) & Mask(a));
    }
    // Contains, for one thread that remembers the leaf it found last (leafKey 0 at first): a lookup
    // in the same 8 KB skips the tables. Leaves stay while the map lives, so the memory holds.
    bool ContainsRemembering(const void* p, uintptr_t& leafKey, void*& leaf) const
    {
        const int inLeaf = InRememberedLeaf(p, leafKey, leaf);
        if (inLeaf >= 0)
            return inLeaf != 0;
        return RememberLeaf(p, leafKey, leaf) && InRememberedLeaf(p, leafKey, leaf) > 0;
    }
    // The remembered leaf's part of ContainsRemembering, which makes no call: 1 when p's bit is
    // set, 0 when it is clear or p is not on a granule, -1 when p lies outside the leaf
    // (RememberLeaf, then ask again).
    static int InRememberedLeaf(const void* p, uintptr_t leafKey, void* leaf)
    {
        const uintptr_t a = (uintptr_t)p;
        // A remembered key is of an address inside the map, so a match also proves a is.
        if (Key(a) != leafKey)
            return -1;
        if ((a & ((uintptr_t(1) << kGranuleShift) - 1)) != 0)
            return 0;
        return (std::atomic_ref<uint64_t>(*Word(leaf, a)).load(std::memory_order_relaxed) & Mask(a)) != 0;
    }
    // Remembers the leaf that covers p; false when none does (nor then can p be in the map).
    bool RememberLeaf(const void* p, uintptr_t& leafKey, void*& leaf) const
    {
        const uintptr_t a = (uintptr_t)p;
        uint64_t* word = FindWord(a);
        if (!word)
            return false;
        leaf = word - ((a >> (kGranuleShift + 6)) & (kLeafWords - 1));
        leafKey = Key(a);
        return true;
    }
    // Insert and Remove, counting the leaf's bits: a table can be missing only for Insert.
    bool InsertCounted(const void* p)
    {
        const uintptr_t a = (uintptr_t)p;
        uint64_t* word = FindWord(a);
        if (!word && !(word = MakeTables(a)))
            return false;
        if (!(std::atomic_ref<uint64_t>(*word).fetch_or(Mask(a), std::memory_order_relaxed) & Mask(a)))
            if (std::atomic_ref<uint64_t>(CountWord(word, a)).fetch_add(1, std::memory_order_relaxed) == 0)
                std::atomic_ref<size_t>(m_UsedLeaves).fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    bool RemoveCounted(const void* p)
    {
        const uintptr_t a = (uintptr_t)p;
        uint64_t* word = FindWord(a);
        if (!word ||
            !(std::atomic_ref<uint64_t>(*word).fetch_and(~Mask(a), std::memory_order_relaxed) & Mask(a)))
            return false;
        if (std::atomic_ref<uint64_t>(CountWord(word, a)).fetch_sub(1, std::memory_order_relaxed) == 1)
            std::atomic_ref<size_t>(m_UsedLeaves).fetch_sub(1, std::memory_order_relaxed);
        return true;
    }
    // Bytes of all tables made so far (the root is part of the map).
    size_t GetTableBytes() const;
    // The same without the leaves that hold no bit (counted forms only).
    size_t GetUsedTableBytes() const;
    static constexpr size_t kLeafBytes = 9 * sizeof(uint64_t);

  private:
    static constexpr int kLevels = 4; // the root included; leaves hang below the last level
    static constexpr int kLevelBits[kLevels] = {9, 9, 9, 8};
    static constexpr int kLevelShift[kLevels] = {39, 30, 21, 13};
    static constexpr size_t kLeafWords = 8;
    static_assert(kLevelShift[0] + kLevelBits[0] == kAddressBits);
    static_assert((size_t(1) << kLevelBits[0]) == kRootEntries);
    static_assert(kLeafWords * 64 == size_t(1) << (kLevelShift[3] - kGranuleShift));

    static size_t Index(uintptr_t a, int level)
    {
        return (a >> kLevelShift[level]) & ((size_t(1) << kLevelBits[level]) - 1);
    }
    static void* Load(void* const& slot)
    {
        return std::atomic_ref<void*>(const_cast<void*&>(slot)).load(std::memory_order_acquire);
    }
    // Never 0, so a key of 0 is none.
    static uintptr_t Key(uintptr_t a) { return (a >> kLevelShift[3]) | (uintptr_t(1) << 63); }
    static uint64_t Mask(uintptr_t a) { return uint64_t(1) << ((a >> kGranuleShift) & 63); }
    static uint64_t* Word(void* leaf, uintptr_t a)
    {
        return (uint64_t*)leaf + ((a >> (kGranuleShift + 6)) & (kLeafWords - 1));
    }
    static uint64_t& CountWord(uint64_t* word, uintptr_t a)
    {
        return word[kLeafWords - ((a >> (kGranuleShift + 6)) & (kLeafWords - 1))];
    }
    // The word holding a's bit; null when a is outside the map, not on a granule, or no leaf
    // covers it yet.
    uint64_t* FindWord(uintptr_t a) const
    {
        if (((a >> kAddressBits) | (a & ((uintptr_t(1) << kGranuleShift) - 1))) != 0)
            return nullptr;
        void* t = Load(m_Root[Index(a, 0)]);
        if (t)
            t = Load(((void* const*)t)[Index(a, 1)]);
        if (t)
            t = Load(((void* const*)t)[Index(a, 2)]);
        if (t)
            t = Load(((void* const*)t)[Index(a, 3)]);
        return t ? Word(t, a) : nullptr;
    }
    // FindWord, making the missing tables; null when one cannot be had or a is outside the map.
    uint64_t* MakeTables(uintptr_t a);
    void* MakeTable(void** slot, int level);
    // Bytes of a table of the given level; level kLevels is a leaf.
    static size_t TableBytes(int level);
    static void FreeTable(void* t, int level);

    // Plain words, always accessed through std::atomic_ref.
    void* m_Root[kRootEntries] = {};
    size_t m_TableBytes = 0;
    size_t m_LeafCount = 0;
    size_t m_UsedLeaves = 0;
};
