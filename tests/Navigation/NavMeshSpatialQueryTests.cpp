/*
 * Checks the queries that answer from a position: nearest polygon, closest point, height, surface
 * movement, rays, local polygons and edge segments. Meshes come from text where a regular grid
 * will do and from hand-made quads where exact border links matter. Out parameters often start
 * with values the query must overwrite, so an untouched output shows up. In each test the mesh is
 * declared before the query that points at it, so the query is destroyed first.
 */
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace
{
// A height hook answering a fixed height.
class FixedHeightQuery : public dtHeightQuery
{
  public:
    explicit FixedHeightQuery(float height) : m_Height(height) {}
    // The tile, polygon and position are ignored, so a result equal to the fixed height can have
    // come from this hook and not from the mesh.
    dtQueryStatus getHeight(const dtMeshTile*, const dtTilePoly*, const float*, float* height) const override
    {
        // A null output is accepted and still reports success.
        if (height)
            *height = m_Height;
        return kNavStatusSuccess;
    }

  private:
    float m_Height;
};
} // namespace

TEST(NavMeshSpatialQueries, NearestPolygonOverEmptyBox)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    // The box spans 19 to 21 while the mesh ends at 4, so no polygon can overlap it.
    const float center[3] = {20, 0, 20}, extents[3] = {1, 1, 1};
    dtRef ref = 99;
    float point[3] = {5, 5, 5};
    // Finding nothing is still a success. A caller has to look at the reference, which is 0 then,
    // and not at the status.
    EXPECT_EQ(query->findNearestPoly(center, extents, &filter, &ref, point), kNavStatusSuccess);
    EXPECT_EQ(ref, 0u);
    EXPECT_EQ(point[0], 0.0f);
    EXPECT_EQ(point[1], 0.0f);
    EXPECT_EQ(point[2], 0.0f);
}

TEST(NavMeshSpatialQueries, HugeBoxesVisitTheTilesRatherThanEveryCell)
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 2\ntile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    // The box is 2e7 units wide, about five million tiles of size 4 along each axis, so a walk
    // over every covered cell would not end in useful time.
    const float center[3] = {5.5f, 0, 5.5f}, extents[3] = {1e7f, 1, 1e7f};
    dtRef ref = 0;
    float point[3];
    EXPECT_EQ(query->findNearestPoly(center, extents, &filter, &ref, point), kNavStatusSuccess);
    // The small box of TestPolyAt gives the expected polygon, so the huge box must still prefer
    // the polygon under its centre.
    EXPECT_EQ(ref, TestPolyAt(*query, 5.5f, 0, 5.5f));
}

TEST(NavMeshSpatialQueries, ClosestPointSnapsToTheEdgeAndTakesItsHeight)
{
    // A ramp one cell wide: grid points at x >= 2 are raised by 0.4.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nstep 2 0 4 4 0.4\nhole 0 2 4 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const dtRef ramp = TestPolyAt(*query, 1.5f, 0.2f, 1.5f);
    ASSERT_NE(ramp, 0u);
    // The hole removes the ground beyond z = 2, so z 2.5 lies outside the ramp cell and is clamped
    // to 2. The y of 3 must not show up in the result.
    const float outside[3] = {1.5f, 3.0f, 2.5f};
    float closest[3];
    EXPECT_EQ(query->closestPointOnPoly(ramp, outside, closest), kNavStatusSuccess);
    EXPECT_FLOAT_EQ(closest[0], 1.5f);
    EXPECT_FLOAT_EQ(closest[2], 2.0f);
    EXPECT_NEAR(closest[1], 0.2f, 1e-5f); // halfway up the ramp, from the detail triangles

    FixedHeightQuery hook(7.0f);
    // The query goes on using this local object until another hook is set. The hook is declared
    // after the query and so dies before it, which is why it is detached again below.
    query->setHeightQuery(&hook);
    EXPECT_EQ(query->closestPointOnPoly(ramp, outside, closest), kNavStatusSuccess);
    EXPECT_FLOAT_EQ(closest[1], 7.0f);
    float height = 0;
    // The position is outside the ramp in z, yet the hook still answers for it.
    EXPECT_EQ(query->getPolyHeight(ramp, outside, &height), kNavStatusSuccess);
    EXPECT_FLOAT_EQ(height, 7.0f);
    query->setHeightQuery(nullptr);
    // Reference 0 is refused as an invalid parameter, whatever height was read before.
    EXPECT_EQ(query->getPolyHeight(0, outside, &height), kNavStatusFailure | kNavStatusInvalidParam);
}

