#include "Runtime/Core/Memory/VornaDefaultAllocator.h"

#include "Runtime/Core/Memory/Internal/ConditionalLock.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <cstring>

namespace
{
using DefaultAllocatorLock = ConditionalLock<LightweightMutex>;
using Block = HeapThreadCache::Block;

// Membership is kept per 16-byte granule, so every block starts on one.
int EffectiveAlignment(int alignment)
{
    return alignment < 16 ? 16 : alignment;
}
} // namespace

VornaDefaultAllocator::VornaDefaultAllocator(const char* name, bool keepFreedBlocks)
    : BaseAllocator(name), m_KeepFreedBlocks(keepFreedBlocks),
      m_Slot(unsigned(m_AllocatorNumber) % HeapThreadCache::kSlotCount)
{
}

VornaDefaultAllocator::~VornaDefaultAllocator()
{
    // No thread uses the allocator any more: every thread's kept blocks go back now.
    HeapThreadCache::ForgetHeap(m_ThreadCaches, &VornaDefaultAllocator::EmptyCache);
}

// Thread caches ------------------------------------------------------------------------------

// A kept block's user pointer: 16 bytes into the block, as at alignment 16.
void VornaDefaultAllocator::EmptyCache(HeapThreadCache& cache)
{
    VornaDefaultAllocator* self =
        static_cast<VornaDefaultAllocator*>(cache.heap.load(std::memory_order_relaxed));
    for (int c = 0; c < HeapThreadCache::kClassCount; ++c)
    {
        while (Block* block = cache.lists[c])
        {
            cache.lists[c] = block->next;
            self->GiveToSystem((char*)block + 2 * AllocationHeader::kWord, block);
        }
        cache.room[c] = uint8_t(HeapCacheClass::Depth(c));
    }
}

HeapThreadCache* VornaDefaultAllocator::FindOrCreateCache()
{
    if (HeapThreadCache* cache = HeapThreadCache::FindForSlot(this, m_Slot))
        return cache;
    HeapThreadCache* cache = HeapThreadCache::Create(this);
    if (!cache)
        return nullptr;
    {
        DefaultAllocatorLock lock(m_Mutex, true);
        cache->nextOfHeap = m_ThreadCaches;
        m_ThreadCaches = cache;
    }
    return HeapThreadCache::FindForSlot(this, m_Slot);
}

void VornaDefaultAllocator::Fold(HeapThreadCache& cache)
{
    int64_t used, count;
    HeapThreadCache::TakeDeltas(cache, used, count);
    m_FoldedUsed += used;
    m_FoldedBlocks += count;
    m_FoldedCount.store(m_FoldedBlocks, std::memory_order_relaxed);
}

void VornaDefaultAllocator::GiveBackThreadCache(HeapThreadCache* cache)
{
    DefaultAllocatorLock lock(m_Mutex, true);
    Fold(*cache);
    EmptyCache(*cache);
    for (HeapThreadCache** link = &m_ThreadCaches; *link; link = &(*link)->nextOfHeap)
    {
        if (*link == cache)
        {
            *link = cache->nextOfHeap;
            break;
        }
    }
    cache->heap.store(nullptr, std::memory_order_relaxed);
}

VornaDefaultAllocator::Totals VornaDefaultAllocator::CurrentTotals() const
{
    Totals totals{m_FoldedUsed, m_FoldedBlocks};
    HeapThreadCache::SumDeltas(m_ThreadCaches, totals.used, totals.count);
    return totals;
}

