#pragma once

#include "Runtime/Core/Memory/BaseAllocator.h"

#include <cstdint>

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

    // The usual calls inlined: a block carved from the stack's own block at alignment 16, or null
    // (then Allocate does the rest); and the top block popped when it lies in the block and the
    // one below is live, or false (then Deallocate does the rest).
    void* AllocateInBlock16(size_t size)
    {
        constexpr size_t kHeaderBytes = 32; // HeaderBytes(16)
        char* start = m_Block;
        if (m_Top)
        {
            // After an overflow block everything overflows until it is freed.
            if (!IsInBlock(m_Top))
                return nullptr;
            start = (char*)m_Top + (HeaderOf(m_Top)->sizeAndFreed >> 1);
        }
        start = (char*)(((uintptr_t)start + 15) & ~uintptr_t(15));
        const size_t total = (size + 16 + kHeaderBytes - 1) & ~size_t(15);
        char* end = m_Block + m_BlockSize;
        if (size > kMaxInBlock || start >= end || total >= (size_t)(end - start))
            return nullptr;
        return Push(start, kHeaderBytes, size);
    }
    bool FreeTopInBlock(const void* p)
    {
        if (p != m_Top || !p)
            return false;
        const Header* h = HeaderOf(p);
        const void* below = h->prev;
        if (!IsInBlock(h->chunk) || (below && (HeaderOf(below)->sizeAndFreed & 1)))
            return false;
        RemoveLiveBlock(h->sizeAndFreed >> 1, sizeof(Header));
        m_Top = const_cast<void*>(below);
        return true;
    }

    const void* GetTop() const { return m_Top; }
    bool IsInBlock(const void* p) const { return p >= m_Block && p < m_Block + m_BlockSize; }

  private:
    // Larger requests take the general path, whose size arithmetic cannot wrap.
    static constexpr size_t kMaxInBlock = size_t(1) << 40;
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
    // Writes the header of a block of size bytes in chunk and makes the block the top.
    void* Push(char* chunk, size_t headerBytes, size_t size)
    {
        char* p = chunk + headerBytes;
        Header* h = HeaderOf(p);
        h->sizeAndFreed = size << 1;
        h->prev = m_Top;
        h->chunk = chunk;
        m_Top = p;
        AddLiveBlock(size, sizeof(Header));
        return p;
    }
    void Pop();

    char* m_Block;
    size_t m_BlockSize;
    void* m_Top = nullptr;
};
