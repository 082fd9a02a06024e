/*
 * Covers off-mesh connections added to a loaded mesh at run time: the links an add creates, how
 * removing a connection, a tile or everything takes them away, and which input is refused. The
 * tests load a small mesh from text, add with addDynamicOffMeshLink and read the outcome back
 * through the connection's record, the link lists and the change counter. A returned reference of
 * 0 means that the add was refused.
 */
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

namespace
{
struct RunTimeLinks
{
    std::vector<dtTileLink> own;   // the connection's links
    std::vector<dtTileLink> start; // the start polygon's links to the connection
    std::vector<dtTileLink> end;   // the end polygon's links to the connection
};

// Walks three lists: the connection's own, taken whole, then those of the start and the end
// polygon, filtered down to links that lead to the connection. Each polygon's list is read through
// that polygon's own tile, because the two ends may lie in different tiles.
RunTimeLinks LinksOf(const dtNavMesh& mesh, dtRef connection, dtRef startPoly, dtRef endPoly)
{
    RunTimeLinks links;
    const dtMeshTile* tile = mesh.getTileOfRef(connection);
    for (const dtTileLink* l = mesh.getFirstDynamicLink(tile, connection); l;
         l = mesh.getNextDynamicLink(tile, l))
        links.own.push_back(*l);
    auto collect = [&](dtRef poly, std::vector<dtTileLink>& out)
    {
        const dtMeshTile* polyTile = mesh.getTileOfRef(poly);
        for (const dtTileLink* l = mesh.getFirstDynamicLink(polyTile, poly); l;
             l = mesh.getNextDynamicLink(polyTile, l))
            if (l->ref == connection)
                out.push_back(*l);
    };
    collect(startPoly, links.start);
    collect(endPoly, links.end);
    return links;
}
} // namespace

TEST(NavMeshDynamicLinks, ConnectionsInsideTheStartTile)
{
    for (int bidirectional : {0, 1})
    {
        SCOPED_TRACE(bidirectional);
        NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
        NavMeshQueryPtr query = MakeTestQuery(*mesh);
        const float start[3] = {0.5f, 0, 0.5f}, end[3] = {3.5f, 0, 3.5f};
        const uint32_t counter = mesh->getChangeCounter();
        const dtRef connection = mesh->addDynamicOffMeshLink(start, end, 42, bidirectional, 3);
        ASSERT_NE(connection, 0u);
        EXPECT_EQ(mesh->getChangeCounter(), counter + 1);
        const dtDynamicOffMeshLink* record = mesh->getDynamicOffMeshLink(connection);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->side, kNavSideInside);
        EXPECT_EQ(record->polyFlags, 1u << 3);
        EXPECT_EQ(record->rad, 0.5f);
        uint32_t userId = 0;
        EXPECT_EQ(mesh->getOffMeshLinkUserId(connection, &userId), kNavStatusSuccess);
        EXPECT_EQ(userId, 42u);

        const RunTimeLinks links =
            LinksOf(*mesh, connection, TestPolyAt(*query, 0.5f, 0, 0.5f), TestPolyAt(*query, 3.5f, 0, 3.5f));
        // The connection leads to both end polygons in either mode, and the start polygon leads
        // into it; only the way back in from the end depends on the direction. One-way gives 2, 1
        // and 0 links, two-way gives 2, 1 and 1.
        EXPECT_EQ(links.own.size(), 2u);
        EXPECT_EQ(links.start.size(), 1u);
        ASSERT_EQ(links.end.size(), (size_t)bidirectional);
        if (bidirectional)
        {
            EXPECT_EQ(links.end[0].side, kNavSideInside);
            EXPECT_EQ(links.end[0].edge, 1);
        }
    }
}

