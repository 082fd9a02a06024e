#pragma once

// A cache writer over separately allocated 256-byte blocks, so a copy never needs one large
// contiguous buffer. The blocks are read back through a block reader over GetBlocks().
// Single-threaded.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabel.h"
#include "Runtime/Serialize/CacheWriterBase.h"

#include <cstddef>
#include <cstdint>
#include <string>

class BlockMemoryCacheWriter : public CacheWriterBase
{
  public:
    static constexpr size_t kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    // Keeps the length and the blocks that hold it (length / 256 + 1), freeing the rest.
    bool CompleteWriting(size_t finalSize) override;
    // Grows the block list to hold block `index`.
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override { --m_LockCount; }
    size_t GetCacheSize() const override { return kBlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_FileLength; }

    uint8_t* const* GetBlocks() const { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

  private:
    void ResizeBlocks(size_t count);

    MemoryLabel m_Label;
    size_t m_FileLength = 0;
    int m_LockCount = 0;
    dynamic_array<uint8_t*> m_Blocks;
    std::string m_Path = "MemoryStream";
};
