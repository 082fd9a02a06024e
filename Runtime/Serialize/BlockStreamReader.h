#pragma once

#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The read cursor of the binary read serializer: walks one locked block of a cache reader at
// a time and keeps every read inside [range begin, range end) of the reader. A read that would
// leave the range is logged once; from then on every read yields zeros and the cursor stays.
// Positions are absolute positions in the cache reader.
class BlockStreamReader
{
  public:
    BlockStreamReader() = default;
    ~BlockStreamReader();
    BlockStreamReader(const BlockStreamReader&) = delete;
    BlockStreamReader& operator=(const BlockStreamReader&) = delete;

    // alignBase: where the serialized file starts in the reader (a file inside a download may
    // start at any byte); Align pads to 4 bytes counted from there.
    void InitRead(CacheReaderBase& reader, size_t position, size_t size, size_t alignBase = 0);
    // InitRead again on the reader and align base of the last InitRead, which must still live:
    // a range that starts in the resident block last read takes it without a lookup (the
    // objects of a file read one after another mostly share blocks).
    void InitReadNext(size_t position, size_t size)
    {
        const size_t blockStart = m_BlockIndex * m_BlockSize;
        if (m_Resident == nullptr || m_BlockData == nullptr || position < blockStart ||
            position - blockStart >= static_cast<size_t>(m_BlockDataEnd - m_BlockData) || size == 0)
        {
            InitRead(*m_Reader, position, size, m_AlignBase);
            return;
        }
        SetRange(position, size);
        // position lies below the window's limit: in the block, and the range is not empty.
        const size_t blockEnd = blockStart + static_cast<size_t>(m_BlockDataEnd - m_BlockData);
        OpenWindow(blockStart, m_RangeEnd < blockEnd ? m_RangeEnd : blockEnd, position);
    }
    void SetPosition(size_t position);
    size_t GetPosition() const { return static_cast<size_t>(m_Cursor - m_WindowBegin) + m_WindowStart; }

    void Read(void* destination, size_t size)
    {
        if (size <= static_cast<size_t>(m_WindowEnd - m_Cursor))
        {
            if (size != 0) // empty arrays pass a null destination
                std::memcpy(destination, m_Cursor, size);
            m_Cursor += size;
            return;
        }
        ReadSlow(destination, size);
    }
    // The next size bytes (size above 0) where they lie whole in the locked block and the
    // range, the cursor moved past them; null, the cursor left, where they do not.
    const uint8_t* TryTake(size_t size)
    {
        if (size - 1 >= static_cast<size_t>(m_WindowEnd - m_Cursor))
            return nullptr;
        const uint8_t* bytes = m_Cursor;
        m_Cursor += size;
        return bytes;
    }
    void Skip(size_t count);
    // Pads to the next multiple of 4 bytes from the align base.
    void Align()
    {
        const size_t padding = (4 - ((GetPosition() - m_AlignBase) & 3)) & 3;
        if (padding == 0)
            return;
        // Skip's short path: a stopped stream's window is empty.
        if (!m_OutOfRange && padding <= static_cast<size_t>(m_WindowEnd - m_Cursor))
            m_Cursor += padding;
        else
            Skip(padding);
    }
    // Checks the final position, releases the block and returns the position.
    size_t End()
    {
        const size_t position = GetPosition();
        // Only a position outside the range or the reader has anything to report.
        if (m_OutOfRange || position < m_RangeBegin || position > m_RangeEnd || position > m_ReaderLength ||
            m_BlockLocked)
            EndSlow(position);
        return position;
    }

    // Unlocks the block a read left locked (one cut short by an exception); End does it too.
    void ReleaseBlock()
    {
        if (m_BlockLocked)
            UnlockBlock();
    }

