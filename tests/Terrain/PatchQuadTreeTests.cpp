#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/PatchQuadTree.h"
#include "Runtime/Terrain/PatchStrips.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

namespace
{
// Buffers are numbered; writes are counted.
class CountingSink final : public PatchGeometrySink
{
  public:
    void* CreateBuffer() override { return reinterpret_cast<void*>(++created); }
    void DeleteBuffer(void*) override { ++deleted; }
    void WriteVertices(void*, const float*) override { ++vertexWrites; }
    void WriteIndices(void*, const uint16_t*, int) override { ++indexWrites; }
    intptr_t created = 0;
    int deleted = 0, vertexWrites = 0, indexWrites = 0;
};

int Bumps(int x, int z)
{
    return 8000 + (int)(4000 * std::sin(x * 0.21) * std::cos(z * 0.17)) + ((x * 31 + z * 17) % 97) * 20;
}

std::array<int, 2> Corner(int index)
{
    return {index / 17, index % 17};
}

// Twice the signed area of a triangle in grid units.
int SignedArea(int a, int b, int c)
{
    const auto [ai, aj] = Corner(a);
    const auto [bi, bj] = Corner(b);
    const auto [ci, cj] = Corner(c);
    return (bi - ai) * (cj - aj) - (bj - aj) * (ci - ai);
}

std::set<std::array<int, 3>> TriangleSet(const std::vector<int>& list)
{
    std::set<std::array<int, 3>> out;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        std::array<int, 3> tri = {list[t], list[t + 1], list[t + 2]};
        std::sort(tri.begin(), tri.end());
        out.insert(tri);
    }
    return out;
}

struct Frame
{
    std::vector<PatchNode*> drawn;
    void Run(PatchQuadTree& tree, const Vector3f& camera, float pixelError = 4, int finest = 0,
             float splat = 20)
    {
        tree.SelectLevels(PatchCamera{camera, 480, 60}, finest, pixelError, splat);
        tree.RestrictNeighbourLevels();
        tree.UpdateDrawnNodes(drawn);
        for (PatchNode* node : drawn)
            tree.PrepareNodeGeometry(*node);
    }
    int Finest() const
    {
        int level = 99;
        for (const PatchNode* node : drawn)
            level = std::min(level, node->level);
        return level;
    }
};

// The level of the drawn patch over every finest cell; -1 where none is.
std::map<std::pair<int, int>, int> CoveredLevels(const std::vector<PatchNode*>& drawn)
{
    std::map<std::pair<int, int>, int> cells;
    for (const PatchNode* node : drawn)
    {
        const int span = 1 << node->level;
        for (int x = node->x * span; x < (node->x + 1) * span; ++x)
            for (int z = node->z * span; z < (node->z + 1) * span; ++z)
                EXPECT_TRUE(cells.emplace(std::make_pair(x, z), node->level).second) << "covered twice";
    }
    return cells;
}
} // namespace

TEST(PatchStripTest, TrianglesCoverThePatchWithOneWindingAndStripsKeepThem)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        const std::vector<int> triangles = BuildPatchTriangles(mask);
        const int stitched = 4 - __builtin_popcount(mask);
        ASSERT_EQ(triangles.size(), (size_t)(512 - 8 * stitched) * 3) << mask;
        int area = 0;
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const int a = SignedArea(triangles[t], triangles[t + 1], triangles[t + 2]);
            EXPECT_LT(a, 0) << "mask " << mask << " triangle " << t / 3;
            area -= a;
        }
        EXPECT_EQ(area, 2 * 256) << mask;
        // The strip holds the same triangles (degenerate joins aside).
        const PatchStrip strip = GetPatchStrip(mask);
        std::vector<int> fromStrip;
        for (int i = 2; i < strip.count; ++i)
        {
            const int a = strip.indices[i - 2], b = strip.indices[i - 1], c = strip.indices[i];
            if (a != b && b != c && a != c)
                fromStrip.insert(fromStrip.end(), {a, b, c});
        }
        EXPECT_EQ(TriangleSet(fromStrip), TriangleSet(triangles)) << mask;
    }
    // Emission order: the stitched sides' fans in bit order, then the corners, then the interior.
    const std::vector<int> minusX = BuildPatchTriangles(kPatchEdgeAll & ~kPatchEdgeMinusX);
    EXPECT_EQ(std::vector<int>(minusX.begin(), minusX.begin() + 3), (std::vector<int>{17 + 2, 2, 17 + 3}));
    const std::vector<int> all = BuildPatchTriangles(0);
    EXPECT_EQ(all[18 * 3], 15 * 17 + 2); // the +x fans follow the 18 triangles of -x
    EXPECT_EQ(std::vector<int>(all.begin() + 72 * 3, all.begin() + 73 * 3),
              (std::vector<int>{14, 17 + 15, 17 + 14})); // corner A with both sides stitched
    EXPECT_EQ(std::vector<int>(all.begin() + 88 * 3, all.begin() + 89 * 3),
              (std::vector<int>{17 + 1, 17 + 2, 2 * 17 + 2})); // the interior from (1, 1)
}

