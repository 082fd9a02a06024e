/*
 * Checks vertex buffers on the null device, quad conversion and the streaming buffer. The buffer
 * tests upload two-stream vertices and look at the layout of the CPU copy, the mapping rules and
 * the device's list of buffers. The streaming test borrows a chunk, gives back the counts it used
 * and draws it, then reads the frame statistics.
 */
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Two used streams (0 and 2) with stream 1 empty: positions (12 bytes) and colours (4 bytes).
VertexBufferData MakeTwoStreamVertices(const std::vector<uint8_t>& bytes, uint32_t vertexCount)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelColor] = ChannelInfo{2, 0, kChannelFormatColor, 4};
    data.streams[0] = StreamInfo{1u << kShaderChannelVertex, 0, 0, 12, 0};
    // The colours follow the positions without padding, so the source needs 16 bytes per vertex.
    // The data keeps a pointer into the caller's bytes, which must outlive the upload.
    data.streams[2] = StreamInfo{1u << kShaderChannelColor, 12 * vertexCount, 0, 4, 0};
    data.buffer = bytes.data();
    data.bufferSize = (uint32_t)bytes.size();
    data.vertexCount = vertexCount;
    return data;
}
} // namespace

TEST(VBO, CPUCopyLaysStreamsOutOnSixteenByteBoundaries)
{
    GfxDeviceNull device;
    VBO* vbo = device.CreateVBO();
    BufferedVBO& buffer = static_cast<BufferedVBO&>(*vbo);
    std::vector<uint8_t> bytes(3 * 16);
    // Each byte holds its own index, so a copied byte tells where it came from.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (uint8_t)i;
    buffer.UpdateVertexData(MakeTwoStreamVertices(bytes, 3));

    EXPECT_EQ(buffer.GetBufferedStream(0).offset, 0u);
    EXPECT_EQ(buffer.GetBufferedStream(1).channelMask, 0u);
    EXPECT_EQ(buffer.GetBufferedStream(1).stride, 0);
    EXPECT_EQ(buffer.GetBufferedStream(2).offset, 48u); // 36 rounded up to 48
    // The colours take 3 * 4 = 12 bytes from offset 48, and the end at 60 is rounded up to 64. The
    // runtime size is 16 bytes more than that.
    EXPECT_EQ(buffer.GetDataSize(), 64u);
    EXPECT_EQ(buffer.GetRuntimeMemorySize(), 80);
    // The first colour byte was at source offset 36 and has moved to 48 in the copy.
    EXPECT_EQ(buffer.GetCPUCopy()[48], 36);

    void* data[6];
    uint32_t strides[6];
    buffer.GetChannelDataAndStrides(data, strides);
    EXPECT_EQ(data[kShaderChannelColor], buffer.GetCPUCopy() + 48);
    EXPECT_EQ(strides[kShaderChannelColor], 4u);
    // A channel that the data lacks gives a null pointer and a stride of 0, so callers have to
    // check before reading.
    EXPECT_EQ(data[kShaderChannelNormal], nullptr);
    EXPECT_EQ(strides[kShaderChannelNormal], 0u);
    uint32_t offsets[6];
    buffer.GetChannelOffsetsAndStrides(offsets, strides);
    EXPECT_EQ(offsets[kShaderChannelColor], 48u);

    // Same layout and count: the copy is reused; another size reallocates.
    const uint8_t* copy = buffer.GetCPUCopy();
    buffer.UpdateVertexData(MakeTwoStreamVertices(bytes, 3));
    EXPECT_EQ(buffer.GetCPUCopy(), copy);
    buffer.UpdateVertexData(MakeTwoStreamVertices(bytes, 2));
    // With two vertices, the positions' 24 bytes round up to 32 and the colours' 8 to 16, plus the
    // same extra 16.
    EXPECT_EQ(buffer.GetRuntimeMemorySize(), 32 + 16 + 16);
    device.DeleteVBO(vbo);
}

TEST(VBO, MappingNeedsANonStaticStream)
{
    GfxDeviceNull device;
    VBO* buffer = device.CreateVBO();
    std::vector<uint8_t> bytes(3 * 16);
    buffer->UpdateVertexData(MakeTwoStreamVertices(bytes, 3));
    VertexStreamMapping mapping;
    // No mode was set, so the stream is still static and cannot be mapped.
    EXPECT_FALSE(buffer->MapVertexStream(mapping, 0));
    buffer->SetVertexStreamMode(0, kStreamModeDynamic);
    EXPECT_TRUE(buffer->HasStreamWithMode(kStreamModeDynamic));
    EXPECT_FALSE(buffer->HasStreamWithMode(kStreamModeMapped));
    ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
    EXPECT_EQ(mapping.stride, 12u);
    EXPECT_EQ(mapping.vertexCount, 3u);
    EXPECT_TRUE(buffer->IsVertexStreamMapped(0));
    buffer->UnmapVertexStream(0);
    EXPECT_FALSE(buffer->IsVertexStreamMapped(0));
    // A stream index out of range is refused with false.
    EXPECT_FALSE(buffer->MapVertexStream(mapping, 9));
    buffer->UnloadSourceVertices();
    // Once the source vertices are unloaded there is nothing left to map, even though the stream
    // is still dynamic.
    EXPECT_FALSE(buffer->MapVertexStream(mapping, 0));
    EXPECT_FALSE(buffer->IsIndexBufferLost());
    EXPECT_FALSE(buffer->IsUsingSourceVertices());
    EXPECT_FALSE(buffer->IsUsingSourceIndices());
    device.DeleteVBO(buffer);
}

