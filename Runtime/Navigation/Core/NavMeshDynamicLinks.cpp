// Run-time off-mesh connections of dtNavMesh: the per-slot tables, adding and removing
// connections, and the lookups the searches use.
#include "Runtime/Navigation/Core/NavMeshDynamicLinks.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cmath>

namespace
{
// Size of the stack arrays handed to getTilesBeside, and so the most tiles looked at beside one
// tile on one side.
constexpr int kDynamicLinkMaxTilesPerCell = 32;

// The two record types mark the end of a chain differently, kNavNullLink in one and -1 in the
// other; these overloads let dtIndexPool work with -1 for both. They must stay above the pool's
// templates, whose unqualified calls find them only by the lookup made where the templates are
// defined.
int32_t GetPoolNext(const dtTileLink& link)
{
    return link.next == kNavNullLink ? -1 : (int32_t)link.next;
}
void SetPoolNext(dtTileLink& link, int32_t next)
{
    link.next = next < 0 ? kNavNullLink : (uint32_t)next;
}
int32_t GetPoolNext(const dtDynamicOffMeshLink& link)
{
    return link.next;
}
void SetPoolNext(dtDynamicOffMeshLink& link, int32_t next)
{
    link.next = next;
}

// Unlinks from a list every link the predicate picks, returning them to the pool.
template <class Predicate>
void UnlinkDynamicLinks(dtIndexPool<dtTileLink>& pool, uint32_t& head, Predicate picks)
{
    // The last link that was kept. It moves on only past kept links, so a run of picked links is
    // cut out by rewriting one and the same next field.
    uint32_t previous = kNavNullLink;
    uint32_t index = head;
    while (index != kNavNullLink)
    {
        dtTileLink* link = pool.at((int32_t)index);
        if (link == nullptr)
        {
            // A head or next that leaves the pool ends the list.
            if (previous == kNavNullLink)
                head = kNavNullLink;
            else
                pool.at((int32_t)previous)->next = kNavNullLink;
            return;
        }
        // Read before the link is given back, because give overwrites next with the head of the
        // free list.
        const uint32_t next = link->next;
        if (picks(*link))
        {
            if (previous == kNavNullLink)
                head = next;
            else
                pool.at((int32_t)previous)->next = next;
            pool.give((int32_t)index);
        }
        else
            previous = index;
        index = next;
    }
}

// Pushes a run-time link at the head of a list; nothing when the pool cannot give one.
void PushDynamicLink(dtIndexPool<dtTileLink>& pool, uint32_t& head, dtRef ref, uint8_t edge, uint8_t side)
{
    // Taking an entry can grow the pool and move its storage, so the record is addressed only
    // afterwards. The head passed in must live outside the pool, as the polygon heads and the
    // connection's local head do.
    const int32_t index = pool.takePoolEntry();
    if (index < 0)
        return;
    dtTileLink& link = pool.storage[index];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = 0;
    link.bmax = 0;
    link.next = head;
    head = (uint32_t)index;
}
} // namespace

// Pops the head of the free list. An exhausted pool grows first, from 0 to 4 records, then 8, 16
// and so on. Pointers into storage taken before this call may dangle after it, while indices stay
// good.
template <class T> int32_t dtIndexPool<T>::takePoolEntry()
{
    if (freeHead == -1 && !grow(capacity == 0 ? 4 : capacity * 2))
        return -1;
    const int32_t index = freeHead;
    freeHead = GetPoolNext(storage[index]);
    SetPoolNext(storage[index], 0);
    return index;
}

// The caller must have unlinked the entry from its list already, since its next field now belongs
// to the free list. The entry given last is the first to be taken again.
template <class T> void dtIndexPool<T>::give(int32_t index)
{
    SetPoolNext(storage[index], freeHead);
    freeHead = index;
}

// Frees every record at once without looking at who still uses it, so the caller must also reset
// each head that points into the pool. Only the next fields change; the other fields keep their
// old contents.
template <class T> void dtIndexPool<T>::resetPool()
{
    if (capacity == 0)
        return;
    for (int32_t i = 0; i < capacity; ++i)
        SetPoolNext(storage[i], i + 1 < capacity ? i + 1 : -1);
    freeHead = 0;
}

