/*
 * A general heap that carves blocks out of TLSF pools, keeps small freed blocks in per-thread
 * caches and passes requests the pools cannot serve to the system. Allocate and Deallocate first
 * try the calling thread's cache without a lock; AllocateSlow and DeallocateSlow do the rest under
 * m_Mutex. Lock-free work is noted as deltas in the cache, so the true totals are the heap's
 * counters plus the deltas of its caches. With m_UseLocking the slow paths hold the mutex
 * themselves; without it, the locks conditioned on !m_UseLocking guard changes to what other
 * threads may look up.
 */
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/ConditionalLock.h"
#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Threads/MainThreadID.h"

#include <cstring>

namespace
{
using HeapLock = ConditionalLock<LightweightMutex>;

// x must not be 0, for which __builtin_clzl is undefined. 33 gives 5, 64 gives 6.
int FloorLog2(size_t x)
{
    return int(sizeof(size_t) * 8 - 1) - __builtin_clzl(x);
}

struct HistogramWalk
{
    int* counts;
    int n;
    bool used;
};

// Counts a block under the power of two at or below its size, the last bucket taking everything
// larger: 100 bytes go to bucket 6, or to bucket 4 when n is 5. Size 0 is skipped because
// FloorLog2 cannot take it.
void CountBlock(void*, size_t size, int used, void* user)
{
    HistogramWalk* walk = (HistogramWalk*)user;
    if ((used != 0) != walk->used || size == 0)
        return;
    const int bucket = FloorLog2(size);
    ++walk->counts[bucket < walk->n - 1 ? bucket : walk->n - 1];
}

void IgnoreBlock(void*, size_t, int, void*) {}

using ThreadBlock = HeapThreadCache::Block;
constexpr int kCacheClassCount = HeapThreadCache::kClassCount;
// Two limits for two measures: the first is compared with the raw size of a request, the second
// with the size TLSF reports for a block being freed.
constexpr size_t kCachedRawLimit = HeapCacheClass::kRawLimit;
constexpr size_t kCachedBlockLimit = HeapCacheClass::kBlockLimit;
} // namespace

DynamicHeapAllocator::DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking,
                                           const char* name)
    : BaseAllocator(name), m_UseLocking(useLocking), m_PoolSize(poolSize), m_SplitThreshold(splitThreshold)
{
    // The lists are circular with the heap's own member as sentinel, so an empty list points to
    // itself and linking needs no null checks.
    m_SmallPools.prev = m_SmallPools.next = &m_SmallPools;
    m_LargePools.prev = m_LargePools.next = &m_LargePools;
}

DynamicHeapAllocator::~DynamicHeapAllocator()
{
    // Comes before the pools are freed, since cached blocks lie in pool memory.
    HeapThreadCache::ForgetHeap(m_ThreadCaches);
    for (PoolLinks* list : {&m_SmallPools, &m_LargePools})
    {
        while (list->next != list)
        {
            PoolElement* pool = static_cast<PoolElement*>(list->next);
            Unlink(pool);
            LowLevelAllocator::Free(pool->allocation);
            LowLevelAllocator::Free(pool);
        }
    }
    while (m_LargeAllocations)
    {
        LargeAllocation* large = m_LargeAllocations;
        m_LargeAllocations = large->next;
        LowLevelAllocator::Free(large->raw);
        LowLevelAllocator::Free(large);
    }
}

// Rounds up to a multiple of 1/32 of the power of two below, which adds less than 1/32: 1000 has
// step 2^(9 - 5) = 16 and becomes 1008. Under 32 the shift count would be negative, hence the
// test; from 33 to 63 the step is 1 and nothing changes.
size_t DynamicHeapAllocator::RoundedRequestSize(size_t size, int alignment)
{
    size_t n = AllocationHeader::RawSize(size, (size_t)alignment);
    if (n >= 33)
    {
        const size_t step = size_t(1) << (FloorLog2(n) - 5);
        n = (n + step - 1) & ~(step - 1);
    }
    return n;
}

