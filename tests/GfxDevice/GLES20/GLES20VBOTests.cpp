// The OpenGL ES 2.0 vertex buffers on Mesa: where data goes (GL buffers or client memory), the
// three-buffer rotation of mapped dynamic data, lost buffers, and the streaming buffer in both of
// its configurations (client memory, rings of GL buffers).
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// 16 bytes a vertex, so 64 vertices are exactly the 1024 bytes that client memory takes.
struct VBOTestVertex
{
    float position[3];
    uint8_t color[4];
};

std::vector<VBOTestVertex> MakeVBOTestVertices(uint32_t count, const uint8_t color[4])
{
    // The first four cover the screen; the rest repeat them.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<VBOTestVertex> vertices(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        vertices[i] = VBOTestVertex{{corners[i % 4][0], corners[i % 4][1], 0}, {}};
        std::memcpy(vertices[i].color, color, 4);
    }
    return vertices;
}

VertexBufferData VBOTestData(const std::vector<VBOTestVertex>& vertices)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelColor] = ChannelInfo{0, 12, kChannelFormatColor, 4};
    data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    data.streams[0].stride = sizeof(VBOTestVertex);
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = (uint32_t)(vertices.size() * sizeof(VBOTestVertex));
    data.vertexCount = (uint32_t)vertices.size();
    return data;
}

// Two triangles of the first quad, padded to count with repeats.
std::vector<uint16_t> MakeVBOTestIndices(uint32_t count)
{
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    std::vector<uint16_t> indices(count);
    for (uint32_t i = 0; i < count; ++i)
        indices[i] = quad[i % 6];
    return indices;
}

VertexChannelBindings VBOTestBindings()
{
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelColor, kVertexCompColor);
    return bindings;
}

const uint8_t kVBORed[4] = {255, 0, 0, 255};
const uint8_t kVBOGreen[4] = {0, 255, 0, 255};
const uint8_t kVBOBlue[4] = {0, 0, 255, 255};

// Capabilities changed for one test, restored after it.
class VBOTestCapabilities
{
  public:
    VBOTestCapabilities() : m_Saved(GetDeviceCapabilities()) {}
    ~VBOTestCapabilities() { GetDeviceCapabilities() = m_Saved; }
    DeviceCapabilities& operator*() { return GetDeviceCapabilities(); }
    DeviceCapabilities* operator->() { return &GetDeviceCapabilities(); }
    const DeviceCapabilities& Saved() const { return m_Saved; }

  private:
    DeviceCapabilities m_Saved;
};

class GLES20VBOTest : public GLES20DeviceTest
{
  protected:
    void SetUp() override
    {
        if (GetTestGlesApi() != 2)
            GTEST_SKIP() << "the OpenGL ES 2.0 device's buffers";
        GLES20DeviceTest::SetUp();
    }

    GLES2VBO* MakeBuffer(const std::vector<VBOTestVertex>& vertices, const std::vector<uint16_t>& indices,
                         bool dynamicVertices, bool dynamicIndices)
    {
        GLES2VBO* buffer = static_cast<GLES2VBO*>(Device().CreateVBO());
        if (dynamicVertices)
            buffer->SetVertexStreamMode(0, kStreamModeDynamic);
        buffer->SetIndicesDynamic(dynamicIndices);
        buffer->UpdateVertexData(VBOTestData(vertices));
        buffer->UpdateIndexData(IndexBufferData{indices.data(), (uint32_t)indices.size(), 1});
        return buffer;
    }

    // Clears to black, draws the buffer's first quad and returns the centre pixel.
    std::vector<uint8_t> DrawCentre(VBO& buffer, uint32_t vertexCount)
    {
        const float black[4] = {0, 0, 0, 1};
        BeginFlatFrame(black);
        buffer.DrawVBO(VBOTestBindings(), 0, 6, kPrimitiveTriangles, 0, vertexCount);
        return CentrePixel();
    }

    std::vector<uint8_t> CentrePixel()
    {
        const std::vector<uint8_t> frame = ReadFrame();
        const size_t at = ((size_t)32 * kGoldenFrameSize + 32) * 4;
        return std::vector<uint8_t>(frame.begin() + at, frame.begin() + at + 4);
    }

    static std::vector<uint8_t> Pixel(const uint8_t color[4])
    {
        return std::vector<uint8_t>(color, color + 4);
    }
};
} // namespace

