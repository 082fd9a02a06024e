/*
 * Checks the parts of a mesh built on its indices and positions: sub-mesh ranges, triangle lists,
 * bounds, skin data, clearing and transformed copies. Most cases start from a triangle mesh over
 * points with known coordinates, change one thing, and compare offsets, index lists or boxes with
 * values worked out by hand. Sub-meshes share one index buffer, so changing one must move the
 * ranges after it without altering their contents. Skin influences and bone bounds are derived
 * from the bone weights, bind poses and blend shapes, so the tests supply those before asking for
 * the results.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/Mesh.h"
#include "tests/Meshes/MeshTestSupport.h"
#include "tests/Support/MathExpectations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// Point i is (i, i % 3, -i), so point 4 is (4, 1, -4). The largest x and the smallest z both
// belong to the last point, which the blend shape test relies on.
std::vector<Vector3f> MakeGeometryTestGrid(int count)
{
    std::vector<Vector3f> positions;
    for (int i = 0; i < count; ++i)
        positions.push_back(Vector3f((float)i, (float)(i % 3), (float)-i));
    return positions;
}
} // namespace

TEST(MeshGeometry, SubMeshCountChangesKeepTheIndexRangesInOrder)
{
    TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(6), {0, 1, 2});
    mesh->SetSubMeshCount(3);
    ASSERT_EQ(mesh->GetSubMeshCount(), 3u);
    for (uint32_t s = 1; s < 3; ++s)
    {
        EXPECT_EQ(mesh->GetSubMesh(s).indexCount, 0u);
        // Three 16-bit indices take 6 bytes. The new empty sub-meshes start there, at the end of
        // the data, and not at 0.
        EXPECT_EQ(mesh->GetSubMesh(s).firstByte, 6u); // the buffer's byte size
    }
    const uint32_t second[] = {3, 4, 5};
    ASSERT_TRUE(mesh->SetIndices(1, second, 3, kMeshTopologyTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    // Six indices on sub-mesh 0 move sub-mesh 1 from byte 6 to byte 12.
    const uint32_t six[] = {0, 1, 2, 2, 1, 0};
    ASSERT_TRUE(mesh->SetIndices(0, six, 6, kMeshTopologyTriangles));
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    // Sub-mesh 2 is empty but its start must move as well: nine indices before it, at 2 bytes
    // each, make 18.
    EXPECT_EQ(mesh->GetSubMesh(2).firstByte, 18u);
    std::vector<int> indices;
    mesh->GetIndices(indices, 1);
    // The offset alone is not enough. The indices themselves must have moved with it.
    EXPECT_THAT(indices, ElementsAre(3, 4, 5));
    // Shrinking back.
    ASSERT_TRUE(mesh->SetIndices(0, six, 3, kMeshTopologyTriangles));
    // Only the first three entries of the array are passed, so sub-mesh 0 is back to 6 bytes and
    // its neighbour follows it down.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    mesh->GetIndices(indices, 1);
    EXPECT_THAT(indices, ElementsAre(3, 4, 5));

    mesh->SetSubMeshCount(1);
    // Dropping sub-meshes also drops their indices, so the three of sub-mesh 1 are gone and those
    // of sub-mesh 0 remain.
    EXPECT_EQ(mesh->GetIndexCount(), 3u);

    mesh->SetSubMeshCount(0);
    EXPECT_EQ(mesh->GetSubMeshCount(), 0u);
    // The leftover 7 shows that the list is emptied even when there is no sub-mesh to read.
    std::vector<int> triangles = {7};
    mesh->GetTriangles(triangles);
    EXPECT_TRUE(triangles.empty());
    LogCapture log;
    mesh->GetIndices(indices, 0);
    EXPECT_TRUE(log.Contains("Failed getting indices. Submesh index is out of bounds."));
}

TEST(MeshGeometry, BadIndicesAreRefusedAndTheOldOnesKept)
{
    // One refused call and the message it must log. With nullPointer set, the count still comes
    // from the indices, so the call asks for three indices from a null pointer.
    struct IndexCase
    {
        const char* name;
        uint32_t subMesh;
        std::vector<uint32_t> indices;
        int topology;
        bool nullPointer;
        const char* error;
    };
    const IndexCase cases[] = {
        {"sub-mesh out of range",
         1,
         {0, 1, 2},
         kMeshTopologyTriangles,
         false,
         "Failed setting triangles. Submesh index is out of bounds."},
        {"not a multiple of 3",
         0,
         {0, 1},
         kMeshTopologyTriangles,
         false,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {"index equal to the vertex count",
         0,
         {0, 1, 4},
         kMeshTopologyTriangles,
         false,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        {"null indices",
         0,
         {0, 1, 2},
         kMeshTopologyTriangles,
         true,
         "failed setting triangles. triangles is NULL"},
    };
    for (const IndexCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Four vertices make 3 the highest valid index, so the row using 4 tests the first value
        // that is out of range. Each row has its own mesh, so no failure carries over.
        TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(4), {0, 1, 2});
        LogCapture log;
        EXPECT_FALSE(mesh->SetIndices(row.subMesh, row.nullPointer ? nullptr : row.indices.data(),
                                      (uint32_t)row.indices.size(), row.topology));
        EXPECT_TRUE(log.Contains(row.error));
        std::vector<int> kept;
        mesh->GetIndices(kept, 0);
        EXPECT_THAT(kept, ElementsAre(0, 1, 2));
    }
    // Lines need no multiple of three.
    TestMesh lines = MakeTriangleMesh(MakeGeometryTestGrid(4), {0, 1, 2});
    const uint32_t pair[] = {0, 3};
    EXPECT_TRUE(lines->SetIndices(0, pair, 2, kMeshTopologyLines));
}

// One triangle of lists across sub-meshes (an empty one between) is the same triple as in the
// whole list, and none past its end.
TEST(MeshGeometry, OneTriangleOfListsMatchesTheWholeList)
{
    // Sub-mesh 0 holds triangles 0 and 1, sub-mesh 1 stays empty, and sub-mesh 2 will hold
    // triangle 2. Finding that last one means stepping over the empty range.
    TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(8), {4, 5, 6, 0, 1, 2});
    mesh->SetSubMeshCount(3);
    const uint32_t last[] = {3, 7, 2};
    ASSERT_TRUE(mesh->SetIndices(2, last, 3, kMeshTopologyTriangles));
    std::vector<int> all;
    mesh->GetTriangles(all);
    ASSERT_THAT(all, ElementsAre(4, 5, 6, 0, 1, 2, 3, 7, 2));
    for (uint32_t t = 0; t < 3; ++t)
    {
        SCOPED_TRACE(t);
        uint32_t triangle[3];
        ASSERT_TRUE(mesh->GetTriangle(t, triangle));
        EXPECT_THAT(triangle,
                    ElementsAre((uint32_t)all[t * 3], (uint32_t)all[t * 3 + 1], (uint32_t)all[t * 3 + 2]));
    }
    uint32_t none[3];
    EXPECT_FALSE(mesh->GetTriangle(3, none));
    // Three times this number does not fit in 32 bits, so it must be refused as out of range and
    // not wrap round to some smaller index.
    EXPECT_FALSE(mesh->GetTriangle(0xFFFFFFFFu, none));
}

TEST(MeshGeometry, TriangleListsConvertQuadsAndStrips)
{
    TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(8), {4, 5, 6});
    // The sub-meshes must exist before they are filled, because SetIndices refuses a sub-mesh
    // number beyond the current count.
    mesh->SetSubMeshCount(4);
    const uint32_t quad[] = {0, 1, 2, 3, 7}; // a trailing partial group is ignored
    const uint32_t strip[] = {0, 1, 2, 3};
    const uint32_t line[] = {0, 1};
    ASSERT_TRUE(mesh->SetIndices(1, quad, 5, kMeshTopologyQuads));
    ASSERT_TRUE(mesh->SetIndices(2, strip, 4, kMeshTopologyTriangleStrip));
    ASSERT_TRUE(mesh->SetIndices(3, line, 2, kMeshTopologyLines));

    std::vector<int> triangles;
    mesh->GetTriangles(triangles, 1);
    // A quad a, b, c, d becomes a, b, c and a, c, d. The fifth index has no complete group and
    // adds nothing.
    EXPECT_THAT(triangles, ElementsAre(0, 1, 2, 0, 2, 3));
    mesh->GetTriangles(triangles, 2);
    // The strip's second triangle is 1, 2, 3 with its first two corners swapped, which keeps both
    // triangles facing the same way.
    EXPECT_THAT(triangles, ElementsAre(0, 1, 2, 2, 1, 3));
    {
        LogCapture log;
        mesh->GetTriangles(triangles, 3);
        EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh topology is lines or points."));
        mesh->GetTriangles(triangles, 4);
        EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh index is out of bounds."));
        mesh->GetTriangles(triangles); // every sub-mesh; the lines log again
    }
    // 3 + 6 + 6 = 15 entries in sub-mesh order. The lines sub-mesh adds none and does not stop the
    // others from being listed.
    EXPECT_THAT(triangles, ElementsAre(4, 5, 6, 0, 1, 2, 0, 2, 3, 0, 1, 2, 2, 1, 3));

    // 1 + (5 / 4) x 2 + (4 - 2) + 2 / 2
    EXPECT_EQ(mesh->GetPrimitiveCount(), 1 + 2 + 2 + 1);
    uint32_t triangle[3];
    EXPECT_TRUE(mesh->GetTriangle(4, triangle)); // 15 entries: triangle 4 is the last
    EXPECT_EQ(triangle[0], 2u);
    EXPECT_FALSE(mesh->GetTriangle(5, triangle));

    // A lines sub-mesh whose range starts at the end of the index buffer has nothing to report.
    mesh->SetSubMeshCount(5);
    ASSERT_TRUE(mesh->SetIndices(4, line, 0, kMeshTopologyLines));
    LogCapture quiet;
    mesh->GetTriangles(triangles, 4);
    EXPECT_TRUE(triangles.empty());
    EXPECT_FALSE(quiet.Contains("Failed getting triangles"));

    LogCapture log;
    EXPECT_EQ(mesh->GetSubMeshTopology(2), kMeshTopologyTriangleStrip);
    // An unknown sub-mesh gives 0 and a log entry, so the return value alone does not reveal the
    // failure.
    EXPECT_EQ(mesh->GetSubMeshTopology(9), 0);
    EXPECT_TRUE(log.Contains("Failed getting topology. Submesh index is out of bounds."));
}

TEST(MeshGeometry, BoundsCoverVerticesBlendShapesAndSubMeshes)
{
    // The points span (-6, -6, -6) to (2, 4, 0). As centre and half size, the form AABB takes,
    // that is (-2, -1, -3) and (4, 5, 3).
    TestMesh mesh = MakeTriangleMesh({{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {-6, -6, -6}}, {0, 1, 2});
    // The whole mesh includes the unused vertex; sub-mesh 0 only what its indices reach.
    EXPECT_EQ(mesh->GetLocalAABB(), AABB(Vector3f(-2, -1, -3), Vector3f(4, 5, 3)));
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB, AABB(Vector3f(1, 2, 0), Vector3f(1, 2, 0)));
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 0u);
    // The vertex range also comes from the indices, so the unused fourth vertex is not counted.
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 3u);

    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 0, 10);
    delta.index = 1;
    mesh->GetBlendShapeDataForWriting().vertices.push_back(delta);
    // The delta was added through a reference, so the bounds are recomputed explicitly. Vertex 1
    // at (2, 0, 0) plus (0, 0, 10) raises the top of the box to z = 10.
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetLocalAABB().GetMax().z, 10.0f);

    mesh->SetBounds(AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1)));
    EXPECT_EQ(mesh->GetLocalAABB(), AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1)));
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB, AABB(Vector3f(1, 2, 0), Vector3f(1, 2, 0))); // kept
}

TEST(MeshGeometry, SkinFormsAreDerivedOnceAndRenormalised)
{
    TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(3), {0, 1, 2});
    const BoneInfluence skin[3] = {{{0.5f, 0.25f, 0.25f, 0}, {3, 7, 1, 0}},
                                   {{0, 0, 1, 0}, {2, 5, 9, 0}}, // both first weights 0
                                   {{1, 0, 0, 0}, {4, 0, 0, 0}}};
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 3));
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetSkinInfluence(2));
    ASSERT_NE(two, nullptr);
    // Two-bone skinning keeps the first two weights and scales them to add up to 1: 0.5 / 0.75 and
    // 0.25 / 0.75.
    EXPECT_FLOAT_EQ(two[0].weight[0], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 1.0f / 3.0f);
    EXPECT_EQ(two[0].boneIndex[0], 3);
    EXPECT_EQ(two[0].boneIndex[1], 7);
    // No NaN: the vertex follows its first bone.
    EXPECT_EQ(two[1].weight[0], 1.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    // The one-bone form is a plain array of bone indices, one int per vertex and no weights.
    const auto* one = static_cast<const int*>(mesh->GetSkinInfluence(1));
    EXPECT_EQ(one[2], 4);
    // The four-bone form is the mesh's own skin data, so the pointer is the same and no copy is
    // made. Three bones is not an available form and gives null.
    EXPECT_EQ(mesh->GetSkinInfluence(4), mesh->GetSkin().data());
    EXPECT_EQ(mesh->GetSkinInfluence(3), nullptr);
    // The 9 sits in the third slot of vertex 1, so all four slots are searched and not just the
    // first two.
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 9);

    // A negative bone index fails every bone-count test.
    BoneInfluence negative[3] = {skin[0], skin[1], skin[2]};
    // The negative index has weight 0, yet it still has to be noticed. Setting the weights again
    // must also replace the maximum of 9 found before.
    negative[2].boneIndex[1] = -1;
    ASSERT_TRUE(mesh->SetBoneWeights(negative, 3));
    EXPECT_GT(mesh->GetMaxBoneIndex(), 1000000);
}

TEST(MeshGeometry, BoneBoundsCoverTheVerticesEachBoneMoves)
{
    TestMesh mesh = MakeTriangleMesh({{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, {0, 1, 2});
    const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}},
                                   {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                                   {{0, 1, 0, 0}, {5, 1, 0, 0}}}; // weight 0 on an unknown bone
    ASSERT_TRUE(mesh->SetBoneWeights(skin, 3));
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    // Bind poses take a vertex into its bone's space, so everything bone 1 moves is shifted by 10
    // in x before its box is grown.
    poses[1].SetTranslate(Vector3f(10, 0, 0));
    mesh->SetBindposes(poses, 2);
    const dynamic_array<MinMaxAABB>& bounds = mesh->GetCachedBoneBounds();
    ASSERT_EQ(bounds.size(), 2u);
    // Bone 0 moves (1, 0, 0) and (0, 2, 0), which gives a box from (0, 0, 0) to (1, 2, 0).
    ExpectVectorNear(Vector3f(0, 0, 0), bounds[0].m_Min, 0);
    ExpectVectorNear(Vector3f(1, 2, 0), bounds[0].m_Max, 0);
    // Bone 1 moves (0, 2, 0) and (0, 0, 3), which land at (10, 2, 0) and (10, 0, 3). Vertex 0
    // names bone 0 only, so it stays out of this box.
    ExpectVectorNear(Vector3f(10, 0, 0), bounds[1].m_Min, 0);
    ExpectVectorNear(Vector3f(10, 2, 3), bounds[1].m_Max, 0);
}

// Small meshes keep the blend-shape extremes on the stack, large ones in temporary memory.
TEST(MeshGeometry, BoneBoundsHoldEveryBlendShapeFrame)
{
    for (int count : {3, 165, 166, 400})
    {
        SCOPED_TRACE(count);
        std::vector<uint32_t> triangle = {0, 1, 2};
        TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(count), triangle);
        const BoneInfluence one = {{1, 0, 0, 0}, {0, 0, 0, 0}};
        const std::vector<BoneInfluence> skin((size_t)count, one);
        ASSERT_TRUE(mesh->SetBoneWeights(skin.data(), (uint32_t)count));
        // With one bone and an identity pose, bone space equals mesh space, so the expected box
        // can be read straight from the positions.
        mesh->SetBindposes(&Matrix4x4f::identity, 1);
        // The last vertex moves up in one frame and down in another.
        BlendShapeData& shapes = mesh->GetBlendShapeDataForWriting();
        for (float z : {50.0f, -70.0f})
        {
            BlendShapeVertex delta;
            delta.vertex = Vector3f(0, 0, z);
            delta.index = (uint32_t)count - 1;
            shapes.vertices.push_back(delta);
        }
        const float lastZ = (float)-(count - 1);
        const dynamic_array<MinMaxAABB>& bounds = mesh->GetCachedBoneBounds();
        ASSERT_EQ(bounds.size(), 1u);
        EXPECT_EQ(bounds[0].m_Max.x, (float)(count - 1));
        // Both deltas move the same vertex and both extremes must be kept. With 3 points the last
        // z is -2, so the box runs from -72 to 48.
        EXPECT_EQ(bounds[0].m_Min.z, lastZ - 70.0f);
        // For 166 points the raised vertex only reaches -165 + 50 = -115, so the top stays at 0,
        // where point 0 lies.
        EXPECT_EQ(bounds[0].m_Max.z, std::max(0.0f, lastZ + 50.0f));
    }
}

TEST(MeshGeometry, ClearKeepsTheLayoutOnlyWhenAsked)
{
    for (bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "keep layout" : "drop layout");
        TestMesh mesh = MakeTriangleMesh(MakeGeometryTestGrid(3), {0, 1, 2});
        const std::vector<Vector3f> normals(3, Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), 3);
        const AABB bounds = mesh->GetLocalAABB();
        mesh->Clear(keep);
        EXPECT_EQ(mesh->GetVertexCount(), 0u);
        EXPECT_EQ(mesh->GetIndexCount(), 0u);
        // A cleared mesh still has one sub-mesh, so indices can be set on sub-mesh 0 without
        // raising the count first.
        EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
        // The two bits are the position and normal channels the mesh had. They stay declared
        // although no vertices are left.
        EXPECT_EQ(mesh->GetAvailableChannels(), keep ? 0x03u : 0u);
        EXPECT_EQ(mesh->GetLocalAABB(), bounds); // left as it was
    }
}

TEST(MeshGeometry, CopyTransformedMovesPointsAndRenormalisesDirections)
{
    TestMesh source = MakeTriangleMesh({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2});
    // The third normal is zero on purpose, to test normalising a vector that has no length.
    const std::vector<Vector3f> normals = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    const std::vector<Vector4f> tangents(3, Vector4f(0, 1, 0, -1));
    source->SetNormals(normals.data(), 3);
    source->SetTangents(tangents.data(), 3);
    Matrix4x4f transform;
    transform.SetScale(Vector3f(2, 4, 1));
    // Element 12 is the x translation. It must move positions but leave normals and tangents
    // alone.
    transform[12] = 5;

    TestMesh copy = MakeTestMesh();
    copy->CopyTransformed(*source, transform);
    std::vector<Vector3f> positions(3), copiedNormals(3);
    std::vector<Vector4f> copiedTangents(3);
    copy->GetVertices(positions.data());
    copy->GetNormals(copiedNormals.data());
    copy->GetTangents(copiedTangents.data());
    // 1 x 2 + 5 = 7 in x. The next point has x = 0, so it gets only the shift of 5, and its y is
    // scaled to 4.
    ExpectVectorNear(Vector3f(7, 0, 0), positions[0], 0);
    ExpectVectorNear(Vector3f(5, 4, 0), positions[1], 0);
    // Scaling changes the normal's length but not its direction here, so it returns to unit
    // length.
    ExpectVectorNear(Vector3f(1, 0, 0), copiedNormals[0], 1e-6f);
    ExpectVectorNear(Vector3f(0, 1, 0), copiedNormals[1], 1e-6f);
    ExpectVectorNear(Vector3f(0, 0, 0), copiedNormals[2], 0); // a zero normal stays zero
    // The fourth tangent component is carried over with its sign, and only the xyz part is
    // transformed. Its y is scaled by 4 and then normalised back to 1.
    EXPECT_EQ(copiedTangents[0].w, -1.0f);
    EXPECT_NEAR(copiedTangents[0].y, 1.0f, 1e-6f);
    EXPECT_EQ(copy->GetIndexCount(), 3u);
    EXPECT_EQ(copy->GetLocalAABB(), source->GetLocalAABB()); // the bounds are not transformed
}
