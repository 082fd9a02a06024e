#include "Runtime/Meshes/PackedBitVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Values of width 0 take no bytes, so no byte count bounds how many a record may claim: a
// record claims at most this many (four bone indices for each of 65536 vertices).
constexpr uint32_t kPackedBitVectorMaxZeroWidthItems = 4u * 65536u;

uint32_t PackedByteCount(uint64_t values, uint32_t width)
{
    return (uint32_t)((values * width + 7) / 8);
}

// Appends bits to a zeroed stream.
class PackedBitWriter
{
  public:
    explicit PackedBitWriter(uint8_t* data) : m_Data(data) {}
    void Write(uint32_t value, uint32_t width)
    {
        for (uint32_t i = 0; i < width; ++i, ++m_Bit)
            if ((value >> i) & 1u)
                m_Data[m_Bit >> 3] |= (uint8_t)(1u << (m_Bit & 7));
    }

  private:
    uint8_t* m_Data;
    uint64_t m_Bit = 0;
};

class PackedBitReader
{
  public:
    PackedBitReader(const uint8_t* data, size_t size, uint64_t firstBit)
        : m_Data(data), m_Size(size), m_Bit(firstBit)
    {
    }
    // Bits past the stream read as 0.
    uint32_t Read(uint32_t width)
    {
        uint32_t value = 0;
        for (uint32_t i = 0; i < width; ++i, ++m_Bit)
            if ((m_Bit >> 3) < m_Size && ((m_Data[m_Bit >> 3] >> (m_Bit & 7)) & 1u))
                value |= 1u << i;
        return value;
    }

  private:
    const uint8_t* m_Data;
    size_t m_Size;
    uint64_t m_Bit;
};

uint32_t SignificantBits(uint32_t value)
{
    uint32_t bits = 0;
    while (value != 0)
    {
        ++bits;
        value >>= 1;
    }
    return bits;
}

template <class T> void PackIntegers(PackedBitVectorInt& vector, const T* values, int count)
{
    uint32_t largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    vector.m_NumItems = (uint32_t)std::max(count, 0);
    vector.m_BitSize = (uint8_t)SignificantBits(largest);
    vector.m_Data.clear();
    vector.m_Data.resize(PackedByteCount(vector.m_NumItems, vector.m_BitSize), 0);
    PackedBitWriter writer(vector.m_Data.data());
    for (int i = 0; i < count; ++i)
        writer.Write(values[i], vector.m_BitSize);
}

template <class T> void UnpackIntegers(const PackedBitVectorInt& vector, T* out)
{
    PackedBitReader reader(vector.m_Data.data(), vector.m_Data.size(), 0);
    const uint32_t width = std::min<uint32_t>(vector.m_BitSize, 32);
    for (uint32_t i = 0; i < vector.m_NumItems; ++i)
        out[i] = (T)reader.Read(width);
}
} // namespace

// ---- Floats ------------------------------------------------------------------------------------

void PackedBitVectorFloat::PackFloats(const float* data, int components, int stride, int count, int bitSize,
                                      bool adjust)
{
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    for (int item = 0; item < count; ++item)
    {
        const float* values =
            reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(data) + (size_t)item * stride);
        for (int c = 0; c < components; ++c)
        {
            if (values[c] < low)
                low = values[c];
            if (values[c] > high)
                high = values[c];
        }
    }
    m_Range = high - low;
    m_Start = low;
    int width = bitSize;
    // Only a positive, finite range has a logarithm (an empty input's range is -inf).
    if (adjust && m_Range > 0.0f && std::isfinite(m_Range))
        width = std::max(width + (int)std::ceil(std::log2(m_Range)), 1);
    width = std::clamp(width, 0, 32);
    m_BitSize = (uint8_t)width;
    m_NumItems = (uint32_t)(std::max(components, 0) * std::max(count, 0));
    m_Data.clear();
    m_Data.resize(PackedByteCount(m_NumItems, m_BitSize), 0);
    if (width == 0)
        return;
    const float inverse = 1.0f / m_Range;
    const float scale = (float)((1ull << width) - 1);
    const uint64_t largest = (1ull << width) - 1;
    PackedBitWriter writer(m_Data.data());
    for (int item = 0; item < count; ++item)
    {
        const float* values =
            reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(data) + (size_t)item * stride);
        for (int c = 0; c < components; ++c)
        {
            float f = (values[c] - m_Start) * inverse;
            if (!(f > 0.0f))
                f = 0.0f; // NaN too
            if (f > 1.0f)
                f = 1.0f;
            // At width 32 the float scale rounds up to 2^32: keep the top value.
            const uint64_t q = std::min<uint64_t>((uint64_t)(f * scale), largest);
            writer.Write((uint32_t)q, (uint32_t)width);
        }
    }
}

