#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"

#include "Runtime/Core/Memory/Internal/ConditionalLock.h"
#include "Runtime/Core/Memory/Internal/HugePageAdvice.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
void* SystemAllocate(size_t size, size_t alignment, size_t systemAlignment)
{
    if (alignment <= systemAlignment)
    {
        void* p = malloc(size);
        if (!p || ((uintptr_t)p % systemAlignment) == 0)
            return p;
        free(p);
        alignment = systemAlignment;
    }
    void* p = nullptr;
    return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

// Not a secret: it only makes a kept block's tag unlikely to be met in a live block's data.
uintptr_t MakeKey(const void* allocator)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t x = (uint64_t)(uintptr_t)allocator ^ ((uint64_t)now.tv_nsec << 20) ^ (uint64_t)now.tv_sec;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return (uintptr_t)(x | 1);
}
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator(bool keepFreedBlocks)
    : BaseAllocator("IOS new_delete"), m_KeepFreedBlocks(keepFreedBlocks),
      m_HeaderNamesClass(keepFreedBlocks && HeaderNamesClass()), m_Key(MakeKey(this))
{
}

// Whether the word before each small block of the system heap holds its chunk's size, the
// block's usable bytes plus 8, with flags in the low 3 bits. A heap of another layout (a
// debugging one, one preloaded in its place, the address sanitizer's) has its blocks' sizes
// asked for instead.
bool IphoneNewLabelAllocator::HeaderNamesClass()
{
    if constexpr (kAddressSanitizer)
        return false;
    bool agrees = true;
    for (size_t c = ClassFor(1); c < kClassCount && agrees; ++c)
    {
        void* p = malloc(ClassBytes(c));
        if (!p)
            return false;
        // The heap may hand out a larger chunk than asked for; its size is then the larger one.
        const size_t held = ClassHeldBy(malloc_usable_size(p));
        agrees = (uintptr_t)p % kSystemAlignment == 0 && held >= c && ClassInHeader(p) == held;
        free(p);
    }
    return agrees;
}

IphoneNewLabelAllocator::~IphoneNewLabelAllocator()
{
    // No thread uses the allocator any more: every thread's kept blocks go back now.
    HeapThreadCache::ForgetHeap(m_ThreadCaches, &IphoneNewLabelAllocator::EmptyCache);
}

// Thread caches ------------------------------------------------------------------------------

HeapThreadCache* IphoneNewLabelAllocator::FindOrCreateCache()
{
    if (HeapThreadCache* cache = HeapThreadCache::FindForSlot(this, kSlot))
        return cache;
    HeapThreadCache* cache = HeapThreadCache::Create(this);
    if (!cache)
        return nullptr;
    for (size_t c = 0; c < size_t(HeapThreadCache::kClassCount); ++c)
        cache->room[c] = c < kClassCount ? Depth(c) : 0;
    {
        ConditionalLock<LightweightMutex> lock(m_Mutex, true);
        cache->nextOfHeap = m_ThreadCaches;
        m_ThreadCaches = cache;
    }
    return HeapThreadCache::FindForSlot(this, kSlot);
}

// p is a kept block. Its tag goes first: the system may hand the block out again with its
// second word as it stands, and it would be taken for a kept one.
void IphoneNewLabelAllocator::GiveToSystem(void* p)
{
    ((uintptr_t*)p)[1] = 0;
    if (m_Map.Remove(p))
        free(p);
}

void IphoneNewLabelAllocator::EmptyCache(HeapThreadCache& cache)
{
    IphoneNewLabelAllocator* self =
        static_cast<IphoneNewLabelAllocator*>(cache.heap.load(std::memory_order_relaxed));
    for (size_t c = 0; c < kClassCount; ++c)
    {
        while (HeapThreadCache::Block* block = cache.lists[c])
        {
            cache.lists[c] = block->next;
            self->GiveToSystem(block);
        }
        cache.room[c] = Depth(c);
    }
}