TEST(NavMeshSpatialQueries, ClosestPointOnAConnectionIsTheNearerEnd)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\nlink 0.5 0 0.5 7.5 0 7.5\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const dtRef link = mesh->getStoredOffMeshLinkRef(0, 0);
    // Along each axis the point is 1.5 from the end at 7.5 and 5.5 from the end at 0.5.
    const float nearEnd[3] = {6, 0, 6};
    float closest[3];
    EXPECT_EQ(query->closestPointOnPoly(link, nearEnd, closest), kNavStatusSuccess);
    EXPECT_FLOAT_EQ(closest[0], 7.5f);
    // Starting at -1 shows that the 0 is written by the call. Both ends lie at y = 0, so the
    // height between them is 0 too.
    float height = -1;
    const float middle[3] = {4, 0, 4};
    EXPECT_EQ(query->getPolyHeight(link, middle, &height), kNavStatusSuccess);
    EXPECT_FLOAT_EQ(height, 0.0f);
}

TEST(NavMeshSpatialQueries, HeightMeshTileWithoutAHookTakesTheFanHeight)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nheightmesh on\nstep 2 0 4 4 0.4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const dtRef ramp = TestPolyAt(*query, 1.5f, 0.2f, 1.5f);
    ASSERT_NE(ramp, 0u);
    const float pos[3] = {1.5f, 3.0f, 1.5f};
    float height = 0;
    // On a height-mesh tile the exact height needs a hook, so without one this call fails
    // outright.
    EXPECT_EQ(query->getPolyHeight(ramp, pos, &height), kNavStatusFailure);
    float closest[3];
    // The same polygon still yields a closest point. Its height falls back to the polygon's own
    // corners: x 1.5 lies halfway between heights 0 and 0.4, which gives 0.2.
    EXPECT_EQ(query->closestPointOnPoly(ramp, pos, closest), kNavStatusSuccess);
    EXPECT_NEAR(closest[1], 0.2f, 1e-5f);
}

