// The dynamic batch's copies of last frame's objects against a fresh transform of the same calls,
// with real meshes whose edits move their content version.
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/Internal/NullBuffers.h"
#include "Runtime/Meshes/Mesh.h"
#include "tests/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One bit per shader channel, the form in which the device and GetVertexBufferData are told which
// channels to use.
constexpr uint32_t kPositionNormalUV =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);

// A box of 8 corners with normals and UVs, drawn as the topology asks.
TestMesh MakeBatchBox(float size, int topology)
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    // The three low bits of i choose the signs, so i = 5 gives (size, -size, size). The normals
    // have unit length because 0.6 and 0.8 square to 0.36 and 0.64, and every corner gets its own
    // UV.
    for (int i = 0; i < 8; ++i)
    {
        positions.push_back(Vector3f(i & 1 ? size : -size, i & 2 ? size : -size, i & 4 ? size : -size));
        normals.push_back(Vector3f(i & 1 ? 0.6f : -0.6f, 0.0f, i & 4 ? 0.8f : -0.8f));
        uvs.push_back(Vector2f((float)i / 8, 1.0f - (float)i / 8));
    }
    TestMesh mesh = MakeTestMesh();
    // Positions go first because they set the vertex count that the normals and UVs must match.
    mesh->SetVertices(positions.data(), 8);
    mesh->SetNormals(normals.data(), 8);
    mesh->SetUv(0, uvs.data(), 8);
    if (topology == kMeshTopologyQuads)
    {
        // Three faces of four indices each. Some corners are used by two faces, so there are more
        // indices than vertices.
        const std::vector<uint32_t> quads = {0, 1, 3, 2, 4, 5, 7, 6, 0, 1, 5, 4};
        mesh->SetIndices(0, quads.data(), (uint32_t)quads.size(), kMeshTopologyQuads);
    }
    else if (topology == kMeshTopologyTriangleStrip)
    {
        // Seven strip indices describe 7 - 2 = 5 triangles.
        const std::vector<uint32_t> strip = {0, 1, 2, 3, 6, 7, 4};
        mesh->SetIndices(0, strip.data(), (uint32_t)strip.size(), kMeshTopologyTriangleStrip);
    }
    else
    {
        const std::vector<uint32_t> triangles = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7, 0, 2, 4, 4, 2, 6};
        mesh->SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
    }
    return mesh;
}

// Builds a turn about the z axis, in radians, combined with a move to (x, y, 0.5). The sine terms
// at elements 1 and 4 follow a column-major layout.
Matrix4x4f BatchPlace(float x, float y, float turn)
{
    Matrix4x4f rotation, translation;
    rotation.SetIdentity();
    rotation.m_Data[0] = rotation.m_Data[5] = std::cos(turn);
    rotation.m_Data[1] = std::sin(turn);
    rotation.m_Data[4] = -std::sin(turn);
    translation.SetTranslate(Vector3f(x, y, 0.5f));
    Matrix4x4f result;
    MultiplyMatrices4x4(&translation, &rotation, &result);
    return result;
}

struct BatchObject
{
    // A plain pointer that owns nothing. The TestMesh members of BatchScene keep the meshes alive
    // for as long as the objects refer to them.
    Mesh* mesh;
    Matrix4x4f matrix;
};

// What one batch put in the streaming buffer: its vertices' bytes, then its indices.
struct BatchOutput
{
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    // Vertices are compared as raw bytes, so a difference in the last bit of a float, or between 0
    // and -0, counts as a mismatch.
    bool operator==(const BatchOutput& other) const
    {
        return vertices == other.vertices && indices == other.indices;
    }
};

