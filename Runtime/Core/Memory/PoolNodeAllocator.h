#pragma once
// A standard-container allocator that takes single nodes (std::list, std::map, std::multimap)
// from a fixed-block pool; arrays of more than one element, and nodes the pool cannot hold, come
// from the heap under label PoolAlloc. No lock: the container's owner serialises all changes.
//
// Two kinds of pool:
// - the owner's pool, given at construction (PoolNodeAllocator<T>(&pool)); the pool's blocks must
//   hold the container's node and outlive the container;
// - without one, a pool per node type shared by every container of that node type, created on
//   first use and handed to the pool registry, which frees it at exit. Main thread only.

#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstddef>
#include <new>

template <class T> class PoolNodeAllocator
{
  public:
    typedef T value_type;
    static constexpr size_t kSharedPoolBubbleSize = 0x8000;

    PoolNodeAllocator() noexcept = default;
    explicit PoolNodeAllocator(FixedBlockPool* pool) noexcept : m_Pool(pool) {}
    template <class U> PoolNodeAllocator(const PoolNodeAllocator<U>& other) noexcept : m_Pool(other.m_Pool) {}

    T* allocate(size_t count)
    {
        void* memory = nullptr;
        if (FitsBlock(count))
            memory = Pool().Allocate(sizeof(T));
        else
            memory = AllocateWithLabel(count * sizeof(T), alignof(T) > 16 ? (int)alignof(T) : 16,
                                       MemoryLabel::PoolAlloc);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }

    void deallocate(T* pointer, size_t count) noexcept
    {
        if (FitsBlock(count))
            Pool().Deallocate(pointer);
        else
            FreeWithLabel(pointer, MemoryLabel::PoolAlloc);
    }

    template <class U> bool operator==(const PoolNodeAllocator<U>& other) const noexcept
    {
        return m_Pool == other.m_Pool;
    }

    // Whether a request of count elements is served by the pool.
    bool FitsBlock(size_t count) const
    {
        if (count != 1)
            return false;
        // The shared pool's blocks are exactly one node, aligned to a pointer.
        if (m_Pool == nullptr)
            return alignof(T) <= sizeof(void*);
        return sizeof(T) <= m_Pool->GetBlockSize() && alignof(T) <= 16;
    }

    // The owner's pool; null for the shared pool of the node type.
    FixedBlockPool* m_Pool = nullptr;

  private:
    FixedBlockPool& Pool() const { return m_Pool != nullptr ? *m_Pool : SharedPool(); }

    static FixedBlockPool& SharedPool()
    {
        static FixedBlockPool* s_SharedNodePool = nullptr;
        if (s_SharedNodePool == nullptr)
        {
            void* memory = AllocateWithLabel(sizeof(FixedBlockPool), 16, MemoryLabel::PoolAlloc);
            if (memory == nullptr)
                throw std::bad_alloc();
            s_SharedNodePool = new (memory)
                FixedBlockPool("mempoolalloc", sizeof(T), kSharedPoolBubbleSize, MemoryLabel::PoolAlloc);
            RegisterFixedBlockPool(s_SharedNodePool);
        }
        return *s_SharedNodePool;
    }
};
