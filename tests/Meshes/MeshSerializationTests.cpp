/*
 * Checks what a mesh looks like after it has been written to bytes and read back. A sample mesh,
 * built with the ordinary setters, goes through the write and read helpers, and the tests compare
 * the result with the source or with known numbers. The flags given to the two helpers have to
 * agree, since they choose which form of the geometry the bytes carry. The tests cover the raw,
 * compressed and in-memory forms, the colour byte order, and damaged geometry that the reader has
 * to refuse.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Meshes/MeshTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A small textured, coloured, skinned mesh of two sub-meshes.
TestMesh MakeSerializationTestMesh()
{
    TestMesh mesh = MakeTestMesh("Crate");
    const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 1}};
    const std::vector<Vector3f> normals(5, Vector3f(0, 0, 1));
    const std::vector<Vector2f> uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    // The fourth colour has four different components, so a swapped or lost component shows: the
    // later tests look at this entry only.
    const std::vector<ColorRGBA32> colors = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 8, 7, 6}, {1, 2, 3, 4}};
    // Every vertex has weight 0.75 on bone 0 and 0.25 on bone 1. Neither is a whole number of
    // 31sts, so a mesh that went through the compressed record can be told from an exact copy.
    const std::vector<BoneInfluence> skin(5, BoneInfluence{{0.75f, 0.25f, 0, 0}, {0, 1, 0, 0}});
    mesh->SetVertices(positions.data(), 5);
    mesh->SetNormals(normals.data(), 5);
    mesh->SetUv(0, uvs.data(), 5);
    mesh->SetColors32(colors.data(), 5);
    mesh->SetBoneWeights(skin.data(), 5);
    Matrix4x4f poses[2] = {Matrix4x4f::identity, Matrix4x4f::identity};
    // One element off the identity tells the second pose from the first; a reader that skipped or
    // repeated a pose would not return the 2.
    poses[1][12] = 2;
    mesh->SetBindposes(poses, 2);
    mesh->SetSubMeshCount(2);
    const uint32_t first[] = {0, 1, 2, 0, 2, 3};
    // Index 4 is the highest valid one for five vertices, and only this second sub-mesh uses it.
    const uint32_t second[] = {0, 1, 4};
    mesh->SetIndices(0, first, 6, kMeshTopologyTriangles);
    mesh->SetIndices(1, second, 3, kMeshTopologyTriangles);
    mesh->SetMeshUsageFlags(6);
    return mesh;
}

dynamic_array<uint8_t> WriteTestMesh(Mesh& mesh, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(mesh, bytes, flags);
    return bytes;
}

TestMesh ReadTestMesh(const dynamic_array<uint8_t>& bytes, uint32_t flags = 0)
{
    TestMesh mesh = MakeTestMesh();
    ReadObjectFromMemory(*mesh, bytes, flags);
    return mesh;
}

// Takes the names from the type tree, so no bytes are written. Only direct children of the root
// are listed; the fields nested inside a record such as m_VertexData are left out.
std::vector<std::string> TopLevelFieldNames(Mesh& mesh)
{
    TypeTree tree;
    BuildObjectTypeTree(mesh, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST(MeshSerialization, FieldsComeInTheRecordsOrder)
{
    TestMesh mesh = MakeTestMesh();
    // ElementsAre checks order and count together, so a field that is added, removed or moved
    // fails here.
    EXPECT_THAT(TopLevelFieldNames(*mesh),
                ::testing::ElementsAre("m_Name", "m_SubMeshes", "m_Shapes", "m_BindPose", "m_BoneNameHashes",
                                       "m_RootBoneNameHash", "m_MeshCompression", "m_StreamCompression",
                                       "m_IsReadable", "m_KeepVertices", "m_KeepIndices", "m_IndexBuffer",
                                       "m_Skin", "m_VertexData", "m_CompressedMesh", "m_LocalAABB",
                                       "m_MeshUsageFlags"));
}

TEST(MeshSerialization, RawMeshesRoundTripExactly)
{
    TestMesh mesh = MakeSerializationTestMesh();
    const dynamic_array<uint8_t> bytes = WriteTestMesh(*mesh);
    TestMesh read = ReadTestMesh(bytes);
    EXPECT_STREQ(read->GetName(), "Crate");
    ASSERT_EQ(read->GetVertexCount(), 5u);
    EXPECT_EQ(read->GetAvailableChannels(), mesh->GetAvailableChannels());
    // The length comes from the source mesh, so the comparison relies on the vertex count and
    // channels checked just above: with them equal, both blocks have the same layout.
    EXPECT_EQ(std::memcmp(read->GetVertexData().GetDataPtr(), mesh->GetVertexData().GetDataPtr(),
                          mesh->GetVertexData().GetDataSize()),
              0);
    EXPECT_EQ(read->GetIndexBuffer().size(), mesh->GetIndexBuffer().size());
    EXPECT_EQ(read->GetSubMeshCount(), 2u);
    // The first sub-mesh has six indices of two bytes each, so the second starts at byte 6 x 2 =
    // 12.
    EXPECT_EQ(read->GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(read->GetSkin().size(), 5u);
    EXPECT_EQ(read->GetBindposes()[1][12], 2.0f);
    EXPECT_EQ(read->GetMeshUsageFlags(), 6);
    EXPECT_EQ(read->GetLocalAABB(), mesh->GetLocalAABB());
    // Written again, the same bytes.
    const dynamic_array<uint8_t> again = WriteTestMesh(*read);
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_EQ(std::memcmp(again.data(), bytes.data(), bytes.size()), 0);
}

TEST(MeshSerialization, CompressedMeshesTravelInTheCompressedRecord)
{
    TestMesh mesh = MakeSerializationTestMesh();
    mesh->SetMeshCompression(2);
    const dynamic_array<uint8_t> compressed = WriteTestMesh(*mesh);
    // The same mesh, still marked as compressed, but with its geometry in the raw fields. This
    // gives the size to compare against and the input for the second half of the test.
    const dynamic_array<uint8_t> raw = WriteTestMesh(*mesh, kTransferKeepRawMeshGeometry);
    EXPECT_LT(compressed.size(), raw.size());

    TestMesh read = ReadTestMesh(compressed);
    ASSERT_EQ(read->GetVertexCount(), 5u);
    EXPECT_EQ(read->GetAvailableChannels(), mesh->GetAvailableChannels());
    std::vector<int> triangles;
    read->GetTriangles(triangles);
    // The sub-meshes follow one another in order, and the indices still count from the mesh's
    // first vertex: the last three are the second sub-mesh's 0, 1, 4.
    EXPECT_THAT(triangles, ::testing::ElementsAre(0, 1, 2, 0, 2, 3, 0, 1, 4));
    std::vector<Vector3f> positions(5);
    read->GetVertices(positions.data());
    // The x positions span 0 to 1, so the tolerance is one part in 65535 of that range, with a
    // little room for float rounding.
    EXPECT_NEAR(positions[4].x, 0.5f, 1.0f / 65535 + 1e-6f);
    std::vector<ColorRGBA32> colors(5);
    read->GetColors32(colors.data());
    EXPECT_EQ(colors[3], ColorRGBA32(9, 8, 7, 6)); // colours survive exactly
    ASSERT_EQ(read->GetSkin().size(), 5u);
    // 0.75 x 31 = 23.25, which truncates to 23. The second weight takes 31 - 23 = 8, where
    // truncating 0.25 x 31 = 7.75 by itself would give 7 and the sum would fall short of one.
    EXPECT_FLOAT_EQ(read->GetSkin()[0].weight[0], 23.0f / 31.0f); // 0.75 x 31 truncated
    EXPECT_FLOAT_EQ(read->GetSkin()[0].weight[1], 8.0f / 31.0f);  // the rest up to 31

    // With the raw-geometry option (on both sides) the raw fields carry it and the compressed
    // record is empty.
    TestMesh rawRead = ReadTestMesh(raw, kTransferKeepRawMeshGeometry);
    // The compression setting is a field of the record too. Without this reset the bytes would
    // differ from those of the original, which was never marked as compressed.
    rawRead->SetMeshCompression(0);
    const dynamic_array<uint8_t> rewritten = WriteTestMesh(*rawRead);
    TestMesh original = MakeSerializationTestMesh();
    const dynamic_array<uint8_t> uncompressed = WriteTestMesh(*original);
    ASSERT_EQ(rewritten.size(), uncompressed.size());
    EXPECT_EQ(std::memcmp(rewritten.data(), uncompressed.data(), uncompressed.size()), 0);
}

// A copy between live objects (instancing) must not quantise the geometry again.
TEST(MeshSerialization, InMemoryCopiesOfCompressedMeshesKeepTheExactGeometry)
{
    TestMesh mesh = MakeSerializationTestMesh();
    mesh->SetMeshCompression(2);
    TestMesh copy = ReadTestMesh(WriteTestMesh(*mesh, kTransferCopyInMemory), kTransferCopyInMemory);
    ASSERT_EQ(copy->GetVertexCount(), 5u);
    EXPECT_EQ(std::memcmp(copy->GetVertexData().GetDataPtr(), mesh->GetVertexData().GetDataPtr(),
                          mesh->GetVertexData().GetDataSize()),
              0);
    ASSERT_EQ(copy->GetSkin().size(), 5u);
    // Exact equality is intended: a quantised weight would come back as 23/31, about 0.742.
    EXPECT_EQ(copy->GetSkin()[0].weight[0], 0.75f);
}

TEST(MeshSerialization, DeviceOrderColoursAreWrittenAsRGBA)
{
    ScopedMeshTestDevice<> device;
    // Set before the mesh is made, so that its colours are already in the device's order when the
    // write begins.
    device.Get().GetGraphicsCaps().vertexColorsBGRA = true;
    TestMesh mesh = MakeSerializationTestMesh();
    ASSERT_TRUE(mesh->AreColorsInDeviceOrder());
    const dynamic_array<uint8_t> bytes = WriteTestMesh(*mesh);
    EXPECT_TRUE(mesh->AreColorsInDeviceOrder()); // converted back after the write
    ColorRGBA32 stored[5];
    mesh->GetColors32(stored);
    // The getter returns the stored order here: (9, 8, 7, 6) comes out with red and blue
    // exchanged, green and alpha in place.
    EXPECT_EQ(stored[3], ColorRGBA32(7, 8, 9, 6));

    // Switched off before reading, so the values checked below show the order in the bytes and not
    // another conversion for the device.
    device.Get().GetGraphicsCaps().vertexColorsBGRA = false;
    TestMesh read = ReadTestMesh(bytes);
    read->GetColors32(stored);
    EXPECT_EQ(stored[3], ColorRGBA32(9, 8, 7, 6));
}

TEST(MeshSerialization, InconsistentGeometryIsDroppedWithAnError)
{
    // Each row breaks one thing a reader would otherwise trust.
    struct BrokenCase
    {
        const char* name;
        void (*breakMesh)(Mesh&);
        const char* error;
    };
    // With five vertices the valid indices are 0 to 4, so 5 is the first bad one. The full index
    // buffer is 9 x 2 = 18 bytes; cut to 16, it ends inside the second sub-mesh, which covers
    // bytes 12 to 18.
    const BrokenCase cases[] = {
        {"an index past the vertices",
         [](Mesh& m) { reinterpret_cast<uint16_t*>(m.GetIndexBufferForWriting().data())[2] = 5; },
         "an index refers to a vertex the mesh does not have"},
        {"a sub-mesh past the buffer",
         [](Mesh& m) { m.GetIndexBufferForWriting().resize(m.GetIndexBuffer().size() - 2); },
         "a sub-mesh reaches past the index buffer"},
        {"a skin of another length", [](Mesh& m) { m.GetSkinForWriting().resize(3); },
         "the skin does not have one entry per vertex"},
        {"a negative bone index", [](Mesh& m) { m.GetSkinForWriting()[1].boneIndex[2] = -4; },
         "the skin has a negative bone index"},
        {"a blend-shape delta past the vertices",
         [](Mesh& m)
         {
             BlendShapeVertex delta;
             delta.index = 99;
             m.GetBlendShapeDataForWriting().vertices.push_back(delta);
         },
         "a blend-shape delta moves a vertex the mesh does not have"},
        {"a blend-shape channel past its frames",
         [](Mesh& m)
         {
             // The channel claims frames 0 and 1, while the sample mesh has no blend-shape frames
             // at all.
             MeshBlendShapeChannel channel;
             channel.name = "smile";
             channel.frameIndex = 0;
             channel.frameCount = 2;
             m.GetBlendShapeDataForWriting().channels.push_back(channel);
         },
         "a blend-shape channel names frames the mesh does not have"},
    };
    for (const BrokenCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestMesh mesh = MakeSerializationTestMesh();
        // The damage is done through the writable getters after the mesh is complete, so it ends
        // up in the bytes and the reader is the one to find it.
        row.breakMesh(*mesh);
        const dynamic_array<uint8_t> bytes = WriteTestMesh(*mesh);
        // Created after the write, so a message found in it comes from the read.
        LogCapture log;
        TestMesh read = ReadTestMesh(bytes);
        // The mesh being read starts out as "Test Mesh"; finding 'Crate' in the message shows that
        // the name was read before the geometry was refused.
        EXPECT_TRUE(log.Contains(std::string("Mesh 'Crate' cannot be used: ") + row.error));
        // One broken part costs the mesh all of its geometry: vertices, indices and skin go
        // together, whichever of them was at fault.
        EXPECT_EQ(read->GetVertexCount(), 0u);
        EXPECT_EQ(read->GetIndexCount(), 0u);
        EXPECT_TRUE(read->GetSkin().empty());
        read->FinishLoading(kFinishLoadingFromFile); // and it is still usable
    }
}
