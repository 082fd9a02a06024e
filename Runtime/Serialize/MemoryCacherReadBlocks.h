#pragma once

#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A reader over memory the caller already holds, as an array of equal-size blocks (the last
// may be shorter). Nothing is copied but the block pointers; the memory must outlive the
// reader. Locking does nothing: streams read the blocks as resident. The path only names the
// memory in messages.
class MemoryCacherReadBlocks : public CacheReaderBase
{
  public:
    MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize,
                           std::string path = "none");
    // The resident view points into the block list.
    MemoryCacherReadBlocks(const MemoryCacherReadBlocks&) = delete;
    MemoryCacherReadBlocks& operator=(const MemoryCacherReadBlocks&) = delete;

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_Length; }
    const uint8_t* GetAddressOfMemory() override { return m_Blocks.empty() ? nullptr : m_Blocks[0]; }

  private:
    std::vector<uint8_t*> m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
    std::string m_Path;
};
