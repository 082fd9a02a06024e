/*
 * Loads, adds, removes and restores mesh tiles, and feeds the loader damaged bytes. Most cases
 * build a sound tile set from text, patch a copy in place through the offset helpers, then load it
 * into a new mesh and check the status together with the tile count. The helpers follow the byte
 * layout: a set header, then for each tile a record header and its bytes, where the tile header is
 * followed by vertices, polygons and further sections sized by its counts. A change of that layout
 * has to be made in them too.
 */
#include "Runtime/Navigation/Core/NavMeshTileValidation.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
const char* const kTwoByTwoGrid = "tiles 2 2\ntile-size 4\n";

// The offset of record i's tile bytes in a tile set.
size_t TileOffsetInSet(const std::vector<uint8_t>& set, int record)
{
    // Records have different sizes, so the walk has to add up each data size before the wanted
    // one. For record 0 the result is just the two headers.
    size_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < record; ++i)
    {
        dtTileSetRecordHeader header;
        // Copying the header avoids reading it through a cast pointer at an offset that may not be
        // aligned.
        std::memcpy(&header, set.data() + offset, sizeof(header));
        offset += sizeof(header) + (size_t)header.dataSize;
    }
    return offset + sizeof(dtTileSetRecordHeader);
}

// The pointer leads into the vector's own storage, so a patch through it changes the set, and a
// resize of the set can make it invalid.
dtTileHeader* TileHeaderInSet(std::vector<uint8_t>& set, int record)
{
    return reinterpret_cast<dtTileHeader*>(set.data() + TileOffsetInSet(set, record));
}

// The polygons follow the vertices, which take 12 bytes each, three floats. The vertex count is
// read from the header, so this has to be called before a patch spoils that count.
dtTilePoly* TilePolysInSet(std::vector<uint8_t>& set, int record)
{
    dtTileHeader* header = TileHeaderInSet(set, record);
    return reinterpret_cast<dtTilePoly*>(reinterpret_cast<uint8_t*>(header) + sizeof(dtTileHeader) +
                                         12 * (size_t)header->vertCount);
}

// A copy of one tile's bytes of a set, for adding by hand.
std::vector<uint8_t> TileBytesOfSet(const std::vector<uint8_t>& set, int record)
{
    // The offset is that of the tile bytes; stepping back by one record header reaches the size
    // that belongs to them.
    const size_t offset = TileOffsetInSet(set, record);
    dtTileSetRecordHeader header;
    std::memcpy(&header, set.data() + offset - sizeof(header), sizeof(header));
    return std::vector<uint8_t>(set.begin() + (long)offset, set.begin() + (long)offset + header.dataSize);
}
} // namespace

