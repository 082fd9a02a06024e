/*
 * Stores tiles in a fixed array of slots and finds them by cell or by packed reference. A slot
 * sits either on the free list or in a hash chain, and both are threaded through the same next
 * field, so it must leave one before it joins the other. Adding a tile validates its block, claims
 * a slot, points the slot's arrays into the block and links it with tiles in the same and the
 * eight surrounding cells; removal undoes this and changes the salt. The off-mesh accessors
 * resolve a reference first and then edit the block directly. init has to succeed before tiles are
 * added.
 */
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshTileValidation.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Size of the neighbour buffers below, and so the limit on how many tiles of one cell a linking
// pass handles.
constexpr int kMaxTilesPerCell = 32;

// Exact for powers of two only, which is why callers round up with bit_ceil first: 1024 gives 10,
// and 1 gives 0.
uint32_t Log2OfPowerOfTwo(uint32_t v)
{
    uint32_t bits = 0;
    while (v > 1)
    {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// Unsigned arithmetic lets negative cells wrap in a defined way. mask must be a power of two minus
// 1; with mask 7, cell (1, 0) lands in bucket 3 and (0, 1) in bucket 1. Different cells can share
// a bucket, so lookups still compare coordinates.
int ComputeTileHash(int x, int y, int mask)
{
    const uint32_t h1 = 0x8DA6B343u;
    const uint32_t h2 = 0xD8163841u;
    const uint32_t n = h1 * (uint32_t)x + h2 * (uint32_t)y;
    return (int)(n & (uint32_t)mask);
}

// Sides go round the cell in order, so the opposite one is always 4 further on: side 1 is (1, 1)
// and side 5 is (-1, -1). NavOppositeSide depends on this order.
const int kNeighbourDX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int kNeighbourDY[8] = {0, 1, 1, 1, 0, -1, -1, -1};
} // namespace

// The object is built in memory from navAlloc, so it must be released with destroyNavMesh and not
// with delete.
dtNavMesh* createNavMesh()
{
    void* memory = navAlloc(sizeof(dtNavMesh));
    if (memory == nullptr)
        return nullptr;
    return new (memory) dtNavMesh();
}

void destroyNavMesh(dtNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    mesh->~dtNavMesh();
    navFree(mesh);
}

dtNavMesh::dtNavMesh() = default;

dtNavMesh::~dtNavMesh()
{
    if (m_DynamicLinkTables != nullptr)
    {
        // init built these tables with placement new, so their destructors have to be called by
        // hand before the array is freed.
        for (int i = 0; i < m_MaxTiles; ++i)
        {
            dtDynamicLinkTable& table = m_DynamicLinkTables[i];
            navFree(table.polyFirstLink);
            table.links.release();
            table.connections.release();
            table.~dtDynamicLinkTable();
        }
        navFree(m_DynamicLinkTables);
    }
    if (m_Tiles != nullptr)
    {
        for (int i = 0; i < m_MaxTiles; ++i)
        {
            // Blocks added without the ownership flag still belong to the caller and are left
            // alone. Free slots have flags 0 and are passed over too.
            if ((m_Tiles[i].flags & kNavTileOwnsData) != 0)
                navFree(m_Tiles[i].data);
        }
    }
    navFree(m_Lookup);
    navFree(m_Tiles);
}

// The negated comparisons on the tile sizes also refuse NaN. A mesh that already has its slots
// refuses a second call, while one that ran out of memory can be tried again because its pointers
// are reset.
dtQueryStatus dtNavMesh::init(const dtNavMeshSetup& setup, int slotCount)
{
    // Cells of no width would put every point in one cell or none.
    if (slotCount <= 0 || m_Tiles != nullptr || !(setup.tileWidth > 0.0f) || !(setup.tileHeight > 0.0f) ||
        !std::isfinite(setup.tileWidth) || !std::isfinite(setup.tileHeight))
        return kNavStatusFailure | kNavStatusInvalidParam;
    std::memcpy(m_Origin, setup.origin, sizeof(m_Origin));
    m_TileWidth = setup.tileWidth;
    m_TileHeight = setup.tileHeight;
    m_MaxTiles = slotCount;
    // About one bucket for four slots, rounded up to a power of two so that the mask works: 100
    // slots give 32 buckets and mask 31. Fewer than 4 slots give a single bucket.
    m_LookupSize = (int32_t)std::bit_ceil((uint32_t)(slotCount / 4));
    m_LookupMask = m_LookupSize - 1;

    m_DynamicLinkTables =
        static_cast<dtDynamicLinkTable*>(navAlloc(sizeof(dtDynamicLinkTable) * (size_t)slotCount));
    m_Tiles = static_cast<dtMeshTile*>(navAlloc(sizeof(dtMeshTile) * (size_t)slotCount));
    m_Lookup = static_cast<dtMeshTile**>(navAlloc(sizeof(dtMeshTile*) * (size_t)m_LookupSize));
    // All three arrays or none: the destructor walks the tables and tiles whenever their pointers
    // are set, so a partial set must not remain.
    if (m_DynamicLinkTables == nullptr || m_Tiles == nullptr || m_Lookup == nullptr)
    {
        navFree(m_DynamicLinkTables);
        navFree(m_Tiles);
        navFree(m_Lookup);
        m_DynamicLinkTables = nullptr;
        m_Tiles = nullptr;
        m_Lookup = nullptr;
        m_MaxTiles = 0;
        return kNavStatusFailure | kNavStatusOutOfMemory;
    }
    for (int i = 0; i < slotCount; ++i)
        new (&m_DynamicLinkTables[i]) dtDynamicLinkTable();
    // Zeroed slots have a null header, which marks them as free.
    std::memset(m_Tiles, 0, sizeof(dtMeshTile) * (size_t)slotCount);
    std::memset(m_Lookup, 0, sizeof(dtMeshTile*) * (size_t)m_LookupSize);
    m_FreeList = nullptr;
    // Filling the list backwards leaves slot 0 at its head, so a fresh mesh hands out slots 0, 1,
    // 2 in turn. Salts start at 1 so that slot 0, polygon 0 does not encode to the null reference
    // 0.
    for (int i = slotCount - 1; i >= 0; --i)
    {
        m_Tiles[i].salt = 1;
        m_Tiles[i].next = m_FreeList;
        m_FreeList = &m_Tiles[i];
    }

    // Field widths come from the set-up limits, not from slotCount. 100 tiles round up to 128 and
    // take 7 bits, 1000 polygons round up to 1024 and take 10, which leaves 15 for the salt.
    m_TileBits = Log2OfPowerOfTwo(std::bit_ceil((uint32_t)(setup.maxTiles > 0 ? setup.maxTiles : 1)));
    m_PolyBits = Log2OfPowerOfTwo(std::bit_ceil((uint32_t)(setup.maxPolys > 0 ? setup.maxPolys : 1)));
    const int saltBits = 32 - (int)m_TileBits - (int)m_PolyBits;
    m_SaltBits = saltBits > 31 ? 31u : (uint32_t)(saltBits < 0 ? 0 : saltBits);
    // The tile and polygon fields may take at most 22 bits together. Fewer salt bits would make a
    // reused slot repeat its salt sooner, and old references would resolve again.
    if (saltBits < 10)
        return kNavStatusFailure | kNavStatusInvalidParam;
    return kNavStatusSuccess;
}

// Salt is on top, then slot, then polygon. With 7 tile and 10 polygon bits, salt 1, slot 3,
// polygon 5 becomes 131072 + 3072 + 5 = 134149. The parts are not masked, so an oversized index
// would spill into the slot field. The shift tests are there because shifting a 32-bit value by 32
// or more is undefined.
dtRef dtNavMesh::encodePolyId(uint32_t salt, uint32_t slot, uint32_t polyIndex) const
{
    const uint32_t tileShift = m_PolyBits;
    const uint32_t saltShift = m_PolyBits + m_TileBits;
    const uint32_t saltPart = saltShift >= 32 ? 0u : (salt << saltShift);
    const uint32_t slotPart = tileShift >= 32 ? 0u : (slot << tileShift);
    return saltPart | slotPart | polyIndex;
}

uint32_t dtNavMesh::decodePolyIdSalt(dtRef ref) const
{
    const uint32_t shift = m_PolyBits + m_TileBits;
    return shift >= 32 ? 0u : ((ref >> shift) & NavBitMask(m_SaltBits));
}

// Undoes encodePolyId: 134149 >> 10 is 131, and the low 7 bits of that are slot 3.
uint32_t dtNavMesh::decodePolyIdTile(dtRef ref) const
{
    return m_PolyBits >= 32 ? 0u : ((ref >> m_PolyBits) & NavBitMask(m_TileBits));
}

uint32_t dtNavMesh::decodePolyIdPoly(dtRef ref) const
{
    return ref & NavBitMask(m_PolyBits);
}

void dtNavMesh::raiseChangeCounter()
{
    ++m_ChangeCounter;
    if (m_ChangeCounter == 0)
        m_ChangeCounter = 1;
}

// The tile keeps pointers into data and writes to it, so the block must be writable and stay alive
// until the tile is removed.
dtQueryStatus dtNavMesh::AddNavMeshTile(uint8_t* data, int dataSize, int flags, dtRef lastRef, dtRef* outRef)
{
    // A negative size has to be refused before the cast below, which would turn it into a huge
    // one.
    if (m_Tiles == nullptr || dataSize < 0)
        return kNavStatusFailure | kNavStatusInvalidParam;
    const dtQueryStatus valid = ValidateNavTileData(data, (size_t)dataSize);
    if (NavStatusFailed(valid))
        return valid;
    dtTileHeader* header = reinterpret_cast<dtTileHeader*>(data);
    // A cell can hold several tiles, but one per layer; an equal x, y and layer is refused instead
    // of replaced.
    if (getTileAt(header->x, header->y, header->layer) != nullptr)
        return kNavStatusFailure;

    dtMeshTile* tile = nullptr;
    if (lastRef == 0)
    {
        if (m_FreeList == nullptr)
            return kNavStatusFailure | kNavStatusOutOfMemory;
        tile = m_FreeList;
        m_FreeList = tile->next;
        tile->next = nullptr;
    }
    else
    {
        const uint32_t slot = decodePolyIdTile(lastRef);
        if (slot >= (uint32_t)m_MaxTiles)
            return kNavStatusFailure | kNavStatusOutOfMemory;
        dtMeshTile* target = &m_Tiles[slot];
        dtMeshTile* previous = nullptr;
        dtMeshTile* cursor = m_FreeList;
        // The wanted slot may be anywhere in the free list, so it is searched for along with its
        // predecessor. An occupied slot is not on the list and ends as a failure with nothing
        // changed.
        while (cursor != nullptr && cursor != target)
        {
            previous = cursor;
            cursor = cursor->next;
        }
        if (cursor == nullptr)
            return kNavStatusFailure | kNavStatusOutOfMemory;
        if (previous == nullptr)
            m_FreeList = cursor->next;
        else
            previous->next = cursor->next;
        tile = target;
        // Taking over the old salt makes references handed out under lastRef's salt resolve again.
        tile->salt = decodePolyIdSalt(lastRef);
    }

    const int hash = ComputeTileHash(header->x, header->y, m_LookupMask);
    // next changes meaning here from free-list link to chain link, which is why the slot was
    // unhooked from the free list first.
    tile->next = m_Lookup[hash];
    m_Lookup[hash] = tile;

    // The array order must match the cursor steps in ValidateNavTileData; a change to one needs
    // the same change in the other.
    uint8_t* cursor = data + sizeof(dtTileHeader);
    tile->verts = reinterpret_cast<float*>(cursor);
    cursor += 12 * (size_t)header->vertCount;
    tile->polys = reinterpret_cast<dtTilePoly*>(cursor);
    cursor += sizeof(dtTilePoly) * (size_t)header->polyCount;
    tile->links = reinterpret_cast<dtTileLink*>(cursor);
    cursor += sizeof(dtTileLink) * (size_t)header->maxLinkCount;
    tile->detailMeshes = reinterpret_cast<dtDetailSubMesh*>(cursor);
    cursor += sizeof(dtDetailSubMesh) * (size_t)header->detailMeshCount;
    tile->detailVerts = reinterpret_cast<float*>(cursor);
    cursor += 12 * (size_t)header->detailVertCount;
    tile->detailTris = reinterpret_cast<dtDetailTri*>(cursor);
    cursor += sizeof(dtDetailTri) * (size_t)header->detailTriCount;
    tile->bvTree = header->bvNodeCount > 0 ? reinterpret_cast<dtBoundsNode*>(cursor) : nullptr;
    cursor += sizeof(dtBoundsNode) * (size_t)header->bvNodeCount;
    tile->offMeshCons = reinterpret_cast<dtStoredOffMeshLink*>(cursor);

    // Threads the link pool by index: 3 links become 0, 1, 2, end. This has to be done before
    // linking, which draws on the pool.
    tile->linksFreeList = header->maxLinkCount > 0 ? 0 : kNavNullLink;
    for (int i = 0; i < header->maxLinkCount; ++i)
        tile->links[i].next = i + 1 < header->maxLinkCount ? (uint32_t)(i + 1) : kNavNullLink;

    // Lookups pass over slots with a null header, so the tile becomes visible to them from here.
    tile->header = header;
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    linkInternalEdges(tile);
    linkOffMeshLinksInTile(tile);

    // Other layers of the same cell are linked with side -1. The new tile is already in the chain
    // and turns up in this list itself, hence the skip.
    dtMeshTile* neighbours[kMaxTilesPerCell];
    int count = getTilesAt(header->x, header->y, neighbours, kMaxTilesPerCell);
    for (int j = 0; j < count; ++j)
    {
        if (neighbours[j] == tile)
            continue;
        linkTileBorders(tile, neighbours[j], -1);
        linkTileBorders(neighbours[j], tile, -1);
        linkBorderOffMeshLinks(tile, neighbours[j], -1);
        linkBorderOffMeshLinks(neighbours[j], tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = getTilesBeside(header->x, header->y, side, neighbours, kMaxTilesPerCell);
        for (int j = 0; j < count; ++j)
        {
            linkTileBorders(tile, neighbours[j], side);
            // The neighbour sees the new tile from the other direction: a tile on side 2 links
            // back through side 6.
            linkTileBorders(neighbours[j], tile, NavOppositeSide(side));
            linkBorderOffMeshLinks(tile, neighbours[j], side);
            linkBorderOffMeshLinks(neighbours[j], tile, NavOppositeSide(side));
        }
    }

    if (outRef != nullptr)
        *outRef = getTileRef(tile);
    prepareDynamicLinkTable((int)(tile - m_Tiles), header->polyCount);
    ++m_TileCount;
    return kNavStatusSuccess;
}

// The salt test refuses references to an earlier occupant of the slot, and the header test refuses
// a slot that is free now.
dtQueryStatus dtNavMesh::removeTile(dtRef ref, uint8_t** outData, int* outSize)
{
    if (ref == 0 || m_Tiles == nullptr)
        return kNavStatusFailure | kNavStatusInvalidParam;
    const uint32_t slot = decodePolyIdTile(ref);
    const uint32_t salt = decodePolyIdSalt(ref);
    if (slot >= (uint32_t)m_MaxTiles)
        return kNavStatusFailure | kNavStatusInvalidParam;
    dtMeshTile* tile = &m_Tiles[slot];
    if (tile->salt != salt || tile->header == nullptr)
        return kNavStatusFailure | kNavStatusInvalidParam;

    // Done first, while the tile still has its header, its place in the chain and its neighbours.
    releaseDynamicLinkTable((int)slot);

    // The bucket comes from the header's coordinates, so the slot must leave the chain before the
    // header is cleared.
    const int hash = ComputeTileHash(tile->header->x, tile->header->y, m_LookupMask);
    dtMeshTile* previous = nullptr;
    dtMeshTile* cursor = m_Lookup[hash];
    while (cursor != nullptr)
    {
        if (cursor == tile)
        {
            if (previous != nullptr)
                previous->next = cursor->next;
            else
                m_Lookup[hash] = cursor->next;
            break;
        }
        previous = cursor;
        cursor = cursor->next;
    }

    // Only the neighbours' links towards this tile need removing; the tile's own links lie in its
    // block and go with it.
    dtMeshTile* neighbours[kMaxTilesPerCell];
    int count = getTilesAt(tile->header->x, tile->header->y, neighbours, kMaxTilesPerCell);
    for (int j = 0; j < count; ++j)
        if (neighbours[j] != tile)
            unlinkTileBorders(neighbours[j], tile);
    for (int side = 0; side < 8; ++side)
    {
        count = getTilesBeside(tile->header->x, tile->header->y, side, neighbours, kMaxTilesPerCell);
        for (int j = 0; j < count; ++j)
            unlinkTileBorders(neighbours[j], tile);
    }

    // The header points into this block, so the free has to come after the last read of the
    // coordinates above.
    if ((tile->flags & kNavTileOwnsData) != 0)
    {
        navFree(tile->data);
        if (outData != nullptr)
            *outData = nullptr;
        if (outSize != nullptr)
            *outSize = 0;
    }
    else
    {
        if (outData != nullptr)
            *outData = tile->data;
        if (outSize != nullptr)
            *outSize = tile->dataSize;
    }

    tile->header = nullptr;
    tile->flags = 0;
    tile->linksFreeList = 0;
    tile->polys = nullptr;
    tile->verts = nullptr;
    tile->links = nullptr;
    tile->detailMeshes = nullptr;
    tile->detailVerts = nullptr;
    tile->detailTris = nullptr;
    tile->bvTree = nullptr;
    tile->offMeshCons = nullptr;
    tile->data = nullptr;
    tile->dataSize = 0;

    // The new salt makes references to the removed tile fail. With 15 salt bits, 32767 wraps to 0
    // and is moved on to 1, so 0 is never used.
    tile->salt = (tile->salt + 1) & NavBitMask(m_SaltBits);
    if (tile->salt == 0)
        tile->salt = 1;

    // The slot goes to the head of the list, so the next add with lastRef 0 takes it again.
    tile->next = m_FreeList;
    m_FreeList = tile;
    --m_TileCount;
    return kNavStatusSuccess;
}

dtMeshTile* dtNavMesh::getTileAt(int x, int y, int layer) const
{
    if (m_Lookup == nullptr)
        return nullptr;
    for (dtMeshTile* tile = m_Lookup[ComputeTileHash(x, y, m_LookupMask)]; tile != nullptr; tile = tile->next)
    {
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y &&
            tile->header->layer == layer)
            return tile;
    }
    return nullptr;
}

// Returns how many tiles were stored, not how many exist: those beyond capacity are dropped
// without a sign. Recently added tiles come first, as adding puts them at the head of the chain.
int dtNavMesh::getTilesAt(int x, int y, dtMeshTile** tiles, int capacity) const
{
    if (m_Lookup == nullptr)
        return 0;
    int count = 0;
    for (dtMeshTile* tile = m_Lookup[ComputeTileHash(x, y, m_LookupMask)]; tile != nullptr; tile = tile->next)
    {
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && count < capacity)
            tiles[count++] = tile;
    }
    return count;
}

