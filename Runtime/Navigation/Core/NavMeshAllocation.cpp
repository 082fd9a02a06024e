/*
 * Forwards to the engine allocator under one label and alignment; a request may fail, so callers
 * such as dtIndexPool::grow test for null.
 */
#include "Runtime/Navigation/Core/NavMeshAllocation.h"

#include "Runtime/Core/Memory/MemoryManager.h"

void* navAlloc(size_t size)
{
    return AllocateWithLabel(size, 16, MemoryLabel::Navigation, kAllocateOptionMayFail);
}

void* navRealloc(void* pointer, size_t size)
{
    return ReallocateWithLabel(pointer, size, 16, MemoryLabel::Navigation, kAllocateOptionMayFail);
}

void navFree(void* pointer)
{
    FreeWithLabel(pointer, MemoryLabel::Navigation);
}
