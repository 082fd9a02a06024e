#pragma once

#include "Runtime/Core/Files/PlatformFile.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Serialize/CacheReaderBase.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// A file on disk read through a small least-recently-used cache of equal-size blocks. While
// no block is locked at most the given number of blocks stay cached; locking more grows the
// cache until the next unlock. The file's length is measured once, at construction.
class FileCacherRead : public CacheReaderBase
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::File)

    FileCacherRead(const std::string& absolutePath, size_t blockSize, size_t maxCachedBlocks);
    ~FileCacherRead() override;

    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(size_t index) override;
    size_t GetCacheSize() const override { return m_BlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_FileSize; }

    size_t GetCachedBlockCount() const { return m_Blocks.size(); }
    bool IsBlockCached(size_t index) const { return m_Blocks.count(index) != 0; }

  private:
    struct CacheBlock
    {
        dynamic_array<uint8_t> data{MemoryLabel::File};
        size_t lockCount = 0;
        uint64_t lastUse = 0;
    };
    size_t BlockLength(size_t index) const;
    void EvictOne();

    std::map<size_t, CacheBlock> m_Blocks;
    size_t m_BlockSize;
    size_t m_MaxBlocks;
    size_t m_FileSize = 0;
    uint64_t m_UseCounter = 0;
    std::string m_Path;
    PlatformFile m_File;
};
