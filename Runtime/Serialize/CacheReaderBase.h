#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file or a memory range seen as equal-size blocks that are locked, used and unlocked.
// Single-threaded: one owner, used under the persistent manager's main lock.
class CacheReaderBase
{
  public:
    virtual ~CacheReaderBase() = default;

    // Copies bytes past the block cache. position + size must lie within the length.
    virtual void DirectRead(void* destination, size_t position, size_t size) = 0;
    // Makes block `index` resident and returns its usable bytes: [begin, end) holds
    // min(block size, length - index * block size) bytes; both are null (or equal) for a
    // block at or past the end.
    virtual void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) = 0;
    virtual void UnlockCacheBlock(size_t index) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual const std::string& GetPathName() const = 0;
    virtual size_t GetFileLength() const = 0;
    // Start of the data when it is one contiguous memory range; otherwise logs and returns null.
    virtual const uint8_t* GetAddressOfMemory();
};

// Copies [position, position + size) by locking each block it touches in turn.
void ReadThroughCacheBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t size);