// Dynamic data of at most 1024 bytes stays in client memory; anything larger, and static data of
// any size, goes to GL buffers (three for dynamic vertices, the CPU copy dropped for static).
TEST_F(GLES20VBOTest, SmallDynamicDataIsDrawnFromClientMemory)
{
    struct Row
    {
        const char* name;
        uint32_t vertices;
        bool dynamicVertices;
        uint32_t indices;
        bool dynamicIndices;
        bool verticesInBuffer;
        int vertexNames;
        bool cpuCopyKept;
        bool indicesInBuffer;
    };
    const Row rows[] = {
        {"dynamic 1024 bytes, 1024 index bytes", 64, true, 512, true, false, 0, true, false},
        {"dynamic 1040 bytes, 1026 index bytes", 65, true, 513, true, true, 3, true, true},
        {"static 1024 bytes, static indices", 64, false, 512, false, true, 1, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::vector<VBOTestVertex> vertices = MakeVBOTestVertices(row.vertices, kVBOGreen);
        const std::vector<uint16_t> indices = MakeVBOTestIndices(row.indices);
        Device().GetFrameStats().ResetCounters();
        GLES2VBO* buffer = MakeBuffer(vertices, indices, row.dynamicVertices, row.dynamicIndices);
        EXPECT_EQ(buffer->AreVerticesInBuffer(), row.verticesInBuffer);
        EXPECT_EQ(buffer->IsUsingSourceVertices(), !row.verticesInBuffer);
        int names = 0;
        for (int copy = 0; copy < 3; ++copy)
            names += buffer->GetVertexBufferName(copy) != 0 ? 1 : 0;
        EXPECT_EQ(names, row.vertexNames);
        EXPECT_EQ(buffer->GetCPUCopy() != nullptr, row.cpuCopyKept);
        EXPECT_EQ(buffer->AreIndicesInBuffer(), row.indicesInBuffer);
        EXPECT_EQ(buffer->IsUsingSourceIndices(), !row.indicesInBuffer);
        EXPECT_EQ(buffer->GetRuntimeMemorySize(), 0);
        const GfxDeviceStats& stats = Device().GetFrameStats();
        EXPECT_EQ(stats.vertexBufferUploads, row.vertexNames);
        EXPECT_EQ(stats.vertexBufferUploadBytes, row.vertexNames * (int)(row.vertices * 16));
        EXPECT_EQ(stats.indexBufferUploads, row.indicesInBuffer ? 1 : 0);
        EXPECT_EQ(stats.indexBufferUploadBytes, row.indicesInBuffer ? (int)row.indices * 2 : 0);
        EXPECT_EQ(DrawCentre(*buffer, row.vertices), Pixel(kVBOGreen));
        EXPECT_FALSE(buffer->IsVertexBufferLost());
        Device().DeleteVBO(buffer);
    }
}

// Storage is re-specified only when the data grew; data that moves to client memory keeps its
// names; a buffer that stops being dynamic gives up its second and third name.
TEST_F(GLES20VBOTest, NamesAreKeptAndStorageIsRespecifiedOnlyWhenTheDataGrows)
{
    const std::vector<uint16_t> indices = MakeVBOTestIndices(6);
    std::vector<VBOTestVertex> vertices = MakeVBOTestVertices(65, kVBORed);
    GLES2VBO* buffer = MakeBuffer(vertices, indices, true, false);
    const unsigned names[3] = {buffer->GetVertexBufferName(0), buffer->GetVertexBufferName(1),
                               buffer->GetVertexBufferName(2)};
    ASSERT_NE(names[2], 0u);
    {
        GlesCallLog calls;
        buffer->UpdateVertexData(VBOTestData(MakeVBOTestVertices(65, kVBOGreen)));
        EXPECT_EQ(calls.Count("glBufferSubData"), 3);
        EXPECT_EQ(calls.Count("glBufferData"), 0);
    }
    EXPECT_EQ(DrawCentre(*buffer, 65), Pixel(kVBOGreen));
    {
        GlesCallLog calls;
        buffer->UpdateVertexData(VBOTestData(MakeVBOTestVertices(80, kVBOBlue)));
        EXPECT_EQ(calls.Count("glBufferData"), 3);
        EXPECT_EQ(calls.Count("glGenBuffers"), 0);
    }
    EXPECT_EQ(DrawCentre(*buffer, 80), Pixel(kVBOBlue));

    {
        GlesCallLog calls;
        buffer->UpdateVertexData(VBOTestData(MakeVBOTestVertices(64, kVBORed)));
        EXPECT_EQ(calls.Count("glBufferData") + calls.Count("glBufferSubData"), 0);
    }
    EXPECT_FALSE(buffer->AreVerticesInBuffer());
    EXPECT_TRUE(buffer->IsUsingSourceVertices());
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_EQ(buffer->GetVertexBufferName(copy), names[copy]);
    EXPECT_EQ(DrawCentre(*buffer, 64), Pixel(kVBORed));

    buffer->SetVertexStreamMode(0, kStreamModeStatic);
    buffer->UpdateVertexData(VBOTestData(MakeVBOTestVertices(64, kVBOGreen)));
    EXPECT_EQ(buffer->GetVertexBufferName(0), names[0]);
    EXPECT_EQ(buffer->GetVertexBufferName(1), 0u);
    EXPECT_EQ(buffer->GetVertexBufferName(2), 0u);
    EXPECT_EQ(DrawCentre(*buffer, 64), Pixel(kVBOGreen));
    Device().DeleteVBO(buffer);
}

// Each mapping of dynamic data writes the next of the three buffers and the draw reads the one
// mapped last, whether GL maps a range, maps the whole buffer or the CPU copy is uploaded.
TEST_F(GLES20VBOTest, MappingRotatesThroughTheThreeBuffers)
{
    VBOTestCapabilities caps;
    struct Row
    {
        const char* name;
        bool mapRange;
        bool mapWhole;
    };
    const Row rows[] = {
        {"map range", true, false}, {"map whole buffer", false, true}, {"CPU copy", false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if ((row.mapRange && !caps.Saved().hasMapBufferRange) || (row.mapWhole && !caps.Saved().hasMapBuffer))
        {
            ADD_FAILURE() << "Mesa's OpenGL ES 2.0 context lacks the mapping extension";
            continue;
        }
        caps->hasMapBufferRange = row.mapRange;
        caps->hasMapBuffer = row.mapWhole;
        const std::vector<uint16_t> indices = MakeVBOTestIndices(6);
        GLES2VBO* buffer = MakeBuffer(MakeVBOTestVertices(65, kVBORed), indices, true, false);
        const uint8_t* colors[3] = {kVBOGreen, kVBOBlue, kVBORed};
        for (int step = 0; step < 3; ++step)
        {
            VertexStreamMapping mapping;
            ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
            EXPECT_EQ(buffer->GetCurrentVertexBuffer(), (step + 1) % 3);
            EXPECT_EQ(mapping.vertexCount, 65u);
            EXPECT_EQ(mapping.stride, 16u);
            EXPECT_TRUE(buffer->IsVertexStreamMapped(0));
            const std::vector<VBOTestVertex> written = MakeVBOTestVertices(65, colors[step]);
            std::memcpy(mapping.buffer, written.data(), written.size() * sizeof(VBOTestVertex));
            buffer->UnmapVertexStream(0);
            EXPECT_FALSE(buffer->IsVertexStreamMapped(0));
            // GL mappings leave the writing to the caller: the CPU copy goes.
            EXPECT_EQ(buffer->GetCPUCopy() != nullptr, !row.mapRange && !row.mapWhole);
            EXPECT_EQ(DrawCentre(*buffer, 65), Pixel(colors[step]));
        }
        // Ending a mapping that is not open sends GL nothing.
        GlesCallLog calls;
        buffer->UnmapVertexStream(0);
        buffer->UnmapVertexStream(7);
        EXPECT_EQ(calls.Count("glBindBuffer"), 0);
        VertexStreamMapping none;
        EXPECT_FALSE(buffer->MapVertexStream(none, 1)); // holds no channels
        Device().DeleteVBO(buffer);
    }
}

// A lost buffer draws nothing until its owner supplies it again; Recreate brings back what the
// buffer still holds (its own copy of the indices included), and nothing else.
TEST_F(GLES20VBOTest, LostBuffersDrawNothingUntilSuppliedAgain)
{
    const std::vector<VBOTestVertex> vertices = MakeVBOTestVertices(65, kVBOGreen);
    std::vector<uint16_t> indices = MakeVBOTestIndices(6);
    GLES2VBO* kept = MakeBuffer(vertices, indices, true, false);
    GLES2VBO* dropped = MakeBuffer(vertices, indices, false, false);
    GLES2VBO* client = MakeBuffer(MakeVBOTestVertices(64, kVBOGreen), indices, true, false);
    ASSERT_FALSE(kept->IsUsingSourceIndices());
    indices.assign(indices.size(), 0xFFFF); // the owner's indices are no longer valid
    for (GLES2VBO* buffer : {kept, dropped, client})
    {
        buffer->MarkBuffersLost();
        EXPECT_TRUE(buffer->IsVertexBufferLost());
        EXPECT_TRUE(buffer->IsIndexBufferLost());
        const int draws = Device().GetFrameStats().drawCalls;
        EXPECT_EQ(DrawCentre(*buffer, 65), std::vector<uint8_t>({0, 0, 0, 255}));
        EXPECT_EQ(Device().GetFrameStats().drawCalls, draws);
    }
    EXPECT_EQ(client->GetCPUCopy(), nullptr);

    kept->Recreate();
    EXPECT_FALSE(kept->IsVertexBufferLost());
    EXPECT_FALSE(kept->IsIndexBufferLost());
    EXPECT_EQ(DrawCentre(*kept, 65), Pixel(kVBOGreen));
    dropped->Recreate();
    EXPECT_TRUE(dropped->IsVertexBufferLost());
    EXPECT_EQ(DrawCentre(*dropped, 65), std::vector<uint8_t>({0, 0, 0, 255}));

    const std::vector<uint16_t> fresh = MakeVBOTestIndices(6);
    client->UpdateVertexData(VBOTestData(MakeVBOTestVertices(64, kVBOBlue)));
    client->UpdateIndexData(IndexBufferData{fresh.data(), 6, 1});
    EXPECT_FALSE(client->IsVertexBufferLost());
    EXPECT_EQ(DrawCentre(*client, 64), Pixel(kVBOBlue));
    for (GLES2VBO* buffer : {kept, dropped, client})
        Device().DeleteVBO(buffer);
}

// Quads of a buffer and of the caller's indices are drawn as triangles.
TEST_F(GLES20VBOTest, QuadsAreDrawnAsTriangles)
{
    const std::vector<uint16_t> quad = {0, 1, 2, 3};
    GLES2VBO* buffer = MakeBuffer(MakeVBOTestVertices(4, kVBOBlue), quad, false, false);
    const float black[4] = {0, 0, 0, 1};
    BeginFlatFrame(black);
    Device().GetFrameStats().ResetCounters();
    buffer->DrawCustomIndexed(VBOTestBindings(), quad.data(), 4, kPrimitiveQuads, 0, 4, 4);
    EXPECT_EQ(CentrePixel(), Pixel(kVBOBlue));
    EXPECT_EQ(Device().GetFrameStats().triangles, 2);
    EXPECT_EQ(Device().GetFrameStats().vertices, 4);
    Device().DeleteVBO(buffer);
}

namespace
{
// Writes a screen-covering quad chunk of the mode in the streaming layout (position, colour) and
// draws it; returns false when no chunk was had.
bool DrawVBOTestChunk(DynamicVBO& buffer, DynamicVBO::RenderMode mode, const uint8_t color[4])
{
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    // Strip order for the strips, quad order otherwise.
    const bool strip =
        mode == DynamicVBO::kDrawTriangleStrip || mode == DynamicVBO::kDrawIndexedTriangleStrip;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const int order[4] = {0, 1, strip ? 3 : 2, strip ? 2 : 3};
    const bool indexed = mode != DynamicVBO::kDrawTriangleStrip && mode != DynamicVBO::kDrawQuads;
    const std::vector<uint16_t> indices =
        strip ? std::vector<uint16_t>{0, 1, 2, 3} : std::vector<uint16_t>{0, 1, 2, 0, 2, 3};
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!buffer.GetChunk(mask, 4, indexed ? (uint32_t)indices.size() : 0, mode, &vertexMemory, &indexMemory))
        return false;
    uint8_t* out = static_cast<uint8_t*>(vertexMemory);
    for (int v = 0; v < 4; ++v, out += 16)
    {
        const float position[3] = {corners[order[v]][0], corners[order[v]][1], 0};
        std::memcpy(out, position, 12);
        std::memcpy(out + 12, color, 4);
    }
    if (indexed)
        std::memcpy(indexMemory, indices.data(), indices.size() * 2);
    buffer.ReleaseChunk(4, indexed ? (uint32_t)indices.size() : 0);
    buffer.DrawChunk(VBOTestBindings());
    return true;
}

struct VBOTestChunkRow
{
    const char* name;
    DynamicVBO::RenderMode mode;
    const char* call;
    int primitives;
};

const VBOTestChunkRow kVBOTestChunkRows[] = {
    {"indexed triangles", DynamicVBO::kDrawIndexedTriangles, "glDrawElements", 2},
    {"triangle strip", DynamicVBO::kDrawTriangleStrip, "glDrawArrays", 2},
    {"quads", DynamicVBO::kDrawQuads, "glDrawElements", 2},
    {"indexed triangle strip", DynamicVBO::kDrawIndexedTriangleStrip, "glDrawElements", 2},
};
} // namespace

// The streaming buffer in client memory: 8096 and 4096 bytes to start, grown in steps of 1024;
// each mode draws with its GL call and counts its primitives.
TEST_F(GLES20VBOTest, StreamingChunksLiveInClientMemory)
{
    DynamicGLES2VBO& buffer = Device20().GetDynamicGLES2VBO();
    ASSERT_TRUE(buffer.ChunksInClientMemory());
    EXPECT_EQ(buffer.GetVertexRing(0), nullptr);
    EXPECT_EQ(buffer.GetClientVertexCapacity(), 8096u);
    EXPECT_EQ(buffer.GetClientIndexCapacity(), 4096u);

    void* vertices = nullptr;
    void* indices = nullptr;
    // No vertex count asked: room for 8.
    ASSERT_TRUE(buffer.GetChunk(1u << kShaderChannelVertex, 0, 0, DynamicVBO::kDrawIndexedTriangles,
                                &vertices, &indices));
    EXPECT_NE(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
    EXPECT_FALSE(buffer.GetChunk(1u, 4, 0, DynamicVBO::kDrawQuads, &vertices, nullptr)); // one at a time
    buffer.ReleaseChunk(0, 0);
    ASSERT_TRUE(buffer.GetChunk(1u << kShaderChannelVertex, 1000, 3000, DynamicVBO::kDrawIndexedTriangles,
                                &vertices, &indices));
    EXPECT_EQ(buffer.GetClientVertexCapacity(), 12288u);
    EXPECT_EQ(buffer.GetClientIndexCapacity(), 6144u);
    buffer.ReleaseChunk(0, 0);
    const int draws = Device().GetFrameStats().drawCalls;
    buffer.DrawChunk(VBOTestBindings()); // nothing was written
    EXPECT_EQ(Device().GetFrameStats().drawCalls, draws);

    for (const VBOTestChunkRow& row : kVBOTestChunkRows)
    {
        SCOPED_TRACE(row.name);
        const float black[4] = {0, 0, 0, 1};
        BeginFlatFrame(black);
        Device().GetFrameStats().ResetCounters();
        GlesCallLog calls;
        ASSERT_TRUE(DrawVBOTestChunk(buffer, row.mode, kVBOGreen));
        EXPECT_EQ(calls.Count(row.call), 1);
        EXPECT_EQ(Device().GetFrameStats().drawCalls, 1);
        EXPECT_EQ(Device().GetFrameStats().triangles, row.primitives);
        EXPECT_EQ(Device().GetFrameStats().vertices, 4);
        EXPECT_EQ(CentrePixel(), Pixel(kVBOGreen));
    }
    EXPECT_NE(buffer.GetQuadIndexBuffer(), 0u);
}

// A quad chunk of 8 vertices draws 12 indices of the shared quad buffer and counts 4 triangles.
TEST_F(GLES20VBOTest, AQuadChunkOfEightVerticesDrawsTwelveIndices)
{
    DynamicGLES2VBO& buffer = Device20().GetDynamicGLES2VBO();
    void* memory = nullptr;
    ASSERT_TRUE(buffer.GetChunk(1u << kShaderChannelVertex, 8, 0, DynamicVBO::kDrawQuads, &memory, nullptr));
    std::memset(memory, 0, 8 * 12);
    buffer.ReleaseChunk(8, 0);
    Device().GetFrameStats().ResetCounters();
    buffer.DrawChunk(VBOTestBindings());
    EXPECT_EQ(Device().GetFrameStats().triangles, 4);
    EXPECT_EQ(Device().GetFrameStats().drawCalls, 1);
    GLint bound = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ((unsigned)bound, buffer.GetQuadIndexBuffer());
    GLint size = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, (GLint)(DynamicGLES2VBO::kQuadsPerDraw * 12));
}

// Without client memory the chunks go through rings of GL buffers, one buffer per chunk; large
// requests take the large ring; immediate mode and the buffers' quad and custom-index draws
// borrow the rings too.
TEST_F(GLES20VBOTest, StreamingChunksGoThroughRingsWithoutClientMemory)
{
    VBOTestCapabilities caps;
    caps->dynamicGeometryInClientMemory = false;
    caps->streamingBufferInClientMemory = false;
    DynamicGLES2VBO& buffer = Device20().GetDynamicGLES2VBO();
    ASSERT_FALSE(buffer.ChunksInClientMemory());
    ASSERT_NE(buffer.GetVertexRing(0), nullptr);
    EXPECT_EQ(buffer.GetVertexRing(0)->GetCount(), 32);
    EXPECT_EQ(buffer.GetIndexRing(0)->GetCount(), 16);
    EXPECT_EQ(buffer.GetVertexRing(1)->GetCount(), 32);
    EXPECT_EQ(buffer.GetIndexRing(1)->GetCount(), 32);
    EXPECT_EQ(buffer.GetVertexRing(0)->GetNextStorageSize(), 8096u);

    unsigned previous = 0;
    for (const VBOTestChunkRow& row : kVBOTestChunkRows)
    {
        SCOPED_TRACE(row.name);
        const float black[4] = {0, 0, 0, 1};
        BeginFlatFrame(black);
        Device().GetFrameStats().ResetCounters();
        ASSERT_TRUE(DrawVBOTestChunk(buffer, row.mode, kVBOBlue));
        const unsigned filled = buffer.GetVertexRing(0)->GetLastFilledName();
        EXPECT_NE(filled, 0u);
        EXPECT_NE(filled, previous);
        previous = filled;
        EXPECT_EQ(Device().GetFrameStats().triangles, row.primitives);
        EXPECT_EQ(CentrePixel(), Pixel(kVBOBlue));
    }
    // 2000 vertices of 12 bytes exceed twice the small ring's storage.
    void* memory = nullptr;
    EXPECT_EQ(buffer.GetVertexRing(1)->GetLastFilledName(), 0u);
    ASSERT_TRUE(buffer.GetChunk(1u << kShaderChannelVertex, 2000, 0, DynamicVBO::kDrawTriangleStrip, &memory,
                                nullptr));
    buffer.ReleaseChunk(3, 0);
    EXPECT_NE(buffer.GetVertexRing(1)->GetLastFilledName(), 0u);

    const float black[4] = {0, 0, 0, 1};
    BeginFlatFrame(black);
    Device().ImmediateBegin(kPrimitiveQuads);
    Device().ImmediateColor(1, 0, 0, 1);
    Device().ImmediateVertex(-1, -1, 0);
    Device().ImmediateVertex(1, -1, 0);
    Device().ImmediateVertex(1, 1, 0);
    Device().ImmediateVertex(-1, 1, 0);
    const unsigned before = buffer.GetVertexRing(0)->GetLastFilledName();
    Device().ImmediateEnd();
    EXPECT_NE(buffer.GetVertexRing(0)->GetLastFilledName(), before);
    EXPECT_EQ(CentrePixel(), Pixel(kVBORed));

    const std::vector<uint16_t> quad = {0, 1, 2, 3};
    GLES2VBO* mesh = MakeBuffer(MakeVBOTestVertices(4, kVBOGreen), quad, false, false);
    BeginFlatFrame(black);
    mesh->DrawVBO(VBOTestBindings(), 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_EQ(CentrePixel(), Pixel(kVBOGreen));
    const std::vector<uint16_t> triangles = MakeVBOTestIndices(6);
    // Twice the small index ring's storage (8192) is not below half the large one's: indices
    // take the large ring.
    const unsigned indexRingBefore = buffer.GetIndexRing(1)->GetLastFilledName();
    BeginFlatFrame(black);
    mesh->DrawCustomIndexed(VBOTestBindings(), triangles.data(), 6, kPrimitiveTriangles, 0, 4, 4);
    EXPECT_EQ(CentrePixel(), Pixel(kVBOGreen));
    EXPECT_NE(buffer.GetIndexRing(1)->GetLastFilledName(), indexRingBefore);
    Device().DeleteVBO(mesh);
}
