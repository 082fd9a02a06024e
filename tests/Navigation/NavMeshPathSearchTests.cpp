/*
 * Drives the sliced corridor search of dtNavMeshQuery over small generated meshes and checks the
 * status bits and the polygon list it returns. A text description becomes a mesh, a query is made
 * over it, points are resolved to polygon references, and the search runs through begin, continue
 * and end in that order. The query keeps the search state between those calls, so one query can
 * serve several searches in turn, but not two at once. Expected results come either from a
 * separate reference search or from meshes small enough to work out by hand.
 */
#include "Runtime/Navigation/Core/NavMeshNodePool.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Tools/NavMeshBuilder/Builder/ReferencePathSearch.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <random>
#include <sstream>

namespace
{
// The status is the one endPathSearch returns, and the path is already cut to the polygons
// written.
struct SearchResult
{
    dtQueryStatus status = 0;
    std::vector<dtRef> path;
};

// Runs one search to its end. The default slice of 1 << 30 iterations normally finishes in one
// continue call; a small slice forces many resumes. A failing begin skips the loop, and its
// failure then has to come back through endPathSearch, whose status is the one returned.
SearchResult RunSearch(dtNavMeshQuery& query, dtRef startRef, dtRef endRef, const float* startPos,
                       const float* endPos, const dtQueryFilter& filter, int capacity = 4096,
                       int slice = 1 << 30)
{
    SearchResult result;
    dtQueryStatus status = query.beginPathSearch(startRef, endRef, startPos, endPos, &filter);
    while (NavStatusInProgress(status))
        status = query.continuePathSearch(slice, nullptr);
    // The vector must have its full size before data() is written through; it is cut to the
    // reported count afterwards.
    result.path.resize((size_t)capacity);
    int count = 0;
    result.status = query.endPathSearch(result.path.data(), &count, capacity);
    result.path.resize((size_t)count);
    return result;
}

// The seed fixes both the holes and the jitter, so a failing case can be repeated with the same
// standard library. Another library may draw other floats from the same seed, because the
// distributions are not specified bit for bit.
std::string RandomGridText(uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(0.0f, 18.0f);
    std::uniform_real_distribution<float> extent(0.5f, 3.0f);
    std::ostringstream text;
    text << "tiles 3 3\ntile-size 6\njitter 0.2 " << seed << "\n";
    for (int i = 0; i < 9; ++i)
    {
        // Corners are drawn from 0 to 18, the width of three tiles of 6, and a hole may reach 3
        // further, past the mesh border.
        const float x = place(random), z = place(random);
        text << "hole " << x << " " << z << " " << x + extent(random) << " " << z + extent(random) << "\n";
    }
    // An island in the far corner.
    text << "area 0 0 6 18 2\nhole 12 12 18 12.9\nhole 12 12 12.9 18\n";
    // The costly strip covers the first tile column. The two thin holes cut along the low x and
    // low z sides of the last tile, so the ground beyond them cannot be reached from the rest.
    return text.str();
}
} // namespace

