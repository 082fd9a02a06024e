#pragma once

// A standard-container allocator that takes single nodes from one fixed-block pool per node
// type (created on first use and handed to the pool registry, which frees it at exit). Arrays
// of more than one element come from the heap under the same label. Main thread only.

#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstddef>
#include <new>

template <class T> class PoolNodeAllocator
{
  public:
    typedef T value_type;
    static constexpr size_t kBubbleSize = 0x8000;
    static constexpr MemoryLabel kLabel = MemoryLabel::PoolAlloc;

    PoolNodeAllocator() noexcept = default;
    template <class U> PoolNodeAllocator(const PoolNodeAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        void* p = nullptr;
        if (n == 1 && alignof(T) <= sizeof(void*))
            p = GetPool().Allocate(sizeof(T));
        else
            p = AllocateWithLabel(n * sizeof(T), alignof(T) > 16 ? (int)alignof(T) : 16, kLabel);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, size_t n) noexcept
    {
        if (n == 1 && alignof(T) <= sizeof(void*))
            GetPool().Deallocate(p);
        else
            FreeWithLabel(p, kLabel);
    }

    template <class U> bool operator==(const PoolNodeAllocator<U>&) const noexcept { return true; }

  private:
    static FixedBlockPool& GetPool()
    {
        static FixedBlockPool* s_Pool = nullptr;
        if (!s_Pool)
        {
            void* memory = AllocateWithLabel(sizeof(FixedBlockPool), 16, MemoryLabel::PoolAlloc);
            if (!memory)
                throw std::bad_alloc();
            s_Pool = new (memory) FixedBlockPool("mempoolalloc", sizeof(T), kBubbleSize, kLabel);
            RegisterFixedBlockPool(s_Pool);
        }
        return *s_Pool;
    }
};