void PackedBitVectorFloat::UnpackFloats(float* out, int components, int stride, int firstValue,
                                        int count) const
{
    if (count < 0)
        count = components > 0 ? (int)(m_NumItems / (uint32_t)components) : 0;
    if ((int64_t)stride * count == 0 || components <= 0 || firstValue < 0)
        return;
    const uint32_t width = std::min<uint32_t>(m_BitSize, 32);
    const float divisor = (1.0f / m_Range) * (float)((1ull << width) - 1);
    PackedBitReader reader(m_Data.data(), m_Data.size(), (uint64_t)firstValue * width);
    uint64_t value = (uint64_t)firstValue;
    for (int item = 0; item < count; ++item)
    {
        float* target = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(out) + (size_t)item * stride);
        for (int c = 0; c < components; ++c, ++value)
        {
            if (value >= m_NumItems)
                return;
            target[c] = (float)reader.Read(width) / divisor + m_Start;
        }
    }
}

bool PackedBitVectorFloat::IsConsistent() const
{
    return m_BitSize <= 32 && m_Data.size() >= PackedByteCount(m_NumItems, m_BitSize) &&
           (m_BitSize != 0 || m_NumItems <= kPackedBitVectorMaxZeroWidthItems);
}

// ---- Integers ----------------------------------------------------------------------------------

void PackedBitVectorInt::PackInts(const uint32_t* values, int count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVectorInt::PackInts(const uint16_t* values, int count)
{
    PackIntegers(*this, values, count);
}

void PackedBitVectorInt::UnpackInts(uint32_t* out) const
{
    UnpackIntegers(*this, out);
}

void PackedBitVectorInt::UnpackInts(uint16_t* out) const
{
    UnpackIntegers(*this, out);
}

bool PackedBitVectorInt::IsConsistent() const
{
    return m_BitSize <= 32 && m_Data.size() >= PackedByteCount(m_NumItems, m_BitSize) &&
           (m_BitSize != 0 || m_NumItems <= kPackedBitVectorMaxZeroWidthItems);
}

// ---- Quaternions -------------------------------------------------------------------------------

void PackedBitVectorQuat::PackQuats(const Quaternionf* quaternions, int count)
{
    m_NumItems = (uint32_t)std::max(count, 0);
    m_Data.clear();
    m_Data.resize((size_t)m_NumItems * 4, 0);
    PackedBitWriter writer(m_Data.data());
    for (int i = 0; i < count; ++i)
    {
        const Quaternionf& q = quaternions[i];
        int dropped = 0;
        for (int c = 1; c < 4; ++c)
            if (std::fabs(q[c]) > std::fabs(q[dropped]))
                dropped = c;
        writer.Write((uint32_t)dropped + (q[dropped] < 0.0f ? 4u : 0u), 3);
        for (int c = 0; c < 4; ++c)
        {
            if (c == dropped)
                continue;
            const uint32_t width = c == (dropped + 1) % 4 ? 9 : 10;
            float unit = (q[c] + 1.0f) * 0.5f;
            if (!(unit > 0.0f))
                unit = 0.0f; // NaN too
            if (unit > 1.0f)
                unit = 1.0f;
            writer.Write((uint32_t)(unit * (float)((1u << width) - 1)), width);
        }
    }
}

void PackedBitVectorQuat::UnpackQuats(Quaternionf* out) const
{
    PackedBitReader reader(m_Data.data(), m_Data.size(), 0);
    for (uint32_t i = 0; i < m_NumItems; ++i)
    {
        const uint32_t header = reader.Read(3);
        const int dropped = (int)(header & 3u);
        Quaternionf q;
        float sum = 0.0f;
        for (int c = 0; c < 4; ++c)
        {
            if (c == dropped)
                continue;
            const uint32_t width = c == (dropped + 1) % 4 ? 9 : 10;
            const uint32_t value = reader.Read(width);
            q[c] = (float)(value / (((1u << width) - 1) * 0.5) - 1.0);
            sum += q[c] * q[c];
        }
        // The three stored components of a damaged record may square to more than 1.
        const float rest = 1.0f - sum;
        q[dropped] = rest > 0.0f ? std::sqrt(rest) : 0.0f;
        if ((header & 4u) != 0)
            q[dropped] = -q[dropped];
        out[i] = q;
    }
}

bool PackedBitVectorQuat::IsConsistent() const
{
    return m_Data.size() >= (uint64_t)m_NumItems * 4;
}