TEST(NavMeshSpatialQueries, MoveOverSurfaceIntoANeighbour)
{
    // The hole leaves a strip of four cells along x, with z from 0 to 1.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nhole 0 1 4 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    const float start[3] = {0.5f, 0, 0.5f}, end[3] = {1.5f, 0, 0.5f};
    const dtRef startRef = TestPolyAt(*query, start[0], 0, start[2]);
    float result[3];
    dtRef visited[16];
    int count = 0;
    EXPECT_EQ(query->moveOverSurface(startRef, start, end, &filter, result, visited, &count, 16),
              kNavStatusSuccess);
    // The visited list starts with the start polygon, so one border crossed makes two entries.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(visited[0], startRef);
    EXPECT_FLOAT_EQ(result[0], 1.5f);

    // Into the wall: the point stops on the nearest wall edge.
    const float wall[3] = {0.5f, 0, 3.0f};
    // The target at z = 3 lies beyond the strip, so the point ends at z = 1 and never leaves the
    // start polygon.
    EXPECT_EQ(query->moveOverSurface(startRef, start, wall, &filter, result, visited, &count, 16),
              kNavStatusSuccess);
    EXPECT_FLOAT_EQ(result[2], 1.0f);
    EXPECT_EQ(count, 1);
    // A visited list too small for the way.
    const float far[3] = {3.5f, 0, 0.5f};
    // The way to x 3.5 runs through four cells. The list keeps two, the status carries the extra
    // bit, and the call still counts as a success.
    EXPECT_EQ(query->moveOverSurface(startRef, start, far, &filter, result, visited, &count, 2),
              kNavStatusSuccess | kNavStatusBufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST(NavMeshSpatialQueries, RaycastInsideTheStartPolygonAndIntoAWall)
{
    // Ground points at z 3 and above are raised by 1, and the hole puts a wall at x = 3. The wall
    // edge between z 2 and 3 therefore climbs from 0 to 1.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nstep 0 3 4 4 1.0\nhole 3 0 4 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    const float start[3] = {0.5f, 0, 0.5f};
    const dtRef startRef = TestPolyAt(*query, start[0], 0, start[2]);
    float t = 0, hit[3] = {0, 0, 0}, normal[3];
    dtRef path[8];
    int count = 0;
    const float inside[3] = {0.7f, 0, 0.6f};
    EXPECT_EQ(query->raycast(startRef, start, inside, &filter, &t, hit, normal, path, &count, 8),
              kNavStatusSuccess);
    // FLT_MAX means the ray reached its end without meeting a wall, so t must not be used as a
    // fraction before this check.
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 1);

    // Towards +x into the hole's wall at x = 3, crossing the rising points of the wall edge.
    const float toWall[3] = {5.5f, 0, 3.5f};
    // The direction is (5, 1) in x and z. The wall is 2.5 away in x, half of the ray, so z has
    // risen by 0.5 to 3 and y on the edge is 1.
    const float from[3] = {0.5f, 0, 2.5f};
    const dtRef fromRef = TestPolyAt(*query, from[0], 0, from[2]);
    EXPECT_EQ(query->raycast(fromRef, from, toWall, &filter, &t, hit, normal, path, &count, 8),
              kNavStatusSuccess);
    EXPECT_NEAR(hit[0], 3.0f, 1e-5f);
    EXPECT_NEAR(hit[2], 2.5f + 2.5f / 5.0f, 1e-5f);
    // The wall edge runs from (3, 0, 2) to (3, 1, 3) there: y follows it.
    EXPECT_NEAR(hit[1], hit[2] - 2.0f, 1e-5f);
    // The normal points from the wall back towards the ray's origin.
    EXPECT_NEAR(normal[0], -1.0f, 1e-6f);
    // The ray passes the cell columns 0, 1 and 2 before the wall, so at least three polygons are
    // listed.
    EXPECT_GE(count, 3);
    EXPECT_EQ(query->raycast(0, from, toWall, &filter, &t, hit, normal, path, &count, 8),
              kNavStatusFailure | kNavStatusInvalidParam);
}

TEST(NavMeshSpatialQueries, RaycastWithCostAddsAreaCostsAlongTheWay)
{
    // Area 1 covers the first half of the mesh, x 0 to 2; the other half keeps the default area.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\narea 0 0 2 4 1\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    filter.areaCost[1] = 3.0f;
    // The ray starts on the mesh border, so the start polygon is looked up from x 0.5 instead.
    const float start[3] = {0.0f, 0, 0.5f}, end[3] = {4.0f, 0, 0.5f};
    const dtRef startRef = TestPolyAt(*query, 0.5f, 0, 0.5f);
    float t = 0, cost = 0, normal[3], height = -5;
    uint32_t flags = 0;
    EXPECT_EQ(query->raycastWithCost(startRef, start, end, &filter, &t, normal, &flags, &cost, &height),
              kNavStatusSuccess);
    // A finished ray gives t = 1 here, unlike raycast, which gives FLT_MAX.
    EXPECT_FLOAT_EQ(t, 1.0f);
    // Two units at cost 3 and two at cost 1 make 8.
    EXPECT_NEAR(cost, 2.0f * 4.0f, 1e-4f);
    EXPECT_EQ(flags, 1u);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_FLOAT_EQ(height, 0.0f);

    // A polygon the filter excludes stops the ray at its border with the largest cost.
    filter.includeFlags = 1u << 1;
    EXPECT_EQ(query->raycastWithCost(startRef, start, end, &filter, &t, normal, &flags, &cost, &height),
              kNavStatusSuccess);
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_EQ(cost, FLT_MAX);
    // The start polygon has flag 1 << 1, so the value 1 belongs to the polygon behind the border
    // at x = 2, the one that stopped the ray.
    EXPECT_EQ(flags, 1u);
}

TEST(NavMeshSpatialQueries, LocalPolygonsWithinARadius)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    // From the middle of a cell the edges are 0.5 away and the corners about 0.71. Radius 0.6
    // therefore reaches the edge neighbours but not the diagonal ones.
    const float center[3] = {4.5f, 0, 4.5f};
    const dtRef startRef = TestPolyAt(*query, center[0], 0, center[2]);
    dtRef refs[32], parents[32];
    int count = 0;
    EXPECT_EQ(query->collectLocalPolys(startRef, center, 0.6f, &filter, refs, parents, &count, 32),
              kNavStatusSuccess);
    EXPECT_EQ(count, 5); // the cell and its four edge neighbours
    EXPECT_EQ(refs[0], startRef);
    // The start polygon comes first and has no parent, which is written as 0.
    EXPECT_EQ(parents[0], 0u);
    for (int i = 1; i < count; ++i)
        EXPECT_EQ(parents[i], startRef);
    // Five polygons do not fit into three entries, so the list stops at the capacity and the
    // status says so.
    EXPECT_EQ(query->collectLocalPolys(startRef, center, 0.6f, &filter, refs, parents, &count, 3),
              kNavStatusSuccess | kNavStatusBufferTooSmall);
    EXPECT_EQ(count, 3);
}