TEST(NavMeshPathSearch, MatchesTheReferenceSearchOnRandomGrids)
{
    int compared = 0, partial = 0;
    for (uint32_t seed : {3u, 17u, 29u})
    {
        SCOPED_TRACE(seed);
        NavMeshPtr mesh = LoadTestNavMesh(RandomGridText(seed));
        NavMeshQueryPtr query = MakeTestQuery(*mesh);
        dtQueryFilter filter;
        // Area 2 is the strip RandomGridText lays over x 0 to 6, so costs as well as distances
        // shape the corridors.
        filter.areaCost[2] = 2.5f;
        std::mt19937 random(seed * 7 + 1);
        std::uniform_real_distribution<float> place(0.2f, 17.8f);
        for (int pair = 0; pair < 120; ++pair)
        {
            // Braced initialisers are evaluated from left to right, so x is drawn before z and the
            // pairs keep their order.
            float start[3] = {place(random), 0, place(random)}, end[3] = {place(random), 0, place(random)};
            // Passing start as the nearest point replaces the random point by the one found on the
            // mesh, so both searches begin from the same snapped position.
            const dtRef startRef = TestPolyAt(*query, start[0], 0, start[2], start);
            const dtRef endRef = TestPolyAt(*query, end[0], 0, end[2], end);
            if (startRef == 0 || endRef == 0)
                continue;
            // The limit of 2048 equals the default node count of MakeTestQuery, so neither search
            // has more nodes to work with than the other.
            const ReferencePathSearchResult expected =
                RunReferencePathSearch(*mesh, *query, startRef, endRef, start, end, filter, 2048);
            // With a tie the polygon list is not a fair thing to compare exactly, so the pair is
            // left out.
            if (expected.tie)
                continue;
            // Small slices resume where they stopped.
            const SearchResult found =
                RunSearch(*query, startRef, endRef, start, end, filter, 4096, pair % 2 ? 7 : 1000);
            EXPECT_EQ(found.status, expected.status) << "pair " << pair;
            EXPECT_EQ(found.path, expected.path) << "pair " << pair;
            ++compared;
            partial += (expected.status & kNavStatusPartialResult) ? 1 : 0;
        }
    }
    // Three seeds with 120 pairs give 360 tries, so at most 109 may be skipped before the
    // comparison counts as too thin.
    EXPECT_GT(compared, 250);
    EXPECT_GT(partial, 0); // some ends lie on islands
}

TEST(NavMeshPathSearch, EdgeCases)
{
    // The hole spans the full depth at x 3 to 4 and cuts the mesh in two; area 5 covers just the
    // cell that holds a and b.
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 8\nhole 3 0 4 8\narea 0 0 1 1 5\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    float a[3] = {0.5f, 0, 0.5f}, b[3] = {0.6f, 0, 0.6f}, island[3] = {12.5f, 0, 4.5f};
    const dtRef aRef = TestPolyAt(*query, a[0], 0, a[2]);
    const dtRef islandRef = TestPolyAt(*query, island[0], 0, island[2]);

    // Start and end in one polygon.
    EXPECT_EQ(query->beginPathSearch(aRef, aRef, a, b, &filter), kNavStatusSuccess);
    dtRef path[8];
    int count = 0;
    EXPECT_EQ(query->endPathSearch(path, &count, 8), kNavStatusSuccess);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(path[0], aRef);

    // A start polygon the filter excludes (area 5 gives flags 1 << 5).
    dtQueryFilter excluding;
    excluding.includeFlags = ~(1u << 5);
    EXPECT_EQ(query->beginPathSearch(aRef, islandRef, a, island, &excluding), kNavStatusFailure);
    // A zero reference adds the invalid-parameter bit, which the excluded start polygon above does
    // not.
    EXPECT_EQ(query->beginPathSearch(0, islandRef, a, island, &filter),
              kNavStatusFailure | kNavStatusInvalidParam);

    // The unreachable end: success once the open list is empty, partial towards the nearest node.
    const SearchResult unreachable = RunSearch(*query, aRef, islandRef, a, island, filter);
    EXPECT_EQ(unreachable.status, kNavStatusSuccess | kNavStatusPartialResult);
    ASSERT_FALSE(unreachable.path.empty());
    float last[3];
    // Clamping the island point to the last polygon gives x = 3. Its z is 4.5 in the row from 4 to
    // 5, and 4 or 5 in the rows beside it, which the wider tolerance accepts.
    query->closestPointOnPoly(unreachable.path.back(), island, last);
    EXPECT_NEAR(last[0], 3.0f, 1e-4f); // the hole's west border
    EXPECT_NEAR(last[2], 4.5f, 0.5f);

    // A corridor longer than the output: exactly the capacity, and the bit.
    const float far[3] = {0.5f, 0, 7.5f};
    // The way from z 0.5 to 7.5 crosses eight cell rows, well over the capacity of 3.
    const SearchResult cut =
        RunSearch(*query, aRef, TestPolyAt(*query, far[0], 0, far[2]), a, far, filter, 3);
    EXPECT_EQ(cut.status, kNavStatusSuccess | kNavStatusBufferTooSmall);
    EXPECT_EQ(cut.path.size(), 3u);
}

