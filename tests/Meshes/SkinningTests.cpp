#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Meshes/VertexKernels.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Packed vertices of position (+ normal (+ tangent)) and the record that skins them.
struct SkinningFixture
{
    int floatsPerVertex;
    std::vector<float> source;
    std::vector<float> destination;
    std::vector<Matrix4x4f> matrices;
    SkinMeshRecord record;

    SkinningFixture(int vertexCount, bool normals, bool tangents, int bones, const void* influences,
                    int boneCount)
        : floatsPerVertex(3 + (normals ? 3 : 0) + (tangents ? 4 : 0))
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-2.0f, 2.0f);
        source.resize((size_t)vertexCount * floatsPerVertex);
        for (float& f : source)
            f = spread(random);
        destination.assign(source.size(), -99.0f);
        for (int b = 0; b < boneCount; ++b)
        {
            Matrix4x4f m;
            for (int e = 0; e < 16; ++e)
                m[e] = spread(random);
            m[3] = m[7] = m[11] = 0.0f;
            m[15] = 1.0f;
            matrices.push_back(m);
        }
        record.bonesPerVertex = bones;
        record.influences = influences;
        record.boneCount = boneCount;
        record.matrices = matrices.data();
        record.source = source.data();
        record.destination = destination.data();
        record.sourceStride = record.destinationStride = floatsPerVertex * 4;
        record.skinNormals = normals;
        record.skinTangents = tangents;
        record.normalOffset = 12;
        record.tangentOffset = normals ? 24 : 12;
        record.vertexCount = vertexCount;
    }

    const float* Vertex(int v) const { return destination.data() + (size_t)v * floatsPerVertex; }
    const float* Source(int v) const { return source.data() + (size_t)v * floatsPerVertex; }
};

// w0 M0 + w1 M1 applied to a point.
Vector3f BlendedPoint(const Matrix4x4f& a, float wa, const Matrix4x4f& b, float wb, const float* p)
{
    const Vector3f v(p[0], p[1], p[2]);
    return a.MultiplyPoint3(v) * wa + b.MultiplyPoint3(v) * wb;
}
} // namespace

TEST(Skinning, TwoBonesUseTheRenormalisedWeights)
{
    // Stored weights 0.6 and 0.2: the mesh's two-bone form gives 0.75 and 0.25.
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    const Vector3f points[1] = {{1, 2, 3}};
    mesh->SetVertices(points, 1);
    const BoneInfluence skin = {{0.6f, 0.2f, 0.2f, 0}, {1, 0, 1, 0}};
    mesh->SetBoneWeights(&skin, 1);
    const void* influences = mesh->GetSkinInfluence(2);
    SkinningFixture fixture(1, false, false, 2, influences, 2);
    DeformSkinnedMesh(fixture.record);
    const Vector3f expected =
        BlendedPoint(fixture.matrices[1], 0.75f, fixture.matrices[0], 0.25f, fixture.Source(0));
    ExpectVectorNear(expected, Vector3f(fixture.Vertex(0)[0], fixture.Vertex(0)[1], fixture.Vertex(0)[2]),
                     1e-5f);
    DeleteObjectAndUnpersist(mesh);
}

TEST(Skinning, WeightsAreNotRenormalisedForFourBones)
{
    const BoneInfluence influence = {{0.3f, 0.3f, 0.2f, 0.1f}, {0, 0, 0, 0}};
    SkinningFixture fixture(1, true, true, 4, &influence, 1);
    fixture.matrices[0].SetIdentity();
    DeformSkinnedMesh(fixture.record);
    // The same identity bone four times with weights summing to 0.9: everything shrinks by 0.9.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(fixture.Vertex(0)[i], fixture.Source(0)[i] * 0.9f, 1e-5f) << i;
    EXPECT_EQ(fixture.Vertex(0)[9], fixture.Source(0)[9]); // the tangent's w is copied
}

TEST(Skinning, TwoBonesWithWeightsOneAndZeroMatchOneBone)
{
    const int count = 16;
    std::vector<BoneInfluence2> two(count);
    std::vector<int32_t> one(count);
    for (int v = 0; v < count; ++v)
    {
        two[v] = BoneInfluence2{{1.0f, 0.0f}, {v % 3, (v + 1) % 3}};
        one[v] = v % 3;
    }
    SkinningFixture a(count, true, false, 2, two.data(), 3);
    SkinningFixture b(count, true, false, 1, one.data(), 3);
    DeformSkinnedMesh(a.record);
    DeformSkinnedMesh(b.record);
    for (size_t i = 0; i < a.destination.size(); ++i)
        EXPECT_FLOAT_EQ(a.destination[i], b.destination[i]) << i;
}

