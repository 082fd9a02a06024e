/*
 * Checks the corridor of polygons that an agent follows: how a path is stored in it, moved along,
 * turned into corners and found out of date. Most of the tests build a small mesh from level text
 * and let PlanTo search a path and store it, then call the corridor and read its public fields.
 * The merge functions are tested apart from this, on plain numbers without a mesh.
 */
#include "Runtime/Navigation/Crowd/PathCorridor.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

namespace
{
// Member order matters: the query is made from the mesh, so the mesh must be declared first. The
// corridor is freed in the destructor body, while mesh and query still exist.
struct CorridorFixture
{
    NavMeshPtr mesh;
    NavMeshQueryPtr query;
    PathCorridor corridor = {};
    dtQueryFilter filter;

    explicit CorridorFixture(const char* text) : mesh(LoadTestNavMesh(text)), query(MakeTestQuery(*mesh))
    {
        EXPECT_TRUE(corridor.Init(mesh.get(), 64));
    }
    ~CorridorFixture() { corridor.Free(); }

    // Plans in slices of 100 until the search is no longer in progress. Reset gives the corridor
    // its start polygon and position; SetCorridor then adds the target and the polygons, so the
    // order of the two counts. The last argument marks the path as not partial.
    void PlanTo(const float* from, const float* to)
    {
        const dtRef a = TestPolyAt(*query, from[0], from[1], from[2]),
                    b = TestPolyAt(*query, to[0], to[1], to[2]);
        corridor.Reset(a, from);
        dtQueryStatus status = query->beginPathSearch(a, b, from, to, &filter);
        while (NavStatusInProgress(status))
            status = query->continuePathSearch(100, nullptr);
        dtRef path[64];
        int count = 0;
        query->endPathSearch(path, &count, 64);
        corridor.SetCorridor(to, *query, path, count, false);
    }
};
} // namespace