void VornaDefaultAllocator::Count(HeapThreadCache* cache, int64_t usedChange, int64_t countChange)
{
    if (cache)
    {
        const int64_t used = cache->usedDelta.load(std::memory_order_relaxed) + usedChange;
        if (usedChange <= 0 || used <= cache->usedLimit.load(std::memory_order_relaxed))
        {
            cache->usedDelta.store(used, std::memory_order_relaxed);
            HeapThreadCache::AddRelaxed(cache->countDelta, countChange);
            return;
        }
    }
    DefaultAllocatorLock lock(m_Mutex, true);
    if (cache)
        Fold(*cache);
    m_FoldedUsed += usedChange;
    m_FoldedBlocks += countChange;
    m_FoldedCount.store(m_FoldedBlocks, std::memory_order_relaxed);
    const int64_t used = CurrentTotals().used;
    if (used > int64_t(m_PeakUsedBytes))
        m_PeakUsedBytes = size_t(used);
    if (cache)
        HeapThreadCache::GrantHeadroom(*cache, m_ThreadCaches, m_FoldedUsed, int64_t(m_PeakUsedBytes));
}

// System blocks -------------------------------------------------------------------------------

void VornaDefaultAllocator::GiveToSystem(void* p, void* raw)
{
    m_Map.RemoveCounted(p);
    LowLevelAllocator::Free(raw);
}

// Allocation and freeing ----------------------------------------------------------------------

void* VornaDefaultAllocator::AllocateSlowly(size_t size, int alignment)
{
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    alignment = EffectiveAlignment(alignment);
    HeapThreadCache* cache = FindOrCreateCache();
    size_t rawBytes = AllocationHeader::RawSize(size, (size_t)alignment);
    void* raw = nullptr;
    if (alignment == 16 && rawBytes <= HeapCacheClass::kRawLimit)
    {
        const int cacheClass = HeapCacheClass::For(rawBytes);
        if (cache && cache->lists[cacheClass])
        {
            Block* block = cache->lists[cacheClass];
            cache->lists[cacheClass] = block->next;
            ++cache->room[cacheClass];
            raw = block;
        }
        // Taken at the class's size, so that the block serves any request of its class later.
        rawBytes = HeapCacheClass::Bytes(cacheClass);
    }
    bool fresh = false;
    if (!raw)
    {
        raw = LowLevelAllocator::Malloc(rawBytes);
        if (!raw)
            return nullptr;
        fresh = true;
    }
    void* p = AllocationHeader::Write(raw, size, (size_t)alignment);
    if (fresh && !m_Map.InsertCounted(p))
    {
        LowLevelAllocator::Free(raw);
        return nullptr;
    }
    Count(cache, int64_t(size), 1);
    return p;
}

void VornaDefaultAllocator::Deallocate(void* p)
{
    DeallocateIfOwned(p);
}

// p is a live block of this allocator; word is its size word.
bool VornaDefaultAllocator::DeallocateSlowly(void* p, size_t word)
{
    HeapThreadCache* cache = FindOrCreateCache();
    const size_t size = word >> 1;
    void* raw = AllocationHeader::Raw(p);
    const size_t rawBytes = LowLevelAllocator::GetSize(raw);
    const bool keepable = m_KeepFreedBlocks && cache && AllocationHeader::Padding(p) == kPadding16 &&
                          rawBytes - kSmallestKept <= HeapCacheClass::kBlockLimit - kSmallestKept;
    if (!keepable)
    {
        GiveToSystem(p, raw);
        Count(cache, -int64_t(size), -1);
        if (cache)
            EmptyCacheIfNoneLive(*cache);
        return true;
    }

    // Kept, unless its class is full (then the class gives back its newest half) or it is the
    // last live block (then every kept block goes back with it).
    const int cacheClass = HeapCacheClass::Holding(rawBytes);
    if (cache->room[cacheClass] == 0)
    {
        while (cache->room[cacheClass] < HeapCacheClass::Depth(cacheClass) / 2)
        {
            Block* kept = cache->lists[cacheClass];
            cache->lists[cacheClass] = kept->next;
            ++cache->room[cacheClass];
            GiveToSystem((char*)kept + 2 * AllocationHeader::kWord, kept);
        }
    }
    ((size_t*)p)[-1] = word | kFreedMark;
    Block* block = (Block*)raw;
    block->next = cache->lists[cacheClass];
    cache->lists[cacheClass] = block;
    --cache->room[cacheClass];
    Count(cache, -int64_t(size), -1);
    EmptyCacheIfNoneLive(*cache);
    return true;
}