TEST(Skinning, ACopyWithoutBonesAndNothingForNoVertices)
{
    SkinningFixture copy(5, true, true, 4, nullptr, 0);
    DeformSkinnedMesh(copy.record);
    EXPECT_EQ(copy.destination, copy.source);

    const int32_t bone = 0;
    SkinningFixture none(0, true, false, 1, &bone, 1);
    none.destination.assign(6, -99.0f);
    none.record.destination = none.destination.data();
    DeformSkinnedMesh(none.record);
    EXPECT_EQ(none.destination[0], -99.0f);
}

TEST(Skinning, TangentsWithoutNormalsTakeTheScalarPathAndStayUnwritten)
{
    const int32_t bone = 0;
    SkinningFixture fixture(2, false, true, 1, &bone, 1);
    std::vector<int32_t> bones(2, 0);
    fixture.record.influences = bones.data();
    EXPECT_FALSE(SkinVerticesVector(fixture.record));
    EXPECT_EQ(fixture.destination[0], -99.0f); // untouched by the refusing kernel
    DeformSkinnedMesh(fixture.record);
    EXPECT_NE(fixture.destination[0], -99.0f); // positions skinned
    EXPECT_EQ(fixture.destination[3], -99.0f); // the tangent left unwritten
}

TEST(Skinning, BlendShapesComeBeforeTheBones)
{
    BlendShapeData shapes;
    BlendShapeVertex delta;
    delta.index = 0;
    delta.vertex = Vector3f(1, 0, 0);
    shapes.vertices.push_back(delta);
    shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
    shapes.fullWeights.push_back(100.0f);
    MeshBlendShapeChannel channel;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);

    const int32_t bone = 0;
    SkinningFixture fixture(1, false, false, 1, &bone, 1);
    fixture.matrices[0].SetScale(Vector3f(2, 2, 2));
    fixture.record.blendShapes = &shapes;
    fixture.record.blendCount = 1;
    float weight = 50.0f;
    fixture.record.blendWeights = &weight;
    DeformSkinnedMesh(fixture.record);
    EXPECT_FLOAT_EQ(fixture.Vertex(0)[0], (fixture.Source(0)[0] + 0.5f) * 2.0f);

    // Blend shapes only: the sum lands in the destination.
    fixture.record.boneCount = 0;
    DeformSkinnedMesh(fixture.record);
    EXPECT_FLOAT_EQ(fixture.Vertex(0)[0], fixture.Source(0)[0] + 0.5f);
}

TEST(Skinning, RecordsOwnOneAlignedBlock)
{
    SkinMeshRecord record;
    record.boneCount = 3;
    record.blendCount = 2;
    record.Allocate();
    ASSERT_NE(record.storage, nullptr);
    EXPECT_EQ((uintptr_t)record.storage % 64, 0u);
    EXPECT_EQ((void*)record.matrices, record.storage);
    EXPECT_EQ((uint8_t*)record.blendWeights, (uint8_t*)record.storage + 3 * 64);
    record.Release();
    EXPECT_EQ(record.storage, nullptr);
    SkinMeshRecord empty;
    empty.Allocate();
    EXPECT_EQ(empty.storage, nullptr);
}

TEST(Skinning, TheDeviceBatchRunsRecordsOnWorkers)
{
    CreateJobScheduler();
    GfxDeviceNull device;
    const int count = 64;
    std::vector<int32_t> bones(count, 1);
    SkinningFixture fixture(count, true, false, 1, bones.data(), 2);
    VBO* buffer = device.CreateVBO();
    buffer->SetVertexStreamMode(0, kStreamModeDynamic);
    VertexBufferData data;
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[1] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    data.streams[0] = StreamInfo{3, 0, 0, 24, 0};
    data.buffer = (const uint8_t*)fixture.source.data();
    data.bufferSize = count * 24;
    data.vertexCount = count;
    buffer->UpdateVertexData(data);
    fixture.record.Allocate(); // the device releases it
    std::memcpy(fixture.record.matrices, fixture.matrices.data(), 2 * sizeof(Matrix4x4f));
    device.BeginSkinning(1);
    ASSERT_TRUE(device.SkinMesh(fixture.record, buffer));
    device.EndSkinning();
    EXPECT_EQ(fixture.record.storage, nullptr);

    fixture.record.matrices = fixture.matrices.data();
    DeformSkinnedMesh(fixture.record); // the reference into the fixture's own destination
    VertexStreamMapping mapping;
    ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
    EXPECT_EQ(std::memcmp(mapping.buffer, fixture.destination.data(), count * 24), 0);
    buffer->UnmapVertexStream(0);
    device.DeleteVBO(buffer);
    DestroyJobScheduler();
}