TEST(PatchQuadTreeTest, LevelsFollowDistancePixelErrorAndTheFinestLevel)
{
    TerrainData* data = MakeTerrainData(3, &Bumps, Vector3f(4, 100, 4)); // 129 x 129, 512 units
    PatchQuadTree tree(data, Vector3f(0, 0, 0), -1);
    ASSERT_EQ(tree.GetLevels(), 3);
    Frame frame;
    frame.Run(tree, Vector3f(256, 30000, 256));
    ASSERT_EQ(frame.drawn.size(), 1u);
    EXPECT_EQ(frame.drawn[0]->level, 3);

    frame.Run(tree, Vector3f(10, 40, 10));
    EXPECT_EQ(frame.Finest(), 0);
    const size_t sharp = frame.drawn.size();
    EXPECT_GT(sharp, 4u);
    CoveredLevels(frame.drawn); // every cell once
    // Near patches are finer than far ones.
    EXPECT_EQ(tree.FindNode(0, 0, 0)->mode, PatchNode::kDrawn);
    EXPECT_NE(tree.FindNode(7, 7, 0)->mode, PatchNode::kDrawn);
    // A larger pixel error draws fewer patches; the finest allowed level bounds the detail.
    frame.Run(tree, Vector3f(10, 40, 10), 40);
    EXPECT_LT(frame.drawn.size(), sharp);
    frame.Run(tree, Vector3f(10, 40, 10), 4, 2);
    EXPECT_EQ(frame.Finest(), 2);
    frame.Run(tree, Vector3f(10, 40, 10), 4, -3);
    EXPECT_EQ(frame.Finest(), 0);
    frame.Run(tree, Vector3f(10, 40, 10), 4, 9);
    ASSERT_EQ(frame.drawn.size(), 1u);

    // Splat distance 0: nothing near; beyond every patch: everything near.
    frame.Run(tree, Vector3f(10, 40, 10), 4, 0, 0);
    for (const PatchNode* node : frame.drawn)
        EXPECT_EQ(node->flags & PatchNode::kNear, 0);
    frame.Run(tree, Vector3f(10, 40, 10), 4, 0, 1e30f);
    for (const PatchNode* node : frame.drawn)
        EXPECT_NE(node->flags & PatchNode::kNear, 0);

    // One level: the single node is always drawn.
    TerrainData* flat = MakeTerrainData(0, [](int, int) { return 0; });
    PatchQuadTree single(flat, Vector3f(), -1);
    frame.Run(single, Vector3f(8, 1, 8));
    ASSERT_EQ(frame.drawn.size(), 1u);
    EXPECT_EQ(frame.drawn[0]->edgeMask, kPatchEdgeAll);
    DestroyObjectImmediate(flat);
    DestroyObjectImmediate(data);
}

