/*
 * Sends the kit's memory requests to the caller's callbacks or to the C heap, and counts the
 * blocks that are out. KitAllocate raises the count and KitFree lowers it. Memory_Initialize will
 * not change the source until the count is zero, because a block has to go back to the source it
 * came from.
 */
#include "Platform/AudioKit/Internal/KitMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace AudioKit
{
namespace
{
std::atomic<MemoryAllocCallback> s_KitAllocCallback{nullptr};
std::atomic<MemoryReallocCallback> s_KitReallocCallback{nullptr};
std::atomic<MemoryFreeCallback> s_KitFreeCallback{nullptr};
// Blocks handed out and not yet freed: the source of memory may not change under them.
std::atomic<int64_t> s_KitLiveAllocations{0};
} // namespace

Result Memory_Initialize(void* pool, int poolLength, MemoryAllocCallback alloc, MemoryReallocCallback realloc,
                         MemoryFreeCallback free, uint32_t typeFlags)
{
    (void)typeFlags;
    // A fixed pool is not offered: the callbacks (or the C heap) serve every request.
    if (pool != nullptr || poolLength != 0)
        return kErrUnsupported;
    // All three, or none.
    if ((alloc == nullptr) != (free == nullptr) || (realloc != nullptr && alloc == nullptr))
        return kErrInvalidParam;
    if (s_KitLiveAllocations.load() != 0)
        return kErrInitialized;
    s_KitAllocCallback.store(alloc);
    s_KitReallocCallback.store(realloc);
    s_KitFreeCallback.store(free);
    return kOK;
}

void* KitAllocate(size_t size, uint32_t type)
{
    // The callbacks take a 32-bit size, so a larger request fails instead of being cut down.
    if (size > UINT32_MAX)
        return nullptr;
    MemoryAllocCallback alloc = s_KitAllocCallback.load();
    void* block = alloc != nullptr ? alloc(static_cast<uint32_t>(size), type) : std::malloc(size);
    if (block != nullptr)
        s_KitLiveAllocations.fetch_add(1);
    return block;
}

void* KitReallocate(void* pointer, size_t size, uint32_t type)
{
    if (pointer == nullptr)
        return KitAllocate(size, type);
    if (size > UINT32_MAX)
        return nullptr;
    // One live block replaces another here, so the count stays as it is.
    if (MemoryReallocCallback realloc = s_KitReallocCallback.load())
        return realloc(pointer, static_cast<uint32_t>(size), type);
    // std::realloc cannot resize a block that came from a callback. The old block stays valid and
    // the caller still owns it.
    if (s_KitAllocCallback.load() != nullptr)
        return nullptr;
    return std::realloc(pointer, size);
}

void KitFree(void* pointer, uint32_t type)
{
    if (pointer == nullptr)
        return;
    s_KitLiveAllocations.fetch_sub(1);
    if (MemoryFreeCallback free = s_KitFreeCallback.load())
    {
        free(pointer, type);
        return;
    }
    std::free(pointer);
}
} // namespace AudioKit
