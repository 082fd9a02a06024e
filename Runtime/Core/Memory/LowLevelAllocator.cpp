#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>

void* LowLevelAllocator::Malloc(size_t n)
{
    if (n > SIZE_MAX - kPrefix)
        return nullptr;
    char* raw = (char*)malloc(n + kPrefix);
    if (!raw)
        return nullptr;
    *(size_t*)raw = n;
    return raw + kPrefix;
}

void* LowLevelAllocator::Calloc(size_t n, size_t m)
{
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
    if (p)
        free((char*)p - kPrefix);
}
