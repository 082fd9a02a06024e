/*
 * Exercises static and dynamic batching on devices that need no GPU, and the BatchRenderer that
 * decides which items may share a batch. The batching tests follow one path: Begin with bindings,
 * limits and a topology, one call per mesh, then End, which issues the draw. Results are read back
 * from three places: the text trace of the recording device, the frame statistics, and the bytes
 * left in the dynamic chunk. The BatchRenderer tests add items to a queue and compare the order of
 * Render and RenderBatch calls with an expected log. The last test joins both halves and compares
 * a whole frame with a golden trace.
 */
#include "GfxDeviceTestSupport.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Internal/DynamicBatchMemo.h"
#include "Runtime/GfxDevice/Internal/NullBuffers.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace
{
VertexChannelBindings MakeBatchTestBindings()
{
    // The two bound channels are bits 0 and 3 of a channel mask, which is why the traces of full
    // batches print channels=0x9.
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    return bindings;
}

// A mesh of vertexCount vertices: position (3 floats) and UV0 (2 floats) interleaved.
struct BatchTestMesh
{
    // Backing store for data.buffer. The struct must stay in place while data is in use, because a
    // copy of it would still point into the first object's vector.
    std::vector<float> vertices;
    VertexBufferData data;

    explicit BatchTestMesh(uint32_t vertexCount)
    {
        // Each vertex is derived from its number so that a test can tell which one it reads:
        // vertex 4 is position (4, 8, 0) with UV (0.4, 0.5).
        for (uint32_t v = 0; v < vertexCount; ++v)
            vertices.insert(vertices.end(), {(float)v, (float)v * 2, 0.0f, (float)v / 10, 0.5f});
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        // The UV starts after three floats, at byte 12, and the stride is five floats, 20 bytes.
        // These numbers must change together with the initializer list above.
        data.channels[kShaderChannelTexCoord0] = ChannelInfo{0, 12, kChannelFormatFloat, 2};
        data.streams[0].channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        data.streams[0].stride = 20;
        data.buffer = (const uint8_t*)vertices.data();
        data.bufferSize = (uint32_t)(vertices.size() * sizeof(float));
        data.vertexCount = vertexCount;
    }
};

std::string ReadBatchGolden(const std::string& name)
{
    // A golden file that cannot be opened yields an empty string rather than an error here, so the
    // comparison in the caller fails and writes out the new trace.
    std::ifstream file(GfxDeviceTestFile(name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Matrix4x4f BatchTestTranslation(float x)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, 0, 0));
    return matrix;
}

const VertexChannelBindings& BatchTestBindings()
{
    // Built once and returned by reference, so every caller gets the same address. The
    // BatchRenderer takes bindings by pointer, and items added with this function therefore share
    // one pointer.
    static const VertexChannelBindings bindings = MakeBatchTestBindings();
    return bindings;
}
} // namespace

// Two strips become one draw by repeating the last index of the first and the first index of the
// second, here 3 and 10. The triangles this adds have no area. A strip of odd length also gets its
// last index once more, so the next one would start at an even position and keep its winding: 4 +
// 2 joins + 3 + 1 = 10 indices.
TEST(StaticBatching, StripsJoinWithDegenerateIndices)
{
    RecordingGfxDevice device;
    VBO* buffer = device.CreateVBO();
    const uint16_t first[] = {0, 1, 2, 3};
    const uint16_t second[] = {10, 11, 12};
    ASSERT_TRUE(device.BeginStaticBatching(BatchTestBindings(), kPrimitiveTriangleStrip));
    device.StaticBatchMesh(0, 4, first, 0, 4);
    device.StaticBatchMesh(10, 3, second, 0, 3);
    device.ClearTrace();
    device.EndStaticBatching(*buffer, BatchTestTranslation(0), 0, 0);
    const std::vector<std::string>& trace = device.GetTrace();
    // Guards the back() call below, which is undefined on an empty vector.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(),
              "DrawCustomIndexed vbo#1 topology=1 indices=10 vertices=7 primitives=8 channels=0x9 "
              "[0,1,2,3,3,10,10,11,12,12]");
    // Degenerate triangles are counted too: a strip of 10 indices has 10 - 2 = 8 triangles,
    // although the two meshes hold only 2 + 1 visible ones.
    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 2);
    EXPECT_EQ(stats.batchedTriangles, 8);
    EXPECT_EQ(stats.batchedVertices, 7);
    EXPECT_EQ(stats.drawCalls, 1);
    device.DeleteVBO(buffer);
}

