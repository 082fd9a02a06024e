#include "Runtime/Terrain/Heightmap.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
void Fill(Heightmap& map, int levels, const std::function<int(int, int)>& f, const Vector3f& scale)
{
    const std::vector<int16_t> heights = MakeTerrainHeights(levels, f);
    map.SetHeights(levels, heights.data(), scale);
}

// Links for the across-the-border reads: a heightmap and its four sides.
struct Links final : HeightmapNeighbours
{
    const Heightmap* map = nullptr;
    const Links* sides[4] = {};
    const HeightmapNeighbours* GetNeighbour(int side) const override { return sides[side]; }
    const Heightmap* GetHeightmap() const override { return map; }
};
} // namespace

TEST(HeightmapTest, SampleHeightsAreSignedAndClamped)
{
    Heightmap map;
    Fill(
        map, 0, [](int x, int z) { return x * 1000 + z; }, Vector3f(1, 600, 1));
    EXPECT_EQ(map.GetWidth(), 17);
    EXPECT_FLOAT_EQ(map.HeightAt(2, 3), 2003 * 600.0f / 32766.0f);
    // Indices outside the grid read the nearest border sample.
    EXPECT_FLOAT_EQ(map.HeightAt(-5, map.GetHeight() + 3), map.HeightAt(0, 16));

    // The top of the range is the scale's height exactly; stored values above it are clamped.
    Fill(
        map, 0, [](int, int) { return 32766; }, Vector3f(1, 600, 1));
    EXPECT_EQ(map.HeightAt(4, 4), 600.0f);
    Fill(
        map, 0, [](int, int) { return 32767; }, Vector3f(1, 600, 1));
    EXPECT_EQ(map.GetHeights()[0], 32766);
}

TEST(HeightmapTest, BlendedHeightsFollowTheTwoTrianglesOfACell)
{
    Heightmap map;
    // Cell (0, 0) has h00 = 0, h10 = 100, h01 = 200, h11 = 400 (stored units; scale.y = 32766).
    Fill(
        map, 0, [](int x, int z) { return x * 100 + z * 200 + x * z * 100; }, Vector3f(1, 32766, 1));
    const float cell = 1.0f / 16.0f;
    struct Case
    {
        float tx, tz, expected;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},    {1.0f, 1.0f, 400.0f}, // grid points
        {0.5f, 0.25f, 125.0f}, // tx > tz: h00 + tx (h10 - h00) + tz (h11 - h10) = 50 + 75
        {0.25f, 0.5f, 150.0f}, // tx <= tz: h00 + tx (h11 - h01) + tz (h01 - h00) = 50 + 100
        {0.5f, 0.5f, 200.0f},  // on the diagonal: the second triangle
    };
    for (const Case& c : cases)
        EXPECT_NEAR(map.BlendedHeightAt(c.tx * cell, c.tz * cell), c.expected, 1e-2f) << c.tx << ", " << c.tz;
    // The far corner is the corner sample; NaN and values beyond the grid stay on it.
    EXPECT_FLOAT_EQ(map.BlendedHeightAt(1, 1), map.HeightAt(16, 16));
    EXPECT_FLOAT_EQ(map.BlendedHeightAt(std::nanf(""), 2.0f), map.HeightAt(0, 16));
}