void DynamicHeapAllocator::PushFront(PoolLinks& list, PoolElement* pool)
{
    pool->prev = &list;
    // list.next is needed twice before it is overwritten. In an empty list it is the sentinel
    // itself, whose prev then becomes the new pool.
    pool->next = list.next;
    list.next->prev = pool;
    list.next = pool;
}

void DynamicHeapAllocator::Unlink(PoolElement* pool)
{
    pool->prev->next = pool->next;
    pool->next->prev = pool->prev;
    pool->prev = pool->next = nullptr;
}

// The step to the next pool reads the current one after f returns, so f must not unlink or release
// the pool it gets.
template <class F> void DynamicHeapAllocator::ForEachPool(F f) const
{
    for (const PoolLinks* list : {&m_SmallPools, &m_LargePools})
        for (PoolLinks* it = list->next; it != list; it = it->next)
            f(static_cast<PoolElement*>(it));
}

// Pools are whole 64 KB chunks of a slightly larger system block, so no chunk is shared.
DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::CreatePool(PoolLinks& list, size_t size)
{
    constexpr size_t kChunk = PoolChunkMap::kChunkBytes;
    size_t poolBytes = (m_PoolSize + kChunk - 1) & ~(kChunk - 1);
    char* allocation = nullptr;
    // Halves the pool while the system refuses it, but stops once it would not exceed twice the
    // request. For a 1 MB pool and a request of 100000 bytes it tries 1 MB, 512 KB and 256 KB; 128
    // KB is below 200000, so it gives up.
    while (poolBytes >= kChunk && poolBytes > 2 * size)
    {
        allocation = (char*)LowLevelAllocator::Malloc(poolBytes + kChunk);
        if (allocation)
            break;
        poolBytes = (poolBytes / 2) & ~(kChunk - 1);
    }
    if (!allocation)
        return nullptr;
    // Aligning up skips less than one chunk, which the extra kChunk in the allocation covers:
    // 0x12340 becomes 0x20000. The unaligned address is kept in pool->allocation, as that is the
    // one to free.
    char* memory = (char*)(((uintptr_t)allocation + kChunk - 1) & ~uintptr_t(kChunk - 1));

    PoolElement* pool = (PoolElement*)LowLevelAllocator::Malloc(sizeof(PoolElement));
    tlsf_t tlsf = pool ? tlsf_create(memory, poolBytes) : nullptr;
    if (!tlsf)
    {
        LowLevelAllocator::Free(pool);
        LowLevelAllocator::Free(allocation);
        return nullptr;
    }
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->allocation = allocation;
    pool->size = poolBytes;
    pool->allocationCount = 0;
    // Other threads may ask Contains of a heap without locking: the pool set changes under the lock.
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    if (!m_Chunks.Set(memory, poolBytes, pool))
    {
        structureLock.Release();
        LowLevelAllocator::Free(pool);
        LowLevelAllocator::Free(allocation);
        return nullptr;
    }
    // Counts the pool's usable chunks, without the extra chunk for alignment; ReleasePool
    // subtracts the same number.
    m_ReservedBytes += poolBytes;
    PushFront(list, pool);
    return pool;
}

void DynamicHeapAllocator::ReleasePool(PoolElement* pool)
{
    // Locks just when the heap runs without locking; with locking the caller already holds
    // m_Mutex. The chunk map is cleared before the memory goes, so that a lookup cannot name a
    // freed pool.
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    m_Chunks.Clear(pool->memory, pool->size);
    Unlink(pool);
    m_ReservedBytes -= pool->size;
    LowLevelAllocator::Free(pool->allocation);
    LowLevelAllocator::Free(pool);
}

// The pool may be gone when this returns, so callers must not touch it afterwards. allocationCount
// includes blocks held in thread caches, so a pool stays while a cache still has one of its
// blocks.
void DynamicHeapAllocator::ReturnToPool(PoolElement* pool, void* raw)
{
    tlsf_free(pool->tlsf, raw);
    if (--pool->allocationCount == 0)
        ReleasePool(pool);
}

