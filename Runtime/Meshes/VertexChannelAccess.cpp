/*
 * Converts one vertex channel between its stored format and tightly packed floats. Range and
 * index-list reads share ReadVertices and differ only in how they map an output slot to a vertex;
 * writes have their own loop. Both sides go through per-component helpers that switch on the
 * format, except that float channels can be copied directly on reading. A channel without data
 * makes the call return false before anything is read or written.
 */
#include "Runtime/Meshes/VertexChannelAccess.h"

#include "Runtime/Meshes/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The vertex pointer is the channel's own start within the vertex, and component counts in units
// of the format's size. The memcpy calls put no alignment demand on the vertex layout.
float ReadVertexComponent(const uint8_t* vertex, int format, int component)
{
    switch (format)
    {
    case kChannelFormatFloat:
    {
        float value;
        std::memcpy(&value, vertex + component * 4, sizeof(value));
        return value;
    }
    case kChannelFormatFloat16:
    {
        uint16_t half;
        std::memcpy(&half, vertex + component * 2, sizeof(half));
        return HalfToFloat(half);
    }
    case kChannelFormatByte:
        // Maps 0 to -1 and 255 to 1. No byte gives exactly 0: 127 reads as about -0.004 and 128 as
        // about 0.004.
        return vertex[component] / 255.0f * 2.0f - 1.0f;
    case kChannelFormatColor:
        return vertex[component] / 255.0f;
    default:
        return 0.0f;
    }
}

uint8_t QuantizeVertexByte(float value, float low)
{
    // low -1 for the signed byte format, 0 for colours.
    float unit = (value - low) / (1.0f - low);
    // The negated test also catches NaN, which then stores as 0 instead of reaching the integer
    // cast.
    if (!(unit > 0.0f))
        unit = 0.0f;
    if (unit > 1.0f)
        unit = 1.0f;
    // Adding a half rounds to nearest; at unit 1 the sum is 255.5, which still truncates to 255.
    // With low -1, a value of 0 becomes 128.
    return (uint8_t)(unit * 255.0f + 0.5f);
}

void WriteVertexComponent(uint8_t* vertex, int format, int component, float value)
{
    switch (format)
    {
    case kChannelFormatFloat:
        std::memcpy(vertex + component * 4, &value, sizeof(value));
        break;
    case kChannelFormatFloat16:
    {
        const uint16_t half = FloatToHalf(value);
        std::memcpy(vertex + component * 2, &half, sizeof(half));
        break;
    }
    case kChannelFormatByte:
        vertex[component] = QuantizeVertexByte(value, -1.0f);
        break;
    case kChannelFormatColor:
        vertex[component] = QuantizeVertexByte(value, 0.0f);
        break;
    default:
        break;
    }
}
} // namespace

// A colour channel's dimension counts groups of four bytes, so dimension 1 means four components.
int GetVertexChannelComponentCount(const VertexData& data, int channel)
{
    const ChannelInfo& info = data.GetChannel(channel);
    return info.format == kChannelFormatColor ? info.dimension * 4 : info.dimension;
}

namespace
{
// Components [0, components) of count vertices into out, vertex v being vertexAt(v); a vertex at
// or past the vertex count reads 0. Floats are copied as they lie.
template <class VertexAt>
bool ReadVertices(const VertexData& data, int channel, uint32_t count, int components, float* out,
                  VertexAt vertexAt)
{
    StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(channel);
    if (it.IsNull())
        return false;
    const int format = data.GetChannel(channel).format;
    const int stored = GetVertexChannelComponentCount(data, channel);
    // The direct copy needs every requested component to be stored. Asking for 4 from a float
    // channel of 3 takes the slower path, which fills the fourth with 0.
    const bool copies = format == kChannelFormatFloat && components <= stored;
    for (uint32_t v = 0; v < count; ++v)
    {
        const uint32_t vertex = vertexAt(v);
        float* to = out + (size_t)v * components;
        if (vertex >= data.GetVertexCount())
            std::fill(to, to + components, 0.0f);
        else if (copies)
            // Float by float: a copy of a run-time length is a library call, which costs more than
            // the two or three floats a vertex holds.
            for (int c = 0; c < components; ++c)
                std::memcpy(to + c, &it[vertex] + c * sizeof(float), sizeof(float));
        else
            for (int c = 0; c < components; ++c)
                to[c] = c < stored ? ReadVertexComponent(&it[vertex], format, c) : 0.0f;
    }
    return true;
}
} // namespace

