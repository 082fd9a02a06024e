#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/AtomicMembershipMap.h"
#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"
#include "Runtime/Core/Threads/LightweightMutex.h"

// General-purpose labelled allocator over the system heap. It knows its own blocks through a
// membership bitmap, so the memory manager can find a block's owner without a header naming
// the allocator.
//
// No lock on the usual paths. A block's bit is set while the allocator holds the block from the
// system heap, with one atomic operation when it is taken from there and one when it goes back.
// Blocks freed at alignment 16 and up to 16 KB are kept by the freeing thread, per size class,
// for its next requests: a kept block keeps its bit and is marked freed in its size word, so
// Contains is its bit and that mark. The counters stay exact when read: each thread keeps its
// own changes, summed in on reading, and allocates without the lock only within the headroom
// below the recorded peak it was granted (as the dynamic heap does).
class VornaDefaultAllocator final : public BaseAllocator, private HeapThreadCacheOwner
{
  public:
    // keepFreedBlocks: whether freed blocks wait in the freeing thread's cache. Under the address
    // sanitizer they do not by default: reuse would hide a use after free.
    explicit VornaDefaultAllocator(const char* name, bool keepFreedBlocks = !kAddressSanitizer);
    ~VornaDefaultAllocator() override;

    void* Allocate(size_t size, int alignment) override
    {
        HeapThreadCache* cache = HeapThreadCache::InSlot(m_Slot);
        const size_t raw = AllocationHeader::RawSize(size, 16);
        // size is checked too: a raw size near the top of the range wraps.
        if (alignment <= 16 && (size | raw) <= HeapCacheClass::kRawLimit && cache &&
            cache->heap.load(std::memory_order_relaxed) == this)
        {
            const int cacheClass = HeapCacheClass::For(raw);
            const int64_t used = cache->usedDelta.load(std::memory_order_relaxed) + int64_t(size);
            HeapThreadCache::Block* block = cache->lists[cacheClass];
            if (block && used <= cache->usedLimit.load(std::memory_order_relaxed))
            {
                cache->lists[cacheClass] = block->next;
                ++cache->room[cacheClass];
                cache->usedDelta.store(used, std::memory_order_relaxed);
                HeapThreadCache::AddRelaxed(cache->countDelta, 1);
                return AllocationHeader::Write16(block, size);
            }
        }
        return AllocateSlowly(size, alignment);
    }
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool DeallocateIfOwned(void* p) override
    {
        HeapThreadCache* cache = HeapThreadCache::InSlot(m_Slot);
        const bool ours = cache && cache->heap.load(std::memory_order_relaxed) == this;
        if (!(ours ? m_Map.ContainsRemembering(p, cache->leafKey, cache->leaf) : m_Map.Contains(p)))
            return false;
        const size_t word = ((const size_t*)p)[-1];
        if (word & kFreedMark)
            return false;
        // Kept only when laid out as at alignment 16 (one padding word), the last live block
        // excepted: that one takes the slow path, which gives the kept blocks back with it.
        if (m_KeepFreedBlocks && ours && ((word & 1) != 0) & (((const size_t*)p)[-2] == kPadding16))
        {
            const size_t rawBytes = ((const size_t*)p)[-4];
            const int cacheClass = HeapCacheClass::Holding(rawBytes);
            const int64_t liveBlocks = m_FoldedCount.load(std::memory_order_relaxed) +
                                       cache->countDelta.load(std::memory_order_relaxed);
            if (rawBytes - kSmallestKept <= HeapCacheClass::kBlockLimit - kSmallestKept &&
                cache->room[cacheClass] != 0 && liveBlocks > 1)
            {
                HeapThreadCache::Block* block =
                    (HeapThreadCache::Block*)((char*)p - 2 * AllocationHeader::kWord);
                ((size_t*)p)[-1] = word | kFreedMark;
                block->next = cache->lists[cacheClass];
                cache->lists[cacheClass] = block;
                --cache->room[cacheClass];
                HeapThreadCache::AddRelaxed(cache->usedDelta, -int64_t(word >> 1));
                HeapThreadCache::AddRelaxed(cache->countDelta, -1);
                return true;
            }
        }
        return DeallocateSlowly(p, word);
    }
    bool Contains(const void* p) const override;
    size_t GetUsedBytes() const override;
    size_t GetUsedBytesWithOverhead() const override;
    size_t GetReservedBytes() const override;
    size_t GetPeakBytes() const override;
    size_t GetOverheadBytes() const override;
    size_t GetAllocationCount() const override;
    size_t GetBlockSize(const void* p) const override;
    void* GetProfilerHeader(const void* p) const override;

  private:
    // A kept block's size word carries this mark; no live block's can (sizes stay below 2^62).
    static constexpr size_t kFreedMark = size_t(1) << (sizeof(size_t) * 8 - 1);
    static_assert(AllocationHeader::kMaxRequest < (kFreedMark >> 1));
    // The padding of a block at alignment 16: the system block and the prefix of the low-level
    // allocator are 16-byte aligned, so its user pointer is always 16 bytes into the block.
    static constexpr size_t kPadding16 = AllocationHeader::kWord;
    // The smallest block kept: room for the header and a word of data.
    static constexpr size_t kSmallestKept = 16;
    struct Totals
    {
        int64_t used;
        int64_t count;
    };

    void* AllocateSlowly(size_t size, int alignment);
    bool DeallocateSlowly(void* p, size_t word);
    // Clears the bit of the block whose user pointer is p and frees its raw block.
    void GiveToSystem(void* p, void* raw);
    // Counts a change of the calling thread's blocks: without the lock while it stays within the
    // thread's headroom, else under it (raising the peak when the total passes it).
    void Count(HeapThreadCache* cache, int64_t usedChange, int64_t countChange);
    HeapThreadCache* FindOrCreateCache();
    void GiveBackThreadCache(HeapThreadCache* cache) override;
    static void EmptyCache(HeapThreadCache& cache);
    void EmptyCacheIfNoneLive(HeapThreadCache& cache);
    // Caller holds the mutex.
    void Fold(HeapThreadCache& cache);
    Totals CurrentTotals() const;

    mutable LightweightMutex m_Mutex;
    AtomicMembershipMap m_Map;
    const bool m_KeepFreedBlocks;
    const unsigned m_Slot;
    // Every thread's cache of this allocator; changed under the mutex.
    HeapThreadCache* m_ThreadCaches = nullptr;
    // The counts the threads' deltas are folded into; under the mutex.
    int64_t m_FoldedUsed = 0;
    int64_t m_FoldedBlocks = 0;
    // m_FoldedBlocks for the lock-free path, which only needs to know when it nears zero.
    std::atomic<int64_t> m_FoldedCount{0};
};