TEST(NavMeshPathSearch, ExhaustedNodePoolKeepsTheOutOfNodesBit)
{
    // 32 x 32 cells: more polygons than the pool's 2048 nodes? No: a small pool on a big grid.
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 2\ntile-size 16\n");
    // A corner-to-corner corridor over edge neighbours is 63 cells long, and the neighbours opened
    // on the way take nodes too, so 64 run out.
    NavMeshQueryPtr query = MakeTestQuery(*mesh, 64);
    dtQueryFilter filter;
    float a[3] = {0.5f, 0, 0.5f}, b[3] = {31.5f, 0, 31.5f};
    const SearchResult result =
        RunSearch(*query, TestPolyAt(*query, a[0], 0, a[2]), TestPolyAt(*query, b[0], 0, b[2]), a, b, filter);
    // Bits are tested one by one because other detail bits may be set beside them.
    EXPECT_TRUE(result.status & kNavStatusOutOfNodes);
    EXPECT_TRUE(NavStatusSucceeded(result.status));
    EXPECT_EQ(query->getNodePool()->getNodeCount(), 64);
}

TEST(NavMeshPathSearch, SearchFailsWhenItsTileGoesAway)
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 8\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    float a[3] = {0.5f, 0, 0.5f}, b[3] = {15.5f, 0, 7.5f};
    const dtRef endRef = TestPolyAt(*query, b[0], 0, b[2]);
    EXPECT_EQ(query->beginPathSearch(TestPolyAt(*query, a[0], 0, a[2]), endRef, a, b, &filter),
              kNavStatusInProgress);
    // The tile is removed between begin and continue, while the search still holds a reference
    // into it.
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTileOfRef(endRef)), nullptr, nullptr),
              kNavStatusSuccess);
    EXPECT_EQ(query->continuePathSearch(10, nullptr), kNavStatusFailure);
    dtRef path[4];
    // The start value 7 shows that a failed end call resets the count to 0.
    int count = 7;
    EXPECT_EQ(query->endPathSearch(path, &count, 4), kNavStatusFailure);
    EXPECT_EQ(count, 0);
}

TEST(NavMeshPathSearch, AreaCostsSteerTheCorridor)
{
    // A band of costly area across the direct way; the path goes round when it is dear enough.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 12\narea 4 0 8 9 3\n");
    // The band leaves z 9 to 12 free. At cost 50, crossing its 4 units costs about 200, far more
    // than the detour of some 24 units.
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    float a[3] = {1.5f, 0, 1.5f}, b[3] = {10.5f, 0, 1.5f};
    const dtRef aRef = TestPolyAt(*query, a[0], 0, a[2]), bRef = TestPolyAt(*query, b[0], 0, b[2]);
    for (float cost : {1.0f, 50.0f})
    {
        SCOPED_TRACE(cost);
        dtQueryFilter filter;
        filter.areaCost[3] = cost;
        const SearchResult result = RunSearch(*query, aRef, bRef, a, b, filter);
        ASSERT_EQ(result.status, kNavStatusSuccess);
        float maxZ = 0.0f;
        for (dtRef ref : result.path)
        {
            float centre[3];
            // The point nearest to b has the lowest z the polygon offers above 1.5. A cell of the
            // row 9 to 10 gives exactly 9, while a cell on the direct row gives 1.5.
            query->closestPointOnPoly(ref, b, centre);
            maxZ = std::max(maxZ, centre[2]);
        }
        if (cost == 1.0f)
            EXPECT_LT(maxZ, 3.0f);
        else
            EXPECT_GE(maxZ, 9.0f);
    }
}