TEST(StaticBatching, TheIndexBufferIsBounded)
{
    GfxDeviceNull device;
    VBO* buffer = device.CreateVBO();
    const uint32_t capacity = device.GetStaticBatchIndexCapacity();
    EXPECT_EQ(capacity, 49152u);
    // Each index is 1, which lies inside the three vertices that the meshes declare. Only the
    // number of indices matters in this test.
    std::vector<uint16_t> indices(capacity, 1);
    LogCapture capture;
    ASSERT_TRUE(device.BeginStaticBatching(BatchTestBindings(), kPrimitiveTriangles));
    device.StaticBatchMesh(0, 3, indices.data(), 0, capacity - 3);
    device.StaticBatchMesh(0, 3, indices.data(), 0, 3); // exactly full
    EXPECT_TRUE(capture.Entries().empty());
    device.StaticBatchMesh(0, 3, indices.data(), 0, 3); // would overrun: left out
    EXPECT_TRUE(capture.Contains("Static batch index buffer full"));
    device.EndStaticBatching(*buffer, BatchTestTranslation(0), 0, 0);
    // The mesh that did not fit is missing from the statistics as well: two draws and 49152 / 3 =
    // 16384 triangles remain.
    EXPECT_EQ(device.GetFrameStats().batchedDrawCalls, 2);
    EXPECT_EQ(device.GetFrameStats().batchedTriangles, (int)capacity / 3);

    // A strip's joins count against the bound as well.
    capture.Clear();
    // The capture was emptied first, since the message from the triangle case would otherwise
    // satisfy or break the checks below.
    ASSERT_TRUE(device.BeginStaticBatching(BatchTestBindings(), kPrimitiveTriangleStrip));
    // 49152 - 4 = 49148 indices is an even length, so no padding index is added, and a first strip
    // needs no join. Exactly four places stay free.
    device.StaticBatchMesh(0, 3, indices.data(), 0, capacity - 4);
    device.StaticBatchMesh(0, 3, indices.data(), 0, 2); // 2 + 2 joins = 4 would exceed by none: fits
    EXPECT_TRUE(capture.Entries().empty());
    device.StaticBatchMesh(0, 3, indices.data(), 0, 1);
    EXPECT_TRUE(capture.Contains("Static batch index buffer full"));
    device.EndStaticBatching(*buffer, BatchTestTranslation(0), 0, 0);
    device.DeleteVBO(buffer);
}

TEST(DynamicBatching, QuadsBecomeTrianglesAndIndicesShift)
{
    RecordingGfxDevice device;
    BatchTestMesh mesh(8);
    // The first quad names the mesh's vertices 4 to 7 and the second its vertices 0 to 3, so the
    // index shift differs between the two objects.
    const uint16_t quads[] = {4, 5, 6, 7, 0, 1, 2, 3};
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    ASSERT_TRUE(device.BeginDynamicBatching(BatchTestBindings(), mask, 16, 16, kPrimitiveQuads));
    // Only vertices 4 to 7 are copied, so their indices drop by 4 and start at 0. Each quad a, b,
    // c, d turns into a, b, c and a, c, d, giving 0,1,2,0,2,3.
    device.DynamicBatchMesh(BatchTestTranslation(100), mesh.data, 4, 4, quads, 0, 4);
    // The index offset is in bytes: 8 bytes skip four 16-bit indices. This object's vertices land
    // after the four already in the chunk, so its indices rise by 4.
    device.DynamicBatchMesh(BatchTestTranslation(200), mesh.data, 0, 4, quads, 8, 4);
    device.EndDynamicBatching(0);

    const std::string& draw = device.GetTrace().back();
    EXPECT_EQ(draw, "DrawChunk - topology=0 indices=12 vertices=8 primitives=4 channels=0x9 "
                    "[0,1,2,0,2,3,4,5,6,4,6,7]");
    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ(stats.batchedTriangles, 4);
    EXPECT_EQ(stats.batchedVertices, 8);
    EXPECT_EQ(stats.batchedDrawCalls, 2);

    // The vertices went into the chunk transformed: vertex 4 of the mesh moved by 100.
    const auto& chunk = static_cast<const NullDynamicVBO&>(device.GetDynamicVBO());
    // The bytes are copied out with memcpy because the chunk is exposed as raw bytes, not as
    // floats.
    float position[3];
    std::memcpy(position, chunk.GetChunkVertices(), sizeof(position));
    EXPECT_EQ(position[0], 104.0f);
    EXPECT_EQ(position[1], 8.0f);
    float uv[2];
    // Chunk vertex 4 is the second object's first one, mesh vertex 0. Its UV of (0, 0.5) shows
    // that the transform leaves texture coordinates alone.
    std::memcpy(uv, chunk.GetChunkVertices() + 20 * 4 + 12, sizeof(uv));
    EXPECT_FLOAT_EQ(uv[0], 0.0f);
    EXPECT_FLOAT_EQ(uv[1], 0.5f);
}