// Appends records and chains just the new ones: growing from 4 to 8 links 4, 5, 6, 7 and sets
// freeHead to 4. The old freeHead is overwritten, so the free list must be empty here, as it is
// when takePoolEntry calls.
template <class T> bool dtIndexPool<T>::grow(int32_t n)
{
    if (n <= capacity)
        return true;
    // The result goes to a separate variable because a failed reallocation leaves the old block
    // alive, and the pool must go on using it.
    T* grown = static_cast<T*>(navRealloc(storage, sizeof(T) * (size_t)n));
    if (grown == nullptr)
        return false;
    storage = grown;
    for (int32_t i = capacity; i < n; ++i)
    {
        // The reallocated tail is raw memory, so each new record gets its default values before it
        // is chained.
        storage[i] = T{};
        SetPoolNext(storage[i], i + 1 < n ? i + 1 : -1);
    }
    freeHead = capacity;
    capacity = n;
    return true;
}

template <class T> void dtIndexPool<T>::release()
{
    navFree(storage);
    storage = nullptr;
    capacity = 0;
    freeHead = -1;
}

// The member bodies are visible only here, so the pool exists just for the types instantiated
// below. Another record type needs a line here and its own GetPoolNext and SetPoolNext.
template struct dtIndexPool<dtTileLink>;
template struct dtIndexPool<dtDynamicOffMeshLink>;

namespace
{
// Drops every connection of a table: a dropped record keeps no links, so a stale reference to
// it leads nowhere.
void DropDynamicConnections(dtDynamicLinkTable& table)
{
    // All links return to the pool, those hanging from ground polygons included, so callers must
    // set the polyFirstLink heads to kNavNullLink as well. Otherwise a head would walk into
    // records on the free list.
    table.links.resetPool();
    table.connections.resetPool();
    for (int32_t i = 0; i < table.connections.capacity; ++i)
        table.connections.storage[i].firstLink = -1;
    table.activeHead = -1;
}
} // namespace

// The slot is the tile's position in m_Tiles, so the tile must be an element of this mesh's array.
// A null tile gives a null table, which lets callers test the table alone before they read the
// tile.
dtDynamicLinkTable* dtNavMesh::getDynamicLinkTable(const dtMeshTile* tile) const
{
    if (m_DynamicLinkTables == nullptr || tile == nullptr)
        return nullptr;
    return &m_DynamicLinkTables[tile - m_Tiles];
}

// Gives a slot one empty list head per ground polygon and starts it without connections. The
// storage of both pools is kept for the next tile in the slot, so only the heads are allocated
// anew.
void dtNavMesh::prepareDynamicLinkTable(int slot, int polyCount)
{
    dtDynamicLinkTable& table = m_DynamicLinkTables[slot];
    navFree(table.polyFirstLink);
    table.polyFirstLink =
        polyCount > 0 ? static_cast<uint32_t*>(navAlloc(sizeof(uint32_t) * (size_t)polyCount)) : nullptr;
    // Without heads the tile simply takes no run-time links.
    table.polyCount = table.polyFirstLink != nullptr ? polyCount : 0;
    for (int i = 0; i < table.polyCount; ++i)
        table.polyFirstLink[i] = kNavNullLink;
    DropDynamicConnections(table);
}

// Needs the tile's header still in place, since its cell coordinates find the neighbours. A
// two-way connection leaving this tile across a side put a link into the neighbour's table, marked
// with the opposite side; those links go first, or the neighbour's polygons would still lead to
// this slot's connections.
void dtNavMesh::releaseDynamicLinkTable(int slot)
{
    const dtMeshTile& tile = m_Tiles[slot];
    dtMeshTile* neighbours[kDynamicLinkMaxTilesPerCell];
    for (int side = 0; side < 8; ++side)
    {
        const int count =
            getTilesBeside(tile.header->x, tile.header->y, side, neighbours, kDynamicLinkMaxTilesPerCell);
        for (int i = 0; i < count; ++i)
            unlinkDynamicLinksOnSide((int)(neighbours[i] - m_Tiles), NavOppositeSide(side));
    }
    dtDynamicLinkTable& table = m_DynamicLinkTables[slot];
    table.polyCount = 0;
    navFree(table.polyFirstLink);
    table.polyFirstLink = nullptr;
    table.activeHead = -1;
}

void dtNavMesh::unlinkDynamicLinksOnSide(int slot, int side)
{
    if (m_DynamicLinkTables == nullptr || slot < 0 || slot >= m_MaxTiles)
        return;
    dtDynamicLinkTable& table = m_DynamicLinkTables[slot];
    for (int i = 0; i < table.polyCount; ++i)
        UnlinkDynamicLinks(table.links, table.polyFirstLink[i],
                           [side](const dtTileLink& link) { return link.side == (uint8_t)side; });
}

