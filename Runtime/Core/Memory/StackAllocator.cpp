/*
 * Hands out and takes back blocks in stack order, from one preallocated block while it has room
 * and from the memory manager after that. The headers chain the blocks from m_Top downward.
 * Nothing is carved from the block while an overflow block is on top, so overflow blocks sit above
 * the in-block ones in that chain, and the searches can stop at the first in-block entry.
 */
#include "Runtime/Core/Memory/StackAllocator.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstdint>
#include <cstring>

namespace
{
// Header words must be word aligned, whatever the caller asks for.
size_t StackBlockAlignment(int alignment)
{
    size_t a = alignment < (int)sizeof(void*) ? sizeof(void*) : (size_t)alignment;
    // The masks below need a power of two, so others are rounded up: 24 has 59 leading zeros and
    // becomes 1 << 5 = 32.
    if (a & (a - 1))
        a = size_t(1) << (64 - __builtin_clzl(a));
    return a;
}

char* AlignStackPointer(char* p, size_t a)
{
    return (char*)(((uintptr_t)p + a - 1) & ~(uintptr_t)(a - 1));
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block((char*)LowLevelAllocator::Malloc(blockSize)),
      m_BlockSize(m_Block ? blockSize : 0)
{
    m_ReservedBytes = m_BlockSize;
}

StackAllocator::~StackAllocator()
{
    // Pop reads headers inside the block, so this comes before the block is freed.
    while (m_Top)
        Pop();
    LowLevelAllocator::Free(m_Block);
}

void* StackAllocator::Allocate(size_t size, int alignment)
{
    if (alignment <= 16)
        if (void* p = AllocateInBlock16(size))
            return p;
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    const size_t align = StackBlockAlignment(alignment);
    const size_t headerBytes = HeaderBytes(align);
    // Header plus contents, rounded up to the alignment: size 100 at 32 gives 32 + 100 = 132,
    // hence 160.
    const size_t total = (size + align + headerBytes - 1) & ~(align - 1);

    // After an overflow block everything overflows until it is freed.
    char* start = nullptr;
    if (!m_Top)
        start = m_Block;
    else if (IsInBlock(m_Top))
        start = (char*)m_Top + (HeaderOf(m_Top)->sizeAndFreed >> 1);

    char* chunk = nullptr;
    if (start)
    {
        start = AlignStackPointer(start, align);
        char* end = m_Block + m_BlockSize;
        // Alignment can push start past end, so that is tested before the unsigned subtraction.
        // The strict < keeps even a zero-size block's pointer below the end, where IsInBlock
        // accepts it.
        if (start >= m_Block && start < end && total < (size_t)(end - start))
            chunk = start;
    }
    if (!chunk)
    {
        chunk = (char*)AllocateWithLabel(total, (int)align, MemoryLabel::TempOverflow, 0, __FILE__, __LINE__);
        if (!chunk)
            return nullptr;
    }

    return Push(chunk, headerBytes, size);
}

void StackAllocator::Pop()
{
    Header* h = HeaderOf(m_Top);
    // Read before the chunk is freed, because the header lies inside it.
    char* chunk = h->chunk;
    RemoveLiveBlock(h->sizeAndFreed >> 1, sizeof(Header));
    m_Top = h->prev;
    if (!IsInBlock(chunk))
        FreeWithLabel(chunk, MemoryLabel::TempOverflow);
}

void StackAllocator::Deallocate(void* p)
{
    if (!p)
        return;
    if (FreeTopInBlock(p))
        return;
    if (p != m_Top)
    {
        // With A, B and C stacked, freeing B only marks it; freeing C then pops C and, in the loop
        // below, B.
        HeaderOf(p)->sizeAndFreed |= 1;
        return;
    }
    Pop();
    while (m_Top && (HeaderOf(m_Top)->sizeAndFreed & 1))
        Pop();
}

void* StackAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    const size_t align = StackBlockAlignment(alignment);
    Header* h = HeaderOf(p);
    const size_t oldSize = h->sizeAndFreed >> 1;
    const size_t freed = h->sizeAndFreed & 1;
    const size_t keep = oldSize < size ? oldSize : size;

    if (IsInBlock(p))
    {
        const bool aligned = ((uintptr_t)p & (align - 1)) == 0;
        // The top block may grow to the end of the block; a lower one has the next header above it
        // and must stay within its recorded size.
        const bool fits = p == m_Top ? size <= (size_t)(m_Block + m_BlockSize - (char*)p) : size <= oldSize;
        if (aligned && fits)
        {
            h->sizeAndFreed = (size << 1) | freed;
            RemoveLiveBlock(oldSize, 0);
            AddLiveBlock(size, 0);
            return p;
        }
    }
    else if ((size_t)((char*)p - h->chunk) == HeaderBytes(align))
    {
        // An overflow block: grow it on the heap and relink whoever points at it.
        Header* linker = nullptr;
        if (p != m_Top)
        {
            for (void* e = m_Top; e && !IsInBlock(e); e = HeaderOf(e)->prev)
            {
                if (HeaderOf(e)->prev == p)
                {
                    linker = HeaderOf(e);
                    break;
                }
            }
            if (!linker)
            {
                ReportLogMessage("Allocation no found in temp allocation list", 0, "", __LINE__, 0x8011, 0,
                                 0);
                return nullptr;
            }
        }
        const size_t headerBytes = HeaderBytes(align);
        const size_t total = (size + align + headerBytes - 1) & ~(align - 1);
        // Moves header and contents together; the contents land at the new pointer because the
        // header distance is unchanged. h may dangle afterwards, so oldSize and freed were read
        // earlier.
        char* chunk = (char*)ReallocateWithLabel(h->chunk, total, (int)align, MemoryLabel::TempOverflow, 0,
                                                 __FILE__, __LINE__);
        if (!chunk)
            return nullptr;
        char* moved = chunk + headerBytes;
        Header* nh = HeaderOf(moved);
        nh->sizeAndFreed = (size << 1) | freed;
        nh->chunk = chunk;
        if (linker)
            linker->prev = moved;
        else
            m_Top = moved;
        RemoveLiveBlock(oldSize, 0);
        AddLiveBlock(size, 0);
        return moved;
    }

    // The new block goes on top first, so p is then only marked, and its space returns once the
    // new block is gone.
    void* moved = Allocate(size, alignment);
    if (!moved)
        return nullptr;
    memcpy(moved, p, keep);
    Deallocate(p);
    return moved;
}

bool StackAllocator::Contains(const void* p) const
{
    if (!p || !m_Top)
        return false;
    // Any address inside the block counts, but an overflow block only by its exact pointer.
    if (p == m_Top || IsInBlock(p))
        return true;
    for (const void* e = m_Top; e && !IsInBlock(e); e = HeaderOf(e)->prev)
        if (e == p)
            return true;
    return false;
}

size_t StackAllocator::GetBlockSize(const void* p) const
{
    return HeaderOf(p)->sizeAndFreed >> 1;
}
