#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

struct HeapThreadCache;

// A heap whose threads keep caches: told when a thread ends, to fold in and take back its cache.
class HeapThreadCacheOwner
{
  public:
    // Called with the cache registry's lock held; the owner takes its own lock.
    virtual void GiveBackThreadCache(HeapThreadCache* cache) = 0;

  protected:
    ~HeapThreadCacheOwner() = default;
};

// Size classes of the heaps' thread caches, by the raw bytes a request takes from a pool
// (size + alignment + word - 1): 16-byte steps up to 1 KB, then 32 steps per power of two up to
// 16 KB, the heap's own rounding there. A class's blocks hold at least its upper bound, so any
// block of a class serves any request of it.
namespace HeapCacheClass
{
constexpr int kCount = 192;
constexpr size_t kRawLimit = 16384;

// The first class whose bound is at least raw bytes (raw from 1 to kRawLimit).
constexpr int For(size_t raw)
{
    const size_t x = raw - 1;
    const int level = __builtin_clzl(x | 1023) ^ int(sizeof(size_t) * 8 - 1);
    return ((level - 9) << 5) + int(x >> (level - 5));
}

// The upper bound of a class, in raw bytes.
constexpr size_t Bytes(int cacheClass)
{
    if (cacheClass < 64)
        return size_t(cacheClass + 1) * 16;
    return size_t((cacheClass & 31) + 33) << ((cacheClass >> 5) + 3);
}

// The largest block a class keeps: larger ones go back to their pool rather than serve requests
// far below their size.
constexpr size_t kBlockLimit = kRawLimit + kRawLimit / 32 - 1;

// The largest class a block of blockSize bytes can serve; blockSize from 16 (a pool's smallest
// block is larger) to kBlockLimit.
constexpr int Holding(size_t blockSize)
{
    return For(blockSize + 1) - 1;
}

constexpr int kMaxDepth = 64;

// Blocks a thread keeps per class: up to about 256 KB of them, at least 8 and at most 64. Deep
// enough that the live count of a class in steady use wanders within it: taking blocks from the
// pools and giving them back misses the cache on every block header it touches.
struct DepthTable
{
    uint8_t depth[kCount];
    constexpr DepthTable() : depth()
    {
        for (int c = 0; c < kCount; ++c)
        {
            const size_t fit = (size_t(256) << 10) / Bytes(c);
            depth[c] = uint8_t(fit < 8 ? 8 : fit > kMaxDepth ? kMaxDepth : fit);
        }
    }
};
inline constexpr DepthTable kDepths{};

inline int Depth(int cacheClass)
{
    return kDepths.depth[cacheClass];
}

static_assert(For(1) == 0 && For(1024) == 63 && For(1025) == 64 && Bytes(64) == 1056);
static_assert(Bytes(kCount - 1) == kRawLimit && For(kRawLimit) == kCount - 1);
static_assert(Holding(kRawLimit) == kCount - 1 && Holding(kBlockLimit) == kCount - 1);
} // namespace HeapCacheClass

// One thread's freed small blocks and uncounted changes for one heap. Only its thread touches the
// lists and writes the two deltas; other threads read the deltas under the heap's lock.
struct HeapThreadCache
{
    static constexpr int kClassCount = HeapCacheClass::kCount;

    // A freed block kept for reuse, written over its first word.
    struct Block
    {
        Block* next;
    };

    // Null once the heap is gone; then nothing else here is used. Cleared by other threads.
    std::atomic<HeapThreadCacheOwner*> heap;
    // For heaps with a membership map: the leaf this thread looked up last and its key (0: none).
    uintptr_t leafKey;
    void* leaf;
    // Used bytes and live blocks this thread added (or took away) since its counts were last
    // folded into the heap's.
    std::atomic<int64_t> usedDelta;
    std::atomic<int64_t> countDelta;
    // The thread allocates without the lock while usedDelta stays at or below this, which keeps
    // the heap below its recorded peak. Written only under the heap's lock: by this thread when
    // granted, by another that cuts it down to its share.
    std::atomic<int64_t> usedLimit;
    // The block freed last and its class (kNoClass without one), kept out of its class's list
    // until the next free: the list to push it on is known only once the block's header is read,
    // which may miss the cache, and a store whose address waits on a miss holds up the loads of
    // the calls after it. Allocation takes it before its class's list.
    Block* lastFreed;
    int lastFreedClass;
    Block* lists[kClassCount];
    // Blocks each class may still take (its depth when empty).
    uint8_t room[kClassCount];
    // Blocks each class takes from the pools when it runs empty: 1 at first, one more each time.
    uint8_t refill[kClassCount];
    HeapThreadCache* nextOfHeap;
    HeapThreadCache* nextOfThread;