// A side outside 0 to 7 finds nothing. The cell limit checked in validation keeps the additions
// from overflowing for stored tiles.
int dtNavMesh::getTilesBeside(int x, int y, int side, dtMeshTile** tiles, int capacity) const
{
    if (side < 0 || side > 7)
        return 0;
    return getTilesAt(x + kNeighbourDX[side], y + kNeighbourDY[side], tiles, capacity);
}

dtRef dtNavMesh::getTileRef(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodePolyId(tile->salt, (uint32_t)(tile - m_Tiles), 0);
}

// The same value as the reference of the tile's polygon 0, so a polygon index can be added to it.
// tile must not be null.
dtRef dtNavMesh::getTileBaseRef(const dtMeshTile* tile) const
{
    return encodePolyId(tile->salt, (uint32_t)(tile - m_Tiles), 0);
}

// The header is not tested, so a reference carrying a free slot's current salt returns a tile
// whose header is null. Callers that read the header must check it.
const dtMeshTile* dtNavMesh::getTileOfRef(dtRef ref) const
{
    if (ref == 0 || m_Tiles == nullptr)
        return nullptr;
    const uint32_t slot = decodePolyIdTile(ref);
    if (slot >= (uint32_t)m_MaxTiles)
        return nullptr;
    const dtMeshTile* tile = &m_Tiles[slot];
    if (tile->salt != decodePolyIdSalt(ref))
        return nullptr;
    return tile;
}

