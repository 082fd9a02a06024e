#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"

// A last-in, first-out allocator over one block taken at construction. Each allocation is a
// pointer bump with a three-word header below it; when the block is full, the request becomes an
// overflow block from the memory manager under label TempOverflow. Freeing a block that is not
// the top only marks it; it is reclaimed once everything above it is gone. Owned by one thread,
// no lock.
//
//   p - 3W: size << 1 | freed    p - 2W: the allocation below (or null)    p - W: chunk start
class StackAllocator final : public BaseAllocator
{
  public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) const override;
    size_t GetBlockSize(const void* p) const override;

    const void* GetTop() const { return m_Top; }
    bool IsInBlock(const void* p) const { return p >= m_Block && p < m_Block + m_BlockSize; }

  private:
    struct Header
    {
        size_t sizeAndFreed;
        void* prev;
        char* chunk;
    };
    static Header* HeaderOf(const void* p) { return (Header*)((const char*)p - sizeof(Header)); }
    static size_t HeaderBytes(size_t alignment)
    {
        return (alignment + sizeof(Header) - 1) & ~(alignment - 1);
    }
    void Pop();

    char* m_Block;
    size_t m_BlockSize;
    void* m_Top = nullptr;
};