TEST(HeightmapTest, NormalsOfFlatAndSlopedGround)
{
    Heightmap map;
    Fill(
        map, 0, [](int, int) { return 500; }, Vector3f(2, 100, 3));
    for (int x : {0, 5, 16})
        for (int z : {0, 9, 16})
        {
            const Vector3f n = map.SlopeNormalAt(x, z);
            EXPECT_EQ(n.x, 0.0f);
            EXPECT_EQ(n.y, 1.0f);
            EXPECT_EQ(n.z, 0.0f);
        }
    // One world unit per sample along x: dx = 8, normal (-8, 8, 0) / sqrt(128).
    Fill(
        map, 0, [](int x, int) { return x; }, Vector3f(1, 32766, 1));
    const Vector3f n = map.SlopeNormalAt(5, 5);
    EXPECT_NEAR(n.x, -8.0f / std::sqrt(128.0f), 1e-6f);
    EXPECT_NEAR(n.y, 8.0f / std::sqrt(128.0f), 1e-6f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    const Vector3f between = map.BlendedNormalAt(5.5f / 16, 5.5f / 16);
    EXPECT_NEAR(between.x, n.x, 1e-6f);
    EXPECT_NEAR(between.y, n.y, 1e-6f);
}

TEST(HeightmapTest, HeightsAcrossANeighbourBorder)
{
    Heightmap left, right;
    Fill(
        left, 1, [](int x, int z) { return x * 10 + z; }, Vector3f(1, 32766, 1));
    Fill(
        right, 1, [](int x, int z) { return 5000 + x * 10 + z; }, Vector3f(1, 32766, 1));
    Links l, r;
    l.map = &left;
    r.map = &right;
    r.sides[HeightmapNeighbours::kLeft] = &l;
    l.sides[HeightmapNeighbours::kRight] = &r;
    // Grids share their border column: x = -1 of the right terrain is x = 31 of the left one.
    EXPECT_FLOAT_EQ(right.HeightAcrossNeighbours(-1, 5, &r), left.HeightAt(31, 5));
    EXPECT_FLOAT_EQ(left.HeightAcrossNeighbours(33, 5, &l), right.HeightAt(1, 5));
    // Without links, or where a side has none, the grid clamps.
    EXPECT_FLOAT_EQ(right.HeightAcrossNeighbours(-1, 5, nullptr), right.HeightAt(0, 5));
    EXPECT_FLOAT_EQ(right.HeightAcrossNeighbours(3, -1, &r), right.HeightAt(3, 0));
}

TEST(HeightmapTest, PatchSlotsBoundsAndErrors)
{
    Heightmap map;
    Fill(
        map, 4, [](int, int) { return 0; }, Vector3f(1, 100, 1));
    EXPECT_EQ(map.PatchSlot(0, 0, 4), 340);
    EXPECT_EQ(map.PatchSlot(3, 2, 1), 256 + 3 + 2 * 8);
    EXPECT_EQ(map.GetPrecomputedError().size(), 341u);
    EXPECT_EQ(map.FindGridProblem(), "");

    // 33 x 33: one level, five patches, ten min-max values.
    Fill(
        map, 1, [](int x, int z) { return x == 9 && z == 9 ? 32766 : (x >= 16 ? 16383 : 0); },
        Vector3f(2, 100, 3));
    EXPECT_EQ(map.GetLevels(), 1);
    EXPECT_EQ(map.GetPrecomputedError().size(), 5u);
    EXPECT_EQ(map.GetMinMaxPatchHeights().size(), 10u);
    const AABB bounds = map.PatchBounds(0, 0, 0);
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 16.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 16.0f);
    EXPECT_FLOAT_EQ(bounds.m_Center.z, 24.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().y, 100.0f);
    EXPECT_FLOAT_EQ(bounds.GetMin().y, 0.0f);
    const AABB root = map.PatchBounds(0, 0, 1);
    EXPECT_FLOAT_EQ(root.m_Extent.x, 32.0f);
    EXPECT_FLOAT_EQ(root.m_Extent.z, 48.0f);
    // The finest level is exact; the root skips the peak at (9, 9), so its error is the peak's
    // full height (more than the step at x = 16 costs it).
    EXPECT_EQ(map.PatchError(0, 0, 0), 0.0f);
    EXPECT_NEAR(map.PatchError(0, 0, 1), 100.0f, 1e-3f);
    EXPECT_EQ(map.PatchError(1, 1, 0), 0.0f);
}

TEST(HeightmapTest, PatchVerticesAndHeightFieldSamples)
{
    Heightmap map;
    Fill(
        map, 1, [](int x, int z) { return x * 100 + z; }, Vector3f(2, 32766, 3));
    struct Vertex
    {
        float position[3], normal[3], uv[2];
    };
    std::vector<Vertex> vertices(Heightmap::kPatchVertices);
    map.WritePatchVertices(vertices[0].position, sizeof(Vertex), vertices[0].normal, sizeof(Vertex),
                           vertices[0].uv, sizeof(Vertex), 1, 0, 0, nullptr);
    // Vertex u * 17 + v of patch (1, 0): sample (16 + u, v).
    const Vertex& v = vertices[3 * 17 + 5];
    EXPECT_FLOAT_EQ(v.position[0], 19 * 2.0f);
    EXPECT_FLOAT_EQ(v.position[1], 1905.0f);
    EXPECT_FLOAT_EQ(v.position[2], 5 * 3.0f);
    EXPECT_FLOAT_EQ(v.uv[0], 19.0f / 32);
    EXPECT_FLOAT_EQ(v.uv[1], 5.0f / 32);
    const Vector3f n = map.SlopeNormalAt(19, 5);
    EXPECT_FLOAT_EQ(v.normal[0], n.x);
    // The root patch takes every second sample.
    map.WritePatchVertices(vertices[0].position, sizeof(Vertex), vertices[0].normal, sizeof(Vertex),
                           vertices[0].uv, sizeof(Vertex), 0, 0, 1, nullptr);
    EXPECT_FLOAT_EQ(vertices[16 * 17 + 16].position[1], 3232.0f);

    Fill(
        map, 0, [](int, int) { return 1000; }, Vector3f(1, 1, 1));
    dynamic_array<uint32_t> samples(MemoryLabel::Terrain);
    map.MakeHeightFieldSamples(samples, 3);
    ASSERT_EQ(samples.size(), 17u * 17u);
    EXPECT_EQ(samples[0] & 0xffff, 1000u);
    EXPECT_EQ((samples[0] >> 16) & 0x7f, 3u);
    EXPECT_EQ((samples[0] >> 23) & 1, 1u);
    EXPECT_EQ((samples[0] >> 24) & 0x7f, 3u);
    EXPECT_EQ(samples[0] >> 31, 0u);
}