// Batches the objects on the device; withVersions false hides the meshes' content versions, so
// every object is transformed afresh.
BatchOutput RunBatch(GfxDeviceNull& device, const std::vector<BatchObject>& objects, uint32_t mask,
                     int topology, bool withVersions)
{
    // BeginDynamicBatching takes the totals up front, so they are summed before any object is
    // submitted. Each object counts three indices more than it has: a box with 18 adds 21.
    uint32_t vertexTotal = 0, indexTotal = 0;
    for (const BatchObject& object : objects)
    {
        vertexTotal += object.mesh->GetSubMesh(0).vertexCount;
        indexTotal += object.mesh->GetSubMesh(0).indexCount + 3;
    }
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    EXPECT_TRUE(device.BeginDynamicBatching(bindings, mask, vertexTotal, indexTotal, topology));
    for (const BatchObject& object : objects)
    {
        VertexBufferData data;
        // Fetched anew for every object and every batch, so an edit made between frames is
        // reflected in the pointers and in the version handed to the device.
        object.mesh->GetVertexBufferData(data, mask);
        if (!withVersions)
            data.contentVersion = 0;
        const SubMesh& subMesh = object.mesh->GetSubMesh(0);
        // The index pointer is the start of the mesh's whole buffer, and firstByte locates the
        // sub-mesh inside it as a byte offset, not an index count.
        device.DynamicBatchMesh(object.matrix, data, subMesh.firstVertex, subMesh.vertexCount,
                                reinterpret_cast<const uint16_t*>(object.mesh->GetIndexBuffer().data()),
                                subMesh.firstByte, subMesh.indexCount);
    }
    device.EndDynamicBatching(0);
    // The chunk is read only after the batch has ended. The cast relies on the null device's
    // dynamic buffer being a NullDynamicVBO, which exposes what was written.
    const auto& chunk = static_cast<const NullDynamicVBO&>(device.GetDynamicVBO());
    BatchOutput output;
    const uint8_t* vertices = chunk.GetChunkVertices();
    // The bytes are copied out because these accessors describe the last chunk, and the frame goes
    // on to run further batches on the same device. The size is the vertex count times the stride
    // in bytes.
    output.vertices.assign(vertices,
                           vertices + (size_t)chunk.GetLastChunkVertices() * chunk.GetLastChunkStride());
    output.indices.assign(chunk.GetChunkIndices(), chunk.GetChunkIndices() + chunk.GetLastChunkIndices());
    return output;
}

// One frame of three batches: triangles with the scene's mask, the same objects with positions
// only, and a strip and a quad box.
struct BatchScene
{
    // The meshes are members with initialisers, so they exist before the constructor body stores
    // raw pointers to them in the object lists.
    TestMesh box = MakeBatchBox(0.5f, kMeshTopologyTriangles);
    TestMesh other = MakeBatchBox(0.25f, kMeshTopologyTriangles);
    TestMesh strip = MakeBatchBox(0.75f, kMeshTopologyTriangleStrip);
    TestMesh quads = MakeBatchBox(1.0f, kMeshTopologyQuads);
    std::vector<BatchObject> objects;
    std::vector<BatchObject> strips;
    std::vector<BatchObject> quadObjects;
    uint32_t mask = kPositionNormalUV;

    BatchScene()
    {
        // Objects 2 and 5 use the smaller box and the other four share the larger one, so a batch
        // has repeated meshes as well as changes of mesh.
        for (int i = 0; i < 6; ++i)
            objects.push_back(
                {i % 3 == 2 ? other.get() : box.get(), BatchPlace((float)i, 0.25f * i, 0.1f * i)});
        for (int i = 0; i < 3; ++i)
        {
            strips.push_back({strip.get(), BatchPlace(-1.0f * i, 2, 0.3f * i)});
            quadObjects.push_back({quads.get(), BatchPlace(2, -1.0f * i, 0.2f * i)});
        }
    }

    std::vector<BatchOutput> Frame(GfxDeviceNull& device, bool withVersions)
    {
        // Both devices go through the same four batches in the same order each frame, which gives
        // the copies kept from one frame a matching batch in the next.
        device.BeginFrame();
        std::vector<BatchOutput> outputs;
        // The first two batches hold the same objects and differ only in the mask, so a copy made
        // for one channel set must not be used for the other.
        outputs.push_back(RunBatch(device, objects, mask, kPrimitiveTriangles, withVersions));
        outputs.push_back(
            RunBatch(device, objects, 1u << kShaderChannelVertex, kPrimitiveTriangles, withVersions));
        outputs.push_back(RunBatch(device, strips, mask, kPrimitiveTriangleStrip, withVersions));
        outputs.push_back(RunBatch(device, quadObjects, mask, kPrimitiveQuads, withVersions));
        device.EndFrame();
        return outputs;
    }
};
} // namespace

