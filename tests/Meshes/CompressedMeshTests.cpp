/*
 * Compresses meshes into CompressedMesh records, decompresses them into fresh meshes and measures
 * the difference. A generated mesh with every vertex channel but colours and skin checks the error
 * bounds of each compression level; small triangles check the special rules for skin weights,
 * normals and UVs. Decompress returns nullptr on success and an error text otherwise, and the last
 * test relies on that: it damages one array of a good record at a time and expects the matching
 * text.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "tests/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// A mesh of scattered vertices with every channel, fixed seed.
TestMesh MakeCompressionTestMesh(int vertexCount)
{
    // The standard fixes the engine's numbers but not how the distributions turn them into floats,
    // so the vertices may differ between standard libraries. The tests therefore rely on the
    // ranges given here, not on particular values.
    std::mt19937 random(24);
    std::uniform_real_distribution<float> spread(-5.0f, 5.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0, uv1;
    for (int v = 0; v < vertexCount; ++v)
    {
        positions.push_back(Vector3f(spread(random), spread(random), spread(random)));
        normals.push_back(Normalize(Vector3f(spread(random), spread(random), spread(random))));
        const Vector3f t = Normalize(Vector3f(spread(random), spread(random), spread(random)));
        // The sign alternates from vertex to vertex, so both kinds of handedness pass through the
        // packed signs.
        tangents.push_back(Vector4f(t, v % 2 ? 1.0f : -1.0f));
        uv0.push_back(Vector2f(unit(random), unit(random)));
        // UV1 reaches 4 while UV0 stays below 1, which makes the range the two channels share
        // about 4.
        uv1.push_back(Vector2f(unit(random) * 4.0f, unit(random) * 4.0f));
    }
    std::vector<uint32_t> indices;
    // Each vertex starts a triangle with the next two, giving vertexCount - 2 triangles: 198 for
    // 200 vertices. Every vertex is used, and the largest index is vertexCount - 1.
    for (int v = 0; v + 2 < vertexCount; ++v)
        indices.insert(indices.end(), {(uint32_t)v, (uint32_t)v + 1, (uint32_t)v + 2});
    TestMesh mesh = MakeTriangleMesh(positions, indices);
    mesh->SetNormals(normals.data(), vertexCount);
    mesh->SetTangents(tangents.data(), vertexCount);
    mesh->SetUv(0, uv0.data(), vertexCount);
    mesh->SetUv(1, uv1.data(), vertexCount);
    return mesh;
}

// Returns the largest difference in a single component, not a distance. Components are read as
// consecutive floats from x on, and those past the given count are ignored, so passing 2 for
// normals leaves z out. The loop follows the size of a, so b must be at least as long.
template <class T> float LargestError(const std::vector<T>& a, const std::vector<T>& b, int components)
{
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i)
        for (int c = 0; c < components; ++c)
            largest = std::max(largest, std::fabs((&a[i].x)[c] - (&b[i].x)[c]));
    return largest;
}
} // namespace

TEST(CompressedMesh, EachChannelStaysWithinItsLevelsStep)
{
    struct LevelCase
    {
        int level;
        int positionBits, uvBits, normalBits;
    };
    // A higher level spends fewer bits: positions go from 20 to 16 to 10 bits per component, so
    // the allowed error grows with each row.
    const LevelCase cases[] = {{1, 20, 16, 8}, {2, 16, 10, 8}, {3, 10, 8, 6}};
    const int n = 200;
    TestMesh mesh = MakeCompressionTestMesh(n);
    for (const LevelCase& row : cases)
    {
        SCOPED_TRACE(row.level);
        CompressedMesh compressed;
        compressed.Compress(*mesh, row.level);
        EXPECT_EQ(compressed.m_Vertices.m_BitSize, row.positionBits);
        EXPECT_EQ(compressed.m_Normals.m_BitSize, row.normalBits);
        EXPECT_EQ(compressed.m_Triangles.m_BitSize, 8); // largest index 199
        EXPECT_EQ(compressed.m_UV.m_NumItems, 4u * n);  // UV0 then UV1
        TestMesh decoded = MakeTestMesh();
        ASSERT_EQ(compressed.Decompress(*decoded), nullptr);
        ASSERT_EQ(decoded->GetVertexCount(), (uint32_t)n);

        // The getters write into plain pointers, so every array needs its n elements beforehand.
        std::vector<Vector3f> p0(n), p1(n), n0(n), n1(n);
        std::vector<Vector2f> u0(n), u1(n), v0(n), v1(n);
        std::vector<Vector4f> t0(n), t1(n);
        mesh->GetVertices(p0.data());
        decoded->GetVertices(p1.data());
        mesh->GetNormals(n0.data());
        decoded->GetNormals(n1.data());
        mesh->GetUv(0, u0.data());
        decoded->GetUv(0, u1.data());
        mesh->GetUv(1, v0.data());
        decoded->GetUv(1, v1.data());
        mesh->GetTangents(t0.data());
        decoded->GetTangents(t1.data());
        // One quantisation step of the stored range (positions span about 10).
        const float positionStep = 10.0f / (float)((1u << row.positionBits) - 1);
        // At level 3 the step is 10 / 1023, about 0.0098. At level 1 it is only about 0.0000095,
        // while floats near 5 lie about 0.0000005 apart, so the small extra term matters there.
        EXPECT_LE(LargestError(p0, p1, 3), positionStep * 1.01f + 1e-6f); // and float rounding
        // UVs share one range of about 4 and the width counts bits per unit.
        const float uvStep = 1.0f / (float)(1u << row.uvBits);
        // At level 3 the step is 1 / 256 for both channels; UV0 is no coarser for sharing the
        // wider range of UV1.
        EXPECT_LE(LargestError(u0, u1, 2), uvStep * 1.01f);
        EXPECT_LE(LargestError(v0, v1, 2), uvStep * 1.01f);
        // x and y lose a step of 2 / (2^w - 1); z comes back from the unit length.
        const float normalStep = 2.0f / (float)((1u << row.normalBits) - 1);
        // Only x and y are compared. The rebuilt z is a square root, which turns a small error in
        // x and y into a much larger one when z is near 0, so just its sign is checked below.
        EXPECT_LE(LargestError(n0, n1, 2), normalStep * 1.01f);
        for (int v = 0; v < n; ++v)
        {
            // The right side counts a z of exactly 0 as negative, matching how the sign is stored.
            EXPECT_EQ(std::signbit(n1[v].z), !(n0[v].z > 0.0f)) << v;
            EXPECT_EQ(t1[v].w, t0[v].w) << v; // the handedness sign survives exactly
        }
        // The index buffer comes back exactly (the sub-mesh table travels beside the record).
        ASSERT_EQ(decoded->GetIndexBuffer().size(), mesh->GetIndexBuffer().size());
        // Sizes were asserted equal first, so the comparison stays inside both buffers.
        EXPECT_EQ(std::memcmp(decoded->GetIndexBuffer().data(), mesh->GetIndexBuffer().data(),
                              mesh->GetIndexBuffer().size()),
                  0);
    }
}

TEST(CompressedMesh, SkinWeightsKeepStepsOf1Over31)
{
    struct SkinCase
    {
        const char* name;
        BoneInfluence in;
        size_t storedWeights, storedBones;
        BoneInfluence out; // in 31ths
    };
    // Weights become whole 31ths by cutting, and the last one takes what is left of 31. For 0.6
    // and 0.4 that is 18.6 cut to 18, then 31 - 18 = 13, though 0.4 * 31 is only 12.4. With four
    // bones, 12 + 9 + 6 = 27 leaves 4 for the fourth, whose bone index is stored but whose weight
    // is not. For 0.9, 0.9 and 0.5 the sum is 54 after two bones, so the third is dropped and
    // nothing is scaled back to 1.
    const SkinCase cases[] = {
        {"one bone", {{1, 0, 0, 0}, {4, 0, 0, 0}}, 1, 1, {{31, 0, 0, 0}, {4, 0, 0, 0}}},
        {"all zero: weight 1 on the first bone",
         {{0, 0, 0, 0}, {6, 2, 3, 4}},
         1,
         1,
         {{31, 0, 0, 0}, {6, 0, 0, 0}}},
        {"two bones, rounding down: the rest goes to the last",
         {{0.6f, 0.4f, 0, 0}, {1, 2, 0, 0}},
         2,
         2,
         {{18, 13, 0, 0}, {1, 2, 0, 0}}},
        {"four bones: three stored, the fourth implied",
         {{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}},
         3,
         4,
         {{12, 9, 6, 4}, {1, 2, 3, 4}}},
        {"above 1: cut where the sum reaches 31",
         {{0.9f, 0.9f, 0.5f, 0}, {1, 2, 3, 0}},
         2,
         2,
         {{27, 27, 0, 0}, {1, 2, 0, 0}}},
    };
    for (const SkinCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestMesh mesh = MakeTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
        const BoneInfluence skin[3] = {row.in, row.in, row.in};
        ASSERT_TRUE(mesh->SetBoneWeights(skin, 3));
        CompressedMesh compressed;
        compressed.Compress(*mesh, 1);
        // The number of stored entries depends on the influence, and all three vertices share the
        // same one, hence the factor of 3.
        EXPECT_EQ(compressed.m_Weights.m_NumItems, row.storedWeights * 3);
        EXPECT_EQ(compressed.m_BoneIndices.m_NumItems, row.storedBones * 3);
        TestMesh decoded = MakeTestMesh();
        ASSERT_EQ(compressed.Decompress(*decoded), nullptr);
        ASSERT_EQ(decoded->GetSkin().size(), 3u);
        // The last vertex is checked because the entries have no fixed count per vertex: if an
        // earlier vertex consumed too many or too few, this one would read the wrong ones.
        const BoneInfluence& got = decoded->GetSkin()[2];
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(got.weight[i], row.out.weight[i] / 31.0f) << i;
            EXPECT_EQ(got.boneIndex[i], row.out.boneIndex[i]) << i;
        }
    }
}

TEST(CompressedMesh, ANormalInThePlaneComesBackNegated)
{
    TestMesh mesh = MakeTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    // Two normals with z = 0 and one pointing straight down z; a z of 0 has no sign of its own to
    // keep.
    const std::vector<Vector3f> normals = {{1, 0, 0}, {0.6f, 0.8f, 0}, {0, 0, -1}};
    mesh->SetNormals(normals.data(), 3);
    CompressedMesh compressed;
    compressed.Compress(*mesh, 1);
    TestMesh decoded = MakeTestMesh();
    ASSERT_EQ(compressed.Decompress(*decoded), nullptr);
    std::vector<Vector3f> back(3);
    decoded->GetNormals(back.data());
    // z = 0 stores sign 0: the decoded z is the negated square root of what x and y leave.
    EXPECT_TRUE(std::signbit(back[0].z));
    // x and y are quantised, so the rebuilt z may fall slightly short of -1.
    EXPECT_LT(back[2].z, -0.99f);
    EXPECT_NEAR(Magnitude(back[1]), 1.0f, 0.01f);
}

TEST(CompressedMesh, UV1WithoutUV0IsDroppedWithAnError)
{
    TestMesh mesh = MakeTriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const std::vector<Vector2f> uv1(3, Vector2f(0.5f, 0.5f));
    mesh->SetUv(1, uv1.data(), 3);
    // The capture has to exist before Compress runs, since that is where the message is logged.
    LogCapture log;
    CompressedMesh compressed;
    compressed.Compress(*mesh, 1);
    EXPECT_TRUE(
        log.Contains("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 "
                     "channel. UVs will be dropped."));
    EXPECT_EQ(compressed.m_UV.m_NumItems, 0u);
}

TEST(CompressedMesh, RecordsWhoseArraysDisagreeAreRefused)
{
    struct DisagreeCase
    {
        const char* name;
        void (*damage)(CompressedMesh&);
        const char* error;
    };
    // Each row changes one array of a valid record and names the first complaint Decompress should
    // return. With 4 vertices carrying two UV channels, 16 UV floats are stored, and 5 is neither
    // 8 nor 16. The six indices reach 3, so they need at least 12 bits, more than the single byte
    // left to them.
    const DisagreeCase cases[] = {
        {"UVs neither 2n nor 4n", [](CompressedMesh& c) { c.m_UV.m_NumItems = 5; },
         "the UVs do not match the vertex count"},
        {"fewer normal signs than vertices", [](CompressedMesh& c) { c.m_NormalSigns.m_NumItems = 1; },
         "the normals do not match the vertex count"},
        {"colours of another count", [](CompressedMesh& c) { c.m_Colors.m_NumItems = 2; },
         "the colours do not match the vertex count"},
        {"a width beyond 32", [](CompressedMesh& c) { c.m_Vertices.m_BitSize = 33; },
         "a packed float array is shorter than its count needs"},
        {"bytes missing", [](CompressedMesh& c) { c.m_Triangles.m_Data.resize(1); },
         "a packed integer array is shorter than its count needs"},
        {"too many vertices", [](CompressedMesh& c) { c.m_Vertices.m_NumItems = 3 * 70000; },
         "a packed float array is shorter than its count needs"},
        {"fewer bone indices than weights", [](CompressedMesh& c) { c.m_BoneIndices.m_NumItems = 1; },
         "the skin has fewer bone indices than weights"},
        {"a width-0 array claiming a billion values",
         [](CompressedMesh& c)
         {
             // At width 0 any count fits in no bytes at all, so the data length alone cannot limit
             // it. 16 << 26 is 2^30 floats, or 67108864 matrices of 16.
             c.m_BindPoses.m_BitSize = 0;
             c.m_BindPoses.m_NumItems = 16u << 26;
         },
         "a packed float array is shorter than its count needs"},
        {"more weights than the vertices hold",
         [](CompressedMesh& c)
         {
             // Width 0 gets the array past the length check, so the skin's own limit has to
             // answer. A vertex stores at most three weights, so 4 vertices hold 12, and 13 is one
             // too many.
             c.m_Weights.m_BitSize = 0;
             c.m_Weights.m_NumItems = 13;
         },
         "the skin has more weights than its vertices hold"},
    };
    TestMesh mesh = MakeCompressionTestMesh(4);
    const std::vector<ColorRGBA32> colors(4, ColorRGBA32(1, 2, 3, 4));
    const std::vector<BoneInfluence> skin(4, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
    mesh->SetColors32(colors.data(), 4);
    mesh->SetBoneWeights(skin.data(), 4);
    for (const DisagreeCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so the damage of one case does not reach the next.
        CompressedMesh compressed;
        compressed.Compress(*mesh, 2);
        row.damage(compressed);
        TestMesh decoded = MakeTestMesh();
        const char* error = compressed.Decompress(*decoded);
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error, row.error);
    }
}
