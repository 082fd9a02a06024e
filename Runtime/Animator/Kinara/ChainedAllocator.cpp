/*
 * Hands out memory by moving a cursor through the newest block of a singly linked chain, and opens
 * another block when a request might not fit. Allocation works on m_Current and m_Cursor alone;
 * m_Head is kept to walk the chain for counting and freeing. Pointers stay valid while blocks are
 * added, since no block moves, and all of them die together in Reset.
 */
#include "Runtime/Animator/Kinara/ChainedAllocator.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>

namespace kinara
{
namespace memory
{
namespace
{
constexpr size_t kBlockAlignment = 16;

// The alignment must be a power of two for the mask to work: 0x1009 at 16 becomes 0x1010.
uintptr_t AlignUp(uintptr_t address, size_t alignment)
{
    return (address + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
}
} // namespace

ChainedBlock* ChainedAllocator::NewBlock(size_t capacity)
{
    void* storage = AllocateWithLabel(capacity + kBlockOverhead, kBlockAlignment, MemoryLabel::Animation);
    if (storage == nullptr)
        return nullptr;
    ChainedBlock* block = static_cast<ChainedBlock*>(storage);
    block->next = nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    block->dataOffset = static_cast<uint32_t>(AlignUp(start + sizeof(ChainedBlock), kBlockAlignment) - start);
    block->capacity = static_cast<uint32_t>(capacity);
    return block;
}

void ChainedAllocator::Append(ChainedBlock* block)
{
    if (m_Head == nullptr)
        m_Head = block;
    else
        m_Current->next = block;
    // The rest of the previous block is given up, since the cursor does not go back to it.
    m_Current = block;
    m_Cursor = block->GetData();
}

bool ChainedAllocator::EnsureFirstBlock()
{
    if (m_Head != nullptr)
        return true;
    ChainedBlock* first = NewBlock(m_BlockSize);
    if (first == nullptr)
        return false;
    Append(first);
    return true;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (!EnsureFirstBlock())
        return nullptr;
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Current->GetData()) + m_Current->capacity;
    // Counts the worst padding whatever the cursor's real alignment: 96 bytes at alignment 8 ask
    // for 103, so a block with 100 left is passed over. If NewBlock fails, the chain and cursor
    // stay as they were.
    if (reinterpret_cast<uintptr_t>(m_Cursor) + size + alignment - 1 > end)
    {
        // Data starts 16-aligned: only a wider alignment needs room for its padding.
        const size_t padding = alignment > kBlockAlignment ? alignment - 1 : 0;
        ChainedBlock* block = NewBlock(std::max(m_BlockSize, size + padding));
        if (block == nullptr)
            return nullptr;
        Append(block);
    }
    uint8_t* result = reinterpret_cast<uint8_t*>(AlignUp(reinterpret_cast<uintptr_t>(m_Cursor), alignment));
    m_Cursor = result + size;
    return result;
}

void ChainedAllocator::Reserve(size_t bytes)
{
    if (bytes == 0)
        return;
    if (ChainedBlock* block = NewBlock(bytes))
        Append(block);
}

void ChainedAllocator::Reset()
{
    for (ChainedBlock* block = m_Head; block != nullptr;)
    {
        // Read before the free, as the link lives inside the block.
        ChainedBlock* next = block->next;
        FreeWithLabel(block, MemoryLabel::Animation);
        block = next;
    }
    m_Head = nullptr;
    m_Current = nullptr;
    m_Cursor = nullptr;
}

size_t ChainedAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (const ChainedBlock* block = m_Head; block != nullptr; block = block->next)
        ++count;
    return count;
}
} // namespace memory
} // namespace kinara