    bool IsOutOfRange() const { return m_OutOfRange; }
    // Bytes from the cursor to the range end.
    size_t GetBytesLeft() const;
    // Logs and stops the cursor unless count elements of elementSize bytes fit in what is
    // left; for counts and lengths read from the stream (a negative count never fits).
    bool CheckCountFits(int32_t count, size_t elementSize)
    {
        // What is left of the window lies inside the range and the reader.
        if (!m_OutOfRange && count >= 0 &&
            static_cast<uint64_t>(count) * elementSize <= static_cast<size_t>(m_WindowEnd - m_Cursor))
            return true;
        return CheckCountFitsSlow(count, elementSize);
    }

    CacheReaderBase* GetCacheReader() const { return m_Reader; }
    size_t GetRangeBegin() const { return m_RangeBegin; }
    size_t GetRangeEnd() const { return m_RangeEnd; }

    void SetImageGroup(const ResourceImageGroup& group) { m_ImageGroup = group; }
    const ResourceImageGroup& GetImageGroup() const { return m_ImageGroup; }
    // The next array read takes its bytes from this image of the group. The image may be null
    // (its file does not exist): the read then logs and yields nothing.
    void SetPendingImage(ResourceImage* image)
    {
        m_PendingImage = image;
        m_HasPendingImage = true;
    }
    void ClearPendingImage()
    {
        m_PendingImage = nullptr;
        m_HasPendingImage = false;
    }
    bool HasPendingImage() const { return m_HasPendingImage; }
    ResourceImage* GetPendingImage() const { return m_PendingImage; }
    // The pending image's bytes [offset, offset + size); null, with a message, when no image
    // is pending or the range lies outside it.
    const uint8_t* GetResourceImagePointer(size_t offset, size_t size);

  private:
    bool CheckCountFitsSlow(int32_t count, size_t elementSize);
    void EndSlow(size_t position);
    void ReadSlow(void* destination, size_t size);
    void ReadAcrossBlocks(uint8_t* destination, size_t size);
    // Locks the block holding position and points the cursor at it; no checks.
    void MoveTo(size_t position);
    // The range [position, position + size), saturated so a huge size cannot wrap its end
    // around, not stopped, with no image pending.
    void SetRange(size_t position, size_t size)
    {
        m_RangeBegin = position;
        m_RangeEnd = size > SIZE_MAX - position ? SIZE_MAX : position + size;
        m_OutOfRange = false;
        ClearPendingImage();
    }
    // The window over the block data from blockStart up to limit, the cursor at position
    // (below limit).
    void OpenWindow(size_t blockStart, size_t limit, size_t position)
    {
        m_WindowBegin = m_BlockData;
        m_WindowStart = blockStart;
        m_Cursor = m_BlockData + (position - blockStart);
        m_WindowEnd = m_BlockData + (limit - blockStart);
    }
    // False (after logging) when [position, position + size) leaves the range or the reader.
    bool RangeCheck(size_t position, size_t size);
    void StopReading();
    void UnlockBlock();

    // The window is the part of the locked block the fast path may read: it ends at the
    // block's end or the range end, whichever comes first. m_WindowStart is the absolute
    // position of m_WindowBegin.
    uint8_t* m_Cursor = nullptr;
    uint8_t* m_WindowBegin = nullptr;
    uint8_t* m_WindowEnd = nullptr;
    size_t m_WindowStart = 0;
    uint8_t* m_BlockData = nullptr;
    uint8_t* m_BlockDataEnd = nullptr;
    CacheReaderBase* m_Reader = nullptr;
    // The reader's blocks when they are resident: read without locking.
    const CacheReaderBase::ResidentBlocks* m_Resident = nullptr;
    // The reader's length, asked once per InitRead: readers never change length.
    size_t m_ReaderLength = 0;
    size_t m_BlockIndex = 0;
    size_t m_BlockSize = 1;
    size_t m_RangeBegin = 0;
    size_t m_RangeEnd = 0;
    size_t m_AlignBase = 0;
    bool m_BlockLocked = false;
    bool m_OutOfRange = false;
    ResourceImage* m_PendingImage = nullptr;
    bool m_HasPendingImage = false;
    ResourceImageGroup m_ImageGroup;
};