TEST(MeshDynamicBatch, CopiesOfLastFrameMatchAFreshTransformThroughEdits)
{
    BatchScene scene;
    // Only the device called kept is given content versions. The device called fresh gets 0 each
    // time and so provides the reference result.
    GfxDeviceNull kept, fresh;
    const std::vector<std::pair<std::string, std::function<void()>>> edits = {
        {"nothing changed", [] {}},
        {"a mesh's positions changed in place",
         [&]
         {
             std::vector<Vector3f> positions(8);
             scene.box->GetVertices(positions.data());
             // Only one corner moves and the count stays at 8, so the version is what tells the
             // device that the data changed.
             positions[3].y += 0.125f;
             scene.box->SetVertices(positions.data(), 8);
         }},
        {"a mesh's UVs changed in place",
         [&]
         {
             std::vector<Vector2f> uvs(8, Vector2f(0.5f, 0.25f));
             scene.other->SetUv(0, uvs.data(), 8);
         }},
        {"a mesh's indices changed in place",
         [&]
         {
             // The first two triangles have different corner orders from the original list. The
             // count is still 18, so the index range looks the same and only its contents differ.
             const std::vector<uint32_t> triangles = {1, 0, 2, 2, 3, 1, 4, 5, 6, 6, 5, 7, 0, 2, 4, 4, 2, 6};
             scene.box->SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
         }},
        {"one object moved", [&] { scene.objects[2].matrix = BatchPlace(9, 9, 0.5f); }},
        {"the order reversed", [&] { std::reverse(scene.objects.begin(), scene.objects.end()); }},
        {"an object added in the middle",
         [&] {
             // Objects from position 2 onward shift by one, so their place in the list no longer
             // matches the previous frame.
             scene.objects.insert(scene.objects.begin() + 2, {scene.other.get(), BatchPlace(-4, 1, 1)});
         }},
        {"two objects removed",
         [&] { scene.objects.erase(scene.objects.begin(), scene.objects.begin() + 2); }},
        {"the channel mask changed",
         [&] { scene.mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0); }},
        {"a strip object moved and a quad mesh's positions changed",
         [&]
         {
             // The third and fourth batches get edits of different kinds in one step: a new matrix
             // for a strip, and new vertex data for the quad mesh.
             scene.strips[0].matrix = BatchPlace(5, 5, 0);
             std::vector<Vector3f> positions(8);
             scene.quads->GetVertices(positions.data());
             positions[0].x -= 1;
             scene.quads->SetVertices(positions.data(), 8);
         }},
        {"a matrix element went from 0 to -0", [&] { scene.objects[0].matrix.m_Data[2] = -0.0f; }},
    };
    // The edits add up, each starting from the scene the one before it left. The last one writes
    // -0 over an element, which compares equal to 0 as a float but has different bits.
    for (const auto& [what, edit] : edits)
    {
        edit();
        // The frame after the edit and a steady one after it.
        for (int repeat = 0; repeat < 2; ++repeat)
        {
            const std::vector<BatchOutput> expected = scene.Frame(fresh, false);
            const std::vector<BatchOutput> got = scene.Frame(kept, true);
            // A fatal check, since the loop below indexes both lists by the same number.
            ASSERT_EQ(got.size(), expected.size());
            for (size_t b = 0; b < got.size(); ++b)
                EXPECT_TRUE(got[b] == expected[b]) << what << ", frame " << repeat << ", batch " << b;
        }
    }
    // Without this the comparisons could pass with no copy ever being used. The kept device must
    // have reused some bytes, and the fresh one none.
    EXPECT_GT(kept.GetDynamicBatchKeptBytes(), 0u);
    EXPECT_EQ(fresh.GetDynamicBatchKeptBytes(), 0u);
}

TEST(MeshDynamicBatch, AKeptCopyStandsWhileTheVersionStays)
{
    BatchScene scene;
    GfxDeviceNull kept, fresh;
    // The first frame fills the device's copies and is also the reference for the unreported write
    // below.
    const std::vector<BatchOutput> first = scene.Frame(kept, true);
    // A write no writer reports (through the read-only view's raw pointer) is not seen: the copy
    // is used. Once the version moves, the new bytes are transformed.
    VertexBufferData data;
    scene.box->GetVertexBufferData(data, scene.mask);
    // Flips one bit at the start of the position data through the const pointer. No Mesh method
    // takes part, so the content version stays the same.
    const_cast<uint8_t*>(data.buffer)[data.channels[kShaderChannelVertex].offset] ^= 0x40;
    EXPECT_TRUE(scene.Frame(kept, true) == first);
    scene.box->BumpContentVersion();
    const std::vector<BatchOutput> expected = scene.Frame(fresh, false);
    const std::vector<BatchOutput> got = scene.Frame(kept, true);
    // Batch 0 draws the changed box, so it has to differ now. The strip and quad batches do not
    // use that mesh, so no difference is asked of them.
    EXPECT_FALSE(got[0] == first[0]);
    for (size_t b = 0; b < got.size(); ++b)
        EXPECT_TRUE(got[b] == expected[b]) << "batch " << b;
}