// New buffers join at the end of the list, and DeleteVBO unlinks them.
TEST(VBO, TheDeviceListsItsBuffersInCreationOrder)
{
    GfxDeviceNull device;
    VBO* a = device.CreateVBO();
    VBO* b = device.CreateVBO();
    EXPECT_EQ(device.GetVBOList().GetNext(), a);
    EXPECT_EQ(a->GetNext(), b);
    std::vector<uint8_t> bytes(16);
    // Gives the buffer vertex data before the loss is signalled; 16 bytes are exactly one vertex
    // of 12 + 4.
    b->UpdateVertexData(MakeTwoStreamVertices(bytes, 1));
    device.MarkAllBuffersLost();
    EXPECT_TRUE(b->IsVertexBufferLost());
    device.DeleteVBO(a);
    EXPECT_EQ(device.GetVBOList().GetNext(), b);
    device.DeleteVBO(b);
    // The list is circular around its head, so an empty list points back to itself.
    EXPECT_EQ(device.GetVBOList().GetNext(), &device.GetVBOList());
}

// A quad becomes two triangles, 6 indices of 2 bytes, so each needs 12 bytes of room. The result
// is the number of quads converted, limited by both the quad count and the destination size.
TEST(VBO, QuadsConvertWithinTheDestination)
{
    struct Row
    {
        const char* name;
        int quadCount;
        int dstBytes;
        int converted;
    };
    const Row rows[] = {
        {"7 indices hold one quad", 7 / 4, 24, 1},
        {"11 bytes hold none", 2, 11, 0},
        {"two quads", 2, 24, 2},
        {"destination limits", 3, 24, 2},
    };
    const uint16_t quads[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Filled with a value that the quads do not contain, so the first index after the
        // converted ones shows whether the conversion wrote too far.
        std::vector<uint16_t> out(18, 0xFFFF);
        EXPECT_EQ(ConvertQuadsToTriangles(out.data(), row.dstBytes, quads, row.quadCount), row.converted);
        if (row.converted > 0)
        {
            // Quad 0 1 2 3 is split along the diagonal from 0 to 2.
            EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 6),
                      (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
        }
        EXPECT_EQ(out[(size_t)row.converted * 6], 0xFFFF);
    }
}

TEST(DynamicVBO, StreamingLayoutAndChunkModes)
{
    // All six channels together take 60 bytes, and the tangent's four floats are the last 16 of
    // them, from 44.
    EXPECT_EQ(GetDynamicVertexStride(0x3F), 60);
    EXPECT_EQ(GetDynamicChannelOffset(0x3F, kShaderChannelTangent), 44);
    // Channels missing from the mask take no room, so the texture coordinate comes right after the
    // 12-byte position.
    EXPECT_EQ(GetDynamicChannelOffset((1u << 0) | (1u << 3), kShaderChannelTexCoord0), 12);
    EXPECT_EQ(GetDynamicChannelFormat(kShaderChannelColor), kChannelFormatColor);
    // The colour counts as one element, since its four components are packed into 4 bytes.
    EXPECT_EQ(GetDynamicChannelDimension(kShaderChannelColor), 1);
    EXPECT_EQ(GetDynamicChannelDimension(kShaderChannelTangent), 4);

    GfxDeviceNull device;
    DynamicVBO& buffer = device.GetDynamicVBO();
    EXPECT_EQ(&device.GetDynamicVBO(), &buffer);
    struct Row
    {
        const char* name;
        DynamicVBO::RenderMode mode;
        bool indexed;
    };
    const Row rows[] = {
        {"strip", DynamicVBO::kDrawTriangleStrip, false},
        {"quads", DynamicVBO::kDrawQuads, false},
        {"indexed triangles", DynamicVBO::kDrawIndexedTriangles, true},
        {"indexed lines", DynamicVBO::kDrawIndexedLines, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        void* vertices = nullptr;
        // Starts as a non-null pointer, so the modes without indices must really set it to null.
        void* indices = (void*)1;
        ASSERT_TRUE(buffer.GetChunk(1, 8, 100, row.mode, &vertices, &indices));
        EXPECT_NE(vertices, nullptr);
        EXPECT_EQ(indices != nullptr, row.indexed);
        EXPECT_TRUE(buffer.IsChunkLent());
        // ReleaseChunk passes the counts actually used, which may be below the 8 and 100 asked
        // for, and DrawChunk then draws those. The order matters, as the draw takes no counts of
        // its own.
        buffer.ReleaseChunk(4, row.indexed ? 6 : 0);
        buffer.DrawChunk(VertexChannelBindings());
    }
    // strip: 2; quads: 2; triangles: 2; lines: 3
    EXPECT_EQ(device.GetFrameStats().drawCalls, 4);
    EXPECT_EQ(device.GetFrameStats().triangles, 2 + 2 + 2 + 3);
}
