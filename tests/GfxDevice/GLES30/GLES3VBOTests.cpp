/*
 * Tests vertex buffers and dynamic vertex chunks on the ES 3.0 device by drawing simple quads and
 * reading pixels back. A mesh with separate position and colour streams feeds the static buffers,
 * whose GL buffers, cached vertex arrays and mapped or feedback streams are then changed between
 * draws; a pixel at the old and the new place tells which data the draw really read. The dynamic
 * tests follow a fixed order: get a chunk, fill its memory, release it with the counts used, draw
 * it. Frame statistics and GL call logs cover what pixels cannot show.
 */
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Positions in stream 0, colours in stream 1.
struct TwoStreamMesh
{
    std::vector<float> positions;
    std::vector<uint32_t> colors;
    // Both streams back to back. The vertex data points into this vector, so the mesh has to stay
    // alive, and in place, until the buffer has taken the data.
    std::vector<uint8_t> bytes;
    VertexBufferData data;

    // Makes a rectangle from two opposite corners, listed counterclockwise from (x0, y0), with one
    // colour for all four vertices.
    TwoStreamMesh(float x0, float y0, float x1, float y1, uint32_t color)
    {
        positions = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
        colors.assign(4, color);
        // Four positions of three floats take 48 bytes and four packed colours 16, so the colour
        // stream starts at byte 48 of 64.
        bytes.resize(48 + 16);
        std::memcpy(bytes.data(), positions.data(), 48);
        std::memcpy(bytes.data() + 48, colors.data(), 16);
        // Each channel names its stream first and then its offset within that stream, so the
        // colours have offset 0 although their stream starts at byte 48.
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        data.channels[kShaderChannelColor] = ChannelInfo{1, 0, kChannelFormatColor, 1};
        data.streams[0] = StreamInfo{1u << kShaderChannelVertex, 0, 0, 12, 0};
        data.streams[1] = StreamInfo{1u << kShaderChannelColor, 48, 0, 4, 0};
        data.buffer = bytes.data();
        data.bufferSize = (uint32_t)bytes.size();
        data.vertexCount = 4;
    }
};

// Feeds only position and colour to the draw. Tests that need another vertex configuration add to
// this one.
VertexChannelBindings PositionAndColor()
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelColor, kVertexCompColor);
    return bindings;
}

// Gives each test a black frame, an orthographic camera and opaque drawing without depth test or
// culling, so that a pixel shows directly which quad covered it.
class GLES30VBOTest : public GLES30DeviceTest
{
  protected:
    void SetUp() override
    {
        GLES30DeviceTest::SetUp();
        // A skip in the base set-up only returns from that function. Without this check the calls
        // below would run with no device set up.
        if (IsSkipped())
            return;
        SetOrthoCamera();
        const float clear[4] = {0, 0, 0, 1};
        Device().Clear(kGfxClearAll, clear, 1.0f, 0);
        Device().SetBlendState(OpaqueBlend(), 0.0f);
        Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
        Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    }
    // RGBA of the pixel at (x, y), bottom row first.
    uint32_t PixelAt(int x, int y) const
    {
        // Reads the whole frame back on each call, so the result includes all the drawing done so
        // far.
        const std::vector<uint8_t> frame = ReadFrame();
        uint32_t rgba = 0;
        std::memcpy(&rgba, &frame[((size_t)y * kGoldenFrameSize + x) * 4], 4);
        return rgba;
    }
    // The caller deletes the result through DeleteVBO. The mesh and the index array end with this
    // function, so later draws and rebuilds depend on what the buffer took from them here.
    GLES3VBO* MakeQuad(float x0, float y0, float x1, float y1, uint32_t color)
    {
        GLES3VBO* buffer = static_cast<GLES3VBO*>(Device().CreateVBO());
        TwoStreamMesh mesh(x0, y0, x1, y1, color);
        buffer->UpdateVertexData(mesh.data);
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        buffer->UpdateIndexData(IndexBufferData{quad, 6, 1u << kPrimitiveTriangles});
        return buffer;
    }
};

