#pragma once
// Where the kit's memory comes from: the callbacks of Memory_Initialize, else the C heap. Every
// allocation carries its MemoryType, which the free and reallocate calls repeat.

#include "Platform/AudioKit/AudioKit.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace AudioKit
{
void* KitAllocate(size_t size, uint32_t type);
void* KitReallocate(void* pointer, size_t size, uint32_t type);
void KitFree(void* pointer, uint32_t type);

// Null when memory ran out.
template <class T, class... Args> T* KitNew(uint32_t type, Args&&... args)
{
    void* storage = KitAllocate(sizeof(T), type);
    return storage != nullptr ? new (storage) T(std::forward<Args>(args)...) : nullptr;
}

template <class T> void KitDelete(T* object, uint32_t type)
{
    if (object == nullptr)
        return;
    object->~T();
    KitFree(object, type);
}

template <class T, uint32_t Type = kMemoryNormal> struct KitAllocator
{
    typedef T value_type;
    template <class U> struct rebind
    {
        typedef KitAllocator<U, Type> other;
    };
    KitAllocator() noexcept = default;
    template <class U> KitAllocator(const KitAllocator<U, Type>&) noexcept {}

    T* allocate(size_t count)
    {
        void* storage = KitAllocate(count * sizeof(T), Type);
        if (storage == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(storage);
    }
    void deallocate(T* pointer, size_t) noexcept { KitFree(pointer, Type); }
    template <class U> bool operator==(const KitAllocator<U, Type>&) const noexcept { return true; }
    template <class U> bool operator!=(const KitAllocator<U, Type>&) const noexcept { return false; }
};

template <class T, uint32_t Type = kMemoryNormal> using KitVector = std::vector<T, KitAllocator<T, Type>>;
} // namespace AudioKit
