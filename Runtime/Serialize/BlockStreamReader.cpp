/*
 * Reads a byte range of a file, cached or fully resident, through a window onto one block. MoveTo
 * places the window, and requests it cannot satisfy come to the checked paths here. The first
 * failed check reports and stops the stream; later reads then give zeros without further messages.
 * At most one cache block is locked at a time, so InitRead, moving to another block, ending and
 * destruction release the one held.
 */
#include "Runtime/Serialize/BlockStreamReader.h"

#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"

#include <algorithm>

namespace
{
// Reported with the error and fatal bits, like other corrupt-data stops.
constexpr uint32_t kOutOfBoundsLogMode = 17;

[[gnu::cold]] void ReportOutOfBounds(const std::string& path, uint64_t end, const char* relation,
                                     uint64_t bound)
{
    ReportLogMessage(FormatString("The file '%s' is corrupted! Remove it and launch vorna again!\n"
                                  "[Position out of bounds! %zu %s %zu]",
                                  path.c_str(), static_cast<size_t>(end), relation,
                                  static_cast<size_t>(bound)),
                     0, __FILE__, __LINE__, kOutOfBoundsLogMode);
    NoteRequiredFileFailure(path);
}
} // namespace

BlockStreamReader::~BlockStreamReader()
{
    ReleaseBlock();
}

void BlockStreamReader::UnlockBlock()
{
    m_Reader->UnlockCacheBlock(m_BlockIndex);
    m_BlockLocked = false;
}

void BlockStreamReader::InitRead(CacheReaderBase& reader, size_t position, size_t size, size_t alignBase)
{
    // Must come first: a block still held belongs to the old reader and is unlocked through
    // m_Reader, which is replaced below.
    ReleaseBlock();
    m_AlignBase = alignBase;
    m_Reader = &reader;
    m_Resident = reader.GetResidentBlocks();
    if (m_Resident != nullptr)
    {
        m_BlockSize = m_Resident->blockSize;
        m_ReaderLength = m_Resident->length;
    }
    else
    {
        // At least 1, because positions are divided by the block size.
        m_BlockSize = std::max<size_t>(reader.GetCacheSize(), 1);
        m_ReaderLength = reader.GetFileLength();
    }
    // The range must be set before MoveTo, which cuts the window at m_RangeEnd.
    SetRange(position, size);
    MoveTo(position);
}

void BlockStreamReader::MoveTo(size_t position)
{
    const size_t index = m_Resident != nullptr ? m_Resident->BlockIndex(position) : position / m_BlockSize;
    if (m_Resident != nullptr)
    {
        // Nothing to lock or release.
        m_Resident->Get(index, &m_BlockData, &m_BlockDataEnd);
        m_BlockIndex = index;
    }
    else if (!m_BlockLocked || index != m_BlockIndex)
    {
        ReleaseBlock();
        m_BlockData = nullptr;
        m_BlockDataEnd = nullptr;
        m_Reader->LockCacheBlock(index, &m_BlockData, &m_BlockDataEnd);
        m_BlockIndex = index;
        m_BlockLocked = true;
    }
    const size_t blockStart = index * m_BlockSize;
    const size_t available = m_BlockData != nullptr ? static_cast<size_t>(m_BlockDataEnd - m_BlockData) : 0;
    // The window ends where the block's data or the range ends, whichever is first. With 4096-byte
    // blocks, position 5000 and a range ending at 6000, block 1 starts at 4096 and the window
    // stops at 6000, not 8192.
    const size_t limit = std::min(blockStart + available, m_RangeEnd);
    if (position >= limit)
    {
        // Nothing readable here: an empty window keeps GetPosition exact and sends every read
        // to the checked path.
        static uint8_t s_Empty;
        m_WindowBegin = m_WindowEnd = m_Cursor = &s_Empty;
        m_WindowStart = position;
        return;
    }
    OpenWindow(blockStart, limit, position);
}

bool BlockStreamReader::RangeCheck(size_t position, size_t size)
{
    if (m_OutOfRange)
        return false;
    const uint64_t end = static_cast<uint64_t>(position) + static_cast<uint64_t>(size);
    // The unsigned sum can wrap round to a small number; an end below its own start reveals that
    // and fails the check.
    const bool wrapped = end < position;
    bool failed = false;
    // The bounds are tested separately, so one bad request can log more than one message.
    if (wrapped || end > m_ReaderLength)
    {
        ReportOutOfBounds(m_Reader->GetPathName(), end, ">", m_ReaderLength);
        failed = true;
    }
    if (wrapped || end > m_RangeEnd)
    {
        ReportOutOfBounds(m_Reader->GetPathName(), end, ">", m_RangeEnd);
        failed = true;
    }
    if (position < m_RangeBegin)
    {
        ReportOutOfBounds(m_Reader->GetPathName(), end, "<", m_RangeBegin);
        failed = true;
    }
    if (failed)
        StopReading();
    return !failed;
}

void BlockStreamReader::StopReading()
{
    m_OutOfRange = true;
    // Every later read misses the fast path and yields zeros.
    m_WindowEnd = m_Cursor;
}

