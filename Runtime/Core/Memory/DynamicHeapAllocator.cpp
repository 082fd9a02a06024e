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
using Lock = ConditionalLock<Mutex>;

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

DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::FindPool(const void* p) const
{
    PoolElement* found = nullptr;
    ForEachPool(
        [&](PoolElement* pool)
        {
            if (!found && pool->Holds(p))
                found = pool;
        });
    return found;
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
    m_ReservedBytes += poolBytes;
    pool->tlsf = tlsf;
    pool->memory = memory;
    pool->size = poolBytes;
    pool->allocationCount = 0;
    pool->allocatedBytes = 0;
    Lock lock(m_Mutex, true);
    PushFront(list, pool);
    return pool;
}

void DynamicHeapAllocator::ReleasePool(PoolElement* pool)
{
    Lock lock(m_Mutex, true);
    Unlink(pool);
    m_ReservedBytes -= pool->size;
    LowLevelAllocator::Free(pool->memory);
    LowLevelAllocator::Free(pool);
}

void* DynamicHeapAllocator::Allocate(size_t size, int alignment)
{
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    const size_t n = RoundedRequestSize(size, alignment);
    Lock lock(m_Mutex, m_UseLocking);

    PoolLinks& list = m_SplitThreshold > n ? m_SmallPools : m_LargePools;
    PoolElement* pool = nullptr;
    void* raw = nullptr;
    if (list.next != &list)
    {
        pool = static_cast<PoolElement*>(list.next);
        raw = tlsf_malloc(pool->tlsf, n);
    }
    if (!raw && size < m_PoolSize / 4)
    {
        Lock listLock(m_Mutex, true);
        for (PoolLinks* it = list.prev; it != &list; it = it->prev)
        {
            PoolElement* candidate = static_cast<PoolElement*>(it);
            raw = tlsf_malloc(candidate->tlsf, n);
            if (raw)
            {
                pool = candidate;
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

    LargeAllocation* large = nullptr;
    if (!raw)
    {
        pool = nullptr;
        large = (LargeAllocation*)LowLevelAllocator::Malloc(sizeof(LargeAllocation));
        raw = large ? LowLevelAllocator::Malloc(n) : nullptr;
        if (!raw)
        {
            LowLevelAllocator::Free(large);
            PrintConsole("DynamicHeapAllocator out of memory - Could not get memory for large allocation\n");
            return nullptr;
        }
        Lock listLock(m_Mutex, true);
        large->raw = raw;
        large->size = size;
        large->next = m_LargeAllocations;
        m_LargeAllocations = large;
        m_ReservedBytes += size;
    }

    void* p = AllocationHeader::Write(raw, size, (size_t)alignment);
    AddLiveBlock(size, AllocationHeader::kOverhead);
    if (pool)
    {
        ++pool->allocationCount;
        pool->allocatedBytes += size;
    }
    else
    {
        large->user = p;
    }
    return p;
}

void DynamicHeapAllocator::Deallocate(void* p)
{
    if (!p)
        return;
    Lock lock(m_Mutex, m_UseLocking);
    if (PoolElement* pool = FindPool(p))
    {
        const size_t size = AllocationHeader::Size(p);
        RemoveLiveBlock(size, AllocationHeader::kOverhead);
        --pool->allocationCount;
        pool->allocatedBytes -= size;
        tlsf_free(pool->tlsf, AllocationHeader::Raw(p));
        if (pool->allocationCount == 0)
            ReleasePool(pool);
        return;
    }

    Lock listLock(m_Mutex, true);
    for (LargeAllocation** link = &m_LargeAllocations; *link; link = &(*link)->next)
    {
        LargeAllocation* large = *link;
        if (large->user != p)
            continue;
        RemoveLiveBlock(large->size, AllocationHeader::kOverhead);
        m_ReservedBytes -= large->size;
        *link = large->next;
        LowLevelAllocator::Free(large->raw);
        LowLevelAllocator::Free(large);
        return;
    }
    ReportLogMessage("Could not find reallocpointer in LargeAllocationlist", 0, "", __LINE__, kLogModeError,
                     0, 0);
}

void* DynamicHeapAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;

    Lock lock(m_Mutex, m_UseLocking);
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
    Lock lock(m_Mutex, m_UseLocking || !CurrentThreadIsMainThread());
    if (FindPool(p))
        return true;
    for (const LargeAllocation* large = m_LargeAllocations; large; large = large->next)
        if (large->user == p)
            return true;
    return false;
}

bool DynamicHeapAllocator::CheckIntegrity()
{
    Lock lock(m_Mutex, true);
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
    Lock lock(m_Mutex, true);
    ForEachPool([&](PoolElement* pool) { tlsf_walk_pool(pool->tlsf, CountBlock, &walk); });
}

void DynamicHeapAllocator::WalkAllocations(int* counts, int n)
{
    if (n <= 0)
        return;
    HistogramWalk walk{counts, n, true};
    Lock lock(m_Mutex, true);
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