// Caller holds the lock (with locking). n is the raw request before rounding.
void* DynamicHeapAllocator::AllocateFromPools(size_t size, size_t n, PoolElement*& pool)
{
    PoolLinks& list = m_SplitThreshold > n ? m_SmallPools : m_LargePools;
    void* raw = nullptr;
    if (list.next != &list)
    {
        pool = static_cast<PoolElement*>(list.next);
        raw = tlsf_malloc(pool->tlsf, n);
    }
    // Requests of a quarter of the pool size or more try just the front pool; if that is full they
    // get neither a search nor a new pool, and AllocateSlow goes to the system. With 1 MB pools
    // that starts at 262144 bytes.
    if (!raw && size < m_PoolSize / 4)
    {
        for (PoolLinks* it = list.prev; it != &list; it = it->prev)
        {
            PoolElement* candidate = static_cast<PoolElement*>(it);
            raw = tlsf_malloc(candidate->tlsf, n);
            if (raw)
            {
                // The pool that had space moves to the front, where the next request tries it
                // first. Relinking inside the loop is fine because the loop ends here.
                pool = candidate;
                HeapLock structureLock(m_Mutex, !m_UseLocking);
                Unlink(pool);
                PushFront(list, pool);
                break;
            }
        }
    }
    if (!raw && size < m_PoolSize / 4)
    {
        pool = CreatePool(list, size);
        if (pool)
            raw = tlsf_malloc(pool->tlsf, n);
    }
    // On success pool names the block's pool and its count covers the block; on failure both
    // results are null.
    if (raw)
        ++pool->allocationCount;
    else
        pool = nullptr;
    return raw;
}

// Thread caches ------------------------------------------------------------------------------

// Made without the heap's lock (the cache registry's lock comes first), listed under it. It
// starts with no headroom (zeroed).
HeapThreadCache* DynamicHeapAllocator::CreateThreadCache()
{
    // Callers must not hold m_Mutex here, as it is taken below whatever the locking mode. Null is
    // a valid outcome: the slow paths then work without a cache.
    HeapThreadCache* cache = HeapThreadCache::Create(this);
    if (!cache)
        return nullptr;
    HeapLock lock(m_Mutex, true);
    cache->nextOfHeap = m_ThreadCaches;
    m_ThreadCaches = cache;
    return cache;
}

// Moves the cache's deltas into the heap's counters; needs the lock. A negative delta works
// through unsigned wrap-around: adding size_t(-48) takes 48 away.
void DynamicHeapAllocator::FoldThreadCache(HeapThreadCache& cache)
{
    int64_t used, count;
    HeapThreadCache::TakeDeltas(cache, used, count);
    // Modular: another thread's changes may leave the folded part alone below zero for a while.
    m_UsedBytes += size_t(used);
    m_AllocationCount += size_t(count);
    m_OverheadBytes += size_t(count) * AllocationHeader::kOverhead;
    // A copy of the count that Deallocate can read without the lock.
    m_FoldedCount.store(int64_t(m_AllocationCount), std::memory_order_relaxed);
}

// A class that runs empty takes one block more each time, up to half its depth: a class then
// holds about as many blocks as it ever had live, and one in steady use needs the lock again
// only after about a quarter of its depth squared requests and frees. Served lowest address
// first, as the pool handed them out, so blocks taken together stay together and the rest of
// the pool stays in one piece.
void DynamicHeapAllocator::RefillThreadCache(HeapThreadCache& cache, int cacheClass, size_t size)
{
    constexpr int kMaxBatch = 32;
    const size_t bytes = HeapCacheClass::Bytes(cacheClass);
    const int batch = cache.refill[cacheClass];
    const int half = HeapCacheClass::Depth(cacheClass) / 2;
    // This refill still uses the old batch; the new value is for the next one. With a depth of 16,
    // a batch of 3 takes 3 blocks now and 4 next time, up to 8.
    cache.refill[cacheClass] = uint8_t(batch < half ? batch + 1 : half);
    static_assert(HeapCacheClass::kMaxDepth / 2 <= kMaxBatch);
    ThreadBlock* taken[kMaxBatch];
    int count = 0;
    while (count < batch)
    {
        PoolElement* pool = nullptr;
        ThreadBlock* block = (ThreadBlock*)AllocateFromPools(size, bytes, pool);
        // A short or empty batch is accepted; AllocateSlow checks the list again afterwards.
        if (!block)
            break;
        taken[count++] = block;
    }
    while (count > 0)
    {
        // Pushed in reverse, so the block taken first ends up at the head: A, B, C are pushed as
        // C, B, A and served as A, B, C.
        ThreadBlock* block = taken[--count];
        block->next = cache.lists[cacheClass];
        cache.lists[cacheClass] = block;
        // room counts the free places of a class: room plus the length of its list equals its
        // depth. Each push and pop has to adjust it.
        --cache.room[cacheClass];
    }
}

