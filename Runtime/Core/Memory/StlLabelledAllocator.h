/*
 * Routes a container's storage through AllocateWithLabel and FreeWithLabel, with the label fixed
 * in the type. Instances hold no state, so one can free what another, even one rebound to a
 * different element type, allocated.
 */
#pragma once

#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstddef>
#include <limits>
#include <new>

// Lets standard containers allocate under a fixed memory label (alignment 16). Throws
// std::bad_alloc when memory runs out, as containers expect.
template <class T, MemoryLabel Label> class StlLabelledAllocator
{
  public:
    typedef T value_type;
    // Spelled out because allocator_traits can rebind by itself only templates whose parameters
    // are all types, and Label is a value.
    template <class U> struct rebind
    {
        typedef StlLabelledAllocator<U, Label> other;
    };

    StlLabelledAllocator() noexcept = default;
    template <class U> StlLabelledAllocator(const StlLabelledAllocator<U, Label>&) noexcept {}

    T* allocate(size_t n)
    {
        // Keeps the product below from wrapping: with an 8-byte T, n = 2^61 would ask for 0 bytes.
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        const int alignment = alignof(T) > 16 ? (int)alignof(T) : 16;
        void* p = AllocateWithLabel(n * sizeof(T), alignment, Label, kAllocateOptionNone, "", __LINE__);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, size_t) noexcept { FreeWithLabel(p, Label); }

    template <class U> bool operator==(const StlLabelledAllocator<U, Label>&) const noexcept { return true; }
    template <class U> bool operator!=(const StlLabelledAllocator<U, Label>&) const noexcept { return false; }
};