void IphoneNewLabelAllocator::GiveBackThreadCache(HeapThreadCache* cache)
{
    EmptyCache(*cache);
    ConditionalLock<LightweightMutex> lock(m_Mutex, true);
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

// Allocation and freeing ----------------------------------------------------------------------

void* IphoneNewLabelAllocator::AllocateSlowly(size_t size, int alignment)
{
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    // A kept block, when the thread's slot held another allocator's cache.
    if ((size_t)alignment <= kSystemAlignment && size - 1 < kLargestKeptRequest)
        if (HeapThreadCache* cache = HeapThreadCache::FindForSlot(this, kSlot))
            if (void* kept = TakeKept(*cache, ClassFor(size)))
                return kept;
    // Small blocks at the class's size, as Allocate takes them: a sized free relies on it.
    const size_t bytes = size - 1 < kLargestKeptRequest ? ClassBytes(ClassFor(size)) : size ? size : 1;
    void* p = SystemAllocate(bytes, (size_t)alignment, kSystemAlignment);
    if (!p)
        return nullptr;
    AdviseHugePages(p, bytes);
    if (!m_Map.InsertAddress((uintptr_t)p))
    {
        free(p);
        return nullptr;
    }
    return p;
}

// p is a live block of this allocator.
bool IphoneNewLabelAllocator::DeallocateSlowly(void* p)
{
    HeapThreadCache* cache = FindOrCreateCache();
    if (m_KeepFreedBlocks && cache)
    {
        const size_t keptClass = ClassHeldBy(malloc_usable_size(p));
        if (keptClass < kClassCount)
        {
            // A full class gives back its newest half and keeps this block.
            if (cache->room[keptClass] == 0)
                while (cache->room[keptClass] < Depth(keptClass) / 2)
                {
                    HeapThreadCache::Block* kept = cache->lists[keptClass];
                    cache->lists[keptClass] = kept->next;
                    ++cache->room[keptClass];
                    GiveToSystem(kept);
                }
            Keep(*cache, keptClass, p);
            return true;
        }
    }
    // Of two threads freeing the same block at once, one is told it was not the owner's.
    if (!m_Map.Remove(p))
        return false;
    free(p);
    return true;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    if (size == 0)
        size = 1; // realloc would free the block
    if (size <= kLargestKeptRequest)
        size = ClassBytes(ClassFor(size));

    if ((size_t)alignment > kSystemAlignment)
    {
        void* moved = Allocate(size, alignment);
        if (!moved)
            return nullptr;
        const size_t old = malloc_usable_size(p);
        memcpy(moved, p, old < size ? old : size);
        Deallocate(p);
        return moved;
    }

    // Disowned while the system moves it: a block the system hands out at the same address
    // meanwhile must find its bit clear. Not ours (freed meanwhile, or kept for reuse, which keeps
    // its bit): nothing to move.
    if (!Contains(p) || !m_Map.Remove(p))
        return nullptr;
        // Only the old address is used afterwards, as a key into the map.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    const void* const oldKey = p;
    void* moved = realloc(p, size);
    if (!moved)
    {
        // Its tables are still there, so this cannot fail.
        m_Map.Insert(oldKey);
        return nullptr;
    }
    // The system keeps its 16-byte alignment across realloc; a block that cannot be recorded
    // (no memory for a table) is still returned so its contents are not lost.
    m_Map.Insert(moved);
    return moved;
#pragma GCC diagnostic pop
}

bool IphoneNewLabelAllocator::FinishFree(void* p, size_t size, FreeLeft left)
{
    if (left == FreeLeft::OtherLeaf)
    {
        // Tried once more in the leaf of p, which the thread remembers from now on.
        HeapThreadCache* cache = HeapThreadCache::InSlot(kSlot);
        if (!m_Map.RememberLeaf(p, cache->leafKey, cache->leaf))
            return false;
        left = size == kUnknownSize ? TryKeep<false>(p, size) : TryKeep<true>(p, size);
    }
    switch (left)
    {
    case FreeLeft::Nothing:
        return true;
    case FreeLeft::OtherLeaf:
        break;
    case FreeLeft::Unsized:
    {
        HeapThreadCache* cache = HeapThreadCache::InSlot(kSlot);
        const size_t keptClass = ClassHeldBy(malloc_usable_size(p));
        if (keptClass >= kClassCount || cache->room[keptClass] == 0)
            return DeallocateSlowly(p);
        Keep(*cache, keptClass, p);
        return true;
    }
    case FreeLeft::Live:
        return DeallocateSlowly(p);
    case FreeLeft::Unproven:
        return Contains(p) && DeallocateSlowly(p);
    case FreeLeft::Foreign:
        break;
    }
    return false;
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    DeallocateIfOwned(p);
}

bool IphoneNewLabelAllocator::Contains(const void* p) const
{
    return m_Map.Contains(p) && (!m_KeepFreedBlocks || ((const uintptr_t*)p)[1] != Tag(p));
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* p) const
{
    return Contains(p) ? malloc_usable_size(const_cast<void*>(p)) : 0;
}

int IphoneNewLabelAllocator::GetKeptCount() const
{
    HeapThreadCache* cache = HeapThreadCache::Find(this);
    int kept = 0;
    if (cache)
        for (size_t c = 0; c < kClassCount; ++c)
            kept += Depth(c) - cache->room[c];
    return kept;
}
