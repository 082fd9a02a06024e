#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <utility>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize,
                                               std::string path)
    : m_Length(length), m_BlockSize(std::max<size_t>(blockSize, 4)), m_Path(std::move(path))
{
    const size_t count = (length + m_BlockSize - 1) / m_BlockSize;
    m_Blocks.assign(blocks, blocks + count);
}

void MemoryCacherReadBlocks::DirectRead(void* destination, size_t position, size_t size)
{
    ReadThroughCacheBlocks(*this, destination, position, size);
}

void MemoryCacherReadBlocks::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end)
{
    if (index >= m_Blocks.size())
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[index];
    *end = *begin + std::min(m_BlockSize, m_Length - index * m_BlockSize);
}
