#include "Runtime/Core/Memory/DynamicHeapAllocator.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/ConditionalLock.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Threads/MainThreadID.h"

#include <cstring>

namespace
{
using HeapLock = ConditionalLock<LightweightMutex>;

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

void CountBlock(void*, size_t size, int used, void* user)
{
    HistogramWalk* walk = (HistogramWalk*)user;
    if ((used != 0) != walk->used || size == 0)
        return;
    const int bucket = FloorLog2(size);
    ++walk->counts[bucket < walk->n - 1 ? bucket : walk->n - 1];
}

void IgnoreBlock(void*, size_t, int, void*) {}

// Cache classes: 16-byte steps up to 1 KB, then 32-byte steps up to 2 KB. A class's blocks are
// at least its upper bound, which is never below what RoundedRequestSize asks of a pool.
int HeapCacheClassFor(size_t raw)
{
    return raw <= 1024 ? int((raw + 15) / 16) - 1 : 64 + int((raw - 1024 + 31) / 32) - 1;
}

size_t HeapCacheClassBytes(int cacheClass)
{
    return cacheClass < 64 ? size_t(cacheClass + 1) * 16 : 1024 + size_t(cacheClass - 63) * 32;
}

// The largest class a block of blockSize bytes can serve; -1 when it serves none.
int HeapCacheClassHolding(size_t blockSize)
{
    if (blockSize < 16)
        return -1;
    return blockSize <= 1024 ? int(blockSize / 16) - 1 : 64 + int((blockSize - 1024) / 32) - 1;
}

// Up to about 32 KB of blocks per class.
int HeapCacheDepth(int cacheClass)
{
    const size_t depth = 32768 / HeapCacheClassBytes(cacheClass);
    return depth < 8 ? 8 : depth > 64 ? 64 : int(depth);
}

size_t HashPoolChunk(uintptr_t chunk)
{
    return size_t((chunk * 0x9E3779B97F4A7C15ull) >> 20);
}
} // namespace

DynamicHeapAllocator::DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking,
                                           const char* name)
    : BaseAllocator(name), m_UseLocking(useLocking), m_PoolSize(poolSize), m_SplitThreshold(splitThreshold)
{
    m_SmallPools.prev = m_SmallPools.next = &m_SmallPools;
    m_LargePools.prev = m_LargePools.next = &m_LargePools;
}