TEST(NavMeshSpatialQueries, EdgeSegmentsOfABorderSharedWithTwoNeighbours)
{
    // The west quad's +x edge runs from z = 2.55 to z = 0; the east tile meets it over
    // [2.55, 1.55] and [1.05, 0]: link ranges [0, 100] and [150, 255].
    NavTileSource west = MakeTestTile(0, 0, 4);
    // Neighbours are given in the order -x, +z, +x, -z. The third entry marks the +x edge as open
    // to the next tile; the zeros are walls.
    AddTestQuad(west, 3, 0, 4, 2.55f, 0, {0, 0, kNavExternalLink | 0, 0});
    NavTileSource east = MakeTestTile(1, 0, 4);
    // The east quads carry the opposite side, 4, on their -x edge. With a length of 2.55 one range
    // step is 0.01, so z 1.55 lies at step 100 and z 1.05 at step 150.
    AddTestQuad(east, 4, 1.55f, 5, 2.55f, 0, {kNavExternalLink | 4, 0, 0, 0});
    AddTestQuad(east, 4, 0, 5, 1.05f, 0, {kNavExternalLink | 4, 0, 0, 0});
    NavMeshPtr mesh = LoadTestTiles({west, east}, 4);
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    const dtRef ref = TestPolyAt(*query, 3.5f, 0, 1);
    float segments[16 * 6];
    dtRef refs[16];
    int count = 0;
    ASSERT_EQ(query->getPolyEdgeSegments(ref, &filter, segments, refs, &count, 16), kNavStatusSuccess);
    // Edges from the one ending at vertex 0: the -z, -x and +z walls, then on the +x edge the
    // portal [0, 100], the portal [150, 255] and the wall [100, 150].
    ASSERT_EQ(count, 6);
    // Turns a range step back into a z value, counted down from the edge's start: step 100 gives
    // 1.55 and step 255 gives 0.
    auto zAt = [](int range) { return 2.55f - 2.55f * (float)range / 255.0f; };
    EXPECT_NE(refs[3], 0u);
    // A segment takes six floats, its start point and then its end point, so offsets 2 and 5 are
    // the two z values.
    EXPECT_NEAR(segments[3 * 6 + 2], zAt(0), 1e-5f);
    EXPECT_NEAR(segments[3 * 6 + 5], zAt(100), 1e-5f);
    EXPECT_NE(refs[4], 0u);
    EXPECT_NE(refs[4], refs[3]);
    EXPECT_NEAR(segments[4 * 6 + 2], zAt(150), 1e-5f);
    EXPECT_NEAR(segments[4 * 6 + 5], zAt(255), 1e-5f);
    // A wall piece has reference 0; here it is the gap the two portals leave.
    EXPECT_EQ(refs[5], 0u);
    EXPECT_NEAR(segments[5 * 6 + 2], zAt(100), 1e-5f);
    EXPECT_NEAR(segments[5 * 6 + 5], zAt(150), 1e-5f);
    // Without references only the walls are listed.
    ASSERT_EQ(query->getPolyEdgeSegments(ref, &filter, segments, nullptr, &count, 16), kNavStatusSuccess);
    // The three closed edges and the gap remain, while both portals are dropped.
    EXPECT_EQ(count, 4);
}

// Baked neighbours that send a ray round in circles (the east quad's far wall leads back into
// the west one) end the walk after a bounded number of polygons instead of looping for ever.
TEST(NavMeshSpatialQueries, RayWalksOverALinkCycleEnd)
{
    NavTileSource tile = MakeTestTile(0, 0, 4);
    // Neighbours inside a tile count from 1, with 0 for a wall. The 2 leads to the second quad,
    // and both 1 entries of that quad lead back to the first.
    AddTestQuad(tile, 0, 0, 1, 1, 0, {0, 0, 2, 0});
    AddTestQuad(tile, 1, 0, 2, 1, 0, {1, 0, 1, 0});
    NavMeshPtr mesh = LoadTestTiles({tile}, 4);
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    // The end lies beyond the last quad at x = 2, so the ray has to leave by the edge that leads
    // back.
    const float start[3] = {0.5f, 0, 0.5f}, end[3] = {3.5f, 0, 0.5f};
    const dtRef startRef = TestPolyAt(*query, start[0], 0, start[2]);
    ASSERT_NE(startRef, 0u);
    float t = 0, hit[3], normal[3];
    dtRef path[8];
    int count = 0;
    const dtQueryStatus status =
        query->raycast(startRef, start, end, &filter, &t, hit, normal, path, &count, 8);
    // The repeated polygons fill all eight entries, so the list is reported as too small.
    EXPECT_EQ(status, kNavStatusSuccess | kNavStatusBufferTooSmall);
    EXPECT_EQ(count, 8);
    uint32_t flags = 0;
    float cost = 0, height = 0;
    // The walk with costs ends the same way.
    query->raycastWithCost(startRef, start, end, &filter, &t, normal, &flags, &cost, &height);
}