// Writes the outputs on success only. The header test comes before the index test because the
// polygon count is read through it.
dtQueryStatus dtNavMesh::getTileAndPoly(dtRef ref, const dtMeshTile** tile, const dtTilePoly** poly) const
{
    if (ref == 0)
        return kNavStatusFailure;
    const uint32_t slot = decodePolyIdTile(ref);
    const uint32_t salt = decodePolyIdSalt(ref);
    const uint32_t index = decodePolyIdPoly(ref);
    if (m_Tiles == nullptr || slot >= (uint32_t)m_MaxTiles)
        return kNavStatusFailure | kNavStatusInvalidParam;
    const dtMeshTile* found = &m_Tiles[slot];
    if (found->salt != salt || found->header == nullptr || index >= (uint32_t)found->header->polyCount)
        return kNavStatusFailure | kNavStatusInvalidParam;
    *tile = found;
    *poly = &found->polys[index];
    return kNavStatusSuccess;
}

// For references already known to be valid: a stale one yields whatever now sits in the slot, and
// a free slot has null polys.
void dtNavMesh::getTileAndPolyUnchecked(dtRef ref, const dtMeshTile** tile, const dtTilePoly** poly) const
{
    const dtMeshTile* found = &m_Tiles[decodePolyIdTile(ref)];
    *tile = found;
    *poly = &found->polys[decodePolyIdPoly(ref)];
}

