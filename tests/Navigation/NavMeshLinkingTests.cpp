/*
 * Covers the links made when baked tiles join a mesh: between bordering tiles, between off-mesh
 * connections and the ground, and inside a tile whose link area runs out. Two further tests query
 * one tile with a box. Meshes come from text, or from hand-built quads where a border needs an
 * exact position or height; TestPolyLinks then reads a polygon's links, and BorderLinks keeps
 * those that leave the tile.
 */
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

namespace
{
// Edge values for AddTestQuad: the external flag together with the side the edge faces, 0 for +x
// and 4 for -x, the same numbers that a link's side carries.
constexpr uint16_t kEast = kNavExternalLink | 0;
constexpr uint16_t kWest = kNavExternalLink | 4;

// Counts process calls and polygons.
class CountingCallback : public dtQueryCallback
{
  public:
    void process(const dtMeshTile*, const dtRef*, const dtTilePoly* const*, int count) override
    {
        batches.push_back(count);
    }
    std::vector<int> batches;
};

std::vector<dtTileLink> BorderLinks(const dtMeshTile* tile, int poly)
{
    std::vector<dtTileLink> border;
    for (const dtTileLink& link : TestPolyLinks(tile, poly))
        if (link.side != kNavSideInside)
            border.push_back(link);
    return border;
}
} // namespace

TEST(NavMeshLinking, PartlyOverlappingBordersLinkTheSharedPartBothWays)
{
    NavTileSource west = MakeTestTile(0, 0, 4);
    // The four values belong to the quad's edges in order: the third, index 2, is the +x edge and
    // the first is the -x edge.
    AddTestQuad(west, 0, 0, 4, 4, 0, {0, 0, kEast, 0});
    NavTileSource east = MakeTestTile(1, 0, 4);
    AddTestQuad(east, 4, 1, 8, 3, 0, {kWest, 0, 0, 0});
    NavMeshPtr mesh = LoadTestTiles({west, east}, 4);

    // The west quad's +x edge runs from z = 4 down to z = 0: z 3..1 is a quarter to three quarters.
    std::vector<dtTileLink> westLinks = BorderLinks(mesh->getTileAt(0, 0, 0), 0);
    ASSERT_EQ(westLinks.size(), 1u);
    EXPECT_EQ(westLinks[0].side, 0);
    EXPECT_EQ(westLinks[0].edge, 2);
    // A quarter of 255 is 63.75 and three quarters are 191.25, both cut to whole numbers. The east
    // quad's shorter edge is covered in full, hence 0 to 255 there.
    EXPECT_EQ(westLinks[0].bmin, 63);
    EXPECT_EQ(westLinks[0].bmax, 191);
    std::vector<dtTileLink> eastLinks = BorderLinks(mesh->getTileAt(1, 0, 0), 0);
    ASSERT_EQ(eastLinks.size(), 1u);
    EXPECT_EQ(eastLinks[0].side, 4);
    EXPECT_EQ(eastLinks[0].bmin, 0);
    EXPECT_EQ(eastLinks[0].bmax, 255);
}

TEST(NavMeshLinking, BordersApartOrAtDifferentHeightsStayUnlinked)
{
    // The rows bracket two limits: a gap in x of 0.005 is bridged and 0.02 is not, a height step
    // of 0.7 is bridged and 0.9 is not.
    struct Row
    {
        const char* name;
        float eastX;
        float eastY;
        size_t links;
    } rows[] = {{"meeting", 4.0f, 0.0f, 1},
                {"0.005 apart", 4.005f, 0.0f, 1},
                {"0.02 apart", 4.02f, 0.0f, 0},
                {"a climbable step", 4.0f, 0.7f, 1},
                {"higher than twice the climb", 4.0f, 0.9f, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        NavTileSource west = MakeTestTile(0, 0, 4);
        AddTestQuad(west, 0, 0, 4, 4, 0, {0, 0, kEast, 0});
        NavTileSource east = MakeTestTile(1, 0, 4);
        AddTestQuad(east, row.eastX, 0, 8, 4, row.eastY, {kWest, 0, 0, 0});
        NavMeshPtr mesh = LoadTestTiles({west, east}, 4);
        EXPECT_EQ(BorderLinks(mesh->getTileAt(0, 0, 0), 0).size(), row.links);
    }
}

TEST(NavMeshLinking, OneWayConnectionInsideItsTile)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nlink 0.5 0 0.5 3.5 0 3.5 oneway\n");
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    // A baked connection is itself a polygon of the tile. offMeshBase is the index of the first
    // one, so joined with the tile's base reference it names the connection.
    const int connection = tile->header->offMeshBase;
    const dtRef base = mesh->getTileBaseRef(tile);
    const int startCell = 0, endCell = 15; // cells (0, 0) and (3, 3)

    std::vector<dtTileLink> own = TestPolyLinks(tile, connection);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].ref, base | endCell);
    EXPECT_EQ(own[0].edge, 1);
    EXPECT_EQ(own[1].ref, base | startCell);
    EXPECT_EQ(own[1].edge, 0);
    auto linksTo = [&](int poly, dtRef ref)
    {
        int count = 0;
        for (const dtTileLink& link : TestPolyLinks(tile, poly))
            count += link.ref == ref ? 1 : 0;
        return count;
    };
    EXPECT_EQ(linksTo(startCell, base | (dtRef)connection), 1);
    EXPECT_EQ(linksTo(endCell, base | (dtRef)connection), 0);
    // The connection's vertices moved onto the ground.
    const float* start = &tile->verts[tile->polys[connection].verts[0] * 3];
    EXPECT_FLOAT_EQ(start[0], 0.5f);
    EXPECT_FLOAT_EQ(start[1], 0.0f);
}