// Neighbouring drawn patches are at most one level apart, also across a linked terrain, and the
// finer side of each such border is stitched.
TEST(PatchQuadTreeTest, NeighboursStayWithinOneLevelAndTheFinerSideIsStitched)
{
    TerrainData* left = MakeTerrainData(3, &Bumps, Vector3f(4, 100, 4));
    TerrainData* right = MakeTerrainData(
        3, [](int, int) { return 0; }, Vector3f(4, 100, 4));
    PatchQuadTree a(left, Vector3f(0, 0, 0), -1), b(right, Vector3f(512, 0, 0), -1);
    a.SetNeighbors(nullptr, nullptr, &b, nullptr);
    b.SetNeighbors(&a, nullptr, nullptr, nullptr);
    std::vector<PatchNode*> drawnA, drawnB;
    const PatchCamera camera{Vector3f(500, 20, 250), 480, 60};
    a.SelectLevels(camera, 0, 1, 0);
    b.SelectLevels(camera, 0, 1, 0);
    a.RestrictNeighbourLevels();
    b.RestrictNeighbourLevels();
    a.UpdateDrawnNodes(drawnA);
    b.UpdateDrawnNodes(drawnB);
    auto cellsA = CoveredLevels(drawnA), cellsB = CoveredLevels(drawnB);
    EXPECT_EQ(cellsA.size(), 64u);
    EXPECT_EQ(cellsB.size(), 64u);
    auto levelAt = [&](int x, int z) -> int
    {
        if (z < 0 || z > 7 || x < 0 || x > 15)
            return -1;
        return x < 8 ? cellsA[{x, z}] : cellsB[{x - 8, z}];
    };
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 8; ++z)
            for (auto [dx, dz] : {std::pair{1, 0}, std::pair{0, 1}})
            {
                const int other = levelAt(x + dx, z + dz);
                if (other >= 0)
                {
                    EXPECT_LE(std::abs(other - levelAt(x, z)), 1) << x << ", " << z;
                }
            }
    // A side is stitched exactly where the patch across it is one level coarser.
    int stitched = 0;
    for (int t = 0; t < 2; ++t)
        for (const PatchNode* node : t == 0 ? drawnA : drawnB)
        {
            const int span = 1 << node->level, x0 = node->x * span + 8 * t, z0 = node->z * span;
            const int across[4] = {levelAt(x0 - 1, z0), levelAt(x0 + span, z0), levelAt(x0, z0 + span),
                                   levelAt(x0, z0 - 1)};
            for (int side = 0; side < 4; ++side)
            {
                const bool coarser = across[side] == node->level + 1;
                EXPECT_EQ((node->edgeMask & (1 << side)) == 0, coarser)
                    << t << " " << node->x << "," << node->z;
                stitched += coarser ? 1 : 0;
            }
        }
    EXPECT_GT(stitched, 0);
    DestroyObjectImmediate(left);
    DestroyObjectImmediate(right);
}

TEST(PatchQuadTreeTest, VerticesAreRewrittenOnlyWhenLevelsChange)
{
    TerrainData* data = MakeTerrainData(3, &Bumps, Vector3f(4, 100, 4));
    CountingSink sink;
    {
        PatchQuadTree tree(data, Vector3f(), -1);
        tree.SetGeometrySink(&sink);
        Frame frame;
        frame.Run(tree, Vector3f(10, 40, 10));
        const int first = tree.GetVertexRewrites();
        EXPECT_EQ(first, (int)frame.drawn.size());
        EXPECT_EQ(sink.vertexWrites, first);
        EXPECT_EQ(tree.GetBufferCreations(), first);
        // The same view again: nothing rewritten, nothing made.
        frame.Run(tree, Vector3f(10, 40, 10));
        EXPECT_EQ(tree.GetVertexRewrites(), first);
        EXPECT_EQ(tree.GetIndexRewrites(), first);
        // Across the terrain and back: buffers come from the free list after the first trip.
        frame.Run(tree, Vector3f(500, 40, 500));
        frame.Run(tree, Vector3f(10, 40, 10));
        const int made = tree.GetBufferCreations();
        const int rewrites = tree.GetVertexRewrites();
        frame.Run(tree, Vector3f(500, 40, 500));
        frame.Run(tree, Vector3f(10, 40, 10));
        EXPECT_EQ(tree.GetBufferCreations(), made);
        EXPECT_GT(tree.GetVertexRewrites(), rewrites);
        // After the device lost its buffers every drawn node makes and fills one again.
        tree.ReleaseGpuResources();
        EXPECT_EQ(tree.GetFreeBufferCount(), 0u);
        const int before = tree.GetVertexRewrites();
        frame.Run(tree, Vector3f(10, 40, 10));
        EXPECT_EQ(tree.GetVertexRewrites(), before + (int)frame.drawn.size());
        EXPECT_EQ(tree.GetBufferCreations(), made + (int)frame.drawn.size());

        // A node whose error is infinite is rewritten every frame it stays drawn.
        for (PatchNode* node : frame.drawn)
            node->error = INFINITY;
        const int again = tree.GetVertexRewrites();
        frame.Run(tree, Vector3f(10, 40, 10));
        EXPECT_GT(tree.GetVertexRewrites(), again);
    }
    // Destruction hands every buffer back to the device.
    EXPECT_EQ(sink.deleted, (int)sink.created);
    DestroyObjectImmediate(data);
}
