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

    // Blocks that all stay in memory where they are and need no locking: a stream reads them
    // directly, without the calls above for every object it is set up for.
    struct ResidentBlocks
    {
        uint8_t* const* blocks = nullptr;
        size_t count = 0;
        size_t blockSize = 1;
        size_t length = 0;
        // ceil(2^64 / blockSize), 0 for sizes outside [2, 2^32): the block index of a position
        // below 2^32 is then the high half of their product, exactly.
        uint64_t reciprocal = 0;

        ResidentBlocks() = default;
        ResidentBlocks(uint8_t* const* blockList, size_t blockCount, size_t size, size_t bytes)
            : blocks(blockList), count(blockCount), blockSize(size), length(bytes),
              reciprocal(size >= 2 && size <= UINT32_MAX ? UINT64_MAX / size + 1 : 0)
        {
        }

        // position / blockSize, without a division for the positions of files under 4 GB.
        size_t BlockIndex(size_t position) const
        {
            if (position <= UINT32_MAX && reciprocal != 0)
                return static_cast<size_t>((static_cast<unsigned __int128>(reciprocal) * position) >> 64);
            return position / blockSize;
        }

        // What LockCacheBlock gives for block index.
        void Get(size_t index, uint8_t** begin, uint8_t** end) const
        {
            if (index >= count)
            {
                *begin = *end = nullptr;
                return;
            }
            *begin = blocks[index];
            const size_t left = length - index * blockSize;
            *end = *begin + (left < blockSize ? left : blockSize);
        }
    };
    // Null unless the reader's blocks are resident.
    const ResidentBlocks* GetResidentBlocks() const
    {
        return m_Resident.blocks != nullptr ? &m_Resident : nullptr;
    }

  protected:
    ResidentBlocks m_Resident;
};

// Copies [position, position + size) by locking each block it touches in turn.
void ReadThroughCacheBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t size);
