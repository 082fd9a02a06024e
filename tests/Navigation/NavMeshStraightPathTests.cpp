/*
 * Turns corridors into straight paths and checks the corners, their flags and their references.
 * CorridorBetween runs a full search to get the polygon list, then Straighten hands that list to
 * buildStraightPath with a chosen capacity and guards the output buffers. The two steps are
 * separate, so a test can remove a tile or change vertices in between and see how the path copes
 * with a corridor that no longer matches the mesh.
 */
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

namespace
{
// The three vectors run in parallel: corner i has its point at points[i * 3], its flags at
// flags[i] and its polygon at refs[i].
struct StraightPath
{
    dtQueryStatus status = 0;
    std::vector<float> points;
    std::vector<uint8_t> flags;
    std::vector<dtRef> refs;
};

// Uses the default filter and drops the search status, so an unreachable end gives the partial
// corridor and a failure should show as an empty one. Tests that rely on the result check its size
// or contents.
std::vector<dtRef> CorridorBetween(dtNavMeshQuery& query, const float* a, const float* b)
{
    dtQueryFilter filter;
    const dtRef aRef = TestPolyAt(query, a[0], a[1], a[2]), bRef = TestPolyAt(query, b[0], b[1], b[2]);
    dtQueryStatus status = query.beginPathSearch(aRef, bRef, a, b, &filter);
    while (NavStatusInProgress(status))
        status = query.continuePathSearch(1000, nullptr);
    std::vector<dtRef> path(512);
    int count = 0;
    query.endPathSearch(path.data(), &count, 512);
    path.resize((size_t)count);
    return path;
}

// Returns the corners cut to the reported count. Each buffer has one entry more than the capacity
// passed on, filled with a marker value, so a write past the end fails the test without touching
// foreign memory.
StraightPath Straighten(const dtNavMeshQuery& query, const float* a, const float* b,
                        const std::vector<dtRef>& corridor, int capacity)
{
    StraightPath result;
    result.points.assign((size_t)capacity * 3 + 3, -99.0f); // one spare entry shows an overrun
    result.flags.assign((size_t)capacity + 1, 0xEE);
    result.refs.assign((size_t)capacity + 1, 0xDEAD);
    int count = 0;
    result.status = query.buildStraightPath(a, b, corridor.data(), (int)corridor.size(), result.points.data(),
                                            result.flags.data(), result.refs.data(), &count, capacity);
    // Index capacity is the spare entry. This must be read before the resize below, which can drop
    // it.
    EXPECT_EQ(result.flags[(size_t)capacity], 0xEE);
    EXPECT_EQ(result.points[(size_t)capacity * 3], -99.0f);
    result.points.resize((size_t)count * 3);
    result.flags.resize((size_t)count);
    result.refs.resize((size_t)count);
    return result;
}
} // namespace

TEST(NavMeshStraightPath, CornersGoRoundAWall)
{
    // A wall across x = 4 with a gap at the top.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\nhole 4 0 5 5.9\n");
    // The hole reaches z 5.9, yet the cell row up to z 6 goes with it, so the wall's top lies at
    // 6.
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float a[3] = {1.5f, 0, 0.5f}, b[3] = {7.5f, 0, 0.5f};
    const std::vector<dtRef> corridor = CorridorBetween(*query, a, b);
    const StraightPath path = Straighten(*query, a, b, corridor, 16);
    ASSERT_EQ(path.status, kNavStatusSuccess);
    const size_t count = path.flags.size();
    // Start, two wall corners and end are the least a path round the wall can have.
    ASSERT_GE(count, 4u);
    EXPECT_EQ(path.flags.front(), kStraightPathStart);
    EXPECT_EQ(path.flags.back(), kStraightPathEnd);
    EXPECT_EQ(path.refs.front(), corridor.front());
    // The end point has no polygon to lead into, so its reference is 0.
    EXPECT_EQ(path.refs.back(), 0u);
    // The wall's top corners (x 4 and 5 at z 6) are corners of the path, one after the other.
    bool foundWallTop = false;
    for (size_t i = 1; i + 2 < count; ++i)
        if (path.points[i * 3] == 4.0f && path.points[i * 3 + 2] == 6.0f && path.points[i * 3 + 3] == 5.0f &&
            path.points[i * 3 + 5] == 6.0f)
            foundWallTop = true;
    EXPECT_TRUE(foundWallTop);
    // Inner corners carry no flag; one would appear where a connection is entered, and this mesh
    // has none.
    for (size_t i = 1; i + 1 < count; ++i)
        EXPECT_EQ(path.flags[i], 0);
}

TEST(NavMeshStraightPath, OnePolygonAndEqualEnds)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float a[3] = {0.2f, 0, 0.2f}, b[3] = {0.8f, 0, 0.7f};
    const std::vector<dtRef> one = {TestPolyAt(*query, a[0], 0, a[2])};
    StraightPath path = Straighten(*query, a, b, one, 8);
    EXPECT_EQ(path.status, kNavStatusSuccess);
    // The start flag comes first and the end flag second, with no corner between them inside one
    // polygon.
    EXPECT_EQ(path.flags, (std::vector<uint8_t>{1, 2}));
    path = Straighten(*query, a, a, one, 8);
    // Equal ends collapse into one point that has the end flag and not the start flag, so a caller
    // cannot count on a start entry.
    EXPECT_EQ(path.flags, (std::vector<uint8_t>{2}));
}

