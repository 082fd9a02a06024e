/*
 * Carves bubbles into equal blocks and links the free ones through their own first word, so no
 * side table is needed. Allocate pops the list head and adds a bubble only when the list is empty;
 * Deallocate pushes, so the block freed last is handed out next. Registered pools sit in a
 * process-wide list, made by the start-up initialiser or by an earlier registration, and the
 * cleanup destroys the pools before the list.
 */
#include "Runtime/Core/Memory/FixedBlockPool.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"

#include <cstdio>

namespace
{
// Rounds up to a multiple of the pointer size; the mask works because that size is a power of two.
// With 8-byte pointers, 20 gives (20 + 7) & ~7 = 24, and 3 gives 8.
size_t BlockSizeFor(size_t requested)
{
    const size_t word = sizeof(void*);
    return requested < word ? word : (requested + word - 1) & ~(word - 1);
}

dynamic_array<FixedBlockPool*>* s_Registry = nullptr;

void CreateRegistry()
{
    if (!s_Registry)
        s_Registry =
            new (AllocateWithLabel(sizeof(dynamic_array<FixedBlockPool*>), 16, MemoryLabel::PoolAlloc))
                dynamic_array<FixedBlockPool*>(MemoryLabel::PoolAlloc);
}

void DestroyRegistry()
{
    if (!s_Registry)
        return;
    for (FixedBlockPool* pool : *s_Registry)
    {
        // The destructor is called by hand because the memory is returned by label, not by delete.
        // It must come first, as it reads the pool's bubble list.
        pool->~FixedBlockPool();
        FreeWithLabel(pool, MemoryLabel::PoolAlloc);
    }
    s_Registry->~dynamic_array();
    FreeWithLabel(s_Registry, MemoryLabel::PoolAlloc);
    s_Registry = nullptr;
}

struct RegistryRegistration
{
    RegistryRegistration() { RegisterInitAndCleanup(CreateRegistry, DestroyRegistry, 0); }
} s_RegistryRegistration;
} // namespace

// m_BlocksPerBubble divides by m_BlockSize, so m_BlockSize must stay declared before it. The
// division drops the remainder: a 100-byte bubble with 24-byte blocks holds 4 and leaves 4 bytes
// unused.
FixedBlockPool::FixedBlockPool(const char*, size_t blockSize, size_t bubbleSize, MemoryLabel label)
    : m_BlockSize(BlockSizeFor(blockSize)), m_BubbleSize(bubbleSize),
      m_BlocksPerBubble(bubbleSize / m_BlockSize), m_Bubbles(label), m_Label(label)
{
}

FixedBlockPool::~FixedBlockPool()
{
    Reset();
}

bool FixedBlockPool::AddBubble()
{
    // A bubble smaller than one block would make the count minus 1 below wrap around.
    if (m_BlocksPerBubble == 0)
        return false;
    char* bubble = (char*)AllocateWithLabel(m_BubbleSize, 16, m_Label, kAllocateOptionNone, "", __LINE__);
    if (!bubble)
        return false;
    m_Bubbles.push_back(bubble);
    // Thread the blocks: each points at the next, the last at the old head.
    for (size_t i = 0; i + 1 < m_BlocksPerBubble; ++i)
        *(void**)(bubble + i * m_BlockSize) = bubble + (i + 1) * m_BlockSize;
    *(void**)(bubble + (m_BlocksPerBubble - 1) * m_BlockSize) = m_FreeList;
    m_FreeList = bubble;
    return true;
}

void* FixedBlockPool::Allocate(size_t size)
{
    if (size > m_BlockSize)
    {
        char message[128];
        snprintf(message, sizeof(message),
                 "requested larger amount than block size! requested: %d, blocksize: %d", (int)size,
                 (int)m_BlockSize);
        ReportLogMessage(message, 0, "", __LINE__, kLogModeError, 0, 0);
        return nullptr;
    }
    if (!m_FreeList && (!m_AllowGrow || !AddBubble()))
    {
        ReportLogMessage("out of memory!", 0, "", __LINE__, kLogModeError, 0, 0);
        return nullptr;
    }
    void* block = m_FreeList;
    // The link must be read before the caller gets the block and writes over it.
    m_FreeList = *(void**)block;
    return block;
}

void FixedBlockPool::Deallocate(void* block)
{
    if (!block)
        return;
    *(void**)block = m_FreeList;
    m_FreeList = block;
}

void FixedBlockPool::Reset()
{
    for (void* bubble : m_Bubbles)
        FreeWithLabel(bubble, m_Label);
    m_Bubbles.clear_dealloc();
    // The list ran through the bubbles just freed; keeping its head would make the next Allocate
    // read released memory.
    m_FreeList = nullptr;
}

void RegisterFixedBlockPool(FixedBlockPool* pool)
{
    // A pool registered before the start-up initialisers ran still gets its cleanup.
    CreateRegistry();
    s_Registry->push_back(pool);
}