bool dtNavMesh::isValidRef(dtRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    return ref != 0 && !NavStatusFailed(getTileAndPoly(ref, &tile, &poly));
}

bool dtNavMesh::getStoredOffMeshLink(dtRef ref, const dtStoredOffMeshLink** link,
                                     const dtTilePoly** poly) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* found = nullptr;
    if (NavStatusFailed(getTileAndPoly(ref, &tile, &found)) ||
        found->GetType() != kNavPolyTypeOffMeshConnection)
        return false;
    // Connection polygons form one run starting at offMeshBase, in the order of the stored links:
    // with base 40, polygon 42 is link 2.
    const int index = (int)decodePolyIdPoly(ref) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount)
        return false;
    if (link != nullptr)
        *link = &tile->offMeshCons[index];
    if (poly != nullptr)
        *poly = found;
    return true;
}

dtQueryStatus dtNavMesh::setOffMeshLinkUserId(dtRef ref, uint32_t userId)
{
    const dtStoredOffMeshLink* link = nullptr;
    if (!getStoredOffMeshLink(ref, &link, nullptr))
        return kNavStatusFailure;
    // The lookup hands out const pointers, but the block itself is writable, so the id is changed
    // in place and stays with the tile's bytes.
    const_cast<dtStoredOffMeshLink*>(link)->userId = userId;
    return kNavStatusSuccess;
}

