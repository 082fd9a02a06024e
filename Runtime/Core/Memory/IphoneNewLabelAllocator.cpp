#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"

#include "Runtime/Core/Memory/Internal/AllocationHeader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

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
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator(bool keepFreedBlocks)
    : BaseAllocator("IOS new_delete"), m_KeepFreedBlocks(keepFreedBlocks)
{
}

IphoneNewLabelAllocator::~IphoneNewLabelAllocator() = default;

void* IphoneNewLabelAllocator::AllocateSlowly(size_t size, int alignment)
{
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    void* p = SystemAllocate(size ? size : 1, (size_t)alignment, kSystemAlignment);
    if (!p)
        return nullptr;
    if (!m_Map.Insert(p))
    {
        free(p);
        return nullptr;
    }
    return p;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    if (size == 0)
        size = 1; // realloc would free the block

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
    // meanwhile must find its bit clear. Not ours (freed meanwhile): nothing to move.
    if (!m_Map.Remove(p))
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

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    DeallocateIfOwned(p);
}

bool IphoneNewLabelAllocator::Contains(const void* p) const
{
    return m_Map.Contains(p);
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* p) const
{
    return Contains(p) ? malloc_usable_size(const_cast<void*>(p)) : 0;
}