TEST(DynamicBatching, StripsJoinAndChunksAreBounded)
{
    RecordingGfxDevice device;
    BatchTestMesh mesh(4);
    const uint16_t strip[] = {0, 1, 2};
    // Only positions are asked for, although the bindings also name a UV. The batch carries what
    // the mask holds, hence channels=0x1 in the trace.
    const uint32_t mask = 1u << kShaderChannelVertex;
    // The limits are 8 vertices and 12 indices. Two strips use 6 vertices and 3 + 1 + 2 + 3 + 1 =
    // 10 indices, so a third strip of 3 vertices would pass both limits and is left out of the
    // draw.
    ASSERT_TRUE(device.BeginDynamicBatching(BatchTestBindings(), mask, 8, 12, kPrimitiveTriangleStrip));
    device.DynamicBatchMesh(BatchTestTranslation(0), mesh.data, 0, 3, strip, 0, 3);
    device.DynamicBatchMesh(BatchTestTranslation(0), mesh.data, 0, 3, strip, 0, 3);
    LogCapture capture;
    device.DynamicBatchMesh(BatchTestTranslation(0), mesh.data, 0, 3, strip, 0, 3); // no room left
    EXPECT_TRUE(capture.Contains("Dynamic batch chunk full"));
    device.EndDynamicBatching(0);
    EXPECT_EQ(device.GetTrace().back(),
              "DrawChunk - topology=3 indices=10 vertices=6 primitives=8 channels=0x1 [0,1,2,2,2,3,3,4,5,5]");

    // An object with vertices but no indices leaves nothing to join to: the next strip starts the
    // chunk's indices.
    ASSERT_TRUE(device.BeginDynamicBatching(BatchTestBindings(), mask, 8, 12, kPrimitiveTriangleStrip));
    // The three vertices still take up room in the chunk, so the strip that follows is numbered
    // from 3 and not from 0.
    device.DynamicBatchMesh(BatchTestTranslation(0), mesh.data, 0, 3, strip, 0, 0);
    device.DynamicBatchMesh(BatchTestTranslation(0), mesh.data, 0, 3, strip, 0, 3);
    device.EndDynamicBatching(0);
    EXPECT_EQ(device.GetTrace().back(),
              "DrawChunk - topology=3 indices=4 vertices=6 primitives=2 channels=0x1 [3,4,5,5]");

    // Line strips cannot be streamed as batches: the caller draws the objects singly.
    EXPECT_FALSE(device.BeginDynamicBatching(BatchTestBindings(), mask, 8, 8, kPrimitiveLineStrip));
    // A chunk larger than 16-bit indices can address is refused.
    EXPECT_FALSE(device.BeginDynamicBatching(BatchTestBindings(), mask, 70000, 8, kPrimitiveTriangles));
}

namespace
{
// Batches count objects of the mesh, object i moved by first + i; returns the chunk's bytes.
std::vector<uint8_t> BatchMovedQuads(GfxDeviceNull& device, const VertexBufferData& data, uint32_t count,
                                     float first)
{
    // Every object has 4 vertices and 6 indices, which sizes the chunk exactly. With 10,000
    // objects that is 40,000 vertices, still within the reach of 16-bit indices.
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    EXPECT_TRUE(
        device.BeginDynamicBatching(BatchTestBindings(), mask, count * 4, count * 6, kPrimitiveTriangles));
    for (uint32_t i = 0; i < count; ++i)
        device.DynamicBatchMesh(BatchTestTranslation(first + (float)i), data, 0, 4, indices, 0, 6);
    device.EndDynamicBatching(0);
    // The chunk's memory stays readable after End, until the next batch reuses it. The static_cast
    // is unchecked and relies on the null device handing out a NullDynamicVBO.
    const auto& chunk = static_cast<const NullDynamicVBO&>(device.GetDynamicVBO());
    std::vector<uint8_t> bytes(chunk.GetChunkVertices(),
                               chunk.GetChunkVertices() +
                                   (size_t)chunk.GetLastChunkVertices() * chunk.GetLastChunkStride());
    // The indices are appended behind the vertices so that a single comparison of the returned
    // vectors covers both.
    const uint8_t* indexBytes = reinterpret_cast<const uint8_t*>(chunk.GetChunkIndices());
    bytes.insert(bytes.end(), indexBytes, indexBytes + chunk.GetLastChunkIndices() * sizeof(uint16_t));
    return bytes;
}
} // namespace