TEST(NavMeshDynamicLinks, ConnectionIntoTheNextTileAndItsRemoval)
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    // The tiles meet at x = 4, so the points lie half a unit to either side of the border.
    const float start[3] = {3.5f, 0, 2}, end[3] = {4.5f, 0, 2};
    const dtRef connection = mesh->addDynamicOffMeshLink(start, end, 1, 1, 0);
    ASSERT_NE(connection, 0u);
    EXPECT_EQ(mesh->getDynamicOffMeshLink(connection)->side, 0);
    const dtRef endPoly = TestPolyAt(*query, 4.5f, 0, 2);
    RunTimeLinks links = LinksOf(*mesh, connection, TestPolyAt(*query, 3.5f, 0, 2), endPoly);
    ASSERT_EQ(links.end.size(), 1u);
    // Seen from the end polygon the connection lies on the opposite side: the record says 0 for
    // +x, the link back says 4 for -x.
    EXPECT_EQ(links.end[0].side, 4);

    // Removing the start tile's +x neighbour takes the fourth link with it.
    const dtMeshTile* eastTile = mesh->getTileAt(1, 0, 0);
    // Decoded while the tile is still loaded; after the removal the slot number is what leads to
    // the emptied tile.
    const int eastSlot = (int)mesh->decodePolyIdTile(mesh->getTileRef(eastTile));
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(eastTile), nullptr, nullptr), kNavStatusSuccess);
    EXPECT_EQ(mesh->getTile(eastSlot)->header, nullptr);
    // The left side runs first, so isPolyLinkedToConnection is called here with a reference into
    // the removed tile.
    EXPECT_TRUE(mesh->isPolyLinkedToConnection(endPoly, connection) == false || !mesh->isValidRef(endPoly));
}

TEST(NavMeshDynamicLinks, RemovingTheStartTileUnlinksTheFarEnd)
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float start[3] = {3.5f, 0, 2}, end[3] = {4.5f, 0, 2};
    // Both connections start in tile (0, 0) and end in tile (1, 0), but only the two-way one puts
    // a link on the end polygon. That link is checked to exist before the removal, otherwise
    // finding none afterwards would prove nothing.
    const dtRef oneWay = mesh->addDynamicOffMeshLink(start, end, 1, 0, 0);
    const dtRef twoWay = mesh->addDynamicOffMeshLink(start, end, 2, 1, 0);
    ASSERT_NE(oneWay, 0u);
    ASSERT_NE(twoWay, 0u);
    const dtRef endPoly = TestPolyAt(*query, 4.5f, 0, 2);
    const dtMeshTile* eastTile = mesh->getTileOfRef(endPoly);
    ASSERT_NE(mesh->getFirstDynamicLink(eastTile, endPoly), nullptr);

    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTileAt(0, 0, 0)), nullptr, nullptr),
              kNavStatusSuccess);
    // The far end stays, but nothing leads from it to the dropped connections any more.
    ASSERT_TRUE(mesh->isValidRef(endPoly));
    EXPECT_EQ(mesh->getFirstDynamicLink(eastTile, endPoly), nullptr);
    EXPECT_EQ(mesh->getDynamicOffMeshLink(twoWay), nullptr);
}

TEST(NavMeshDynamicLinks, EndsOffTheGroundAreRefused)
{
    // Walkable ground covers x 0 to 8 and z 0 to 4, less the hole from x 6 to 8. The end (7, 0, 2)
    // is therefore inside a tile but over no polygon.
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 4\nhole 6 0 8 4\n");
    // One point of each pair is bad and the other lies on the ground, so a refusal can only come
    // from the end the name speaks of.
    struct Row
    {
        const char* name;
        float start[3];
        float end[3];
    } rows[] = {{"start too far sideways", {-0.6f, 0, 2}, {3, 0, 2}},
                {"start too high", {1, 0.5f, 2}, {3, 0, 2}},
                {"end too low", {1, 0, 2}, {3, -0.5f, 2}},
                {"end over a hole", {1, 0, 2}, {7, 0, 2}},
                {"end in no tile", {1, 0, 2}, {1, 0, 9}},
                {"start in no tile", {-3, 0, 2}, {1, 0, 2}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const uint32_t counter = mesh->getChangeCounter();
        EXPECT_EQ(mesh->addDynamicOffMeshLink(row.start, row.end, 0, 1, 0), 0u);
        EXPECT_EQ(mesh->getChangeCounter(), counter);
    }
}

TEST(NavMeshDynamicLinks, FifthConnectionGrowsTheRecordPool)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
    std::vector<dtRef> refs;
    for (int i = 0; i < 5; ++i)
    {
        const float start[3] = {0.5f + 0.1f * (float)i, 0, 0.5f}, end[3] = {3.5f, 0, 3.5f};
        refs.push_back(mesh->addDynamicOffMeshLink(start, end, (uint32_t)i, 0, 0));
        ASSERT_NE(refs.back(), 0u);
    }
    int slot = 0, index = 0;
    ASSERT_TRUE(mesh->decodeDynamicLinkRef(refs[4], &slot, &index));
    EXPECT_EQ(index, 4);
    // Growing must carry the earlier records over in place: a lost or reordered one would show up
    // here as a wrong id.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mesh->getDynamicOffMeshLink(refs[i])->userId, (uint32_t)i);
}