bool ReadVertexChannelRange(const VertexData& data, int channel, uint32_t first, uint32_t count,
                            int components, float* out)
{
    // Clamps without unsigned wrap. With 8 vertices, first 6 and count 5 leave 2, and first 10
    // leaves 0. Output past the clamped count stays untouched.
    count = std::min(count, data.GetVertexCount() - std::min(first, data.GetVertexCount()));
    return ReadVertices(data, channel, count, components, out, [first](uint32_t v) { return first + v; });
}

bool ReadVertexChannelAt(const VertexData& data, int channel, const uint32_t* vertices, uint32_t count,
                         int components, float* out)
{
    // The list may repeat vertices or come in any order, and count is not clamped: an index out of
    // range yields zeros in its slot, so later slots keep their places.
    return ReadVertices(data, channel, count, components, out,
                        [vertices](uint32_t v) { return vertices[v]; });
}

bool ReadVertexChannel(const VertexData& data, int channel, int components, float* out)
{
    return ReadVertexChannelRange(data, channel, 0, data.GetVertexCount(), components, out);
}

bool WriteVertexChannelRange(VertexData& data, int channel, uint32_t first, uint32_t count, int components,
                             const float* in)
{
    StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(channel);
    if (it.IsNull())
        return false;
    const int format = data.GetChannel(channel).format;
    const int stored = GetVertexChannelComponentCount(data, channel);
    count = std::min(count, data.GetVertexCount() - std::min(first, data.GetVertexCount()));
    for (uint32_t v = 0; v < count; ++v)
    {
        uint8_t* vertex = &it[first + v];
        // Runs over the stored components, so those the input lacks become 0 and surplus input is
        // skipped. The input starts at in[0] for vertex first, not at first's own offset.
        for (int c = 0; c < stored; ++c)
            WriteVertexComponent(vertex, format, c, c < components ? in[v * components + c] : 0.0f);
    }
    return true;
}

bool WriteVertexChannel(VertexData& data, int channel, int components, const float* in)
{
    return WriteVertexChannelRange(data, channel, 0, data.GetVertexCount(), components, in);
}

// Rounds to the nearest half, ties to the even one, using only integer operations on the bits.
uint16_t FloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    const uint16_t sign = (uint16_t)((bits >> 16) & 0x8000u);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    uint32_t mantissa = bits & 0x7FFFFFu;
    // Infinity keeps a zero mantissa. For NaN, bit 0x200 keeps the result a NaN even when the
    // shift drops all the set mantissa bits.
    if (exponent == 0xFF)
        return (uint16_t)(sign | 0x7C00u | (mantissa != 0 ? 0x200u | (mantissa >> 13) : 0u));
    // Moves the exponent from bias 127 to bias 15: 1.0 has 127, giving 15 and the half 0x3C00.
    const int halfExponent = (int)exponent - 127 + 15;
    if (halfExponent >= 31)
        return (uint16_t)(sign | 0x7C00u);
    if (halfExponent <= 0)
    {
        // Below 2^-25, under half the smallest subnormal, so it rounds to a signed zero. Float
        // zeros and subnormals leave here too.
        if (halfExponent < -10)
            return sign;
        // A subnormal half: the mantissa with its leading one, shifted down and rounded.
        mantissa |= 0x800000u;
        // The shift runs from 14 to 24. For 2^-24, halfExponent is -9 and the shift 23, which
        // leaves 1, the smallest subnormal.
        const int shift = 14 - halfExponent;
        uint32_t half = mantissa >> shift;
        const uint32_t rest = mantissa & ((1u << shift) - 1);
        const uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (half & 1u) != 0))
            ++half;
        // Rounding up from 0x3FF gives 0x400, which is already the smallest normal half.
        return (uint16_t)(sign | half);
    }
    uint32_t half = ((uint32_t)halfExponent << 10) | (mantissa >> 13);
    const uint32_t rest = mantissa & 0x1FFFu;
    // 65520 lies midway above 0x7BFF, which is odd, so it rounds up to 0x7C00, infinity.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u) != 0))
        ++half; // may carry into the exponent, up to infinity: the right answer
    return (uint16_t)(sign | half);
}
