// Batched vertices: positions moved by the whole matrix, normals and tangents turned by its 3x3,
// colours packed, UVs copied, and zeros for a vertex the buffer does not hold.
#include "Runtime/GfxDevice/GfxStateValues.h"
#include "Runtime/GfxDevice/Internal/BatchVertexTransform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Position, normal, colour (4 floats), UV0 and tangent, 16 floats a vertex.
constexpr uint32_t kFloatsPerVertex = 16;

// Positions and the first UV value depend on the index, so reading the wrong vertex shows: vertex
// 3 is at (3, 6, -3) with U 0.3. The normal is +y and the tangent +x with w -1 throughout.
std::vector<float> MakeVertices(uint32_t count)
{
    std::vector<float> vertices;
    for (uint32_t v = 0; v < count; ++v)
    {
        const float f = (float)v;
        vertices.insert(vertices.end(), {f, 2 * f, -f, 0, 1, 0, 1, 0.5f, 0, 1, f / 10, 0.25f, 1, 0, 0, -1});
    }
    return vertices;
}

// bytes may be less than the vector holds while vertexCount still counts all its vertices, which
// lets a row cut the buffer short. The result points into vertices, which must outlive it.
VertexBufferData MakeData(const std::vector<float>& vertices, size_t bytes)
{
    VertexBufferData data;
    // The second value is the byte offset: 12 bytes of position, 12 of normal, 16 of colour, 8 of
    // UV and 16 of tangent fill the 64-byte stride.
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[1] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    data.channels[2] = ChannelInfo{0, 24, kChannelFormatFloat, 4};
    data.channels[3] = ChannelInfo{0, 40, kChannelFormatFloat, 2};
    data.channels[5] = ChannelInfo{0, 48, kChannelFormatFloat, 4};
    // Bits 0 to 3 and 5, matching the channels set above; channel 4 is absent.
    data.streams[0].channelMask = 0x2Fu;
    data.streams[0].stride = kFloatsPerVertex * 4;
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = (uint32_t)bytes;
    data.vertexCount = (uint32_t)(vertices.size() / kFloatsPerVertex);
    return data;
}

// Copies the bytes because a packed vertex gives no promise of float alignment.
Vector3f ReadVector(const uint8_t* at)
{
    Vector3f value;
    std::memcpy(&value, at, 12);
    return value;
}
} // namespace

TEST(BatchVertexTransform, ChannelsAreTransformedAndVerticesPastTheBufferAreZero)
{
    const uint32_t mask = 0x2Fu;
    const uint32_t stride = (uint32_t)GetDynamicVertexStride(mask);
    const std::vector<float> vertices = MakeVertices(6);
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(10, 20, 30));
    // A quarter turn about z: x goes to y.
    matrix.Get(0, 0) = 0, matrix.Get(1, 0) = 1, matrix.Get(0, 1) = -1, matrix.Get(1, 1) = 0;
    // The six vertices take 384 bytes. Cut to 380, the last one (bytes 320 to 383) is incomplete,
    // so range 1 to 5 holds four. Range 4 to 7 holds only vertices 4 and 5.
    const struct
    {
        const char* name;
        size_t bytes;
        uint32_t first;
        uint32_t count;
        uint32_t held; // vertices of the range the buffer holds
    } rows[] = {
        {"whole buffer", vertices.size() * 4, 0, 6, 6},
        {"a range inside", vertices.size() * 4, 2, 3, 3},
        {"the last vertex cut short", vertices.size() * 4 - 4, 1, 5, 4},
        {"a range past the end", vertices.size() * 4, 4, 4, 2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const VertexBufferData data = MakeData(vertices, row.bytes);
        // Filled with a non-zero pattern, so that a zero found later must have been written by the
        // transform.
        std::vector<uint8_t> out((size_t)stride * row.count, 0xCD);
        GfxDeviceInternal::TransformBatchVertices(matrix, data, row.first, row.count, mask, out.data());
        for (uint32_t v = 0; v < row.count; ++v)
        {
            SCOPED_TRACE(v);
            const uint8_t* vertex = out.data() + (size_t)v * stride;
            // Offsets come from the mask, since the output layout differs from the source: colour
            // shrinks from 16 bytes to 4.
            const Vector3f position = ReadVector(vertex + GetDynamicChannelOffset(mask, 0));
            const Vector3f normal = ReadVector(vertex + GetDynamicChannelOffset(mask, 1));
            uint32_t colour = 0;
            std::memcpy(&colour, vertex + GetDynamicChannelOffset(mask, 2), 4);
            float uv[2];
            std::memcpy(uv, vertex + GetDynamicChannelOffset(mask, 3), 8);
            float tangent[4];
            std::memcpy(tangent, vertex + GetDynamicChannelOffset(mask, 5), 16);
            if (v >= row.held)
            {
                // The cut vertex reads no channel that ends past the buffer: the tangent at least.
                EXPECT_EQ(tangent[0], 0.0f);
                EXPECT_EQ(tangent[3], 0.0f);
                continue;
            }
            const float f = (float)(row.first + v);
            // Source vertex 3 turns from (3, 6, -3) to (-6, 3, -3) and moves to (4, 23, 27).
            EXPECT_EQ(position.x, 10 - 2 * f);
            EXPECT_EQ(position.y, 20 + f);
            EXPECT_EQ(position.z, 30 - f);
            // The +y normal turns to -x and takes no translation.
            EXPECT_EQ(normal.x, -1.0f);
            EXPECT_EQ(normal.y, 0.0f);
            // Red is the lowest byte and alpha the highest; green 0.5 sits at bit 8 and blue is 0.
            EXPECT_EQ(colour, 0xFF0000FFu | ((uint32_t)UnitFloatToByte(0.5f) << 8));
            EXPECT_EQ(uv[0], f / 10);
            EXPECT_EQ(uv[1], 0.25f);
            EXPECT_EQ(tangent[0], 0.0f);
            EXPECT_EQ(tangent[1], 1.0f);
            // The sign in w is passed through, not turned with the direction.
            EXPECT_EQ(tangent[3], -1.0f);
        }
    }
}
