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

    // Allocate and DeallocateIfOwned are inline: the global operator new and delete call them
    // straight; the common case is a kept block, or one system-heap call and one atomic operation.
    void* Allocate(size_t size, int alignment) override
    {
        if ((size_t)alignment <= kSystemAlignment && size - 1 < kLargestKeptRequest)
        {
            HeapThreadCache* cache = HeapThreadCache::InSlot(m_Slot);
            if (cache && cache->heap.load(std::memory_order_relaxed) == this)
                if (void* p = TakeKept(*cache, ClassFor(size)))
                    return p;
        }
        return AllocateSlowly(size, alignment);
    }
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override { return FreeOwned(p, kUnknownSize); }
    // The same for a block of size bytes as asked for (a sized delete).
    bool DeallocateSizedIfOwned(void* p, size_t size) { return FreeOwned(p, size); }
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
    static constexpr size_t kUnknownSize = ~size_t(0);

    [[gnu::always_inline]] bool FreeOwned(void* p, size_t size)
    {
        HeapThreadCache* cache = HeapThreadCache::InSlot(m_Slot);
        if (!cache || cache->heap.load(std::memory_order_relaxed) != this)
            return Contains(p) && DeallocateSlowly(p);
        if (!m_Map.ContainsRemembering(p, cache->leafKey, cache->leaf))
            return false;
        if (m_KeepFreedBlocks)
        {
            if (((const uintptr_t*)p)[1] == Tag(p))
                return false;
            // Every small block was taken at its class's size, so its size names its class.
            const size_t keptClass =
                size == kUnknownSize ? ClassHeldBy(malloc_usable_size(p)) : ClassFor(size);
            if (keptClass < kClassCount && cache->room[keptClass] != 0)
            {
                Keep(*cache, keptClass, p);
                return true;
            }
        }
        return DeallocateSlowly(p);
    }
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

    AtomicMembershipMap m_Map;
    const bool m_KeepFreedBlocks;
    const unsigned m_Slot;
    const uintptr_t m_Key;
    // Guards the list of the threads' caches.
    LightweightMutex m_Mutex;
    HeapThreadCache* m_ThreadCaches = nullptr;
};
