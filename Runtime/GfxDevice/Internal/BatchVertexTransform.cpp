/*
 * Writes vertices, moved by a matrix, into the interleaved layout that a channel mask defines.
 * Mesh data is handled one channel at a time: float channels that lie wholly inside the source
 * buffer take a loop without checks, and the rest go through a loop that tests each vertex.
 * Sprites are handled one vertex at a time from a fixed vertex type. Both entry points take stride
 * and offsets from the same mask, so whoever reads the destination must use that mask too.
 */
#include "Runtime/GfxDevice/Internal/BatchVertexTransform.h"

#include "Runtime/Core/Math/ArrayTransforms.h"
#include "Runtime/GfxDevice/GfxStateValues.h"
#include "Runtime/GfxDevice/SpriteVertex.h"

#include <algorithm>
#include <cstring>

namespace
{
// Reads up to 4 components of one vertex of a channel as floats (missing components zero).
void ReadBatchChannelFloats(const ChannelInfo& channel, const uint8_t* source, float out[4])
{
    // Zeroing first lets a two-component position come out with z = 0, and leaves zeros for a
    // format that no branch below reads.
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    const int dimension = std::min<int>(channel.dimension, 4);
    if (channel.format == kChannelFormatFloat)
    {
        std::memcpy(out, source, (size_t)dimension * sizeof(float));
    }
    else if (channel.format == kChannelFormatColor || channel.format == kChannelFormatByte)
    {
        // Colour bytes map 0..255 to 0..1, so 51 becomes 0.2. The other format is signed: 127
        // becomes 1, and -128 falls slightly below -1.
        for (int i = 0; i < dimension; ++i)
            out[i] = channel.format == kChannelFormatColor ? source[i] / 255.0f : (int8_t)source[i] / 127.0f;
    }
}

// Puts component 0 in the lowest address whatever the byte order of the CPU, because the bytes are
// copied and not shifted.
uint32_t PackBatchColor(const float color[4])
{
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = UnitFloatToByte(color[i]);
    uint32_t packed;
    std::memcpy(&packed, bytes, 4);
    return packed;
}
// A float channel whose every vertex lies inside the buffer, in one loop per kind with no
// per-vertex checks: the same values as the general loop below, which handles the rest. False
// when some vertex would read past the buffer.
bool TransformFloatChannel(const Matrix4x4f& matrix, const VertexBufferData& source,
                           const ChannelInfo& channel, const StreamInfo& stream, int c, uint32_t firstVertex,
                           uint32_t vertexCount, uint32_t stride, uint8_t* out)
{
    const size_t dimension = (size_t)std::min<int>(channel.dimension, 4);
    // Needs vertexCount of at least 1, since the count minus one would wrap round at 0. With
    // stream offset 0, stride 32, channel offset 12, first vertex 2 and three vertices, first is
    // 76 and last is 140; three floats then need a buffer of 152 bytes.
    const size_t first = stream.offset + (size_t)firstVertex * stream.stride + channel.offset;
    const size_t last = first + (size_t)(vertexCount - 1) * stream.stride;
    // Addresses rise with the vertex number, so testing the last vertex covers them all. Nothing
    // has been written yet, so the caller can start the channel over.
    if (last + 4u * dimension > source.bufferSize)
        return false;
    const uint8_t* in = source.buffer + first;
    const size_t inStride = stream.stride;
    // Fixed-size copies for the usual dimensions, so no copy is a library call.
    auto read = [dimension](const uint8_t* from, float value[4])
    {
        value[0] = value[1] = value[2] = value[3] = 0.0f;
        switch (dimension)
        {
        case 4:
            std::memcpy(value, from, 16);
            break;
        case 3:
            std::memcpy(value, from, 12);
            break;
        case 2:
            std::memcpy(value, from, 8);
            break;
        default:
            std::memcpy(value, from, 4);
            break;
        }
    };
    // Three-float positions and normals through the strided kernels, two-float UVs as bytes.
    const int inBytes = (int)inStride, outBytes = (int)stride, count = (int)vertexCount;
    if (dimension == 3 && c == 0)
    {
        TransformPointArrayStrided(matrix, in, inBytes, out, outBytes, count);
        return true;
    }
    if (dimension == 3 && c == 1)
    {
        TransformDirectionArrayStrided(matrix, in, inBytes, out, outBytes, count);
        return true;
    }
    if (dimension == 2 && (c == 3 || c == 4))
    {
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += stride)
            std::memcpy(out, in, 8);
        return true;
    }
    float value[4];
    // The output size depends on the channel number and not on the source dimension, so a
    // two-float position still writes 12 bytes, with z = 0.
    switch (c)
    {
    case 0:
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += stride)
        {
            read(in, value);
            const Vector3f p = matrix.MultiplyPoint3(Vector3f(value[0], value[1], value[2]));
            std::memcpy(out, &p, 12);
        }
        return true;
    case 1:
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += stride)
        {
            read(in, value);
            // Directions use the vector form, which leaves out the translation. No step here
            // normalises the result.
            const Vector3f n = matrix.MultiplyVector3(Vector3f(value[0], value[1], value[2]));
            std::memcpy(out, &n, 12);
        }
        return true;
    case 5:
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += stride)
        {
            read(in, value);
            const Vector3f t = matrix.MultiplyVector3(Vector3f(value[0], value[1], value[2]));
            // The matrix applies to the first three components only; the fourth is carried over as
            // read, or is 0 when the source has fewer than four.
            const float tangent[4] = {t.x, t.y, t.z, value[3]};
            std::memcpy(out, tangent, 16);
        }
        return true;
    case 2:
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += stride)
        {
            read(in, value);
            const uint32_t packed = PackBatchColor(value);
            std::memcpy(out, &packed, 4);
        }
        return true;
    // Channels 3 and 4 whose dimension is not 2: a single float gets a zero second component, and
    // components beyond the second are dropped.
    default:
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += stride)
        {
            read(in, value);
            std::memcpy(out, value, 8);
        }
        return true;
    }
}
} // namespace