// Without the lock the count misses the other threads' unfolded changes: a low one is checked under
// it. So an allocator with no live block keeps no blocks of the thread that freed the last.
void VornaDefaultAllocator::EmptyCacheIfNoneLive(HeapThreadCache& cache)
{
    if (m_FoldedCount.load(std::memory_order_relaxed) + cache.countDelta.load(std::memory_order_relaxed) > 0)
        return;
    DefaultAllocatorLock lock(m_Mutex, true);
    Fold(cache);
    if (CurrentTotals().count == 0)
        EmptyCache(cache);
}

void* VornaDefaultAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    alignment = EffectiveAlignment(alignment);

    const size_t oldSize = AllocationHeader::Size(p);
    const size_t oldPadding = AllocationHeader::Padding(p);
    const size_t oldOffset = AllocationHeader::DataOffset(oldPadding);
    const size_t keep = oldSize < size ? oldSize : size;
    // Never cut off data that still has to move down to the new offset.
    size_t n = AllocationHeader::RawSize(size, (size_t)alignment);
    if (n < oldOffset + keep)
        n = oldOffset + keep;

    // Unmarked while the system moves it: a block the system hands out at the same address
    // meanwhile must not find its bit taken. The tables stay, so marking the old block again
    // after a failure cannot fail.
    m_Map.RemoveCounted(p);
    char* raw = (char*)LowLevelAllocator::Realloc(AllocationHeader::Raw(p), n);
    if (!raw)
    {
        m_Map.InsertCounted(p);
        return nullptr;
    }
    const size_t padding = AllocationHeader::PaddingFor(raw, (size_t)alignment);
    if (padding != oldPadding)
        memmove(raw + AllocationHeader::DataOffset(padding), raw + oldOffset, keep);
    void* moved = AllocationHeader::Write(raw, size, (size_t)alignment);
    // A block that cannot be marked (no memory for a table) is still returned, so its contents
    // are not lost.
    m_Map.InsertCounted(moved);
    Count(HeapThreadCache::FindForSlot(this, m_Slot), int64_t(size) - int64_t(oldSize), 0);
    return moved;
}

bool VornaDefaultAllocator::Contains(const void* p) const
{
    return m_Map.Contains(p) && !(((const size_t*)p)[-1] & kFreedMark);
}

size_t VornaDefaultAllocator::GetBlockSize(const void* p) const
{
    return AllocationHeader::Size(p);
}

void* VornaDefaultAllocator::GetProfilerHeader(const void* p) const
{
    return const_cast<void*>(p);
}

// Counters ------------------------------------------------------------------------------------

size_t VornaDefaultAllocator::GetUsedBytes() const
{
    DefaultAllocatorLock lock(m_Mutex, true);
    return size_t(CurrentTotals().used);
}

size_t VornaDefaultAllocator::GetAllocationCount() const
{
    DefaultAllocatorLock lock(m_Mutex, true);
    return size_t(CurrentTotals().count);
}

size_t VornaDefaultAllocator::GetPeakBytes() const
{
    DefaultAllocatorLock lock(m_Mutex, true);
    const size_t used = size_t(CurrentTotals().used);
    return used > m_PeakUsedBytes ? used : m_PeakUsedBytes;
}

// Every live block costs its header; the tables count while they hold a block's bit.
size_t VornaDefaultAllocator::GetOverheadBytes() const
{
    return GetAllocationCount() * AllocationHeader::kOverhead + m_Map.GetUsedTableBytes();
}

size_t VornaDefaultAllocator::GetUsedBytesWithOverhead() const
{
    DefaultAllocatorLock lock(m_Mutex, true);
    const Totals totals = CurrentTotals();
    return size_t(totals.used) + size_t(totals.count) * AllocationHeader::kOverhead +
           m_Map.GetUsedTableBytes();
}

size_t VornaDefaultAllocator::GetReservedBytes() const
{
    DefaultAllocatorLock lock(m_Mutex, true);
    const Totals totals = CurrentTotals();
    return size_t(totals.used) + size_t(totals.count) * AllocationHeader::kOverhead;
}
