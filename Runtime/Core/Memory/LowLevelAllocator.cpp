/*
 * Hands out system-heap blocks shifted kPrefix bytes past their raw start, where the size is
 * stored; Realloc and Free step back by the same amount, so they accept only pointers obtained
 * here.
 */
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include "Runtime/Core/Memory/Internal/HugePageAdvice.h"
#include "Runtime/Core/Memory/Internal/LargeBlockCache.h"

#include <cstdint>
#include <cstdlib>

void* LowLevelAllocator::Malloc(size_t n)
{
    // For n = SIZE_MAX - 15 the sum n + kPrefix would wrap to 0 and yield a tiny block.
    if (n > SIZE_MAX - kPrefix)
        return nullptr;
    // A block freed earlier keeps its pages: no fault per page of fresh memory.
    size_t capacity = 0;
    char* raw = (char*)LargeBlockCache::Take(n + kPrefix, capacity);
    if (!raw)
    {
        raw = (char*)malloc(n + kPrefix);
        AdviseHugePages(raw, n + kPrefix);
    }
    if (!raw)
        return nullptr;
    *(size_t*)raw = n;
    return raw + kPrefix;
}

void* LowLevelAllocator::Calloc(size_t n, size_t m)
{
    // Dividing tests the product without computing it; m == 0 skips the division and gives a block
    // of size 0.
    if (m != 0 && n > (SIZE_MAX - kPrefix) / m)
        return nullptr;
    char* raw = (char*)calloc(1, n * m + kPrefix);
    if (!raw)
        return nullptr;
    *(size_t*)raw = n * m;
    return raw + kPrefix;
}

void* LowLevelAllocator::Realloc(void* p, size_t n)
{
    if (!p)
        return Malloc(n);
    if (n > SIZE_MAX - kPrefix)
        return nullptr;
    char* raw = (char*)realloc((char*)p - kPrefix, n + kPrefix);
    if (!raw)
        return nullptr;
    *(size_t*)raw = n;
    return raw + kPrefix;
}

void LowLevelAllocator::Free(void* p)
{
    if (!p)
        return;
    char* raw = (char*)p - kPrefix;
    // Keep is offered the raw length, 116 bytes for a request of 100; free runs only when it
    // declines.
    if (!LargeBlockCache::Keep(raw, GetSize(p) + kPrefix))
        free(raw);
}

void LowLevelAllocator::ReleaseCachedBlocks()
{
    LargeBlockCache::ReleaseAll();
}
