#pragma once

#include "Runtime/Serialize/CacheWriterBase.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The write cursor of the binary write serializer: fills one locked block of a cache writer
// at a time.
class BlockStreamWriter
{
  public:
    BlockStreamWriter() = default;
    ~BlockStreamWriter();
    BlockStreamWriter(const BlockStreamWriter&) = delete;
    BlockStreamWriter& operator=(const BlockStreamWriter&) = delete;

    void Init(CacheWriterBase& writer);

    void Write(const void* source, size_t size)
    {
        if (size < static_cast<size_t>(m_WindowEnd - m_Cursor))
        {
            if (size != 0) // empty arrays pass a null source
                std::memcpy(m_Cursor, source, size);
            m_Cursor += size;
            return;
        }
        WriteAcrossBlocks(static_cast<const uint8_t*>(source), size);
    }
    // Zero bytes up to the next multiple of 4.
    void Align();
    size_t GetPosition() const
    {
        return static_cast<size_t>(m_Cursor - m_WindowBegin) + m_BlockIndex * m_BlockSize;
    }
    // Releases the block and tells the writer the final size.
    bool CompleteWriting();

    CacheWriterBase* GetCacheWriter() const { return m_Writer; }

  private:
    void WriteAcrossBlocks(const uint8_t* source, size_t size);
    void LockBlock(size_t index);

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_WindowBegin = nullptr;
    uint8_t* m_WindowEnd = nullptr;
    size_t m_BlockIndex = 0;
    size_t m_BlockSize = 1;
    bool m_BlockLocked = false;
    CacheWriterBase* m_Writer = nullptr;
};