TEST(DynamicBatching, KeptCopiesAreBoundedAndFollowTheFrames)
{
    GfxDeviceNull kept, fresh;
    BatchTestMesh mesh(4);
    // Shares the vertex memory with mesh.data and differs only in its content version. The fresh
    // device thus draws the same geometry without keeping copies, and serves as the reference.
    VertexBufferData versioned = mesh.data;
    versioned.contentVersion = 7;
    // Four batches of 10,000 objects would keep more than the bound allows: what passes it is not
    // kept, and every frame still draws what a fresh transform draws.
    for (int frame = 0; frame < 3; ++frame)
    {
        kept.BeginFrame();
        fresh.BeginFrame();
        // The starts lie 20,000 apart and a batch spans 10,000, so no two objects of a frame share
        // a transform.
        for (float first : {0.0f, 20000.0f, 40000.0f, 60000.0f})
            EXPECT_EQ(BatchMovedQuads(kept, versioned, 10000, first),
                      BatchMovedQuads(fresh, mesh.data, 10000, first))
                << "frame " << frame;
        kept.EndFrame();
        fresh.EndFrame();
        EXPECT_LE(kept.GetDynamicBatchKeptBytes(), GfxDeviceInternal::DynamicBatchMemo::kMaxKeptBytes);
        EXPECT_GT(kept.GetDynamicBatchKeptBytes(), 0u);
    }
    // Data without a content version is never kept.
    EXPECT_EQ(fresh.GetDynamicBatchKeptBytes(), 0u);

    // The objects a frame no longer batches are let go at the next frame.
    for (int frame = 0; frame < 2; ++frame)
    {
        // One frame is not enough: objects of the big batches may still be held while the first
        // small frame runs. After the second only the two small objects are left, whose vertices
        // take 2 * 4 * 20 = 160 bytes, far below the limit checked.
        kept.BeginFrame();
        EXPECT_EQ(BatchMovedQuads(kept, versioned, 2, 5), BatchMovedQuads(fresh, mesh.data, 2, 5));
        kept.EndFrame();
    }
    EXPECT_GT(kept.GetDynamicBatchKeptBytes(), 0u);
    EXPECT_LT(kept.GetDynamicBatchKeptBytes(), 16384u);
}

TEST(BatchRenderer, DrawOrderHoldsAroundItemsThatCannotBatch)
{
    GfxDeviceNull device;
    std::vector<std::string> log;
    LoggingBatchRenderable particles(log, "particles", kBatchRendererParticles);
    LoggingBatchRenderable stretched(log, "stretched", kBatchRendererParticles, 4);
    LoggingBatchRenderable mesh(log, "mesh", kBatchRendererMesh);
    const Matrix4x4f identity = BatchTestTranslation(0);
    const VertexChannelBindings& bindings = BatchTestBindings();
    {
        BatchRenderer batch(device);
        batch.Add(particles, 1, &bindings, identity, 0);
        batch.Add(particles, 2, &bindings, identity, 0);
        batch.Add(stretched, 3, &bindings, identity, 0); // render mode 4: never batched
        batch.Add(particles, 4, &bindings, identity, 0);
        batch.Add(particles, 5, &bindings, identity, 0);
        batch.Add(mesh, 6, &bindings, identity, 0); // another type flushes first
        batch.Add(mesh, 7, &bindings, identity, 0);
        batch.Flush();
        batch.Add(mesh, 8, &bindings, identity, 0);
        batch.Flush(); // one item: drawn directly
    }
    // Items 4 and 5 use the same renderer as 1 and 2 but must not join them, since that would move
    // them ahead of item 3.
    const std::vector<std::string> expected = {
        "particles:RenderBatch 1,2", "stretched:Render 3", "particles:RenderBatch 4,5",
        "mesh:RenderBatch 6,7",      "mesh:Render 8",
    };
    EXPECT_EQ(log, expected);
}

