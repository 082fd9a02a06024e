/*
 * Gives readers a logged null for contiguous access and a copy routine that works through block
 * locks alone, zeroing whatever the blocks cannot supply.
 */
#include "Runtime/Serialize/CacheReaderBase.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>
#include <cstring>

const uint8_t* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void ReadThroughCacheBlocks(CacheReaderBase& reader, void* destination, size_t position, size_t size)
{
    if (size == 0)
        return;
    const size_t blockSize = reader.GetCacheSize();
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t first = position / blockSize;
    // The last byte's block, not the end's; size 0 would wrap here, hence the early return. With
    // 8-byte blocks, position 6 and size 5 touch blocks 0 and 1, giving 2 and then 3 bytes.
    const size_t last = (position + size - 1) / blockSize;
    for (size_t block = first; block <= last; ++block)
    {
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        reader.LockCacheBlock(block, &begin, &end);
        const size_t blockStart = block * blockSize;
        const size_t from = std::max(position, blockStart);
        const size_t wanted = std::min(position + size, blockStart + blockSize);
        // An empty block puts this at the block's start, which may lie below from; the max below
        // keeps the zero fill inside this block's share.
        const size_t to = std::min(wanted, blockStart + static_cast<size_t>(end - begin));
        if (to > from)
            std::memcpy(out + (from - position), begin + (from - blockStart), to - from);
        // A block shorter than asked (past the end) leaves zeros, never stale bytes.
        if (wanted > std::max(from, to))
            std::memset(out + (std::max(from, to) - position), 0, wanted - std::max(from, to));
        reader.UnlockCacheBlock(block);
    }
}
