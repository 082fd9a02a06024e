#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"
#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"
#include "Runtime/Core/Threads/LightweightMutex.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>

// The allocator of the global operator new: blocks straight from the system heap. It records
// which blocks are its own, so the C library is only asked about pointers it returned and a
// block freed twice reaches it once. Takes no lock: marking and disowning a block are one
// atomic operation each on the membership map, done when a block comes from the system heap and
// when it goes back. Its counters stay 0.
//
// Small blocks it frees may be kept by the freeing thread for its next request of their size:
// a kept block stays marked, holds its list link in its first word and a tag of its own address
// in its second (as the C library's own thread cache does), so it is told from a live block
// without a header. A block freed twice in turn is told apart by its tag. Only without kept
// blocks is a block that two threads free at the same moment freed once without its bytes
// being read (kept, both threads could keep it).
class IphoneNewLabelAllocator final : public BaseAllocator, private HeapThreadCacheOwner
{
  public:
    // Reuse would hide a use after free from the address sanitizer, so sanitized builds keep
    // no freed blocks by default.
    static constexpr bool kKeepsFreedBlocksInThisBuild = !kAddressSanitizer;
    // The largest request served from kept blocks, and blocks kept per size class and thread.
    static constexpr size_t kLargestKeptRequest = 248;

    // keepFreedBlocks: whether small freed blocks wait in the freeing thread's cache.
    explicit IphoneNewLabelAllocator(bool keepFreedBlocks = kKeepsFreedBlocksInThisBuild);
    ~IphoneNewLabelAllocator() override;

    // The common case is a kept block, or one system-heap call and one atomic operation. The
    // global operator new and delete inline AllocateKept and TryKeep, which make no call, and
    // call out only past them.
    void* Allocate(size_t size, int alignment) override
    {
        if ((size_t)alignment <= kSystemAlignment)
            if (void* p = AllocateKept(size))
                return p;
        return AllocateSlowly(size, alignment);
    }
    // A block the calling thread kept for a request of size bytes at the system's alignment, or
    // null: the part of Allocate that never leaves the thread.
    [[gnu::always_inline]] void* AllocateKept(size_t size)
    {
        if (size - 1 < kLargestKeptRequest)
        {
            HeapThreadCache* cache = HeapThreadCache::InSlot(kSlot);
            if (cache && cache->heap.load(std::memory_order_relaxed) == this)
                return TakeKept(*cache, ClassFor(size));
        }
        return nullptr;
    }
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override { return FreeOwned(p, kUnknownSize); }
    // The same for a block of size bytes as asked for (a sized delete).
    bool DeallocateSizedIfOwned(void* p, size_t size) { return FreeOwned(p, size); }

    // What a free left undone after its inline part.
    enum class FreeLeft : uint8_t
    {
        Nothing,   // the block is kept
        Live,      // a live block of this allocator, for the system heap or a full class
        Unsized,   // a live block of this allocator, of a class the system heap is to tell
        Unproven,  // not known to be this allocator's: the thread has no cache of it in its slot
        OtherLeaf, // outside the membership leaf the thread remembers
        Foreign,   // not this allocator's block, or freed already
    };
    // The part of a free that stays inline (no call): proves p is this allocator's live block
    // and keeps it in the calling thread's cache when there is room. size is as asked for
    // (kSized) or kUnknownSize.
    template <bool kSized> [[gnu::always_inline]] FreeLeft TryKeep(void* p, size_t size)
    {
        HeapThreadCache* cache = HeapThreadCache::InSlot(kSlot);
        if (!cache || cache->heap.load(std::memory_order_relaxed) != this)
            return FreeLeft::Unproven;
        const int inLeaf = AtomicMembershipMap::InRememberedLeaf(p, cache->leafKey, cache->leaf);
        if (inLeaf <= 0)
            return inLeaf == 0 ? FreeLeft::Foreign : FreeLeft::OtherLeaf;
        if (!m_KeepFreedBlocks)
            return FreeLeft::Live;
        if (((const uintptr_t*)p)[1] == Tag(p))
            return FreeLeft::Foreign;
        // Every small block was taken at its class's size, so its size names its class.
        size_t keptClass;
        if constexpr (kSized)
            keptClass = ClassFor(size);
        else if (m_HeaderNamesClass)
            keptClass = ClassInHeader(p);
        else
            return FreeLeft::Unsized;
        if (keptClass >= kClassCount || cache->room[keptClass] == 0)
            return FreeLeft::Live;
        Keep(*cache, keptClass, p);
        return FreeLeft::Nothing;
    }
    // Does what TryKeep left; true when p was this allocator's block.
    bool FinishFree(void* p, size_t size, FreeLeft left);
    static constexpr size_t kUnknownSize = ~size_t(0);
    bool Contains(const void* p) const override;
    // The system's usable size of one of its own blocks; 0 for any other pointer.
    size_t GetBlockSize(const void* p) const override;
    // Blocks the calling thread keeps now (tests).
    int GetKeptCount() const;

