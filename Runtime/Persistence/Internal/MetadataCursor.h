#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// A bounded reader over a metadata block held in memory. Integers are 4 bytes in the block's
// byte order; a string runs to the first zero byte or the end of the block. Once a fixed-size
// read does not fit, the cursor fails and every later read yields 0.
class MetadataCursor
{
  public:
    MetadataCursor(const uint8_t* data, size_t size, bool bigEndian)
        : m_Data(data), m_Size(size), m_BigEndian(bigEndian)
    {
    }

    bool Failed() const { return m_Failed; }
    bool IsBigEndian() const { return m_BigEndian; }
    // Bytes from the cursor to the end (0 once past it).
    size_t BytesLeft() const { return m_Position < m_Size ? m_Size - m_Position : 0; }

    uint32_t ReadUInt32()
    {
        uint8_t bytes[4];
        if (!Take(bytes, 4))
            return 0;
        return DecodeUInt32(bytes);
    }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    uint16_t ReadUInt16()
    {
        uint8_t bytes[2];
        if (!Take(bytes, 2))
            return 0;
        return DecodeUInt16(bytes);
    }
    // count bytes at the cursor to decode in place, the cursor moved past them; null (and the
    // cursor failed) when they do not fit.
    const uint8_t* TakeSpan(size_t count)
    {
        if (m_Failed || m_Position > m_Size || m_Size - m_Position < count)
        {
            m_Failed = true;
            return nullptr;
        }
        const uint8_t* span = m_Data + m_Position;
        m_Position += count;
        return span;
    }
    // Integers in the block's byte order from bytes taken already.
    uint32_t DecodeUInt32(const uint8_t* bytes) const
    {
        if (m_BigEndian)
            return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
                   uint32_t(bytes[3]);
        return uint32_t(bytes[3]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 |
               uint32_t(bytes[0]);
    }
    uint16_t DecodeUInt16(const uint8_t* bytes) const
    {
        return m_BigEndian ? uint16_t(bytes[0] << 8 | bytes[1]) : uint16_t(bytes[1] << 8 | bytes[0]);
    }
    // The cursor moves one past where the string ended, even at the end of the block.
    std::string ReadString()
    {
        size_t end = m_Position;
        while (end < m_Size && m_Data[end] != 0)
            ++end;
        std::string result;
        if (m_Position < m_Size)
            result.assign(reinterpret_cast<const char*>(m_Data) + m_Position, end - m_Position);
        m_Position = (end < m_Size ? end : m_Size) + 1;
        return result;
    }

  private:
    bool Take(uint8_t* out, size_t count)
    {
        if (m_Failed || m_Position > m_Size || m_Size - m_Position < count)
        {
            m_Failed = true;
            std::memset(out, 0, count);
            return false;
        }
        std::memcpy(out, m_Data + m_Position, count);
        m_Position += count;
        return true;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_BigEndian;
    bool m_Failed = false;
};