dtQueryStatus dtNavMesh::setOffMeshLinkActive(dtRef ref, int active)
{
    const dtTilePoly* poly = nullptr;
    if (!getStoredOffMeshLink(ref, nullptr, &poly))
        return kNavStatusFailure;
    dtTilePoly* editable = const_cast<dtTilePoly*>(poly);
    // Exactly 1 switches the connection on; other values switch it off. The flag is rebuilt from
    // the area, so area 3 gives 8, while an area of 32 or more gives 0 either way.
    editable->flags = active == 1 ? NavAreaFlag(poly->GetArea()) : 0u;
    raiseChangeCounter();
    return kNavStatusSuccess;
}

dtQueryStatus dtNavMesh::setOffMeshLinkCostOverride(dtRef ref, float cost)
{
    // Writing the test this way sends NaN to -1 along with the negative costs. A cost of 0 is kept
    // as a real override.
    const float stored = cost >= 0.0f ? cost : -1.0f;
    if (dtDynamicOffMeshLink* dynamic = findDynamicOffMeshLink(ref))
        dynamic->costOverride = stored;
    else
    {
        const dtStoredOffMeshLink* link = nullptr;
        if (!getStoredOffMeshLink(ref, &link, nullptr))
            return kNavStatusFailure;
        const_cast<dtStoredOffMeshLink*>(link)->costOverride = stored;
    }
    raiseChangeCounter();
    return kNavStatusSuccess;
}