TEST(NavMeshTiles, GridLoadsWithEveryTileAndLinksAcrossBorders)
{
    NavMeshPtr mesh = LoadTestNavMesh(kTwoByTwoGrid);
    EXPECT_EQ(mesh->getTileCount(), 4);
    EXPECT_EQ(mesh->getMaxTiles(), 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_NE(mesh->getTileAt(x, y, 0), nullptr);
    // A cell beside the grid gives null and not an error.
    EXPECT_EQ(mesh->getTileAt(2, 0, 0), nullptr);

    // The cell at the +x border of tile (0, 0) links into tile (1, 0).
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    const dtMeshTile* east = mesh->getTileAt(1, 0, 0);
    bool crossesBorder = false;
    // Walks the link list of each polygon up to the end marker. Side 0 is the +x border, and the
    // target's tile is compared as well, because the side alone does not show where the link
    // leads.
    for (int i = 0; i < tile->header->polyCount; ++i)
        for (uint32_t l = tile->polys[i].firstLink; l != kNavNullLink; l = tile->links[l].next)
            if (tile->links[l].side == 0 && mesh->getTileOfRef(tile->links[l].ref) == east)
                crossesBorder = true;
    EXPECT_TRUE(crossesBorder);
}

TEST(NavMeshTiles, EmptyTileSetLoadsWithoutTiles)
{
    dtNavMeshSetup setup = {};
    setup.tileWidth = setup.tileHeight = 1;
    setup.maxTiles = 1;
    setup.maxPolys = 1;
    // A set header without records is a valid set.
    const std::vector<uint8_t> set = WriteNavTileSet(setup, {});
    NavMeshPtr mesh(createNavMesh());
    EXPECT_EQ(mesh->LoadNavMeshTileSet(set.data(), set.size()), kNavStatusSuccess);
    EXPECT_EQ(mesh->getTileCount(), 0);
}

TEST(NavMeshTiles, HeaderChecksRefuseForeignData)
{
    // Each row patches one field and names the status it must lead to. The patches capture
    // nothing, so they convert to plain function pointers.
    struct Row
    {
        const char* name;
        void (*patch)(std::vector<uint8_t>& set);
        dtQueryStatus status;
    } rows[] = {
        {"tile version 12", [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->version = 12; },
         kNavStatusFailure | kNavStatusWrongVersion},
        {"tile magic bytes reversed",
         [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->magic = 0x56414E44u; },
         kNavStatusFailure | kNavStatusWrongMagic},
        {"set magic", [](std::vector<uint8_t>& set) { set[0] ^= 0xFF; },
         kNavStatusFailure | kNavStatusWrongMagic},
        {"set version", [](std::vector<uint8_t>& set) { set[4] = 2; },
         kNavStatusFailure | kNavStatusWrongVersion},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Every row starts from a fresh default set, so patches do not add up.
        std::vector<uint8_t> set = TileSetFromText("");
        row.patch(set);
        NavMeshPtr mesh(createNavMesh());
        EXPECT_EQ(mesh->LoadNavMeshTileSet(set.data(), set.size()), row.status);
        // A refused set must not leave a tile behind.
        EXPECT_EQ(mesh->getTileCount(), 0);
    }
}

TEST(NavMeshTiles, AddRefusesADuplicateCellAndAnUnknownSlot)
{
    const std::vector<uint8_t> set = TileSetFromText(kTwoByTwoGrid);
    NavMeshPtr mesh = LoadTestNavMesh(set);
    // These are the bytes of the tile at cell (0, 0), which the loaded mesh already holds. With
    // flags 0 the vector stays their owner, so they can be offered to a second mesh below.
    std::vector<uint8_t> again = TileBytesOfSet(set, 0);
    EXPECT_EQ(mesh->AddNavMeshTile(again.data(), (int)again.size(), 0, 0, nullptr), kNavStatusFailure);

    // A saved reference naming slot 5 of a four-slot mesh.
    NavMeshPtr other(createNavMesh());
    dtNavMeshSetup setup = {};
    setup.tileWidth = setup.tileHeight = 4;
    // Room for 8 tiles in the setup lets a reference encode slot 5, while the 4 passed to init is
    // the number of slots the mesh really has.
    setup.maxTiles = 8;
    setup.maxPolys = 64;
    ASSERT_EQ(other->init(setup, 4), kNavStatusSuccess);
    // The arguments are salt 1, slot 5 and polygon 0.
    const dtRef slotFive = other->encodePolyId(1, 5, 0);
    // The tile itself is sound and its cell is free here. The slot it asks for does not exist,
    // which is reported as out of memory.
    EXPECT_EQ(other->AddNavMeshTile(again.data(), (int)again.size(), 0, slotFive, nullptr),
              kNavStatusFailure | kNavStatusOutOfMemory);
    EXPECT_EQ(other->getTileCount(), 0);
}

TEST(NavMeshTiles, InitNeedsTenSaltBits)
{
    // The width comes last and has a default, so the rows about salt bits can leave it out.
    struct Row
    {
        const char* name;
        int maxTiles, maxPolys;
        dtQueryStatus status;
        float tileWidth = 1.0f;
    } rows[] = {{"ten salt bits", 1 << 12, 1 << 10, kNavStatusSuccess},
                {"tiles of no width", 4, 4, kNavStatusFailure | kNavStatusInvalidParam, 0.0f},
                {"tiles of no number", 4, 4, kNavStatusFailure | kNavStatusInvalidParam, std::nanf("")},
                {"nine salt bits", 1 << 12, 1 << 11, kNavStatusFailure | kNavStatusInvalidParam},
                {"no bits left", 1 << 20, 1 << 14, kNavStatusFailure | kNavStatusInvalidParam}};
    for (const Row& row : rows)
    {
        // A reference has 32 bits for salt, tile and polygon. 12 tile bits and 10 polygon bits
        // leave 10 for the salt; one more polygon bit leaves 9, which is refused, and 20 + 14 bits
        // already exceed 32.
        SCOPED_TRACE(row.name);
        NavMeshPtr mesh(createNavMesh());
        dtNavMeshSetup setup = {};
        setup.tileWidth = row.tileWidth;
        setup.tileHeight = 1;
        setup.maxTiles = row.maxTiles;
        setup.maxPolys = row.maxPolys;
        EXPECT_EQ(mesh->init(setup, 2), row.status);
    }
}

TEST(NavMeshTiles, RemovedTileReferencesStopResolvingAndTheSaltWrapsToOne)
{
    NavMeshDescription description;
    std::string error;
    ASSERT_TRUE(ParseNavMeshDescription("tile-size 2\n", description, error));
    // The vector owns the tile's bytes for the whole test, and the mesh works on them in place, so
    // it must outlive the mesh's use of them.
    std::vector<uint8_t> tile = WriteNavTile(BuildNavMeshTiles(description)[0]);
    dtNavMeshSetup setup = NavMeshSetupOf(description);
    setup.maxTiles = 1 << 12;
    setup.maxPolys = 1 << 10; // 10 salt bits
    NavMeshPtr mesh(createNavMesh());
    ASSERT_EQ(mesh->init(setup, 1), kNavStatusSuccess);
    ASSERT_EQ(mesh->getSaltBits(), 10u);

    dtRef ref = 0;
    ASSERT_EQ(mesh->AddNavMeshTile(tile.data(), (int)tile.size(), 0, 0, &ref), kNavStatusSuccess);
    // Kept to show first that the reference goes stale and, at the end, that the same value comes
    // round again.
    const dtRef firstRef = ref;
    // The salt runs from 1 to 1023. The first removal makes it 2 and the 1022nd makes it 1023. The
    // 1023rd would give 0 in ten bits and gives 1 instead.
    const int removals = (1 << 10) - 1;
    for (int i = 1; i <= removals; ++i)
    {
        uint8_t* data = nullptr;
        int size = 0;
        ASSERT_EQ(mesh->removeTile(ref, &data, &size), kNavStatusSuccess);
        ASSERT_EQ(data, tile.data()); // not owned: handed back
        ASSERT_EQ(size, (int)tile.size());
        // A salt of 0 could make the reference to slot 0 and polygon 0 equal to 0, the value for
        // no polygon.
        ASSERT_NE(mesh->getTile(0)->salt, 0u);
        // The stale reference is tried while the slot is empty; neither a lookup nor a second
        // removal may accept it.
        if (i == 1)
        {
            const dtMeshTile* found = nullptr;
            const dtTilePoly* poly = nullptr;
            EXPECT_EQ(mesh->getTileAndPoly(firstRef, &found, &poly),
                      kNavStatusFailure | kNavStatusInvalidParam);
            EXPECT_EQ(mesh->removeTile(firstRef, nullptr, nullptr),
                      kNavStatusFailure | kNavStatusInvalidParam);
        }
        // The same bytes go back in, into slot 0 again, and ref takes the new salt for the next
        // round.
        ASSERT_EQ(mesh->AddNavMeshTile(tile.data(), (int)tile.size(), 0, 0, &ref), kNavStatusSuccess);
    }
    EXPECT_EQ(mesh->getTile(0)->salt, 1u);
    // After 1023 removals the salt is back at its first value, so a reference is unique only
    // within that many reuses of its slot.
    EXPECT_EQ(ref, firstRef);
}

TEST(NavMeshTiles, RestoreChecksTheSlotAndPutsTheTileBackUnderANewSalt)
{
    std::vector<uint8_t> set = TileSetFromText(kTwoByTwoGrid);
    NavMeshPtr mesh = LoadTestNavMesh(set);
    // Taken before the restore, since restoring changes the slot's salt.
    const dtRef before = mesh->getTileRef(mesh->getTile(2));

    // The slot is occupied, so the restore has to take the old tile out first; the count stays at
    // 4.
    EXPECT_EQ(mesh->RestoreNavMeshTile(set.data(), set.size(), 2), kNavStatusSuccess);
    EXPECT_EQ(mesh->getTileCount(), 4);
    EXPECT_NE(mesh->getTile(2)->header, nullptr);
    EXPECT_FALSE(mesh->isValidRef(before));
    // The new reference differs in its salt but still names slot 2.
    EXPECT_EQ(mesh->decodePolyIdTile(mesh->getTileRef(mesh->getTile(2))), 2u);

    // Out of range: refused before anything is touched.
    for (int slot : {-1, 4, 1000})
    {
        SCOPED_TRACE(slot);
        // Slots -1 and 4 are the nearest values outside the range 0 to 3, and the unchanged count
        // shows that no tile was lost.
        EXPECT_EQ(mesh->RestoreNavMeshTile(set.data(), set.size(), slot), kNavStatusFailure);
        EXPECT_EQ(mesh->getTileCount(), 4);
    }

    // An empty record: the tile is removed and the restore fails.
    dtTileSetRecordHeader* record = reinterpret_cast<dtTileSetRecordHeader*>(
        set.data() + TileOffsetInSet(set, 1) - sizeof(dtTileSetRecordHeader));
    // A tile reference of 0 marks a record as empty.
    record->tileRef = 0;
    // The order matters to a caller: the old tile is gone although the call fails, so the count
    // drops to 3.
    EXPECT_EQ(mesh->RestoreNavMeshTile(set.data(), set.size(), 1), kNavStatusFailure);
    EXPECT_EQ(mesh->getTile(1)->header, nullptr);
    EXPECT_EQ(mesh->getTileCount(), 3);

    // A slot that is empty already still gets its own tile back, not the head of the free list.
    record->tileRef = NavTileSetRef(NavMeshSetupOf(NavMeshDescription()), 1);
    uint8_t* unused = nullptr;
    // Emptying slot 3 after slot 1 gives the mesh two free slots, the later one being the likelier
    // pick for a plain add.
    ASSERT_EQ(mesh->removeTile(mesh->getTileRef(mesh->getTile(3)), &unused, nullptr), kNavStatusSuccess);
    EXPECT_EQ(mesh->RestoreNavMeshTile(set.data(), set.size(), 1), kNavStatusSuccess);
    EXPECT_NE(mesh->getTile(1)->header, nullptr);
    // Slot 3 staying empty shows that the restore chose its slot by number.
    EXPECT_EQ(mesh->getTile(3)->header, nullptr);
}

TEST(NavMeshTiles, ChangeCounterSkipsZero)
{
    NavMeshPtr mesh = LoadTestNavMesh("link 0.5 0 0.5 6.5 0 6.5\n");
    // Loading leaves the counter at 1.
    EXPECT_EQ(mesh->getChangeCounter(), 1u);
    const dtRef link = mesh->getStoredOffMeshLinkRef(0, 0);
    // One more change would carry the counter to 0, so it goes on at 1.
    mesh->setChangeCounter(0xFFFFFFFFu);
    EXPECT_EQ(mesh->setOffMeshLinkActive(link, 0), kNavStatusSuccess);
    EXPECT_EQ(mesh->getChangeCounter(), 1u);
    // Each successful change to a connection adds one, the cost override as well as the active
    // state.
    EXPECT_EQ(mesh->setOffMeshLinkCostOverride(link, 4.0f), kNavStatusSuccess);
    EXPECT_EQ(mesh->getChangeCounter(), 2u);
}

TEST(NavMeshTiles, StoredOffMeshAccessors)
{
    NavMeshPtr mesh = LoadTestNavMesh("link 0.5 0 0.5 6.5 0 6.5 area 2\n");
    const dtRef link = mesh->getStoredOffMeshLinkRef(0, 0);
    EXPECT_EQ(mesh->getStoredOffMeshLinkIndex(link), 0);
    // A tile's own reference names its polygon 0, which is ground, so there is no connection index
    // for it.
    EXPECT_EQ(mesh->getStoredOffMeshLinkIndex(mesh->getTileRef(mesh->getTile(0))), -1);
    EXPECT_EQ(mesh->setOffMeshLinkUserId(link, 77), kNavStatusSuccess);
    uint32_t userId = 0;
    EXPECT_EQ(mesh->getOffMeshLinkUserId(link, &userId), kNavStatusSuccess);
    EXPECT_EQ(userId, 77u);
    const dtStoredOffMeshLink* stored = nullptr;
    const dtTilePoly* poly = nullptr;
    // The pointers lead to the mesh's own data, so later changes can be read through them without
    // another lookup.
    ASSERT_TRUE(mesh->getStoredOffMeshLink(link, &stored, &poly));
    EXPECT_EQ(mesh->setOffMeshLinkActive(link, 0), kNavStatusSuccess);
    // Switching a connection off clears its polygon's flags, so a filter that asks for flags
    // passes it by.
    EXPECT_EQ(poly->flags, 0u);
    EXPECT_EQ(mesh->setOffMeshLinkActive(link, 1), kNavStatusSuccess);
    // Switching it on again derives the flag from the area: area 2 gives 1 << 2.
    EXPECT_EQ(poly->flags, 1u << 2);
    EXPECT_EQ(mesh->setOffMeshLinkCostOverride(link, -3.0f), kNavStatusSuccess);
    // Negative overrides are stored as -1, whatever their size.
    EXPECT_EQ(stored->costOverride, -1.0f);
    // Setters refuse a ground polygon with the plain failure bit.
    EXPECT_EQ(mesh->setOffMeshLinkUserId(mesh->getTileRef(mesh->getTile(0)), 1), kNavStatusFailure);
}

// Corrupt or truncated tile data is refused, row by row, without reading outside the bytes.
TEST(NavMeshTiles, CorruptTilesAreRefused)
{
    // The patch gets the whole set, so a row can damage the set header, a record header, the tile
    // or the length of the data.
    struct Row
    {
        const char* name;
        void (*patch)(std::vector<uint8_t>& set);
    } rows[] = {
        {"tile shorter than its counts",
         [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->detailTriCount += 1000; }},
        {"negative count", [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->vertCount = -1; }},
        {"vertex index outside the tile",
         [](std::vector<uint8_t>& set) { TilePolysInSet(set, 0)[0].verts[2] = 999; }},
        {"seven vertices", [](std::vector<uint8_t>& set) { TilePolysInSet(set, 0)[0].vertCount = 7; }},
        {"one vertex", [](std::vector<uint8_t>& set) { TilePolysInSet(set, 0)[1].vertCount = 1; }},
        {"neighbour past the polygons",
         [](std::vector<uint8_t>& set) { TilePolysInSet(set, 0)[0].neis[1] = 0x7000; }},
        {"huge polygon count", [](std::vector<uint8_t>& set)
         { TileHeaderInSet(set, 0)->polyCount = std::numeric_limits<int32_t>::max(); }},
        {"tile cell far outside",
         [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->x = std::numeric_limits<int32_t>::max(); }},
        {"vertex not a number",
         [](std::vector<uint8_t>& set)
         {
             // One header past the tile header is the first vertex, and 4 bytes further is its y.
             // The copy by memcpy needs no alignment.
             float nan = std::nanf("");
             std::memcpy(reinterpret_cast<uint8_t*>(TileHeaderInSet(set, 0) + 1) + 4, &nan, sizeof nan);
         }},
        {"bv quantisation not finite",
         [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->bvQuantFactor = std::nanf(""); }},
        {"bv quantisation too fine",
         [](std::vector<uint8_t>& set) { TileHeaderInSet(set, 0)->bvQuantFactor = 1e6f; }},
        {"set claims more records",
         [](std::vector<uint8_t>& set) { reinterpret_cast<dtTileSetHeader*>(set.data())->numTiles = 5000; }},
        {"record longer than the set",
         [](std::vector<uint8_t>& set)
         {
             auto* record = reinterpret_cast<dtTileSetRecordHeader*>(set.data() + sizeof(dtTileSetHeader));
             // The first record now claims 64 bytes more than follow it in this set of one tile.
             record->dataSize += 64;
         }},
        {"record of negative size",
         [](std::vector<uint8_t>& set)
         {
             auto* record = reinterpret_cast<dtTileSetRecordHeader*>(set.data() + sizeof(dtTileSetHeader));
             record->dataSize = -8;
         }},
        {"set cut inside its header", [](std::vector<uint8_t>& set) { set.resize(30); }},
        {"record cut inside the tile header",
         [](std::vector<uint8_t>& set)
         {
             auto* record = reinterpret_cast<dtTileSetRecordHeader*>(set.data() + sizeof(dtTileSetHeader));
             // The record size and the set's length are cut to agree, so the record itself fits
             // its set and the check of the tile header has to catch this one.
             record->dataSize = 60;
             set.resize(sizeof(dtTileSetHeader) + sizeof(dtTileSetRecordHeader) + 60);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A small tile with one connection, built anew for each row so that one patch cannot hide
        // another.
        std::vector<uint8_t> set = TileSetFromText("tile-size 4\nlink 0.5 0 0.5 3.5 0 3.5\n");
        row.patch(set);
        NavMeshPtr mesh(createNavMesh());
        // Just the failure is checked, since the rows break different layers and need not share
        // their detail bits.
        EXPECT_TRUE(NavStatusFailed(mesh->LoadNavMeshTileSet(set.data(), set.size())));
        EXPECT_EQ(mesh->getTileCount(), 0);
    }
}

TEST(NavMeshTiles, CorruptDetailBoundsTreeAndOffMeshRecordsAreRefused)
{
    // Sections past the polygons, reached through the counts.
    auto sectionOf = [](std::vector<uint8_t>& set, int section) -> uint8_t*
    {
        // Finds a section by adding up the sizes before it: vertices, polygons, links, detail
        // meshes, detail vertices, detail triangles, bounds nodes, connections. The counts must
        // still be sound when this runs.
        dtTileHeader* h = TileHeaderInSet(set, 0);
        uint8_t* p = reinterpret_cast<uint8_t*>(h) + sizeof(dtTileHeader) + 12 * (size_t)h->vertCount +
                     sizeof(dtTilePoly) * (size_t)h->polyCount + sizeof(dtTileLink) * (size_t)h->maxLinkCount;
        if (section == 0)
            return p; // detail meshes
        // Detail meshes and detail vertices are skipped in one step; no row here patches the
        // vertices.
        p += sizeof(dtDetailSubMesh) * (size_t)h->detailMeshCount + 12 * (size_t)h->detailVertCount;
        if (section == 1)
            return p; // detail triangles
        p += sizeof(dtDetailTri) * (size_t)h->detailTriCount;
        if (section == 2)
            return p; // bv nodes
        return p + sizeof(dtBoundsNode) * (size_t)h->bvNodeCount;
    };
    // These patches get a pointer to the start of their section, not the set. They leave the
    // counts alone and damage values inside the records, so the size checks pass and the checks of
    // the contents must refuse them.
    struct Row
    {
        const char* name;
        int section;
        void (*patch)(uint8_t* section);
    } rows[] = {
        {"detail triangles past the array", 0,
         [](uint8_t* p) { reinterpret_cast<dtDetailSubMesh*>(p)->triCount = 900; }},
        {"detail vertex past the sub-mesh", 1,
         [](uint8_t* p) { reinterpret_cast<dtDetailTri*>(p)->v[1] = 9; }},
        {"bv leaf past the polygons", 2, [](uint8_t* p) { reinterpret_cast<dtBoundsNode*>(p)[1].i = 500; }},
        {"bv subtree past the nodes", 2,
         [](uint8_t* p) { reinterpret_cast<dtBoundsNode*>(p)[0].i = -100000; }},
        {"off-mesh polygon past the polygons", 3,
         [](uint8_t* p) { reinterpret_cast<dtStoredOffMeshLink*>(p)->poly = 700; }},
        {"off-mesh polygon of the ground", 3,
         [](uint8_t* p) { reinterpret_cast<dtStoredOffMeshLink*>(p)->poly = 0; }},
        {"off-mesh end not finite", 3,
         [](uint8_t* p) { reinterpret_cast<dtStoredOffMeshLink*>(p)->pos[4] = INFINITY; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> set = TileSetFromText("tile-size 4\nlink 0.5 0 0.5 3.5 0 3.5\n");
        row.patch(sectionOf(set, row.section));
        NavMeshPtr mesh(createNavMesh());
        // Unlike the table above, each row here must give the invalid-parameter bit as well.
        EXPECT_EQ(mesh->LoadNavMeshTileSet(set.data(), set.size()),
                  kNavStatusFailure | kNavStatusInvalidParam);
        EXPECT_EQ(mesh->getTileCount(), 0);
    }
}

// Height-mesh tiles carry detail vertices of their own; one that is not a number is refused.
TEST(NavMeshTiles, DetailVerticesThatAreNotNumbersAreRefused)
{
    std::vector<uint8_t> set = TileSetFromText("tile-size 4\nheightmesh on\n");
    dtTileHeader* h = TileHeaderInSet(set, 0);
    // With no detail vertices the patch below would land in the next section and test something
    // else.
    ASSERT_GT(h->detailVertCount, 0);
    uint8_t* detailVerts = reinterpret_cast<uint8_t*>(h) + sizeof(dtTileHeader) + 12 * (size_t)h->vertCount +
                           sizeof(dtTilePoly) * (size_t)h->polyCount +
                           sizeof(dtTileLink) * (size_t)h->maxLinkCount +
                           sizeof(dtDetailSubMesh) * (size_t)h->detailMeshCount;
    // The unpatched set has to load first; otherwise the refusal below could have another cause.
    NavMeshPtr sound(createNavMesh());
    EXPECT_FALSE(NavStatusFailed(sound->LoadNavMeshTileSet(set.data(), set.size())));
    const float nan = std::nanf("");
    // Offset 4 is the y of the first detail vertex.
    std::memcpy(detailVerts + 4, &nan, sizeof nan);
    NavMeshPtr mesh(createNavMesh());
    EXPECT_EQ(mesh->LoadNavMeshTileSet(set.data(), set.size()), kNavStatusFailure | kNavStatusInvalidParam);
    EXPECT_EQ(mesh->getTileCount(), 0);
}

TEST(NavMeshTiles, DescriptionsOutsideTheirLimitsAreRefused)
{
    // The limit is on the number of tiles: 64 by 64, 4096, is accepted and 64 by 65, 4160, is not.
    // A cell size of 0.001 makes 1000 cells in a tile of size 1. That message has no line number,
    // as it concerns two statements together.
    struct Row
    {
        const char* text;
        const char* error; // null: accepted
    } rows[] = {
        {"tiles 64 64\n", nullptr},
        {"tiles 64 65\n", "line 1: malformed 'tiles'"},
        // The product of these overflowed the bound's check.
        {"tiles 65536 65536\n", "line 1: malformed 'tiles'"},
        {"tiles 2147483647 2\n", "line 1: malformed 'tiles'"},
        {"tiles 0 5\n", "line 1: malformed 'tiles'"},
        {"tile-size 0\n", "line 1: malformed 'tile-size'"},
        {"tile-size 1\ncell-size 0.001\n", "the tile size must be 1 to 64 cells"},
        {"tilez 1 1\n", "line 1: unknown statement 'tilez'"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        NavMeshDescription description;
        std::string error;
        // Streaming the error shows why a description was refused when it should have been
        // accepted.
        EXPECT_EQ(ParseNavMeshDescription(row.text, description, error), row.error == nullptr) << error;
        if (row.error != nullptr)
        {
            // The whole text is compared, line number included, so a change of wording in the
            // parser has to be made here too.
            EXPECT_EQ(error, row.error);
        }
    }
}