TEST(NavMeshStraightPath, LostPolygonEndsWithThePointClampedToTheFirst)
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float a[3] = {3.5f, 0, 2.5f}, b[3] = {4.5f, 0, 2.5f};
    // The corridor is found while both tiles are loaded; its second polygon goes away with tile
    // (1, 0) below.
    const std::vector<dtRef> corridor = CorridorBetween(*query, a, b);
    ASSERT_EQ(corridor.size(), 2u);
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTileAt(1, 0, 0)), nullptr, nullptr),
              kNavStatusSuccess);
    const StraightPath path = Straighten(*query, a, b, corridor, 8);
    EXPECT_EQ(path.status, kNavStatusSuccess | kNavStatusPartialResult);
    ASSERT_EQ(path.flags.size(), 2u);
    // The missing end flag tells a caller that the last point is not the goal.
    EXPECT_EQ(path.flags[1], 0);
    EXPECT_EQ(path.refs[1], corridor[0]);
    // The tile border is at x = 4, so the end at x 4.5 is clamped to it.
    EXPECT_FLOAT_EQ(path.points[3], 4.0f); // on the first polygon's border towards the end
}

TEST(NavMeshStraightPath, CornerAtAnOffMeshConnection)
{
    // The hole cuts the mesh between z 3 and 5, so the connection is the one way from a to b.
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\nhole 0 3 8 5\nlink 4.5 0 2.5 4.5 0 5.5\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float a[3] = {0.5f, 0, 0.5f}, b[3] = {7.5f, 0, 7.5f};
    const std::vector<dtRef> corridor = CorridorBetween(*query, a, b);
    const dtRef link = mesh->getStoredOffMeshLinkRef(0, 0);
    // The connection takes a place of its own in the corridor, like a polygon.
    ASSERT_NE(std::find(corridor.begin(), corridor.end(), link), corridor.end());
    const StraightPath path = Straighten(*query, a, b, corridor, 8);
    ASSERT_EQ(path.status, kNavStatusSuccess);
    auto at = std::find(path.flags.begin(), path.flags.end(), (uint8_t)kStraightPathOffMeshConnection);
    ASSERT_NE(at, path.flags.end());
    const size_t index = (size_t)(at - path.flags.begin());
    EXPECT_EQ(path.refs[index], link);
    // The corner is the end of the connection where it is entered, z 2.5, and not the landing at z
    // 5.5.
    EXPECT_FLOAT_EQ(path.points[index * 3 + 0], 4.5f);
    EXPECT_FLOAT_EQ(path.points[index * 3 + 2], 2.5f);
}

TEST(NavMeshStraightPath, SmallBuffersAreNeverOverrun)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\nhole 4 0 5 5.9\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float a[3] = {1.5f, 0, 0.5f}, b[3] = {7.5f, 0, 0.5f};
    const std::vector<dtRef> corridor = CorridorBetween(*query, a, b);
    // With room for 64 corners the path is not cut, so this is its true length.
    const int full = (int)Straighten(*query, a, b, corridor, 64).flags.size();
    ASSERT_GT(full, 3);
    EXPECT_EQ(Straighten(*query, a, b, corridor, 0).status, kNavStatusFailure | kNavStatusInvalidParam);
    for (int capacity = 1; capacity <= full + 1; ++capacity)
    {
        SCOPED_TRACE(capacity);
        const StraightPath path = Straighten(*query, a, b, corridor, capacity);
        // The bit is also set when the path fits exactly, because the buffer is full then. With 4
        // corners, capacities 1 to 4 report it and 5 does not.
        EXPECT_EQ(path.status, kNavStatusSuccess | (capacity <= full ? kNavStatusBufferTooSmall : 0));
        // A cut path keeps the first corners in order, up to the capacity.
        EXPECT_EQ((int)path.flags.size(), std::min(capacity, full));
        EXPECT_EQ(path.flags[0], kStraightPathStart);
    }
    // A corridor whose first reference is 0 is refused, unlike one that loses a later polygon.
    const std::vector<dtRef> none = {0};
    EXPECT_EQ(Straighten(*query, a, b, none, 4).status, kNavStatusFailure | kNavStatusInvalidParam);
}

// A corner that is not a number never equals itself, so the funnel cannot tell that its apex
// stands still; the path stops there as a partial result instead of looping. Loading refuses
// such vertices; this reaches the funnel by changing a loaded tile.
TEST(NavMeshStraightPath, ACornerThatIsNotANumberStopsThePath)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\nhole 4 0 5 5.9\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float a[3] = {1.5f, 0, 0.5f}, b[3] = {7.5f, 0, 0.5f};
    // The search runs before the vertices are changed, so the corridor itself is sound.
    const std::vector<dtRef> corridor = CorridorBetween(*query, a, b);
    ASSERT_GT(corridor.size(), 2u);
    const dtMeshTile* tile = mesh->getTile(0);
    // Neighbouring polygons share the wall's top corners, so every vertex at (4, 6) in x and z is
    // changed. The tile pointer is const, but the vertex array it points to can be written.
    for (int v = 0; v < tile->header->vertCount; ++v)
        if (tile->verts[v * 3] == 4.0f && tile->verts[v * 3 + 2] == 6.0f)
            tile->verts[v * 3 + 2] = std::nanf("");
    const StraightPath path = Straighten(*query, a, b, corridor, 16);
    // Stopping early still counts as a success; the partial bit is the sign of it.
    EXPECT_TRUE(NavStatusSucceeded(path.status));
    EXPECT_TRUE((path.status & kNavStatusPartialResult) != 0);
}