// Pixels are copied as bytes in the order R, G, B, A, so on a little-endian machine red is the
// lowest byte and alpha the highest: 0xFF0000FF holds FF 00 00 FF in memory.
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
} // namespace

TEST_F(GLES30VBOTest, StreamsDrawFromTheirOwnBuffersAndQuadsFromTheIndexCopy)
{
    GLES3VBO* buffer = static_cast<GLES3VBO*>(Device().CreateVBO());
    TwoStreamMesh mesh(-1, -1, 1, 1, kRed);
    buffer->UpdateVertexData(mesh.data);
    {
        const std::vector<uint16_t> quad = {0, 1, 2, 3};
        buffer->UpdateIndexData(IndexBufferData{quad.data(), 4, 1u << kPrimitiveQuads});
    } // the owner's indices are gone; the buffer keeps a copy anyway
    EXPECT_TRUE(buffer->IsUsingSourceIndices());
    EXPECT_FALSE(buffer->IsVertexBufferLost());
    ASSERT_NE(buffer->GetStreamBuffer(0), nullptr);
    ASSERT_NE(buffer->GetStreamBuffer(1), nullptr);
    // Each stream has a GL buffer of its own, which lets one be mapped or swapped while the other
    // stays. Stream 2 has no channels and therefore no buffer.
    EXPECT_NE(buffer->GetStreamBuffer(0)->GetName(), buffer->GetStreamBuffer(1)->GetName());
    EXPECT_EQ(buffer->GetStreamBuffer(2), nullptr);
    // 48 bytes of positions, 16 of colours and 8 for the four 16-bit indices kept as a copy.
    EXPECT_GE(buffer->GetRuntimeMemorySize(), 48 + 16 + 8);

    // ES has no quad primitive, so the four copied indices have to be turned into two triangles
    // for the draw.
    buffer->DrawVBO(PositionAndColor(), 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(PixelAt(32, 32), kRed);
    // These are absolute counts and hold only because this is the first geometry drawn in the
    // test.
    EXPECT_EQ(Device().GetFrameStats().triangles, 2);
    EXPECT_EQ(Device().GetFrameStats().vertices, 4);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());

    // An index range past the copy draws nothing.
    const int draws = Device().GetFrameStats().drawCalls;
    // The copy holds four indices, so four more starting at 4 run past its end; the draw is
    // refused and not counted.
    buffer->DrawVBO(PositionAndColor(), 4, 4, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Device().GetFrameStats().drawCalls, draws);
    Device().DeleteVBO(buffer);
}

// The caller's quad indices are drawn as triangles too; each draw counts its GL time.
TEST_F(GLES30VBOTest, CustomQuadIndicesDrawAsTrianglesAndDrawsCountTheirTime)
{
    GLES3VBO* buffer = MakeQuad(-1, -1, 1, 1, kGreen);
    const uint16_t quad[4] = {0, 1, 2, 3};
    // Taken as a copy before the draw, since the statistics keep adding up within a frame.
    const GfxDeviceStats before = Device().GetFrameStats();
    // The buffer's own six triangle indices play no part here; the array passed in is used and its
    // four quad indices become two triangles.
    buffer->DrawCustomIndexed(PositionAndColor(), quad, 4, kPrimitiveQuads, 0, 4, 4);
    EXPECT_EQ(PixelAt(32, 32), kGreen);
    EXPECT_EQ(Device().GetFrameStats().drawCalls - before.drawCalls, 1);
    EXPECT_EQ(Device().GetFrameStats().triangles - before.triangles, 2);
    EXPECT_EQ(Device().GetFrameStats().vertices - before.vertices, 4);
    EXPECT_GT(Device().GetFrameStats().drawTime, before.drawTime);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    Device().DeleteVBO(buffer);
}