// Takes a connection out of one ground polygon's list. The polygon may lie in another tile than
// the connection, so the table comes from the polygon's own reference; without a table or head
// there is nothing to undo.
void dtNavMesh::unlinkPolyFromConnection(dtRef polyRef, dtRef conRef)
{
    const dtMeshTile* tile = getTileOfRef(polyRef);
    dtDynamicLinkTable* table = getDynamicLinkTable(tile);
    if (table == nullptr)
        return;
    uint32_t* head = table->PolyHead(decodePolyIdPoly(polyRef));
    if (head == nullptr)
        return;
    UnlinkDynamicLinks(table->links, *head, [conRef](const dtTileLink& link) { return link.ref == conRef; });
}

// Splits a connection reference into slot and pool index. Polygon numbers from the tile's
// polyCount upward mean connections: with 100 polygons, number 103 is connection 3 and number 99
// is refused as ground. The index is not checked against the pool, which findDynamicOffMeshLink
// leaves to the pool's at.
bool dtNavMesh::decodeDynamicLinkRef(dtRef ref, int* slot, int* index) const
{
    if (m_Tiles == nullptr || ref == 0)
        return false;
    const uint32_t tileIndex = decodePolyIdTile(ref);
    if (tileIndex >= (uint32_t)m_MaxTiles)
        return false;
    const dtMeshTile& tile = m_Tiles[tileIndex];
    if (tile.header == nullptr)
        return false;
    const uint32_t polyIndex = decodePolyIdPoly(ref);
    if (polyIndex < (uint32_t)tile.header->polyCount)
        return false;
    if (slot != nullptr)
        *slot = (int)tileIndex;
    if (index != nullptr)
        *index = (int)(polyIndex - (uint32_t)tile.header->polyCount);
    return true;
}

dtDynamicOffMeshLink* dtNavMesh::findDynamicOffMeshLink(dtRef ref) const
{
    int slot = 0, index = 0;
    if (!decodeDynamicLinkRef(ref, &slot, &index))
        return nullptr;
    return m_DynamicLinkTables[slot].connections.at(index);
}

const dtDynamicOffMeshLink* dtNavMesh::getDynamicOffMeshLink(dtRef ref) const
{
    return findDynamicOffMeshLink(ref);
}

// Starts the run-time list of either kind of reference: a ground polygon's list leads to
// connections, a connection's own list leads to its two end polygons.
const dtTileLink* dtNavMesh::getFirstDynamicLink(const dtMeshTile* tile, dtRef ref) const
{
    dtDynamicLinkTable* table = getDynamicLinkTable(tile);
    // The table is tested first because it is null for a null tile, which keeps the header from
    // being read through a null pointer.
    if (table == nullptr || tile->header == nullptr)
        return nullptr;
    const uint32_t polyIndex = decodePolyIdPoly(ref);
    int32_t head = -1;
    if (polyIndex < (uint32_t)tile->header->polyCount)
    {
        const uint32_t* polyHead = table->PolyHead(polyIndex);
        head = polyHead != nullptr && *polyHead != kNavNullLink ? (int32_t)*polyHead : -1;
    }
    else if (const dtDynamicOffMeshLink* con =
                 table->connections.at((int32_t)(polyIndex - (uint32_t)tile->header->polyCount)))
        head = con->firstLink;
    return head < 0 ? nullptr : table->links.at(head);
}

// Link indices count within one table, so the tile must be the one whose list the link came from.
const dtTileLink* dtNavMesh::getNextDynamicLink(const dtMeshTile* tile, const dtTileLink* link) const
{
    dtDynamicLinkTable* table = getDynamicLinkTable(tile);
    if (table == nullptr || link == nullptr || link->next == kNavNullLink)
        return nullptr;
    return table->links.at((int32_t)link->next);
}

// Answers true where the question does not apply, that is when conRef names no connection or
// polyRef is itself one. False therefore means a ground polygon without a link to that connection,
// such as the end polygon of a one-way connection.
bool dtNavMesh::isPolyLinkedToConnection(dtRef polyRef, dtRef conRef) const
{
    if (!decodeDynamicLinkRef(conRef, nullptr, nullptr) || decodeDynamicLinkRef(polyRef, nullptr, nullptr))
        return true;
    const dtMeshTile* tile = getTileOfRef(polyRef);
    if (tile == nullptr)
        return false;
    for (const dtTileLink* link = getFirstDynamicLink(tile, polyRef); link != nullptr;
         link = getNextDynamicLink(tile, link))
    {
        if (link->ref == conRef)
            return true;
    }
    return false;
}

