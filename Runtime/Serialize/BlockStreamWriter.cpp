/*
 * Copies bytes into one locked block of a cache writer at a time. Init locks block 0, writes that
 * fill or overrun the window go through WriteAcrossBlocks, and CompleteWriting unlocks and reports
 * the size. A stream destroyed while still holding a block unlocks it, so the writer must still
 * live then.
 */
#include "Runtime/Serialize/BlockStreamWriter.h"

#include <algorithm>

BlockStreamWriter::~BlockStreamWriter()
{
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(m_BlockIndex);
}

void BlockStreamWriter::LockBlock(size_t index)
{
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(m_BlockIndex);
    m_WindowBegin = nullptr;
    m_WindowEnd = nullptr;
    m_Writer->LockCacheBlock(index, &m_WindowBegin, &m_WindowEnd);
    m_BlockIndex = index;
    m_BlockLocked = true;
    m_Cursor = m_WindowBegin;
}

void BlockStreamWriter::Init(CacheWriterBase& writer)
{
    // Must run before m_Writer changes: the held block belongs to the old writer.
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(m_BlockIndex);
    m_BlockLocked = false;
    m_Writer = &writer;
    m_BlockSize = std::max<size_t>(writer.GetCacheSize(), 1);
    LockBlock(0);
}

void BlockStreamWriter::WriteAcrossBlocks(const uint8_t* source, size_t size)
{
    while (size != 0)
    {
        // Moves on only while bytes remain, so a write ending exactly at a block's end locks no
        // further block.
        if (m_Cursor == m_WindowEnd)
            LockBlock(m_BlockIndex + 1);
        const size_t piece = std::min(size, static_cast<size_t>(m_WindowEnd - m_Cursor));
        std::memcpy(m_Cursor, source, piece);
        m_Cursor += piece;
        source += piece;
        size -= piece;
    }
}

void BlockStreamWriter::Align()
{
    static const uint8_t kZeros[4] = {0, 0, 0, 0};
    // Offset 6 gives 2 bytes of padding; at offset 8 the outer mask turns 4 into 0.
    const size_t padding = (4 - (static_cast<size_t>(m_Cursor - m_WindowBegin) & 3)) & 3;
    if (padding != 0)
        Write(kZeros, padding);
}

bool BlockStreamWriter::CompleteWriting()
{
    const size_t position = GetPosition();
    if (m_BlockLocked)
        m_Writer->UnlockCacheBlock(m_BlockIndex);
    m_BlockLocked = false;
    return m_Writer->CompleteWriting(position);
}
