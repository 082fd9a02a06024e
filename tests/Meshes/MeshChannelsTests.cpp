/*
 * Pins down how a mesh's per-vertex channels react to good, mismatched, empty and null input. The
 * cases build a small mesh, call a setter, then read the result back through the getters or the
 * channel flags, with a LogCapture in scope where a refusal should be reported. The vertex count
 * is the shared state: SetVertices sets it, and the other channels must match it or be refused
 * with their old data intact. The later cases cover colour conversion, meshes marked as stream
 * compressed, bone weights and normals computed from the triangles.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/Mesh.h"
#include "tests/Meshes/MeshTestSupport.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The x coordinate equals the index, so no two points coincide, while y and z stay at 1 and 2.
// Three points give (0, 1, 2), (1, 1, 2) and (2, 1, 2).
std::vector<Vector3f> MakeChannelTestPoints(uint32_t count)
{
    std::vector<Vector3f> points(count);
    for (uint32_t i = 0; i < count; ++i)
        points[i] = Vector3f((float)i, 1.0f, 2.0f);
    return points;
}
} // namespace

TEST(MeshChannels, UpTo65535VerticesAreTaken)
{
    TestMesh mesh = MakeTestMesh();
    // One element more than the accepted count, so the refused call below also has a full source
    // array behind its pointer.
    const std::vector<Vector3f> many = MakeChannelTestPoints(65536);
    mesh->SetVertices(many.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    LogCapture log;
    mesh->SetVertices(many.data(), 65536);
    EXPECT_TRUE(log.Contains("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."));
    // The refused call leaves the earlier 65535 vertices in place instead of clearing or
    // truncating them.
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
}

TEST(MeshChannels, VerticesCannotShrinkBelowAnIndexInUse)
{
    // Index 4 is the highest in use, so at least five vertices have to stay. Four would leave that
    // index pointing past the end.
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(5), {0, 1, 4});
    LogCapture log;
    mesh->SetVertices(MakeChannelTestPoints(4).data(), 4);
    EXPECT_TRUE(
        log.Contains("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                     "referenced by the triangles array."));
    EXPECT_EQ(mesh->GetVertexCount(), 5u);
}

TEST(MeshChannels, BoundsFollowOnlyAChangedVertexCount)
{
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
    const AABB before = mesh->GetLocalAABB();
    std::vector<Vector3f> moved = MakeChannelTestPoints(3);
    moved[0] = Vector3f(-100, 0, 0);
    mesh->SetVertices(moved.data(), 3);
    // The count is still 3, so the bounds are not recomputed even though vertex 0 now lies at x =
    // -100, far outside them.
    EXPECT_EQ(mesh->GetLocalAABB(), before);
    moved.push_back(Vector3f(0, 0, 50));
    mesh->SetVertices(moved.data(), 4);
    // Going from 3 to 4 vertices recomputes the bounds over all points, so they also pick up the
    // earlier move of vertex 0.
    EXPECT_EQ(mesh->GetLocalAABB().GetMin().x, -100.0f);
    EXPECT_EQ(mesh->GetLocalAABB().GetMax().z, 50.0f);
}

TEST(MeshChannels, GrowingGivesNewVerticesDefaults)
{
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
    const std::vector<Vector3f> normals(3, Vector3f(0, 0, 1));
    const std::vector<Vector2f> uv0 = {{0.5f, 0.5f}, {1, 1}, {0.25f, 0}};
    // UV1 holds 9s, unlike anything in UV0, so old UV1 values and values copied from UV0 can be
    // told apart after the growth.
    const std::vector<Vector2f> uv1 = {{9, 9}, {9, 9}, {9, 9}};
    const std::vector<ColorRGBA32> colors(3, ColorRGBA32(1, 2, 3, 4));
    mesh->SetNormals(normals.data(), 3);
    mesh->SetUv(0, uv0.data(), 3);
    mesh->SetUv(1, uv1.data(), 3);
    mesh->SetColors32(colors.data(), 3);
    mesh->SetVertices(MakeChannelTestPoints(5).data(), 5);

    // The getters take only a pointer, so each destination must already have room for the mesh's
    // five vertices.
    std::vector<Vector3f> grownNormals(5);
    std::vector<Vector2f> grownUV0(5), grownUV1(5);
    std::vector<ColorRGBA32> grownColors(5);
    mesh->GetNormals(grownNormals.data());
    mesh->GetUv(0, grownUV0.data());
    mesh->GetUv(1, grownUV1.data());
    mesh->GetColors32(grownColors.data());
    for (int v = 3; v < 5; ++v)
    {
        EXPECT_EQ(grownNormals[v], Vector3f::zero);
        EXPECT_EQ(grownUV0[v], Vector2f::zero);
        EXPECT_EQ(grownUV1[v], grownUV0[v]); // UV1 copies the (zero) UV0
        EXPECT_EQ(grownColors[v], ColorRGBA32(255, 255, 255, 255));
    }
    // Vertices that existed before the growth keep their values in the channels checked here.
    EXPECT_EQ(grownNormals[2], Vector3f(0, 0, 1));
    EXPECT_EQ(grownUV1[0], Vector2f(9, 9));
}

TEST(MeshChannels, ChannelSettersRemoveOrRefuse)
{
    struct ChannelCase
    {
        const char* name;
        int channel;
        const char* message;
    };
    const ChannelCase cases[] = {
        {"normals", kShaderChannelNormal, "Mesh.normals is out of bounds."},
        {"tangents", kShaderChannelTangent, "Mesh.tangents is out of bounds."},
        {"uv", kShaderChannelTexCoord0, "Mesh.uv is out of bounds."},
        {"uv2", kShaderChannelTexCoord1, "Mesh.uv2 is out of bounds."},
        {"colors", kShaderChannelColor, "Mesh.colors is out of bounds."},
    };
    // Four Vector4f values are large enough to be read as four Vector3f or Vector2f, so one array
    // serves every non-colour row, including the call with a count of 4.
    const std::vector<Vector4f> values(4, Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32(9, 9, 9, 9));
    for (const ChannelCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
        // Routes one call to the setter of the row's channel. The count and the null flag are
        // separate, because null with 0 and a real pointer with 0 are both tested as ways to
        // remove a channel.
        auto set = [&](uint32_t count, bool null)
        {
            switch (row.channel)
            {
            case kShaderChannelNormal:
                mesh->SetNormals(null ? nullptr : (const Vector3f*)values.data(), count);
                break;
            case kShaderChannelTangent:
                mesh->SetTangents(null ? nullptr : values.data(), count);
                break;
            case kShaderChannelTexCoord0:
            case kShaderChannelTexCoord1:
                mesh->SetUv(row.channel == kShaderChannelTexCoord0 ? 0 : 1,
                            null ? nullptr : (const Vector2f*)values.data(), count);
                break;
            default:
                mesh->SetColors32(null ? nullptr : colors.data(), count);
                break;
            }
        };
        set(3, false);
        // The channel has to exist first, otherwise the later checks for kept and removed would
        // prove nothing.
        EXPECT_TRUE(mesh->GetVertexData().HasChannel(row.channel));
        {
            LogCapture log;
            set(4, false);
            EXPECT_TRUE(log.Contains(row.message));
            EXPECT_TRUE(
                log.Contains("The supplied array needs to be the same size as the Mesh.vertices array."));
        }
        EXPECT_TRUE(mesh->GetVertexData().HasChannel(row.channel)); // kept
        set(0, true);
        EXPECT_FALSE(mesh->GetVertexData().HasChannel(row.channel));
        set(3, false);
        set(0, false); // an empty array removes too
        EXPECT_FALSE(mesh->GetVertexData().HasChannel(row.channel));
    }
}

TEST(MeshChannels, FloatColoursRoundAndClamp)
{
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
    const ColorRGBAf colors[3] = {
        {1.5f, -1.0f, 0.5f, 0.0f}, {NAN, 1.0f, 0.25f, 0.75f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    mesh->SetColors(colors, 3);
    ColorRGBA32 bytes[3];
    mesh->GetColors32(bytes);
    // 1.5 clamps to 255 and -1 to 0, while 0.5 x 255 = 127.5 rounds up to 128.
    EXPECT_EQ(bytes[0], ColorRGBA32(255, 0, 128, 0));
    // NaN becomes 0. 0.25 x 255 = 63.75 rounds to 64, and 0.75 x 255 = 191.25 rounds to 191.
    EXPECT_EQ(bytes[1], ColorRGBA32(0, 255, 64, 191));
    ColorRGBAf back[3];
    mesh->GetColors(back);
    // Reading back divides the stored byte by 255, so 0.5 returns as about 0.502 and not as the
    // value passed in.
    EXPECT_FLOAT_EQ(back[0].b, 128 / 255.0f);
    EXPECT_EQ(back[2].a, 1.0f);
}

TEST(MeshChannels, DeviceOrderColoursAreSwappedOnTheWayIn)
{
    ScopedMeshTestDevice<> device;
    // The flag is set before the colours are supplied, since the swap happens when SetColors32
    // stores them.
    device.Get().GetGraphicsCaps().vertexColorsBGRA = true;
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
    const std::vector<ColorRGBA32> colors(3, ColorRGBA32(10, 20, 30, 40));
    mesh->SetColors32(colors.data(), 3);
    EXPECT_TRUE(mesh->AreColorsInDeviceOrder());
    ColorRGBA32 stored[3];
    mesh->GetColors32(stored); // values as stored
    // Red and blue trade places, 10 with 30, while green and alpha stay where they were.
    EXPECT_EQ(stored[0], ColorRGBA32(30, 20, 10, 40));
}

TEST(MeshChannels, StreamCompressedMeshesIgnoreTheSetters)
{
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
    // Compression is switched on only after the mesh has its vertices and triangles, because from
    // here on SetVertices and SetNormals have no effect.
    mesh->SetStreamCompression(1);
    const std::vector<Vector3f> normals(3, Vector3f(0, 1, 0));
    LogCapture log;
    mesh->SetNormals(normals.data(), 3);
    mesh->SetVertices(MakeChannelTestPoints(7).data(), 7);
    mesh->RecalculateNormals();
    // The three calls are dropped silently. Nothing is logged, unlike the size mismatches in the
    // other tests.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelNormal));
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    // Bone weights are still taken.
    const std::vector<BoneInfluence> skin(3, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    EXPECT_TRUE(mesh->SetBoneWeights(skin.data(), 3));
}

TEST(MeshChannels, BoneWeightsMustMatchTheVertices)
{
    TestMesh mesh = MakeTriangleMesh(MakeChannelTestPoints(3), {0, 1, 2});
    const std::vector<BoneInfluence> skin(4, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    LogCapture log;
    EXPECT_FALSE(mesh->SetBoneWeights(skin.data(), 4));
    EXPECT_TRUE(
        log.Contains("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                     "Mesh.vertices array."));
    // The refused array leaves no partial skin behind.
    EXPECT_TRUE(mesh->GetSkin().empty());
    EXPECT_TRUE(mesh->SetBoneWeights(skin.data(), 3));
    EXPECT_EQ(mesh->GetSkin().size(), 3u);
    // Null with a count of 0 is a request to remove the skin, so it succeeds instead of failing
    // the size check.
    EXPECT_TRUE(mesh->SetBoneWeights(nullptr, 0));
    EXPECT_TRUE(mesh->GetSkin().empty());
}

TEST(MeshChannels, RecalculatedNormalsWeighFacesByArea)
{
    // Two triangles sharing vertex 0: a large one in the xy plane and a small one in xz.
    TestMesh mesh = MakeTriangleMesh({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 1}, {1, 0, 0}, {9, 9, 9}},
                                     {0, 1, 2, 0, 3, 4, 5, 5, 5});
    // Each face adds its unnormalised cross product to its corners. That vector's length is twice
    // the face's area, so the larger triangle pulls the shared normal its way.
    mesh->RecalculateNormals();
    std::vector<Vector3f> normals(6);
    mesh->GetNormals(normals.data());
    const Vector3f expected = Normalize(Vector3f(0, 1, 16)); // (0, 0, 16) + (0, 1, 0)
    ExpectVectorNear(expected, normals[0], 1e-6f);
    // Vertices 1 and 3 each belong to one triangle, so they simply get that face's unit normal.
    ExpectVectorNear(Vector3f(0, 0, 1), normals[1], 1e-6f);
    ExpectVectorNear(Vector3f(0, 1, 0), normals[3], 1e-6f);
    // The cross product of a triangle with three equal corners is zero, and it must stay zero
    // instead of turning into NaN when normalised.
    ExpectVectorNear(Vector3f::zero, normals[5], 0); // only a degenerate triangle touches it
}