    static constexpr int kNoClass = -1;

    // The calling thread's cache for heap, or null when it has none (or is ending).
    static HeapThreadCache* Find(const HeapThreadCacheOwner* heap)
    {
        HeapThreadCache* cache = t_Last;
        return cache->heap.load(std::memory_order_relaxed) == heap ? cache : FindSlow(heap);
    }
    // A second way in, for heaps used in turn by one thread (the labelled allocators): each heap
    // has a slot, and the slot holds the calling thread's cache of the heap that used it last.
    static constexpr unsigned kSlotCount = 16;
    // One slot more, the global operator new's allocator's alone: its fast path reads it at a
    // fixed place, without first loading the allocator's slot number.
    static constexpr unsigned kNewDeleteSlot = kSlotCount;
    // The cache in the calling thread's slot, of whichever heap; may be null.
    static HeapThreadCache* InSlot(unsigned slot) { return t_Slots[slot]; }
    // Find, also putting the cache in the slot.
    static HeapThreadCache* FindForSlot(const HeapThreadCacheOwner* heap, unsigned slot);
    // The cache the calling thread used last, of whichever heap; never null (a cache of no heap
    // when there is none), so the lock-free paths test only its heap.
    static HeapThreadCache* Last() { return t_Last; }
    // A new cache for heap with no blocks and no headroom, listed for the calling thread (which gives it back
    // to the heap when it ends); null without memory or when the thread is ending. Called without the heap's
    // lock: it takes the lock that comes before it.
    static HeapThreadCache* Create(HeapThreadCacheOwner* heap);
    // The calling thread is ending: its caches go back to their heaps; later calls get none.
    static void EndThread(HeapThreadCache* first);
    // The heap's destructor: its caches are forgotten, their threads free them. emptyCache, when
    // given, first takes each cache's blocks back (their threads no longer use this heap).
    static void ForgetHeap(HeapThreadCache* firstOfHeap, void (*emptyCache)(HeapThreadCache&) = nullptr);

    // The counting steps, called with the heap's lock held; all is the heap's list of caches.
    // Takes the cache's deltas away (its headroom stays as it was).
    static void TakeDeltas(HeapThreadCache& cache, int64_t& used, int64_t& count);
    // Adds every cache's deltas to used and count.
    static void SumDeltas(const HeapThreadCache* all, int64_t& used, int64_t& count);
    // The peak stays exact while every thread allocates within its headroom: the heap's current
    // bytes plus all headroom granted never pass it. The room below the peak is shared evenly
    // among the heap's threads; one holding more than its share keeps only that. foldedUsed is
    // the heap's own count, without the deltas; the caller has just taken cache's.
    static void GrantHeadroom(HeapThreadCache& cache, HeapThreadCache* all, int64_t foldedUsed, int64_t peak);

    // Only the owning thread writes the counter, so a plain read and write is enough.
    static void AddRelaxed(std::atomic<int64_t>& counter, int64_t delta)
    {
        counter.store(counter.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    }

  private:
    static HeapThreadCache* FindSlow(const HeapThreadCacheOwner* heap);
    static void ClearSlotsOf(const HeapThreadCache* cache);
    static HeapThreadCache s_NoCache;
    static inline thread_local HeapThreadCache* t_Last = &s_NoCache;
    static inline constinit thread_local HeapThreadCache* t_Slots[kSlotCount + 1] = {};
};
