/*
 * Keeps bytes in one buffer with separate read and write positions, so values come back in the
 * order they were stored. The typed calls all go through readBuffer and storeBuffer, which hold
 * the bounds check and the growth, and they add no tags, padding or byte swapping. The read
 * position stays at or below the write position, and that at or below the capacity.
 */
#include "Runtime/Physics/MemoryStream.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstring>

namespace
{
constexpr int kMemoryStreamAlignment = 16;
constexpr uint32_t kMemoryStreamGrowth = 4096;
} // namespace

// The const is cast away only to fit the member: over borrowed data storeBuffer returns before it
// writes.
MemoryStream::MemoryStream(const void* data, uint32_t length)
    : m_OwnsData(data == nullptr), m_Capacity(length),
      m_Data(data != nullptr ? static_cast<uint8_t*>(const_cast<void*>(data)) : nullptr)
{
    if (m_OwnsData && length > 0)
    {
        m_Data = static_cast<uint8_t*>(
            AllocateWithLabel(length, kMemoryStreamAlignment, MemoryLabel::File, kAllocateOptionMayFail));
        // With the capacity back at 0, the first store allocates again instead of copying to null.
        if (m_Data == nullptr)
            m_Capacity = 0;
    }
    // Over caller memory everything is there to read.
    if (!m_OwnsData)
        m_WritePosition = length;
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsData)
        FreeWithLabel(m_Data, MemoryLabel::File);
}

void MemoryStream::readBuffer(void* buffer, uint32_t size)
{
    // Only what was written (or lent) is readable, never the grown tail.
    if ((uint64_t)m_ReadPosition + size > m_WritePosition)
    {
        // A request that is too long gets zeros in full: with 2 bytes left, readDword returns 0
        // and both bytes stay unread.
        std::memset(buffer, 0, size);
        return;
    }
    if (size > 0)
        std::memcpy(buffer, m_Data + m_ReadPosition, size);
    m_ReadPosition += size;
}

uint64_t MemoryStream::getReadableBytes() const
{
    return m_WritePosition - m_ReadPosition;
}

uint8_t MemoryStream::readByte()
{
    uint8_t value = 0;
    readBuffer(&value, sizeof(value));
    return value;
}

uint16_t MemoryStream::readWord()
{
    uint16_t value = 0;
    readBuffer(&value, sizeof(value));
    return value;
}

uint32_t MemoryStream::readDword()
{
    uint32_t value = 0;
    readBuffer(&value, sizeof(value));
    return value;
}

float MemoryStream::readFloat()
{
    float value = 0.0f;
    readBuffer(&value, sizeof(value));
    return value;
}

double MemoryStream::readDouble()
{
    double value = 0.0;
    readBuffer(&value, sizeof(value));
    return value;
}

PkStream& MemoryStream::storeBuffer(const void* buffer, uint32_t size)
{
    if (!m_OwnsData)
    {
        ErrorString("A memory stream over borrowed data cannot be written.");
        return *this;
    }
    if (size == 0)
        return *this;
    // The sum is taken in 64 bits so that it cannot wrap. An exact fit grows too: with 12 of 16
    // bytes used, storing 4 raises the capacity to 4112.
    if ((uint64_t)m_WritePosition + size >= m_Capacity)
    {
        // Either step covers the request by itself: 100 bytes add 4096, 5000 bytes add 10000.
        const uint64_t extra = size <= kMemoryStreamGrowth ? kMemoryStreamGrowth : 2ull * size;
        if ((uint64_t)m_Capacity + extra > UINT32_MAX)
        {
            ErrorString("A memory stream cannot grow past 4 GB.");
            return *this;
        }
        const uint32_t capacity = m_Capacity + (uint32_t)extra;
        uint8_t* grown = static_cast<uint8_t*>(
            AllocateWithLabel(capacity, kMemoryStreamAlignment, MemoryLabel::File, kAllocateOptionMayFail));
        if (grown == nullptr)
        {
            // As with the size limit above, the store is dropped whole and the old buffer and
            // positions stay as they were. The returned stream does not show the failure.
            ErrorString("A memory stream ran out of memory.");
            return *this;
        }
        if (m_WritePosition > 0)
            std::memcpy(grown, m_Data, m_WritePosition);
        // Growth moves the data, so a pointer taken earlier from GetData is dead from here on.
        FreeWithLabel(m_Data, MemoryLabel::File);
        m_Data = grown;
        m_Capacity = capacity;
    }
    std::memcpy(m_Data + m_WritePosition, buffer, size);
    m_WritePosition += size;
    return *this;
}

PkStream& MemoryStream::storeByte(uint8_t value)
{
    return storeBuffer(&value, sizeof(value));
}

PkStream& MemoryStream::storeWord(uint16_t value)
{
    return storeBuffer(&value, sizeof(value));
}

PkStream& MemoryStream::storeDword(uint32_t value)
{
    return storeBuffer(&value, sizeof(value));
}

PkStream& MemoryStream::storeFloat(float value)
{
    return storeBuffer(&value, sizeof(value));
}

PkStream& MemoryStream::storeDouble(double value)
{
    return storeBuffer(&value, sizeof(value));
}