TEST(MeshDynamicBatch, EveryEditMovesTheContentVersion)
{
    const std::vector<std::pair<std::string, std::function<void(Mesh&)>>> edits = {
        {"SetVertices",
         [](Mesh& m)
         {
             std::vector<Vector3f> p(8, Vector3f(1, 2, 3));
             m.SetVertices(p.data(), 8);
         }},
        {"SetNormals",
         [](Mesh& m)
         {
             std::vector<Vector3f> n(8, Vector3f(0, 1, 0));
             m.SetNormals(n.data(), 8);
         }},
        {"SetTangents",
         [](Mesh& m)
         {
             std::vector<Vector4f> t(8, Vector4f(1, 0, 0, 1));
             m.SetTangents(t.data(), 8);
         }},
        {"SetUv",
         [](Mesh& m)
         {
             std::vector<Vector2f> uv(8, Vector2f(1, 1));
             m.SetUv(1, uv.data(), 8);
         }},
        {"SetColors32",
         [](Mesh& m)
         {
             std::vector<ColorRGBA32> c(8, ColorRGBA32(1, 2, 3, 4));
             m.SetColors32(c.data(), 8);
         }},
        {"SetIndices",
         [](Mesh& m)
         {
             const uint32_t t[] = {0, 1, 2};
             m.SetIndices(0, t, 3, kMeshTopologyTriangles);
         }},
        {"SetSubMeshCount down", [](Mesh& m) { m.SetSubMeshCount(0); }},
        {"RecalculateNormals", [](Mesh& m) { m.RecalculateNormals(); }},
        {"Clear keeping the layout", [](Mesh& m) { m.Clear(true); }},
        {"Clear", [](Mesh& m) { m.Clear(false); }},
        {"CopyTransformed",
         [](Mesh& m)
         {
             // The source is a local mesh that is gone when the edit returns, and the version is
             // read from the target only after that.
             TestMesh source = MakeBatchBox(2, kMeshTopologyTriangles);
             Matrix4x4f identity;
             identity.SetIdentity();
             m.CopyTransformed(*source, identity);
         }},
        {"a new channel",
         [](Mesh& m) { m.FormatVertices(8, m.GetAvailableChannels() | (1u << kShaderChannelColor)); }},
        {"the vertex data taken for writing", [](Mesh& m) { m.GetVertexDataForWriting(); }},
        {"the index buffer taken for writing", [](Mesh& m) { m.GetIndexBufferForWriting(); }},
        {"a writable sub-mesh index pointer", [](Mesh& m) { m.GetSubMeshBuffer16(0); }},
    };
    // The last three rows only ask for writable access and write nothing. Handing out the pointer
    // already has to move the version, because later writes through it cannot be noticed.
    for (const auto& [what, edit] : edits)
    {
        // Every row gets its own box, so an edit such as Clear cannot affect the rows after it.
        TestMesh mesh = MakeBatchBox(1, kMeshTopologyTriangles);
        const uint64_t before = mesh->GetContentVersion();
        edit(*mesh);
        // Only a difference is required, so nothing here relies on the version growing or on the
        // size of its step.
        EXPECT_NE(mesh->GetContentVersion(), before) << what;
    }

    // Reading leaves it, and no two meshes share one.
    TestMesh a = MakeBatchBox(1, kMeshTopologyTriangles);
    TestMesh b = MakeBatchBox(1, kMeshTopologyTriangles);
    // The two boxes have identical contents and still get different versions, so the number
    // identifies a state of one mesh and is not a hash of its data.
    EXPECT_NE(a->GetContentVersion(), b->GetContentVersion());
    const uint64_t version = a->GetContentVersion();
    VertexBufferData data;
    a->GetVertexBufferData(data, kPositionNormalUV);
    // The version travels with the buffer description, which is how RunBatch passes it to the
    // device.
    EXPECT_EQ(data.contentVersion, version);
    std::vector<int> triangles;
    a->GetTriangles(triangles);
    std::vector<Vector3f> positions(8);
    a->GetVertices(positions.data());
    EXPECT_EQ(a->GetContentVersion(), version);
}