namespace GfxDeviceInternal
{
// The destination needs room for vertexCount times the stride. A requested channel that the source
// lacks keeps its place in the layout and is filled with zeros.
void TransformBatchVertices(const Matrix4x4f& matrix, const VertexBufferData& source, uint32_t firstVertex,
                            uint32_t vertexCount, uint32_t channelMask, uint8_t* destination)
{
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    for (int c = 0; c < 6; ++c)
    {
        // Bit c of the mask selects channel c: mask 0x0B visits channels 0, 1 and 3.
        if (!(channelMask & (1u << c)))
            continue;
        const int offset = GetDynamicChannelOffset(channelMask, c);
        const int size = GetDynamicChannelSize(c);
        const ChannelInfo& channel = source.channels[c];
        const bool present = channel.IsValid() && channel.stream < kMaxVertexStreams && source.buffer;
        // Stream 0 only gives the reference something valid to bind to when the channel is absent;
        // it is not read in that case.
        const StreamInfo& stream = source.streams[present ? channel.stream : 0];
        // The count test must come before the call, which computes vertexCount - 1.
        if (present && vertexCount > 0 && channel.format == kChannelFormatFloat &&
            TransformFloatChannel(matrix, source, channel, stream, c, firstVertex, vertexCount, stride,
                                  destination + offset))
            continue;
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            uint8_t* out = destination + (size_t)v * stride + offset;
            if (!present)
            {
                std::memset(out, 0, (size_t)size);
                continue;
            }
            const size_t at = stream.offset + (size_t)(firstVertex + v) * stream.stride + channel.offset;
            if (at + 4u * std::min<int>(channel.dimension, 4) > source.bufferSize)
            {
                // Only the vertex that would read past the buffer becomes zero. The others keep
                // their positions in the output, so indices into the batch still match.
                std::memset(out, 0, (size_t)size);
                continue;
            }
            float value[4];
            ReadBatchChannelFloats(channel, source.buffer + at, value);
            if (c == 0)
            {
                const Vector3f p = matrix.MultiplyPoint3(Vector3f(value[0], value[1], value[2]));
                std::memcpy(out, &p, 12);
            }
            else if (c == 1)
            {
                const Vector3f n = matrix.MultiplyVector3(Vector3f(value[0], value[1], value[2]));
                std::memcpy(out, &n, 12);
            }
            else if (c == 5)
            {
                const Vector3f t = matrix.MultiplyVector3(Vector3f(value[0], value[1], value[2]));
                const float tangent[4] = {t.x, t.y, t.z, value[3]};
                std::memcpy(out, tangent, 16);
            }
            else if (c == 2)
            {
                uint32_t packed;
                // Colours already stored as bytes are copied unchanged, without a trip through
                // floats; other formats are packed from the values read above.
                if (channel.format == kChannelFormatColor)
                    std::memcpy(&packed, source.buffer + at, 4);
                else
                    packed = PackBatchColor(value);
                std::memcpy(out, &packed, 4);
            }
            else
            {
                std::memcpy(out, value, 8);
            }
        }
    }
}

void TransformSpriteBatchVertices(const Matrix4x4f& matrix, const SpriteVertex* vertices,
                                  uint32_t vertexCount, uint32_t color, uint32_t channelMask,
                                  uint8_t* destination)
{
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(channelMask);
    // Bits 1 and 5 must both be set. With mask 0x03 the normal has its place in the layout, but
    // stays zero.
    const bool withNormalsAndTangents = (channelMask & 0x22u) == 0x22u;
    // All vertices of a sprite share one normal and one tangent, so they are transformed once,
    // outside the loop.
    const Vector3f normal = matrix.MultiplyVector3(Vector3f(0.0f, 0.0f, -1.0f));
    const Vector3f tangent = matrix.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f));
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        uint8_t* out = destination + (size_t)v * stride;
        // Clears whatever the branches below do not write, such as channel 4, which has no source
        // in a sprite vertex.
        std::memset(out, 0, stride);
        if (channelMask & 1u)
        {
            const Vector3f p = matrix.MultiplyPoint3(vertices[v].pos);
            std::memcpy(out + GetDynamicChannelOffset(channelMask, 0), &p, 12);
        }
        if ((channelMask & 2u) && withNormalsAndTangents)
            std::memcpy(out + GetDynamicChannelOffset(channelMask, 1), &normal, 12);
        // One packed colour goes to each vertex as it stands, so the caller must pass it in the
        // byte order the device expects.
        if (channelMask & 4u)
            std::memcpy(out + GetDynamicChannelOffset(channelMask, 2), &color, 4);
        if (channelMask & 8u)
            std::memcpy(out + GetDynamicChannelOffset(channelMask, 3), &vertices[v].uv, 8);
        if ((channelMask & 0x20u) && withNormalsAndTangents)
        {
            const float t[4] = {tangent.x, tangent.y, tangent.z, -1.0f};
            std::memcpy(out + GetDynamicChannelOffset(channelMask, 5), t, 16);
        }
    }
}
} // namespace GfxDeviceInternal
