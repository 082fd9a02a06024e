#pragma once

#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstddef>
#include <new>

// Lets node containers (std::list, std::map) take their nodes from a FixedBlockPool; anything
// larger than a block comes from label PoolAlloc. The pool has no lock: the container's owner
// serialises all changes.
template <class T> class PooledNodeAllocator
{
  public:
    typedef T value_type;

    explicit PooledNodeAllocator(FixedBlockPool* pool) noexcept : m_Pool(pool) {}
    template <class U>
    PooledNodeAllocator(const PooledNodeAllocator<U>& other) noexcept : m_Pool(other.m_Pool)
    {
    }

    T* allocate(size_t count)
    {
        if (FitsBlock(count))
        {
            void* block = m_Pool->Allocate();
            if (block == nullptr)
                throw std::bad_alloc();
            return static_cast<T*>(block);
        }
        void* memory =
            AllocateWithLabel(count * sizeof(T), alignof(T) > 16 ? alignof(T) : 16, MemoryLabel::PoolAlloc);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }

    void deallocate(T* pointer, size_t count) noexcept
    {
        if (FitsBlock(count))
            m_Pool->Deallocate(pointer);
        else
            FreeWithLabel(pointer, MemoryLabel::PoolAlloc);
    }

    template <class U> bool operator==(const PooledNodeAllocator<U>& other) const noexcept
    {
        return m_Pool == other.m_Pool;
    }

    bool FitsBlock(size_t count) const
    {
        return count == 1 && sizeof(T) <= m_Pool->GetBlockSize() && alignof(T) <= 16;
    }

    FixedBlockPool* m_Pool;
};