TEST(NavMeshDynamicLinks, RemovalIsCheckedAndHappensOnce)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const dtRef startPoly = TestPolyAt(*query, 0.5f, 0, 0.5f);
    const float start[3] = {0.5f, 0, 0.5f}, end[3] = {3.5f, 0, 3.5f};
    const dtRef first = mesh->addDynamicOffMeshLink(start, end, 1, 1, 0);
    ASSERT_NE(first, 0u);
    mesh->removeDynamicOffMeshLink(first);
    EXPECT_FALSE(mesh->isPolyLinkedToConnection(startPoly, first));

    // The freed record goes to the next connection; the stale reference must not take it away.
    const dtRef second = mesh->addDynamicOffMeshLink(start, end, 2, 1, 0);
    // The freed record is used again at once and yields the same reference value, so first and
    // second now name one slot.
    ASSERT_EQ(second, first);
    const float elsewhere[3] = {1.5f, 0, 0.5f};
    const dtRef third = mesh->addDynamicOffMeshLink(elsewhere, end, 3, 1, 0);
    ASSERT_NE(third, 0u);
    mesh->removeDynamicOffMeshLink(second);
    const uint32_t counter = mesh->getChangeCounter();
    mesh->removeDynamicOffMeshLink(second);
    EXPECT_EQ(mesh->getChangeCounter(), counter);
    EXPECT_TRUE(mesh->isPolyLinkedToConnection(TestPolyAt(*query, 1.5f, 0, 0.5f), third));
    // Had the repeated removal put the record on the free list a second time, the next two adds
    // would both receive it; one add alone could not show that.
    const dtRef fourth = mesh->addDynamicOffMeshLink(start, end, 4, 1, 0);
    const dtRef fifth = mesh->addDynamicOffMeshLink(start, end, 5, 1, 0);
    EXPECT_NE(fourth, fifth); // no record handed out twice
    EXPECT_EQ(mesh->getDynamicOffMeshLink(third)->userId, 3u);

    // References that name no connection change nothing.
    mesh->removeDynamicOffMeshLink(0);
    mesh->removeDynamicOffMeshLink(startPoly);
    mesh->removeDynamicOffMeshLink(mesh->encodePolyId(1, 0, 999));
    EXPECT_EQ(mesh->getDynamicOffMeshLink(third)->userId, 3u);
}

TEST(NavMeshDynamicLinks, ClearDropsEveryConnectionWithoutRaisingTheCounter)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float start[3] = {0.5f, 0, 0.5f}, end[3] = {3.5f, 0, 3.5f};
    const dtRef connection = mesh->addDynamicOffMeshLink(start, end, 1, 1, 0);
    const uint32_t counter = mesh->getChangeCounter();
    mesh->clearDynamicOffMeshLinks();
    EXPECT_EQ(mesh->getChangeCounter(), counter);
    EXPECT_FALSE(mesh->isPolyLinkedToConnection(TestPolyAt(*query, 0.5f, 0, 0.5f), connection));
    // The tile outlives its connections, so the old reference still leads to it, but the
    // connection's own list is empty.
    EXPECT_EQ(mesh->getFirstDynamicLink(mesh->getTileOfRef(connection), connection), nullptr);
}

// A connection's area is a byte, but only 32 areas have flags and costs: an area beyond them is
// never walkable and costs as much as anything unknown, rather than shift past the flag word or
// read past the cost table.
TEST(NavMeshDynamicLinks, AreasBeyondTheCostTableAreNeverWalkable)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 4\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float start[3] = {0.5f, 0, 0.5f}, end[3] = {3.5f, 0, 3.5f};
    const dtQueryFilter filter;
    // Area 31 is the last with a flag bit, 32 the first without, and 200 lies far beyond. Without
    // a bit the flag word is 0, which leaves a filter nothing to match, and the cost is the
    // largest finite float.
    struct Row
    {
        uint8_t area;
        uint32_t flags;
        bool passes;
        float cost;
    } rows[] = {{31, 1u << 31, true, 1.0f}, {32, 0, false, 3.4028235e38f}, {200, 0, false, 3.4028235e38f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.area);
        const dtRef connection = mesh->addDynamicOffMeshLink(start, end, 7, 1, row.area);
        ASSERT_NE(connection, 0u);
        EXPECT_EQ(mesh->getDynamicOffMeshLink(connection)->polyFlags, row.flags);
        EXPECT_EQ(query->passFilter(connection, &filter), row.passes);
        EXPECT_EQ(query->getCostMultiplier(&filter, connection), row.cost);
        mesh->removeDynamicOffMeshLink(connection);
    }
}
