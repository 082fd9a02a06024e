// The global operator new and delete of every program linked with the engine: label NewDelete,
// through the memory manager, which works before main and after the allocators are torn down.

#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/Internal/OperatorNewDeleteLink.h"

#include <new>

namespace
{
[[gnu::noinline]] void* AllocateNewDeleteSlowly(size_t size, size_t alignment, const char* file)
{
    return GetMemoryManager().Allocate(size, (int)alignment, MemoryLabel::NewDelete, kAllocateOptionNone,
                                       file, 0);
}

void* AllocateNewDelete(size_t size, size_t alignment, const char* file)
{
    if (size == 0)
        size = 4;
    // Label NewDelete goes to this allocator while the manager is active, so it is asked
    // straight; the manager's path serves the rest and reports a failure.
    if (alignment <= 16)
        if (IphoneNewLabelAllocator* newDelete = EngineMemoryManager::GetProcessNewDeleteAllocator())
            if (void* p = newDelete->Allocate(size, 16))
            {
                EngineMemoryManager::CountHeapAllocation();
                return p;
            }
    return AllocateNewDeleteSlowly(size, alignment, file);
}

// A throwing new never returns null: containers would dereference it.
void* NewOrThrow(size_t size, size_t alignment, const char* file)
{
    void* p = AllocateNewDelete(size, alignment, file);
    if (!p)
        throw std::bad_alloc();
    return p;
}

// Blocks from before start-up, of another allocator, or of none: the manager finds the owner or
// reports the pointer.
[[gnu::noinline]] void FreeNewDeleteSlowly(void* p) noexcept
{
    GetMemoryManager().Deallocate(p, MemoryLabel::NewDelete);
}

void FreeNewDelete(void* p) noexcept
{
    if (!p)
        return;
    if (IphoneNewLabelAllocator* newDelete = EngineMemoryManager::GetProcessNewDeleteAllocator())
        if (newDelete->DeallocateIfOwned(p))
            return;
    FreeNewDeleteSlowly(p);
}

// A sized delete names the block's class without asking the system heap.
void FreeNewDelete(void* p, size_t size) noexcept
{
    if (!p)
        return;
    if (IphoneNewLabelAllocator* newDelete = EngineMemoryManager::GetProcessNewDeleteAllocator())
        if (newDelete->DeallocateSizedIfOwned(p, size))
            return;
    FreeNewDeleteSlowly(p);
}

constexpr const char* kNew = "Overloaded New";
constexpr const char* kNewArray = "Overloaded New[]";
} // namespace

void LinkGlobalOperatorNewDelete() {}

void* operator new(size_t size)
{
    return NewOrThrow(size, 16, kNew);
}
void* operator new[](size_t size)
{
    return NewOrThrow(size, 16, kNewArray);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, 16, kNew);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, 16, kNewArray);
}
void* operator new(size_t size, std::align_val_t alignment)
{
    return NewOrThrow(size, (size_t)alignment, kNew);
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return NewOrThrow(size, (size_t)alignment, kNewArray);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, (size_t)alignment, kNew);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateNewDelete(size, (size_t)alignment, kNewArray);
}

void operator delete(void* p) noexcept
{
    FreeNewDelete(p);
}
void operator delete[](void* p) noexcept
{
    FreeNewDelete(p);
}
void operator delete(void* p, size_t size) noexcept
{
    FreeNewDelete(p, size);
}
void operator delete[](void* p, size_t size) noexcept
{
    FreeNewDelete(p, size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    FreeNewDelete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    FreeNewDelete(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    FreeNewDelete(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    FreeNewDelete(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept
{
    FreeNewDelete(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept
{
    FreeNewDelete(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    FreeNewDelete(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    FreeNewDelete(p);
}
