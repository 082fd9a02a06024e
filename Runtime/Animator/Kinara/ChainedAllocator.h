#pragma once
// A bump allocator over a chain of blocks, for a constant that is built once and freed whole
// (a clip's muscle clip, an avatar's or a controller's constant): a handful of engine
// allocations per asset, one free per block. Deallocate does nothing; Reset frees every block.
//
// A block is one engine allocation of capacity + 27 bytes (label Animation, 16-byte aligned):
// a 16-byte header (next block, data offset, capacity), then the data, which therefore starts
// 16 bytes after the block and on a 16-byte boundary. Main thread or the loading thread of the
// owner; no lock.

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdint>

namespace kinara
{
namespace memory
{
struct ChainedBlock
{
    ChainedBlock* next;
    uint32_t dataOffset;
    uint32_t capacity;

    uint8_t* GetData() { return reinterpret_cast<uint8_t*>(this) + dataOffset; }
};
static_assert(sizeof(ChainedBlock) == 16);

class ChainedAllocator final : public Allocator
{
  public:
    // The bytes one block takes beyond its capacity: its header and slack for aligning the data.
    static constexpr size_t kBlockOverhead = 27;

    explicit ChainedAllocator(size_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    // Room for a blob of bytes in one block of exactly that capacity: the first block of an
    // empty chain, else a new block after the current one. Nothing for 0.
    void Reserve(size_t bytes);
    // Frees every block; the next allocation starts a new chain.
    void Reset();

    size_t GetBlockSize() const { return m_BlockSize; }
    const ChainedBlock* GetHead() const { return m_Head; }
    const ChainedBlock* GetCurrent() const { return m_Current; }
    size_t GetBlockCount() const;

  private:
    ChainedBlock* NewBlock(size_t capacity);
    // False when the chain is empty and its first block cannot be had.
    bool EnsureFirstBlock();
    void Append(ChainedBlock* block);

    ChainedBlock* m_Head = nullptr;
    ChainedBlock* m_Current = nullptr;
    uint8_t* m_Cursor = nullptr;
    size_t m_BlockSize;
};
} // namespace memory
} // namespace kinara
