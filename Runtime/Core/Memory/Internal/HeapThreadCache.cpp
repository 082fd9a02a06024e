#include "Runtime/Core/Memory/Internal/HeapThreadCache.h"

#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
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
    std::lock_guard<std::mutex> lock(s_OwnerMutex);
    while (first)
    {
        HeapThreadCache* cache = first;
        first = cache->nextOfThread;
        if (DynamicHeapAllocator* heap = cache->heap.load(std::memory_order_relaxed))
            heap->GiveBackThreadCache(cache);
        LowLevelAllocator::Free(cache);
    }
}

HeapThreadCache* HeapThreadCache::FindSlow(const DynamicHeapAllocator* heap)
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

HeapThreadCache* HeapThreadCache::Create(DynamicHeapAllocator* heap)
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
        LowLevelAllocator::Free(old);
    }
    cache->nextOfThread = t_Caches.first;
    t_Caches.first = cache;
    t_Last = cache;
    return cache;
}

void HeapThreadCache::ForgetHeap(HeapThreadCache* firstOfHeap)
{
    std::lock_guard<std::mutex> lock(s_OwnerMutex);
    for (HeapThreadCache* cache = firstOfHeap; cache; cache = cache->nextOfHeap)
        cache->heap.store(nullptr, std::memory_order_relaxed);
}
