#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabel.h"

#include <cstddef>

// Equal-size blocks carved from larger bubbles allocated under a label. Allocation and release
// are a free-list pop and push; bubbles go back only on Reset or destruction. No lock: each pool
// is used from one thread at a time.
class FixedBlockPool
{
  public:
    // Blocks are at least one pointer and a multiple of it (free blocks hold the list link).
    // The name is not kept.
    FixedBlockPool(const char* name, size_t blockSize, size_t bubbleSize, MemoryLabel label);
    ~FixedBlockPool();
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // Null, with a message, when size exceeds the block size or no bubble can be had.
    void* Allocate(size_t size);
    void* Allocate() { return Allocate(m_BlockSize); }
    // Null is ignored.
    void Deallocate(void* block);
    // Frees every bubble; every block handed out becomes invalid.
    void Reset();

    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }

  private:
    bool AddBubble();

    size_t m_BlockSize;
    size_t m_BubbleSize;
    size_t m_BlocksPerBubble;
    dynamic_array<void*> m_Bubbles;
    void* m_FreeList = nullptr;
    bool m_AllowGrow = true;
    MemoryLabel m_Label;
};

// Adds a pool (allocated under label PoolAlloc) to the registry whose pools are destroyed and
// freed at exit by the registered cleanups.
void RegisterFixedBlockPool(FixedBlockPool* pool);