TEST(NavMeshLinking, ConnectionEndOffTheGroundStaysUnlinked)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nhole 2 2 4 4\nlink 0.5 0 0.5 3.5 0 3.5 radius 0.3\n");
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    const int connection = tile->header->offMeshBase;
    std::vector<dtTileLink> own = TestPolyLinks(tile, connection);
    // The hole removes the end's cell, and the nearest ground, at x 2 or z 2, is 1.5 away, well
    // beyond the radius of 0.3. Only the start is linked, and the end vertex keeps its place.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].edge, 0);
    const float* end = &tile->verts[tile->polys[connection].verts[1] * 3];
    EXPECT_FLOAT_EQ(end[0], 3.5f);
    EXPECT_FLOAT_EQ(end[2], 3.5f);
}

TEST(NavMeshLinking, TileWithoutFreeLinksSilentlyLacksTheRest)
{
    NavMeshDescription description;
    std::string error;
    ASSERT_TRUE(ParseNavMeshDescription("tile-size 3\nbvtree off\n", description, error));
    NavTileSource tile = BuildNavMeshTiles(description)[0];
    tile.extraLinks = -(9 * 4 * 4) + 5; // a link area of 5 for 12 inner links
    NavMeshPtr mesh = LoadTestTiles({tile}, 3);
    const dtMeshTile* loaded = mesh->getTileAt(0, 0, 0);
    int linked = 0;
    for (int i = 0; i < loaded->header->polyCount; ++i)
        linked += (int)TestPolyLinks(loaded, i).size();
    // Linking uses up the five and then stops without failing the load; the free list ends up
    // empty.
    EXPECT_EQ(linked, 5);
    EXPECT_EQ(loaded->linksFreeList, kNavNullLink);
}

TEST(NavMeshLinking, NearestPolygonInTileOverEmptyBoxIsNone)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\nhole 1 1 3 3\n");
    const float center[3] = {2, 0, 2}, extents[3] = {0.3f, 1, 0.3f};
    // Filled with 9 so that the zeros below must have been written by the call.
    float nearest[3] = {9, 9, 9};
    EXPECT_EQ(mesh->findNearestPolyInTile(mesh->getTileAt(0, 0, 0), center, extents, nearest), 0u);
    EXPECT_EQ(nearest[0], 0.0f);
    EXPECT_EQ(nearest[1], 0.0f);
    EXPECT_EQ(nearest[2], 0.0f);
}

TEST(NavMeshLinking, VisitReportsPolygonsInBatchesOf32)
{
    // Finding the polygons with the tree and without it must give the same batches. The box is
    // larger than the tile, so all 70 are reported: 32 + 32 + 6.
    for (const char* tree : {"on", "off"})
    {
        SCOPED_TRACE(tree);
        // 81 cells, 11 of them removed: 70 polygons.
        NavMeshPtr mesh = LoadTestNavMesh(std::string("tile-size 9\nhole 0 0 11 0.9\nbvtree ") + tree + "\n" +
                                          "hole 0 1 1.9 1.9\n");
        const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
        ASSERT_EQ(tile->header->polyCount, 70);
        CountingCallback callback;
        const float center[3] = {4.5f, 0, 4.5f}, extents[3] = {10, 1, 10};
        mesh->visitPolysInTile(tile, center, extents, callback);
        EXPECT_EQ(callback.batches, (std::vector<int>{32, 32, 6}));
    }
}
