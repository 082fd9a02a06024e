#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/CombineMeshes.h"
#include "Runtime/Meshes/Mesh.h"
#include "tests/Meshes/MeshTestSupport.h"
#include "tests/Support/MathExpectations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;

namespace
{
TestMesh MakeCombineTestMesh(int vertexCount, bool colors)
{
    std::vector<Vector3f> positions;
    for (int v = 0; v < vertexCount; ++v)
        positions.push_back(Vector3f((float)v, 0, 0));
    std::vector<uint32_t> triangles;
    for (int v = 0; v + 2 < vertexCount; v += 3)
        triangles.insert(triangles.end(), {(uint32_t)v, (uint32_t)v + 1, (uint32_t)v + 2});
    TestMesh mesh = MakeTriangleMesh(positions, triangles);
    if (colors)
    {
        const std::vector<ColorRGBA32> c(vertexCount, ColorRGBA32(10, 20, 30, 40));
        mesh->SetColors32(c.data(), vertexCount);
    }
    return mesh;
}

CombineInstanceRecord CombineInput(Mesh* mesh, int subMesh = 0)
{
    CombineInstanceRecord input;
    input.mesh = mesh;
    input.subMeshIndex = subMesh;
    return input;
}
} // namespace

TEST(CombineMeshes, IndicesAreOffsetByTheVerticesBefore)
{
    TestMesh a = MakeCombineTestMesh(4, true);
    TestMesh b = MakeCombineTestMesh(6, false);
    TestMesh destination = MakeTestMesh("Combined");
    CombineMeshes({CombineInput(a.get()), CombineInput(b.get())}, *destination, true, true);
    EXPECT_STREQ(destination->GetName(), "Combined");
    EXPECT_EQ(destination->GetVertexCount(), 10u);
    EXPECT_EQ(destination->GetSubMeshCount(), 1u);
    std::vector<int> triangles;
    destination->GetTriangles(triangles);
    EXPECT_THAT(triangles, ElementsAre(0, 1, 2, 4, 5, 6, 7, 8, 9));
    // The second input had no colours: its vertices come out white.
    std::vector<ColorRGBA32> colors(10);
    destination->GetColors32(colors.data());
    EXPECT_EQ(colors[3], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(colors[4], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(destination->GetLocalAABB().GetMax().x, 5.0f);
}

TEST(CombineMeshes, AMissingInputIsSkippedWithAWarning)
{
    TestMesh a = MakeCombineTestMesh(3, false);
    TestMesh b = MakeCombineTestMesh(3, false);
    TestMesh destination = MakeTestMesh();
    LogCapture log;
    CombineMeshes(
        {CombineInput(a.get()), CombineInput(nullptr), CombineInput(b.get()), CombineInput(b.get(), 3)},
        *destination, false, false);
    EXPECT_TRUE(log.Contains("Combine mesh instance 1 is null."));
    EXPECT_TRUE(log.Contains("Submesh index 3 is invalid for mesh Test Mesh."));
    ASSERT_EQ(destination->GetSubMeshCount(), 4u);
    std::vector<int> triangles;
    destination->GetTriangles(triangles, 1);
    EXPECT_TRUE(triangles.empty());
    destination->GetTriangles(triangles, 2);
    EXPECT_THAT(triangles, ElementsAre(3, 4, 5)); // offset by the first input only
    EXPECT_EQ(destination->GetVertexCount(), 6u);
}

TEST(CombineMeshes, AMirroringTransformReversesItsTriangles)
{
    TestMesh a = MakeCombineTestMesh(3, false);
    CombineInstanceRecord mirrored = CombineInput(a.get());
    mirrored.transform.SetScale(Vector3f(-1, 1, 1));
    for (bool useMatrices : {true, false})
    {
        SCOPED_TRACE(useMatrices);
        TestMesh destination = MakeTestMesh();
        CombineMeshes({CombineInput(a.get()), mirrored}, *destination, true, useMatrices);
        std::vector<int> triangles;
        destination->GetTriangles(triangles);
        EXPECT_THAT(triangles, ElementsAre(0, 1, 2, 5, 4, 3));
        std::vector<Vector3f> positions(6);
        destination->GetVertices(positions.data());
        EXPECT_EQ(positions[5].x, useMatrices ? -2.0f : 2.0f);
    }
}

TEST(CombineMeshes, NormalsFollowTheScaleKind)
{
    TestMesh a = MakeCombineTestMesh(3, false);
    const std::vector<Vector3f> normals(3, Normalize(Vector3f(1, 1, 0)));
    a->SetNormals(normals.data(), 3);
    TestMesh plain = MakeCombineTestMesh(3, false); // no normals: (0, 1, 0)
    CombineInstanceRecord stretched = CombineInput(a.get());
    stretched.transform.SetScale(Vector3f(4, 1, 1));
    CombineInstanceRecord uniform = CombineInput(a.get());
    uniform.transform.SetScale(Vector3f(3, 3, 3));
    TestMesh destination = MakeTestMesh();
    CombineMeshes({stretched, uniform, CombineInput(plain.get())}, *destination, true, true);
    std::vector<Vector3f> out(9);
    destination->GetNormals(out.data());
    // Non-uniform: the inverse transpose, renormalised.
    ExpectVectorNear(Normalize(Vector3f(0.25f, 1, 0)), out[0], 1e-6f);
    // Uniform: the rotation part only, length kept.
    ExpectVectorNear(normals[0], out[3], 1e-6f);
    ExpectVectorNear(Vector3f(0, 1, 0), out[6], 0);
}

// Up to 31 inputs keep their normal matrices on the stack, more in heap memory: each input
// still gets its own.
TEST(CombineMeshes, EveryInputGetsItsOwnNormalMatrix)
{
    TestMesh a = MakeCombineTestMesh(3, false);
    const std::vector<Vector3f> normals(3, Normalize(Vector3f(1, 1, 0)));
    a->SetNormals(normals.data(), 3);
    for (int count : {31, 32, 40})
    {
        SCOPED_TRACE(count);
        std::vector<CombineInstanceRecord> inputs;
        for (int i = 0; i < count; ++i)
        {
            inputs.push_back(CombineInput(a.get()));
            inputs.back().transform.SetScale(Vector3f((float)(1 + i % 4), 1, 1));
        }
        TestMesh destination = MakeTestMesh();
        CombineMeshes(inputs, *destination, true, true);
        std::vector<Vector3f> out((size_t)count * 3);
        destination->GetNormals(out.data());
        for (int i = 0; i < count; ++i)
        {
            const float s = (float)(1 + i % 4);
            ExpectVectorNear(Normalize(Vector3f(1 / s, 1, 0)), out[(size_t)i * 3 + 2], 1e-6f);
        }
    }
}

TEST(CombineMeshes, SkinsJoinWithTheirBindPosesOffset)
{
    TestMesh a = MakeCombineTestMesh(3, false);
    TestMesh b = MakeCombineTestMesh(3, false);
    const std::vector<BoneInfluence> skinA(3, BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}});
    const std::vector<BoneInfluence> skinB(3, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 2, 0, 0}});
    a->SetBoneWeights(skinA.data(), 3);
    b->SetBoneWeights(skinB.data(), 3);
    std::vector<Matrix4x4f> poses(3, Matrix4x4f::identity);
    a->SetBindposes(poses.data(), 2);
    b->SetBindposes(poses.data(), 3);
    a->GetBoneNameHashesForWriting().push_back(11);
    a->GetBoneNameHashesForWriting().push_back(12);
    a->SetRootBoneNameHash(77);
    TestMesh destination = MakeTestMesh();
    CombineMeshes({CombineInput(a.get()), CombineInput(b.get())}, *destination, true, false);
    EXPECT_EQ(destination->GetBindposes().size(), 5u);
    ASSERT_EQ(destination->GetSkin().size(), 6u);
    EXPECT_EQ(destination->GetSkin()[0].boneIndex[0], 1);
    EXPECT_EQ(destination->GetSkin()[3].boneIndex[1], 4); // raised by the first input's 2
    EXPECT_THAT(std::vector<uint32_t>(destination->GetBoneNameHashes().begin(),
                                      destination->GetBoneNameHashes().end()),
                ElementsAre(11, 12, 0, 0, 0));
    EXPECT_EQ(destination->GetRootBoneNameHash(), 77u);
}