// The newest half goes back: those blocks were touched last, so giving them back costs no misses.
void DynamicHeapAllocator::HalveThreadCacheClass(HeapThreadCache& cache, int cacheClass)
{
    while (cache.room[cacheClass] < HeapCacheClass::Depth(cacheClass) / 2)
    {
        ThreadBlock* block = cache.lists[cacheClass];
        // The link is read before the block goes back, because returning it may reuse its bytes or
        // free its whole pool. The pool is looked up per block, as one list can mix blocks of
        // several pools.
        cache.lists[cacheClass] = block->next;
        ++cache.room[cacheClass];
        ReturnToPool(FindPool(block), block);
    }
}

// The block freed last goes on its class's list, the class giving back half when full.
void DynamicHeapAllocator::SettleLastFreed(HeapThreadCache& cache)
{
    ThreadBlock* block = cache.lastFreed;
    if (!block)
        return;
    const int cacheClass = cache.lastFreedClass;
    cache.lastFreed = nullptr;
    cache.lastFreedClass = HeapThreadCache::kNoClass;
    // Makes a place before the push; room would otherwise fall below 0. Giving back touches the
    // pools, so the caller must hold the lock.
    if (cache.room[cacheClass] == 0)
        HalveThreadCacheClass(cache, cacheClass);
    block->next = cache.lists[cacheClass];
    cache.lists[cacheClass] = block;
    --cache.room[cacheClass];
}

void DynamicHeapAllocator::FlushThreadCache(HeapThreadCache& cache)
{
    // The block freed last is on no list yet, so the loop below would miss it.
    SettleLastFreed(cache);
    for (int c = 0; c < kCacheClassCount; ++c)
    {
        while (ThreadBlock* block = cache.lists[c])
        {
            cache.lists[c] = block->next;
            ReturnToPool(FindPool(block), block);
        }
        cache.room[c] = uint8_t(HeapCacheClass::Depth(c));
    }
}

void DynamicHeapAllocator::GiveBackThreadCache(HeapThreadCache* cache)
{
    HeapLock lock(m_Mutex, m_UseLocking);
    // Folding comes before unlinking: once off the list, the cache's deltas no longer reach
    // CurrentTotals.
    FoldThreadCache(*cache);
    FlushThreadCache(*cache);
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    for (HeapThreadCache** link = &m_ThreadCaches; *link; link = &(*link)->nextOfHeap)
    {
        if (*link == cache)
        {
            *link = cache->nextOfHeap;
            break;
        }
    }
    // From here on the owner test in Allocate and Deallocate fails for this cache.
    cache->heap.store(nullptr, std::memory_order_relaxed);
}

// Needs the lock, as it walks the cache list. Summed signed, since a thread that frees what others
// allocated has negative deltas: 1000 folded with deltas of 200 and -50 make 1150.
DynamicHeapAllocator::Totals DynamicHeapAllocator::CurrentTotals() const
{
    int64_t used = int64_t(m_UsedBytes), count = int64_t(m_AllocationCount);
    HeapThreadCache::SumDeltas(m_ThreadCaches, used, count);
    return Totals{size_t(used), size_t(count)};
}

void DynamicHeapAllocator::NoteAllocated(size_t size)
{
    m_UsedBytes += size;
    m_OverheadBytes += AllocationHeader::kOverhead;
    ++m_AllocationCount;
    m_FoldedCount.store(int64_t(m_AllocationCount), std::memory_order_relaxed);
    // The peak is compared with the total over the caches, not with m_UsedBytes alone, which lacks
    // what other threads have not folded yet.
    const size_t used = CurrentTotals().used;
    if (used > m_PeakUsedBytes)
        m_PeakUsedBytes = used;
}