TEST_F(GLES30VBOTest, EightBindingsGetVertexArraysAndTheNinthDrawsWithout)
{
    GLES3VBO* buffer = MakeQuad(-1, -1, 1, 1, kGreen);
    // Nine distinct bindings: position and colour, the colour also feeding one texture coordinate.
    for (int i = 0; i < 9; ++i)
    {
        // The first pass uses position and colour alone; passes 1 to 8 add texture coordinates 0
        // to 7 in turn, which makes nine configurations for a cache of eight.
        VertexChannelBindings bindings = PositionAndColor();
        if (i > 0)
            bindings.Bind(kShaderChannelColor, kVertexCompTexCoord0 + i - 1);
        buffer->DrawVBO(bindings, 0, 6, kPrimitiveTriangles, 0, 4);
    }
    // The ninth draw neither grows the cache nor pushes out an older entry.
    EXPECT_EQ(buffer->GetCachedVertexArrayCount(), 8);
    // The configurations drawn first keep theirs: drawing one again makes nothing new, and its
    // array stays bound for the next draw of the same configuration.
    GLES30CallLog log;
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(log.Count("glGenVertexArrays"), 0);
    // One bind is needed because the ninth configuration was drawn last; the repeat below finds
    // the array still bound and leaves the count at 1.
    EXPECT_EQ(log.Count("glBindVertexArray"), 1);
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(log.Count("glBindVertexArray"), 1);
    EXPECT_EQ(PixelAt(32, 32), kGreen);
    // A draw that points attributes itself goes back to the default array and leaves the
    // cached one as it was: the quad after it still reads its own buffers.
    log.Clear();
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateColor(1, 0, 0, 1);
    Device().ImmediateVertex(-1, -1, 0);
    Device().ImmediateVertex(1, -1, 0);
    Device().ImmediateVertex(1, 1, 0);
    Device().ImmediateEnd();
    EXPECT_EQ(log.Count("glBindVertexArray"), 1) << "the default array";
    // The triangle covers the half of the frame below the diagonal, where (56, 32) lies, so red
    // there shows that the immediate draw took place.
    EXPECT_EQ(PixelAt(56, 32), kRed);
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    // The log still holds the bind of the default array, so this is one more bind, back to the
    // cached array.
    EXPECT_EQ(log.Count("glBindVertexArray"), 2);
    EXPECT_EQ(PixelAt(56, 32), kGreen);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    // New data empties the cache.
    TwoStreamMesh mesh(-1, -1, 0, 0, kRed);
    // Cached arrays refer to the GL buffers they were recorded with, so an update that may replace
    // those buffers has to drop them.
    buffer->UpdateVertexData(mesh.data);
    EXPECT_EQ(buffer->GetCachedVertexArrayCount(), 0);
    Device().DeleteVBO(buffer);
}

