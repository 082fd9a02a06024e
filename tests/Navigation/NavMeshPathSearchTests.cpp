#include "Runtime/Navigation/Core/NavMeshNodePool.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <random>
#include <sstream>

namespace
{
// A slow search straight from the rules, with plain lists instead of the pool and the heap. It
// shares the geometry (portals, costs, closest points) with the query, which other tests cover.
struct ReferenceSearchResult
{
    dtQueryStatus status = 0;
    std::vector<dtRef> path;
    bool tie = false; // two open nodes had the same total: the order is not defined then
};

ReferenceSearchResult RunReferenceSearch(const dtNavMesh& mesh, const dtNavMeshQuery& query, dtRef startRef,
                                         dtRef endRef, const float* startPos, const float* endPos,
                                         const dtQueryFilter& filter, int maxNodes)
{
    struct Node
    {
        dtRef id;
        float pos[3];
        float cost, total;
        int parent;
        bool open, closed;
    };
    ReferenceSearchResult result;
    if (startRef == endRef)
    {
        result.status = kNavStatusSuccess;
        result.path = {startRef};
        return result;
    }
    std::vector<Node> nodes;
    std::map<dtRef, int> byRef;
    auto nodeOf = [&](dtRef ref) -> int
    {
        auto it = byRef.find(ref);
        if (it != byRef.end())
            return it->second;
        if ((int)nodes.size() >= maxNodes)
            return -1;
        nodes.push_back(Node{ref, {0, 0, 0}, 0, 0, -1, false, false});
        byRef[ref] = (int)nodes.size() - 1;
        return (int)nodes.size() - 1;
    };
    float closest[3];
    query.closestPointOnPoly(startRef, endPos, closest);
    const int start = nodeOf(startRef);
    NavVCopy(nodes[start].pos, startPos);
    nodes[start].total = NavVDist(endPos, closest) * 0.999f;
    nodes[start].open = true;
    int lastBest = start;
    float lastBestCost = nodes[start].total;
    dtQueryStatus details = 0;

    for (;;)
    {
        int best = -1;
        for (int i = 0; i < (int)nodes.size(); ++i)
        {
            if (!nodes[i].open)
                continue;
            if (best >= 0 && nodes[i].total == nodes[best].total)
                result.tie = true;
            if (best < 0 || nodes[i].total < nodes[best].total)
                best = i;
        }
        if (best < 0)
            break;
        nodes[best].open = false;
        nodes[best].closed = true;
        if (nodes[best].id == endRef)
        {
            lastBest = best;
            break;
        }
        const dtRef bestRef = nodes[best].id;
        const dtRef parentRef = nodes[best].parent >= 0 ? nodes[nodes[best].parent].id : 0;
        std::vector<dtRef> neighbours;
        const dtMeshTile* tile = mesh.getTileOfRef(bestRef);
        for (const dtTileLink* l = mesh.getFirstDynamicLink(tile, bestRef); l;
             l = mesh.getNextDynamicLink(tile, l))
            neighbours.push_back(l->ref);
        const dtMeshTile* polyTile = nullptr;
        const dtTilePoly* poly = nullptr;
        if (!NavStatusFailed(mesh.getTileAndPoly(bestRef, &polyTile, &poly)))
            for (const dtTileLink& link : TestPolyLinks(polyTile, (int)mesh.decodePolyIdPoly(bestRef)))
                neighbours.push_back(link.ref);
        for (dtRef ref : neighbours)
        {
            if (ref == 0 || ref == parentRef || !query.passFilter(ref, &filter))
                continue;
            const int n = nodeOf(ref);
            if (n < 0)
            {
                details |= kNavStatusOutOfNodes;
                continue;
            }
            if (!nodes[n].open && !nodes[n].closed)
            {
                float left[3], right[3];
                if (NavStatusFailed(query.getPortalEnds(bestRef, ref, left, right, nullptr, nullptr)))
                    continue;
                float d[3], e[3];
                NavVSub(d, right, left);
                if (NavVLenSqr(d) > 0.0001f)
                {
                    NavVSub(e, nodes[best].pos, left);
                    NavVMad(nodes[n].pos, left, d, NavClamp(NavVDot(e, d) / NavVLenSqr(d), 0.05f, 0.95f));
                }
                else
                    NavVCopy(nodes[n].pos, left);
            }
            float cost = nodes[best].cost +
                         NavVDist(nodes[n].pos, nodes[best].pos) * query.getCostMultiplier(&filter, bestRef);
            float heuristic = 0.0f;
            if (ref == endRef)
                cost += NavVDist(nodes[n].pos, endPos) * query.getCostMultiplier(&filter, ref);
            else if (!NavStatusFailed(query.closestPointOnPoly(ref, endPos, closest)))
                heuristic = NavVDist(endPos, closest) * 0.999f;
            if (heuristic < lastBestCost)
            {
                lastBestCost = heuristic;
                lastBest = n;
            }
            const float total = cost + heuristic;
            if ((nodes[n].open || nodes[n].closed) && total >= nodes[n].total)
                continue;
            nodes[n].parent = best;
            nodes[n].closed = false;
            nodes[n].open = true;
            nodes[n].cost = cost;
            nodes[n].total = total;
        }
    }
    if (nodes[lastBest].id != endRef)
        details |= kNavStatusPartialResult;
    for (int i = lastBest; i >= 0; i = nodes[i].parent)
        result.path.insert(result.path.begin(), nodes[i].id);
    result.status = kNavStatusSuccess | details;
    return result;
}

struct SearchResult
{
    dtQueryStatus status = 0;
    std::vector<dtRef> path;
};

SearchResult RunSearch(dtNavMeshQuery& query, dtRef startRef, dtRef endRef, const float* startPos,
                       const float* endPos, const dtQueryFilter& filter, int capacity = 4096,
                       int slice = 1 << 30)
{
    SearchResult result;
    dtQueryStatus status = query.beginPathSearch(startRef, endRef, startPos, endPos, &filter);
    while (NavStatusInProgress(status))
        status = query.continuePathSearch(slice, nullptr);
    result.path.resize((size_t)capacity);
    int count = 0;
    result.status = query.endPathSearch(result.path.data(), &count, capacity);
    result.path.resize((size_t)count);
    return result;
}

std::string RandomGridText(uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(0.0f, 18.0f);
    std::uniform_real_distribution<float> extent(0.5f, 3.0f);
    std::ostringstream text;
    text << "tiles 3 3\ntile-size 6\njitter 0.2 " << seed << "\n";
    for (int i = 0; i < 9; ++i)
    {
        const float x = place(random), z = place(random);
        text << "hole " << x << " " << z << " " << x + extent(random) << " " << z + extent(random) << "\n";
    }
    // An island in the far corner.
    text << "area 0 0 6 18 2\nhole 12 12 18 12.9\nhole 12 12 12.9 18\n";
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
        filter.areaCost[2] = 2.5f;
        std::mt19937 random(seed * 7 + 1);
        std::uniform_real_distribution<float> place(0.2f, 17.8f);
        for (int pair = 0; pair < 120; ++pair)
        {
            float start[3] = {place(random), 0, place(random)}, end[3] = {place(random), 0, place(random)};
            const dtRef startRef = TestPolyAt(*query, start[0], 0, start[2], start);
            const dtRef endRef = TestPolyAt(*query, end[0], 0, end[2], end);
            if (startRef == 0 || endRef == 0)
                continue;
            const ReferenceSearchResult expected =
                RunReferenceSearch(*mesh, *query, startRef, endRef, start, end, filter, 2048);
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
    EXPECT_GT(compared, 250);
    EXPECT_GT(partial, 0); // some ends lie on islands
}

TEST(NavMeshPathSearch, EdgeCases)
{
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
    EXPECT_EQ(query->beginPathSearch(0, islandRef, a, island, &filter),
              kNavStatusFailure | kNavStatusInvalidParam);

    // The unreachable end: success once the open list is empty, partial towards the nearest node.
    const SearchResult unreachable = RunSearch(*query, aRef, islandRef, a, island, filter);
    EXPECT_EQ(unreachable.status, kNavStatusSuccess | kNavStatusPartialResult);
    ASSERT_FALSE(unreachable.path.empty());
    float last[3];
    query->closestPointOnPoly(unreachable.path.back(), island, last);
    EXPECT_NEAR(last[0], 3.0f, 1e-4f); // the hole's west border
    EXPECT_NEAR(last[2], 4.5f, 0.5f);

    // A corridor longer than the output: exactly the capacity, and the bit.
    const float far[3] = {0.5f, 0, 7.5f};
    const SearchResult cut =
        RunSearch(*query, aRef, TestPolyAt(*query, far[0], 0, far[2]), a, far, filter, 3);
    EXPECT_EQ(cut.status, kNavStatusSuccess | kNavStatusBufferTooSmall);
    EXPECT_EQ(cut.path.size(), 3u);
}

TEST(NavMeshPathSearch, ExhaustedNodePoolKeepsTheOutOfNodesBit)
{
    // 32 x 32 cells: more polygons than the pool's 2048 nodes? No: a small pool on a big grid.
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 2\ntile-size 16\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh, 64);
    dtQueryFilter filter;
    float a[3] = {0.5f, 0, 0.5f}, b[3] = {31.5f, 0, 31.5f};
    const SearchResult result =
        RunSearch(*query, TestPolyAt(*query, a[0], 0, a[2]), TestPolyAt(*query, b[0], 0, b[2]), a, b, filter);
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
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTileOfRef(endRef)), nullptr, nullptr),
              kNavStatusSuccess);
    EXPECT_EQ(query->continuePathSearch(10, nullptr), kNavStatusFailure);
    dtRef path[4];
    int count = 7;
    EXPECT_EQ(query->endPathSearch(path, &count, 4), kNavStatusFailure);
    EXPECT_EQ(count, 0);
}

TEST(NavMeshPathSearch, AreaCostsSteerTheCorridor)
{
    // A band of costly area across the direct way; the path goes round when it is dear enough.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 12\narea 4 0 8 9 3\n");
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
            query->closestPointOnPoly(ref, b, centre);
            maxZ = std::max(maxZ, centre[2]);
        }
        if (cost == 1.0f)
            EXPECT_LT(maxZ, 3.0f);
        else
            EXPECT_GE(maxZ, 9.0f);
    }
}