void DynamicHeapAllocator::NoteFreed(size_t size)
{
    m_UsedBytes -= size;
    m_OverheadBytes -= AllocationHeader::kOverhead;
    --m_AllocationCount;
    m_FoldedCount.store(int64_t(m_AllocationCount), std::memory_order_relaxed);
}

// Walks see cached blocks as free: the calling thread's go back first (before the walk takes its
// lock). A heap without locking is only changed by the main thread.
void DynamicHeapAllocator::FlushCachesForWalk()
{
    if (!m_UseLocking && !CurrentThreadIsMainThread())
        return;
    // Finds the calling thread's cache alone; blocks cached by other threads still appear as used
    // in the walk.
    HeapThreadCache* cache = HeapThreadCache::Find(this);
    if (!cache)
        return;
    HeapLock lock(m_Mutex, m_UseLocking);
    FoldThreadCache(*cache);
    FlushThreadCache(*cache);
    GrantHeadroom(*cache);
}

// Allocation and freeing ----------------------------------------------------------------------

// The lock-free paths come first and hand everything else to the slow paths whole, so they make
// no calls: the calling thread's last cache must be this heap's, the class must have a block (or
// room) and an allocation must stay within the headroom.
void* DynamicHeapAllocator::Allocate(size_t size, int alignment)
{
    HeapThreadCache* cache = HeapThreadCache::Last();
    const size_t raw = AllocationHeader::RawSize(size, (size_t)alignment);
    // size is checked too: a raw size near the top of the range wraps.
    if ((size | raw) <= kCachedRawLimit && cache->heap.load(std::memory_order_relaxed) == this)
    {
        const int cacheClass = HeapCacheClass::For(raw);
        // Tested before anything is changed, so the slow path can start over with the same
        // request. Beyond the limit the lock is needed, and with it the totals and the peak are
        // brought up to date.
        const int64_t used = cache->usedDelta.load(std::memory_order_relaxed) + int64_t(size);
        if (used <= cache->usedLimit.load(std::memory_order_relaxed))
        {
            ThreadBlock* block;
            // A branch, not a select: the class of the block freed last may still wait on its
            // header, and the usual case must not wait with it.
            if (__builtin_expect(cache->lastFreedClass == cacheClass, 0))
            {
                // This block was never on a list, so neither the list nor room changes.
                block = cache->lastFreed;
                cache->lastFreed = nullptr;
                cache->lastFreedClass = HeapThreadCache::kNoClass;
            }
            else
            {
                block = cache->lists[cacheClass];
                if (!block)
                    return AllocateSlow(size, alignment, raw);
                ThreadBlock* next = block->next;
                cache->lists[cacheClass] = next;
                ++cache->room[cacheClass];
                // The class's next request reads that block's link.
                __builtin_prefetch(next);
            }
            // Stored once a block is in hand; returning to AllocateSlow above must leave the
            // counters untouched.
            cache->usedDelta.store(used, std::memory_order_relaxed);
            HeapThreadCache::AddRelaxed(cache->countDelta, 1);
            if (alignment == 16)
                return AllocationHeader::Write16(block, size);
            return AllocationHeader::Write(block, size, (size_t)alignment);
        }
    }
    return AllocateSlow(size, alignment, raw);
}