TEST(CombineMeshes, RefusalsLeaveTheDestinationAlone)
{
    TestMesh a = MakeCombineTestMesh(3, false);
    TestMesh locked = MakeCombineTestMesh(3, false);
    locked->SetIsReadable(false);
    TestMesh destination = MakeCombineTestMesh(6, false);
    struct RefusalCase
    {
        const char* name;
        std::vector<CombineInstanceRecord> inputs;
        Mesh* target;
        const char* error;
    };
    const RefusalCase cases[] = {
        {"a locked input",
         {CombineInput(a.get()), CombineInput(locked.get())},
         destination.get(),
         "Cannot combine mesh that does not allow access: Test Mesh"},
        {"the destination among the inputs",
         {CombineInput(destination.get())},
         destination.get(),
         "Cannot combine into a mesh that is also in the CombineInstances input: Test Mesh"},
        {"a locked destination",
         {CombineInput(a.get())},
         locked.get(),
         "Cannot combine into mesh that does not allow access: Test Mesh"},
    };
    for (const RefusalCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        CombineMeshes(row.inputs, *row.target, true, true);
        EXPECT_TRUE(log.Contains(row.error));
        EXPECT_EQ(destination->GetVertexCount(), 6u);
    }

    // More vertices than 16-bit indices address.
    std::vector<Vector3f> many(40000);
    TestMesh big = MakeTestMesh();
    big->SetVertices(many.data(), 40000);
    LogCapture log;
    CombineMeshes({CombineInput(big.get()), CombineInput(big.get())}, *destination, true, true);
    EXPECT_TRUE(log.Contains("more than 65535"));
    EXPECT_EQ(destination->GetVertexCount(), 6u);
}

TEST(CombineMeshes, NoInputsGiveAnEmptyMesh)
{
    for (bool merge : {true, false})
    {
        SCOPED_TRACE(merge);
        TestMesh destination = MakeCombineTestMesh(6, false);
        destination->SetName("Kept");
        CombineMeshes({}, *destination, merge, true);
        EXPECT_STREQ(destination->GetName(), "Kept");
        EXPECT_EQ(destination->GetVertexCount(), 0u);
        EXPECT_EQ(destination->GetSubMeshCount(), merge ? 1u : 0u);
    }
}
