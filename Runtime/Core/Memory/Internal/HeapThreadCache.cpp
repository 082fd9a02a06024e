#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <mutex>

namespace
{
// Held while a cache's heap pointer is cleared or used to give the cache back, so a heap being
// destroyed and a thread ending never meet half-way. Taken before any heap's lock.
std::mutex s_OwnerMutex;

// The calling thread's caches; given back to their heaps when the thread ends.
struct ThreadCacheList
{
    HeapThreadCache* first = nullptr;
    ~ThreadCacheList();
};

thread_local ThreadCacheList t_Caches;
thread_local bool t_Ending = false;

ThreadCacheList::~ThreadCacheList()
{
    HeapThreadCache::EndThread(first);
    first = nullptr;
}
} // namespace

// Constant-initialised: heaps are used from the first static constructor on.
constinit HeapThreadCache HeapThreadCache::s_NoCache{};

void HeapThreadCache::EndThread(HeapThreadCache* first)
{
    t_Ending = true;
    t_Last = &s_NoCache;
    for (HeapThreadCache*& slot : t_Slots)
        slot = nullptr;
    std::lock_guard<std::mutex> lock(s_OwnerMutex);
    while (first)
    {
        HeapThreadCache* cache = first;
        first = cache->nextOfThread;
        if (HeapThreadCacheOwner* heap = cache->heap.load(std::memory_order_relaxed))
            heap->GiveBackThreadCache(cache);
        LowLevelAllocator::Free(cache);
    }
}

void HeapThreadCache::ClearSlotsOf(const HeapThreadCache* cache)
{
    for (HeapThreadCache*& slot : t_Slots)
        if (slot == cache)
            slot = nullptr;
}

HeapThreadCache* HeapThreadCache::FindForSlot(const HeapThreadCacheOwner* heap, unsigned slot)
{
    HeapThreadCache* cache = FindSlow(heap);
    if (cache)
        t_Slots[slot % (kSlotCount + 1)] = cache;
    return cache;
}

HeapThreadCache* HeapThreadCache::FindSlow(const HeapThreadCacheOwner* heap)
{
    if (t_Ending)
        return nullptr;
    for (HeapThreadCache* cache = t_Caches.first; cache; cache = cache->nextOfThread)
    {
        if (cache->heap.load(std::memory_order_relaxed) == heap)
        {
            t_Last = cache;
            return cache;
        }
    }
    return nullptr;
}

HeapThreadCache* HeapThreadCache::Create(HeapThreadCacheOwner* heap)
{
    if (t_Ending)
        return nullptr;
    HeapThreadCache* cache = (HeapThreadCache*)LowLevelAllocator::Calloc(1, sizeof(HeapThreadCache));
    if (!cache)
        return nullptr;
    cache->heap.store(heap, std::memory_order_relaxed);
    for (int c = 0; c < kClassCount; ++c)
    {
        cache->room[c] = uint8_t(HeapCacheClass::Depth(c));
        cache->refill[c] = 1;
    }
    cache->lastFreedClass = kNoClass;
    // Caches of heaps gone are dropped here rather than kept to the thread's end.
    for (HeapThreadCache** link = &t_Caches.first; *link;)
    {
        HeapThreadCache* old = *link;
        std::lock_guard<std::mutex> lock(s_OwnerMutex);
        if (old->heap.load(std::memory_order_relaxed))
        {
            link = &old->nextOfThread;
            continue;
        }
        *link = old->nextOfThread;
        if (t_Last == old)
            t_Last = &s_NoCache;
        ClearSlotsOf(old);
        LowLevelAllocator::Free(old);
    }
    cache->nextOfThread = t_Caches.first;
    t_Caches.first = cache;
    t_Last = cache;
    return cache;
}

void HeapThreadCache::ForgetHeap(HeapThreadCache* firstOfHeap, void (*emptyCache)(HeapThreadCache&))
{
    std::lock_guard<std::mutex> lock(s_OwnerMutex);
    for (HeapThreadCache* cache = firstOfHeap; cache; cache = cache->nextOfHeap)
    {
        if (emptyCache)
            emptyCache(*cache);
        cache->heap.store(nullptr, std::memory_order_relaxed);
    }
}

void HeapThreadCache::TakeDeltas(HeapThreadCache& cache, int64_t& used, int64_t& count)
{
    used = cache.usedDelta.load(std::memory_order_relaxed);
    count = cache.countDelta.load(std::memory_order_relaxed);
    cache.usedDelta.store(0, std::memory_order_relaxed);
    cache.countDelta.store(0, std::memory_order_relaxed);
    // The limit counts from the delta: the same headroom is left.
    cache.usedLimit.store(cache.usedLimit.load(std::memory_order_relaxed) - used, std::memory_order_relaxed);
}

void HeapThreadCache::SumDeltas(const HeapThreadCache* all, int64_t& used, int64_t& count)
{
    for (const HeapThreadCache* cache = all; cache; cache = cache->nextOfHeap)
    {
        used += cache->usedDelta.load(std::memory_order_relaxed);
        count += cache->countDelta.load(std::memory_order_relaxed);
    }
}

// The room left below the peak is split evenly: the caller gets what the others do not keep, and
// another thread holding more than its share is cut down to it rather than revoked. Handing all of
// it to the caller made the others take the lock on their next allocation, and each of them then
// took it all back in turn: near the peak every allocation of every thread went through the lock.
void HeapThreadCache::GrantHeadroom(HeapThreadCache& cache, HeapThreadCache* all, int64_t foldedUsed,
                                    int64_t peak)
{
    int64_t current = foldedUsed;
    int64_t threads = 0;
    for (HeapThreadCache* other = all; other; other = other->nextOfHeap, ++threads)
        current += other->usedDelta.load(std::memory_order_relaxed);
    const int64_t room = peak - current;
    const int64_t share = room > 0 && threads > 0 ? room / threads : 0;
    // The others may allocate meanwhile, within the limits they have: the caller's part counts
    // from what this second look sees, so what they took since the first is not granted again.
    int64_t seen = foldedUsed + cache.usedDelta.load(std::memory_order_relaxed);
    int64_t othersHeadroom = 0;
    for (HeapThreadCache* other = all; other; other = other->nextOfHeap)
    {
        if (other == &cache)
            continue;
        const int64_t used = other->usedDelta.load(std::memory_order_relaxed);
        seen += used;
        const int64_t headroom = other->usedLimit.load(std::memory_order_relaxed) - used;
        if (headroom > share)
        {
            other->usedLimit.store(used + share, std::memory_order_relaxed);
            othersHeadroom += share;
        }
        else if (headroom > 0)
            othersHeadroom += headroom;
    }
    const int64_t available = peak - seen - othersHeadroom;
    cache.usedLimit.store(cache.usedDelta.load(std::memory_order_relaxed) + (available > 0 ? available : 0),
                          std::memory_order_relaxed);
}