DynamicHeapAllocator::~DynamicHeapAllocator()
{
    for (PoolLinks* list : {&m_SmallPools, &m_LargePools})
    {
        while (list->next != list)
        {
            PoolElement* pool = static_cast<PoolElement*>(list->next);
            Unlink(pool);
            LowLevelAllocator::Free(pool->memory);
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
    LowLevelAllocator::Free(m_PoolSlots);
}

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

template <class F> void DynamicHeapAllocator::ForEachPool(F f) const
{
    for (const PoolLinks* list : {&m_SmallPools, &m_LargePools})
        for (PoolLinks* it = list->next; it != list; it = it->next)
            f(static_cast<PoolElement*>(it));
}

size_t DynamicHeapAllocator::PoolSlotIndex(uintptr_t chunk) const
{
    return HashPoolChunk(chunk) & (m_PoolSlotCapacity - 1);
}

DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::FindPool(const void* p) const
{
    if (m_PoolSlotCount == 0)
        return nullptr;
    const uintptr_t chunk = (uintptr_t)p >> kPoolChunkShift;
    for (size_t i = PoolSlotIndex(chunk);; i = (i + 1) & (m_PoolSlotCapacity - 1))
    {
        const PoolSlot& slot = m_PoolSlots[i];
        if (!slot.pool)
            return nullptr;
        if (slot.chunk == chunk && slot.pool->Holds(p))
            return slot.pool;
    }
}

// Linear probing kept under half full; the table doubles when it would not be.
bool DynamicHeapAllocator::GrowPoolSlots()
{
    const size_t capacity = m_PoolSlotCapacity ? m_PoolSlotCapacity * 2 : 64;
    PoolSlot* slots = (PoolSlot*)LowLevelAllocator::Calloc(capacity, sizeof(PoolSlot));
    if (!slots)
        return false;
    PoolSlot* old = m_PoolSlots;
    const size_t oldCapacity = m_PoolSlotCapacity;
    m_PoolSlots = slots;
    m_PoolSlotCapacity = capacity;
    for (size_t i = 0; i < oldCapacity; ++i)
    {
        if (!old[i].pool)
            continue;
        size_t j = PoolSlotIndex(old[i].chunk);
        while (m_PoolSlots[j].pool)
            j = (j + 1) & (capacity - 1);
        m_PoolSlots[j] = old[i];
    }
    LowLevelAllocator::Free(old);
    return true;
}

bool DynamicHeapAllocator::InsertPoolSlots(PoolElement* pool)
{
    const uintptr_t first = (uintptr_t)pool->memory >> kPoolChunkShift;
    const uintptr_t last = ((uintptr_t)pool->memory + pool->size - 1) >> kPoolChunkShift;
    while ((m_PoolSlotCount + (last - first + 1)) * 2 > m_PoolSlotCapacity)
        if (!GrowPoolSlots())
            return false;
    for (uintptr_t chunk = first; chunk <= last; ++chunk)
    {
        size_t i = PoolSlotIndex(chunk);
        while (m_PoolSlots[i].pool)
            i = (i + 1) & (m_PoolSlotCapacity - 1);
        m_PoolSlots[i] = PoolSlot{chunk, pool};
        ++m_PoolSlotCount;
    }
    return true;
}

void DynamicHeapAllocator::RemovePoolSlots(PoolElement* pool)
{
    const size_t mask = m_PoolSlotCapacity - 1;
    const uintptr_t first = (uintptr_t)pool->memory >> kPoolChunkShift;
    const uintptr_t last = ((uintptr_t)pool->memory + pool->size - 1) >> kPoolChunkShift;
    for (uintptr_t chunk = first; chunk <= last; ++chunk)
    {
        size_t i = PoolSlotIndex(chunk);
        while (m_PoolSlots[i].pool && !(m_PoolSlots[i].chunk == chunk && m_PoolSlots[i].pool == pool))
            i = (i + 1) & mask;
        if (!m_PoolSlots[i].pool)
            continue;
        // Backward-shift deletion: move up every later entry of the run that may sit at i.
        for (size_t j = (i + 1) & mask; m_PoolSlots[j].pool; j = (j + 1) & mask)
        {
            const size_t home = PoolSlotIndex(m_PoolSlots[j].chunk);
            if (((j - home) & mask) >= ((j - i) & mask))
            {
                m_PoolSlots[i] = m_PoolSlots[j];
                i = j;
            }
        }
        m_PoolSlots[i] = PoolSlot{0, nullptr};
        --m_PoolSlotCount;
    }
}

DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::CreatePool(PoolLinks& list, size_t size)
{
    size_t poolBytes = m_PoolSize;
    char* memory = nullptr;
    while (poolBytes > 2 * size)
    {
        memory = (char*)LowLevelAllocator::Malloc(poolBytes);
        if (memory)
            break;
        poolBytes /= 2;
    }
    if (!memory)
        return nullptr;

    PoolElement* pool = (PoolElement*)LowLevelAllocator::Malloc(sizeof(PoolElement));
    tlsf_t tlsf = pool ? tlsf_create(memory, poolBytes) : nullptr;
    if (!tlsf)
    {
        LowLevelAllocator::Free(pool);
        LowLevelAllocator::Free(memory);
        return nullptr;
    }
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->size = poolBytes;
    pool->allocationCount = 0;
    pool->cachedCount = 0;
    pool->allocatedBytes = 0;
    // Other threads may ask Contains of a heap without locking: the pool set changes under the lock.
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    if (!InsertPoolSlots(pool))
    {
        structureLock.Release();
        LowLevelAllocator::Free(pool);
        LowLevelAllocator::Free(memory);
        return nullptr;
    }
    m_ReservedBytes += poolBytes;
    PushFront(list, pool);
    return pool;
}

void DynamicHeapAllocator::ReleasePool(PoolElement* pool)
{
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    RemovePoolSlots(pool);
    Unlink(pool);
    m_ReservedBytes -= pool->size;
    LowLevelAllocator::Free(pool->memory);
    LowLevelAllocator::Free(pool);
}

void DynamicHeapAllocator::FlushCaches(const PoolElement* only)
{
    for (int c = 0; c < kCacheClassCount; ++c)
    {
        for (CachedBlock** link = &m_Cache[c]; *link;)
        {
            CachedBlock* block = *link;
            if (only && block->pool != only)
            {
                link = &block->next;
                continue;
            }
            *link = block->next;
            --m_CacheCount[c];
            m_CachedBytes -= HeapCacheClassBytes(c);
            --block->pool->cachedCount;
            tlsf_free(block->pool->tlsf, block);
        }
    }
}

// Walks see cached blocks as free. A heap without locking is only changed by the main thread.
void DynamicHeapAllocator::FlushCachesForWalk()
{
    if (m_UseLocking || CurrentThreadIsMainThread())
        FlushCaches(nullptr);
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
    if (!raw && size < m_PoolSize / 4)
    {
        for (PoolLinks* it = list.prev; it != &list; it = it->prev)
        {
            PoolElement* candidate = static_cast<PoolElement*>(it);
            raw = tlsf_malloc(candidate->tlsf, n);
            if (raw)
            {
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
    if (!raw)
        pool = nullptr;
    return raw;
}

void* DynamicHeapAllocator::Allocate(size_t size, int alignment)
{
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    const size_t raw = AllocationHeader::RawSize(size, (size_t)alignment);
    HeapLock lock(m_Mutex, m_UseLocking);

    if (raw <= kCachedRawLimit)
    {
        const int cacheClass = HeapCacheClassFor(raw);
        if (CachedBlock* block = m_Cache[cacheClass])
        {
            m_Cache[cacheClass] = block->next;
            --m_CacheCount[cacheClass];
            m_CachedBytes -= HeapCacheClassBytes(cacheClass);
            PoolElement* pool = block->pool;
            --pool->cachedCount;
            ++pool->allocationCount;
            pool->allocatedBytes += size;
            AddLiveBlock(size, AllocationHeader::kOverhead);
            return AllocationHeader::Write(block, size, (size_t)alignment);
        }
        // Taken at the class's size, so the block can serve any request of the class later.
        PoolElement* pool = nullptr;
        if (void* block = AllocateFromPools(size, HeapCacheClassBytes(cacheClass), pool))
        {
            ++pool->allocationCount;
            pool->allocatedBytes += size;
            AddLiveBlock(size, AllocationHeader::kOverhead);
            return AllocationHeader::Write(block, size, (size_t)alignment);
        }
    }
    else
    {
        PoolElement* pool = nullptr;
        if (void* block = AllocateFromPools(size, RoundedRequestSize(size, alignment), pool))
        {
            ++pool->allocationCount;
            pool->allocatedBytes += size;
            AddLiveBlock(size, AllocationHeader::kOverhead);
            return AllocationHeader::Write(block, size, (size_t)alignment);
        }
    }

    LargeAllocation* large = (LargeAllocation*)LowLevelAllocator::Malloc(sizeof(LargeAllocation));
    void* block = large ? LowLevelAllocator::Malloc(RoundedRequestSize(size, alignment)) : nullptr;
    if (!block)
    {
        LowLevelAllocator::Free(large);
        lock.Release();
        PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
        return nullptr;
    }
    void* p = AllocationHeader::Write(block, size, (size_t)alignment);
    HeapLock structureLock(m_Mutex, !m_UseLocking);
    large->raw = block;
    large->user = p;
    large->size = size;
    large->next = m_LargeAllocations;
    m_LargeAllocations = large;
    m_ReservedBytes += size;
    AddLiveBlock(size, AllocationHeader::kOverhead);
    return p;
}

void DynamicHeapAllocator::Deallocate(void* p)
{
    if (!p)
        return;
    HeapLock lock(m_Mutex, m_UseLocking);
    if (PoolElement* pool = FindPool(p))
    {
        const size_t size = AllocationHeader::Size(p);
        RemoveLiveBlock(size, AllocationHeader::kOverhead);
        --pool->allocationCount;
        pool->allocatedBytes -= size;
        void* raw = AllocationHeader::Raw(p);
        if (pool->allocationCount == 0)
        {
            if (pool->cachedCount != 0)
                FlushCaches(pool);
            tlsf_free(pool->tlsf, raw);
            ReleasePool(pool);
            return;
        }
        const size_t blockSize = tlsf_block_size(raw);
        const int cacheClass = blockSize <= kCachedRawLimit + 31 ? HeapCacheClassHolding(blockSize) : -1;
        if (cacheClass >= 0 && cacheClass < kCacheClassCount &&
            m_CacheCount[cacheClass] < HeapCacheDepth(cacheClass))
        {
            CachedBlock* block = (CachedBlock*)raw;
            block->next = m_Cache[cacheClass];
            block->pool = pool;
            m_Cache[cacheClass] = block;
            ++m_CacheCount[cacheClass];
            m_CachedBytes += HeapCacheClassBytes(cacheClass);
            ++pool->cachedCount;
            return;
        }
        tlsf_free(pool->tlsf, raw);
        return;
    }

    {
        HeapLock structureLock(m_Mutex, !m_UseLocking);
        for (LargeAllocation** link = &m_LargeAllocations; *link; link = &(*link)->next)
        {
            LargeAllocation* large = *link;
            if (large->user != p)
                continue;
            RemoveLiveBlock(large->size, AllocationHeader::kOverhead);
            m_ReservedBytes -= large->size;
            *link = large->next;
            structureLock.Release();
            lock.Release();
            LowLevelAllocator::Free(large->raw);
            LowLevelAllocator::Free(large);
            return;
        }
    }
    lock.Release();
    ReportLogMessage("Could not find reallocpointer in LargeAllocationlist", 0, "", __LINE__, kLogModeError,
                     0, 0);
}

void* DynamicHeapAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;

    HeapLock lock(m_Mutex, m_UseLocking);
    const size_t oldSize = AllocationHeader::Size(p);
    const size_t keep = oldSize < size ? oldSize : size;
    if (PoolElement* pool = FindPool(p))
    {
        const size_t oldPadding = AllocationHeader::Padding(p);
        const size_t oldOffset = AllocationHeader::DataOffset(oldPadding);
        // Never cut off data that still has to move down to the new offset.
        size_t n = AllocationHeader::RawSize(size, (size_t)alignment);
        if (n < oldOffset + keep)
            n = oldOffset + keep;
        char* raw = (char*)tlsf_realloc(pool->tlsf, AllocationHeader::Raw(p), n);
        if (raw)
        {
            const size_t padding = AllocationHeader::PaddingFor(raw, (size_t)alignment);
            if (padding != oldPadding)
                memmove(raw + AllocationHeader::DataOffset(padding), raw + oldOffset, keep);
            RemoveLiveBlock(oldSize, AllocationHeader::kOverhead);
            AddLiveBlock(size, AllocationHeader::kOverhead);
            pool->allocatedBytes += size;
            pool->allocatedBytes -= oldSize;
            return AllocationHeader::Write(raw, size, (size_t)alignment);
        }
    }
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
    HeapLock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    if (FindPool(p))
        return true;
    for (const LargeAllocation* large = m_LargeAllocations; large; large = large->next)
        if (large->user == p)
            return true;
    return false;
}

bool DynamicHeapAllocator::CheckIntegrity()
{
    HeapLock lock(m_Mutex, true);
    FlushCachesForWalk();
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
    HistogramWalk walk{counts, n, false};
    HeapLock lock(m_Mutex, true);
    FlushCachesForWalk();
    ForEachPool([&](PoolElement* pool) { tlsf_walk_pool(pool->tlsf, CountBlock, &walk); });
}

void DynamicHeapAllocator::WalkAllocations(int* counts, int n)
{
    if (n <= 0)
        return;
    HistogramWalk walk{counts, n, true};
    HeapLock lock(m_Mutex, true);
    FlushCachesForWalk();
    ForEachPool([&](PoolElement* pool) { tlsf_walk_pool(pool->tlsf, CountBlock, &walk); });
}

size_t DynamicHeapAllocator::GetBlockSize(const void* p) const
{
    return AllocationHeader::Size(p);
}

void* DynamicHeapAllocator::GetProfilerHeader(const void* p) const
{
    return const_cast<void*>(p);
}