  private:
    // The system heap's alignment, which all its blocks have.
    static constexpr size_t kSystemAlignment = 16;
    // Size classes of 16 bytes: the system heap's blocks have 16k - 8 usable bytes.
    static constexpr size_t kClassCount = (kLargestKeptRequest + 23) / 16 + 1;
    static_assert(kClassCount <= HeapThreadCache::kClassCount);
    // A block has at least 24 usable bytes, so the smallest requests share class 2.
    static size_t ClassFor(size_t size) { return ((size < 16 ? 16 : size) + 23) >> 4; }
    static size_t ClassBytes(size_t keptClass) { return 16 * keptClass - 8; }
    static size_t ClassHeldBy(size_t usable) { return (usable + 8) >> 4; }
    // Up to 8 KB of blocks per class, from 16 to 64 blocks.
    static uint8_t Depth(size_t keptClass) { return keptClass < 8 ? 64 : uint8_t(512 / keptClass); }

    [[gnu::always_inline]] bool FreeOwned(void* p, size_t size)
    {
        const FreeLeft left = size == kUnknownSize ? TryKeep<false>(p, size) : TryKeep<true>(p, size);
        return left == FreeLeft::Nothing || FinishFree(p, size, left);
    }
    // The class of a live block of the system heap from the size word before it: its chunk's
    // bytes, 16 per class, the low bits flags. Used only when a probe of the heap at start
    // found its blocks laid out so (m_HeaderNamesClass).
    static size_t ClassInHeader(const void* p) { return ((const size_t*)p)[-1] >> 4; }
    static bool HeaderNamesClass();
    void Keep(HeapThreadCache& cache, size_t keptClass, void* p) const
    {
        HeapThreadCache::Block* block = (HeapThreadCache::Block*)p;
        block->next = cache.lists[keptClass];
        ((uintptr_t*)p)[1] = Tag(p);
        cache.lists[keptClass] = block;
        --cache.room[keptClass];
    }
    static void* TakeKept(HeapThreadCache& cache, size_t keptClass)
    {
        HeapThreadCache::Block* block = cache.lists[keptClass];
        if (block)
        {
            cache.lists[keptClass] = block->next;
            ++cache.room[keptClass];
            ((uintptr_t*)block)[1] = 0;
        }
        return block;
    }
    uintptr_t Tag(const void* p) const { return m_Key ^ (uintptr_t)p; }

    // Everything Allocate does not do inline: a block from the system heap.
    void* AllocateSlowly(size_t size, int alignment);
    bool DeallocateSlowly(void* p);
    HeapThreadCache* FindOrCreateCache();
    void GiveBackThreadCache(HeapThreadCache* cache) override;
    static void EmptyCache(HeapThreadCache& cache);
    void GiveToSystem(void* p);

    // Every instance uses the same slot: in a program only the manager's one serves blocks.
    static constexpr unsigned kSlot = HeapThreadCache::kNewDeleteSlot;

    AtomicMembershipMap m_Map;
    const bool m_KeepFreedBlocks;
    // An unsized free of a block to keep reads its class before it rather than asking the
    // system heap for the block's size.
    const bool m_HeaderNamesClass;
    const uintptr_t m_Key;
    // Guards the list of the threads' caches.
    LightweightMutex m_Mutex;
    HeapThreadCache* m_ThreadCaches = nullptr;
};
