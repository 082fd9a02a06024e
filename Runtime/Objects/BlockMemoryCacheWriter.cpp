/*
 * Stores a stream in 256-byte blocks: locking a block past the end grows the list, and completing
 * the write fits the list to the final length.
 */
#include "Runtime/Objects/BlockMemoryCacheWriter.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <new>

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label) : m_Label(label), m_Blocks(label)
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeWithLabel(m_Blocks.back(), m_Label);
        m_Blocks.pop_back();
    }
    // Growing may move the list of pointers but not the blocks, so ranges handed out by earlier
    // locks stay valid.
    while (m_Blocks.size() < count)
    {
        void* block = AllocateWithLabel(kBlockSize, 16, m_Label);
        if (!block)
            throw std::bad_alloc();
        m_Blocks.push_back(static_cast<uint8_t*>(block));
    }
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t finalSize)
{
    m_FileLength = finalSize;
    // 600 bytes keep 600 / 256 + 1 = 3 blocks; 512 bytes also keep 3, and 0 bytes keep 1.
    ResizeBlocks(finalSize / kBlockSize + 1);
    return true;
}

void BlockMemoryCacheWriter::LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end)
{
    if (index + 1 > m_Blocks.size())
        ResizeBlocks(index + 1);
    ++m_LockCount;
    *begin = m_Blocks[index];
    *end = m_Blocks[index] + kBlockSize;
}