TEST(BatchRenderer, TexGenAndMissingPositionsPreventBatching)
{
    GfxDeviceNull device;
    std::vector<std::string> log;
    LoggingBatchRenderable mesh(log, "mesh", kBatchRendererMesh);
    const Matrix4x4f identity = BatchTestTranslation(0);
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, true, matrix); // needs normals
    const VertexChannelBindings& bindings = BatchTestBindings();
    BatchRenderer batch(device);
    batch.Add(mesh, 1, &bindings, identity, 0);
    batch.Add(mesh, 2, &bindings, identity, 0);
    // With texture generation off again, only the missing position channel can keep items 3 and 4
    // apart. No Flush stands between the pairs, so items 1 and 2 have to be judged by the state in
    // force when they were added.
    device.SetTextureTransform(0, kTexDim2D, kTexGenDisabled, true, matrix);
    VertexChannelBindings noPosition;
    noPosition.Bind(kShaderChannelNormal, kVertexCompNormal);
    batch.Add(mesh, 3, &noPosition, identity, 0);
    batch.Add(mesh, 4, &noPosition, identity, 0);
    batch.Flush();
    const std::vector<std::string> expected = {"mesh:Render 1", "mesh:Render 2", "mesh:Render 3",
                                               "mesh:Render 4"};
    EXPECT_EQ(log, expected);
}

// A mesh renderer that draws its batches with the device's dynamic batching.
class DynamicBatchingMeshRenderer : public IBatchRenderable
{
  public:
    // Keeps references only, so the device, the mesh and the buffer must outlive the renderer.
    DynamicBatchingMeshRenderer(GfxDevice& device, BatchTestMesh& mesh, VBO& buffer)
        : m_Device(device), m_Mesh(mesh), m_Buffer(buffer)
    {
    }
    uint8_t GetBatchRendererType() const override { return kBatchRendererMesh; }
    void Render(int, const VertexChannelBindings& channels) override
    {
        m_Buffer.DrawVBO(channels, 0, 6, kPrimitiveTriangles, 0, 4);
    }
    // Needs at least one item, because the transform type of the first stands for the whole batch.
    // Three items ask for 12 vertices and 18 indices, exactly what the loop adds. If the device
    // refuses the batch, nothing is streamed and End is not called.
    void RenderBatch(const BatchInstance* items, size_t count, const VertexChannelBindings& channels) override
    {
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        if (!m_Device.BeginDynamicBatching(channels, m_Mesh.data.streams[0].channelMask, (uint32_t)count * 4,
                                           (uint32_t)count * 6, kPrimitiveTriangles))
            return;
        for (size_t i = 0; i < count; ++i)
            m_Device.DynamicBatchMesh(items[i].xform, m_Mesh.data, 0, 4, indices, 0, 6);
        m_Device.EndDynamicBatching(items[0].transformType);
    }

  private:
    GfxDevice& m_Device;
    BatchTestMesh& m_Mesh;
    VBO& m_Buffer;
};

TEST(BatchRenderer, GoldenTraceOfABatchRun)
{
    RecordingGfxDevice device;
    BatchTestMesh mesh(4);
    VBO* buffer = device.CreateVBO();
    buffer->UpdateVertexData(mesh.data);
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    IndexBufferData indexData;
    indexData.indices = indices;
    indexData.count = 6;
    buffer->UpdateIndexData(indexData);
    DynamicBatchingMeshRenderer renderer(device, mesh, *buffer);

    // Drops the lines of the buffer creation and uploads, so the golden trace holds the frame
    // alone.
    device.ClearTrace();
    device.BeginFrame();
    {
        BatchRenderer batch(device);
        for (int i = 0; i < 3; ++i)
            batch.Add(renderer, 0, &BatchTestBindings(), BatchTestTranslation((float)i), 0);
        // Equal in content to the shared bindings but at another address, and used with another
        // transform type. The fourth item therefore stays out of the batch of three. The copy has
        // to live until Flush.
        VertexChannelBindings other = BatchTestBindings();
        batch.Add(renderer, 0, &other, BatchTestTranslation(10), kOddNegativeScaleTransform);
        batch.Flush();
    }
    device.EndFrame();

    const std::string trace = device.GetTraceText();
    const std::string golden = ReadBatchGolden("Goldens/BatchRun.trace");
    if (trace != golden)
    {
        // The new trace goes to a separate file, so a failing run never overwrites the golden it
        // was compared with.
        std::ofstream(GfxDeviceTestFile("Goldens/BatchRun.trace.new")) << trace;
        ADD_FAILURE() << "trace differs from Goldens/BatchRun.trace (new trace written beside it):\n"
                      << trace;
    }
    const GfxDeviceStats& stats = device.GetFrameStats();
    // Three quads go out in one batch and the fourth by itself: two draws, and 4 * 2 = 8
    // triangles.
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.batchedDrawCalls, 3);
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 8);
    device.DeleteVBO(buffer);
}
