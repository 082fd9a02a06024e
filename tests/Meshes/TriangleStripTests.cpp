#include "Runtime/Meshes/TriangleStripifier.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

using ::testing::ElementsAreArray;

namespace
{
// Triangles as sets of rotations-normalised triples (winding kept, starting point ignored),
// without the degenerate ones, which draw nothing.
std::multiset<std::array<int, 3>> NormalizedTriangles(const std::vector<int>& list)
{
    std::multiset<std::array<int, 3>> triangles;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        std::array<int, 3> tri = {list[t], list[t + 1], list[t + 2]};
        if (tri[0] == tri[1] || tri[0] == tri[2] || tri[1] == tri[2])
            continue;
        std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
        triangles.insert(tri);
    }
    return triangles;
}
} // namespace

TEST(TriangleStrips, StripsReadAsTrianglesWithAlternatingWinding)
{
    struct ReadCase
    {
        const char* name;
        std::vector<uint16_t> strip;
        std::vector<int> triangles;
    };
    const ReadCase cases[] = {
        {"two triangles", {0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {"degenerate joins skipped, parity kept", {0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {"too short", {0, 1}, {}},
        {"all degenerate", {5, 5, 5, 5}, {}},
    };
    for (const ReadCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<int> triangles = {42};
        AppendDestripified(row.strip.data(), row.strip.size(), triangles);
        triangles.erase(triangles.begin());
        EXPECT_EQ(triangles, row.triangles);
        EXPECT_EQ(CountTrianglesInStrip(row.strip.data(), row.strip.size()), (int)row.triangles.size() / 3);
        std::vector<uint16_t> out(row.triangles.size());
        Destripify(row.strip.data(), row.strip.size(), out.data());
        EXPECT_EQ(std::vector<int>(out.begin(), out.end()), row.triangles);
    }
}

TEST(TriangleStrips, TriangleListsBecomeOneStrip)
{
    struct BuildCase
    {
        const char* name;
        std::vector<int> triangles;
        std::vector<int> strip;
    };
    const BuildCase cases[] = {
        {"a single triangle", {0, 1, 2}, {2, 0, 1}},
        {"two triangles on one edge", {0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        {"a fan", {0, 1, 2, 0, 2, 3, 0, 3, 4}, {1, 2, 0, 3, 4}},
        {"two unconnected triangles", {0, 1, 2, 3, 4, 5}, {2, 0, 1, 1, 5, 5, 5, 3, 4}},
        {"vertex numbers too far apart to bucket", {0, 1, 2, 2, 1, 1 << 25}, {1 << 25, 2, 1, 0}},
        {"a 3 x 2 grid with one triangle wound the other way",
         {0, 1, 4, 4, 1, 5, 1, 2, 5, 5, 6, 2,  2, 3, 6,  6,  3, 7,
          4, 5, 8, 8, 5, 9, 5, 6, 9, 9, 6, 10, 6, 7, 10, 10, 7, 11},
         {9, 8, 5, 4, 1, 0, 0, 5, 5, 5, 9, 6, 10, 7, 11, 11, 5,
          5, 5, 1, 2, 2, 7, 7, 7, 6, 3, 2, 2, 2,  2, 5,  6}},
        {"degenerate triangles, two sharing their repeated vertex",
         {0, 0, 1, 2, 0, 0, 3, 4, 5, 6, 6, 7},
         {5, 3, 4, 4, 7, 7, 6, 6, 1, 1, 0, 0, 0, 0, 0, 2, 0}},
    };
    for (const BuildCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<int> strip;
        ASSERT_TRUE(StripifyTriangles(row.triangles.data(), row.triangles.size(), strip));
        EXPECT_THAT(strip, ElementsAreArray(row.strip));
        std::vector<int> back;
        AppendDestripified(reinterpret_cast<const uint32_t*>(strip.data()), strip.size(), back);
        EXPECT_EQ(NormalizedTriangles(back), NormalizedTriangles(row.triangles));
    }
}

TEST(TriangleStrips, ANonManifoldEdgeOrNothingFails)
{
    std::vector<int> strip = {1};
    const std::vector<int> threeOnOneEdge = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(StripifyTriangles(threeOnOneEdge.data(), threeOnOneEdge.size(), strip));
    EXPECT_TRUE(strip.empty());
    EXPECT_FALSE(StripifyTriangles(nullptr, 0, strip));
}

TEST(TriangleStrips, AdjacencyLinksNameTheNeighboursEdge)
{
    const uint16_t triangles[] = {0, 1, 2, 2, 1, 3};
    TriangleAdjacency adjacency;
    ASSERT_TRUE(adjacency.Init(triangles, 2));
    // Edge 2 (p1-p2 = 1-2) of triangle 0 meets edge 0 (p0-p1 = 2-1) of triangle 1.
    EXPECT_EQ(adjacency.GetTriangle(0).links[2], 1u | (0u << 30));
    EXPECT_EQ(adjacency.GetTriangle(1).links[0], 0u | (2u << 30));
    EXPECT_EQ(adjacency.GetTriangle(0).links[0], TriangleAdjacency::kNoNeighbour);
}

TEST(TriangleStrips, AGridStripsIntoTheSameTriangles)
{
    // A 12 x 12 quad grid, two triangles per quad, consistently wound.
    const int size = 12;
    std::vector<int> triangles;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const int a = y * (size + 1) + x, b = a + 1, c = a + size + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, b, c, c, b, d});
        }
    std::vector<int> strip;
    ASSERT_TRUE(StripifyTriangles(triangles.data(), triangles.size(), strip));
    std::vector<int> back;
    AppendDestripified(reinterpret_cast<const uint32_t*>(strip.data()), strip.size(), back);
    EXPECT_EQ(NormalizedTriangles(back), NormalizedTriangles(triangles));
    // Far fewer indices than the list's three per triangle.
    EXPECT_LT(strip.size(), triangles.size() * 2 / 3);
}

TEST(TriangleStrips, AFanLinksAroundItsCentre)
{
    // The centre is on every spoke, however many.
    for (int fan : {10, 40, 3000})
    {
        SCOPED_TRACE(fan);
        std::vector<int> triangles;
        for (int i = 0; i < fan; ++i)
            triangles.insert(triangles.end(), {0, i + 1, i + 2});
        TriangleAdjacency adjacency;
        ASSERT_TRUE(adjacency.Init(triangles.data(), (size_t)fan));
        for (int i = 0; i + 1 < fan; ++i)
        {
            // Edge 1 (0 to i + 2) of triangle i meets edge 0 (0 to i + 2) of triangle i + 1.
            EXPECT_EQ(adjacency.GetTriangle((size_t)i).links[1], uint32_t(i + 1) | (0u << 30)) << i;
            EXPECT_EQ(adjacency.GetTriangle((size_t)i + 1).links[0], uint32_t(i) | (1u << 30)) << i;
        }
        EXPECT_EQ(adjacency.GetTriangle(0).links[0], TriangleAdjacency::kNoNeighbour);
        // A third triangle on one of the centre's edges.
        triangles.insert(triangles.end(), {5, 0, fan + 7});
        std::vector<int> strip;
        EXPECT_FALSE(StripifyTriangles(triangles.data(), triangles.size(), strip));
    }
}

TEST(TriangleStrips, ALadderIsOneStrip)
{
    // Rails 0 up to rungs and 2 * rungs + 1 down, each rung's two triangles wound alike: the
    // walk crosses rungs and diagonals by turns, both parities, to the far end. Every rung has
    // the same vertex sum and every diagonal the next: few edges to a sum, or so many that the
    // chains give way to sorting.
    for (int rungs : {1, 2, 3, 40, 1500})
    {
        SCOPED_TRACE(rungs);
        const int top = 2 * rungs + 1;
        std::vector<int> triangles;
        for (int i = 0; i < rungs; ++i)
            triangles.insert(triangles.end(), {i, top - i, i + 1, i + 1, top - i, top - i - 1});
        TriangleAdjacency adjacency;
        ASSERT_TRUE(adjacency.Init(triangles.data(), triangles.size() / 3));
        for (uint32_t i = 0; i < (uint32_t)rungs; ++i)
        {
            // The diagonal: edge 2 of the lower triangle, edge 0 of the upper.
            EXPECT_EQ(adjacency.GetTriangle(2 * i).links[2], (2 * i + 1) | (0u << 30)) << i;
            EXPECT_EQ(adjacency.GetTriangle(2 * i + 1).links[0], (2 * i) | (2u << 30)) << i;
            // The next rung: edge 1 of the upper triangle, edge 0 of the next lower one.
            if (i + 1 < (uint32_t)rungs)
            {
                EXPECT_EQ(adjacency.GetTriangle(2 * i + 1).links[1], (2 * i + 2) | (0u << 30)) << i;
                EXPECT_EQ(adjacency.GetTriangle(2 * i + 2).links[0], (2 * i + 1) | (1u << 30)) << i;
            }
        }
        // The first rung and the rails have no neighbours.
        EXPECT_EQ(adjacency.GetTriangle(0).links[0], TriangleAdjacency::kNoNeighbour);
        EXPECT_EQ(adjacency.GetTriangle(0).links[1], TriangleAdjacency::kNoNeighbour);
        EXPECT_EQ(adjacency.GetTriangle(1).links[2], TriangleAdjacency::kNoNeighbour);
        std::vector<int> strip;
        ASSERT_TRUE(StripifyTriangles(triangles.data(), triangles.size(), strip));
        EXPECT_EQ(strip.size(), triangles.size() / 3 + 2);
        std::vector<int> back;
        AppendDestripified(reinterpret_cast<const uint32_t*>(strip.data()), strip.size(), back);
        EXPECT_EQ(NormalizedTriangles(back), NormalizedTriangles(triangles));
        // A third triangle on a diagonal.
        triangles.insert(triangles.end(), {top - rungs / 2, rungs / 2 + 1, top + 1});
        EXPECT_FALSE(StripifyTriangles(triangles.data(), triangles.size(), strip));
    }
}

TEST(TriangleStrips, AWalkStopsWhereTheWindingBreaks)
{
    // A ladder of four rungs with one triangle wound the other way, at an odd and at an even
    // place of the strip: it ends up a strip of its own, the others in strips either side.
    struct RewoundCase
    {
        const char* name;
        size_t rewound;
        std::vector<int> strip;
    };
    const RewoundCase cases[] = {
        {"third triangle", 2, {8, 1, 9, 0, 0, 5, 5, 4, 6, 3, 7, 2, 8, 8, 8, 8, 8, 1, 2}},
        {"fourth triangle", 3, {0, 9, 1, 8, 2, 2, 2, 2, 2, 7, 3, 6, 4, 5, 5, 8, 8, 2, 7}},
    };
    for (const RewoundCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const int rungs = 4, top = 2 * rungs + 1;
        std::vector<int> triangles;
        for (int i = 0; i < rungs; ++i)
            triangles.insert(triangles.end(), {i, top - i, i + 1, i + 1, top - i, top - i - 1});
        std::swap(triangles[row.rewound * 3 + 1], triangles[row.rewound * 3 + 2]);
        std::vector<int> strip;
        ASSERT_TRUE(StripifyTriangles(triangles.data(), triangles.size(), strip));
        EXPECT_THAT(strip, ElementsAreArray(row.strip));
        std::vector<int> back;
        AppendDestripified(reinterpret_cast<const uint32_t*>(strip.data()), strip.size(), back);
        EXPECT_EQ(NormalizedTriangles(back), NormalizedTriangles(triangles));
    }
}
