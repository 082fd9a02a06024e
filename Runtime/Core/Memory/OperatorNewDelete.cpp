// The global operator new and delete of every program linked with the engine: label NewDelete,
// through the memory manager, which works before main and after the allocators are torn down.

#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/Internal/OperatorNewDeleteLink.h"

#include <new>

namespace
{
// Everything but a kept block: a block from the system heap, or the manager's path, which
// serves the other alignments and reports a failure.
[[gnu::noinline]] void* AllocateNewDeleteSlowly(size_t size, size_t alignment, const char* file)
{
    if (size == 0)
        size = 4;
    // Label NewDelete goes to this allocator while the manager is active, so it is asked
    // straight.
    if (alignment <= 16)
        if (IphoneNewLabelAllocator* newDelete = EngineMemoryManager::GetProcessNewDeleteAllocator())
            if (void* p = newDelete->Allocate(size, 16))
            {
                EngineMemoryManager::CountHeapAllocation();
                return p;
            }
    return GetMemoryManager().Allocate(size, (int)alignment, MemoryLabel::NewDelete, kAllocateOptionNone,
                                       file, 0);
}

// A throwing new never returns null: containers would dereference it.
[[gnu::noinline]] void* NewSlowlyOrThrow(size_t size, size_t alignment, const char* file)
{
    void* p = AllocateNewDeleteSlowly(size, alignment, file);
    if (!p)
        throw std::bad_alloc();
    return p;
}

// The kept block of the calling thread, inline; a call (Slowly) only past it.
template <void* (*Slowly)(size_t, size_t, const char*)>
[[gnu::always_inline]] inline void* AllocateNewDelete(size_t size, size_t alignment, const char* file)
{
    if (alignment <= 16)
        if (IphoneNewLabelAllocator* newDelete = EngineMemoryManager::GetProcessNewDeleteAllocator())
            if (void* p = newDelete->AllocateKept(size))
            {
                EngineMemoryManager::CountHeapAllocation();
                return p;
            }
    return Slowly(size, alignment, file);
}

[[gnu::always_inline]] inline void* NewOrThrow(size_t size, size_t alignment, const char* file)
{
    return AllocateNewDelete<NewSlowlyOrThrow>(size, alignment, file);
}

[[gnu::always_inline]] inline void* AllocateNewDelete(size_t size, size_t alignment, const char* file)
{
    return AllocateNewDelete<AllocateNewDeleteSlowly>(size, alignment, file);
}

// What the inline part left: blocks of the system heap, from before start-up, of another
// allocator, or of none. The manager finds the owner of one not this allocator's, or reports
// the pointer.
[[gnu::noinline]] void FreeNewDeleteSlowly(void* p, size_t size, IphoneNewLabelAllocator* newDelete,
                                           IphoneNewLabelAllocator::FreeLeft left) noexcept
{
    if (newDelete && newDelete->FinishFree(p, size, left))
        return;
    GetMemoryManager().Deallocate(p, MemoryLabel::NewDelete);
}

// size as asked for (kSized: a sized delete names the block's class without asking the system
// heap), or kUnknownSize. The membership proof and the keeping of a small block stay inline.
template <bool kSized> [[gnu::always_inline]] inline void FreeNewDelete(void* p, size_t size) noexcept
{
    if (!p)
        return;
    IphoneNewLabelAllocator* newDelete = EngineMemoryManager::GetProcessNewDeleteAllocator();
    IphoneNewLabelAllocator::FreeLeft left = IphoneNewLabelAllocator::FreeLeft::Foreign;
    if (newDelete &&
        (left = newDelete->TryKeep<kSized>(p, size)) == IphoneNewLabelAllocator::FreeLeft::Nothing)
        return;
    FreeNewDeleteSlowly(p, size, newDelete, left);
}

[[gnu::always_inline]] inline void FreeNewDelete(void* p) noexcept
{
    FreeNewDelete<false>(p, IphoneNewLabelAllocator::kUnknownSize);
}

[[gnu::always_inline]] inline void FreeNewDelete(void* p, size_t size) noexcept
{
    FreeNewDelete<true>(p, size);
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