// Places both ends on the mesh, takes a connection record, then ties it to the ground by links in
// both directions. Everything that can refuse the connection comes before the record joins the
// active list, so a return of 0 leaves no half-made connection behind.
dtRef dtNavMesh::addDynamicOffMeshLink(const float* start, const float* end, uint32_t userId,
                                       int bidirectional, uint8_t area)
{
    if (m_TileCount == 0)
        return 0;
    const float cellX = std::floor((start[0] - m_Origin[0]) / m_TileWidth);
    const float cellY = std::floor((start[2] - m_Origin[2]) / m_TileHeight);
    // Keeps the casts to int below in range. The negated comparison also refuses NaN, which a
    // plain greater-than test would let through.
    constexpr float kCellLimit = (float)(1 << 28);
    if (!(std::fabs(cellX) <= kCellLimit) || !(std::fabs(cellY) <= kCellLimit))
        return 0;
    dtMeshTile* startTile = getTileAt((int)cellX, (int)cellY, 0);
    if (startTile == nullptr)
        return 0;
    const dtTileHeader* startHeader = startTile->header;
    const uint8_t side = classifyOffMeshPoint(end, startHeader->bmin, startHeader->bmax);
    dtMeshTile* endTile = startTile;
    if (side != kNavSideInside)
    {
        endTile = nullptr;
        dtMeshTile* candidates[kDynamicLinkMaxTilesPerCell];
        const int count =
            getTilesBeside(startHeader->x, startHeader->y, side, candidates, kDynamicLinkMaxTilesPerCell);
        // The start tile was looked up in layer 0, and an end beyond its bounds is likewise
        // accepted only in a layer 0 tile beside it.
        for (int i = 0; i < count && endTile == nullptr; ++i)
            if (candidates[i]->header->layer == 0)
                endTile = candidates[i];
        if (endTile == nullptr)
            return 0;
    }
    const float r = startHeader->walkableRadius;
    const float c = startHeader->walkableClimb;
    const float extents[3] = {r, c, r};
    float startOnMesh[3], endOnMesh[3];
    const dtRef startPoly = findNearestPolyInTile(startTile, start, extents, startOnMesh);
    const dtRef endPoly = findNearestPolyInTile(endTile, end, extents, endOnMesh);
    if (startPoly == 0 || endPoly == 0)
        return 0;
    // The search extents form a box, so its corners reach further than the radius. With r = 0.5, a
    // point found 0.4 off in both x and z gives 0.32 against 0.25 and is refused. Height is held
    // to the climb separately.
    if (NavVDist2DSqr(start, startOnMesh) > r * r || std::fabs(startOnMesh[1] - start[1]) > c)
        return 0;
    if (NavVDist2DSqr(end, endOnMesh) > r * r || std::fabs(endOnMesh[1] - end[1]) > c)
        return 0;

    dtDynamicLinkTable& table = m_DynamicLinkTables[startTile - m_Tiles];
    dtDynamicLinkTable& endTable = m_DynamicLinkTables[endTile - m_Tiles];
    uint32_t* startHead = table.PolyHead(decodePolyIdPoly(startPoly));
    const int32_t k = table.connections.takePoolEntry();
    if (k < 0)
        return 0;
    // The connection's polygon index must stay inside the reference's polygon bits.
    const uint64_t polyIndex = (uint64_t)startHeader->polyCount + (uint64_t)k;
    if (polyIndex > NavBitMask(m_PolyBits))
    {
        // The record is not on the active list yet, so handing it back to the pool undoes
        // everything done so far.
        table.connections.give(k);
        return 0;
    }
    // This reference stays valid to the end of the function: from here on only link pools can
    // grow, and the connections' storage does not move.
    dtDynamicOffMeshLink& con = table.connections.storage[k];
    con.next = table.activeHead;
    table.activeHead = k;

    NavVCopy(con.start, start);
    NavVCopy(con.end, end);
    con.rad = r;
    con.costOverride = -1.0f;
    con.poly = 0;
    // Just the value 1 makes a connection two-way, in agreement with the test that links the end
    // polygon below.
    con.flags = (uint8_t)(bidirectional == 1 ? kNavOffMeshBidirectional : 0);
    con.side = side;
    con.userId = userId;
    con.firstLink = -1;
    NavVCopy(con.startOnMesh, startOnMesh);
    NavVCopy(con.endOnMesh, endOnMesh);
    con.unused = 0;
    con.polyFlags = NavAreaFlag(area);
    con.area = area;

    const dtRef ref = encodePolyId(startTile->salt, (uint32_t)(startTile - m_Tiles), (uint32_t)polyIndex);
    // Links are pushed at the head, so the finished list holds the end polygon (edge 1) first and
    // the start polygon (edge 0) second.
    uint32_t ownHead = kNavNullLink;
    PushDynamicLink(table.links, ownHead, startPoly, 0, kNavSideInside);
    PushDynamicLink(table.links, ownHead, endPoly, 1, kNavSideInside);
    con.firstLink = ownHead == kNavNullLink ? -1 : (int32_t)ownHead;
    if (startHead != nullptr)
        PushDynamicLink(table.links, *startHead, ref, 0, kNavSideInside);
    // The connection's own links always name both polygons, but a polygon leads into the
    // connection only through a link in its own list. One-way connections therefore leave the end
    // polygon without one.
    if (bidirectional == 1)
    {
        // This link is stored in the end tile's table and marked with the side on which the start
        // tile lies, which is how releaseDynamicLinkTable finds it when the start tile goes.
        if (uint32_t* endHead = endTable.PolyHead(decodePolyIdPoly(endPoly)))
            PushDynamicLink(endTable.links, *endHead, ref, 1,
                            side == kNavSideInside ? kNavSideInside : (uint8_t)NavOppositeSide(side));
    }
    raiseChangeCounter();
    return ref;
}