// A merge looks for the last visited polygon that the path also holds. With path 1 2 3 4 and
// visited 1 9, a moved start shares 1, so 9 goes in front. With path 1 2 3 and visited 3 2 7, a
// moved end shares 2, so 3 is dropped and 7 follows 2. Nothing shared leaves the path alone, and
// what exceeds the capacity is cut from the end.
TEST(PathCorridor, Merges)
{
    struct Row
    {
        const char* name;
        int (*merge)(dtRef*, int, int, const dtRef*, int);
        std::vector<dtRef> path;
        std::vector<dtRef> visited;
        int capacity;
        std::vector<dtRef> expected;
    } rows[] = {
        {"start moved forward", MergeCorridorStartMoved, {1, 2, 3, 4}, {1, 2}, 8, {2, 3, 4}},
        {"start moved off the path", MergeCorridorStartMoved, {1, 2, 3, 4}, {1, 9}, 8, {9, 1, 2, 3, 4}},
        {"start moved, cut", MergeCorridorStartMoved, {1, 2, 3, 4}, {1, 9}, 3, {9, 1, 2}},
        {"start moved, nothing shared", MergeCorridorStartMoved, {1, 2}, {7, 8}, 8, {1, 2}},
        {"end moved on", MergeCorridorEndMoved, {1, 2, 3}, {3, 5, 6}, 8, {1, 2, 3, 5, 6}},
        {"end moved back", MergeCorridorEndMoved, {1, 2, 3}, {3, 2, 7}, 8, {1, 2, 7}},
        {"end moved, cut", MergeCorridorEndMoved, {1, 2, 3}, {3, 5, 6}, 4, {1, 2, 3, 5}},
        {"shortcut", MergeCorridorStartShortcut, {1, 2, 3, 4, 5}, {1, 9, 4}, 8, {1, 9, 4, 5}},
        {"shortcut to the first", MergeCorridorStartShortcut, {1, 2, 3}, {1, 9}, 8, {1, 2, 3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<dtRef> path = row.path;
        // The merges work in place and may lengthen the path, so the buffer is made larger than
        // the highest capacity of 8. The true length is therefore passed from row.path, not from
        // this vector.
        path.resize(16);
        const int count = row.merge(path.data(), (int)row.path.size(), row.capacity, row.visited.data(),
                                    (int)row.visited.size());
        path.resize((size_t)count);
        EXPECT_EQ(path, row.expected);
    }
}

TEST(PathCorridor, MovingToTheSame2DPointDoesNotQuery)
{
    CorridorFixture f("tile-size 4\n");
    const float pos[3] = {0.5f, 0, 0.5f};
    f.corridor.Reset(f.mesh->encodePolyId(9, 0, 0), pos); // a reference that does not resolve
    const float above[3] = {0.5f, 3, 0.5f};
    // Only the height differs, so the bad reference is not looked up and the corridor still counts
    // as valid. The move aside below does look it up and fails.
    f.corridor.MovePosition(above, *f.query, f.filter);
    EXPECT_TRUE(f.corridor.IsValid());
    const float aside[3] = {0.7f, 0, 0.5f};
    f.corridor.MovePosition(aside, *f.query, f.filter);
    EXPECT_FALSE(f.corridor.IsValid());
}

TEST(PathCorridor, MovePositionFollowsTheSurface)
{
    CorridorFixture f("tile-size 8\nhole 4 0 5 5.9\n");
    const float from[3] = {1.5f, 0, 0.5f}, to[3] = {7.5f, 0, 0.5f};
    f.PlanTo(from, to);
    const int before = f.corridor.count;
    const float step[3] = {2.5f, 0, 0.5f};
    f.corridor.MovePosition(step, *f.query, f.filter);
    EXPECT_FLOAT_EQ(f.corridor.pos[0], 2.5f);
    // The step from x 1.5 to 2.5 leaves one polygon behind, which drops off the front.
    EXPECT_EQ(f.corridor.count, before - 1);
    // Into the wall: the position stops on it.
    const float wall[3] = {4.5f, 0, 0.5f};
    f.corridor.MovePosition(wall, *f.query, f.filter);
    EXPECT_FLOAT_EQ(f.corridor.pos[0], 4.0f);
    EXPECT_TRUE(f.corridor.IsValid());
}

TEST(PathCorridor, CornersSkipWhatIsPassedAndStopAtALink)
{
    // The hole spans the whole width of the tile, so the link is the one way across.
    CorridorFixture f("tile-size 8\nhole 0 3 8 5\nlink 4.5 0 2.5 4.5 0 5.5\n");
    const float from[3] = {4.5f, 0, 2.505f}, to[3] = {7.5f, 0, 7.5f};
    f.PlanTo(from, to);
    float verts[4 * 3];
    uint8_t flags[4];
    dtRef polys[4];
    int count = 0;
    EXPECT_EQ(f.corridor.FindCorners(verts, flags, polys, &count, 4, *f.query), kNavStatusSuccess);
    // The link's start lies within 0.01 of pos but is kept; nothing after it is returned.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], kStraightPathOffMeshConnection);
    EXPECT_EQ(polys[0], f.mesh->getStoredOffMeshLinkRef(0, 0));

    const float plainFrom[3] = {1.5f, 0, 0.5f}, plainTo[3] = {1.505f, 0, 0.5f};
    f.PlanTo(plainFrom, plainTo);
    // The target is 0.005 from the start, near enough to count as reached. No corner is left, and
    // that is a success.
    EXPECT_EQ(f.corridor.FindCorners(verts, flags, polys, &count, 4, *f.query), kNavStatusSuccess);
    EXPECT_EQ(count, 0);
}

TEST(PathCorridor, OffMeshLinkAndTopologyRefusals)
{
    CorridorFixture f("tile-size 8\n");
    const float from[3] = {0.5f, 0, 0.5f}, to[3] = {1.5f, 0, 0.5f};
    f.PlanTo(from, to);
    ASSERT_EQ(f.corridor.count, 2);
    EXPECT_FALSE(f.corridor.OptimizeTopology(*f.query, f.filter));
    float start[3], end[3];
    // A refused link move must leave path and position untouched, hence the copy. The level has no
    // link at all.
    const std::vector<dtRef> before(f.corridor.path, f.corridor.path + f.corridor.count);
    EXPECT_FALSE(f.corridor.MoveOverOffMeshLink(12345, start, end, *f.query));
    EXPECT_EQ(std::vector<dtRef>(f.corridor.path, f.corridor.path + f.corridor.count), before);
    EXPECT_FLOAT_EQ(f.corridor.pos[0], 0.5f);

    f.corridor.SetCorridor(to, *f.query, nullptr, 0, true);
    EXPECT_TRUE(f.corridor.IsPartial());
    EXPECT_FALSE(f.corridor.IsValid());
}

TEST(PathCorridor, StaleWhenTheMeshChanged)
{
    CorridorFixture f("tile-size 4\nlink 0.5 0 0.5 3.5 0 3.5\n");
    const float pos[3] = {0.5f, 0, 0.5f};
    f.corridor.Reset(TestPolyAt(*f.query, 0.5f, 0, 0.5f), pos);
    EXPECT_FALSE(f.corridor.IsStale());
    f.mesh->setOffMeshLinkActive(f.mesh->getStoredOffMeshLinkRef(0, 0), 0);
    EXPECT_TRUE(f.corridor.IsStale());
    // Accepts the mesh as it is now; passing true makes the corridor stale without a change to the
    // mesh.
    f.corridor.MarkStale(false);
    EXPECT_FALSE(f.corridor.IsStale());
    f.corridor.MarkStale(true);
    EXPECT_TRUE(f.corridor.IsStale());
}
