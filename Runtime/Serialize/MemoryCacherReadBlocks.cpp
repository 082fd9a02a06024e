/*
 * Reads from separately allocated blocks by indexing a list of their pointers.
 */
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <utility>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize,
                                               std::string path)
    : m_Length(length), m_BlockSize(std::max<size_t>(blockSize, 4)), m_Path(std::move(path))
{
    // Rounds up so a shorter last block counts: 1000 bytes in blocks of 256 give 4. The minimum
    // block size of 4 also rules out division by zero.
    const size_t count = (length + m_BlockSize - 1) / m_BlockSize;
    m_Blocks.assign(blocks, blocks + count);
    // The view points into m_Blocks, so it is set after the list is filled.
    if (!m_Blocks.empty())
        m_Resident = {m_Blocks.data(), m_Blocks.size(), m_BlockSize, m_Length};
}

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size)
{
    ReadThroughCacheBlocks(*this, destination, position, size);
}

void MemoryCacherReadBlocks::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end)
{
    m_Resident.Get(index, begin, end);
}