void* DynamicHeapAllocator::AllocateSlow(size_t size, int alignment, size_t raw)
{
    // Judged by size, not raw, because the raw size of a huge request may have wrapped to a small
    // number.
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    const bool cached = raw <= kCachedRawLimit;
    HeapThreadCache* cache = HeapThreadCache::Find(this);
    if (!cache && cached)
        cache = CreateThreadCache();
    HeapLock lock(m_Mutex, m_UseLocking);
    if (cache)
    {
        FoldThreadCache(*cache);
        // Puts the block freed last on its list first, so that it can serve this very request and
        // spare a refill.
        SettleLastFreed(*cache);
    }

    void* block = nullptr;
    PoolElement* pool = nullptr;
    if (cached)
    {
        const int cacheClass = HeapCacheClass::For(raw);
        if (cache)
        {
            if (!cache->lists[cacheClass])
                RefillThreadCache(*cache, cacheClass, size);
            // Still empty when the pools had nothing to give; block then stays null and the
            // request goes to the system below.
            if (ThreadBlock* taken = cache->lists[cacheClass])
            {
                cache->lists[cacheClass] = taken->next;
                ++cache->room[cacheClass];
                block = taken;
            }
        }
        else // taken at the class's size, so the block can serve any request of the class later
            block = AllocateFromPools(size, HeapCacheClass::Bytes(cacheClass), pool);
    }
    else
        block = AllocateFromPools(size, RoundedRequestSize(size, alignment), pool);
    if (block)
    {
        // Before GrantHeadroom, so that the headroom is granted with this allocation already in
        // the totals and the peak.
        NoteAllocated(size);
        if (cache)
            GrantHeadroom(*cache);
        return AllocationHeader::Write(block, size, (size_t)alignment);
    }

    LargeAllocation* large = (LargeAllocation*)LowLevelAllocator::Malloc(sizeof(LargeAllocation));
    block = large ? LowLevelAllocator::Malloc(RoundedRequestSize(size, alignment)) : nullptr;
    if (!block)
    {
        LowLevelAllocator::Free(large);
        // Released before printing, so that anything the console takes from this heap does not
        // meet a lock this thread holds.
        lock.Release();
        PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
        return nullptr;
    }
    void* p = AllocationHeader::Write(block, size, (size_t)alignment);
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    // Two addresses per record: raw is what the system gets back, user is what DeallocateSlow and
    // Contains search for.
    large->raw = block;
    large->user = p;
    large->size = size;
    large->next = m_LargeAllocations;
    m_LargeAllocations = large;
    // Adds the requested size, not the rounded one; DeallocateSlow subtracts the same field.
    m_ReservedBytes += size;
    NoteAllocated(size);
    if (cache)
        GrantHeadroom(*cache);
    return p;
}

// Null has no pool. The heap's last block takes the lock, which gives the cached blocks back with
// it. The header's padding word is read whether or not there is one: unpadded, it is the pool
// block's size word, and a branch on the block's address would be mispredicted half the time.
void DynamicHeapAllocator::Deallocate(void* p)
{
    HeapThreadCache* cache = HeapThreadCache::Last();
    PoolElement* pool = FindPool(p);
    if (pool && cache->heap.load(std::memory_order_relaxed) == this)
    {
        const size_t word = ((const size_t*)p)[-1];
        ThreadBlock* block = (ThreadBlock*)((char*)p - AllocationHeader::DataOffset(
                                                           AllocationHeader::PaddingBelowReadable(p)));
        // The class follows the block's real size, not the request, since TLSF may give more than
        // was asked and Reallocate may change the block.
        const size_t blockSize = tlsf_block_size(block);
        const int cacheClass = HeapCacheClass::Holding(blockSize);
        // An estimate without the other threads' deltas. At 1 or less the block may be the last
        // one, and DeallocateSlow decides with the full totals.
        const int64_t liveBlocks =
            m_FoldedCount.load(std::memory_order_relaxed) + cache->countDelta.load(std::memory_order_relaxed);
        // The block freed before goes on its list now: its class is long known.
        ThreadBlock* previous = cache->lastFreed;
        const int previousClass = cache->lastFreedClass;
        // Nothing has been changed so far, so any failed condition can hand the block over whole.
        // A full class for the previous block is one: halving it needs the lock.
        if (blockSize <= kCachedBlockLimit && liveBlocks > 1 &&
            (!previous || cache->room[previousClass] != 0))
        {
            if (previous)
            {
                previous->next = cache->lists[previousClass];
                cache->lists[previousClass] = previous;
                --cache->room[previousClass];
            }
            cache->lastFreed = block;
            cache->lastFreedClass = cacheClass;
            // The header word holds the requested size above its lowest bit: a word of 97 means 48
            // bytes.
            HeapThreadCache::AddRelaxed(cache->usedDelta, -int64_t(word >> 1));
            HeapThreadCache::AddRelaxed(cache->countDelta, -1);
            return;
        }
    }
    DeallocateSlow(p, pool);
}