bool BlockStreamReader::CheckCountFitsSlow(int32_t count, size_t elementSize)
{
    if (m_OutOfRange)
        return false;
    // A negative count reads as a huge unsigned one and can never fit.
    const uint64_t bytes = static_cast<uint64_t>(static_cast<uint32_t>(count)) * elementSize;
    // For instance, a count of -1 with 4-byte elements asks for 17179869180 bytes.
    if (bytes <= GetBytesLeft())
        return true;
    const uint64_t position = GetPosition();
    ReportOutOfBounds(m_Reader->GetPathName(), position + bytes, ">", m_RangeEnd);
    StopReading();
    return false;
}

size_t BlockStreamReader::GetBytesLeft() const
{
    if (m_OutOfRange)
        return 0;
    const size_t position = GetPosition();
    // The range may reach past the end of the file; only bytes inside both count as left.
    const size_t end = std::min(m_RangeEnd, m_ReaderLength);
    return position < end ? end - position : 0;
}

void BlockStreamReader::SetPosition(size_t position)
{
    // With size 0, a position exactly at the end of the range is still accepted.
    if (!RangeCheck(position, 0))
        return;
    MoveTo(position);
}

void BlockStreamReader::Skip(size_t count)
{
    if (m_OutOfRange)
        return;
    // Compared with the bytes left in the window before the cursor moves, so a huge count cannot
    // push the pointer out of the block.
    if (count <= static_cast<size_t>(m_WindowEnd - m_Cursor))
    {
        m_Cursor += count;
        return;
    }
    const size_t position = GetPosition();
    if (RangeCheck(position, count))
        MoveTo(position + count);
}

void BlockStreamReader::EndSlow(size_t position)
{
    // RangeCheck is called here for its report alone; the block is released whatever it answers.
    if (m_OutOfRange || position < m_RangeBegin || position > m_RangeEnd || position > m_ReaderLength)
        RangeCheck(position, 0);
    ReleaseBlock();
}

// Splits a large read so that only its ends pass through the cache. With 4096-byte blocks, 10000
// bytes from position 4000 become 96 bytes up to the boundary, 8192 read directly into the
// destination, and a tail of 1712.
void BlockStreamReader::ReadSlow(void* destination, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    const size_t position = GetPosition();
    if (!RangeCheck(position, size))
    {
        std::memset(out, 0, size);
        return;
    }
    size_t done = 0;
    // Up to the next block boundary through the cache.
    if (position % m_BlockSize != 0)
    {
        const size_t head = std::min(size, m_BlockSize - position % m_BlockSize);
        ReadAcrossBlocks(out, head);
        done = head;
    }
    // Whole blocks bypass the cache.
    const size_t stop = std::min(m_ReaderLength, position + size);
    const size_t wholeBytes = (stop - (position + done)) / m_BlockSize * m_BlockSize;
    if (wholeBytes != 0)
    {
        m_Reader->DirectRead(out + done, position + done, wholeBytes);
        done += wholeBytes;
        // The direct read does not move this stream's cursor, and the tail below takes its start
        // from GetPosition.
        MoveTo(position + done);
    }
    // The rest, at most one block.
    if (done < size)
        ReadAcrossBlocks(out + done, size - done);
}

// Fills from at most two windows, so size must not exceed one block; the pieces ReadSlow passes
// stay within that.
void BlockStreamReader::ReadAcrossBlocks(uint8_t* destination, size_t size)
{
    const size_t position = GetPosition();
    if (!RangeCheck(position, size))
    {
        std::memset(destination, 0, size);
        return;
    }
    MoveTo(position);
    const size_t first = std::min(size, static_cast<size_t>(m_WindowEnd - m_Cursor));
    std::memcpy(destination, m_Cursor, first);
    m_Cursor += first;
    if (first < size)
    {
        MoveTo(position + first);
        const size_t rest = size - first;
        const size_t inWindow = std::min(rest, static_cast<size_t>(m_WindowEnd - m_Cursor));
        std::memcpy(destination + first, m_Cursor, inWindow);
        m_Cursor += inWindow;
        if (inWindow < rest)
            std::memset(destination + first + inWindow, 0,
                        rest - inWindow); // a reader shorter than it claims
    }
}

// Null means that no image is pending or that the image refused the range. Both are logged, but
// only the refused range is noted as a required file's failure.
const uint8_t* BlockStreamReader::GetResourceImagePointer(size_t offset, size_t size)
{
    if (m_PendingImage == nullptr)
    {
        ErrorString("Resource image for '" + m_Reader->GetPathName() + "' couldn't be loaded!");
        return nullptr;
    }
    const uint8_t* data = m_PendingImage->GetRange(offset, size);
    if (data == nullptr)
    {
        ErrorString(FormatString("Failed to read file '%s' because it is corrupted.",
                                 m_PendingImage->GetPath().c_str()));
        NoteRequiredFileFailure(m_PendingImage->GetPath());
    }
    return data;
}