TEST_F(GLES30VBOTest, MappingAStreamTheGPUMayReadWritesTheNextBuffer)
{
    GLES3VBO* buffer = static_cast<GLES3VBO*>(Device().CreateVBO());
    // The mode is set before the data arrives, so that the stream's first buffer is already made
    // with the dynamic usage.
    buffer->SetVertexStreamMode(0, kStreamModeDynamic);
    TwoStreamMesh mesh(-1, -1, 0, 0, kRed);
    buffer->UpdateVertexData(mesh.data);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    buffer->UpdateIndexData(IndexBufferData{quad, 6, 1u << kPrimitiveTriangles});
    EXPECT_EQ(buffer->GetStreamBuffer(0)->GetUsage(), kDataBufferDynamicVertices);

    // Not drawn for two frames: the same buffer is rewritten.
    for (int i = 0; i < 2; ++i)
    {
        Device().BeginFrame();
        Device().EndFrame();
    }
    VertexStreamMapping mapping;
    // With no recent draw to wait for, the map stays on buffer 0 of the stream.
    ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
    EXPECT_TRUE(buffer->IsVertexStreamMapped(0));
    EXPECT_EQ(buffer->GetStreamBufferIndex(0), 0);
    EXPECT_EQ(mapping.stride, 12u);
    EXPECT_EQ(mapping.vertexCount, 4u);
    // The whole stream is written, 4 vertices of 12 bytes. The pointer is valid only until the
    // stream is unmapped.
    std::memcpy(mapping.buffer, mesh.positions.data(), 48);
    buffer->UnmapVertexStream(0);
    EXPECT_FALSE(buffer->IsVertexStreamMapped(0));

    // Drawn in this frame: the map moves to the second of three, and the draw reads what it got.
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    // The draw above marked this buffer as used in the current frame, so the next map may not
    // write into it; its name is kept for comparison.
    const unsigned first = buffer->GetStreamBuffer(0)->GetName();
    ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
    EXPECT_EQ(buffer->GetStreamBufferIndex(0), 1);
    EXPECT_NE(buffer->GetStreamBuffer(0)->GetName(), first);
    // Moves the quad from the lower left quarter of the frame to the upper right. The colours are
    // in stream 1 and stay untouched.
    const float moved[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::memcpy(mapping.buffer, moved, sizeof(moved));
    buffer->UnmapVertexStream(0);
    const float clear[4] = {0, 0, 0, 1};
    // Removes the quad drawn at the old place; otherwise the black pixel checked below would prove
    // nothing.
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(PixelAt(48, 48), kRed);
    // The old quarter stays black, so the draw did not read the first buffer again.
    EXPECT_EQ(PixelAt(16, 16), 0xFF000000u);
    // Stream 3 has no data, so mapping fails instead of returning memory.
    EXPECT_FALSE(buffer->MapVertexStream(mapping, 3));
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    Device().DeleteVBO(buffer);
}

TEST_F(GLES30VBOTest, ASwappedFeedbackBufferIsNeverDrawnThroughAStaleVertexArray)
{
    GLES3VBO* buffer = MakeQuad(-1, -1, 0, 0, kRed);
    // Records a vertex array that refers to the first position buffer, the one that must not be
    // used after the swap.
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    ASSERT_EQ(buffer->GetCachedVertexArrayCount(), 1);
    const DataBufferGLES30* before = buffer->GetStreamBuffer(0);

    // Stream 0 becomes a feedback target; fill it as the skinning would, with moved positions.
    const unsigned target = buffer->GetTransformFeedbackTarget();
    // The return value is the GL name of the buffer to be written, and asking for it already swaps
    // the stream's buffer, before any data is in it.
    ASSERT_NE(target, 0u);
    EXPECT_EQ(buffer->GetStreamBuffer(0)->GetUsage(), kDataBufferFeedbackOutput);
    EXPECT_NE(buffer->GetStreamBuffer(0), before);
    // The swap drops the arrays made with the old buffer; one left over would still draw the quad
    // in the lower left quarter.
    EXPECT_EQ(buffer->GetCachedVertexArrayCount(), 0);
    const float moved[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    glBindBuffer(GL_ARRAY_BUFFER, target);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(moved), moved);
    // Nothing may stay bound here: with an array buffer bound, GL takes client memory pointers as
    // offsets into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const float clear[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(PixelAt(48, 48), kRed);
    EXPECT_EQ(PixelAt(16, 16), 0xFF000000u);

    // Drawn this frame: the next target is another feedback buffer; an idle one is kept.
    const unsigned next = buffer->GetTransformFeedbackTarget();
    // The draw above used the first target in this frame, so the stream moves on to buffer 1
    // rather than overwrite what the GPU may still read.
    EXPECT_NE(next, target);
    EXPECT_EQ(buffer->GetStreamBufferIndex(0), 1);
    for (int i = 0; i < 2; ++i)
    {
        Device().BeginFrame();
        Device().EndFrame();
    }
    // Nothing has drawn from this buffer and two frames have passed, so it can be written again
    // without another swap.
    EXPECT_EQ(buffer->GetTransformFeedbackTarget(), next);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    Device().DeleteVBO(buffer);
}

TEST_F(GLES30VBOTest, ANewContextRebuildsBuffersFromTheirCopies)
{
    GLES3VBO* buffer = MakeQuad(-1, -1, 1, 1, kGreen);
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    // Kept because the device lets go of this name without deleting it; the test deletes it at the
    // end.
    const unsigned oldName = buffer->GetStreamBuffer(0)->GetName();
    // The same context stands in for the new one: the old names are simply left alive.
    Device().RecreateResources();
    // The mesh given to MakeQuad is long gone, so the new buffer can only be filled from the copy
    // the vertex buffer kept.
    ASSERT_NE(buffer->GetStreamBuffer(0), nullptr);
    EXPECT_NE(buffer->GetStreamBuffer(0)->GetName(), oldName);
    // Vertex arrays belong to the old context as well, so none may be carried over.
    EXPECT_EQ(buffer->GetCachedVertexArrayCount(), 0);
    // Recreating the resources also resets the device's state, so camera and blending are set
    // again before the draw.
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    const float clear[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    buffer->DrawVBO(PositionAndColor(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(PixelAt(32, 32), kGreen);
    Device().DeleteVBO(buffer);
    glDeleteBuffers(1, &oldName);
}

TEST_F(GLES30VBOTest, SmallChunksDrawFromClientMemoryAndLargeOnesFromPooledBuffers)
{
    // Position, normal, colour, UV0: 36 bytes a vertex.
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                          (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    DynamicGLES3VBO& dynamic = static_cast<DynamicGLES3VBO&>(Device().GetDynamicVBO());
    // At 36 bytes a vertex, 16 vertices are 576 bytes and stay in client memory, while 32 are 1152
    // and pass the 1024-byte limit for a pooled buffer.
    for (const uint32_t count : {16u, 32u})
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, count, 6, DynamicVBO::kDrawIndexedTriangles, &vertices, &indices));
        ASSERT_NE(indices, nullptr);
        // Within a vertex the position is at 0, the normal at 12, the colour at 24 and the texture
        // coordinate at 28. Normals and coordinates stay zero, since the draw binds neither.
        std::vector<uint8_t> data((size_t)count * 36, 0);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (uint32_t v = 0; v < count; ++v)
        {
            // The corners repeat every four vertices, but the indices use only the first four; the
            // others just bring the chunk to its size.
            const float position[3] = {corners[v % 4][0], corners[v % 4][1], 0};
            std::memcpy(&data[(size_t)v * 36], position, 12);
            std::memcpy(&data[(size_t)v * 36 + 24], &kGreen, 4);
        }
        std::memcpy(vertices, data.data(), data.size());
        const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
        std::memcpy(indices, quad, sizeof(quad));
        // The release tells the chunk how much was really written, and it is here that a large
        // chunk gets its pooled buffer.
        dynamic.ReleaseChunk(count, 6);
        EXPECT_EQ(dynamic.GetVertexBuffer() != nullptr, count * 36 >= 1024) << count;
        // Six indices are only 12 bytes, so they stay in client memory in both rounds.
        EXPECT_EQ(dynamic.GetIndexBuffer(), nullptr);
        const float clear[4] = {0, 0, 0, 1};
        Device().Clear(kGfxClearAll, clear, 1.0f, 0);
        dynamic.DrawChunk(PositionAndColor());
        EXPECT_EQ(PixelAt(32, 32), kGreen) << count;
        // The draw gives the pooled buffer back, so a chunk holds it only between release and
        // draw.
        EXPECT_EQ(dynamic.GetVertexBuffer(), nullptr);
    }
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    // No vertices asked: a chunk without memory.
    void* vertices = &vertices;
    ASSERT_TRUE(dynamic.GetChunk(mask, 0, 0, DynamicVBO::kDrawTriangleStrip, &vertices, nullptr));
    // The pointer started as its own address, so null here shows that GetChunk really wrote it.
    EXPECT_EQ(vertices, nullptr);
    // An empty chunk is still released, so that the next one can be handed out.
    dynamic.ReleaseChunk(0, 0);
    // Strips and quads get no index space.
    void* indices = &vertices;
    ASSERT_TRUE(dynamic.GetChunk(mask, 4, 100, DynamicVBO::kDrawQuads, &vertices, &indices));
    // The 100 indices asked for are ignored, and the pointer, set to something else beforehand, is
    // cleared.
    EXPECT_EQ(indices, nullptr);
    dynamic.ReleaseChunk(0, 0);
    // Drawing a chunk released with no vertices has to be accepted as well.
    dynamic.DrawChunk(PositionAndColor());
}

TEST_F(GLES30VBOTest, QuadChunksPastSixteenBitIndicesDrawInPieces)
{
    // The first 16380 quads have no area; only the quads after them cover the frame.
    const uint32_t quads = 20000;
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    void* memory = nullptr;
    // 20000 quads have 80000 vertices, more than the 65536 that a 16-bit index can reach.
    ASSERT_TRUE(
        dynamic.GetChunk(1u << kShaderChannelVertex, quads * 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr));
    std::vector<float> out((size_t)quads * 12, 0.0f);
    // Starts at the first quad of the second piece. Its indices begin again at 0, so it covers the
    // frame only if the vertices are offset to match.
    for (uint32_t q = DynamicGLES3VBO::kQuadsPerDraw; q < quads; ++q)
    {
        const float corners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
        std::memcpy(&out[(size_t)q * 12], corners, sizeof(corners));
    }
    std::memcpy(memory, out.data(), out.size() * 4);
    dynamic.ReleaseChunk(quads * 4, 0);
    const float white[4] = {1, 1, 1, 1};
    // The vertices carry no colour, so the white pixel expected below comes from this constant
    // colour.
    Device().SetColor(white);
    VertexChannelBindings positions;
    positions.Bind(kShaderChannelVertex, kVertexCompVertex);
    const GfxDeviceStats before = Device().GetFrameStats();
    dynamic.DrawChunk(positions);
    // The first draw takes 16380 quads, which is 65520 vertices, and the second the remaining
    // 3620.
    EXPECT_EQ(Device().GetFrameStats().drawCalls - before.drawCalls, 2);
    // Quads without area count too: 20000 quads give 40000 triangles.
    EXPECT_EQ(Device().GetFrameStats().triangles - before.triangles, (int)quads * 2);
    EXPECT_EQ(PixelAt(32, 32), 0xFFFFFFFFu);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
}

TEST_F(GLES30VBOTest, ChunkStatisticsPerMode)
{
    // Lines count one primitive per index and points two: this device's statistics differ from
    // the 2.0 device's there.
    struct Case
    {
        DynamicVBO::RenderMode mode;
        uint32_t vertices, indices;
        int primitives;
    };
    // Worked out per row: 6 / 3 = 2 triangles, 5 - 2 = 3 in the strip, 8 / 4 * 2 = 4 for the
    // quads, 4 - 2 = 2 from the strip's indices, 4 line indices give 4, and 3 point indices give
    // 6.
    const Case cases[] = {
        {DynamicVBO::kDrawIndexedTriangles, 4, 6, 2},
        {DynamicVBO::kDrawTriangleStrip, 5, 0, 3},
        {DynamicVBO::kDrawQuads, 8, 0, 4},
        {DynamicVBO::kDrawIndexedTriangleStrip, 4, 4, 2},
        {DynamicVBO::kDrawIndexedLines, 4, 4, 4},
        {DynamicVBO::kDrawIndexedPoints, 4, 3, 6},
    };
    VertexChannelBindings positions;
    positions.Bind(kShaderChannelVertex, kVertexCompVertex);
    DynamicVBO& dynamic = Device().GetDynamicVBO();
    for (const Case& c : cases)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(
            dynamic.GetChunk(1u << kShaderChannelVertex, c.vertices, c.indices, c.mode, &vertices, &indices));
        // All vertices sit at the origin: only the counters matter here, not the picture.
        std::memset(vertices, 0, (size_t)c.vertices * 12);
        // Modes without index space return null for the indices.
        if (indices)
            std::memset(indices, 0, (size_t)c.indices * 2);
        dynamic.ReleaseChunk(c.vertices, c.indices);
        // A copy from just before the draw, so each case is measured on its own while the frame's
        // totals keep growing.
        const GfxDeviceStats before = Device().GetFrameStats();
        dynamic.DrawChunk(positions);
        const GfxDeviceStats& after = Device().GetFrameStats();
        EXPECT_EQ(after.drawCalls - before.drawCalls, 1) << c.mode;
        EXPECT_EQ(after.triangles - before.triangles, c.primitives) << c.mode;
        EXPECT_EQ(after.primitives - before.primitives, c.primitives) << c.mode;
        // Vertices are counted from the chunk's size, not from its indices: the points case has 3
        // indices but counts 4.
        EXPECT_EQ(after.vertices - before.vertices, (int)c.vertices) << c.mode;
    }
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
}