void DynamicHeapAllocator::DeallocateSlow(void* p, PoolElement* pool)
{
    if (!p)
        return;
    HeapThreadCache* cache = HeapThreadCache::Find(this);
    if (!cache && pool)
        cache = CreateThreadCache();
    HeapLock lock(m_Mutex, m_UseLocking);
    if (pool)
    {
        if (cache)
        {
            FoldThreadCache(*cache);
            SettleLastFreed(*cache);
        }
        // Counted as freed before the totals are read, so a count of 0 means this was the last
        // live block.
        NoteFreed(AllocationHeader::Size(p));
        void* raw = AllocationHeader::Raw(p);
        const size_t blockSize = tlsf_block_size(raw);
        const bool lastBlock = CurrentTotals().count == 0;
        if (cache && !lastBlock && blockSize <= kCachedBlockLimit)
        {
            // A full class gives back its newest half and keeps this block.
            const int cacheClass = HeapCacheClass::Holding(blockSize);
            if (cache->room[cacheClass] == 0)
                HalveThreadCacheClass(*cache, cacheClass);
            ThreadBlock* block = (ThreadBlock*)raw;
            block->next = cache->lists[cacheClass];
            cache->lists[cacheClass] = block;
            --cache->room[cacheClass];
        }
        else
            ReturnToPool(pool, raw);
        // With no live blocks left, the cached ones go back too, so that pools they alone kept
        // alive are released.
        if (cache && lastBlock)
            FlushThreadCache(*cache);
        if (cache)
            GrantHeadroom(*cache);
        return;
    }

    {
        HeapLock structureLock(m_Mutex, !m_UseLocking);
        for (LargeAllocation** link = &m_LargeAllocations; *link; link = &(*link)->next)
        {
            LargeAllocation* large = *link;
            if (large->user != p)
                continue;
            if (cache)
                FoldThreadCache(*cache);
            // Uses the recorded size, so used and reserved bytes fall by what AllocateSlow added.
            NoteFreed(large->size);
            if (cache)
                GrantHeadroom(*cache);
            m_ReservedBytes -= large->size;
            *link = large->next;
            // The record is off the list and no other thread can find it, so the system calls need
            // no lock.
            structureLock.Release();
            lock.Release();
            LowLevelAllocator::Free(large->raw);
            LowLevelAllocator::Free(large);
            return;
        }
    }
    // An address that neither a pool nor the list knows is reported; nothing is freed or counted.
    lock.Release();
    ReportLogMessage("Could not find reallocpointer in LargeAllocationlist", 0, "", __LINE__, kLogModeError,
                     0, 0);
}

void* DynamicHeapAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    // Null here leaves the old block valid, as the interface promises.
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;

    HeapThreadCache* cache = HeapThreadCache::Find(this);
    HeapLock lock(m_Mutex, m_UseLocking);
    const size_t oldSize = AllocationHeader::Size(p);
    const size_t keep = oldSize < size ? oldSize : size;
    if (PoolElement* pool = FindPool(p))
    {
        const size_t oldPadding = AllocationHeader::Padding(p);
        const size_t oldOffset = AllocationHeader::DataOffset(oldPadding);
        // Never cut off data that still has to move down to the new offset.
        size_t n = AllocationHeader::RawSize(size, (size_t)alignment);
        // With an old offset of 48, 100 bytes to keep and a raw size of 132, n becomes 148; a
        // block of 132 would end before the data does.
        if (n < oldOffset + keep)
            n = oldOffset + keep;
        char* raw = (char*)tlsf_realloc(pool->tlsf, AllocationHeader::Raw(p), n);
        if (raw)
        {
            // The block may have moved to an address that needs other padding. The data then
            // shifts within the block, with memmove because the ranges can overlap, and the header
            // is written last so that it cannot overwrite data not yet moved.
            const size_t padding = AllocationHeader::PaddingFor(raw, (size_t)alignment);
            if (padding != oldPadding)
                memmove(raw + AllocationHeader::DataOffset(padding), raw + oldOffset, keep);
            if (cache)
                FoldThreadCache(*cache);
            // Old size off, then new size on: the count ends unchanged, and the peak does not see
            // both sizes at once.
            NoteFreed(oldSize);
            NoteAllocated(size);
            if (cache)
                GrantHeadroom(*cache);
            return AllocationHeader::Write(raw, size, (size_t)alignment);
        }
    }
    // Allocate and Deallocate take the lock themselves. If Allocate fails, p has not been touched
    // and stays valid.
    lock.Release();

    void* moved = Allocate(size, alignment);
    if (!moved)
        return nullptr;
    memcpy(moved, p, keep);
    Deallocate(p);
    return moved;
}