void dtNavMesh::removeDynamicOffMeshLink(dtRef ref)
{
    const dtMeshTile* tile = getTileOfRef(ref);
    dtDynamicLinkTable* table = getDynamicLinkTable(tile);
    if (table == nullptr || tile->header == nullptr)
        return;
    const uint32_t polyIndex = decodePolyIdPoly(ref);
    if (polyIndex < (uint32_t)tile->header->polyCount)
        return;
    const int32_t index = (int32_t)(polyIndex - (uint32_t)tile->header->polyCount);
    // This only proves that the index lies inside the pool; a free record passes too, hence the
    // walk along the active list that follows. The walk also yields the predecessor needed to
    // unlink the record.
    if (table->connections.at(index) == nullptr)
        return;
    // Only a connection in use is removed: a second removal of one reference changes nothing.
    int32_t previous = -1;
    int32_t cursor = table->activeHead;
    while (cursor != -1 && cursor != index)
    {
        previous = cursor;
        cursor = table->connections.storage[cursor].next;
    }
    if (cursor != index)
        return;

    const int32_t firstLink = table->connections.storage[index].firstLink;
    // The first pass only reads the connection's own links, to learn which polygons point back at
    // it. They are given back in the second pass, after those polygons have let go.
    for (int32_t i = firstLink; i >= 0;)
    {
        const dtTileLink* link = table->links.at(i);
        if (link == nullptr)
            break;
        const dtRef target = link->ref;
        const int32_t next = GetPoolNext(*link);
        unlinkPolyFromConnection(target, ref);
        i = next;
    }
    for (int32_t i = firstLink; i >= 0;)
    {
        dtTileLink* link = table->links.at(i);
        if (link == nullptr)
            break;
        const int32_t next = GetPoolNext(*link);
        table->links.give(i);
        i = next;
    }
    dtDynamicOffMeshLink& con = table->connections.storage[index];
    con.firstLink = -1;
    // The active list is mended before the record is given back, because both lists share the next
    // field and give overwrites it.
    if (previous == -1)
        table->activeHead = con.next;
    else
        table->connections.storage[previous].next = con.next;
    table->connections.give(index);
    raiseChangeCounter();
}

void dtNavMesh::clearDynamicOffMeshLinks()
{
    // Tables stay allocated and keep their polygon counts, so connections can be added again at
    // once.
    if (m_DynamicLinkTables == nullptr)
        return;
    for (int slot = 0; slot < m_MaxTiles; ++slot)
    {
        dtDynamicLinkTable& table = m_DynamicLinkTables[slot];
        DropDynamicConnections(table);
        for (int i = 0; i < table.polyCount; ++i)
            table.polyFirstLink[i] = kNavNullLink;
    }
}