// Run-time connections are tried first, as in setOffMeshLinkCostOverride. userId must not be null
// and is left untouched on failure.
dtQueryStatus dtNavMesh::getOffMeshLinkUserId(dtRef ref, uint32_t* userId) const
{
    if (const dtDynamicOffMeshLink* dynamic = getDynamicOffMeshLink(ref))
    {
        *userId = dynamic->userId;
        return kNavStatusSuccess;
    }
    const dtStoredOffMeshLink* link = nullptr;
    if (!getStoredOffMeshLink(ref, &link, nullptr))
        return kNavStatusFailure;
    *userId = link->userId;
    return kNavStatusSuccess;
}

int dtNavMesh::getStoredOffMeshLinkIndex(dtRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (!getStoredOffMeshLink(ref, nullptr, &poly))
        return -1;
    // Cannot be null here, since the call above accepted the same reference.
    tile = getTileOfRef(ref);
    return (int)decodePolyIdPoly(ref) - tile->header->offMeshBase;
}

// The reverse of getStoredOffMeshLinkIndex: index 2 with base 40 names polygon 42. The slot must
// hold a tile, as its header is read.
dtRef dtNavMesh::getStoredOffMeshLinkRef(int slot, int index) const
{
    const dtMeshTile& tile = m_Tiles[slot];
    return encodePolyId(tile.salt, (uint32_t)slot, (uint32_t)(index + tile.header->offMeshBase));
}