bool DynamicHeapAllocator::Contains(const void* p) const
{
    if (!p)
        return false;
    // On a heap without locking, the main thread may read without the mutex because it is the one
    // making the changes; other threads must take it.
    HeapLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    if (FindPool(p))
        return true;
    for (const LargeAllocation* large = m_LargeAllocations; large; large = large->next)
        if (large->user == p)
            return true;
    return false;
}

// Counters ------------------------------------------------------------------------------------

size_t DynamicHeapAllocator::GetUsedBytes() const
{
    HeapLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    return CurrentTotals().used;
}

size_t DynamicHeapAllocator::GetUsedBytesWithOverhead() const
{
    HeapLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    const Totals totals = CurrentTotals();
    return totals.used + totals.count * AllocationHeader::kOverhead;
}

size_t DynamicHeapAllocator::GetPeakBytes() const
{
    HeapLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    const size_t used = CurrentTotals().used;
    // Lock-free allocations do not update m_PeakUsedBytes, so the current total can be the higher
    // one: 500 stored and 520 in use gives 520.
    return used > m_PeakUsedBytes ? used : m_PeakUsedBytes;
}

size_t DynamicHeapAllocator::GetOverheadBytes() const
{
    return GetAllocationCount() * AllocationHeader::kOverhead;
}

size_t DynamicHeapAllocator::GetAllocationCount() const
{
    HeapLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    return CurrentTotals().count;
}

bool DynamicHeapAllocator::CheckIntegrity()
{
    // Before the lock below, because the flush takes the same mutex itself.
    FlushCachesForWalk();
    HeapLock lock(m_Mutex, true);
    ForEachPool(
        [](PoolElement* pool)
        {
            tlsf_check(pool->tlsf);
            tlsf_walk_pool(pool->tlsf, IgnoreBlock, nullptr);
        });
    return true;
}

bool DynamicHeapAllocator::ValidatePointer(const void*)
{
    return true;
}

void DynamicHeapAllocator::CollectBlockHistogram(int* counts, int n)
{
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i)
        counts[i] = 0;
    // Counts the free blocks of the pools by their TLSF sizes; large allocations are in no pool
    // and do not appear.
    HistogramWalk walk{counts, n, false};
    FlushCachesForWalk();
    HeapLock lock(m_Mutex, true);
    ForEachPool([&](PoolElement* pool) { tlsf_walk_pool(pool->tlsf, CountBlock, &walk); });
}

void DynamicHeapAllocator::WalkAllocations(int* counts, int n)
{
    if (n <= 0)
        return;
    // Counts used blocks and adds to what counts already holds, unlike CollectBlockHistogram,
    // which clears it first.
    HistogramWalk walk{counts, n, true};
    FlushCachesForWalk();
    HeapLock lock(m_Mutex, true);
    ForEachPool([&](PoolElement* pool) { tlsf_walk_pool(pool->tlsf, CountBlock, &walk); });
}

size_t DynamicHeapAllocator::GetBlockSize(const void* p) const
{
    // The requested size from the header, which pool blocks and large ones both carry; p must be a
    // live block, not null.
    return AllocationHeader::Size(p);
}

void* DynamicHeapAllocator::GetProfilerHeader(const void* p) const
{
    return const_cast<void*>(p);
}
