#pragma once

// dtNavMesh: the walkable surface of a level as a grid of tiles, each one block of baked DNAV
// bytes used in place. Polygons are named by references packing (salt, tile slot, polygon index);
// a slot's salt changes whenever its tile goes, so references to a removed tile stop resolving.
//
// Sections (one file each): tiles, lookups and stored off-mesh accessors (TiledNavMesh.cpp); the
// tile set loader (NavMeshTileSet.cpp); linking and tile-local queries (NavMeshTileLinking.cpp);
// run-time off-mesh connections (NavMeshDynamicLinks.cpp).
//
// No locks: the mesh changes on the main thread only; crowd jobs read it through their own
// queries while the main thread waits for them.

#include "Runtime/Navigation/Core/NavMeshDynamicLinks.h"
#include "Runtime/Navigation/Core/NavMeshStatus.h"
#include "Runtime/Navigation/Core/NavMeshTileFormat.h"

#include <cstddef>
#include <cstdint>

struct dtMeshTile
{
    uint32_t salt;
    uint32_t linksFreeList; // first free link, kNavNullLink none
    dtTileHeader* header;   // null while the slot is free
    dtTilePoly* polys;
    float* verts;
    dtTileLink* links;
    dtDetailSubMesh* detailMeshes;
    float* detailVerts;
    dtDetailTri* detailTris;
    dtBoundsNode* bvTree; // null without a tree
    dtStoredOffMeshLink* offMeshCons;
    uint8_t* data;
    int32_t dataSize;
    int32_t flags;    // kNavTileOwnsData: freed on removal
    dtMeshTile* next; // next in the hash chain, or next free slot
};

// process receives batches of at most 32 polygons.
class dtQueryCallback
{
  public:
    virtual ~dtQueryCallback() = default;
    virtual void process(const dtMeshTile* tile, const dtRef* refs, const dtTilePoly* const* polys,
                         int count) = 0;
};

class dtNavMesh
{
  public:
    dtNavMesh();
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    // slotCount tile slots (at most 2^tileBits of the set-up record).
    dtQueryStatus init(const dtNavMeshSetup& setup, int slotCount);

    // Adds one DNAV block. The block's counts are checked against its size and its indices
    // against its counts first; every failure happens before anything changes, so the caller
    // keeps its data. flags kNavTileOwnsData hands the block over. lastRef 0 takes the head of
    // the free list, otherwise the slot and salt of that reference.
    dtQueryStatus AddNavMeshTile(uint8_t* data, int dataSize, int flags, dtRef lastRef, dtRef* outRef);
    // outData and outSize report a block the mesh does not own (null and 0 otherwise).
    dtQueryStatus removeTile(dtRef ref, uint8_t** outData, int* outSize);

    // The tile set (MSET) loaders; size is the number of bytes at data and every record is
    // checked against it. The mesh keeps copies, never data itself.
    dtQueryStatus LoadNavMeshTileSet(const uint8_t* data, size_t size);
    // Puts the baked version of slot i back in slot i under a new salt.
    dtQueryStatus RestoreNavMeshTile(const uint8_t* data, size_t size, int slot);

    // Lookups.
    dtMeshTile* getTileAt(int x, int y, int layer) const;
    int getTilesAt(int x, int y, dtMeshTile** tiles, int capacity) const;
    int getTilesBeside(int x, int y, int side, dtMeshTile** tiles, int capacity) const;
    // No checks: slot must be below getMaxTiles.
    dtMeshTile* getTile(int slot) { return &m_Tiles[slot]; }
    const dtMeshTile* getTile(int slot) const { return &m_Tiles[slot]; }
    dtRef getTileRef(const dtMeshTile* tile) const;
    dtRef getTileBaseRef(const dtMeshTile* tile) const;
    // Slot range and salt only: also takes references of run-time connections.
    const dtMeshTile* getTileOfRef(dtRef ref) const;
    dtQueryStatus getTileAndPoly(dtRef ref, const dtMeshTile** tile, const dtTilePoly** poly) const;
    void getTileAndPolyUnchecked(dtRef ref, const dtMeshTile** tile, const dtTilePoly** poly) const;
    bool isValidRef(dtRef ref) const;

    // Stored (baked) off-mesh connections.
    bool getStoredOffMeshLink(dtRef ref, const dtStoredOffMeshLink** link, const dtTilePoly** poly) const;
    dtQueryStatus setOffMeshLinkUserId(dtRef ref, uint32_t userId);
    dtQueryStatus setOffMeshLinkActive(dtRef ref, int active);
    // A run-time connection of ref takes precedence over a stored one; cost < 0 stores -1.
    dtQueryStatus setOffMeshLinkCostOverride(dtRef ref, float cost);
    dtQueryStatus getOffMeshLinkUserId(dtRef ref, uint32_t* userId) const;
    int getStoredOffMeshLinkIndex(dtRef ref) const;
    // No checks (callers check the slot's header and the index).
    dtRef getStoredOffMeshLinkRef(int slot, int index) const;

    // Tile-local queries (no filter).
    dtRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                float* nearest) const;
    void closestPointOnTileTris(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                float* closest) const;
    void visitPolysInTile(const dtMeshTile* tile, const float* center, const float* extents,
                          dtQueryCallback& callback) const;
    dtQueryStatus visitPolys(const float* center, const float* extents, dtQueryCallback& callback) const;
    dtQueryStatus getOffMeshLinkEndPoints(dtRef prevRef, dtRef ref, float* startPos, float* endPos) const;

    // Run-time off-mesh connections. Reference 0 when the mesh refuses.
    dtRef addDynamicOffMeshLink(const float* start, const float* end, uint32_t userId, int bidirectional,
                                uint8_t area);
    void removeDynamicOffMeshLink(dtRef ref);
    const dtDynamicOffMeshLink* getDynamicOffMeshLink(dtRef ref) const;
    bool decodeDynamicLinkRef(dtRef ref, int* slot, int* index) const;
    const dtTileLink* getFirstDynamicLink(const dtMeshTile* tile, dtRef ref) const;
    const dtTileLink* getNextDynamicLink(const dtMeshTile* tile, const dtTileLink* link) const;
    bool isPolyLinkedToConnection(dtRef polyRef, dtRef conRef) const;
    void unlinkPolyFromConnection(dtRef polyRef, dtRef conRef);
    void unlinkDynamicLinksOnSide(int slot, int side);
    void clearDynamicOffMeshLinks();

    // Reference packing.
    dtRef encodePolyId(uint32_t salt, uint32_t slot, uint32_t polyIndex) const;
    uint32_t decodePolyIdSalt(dtRef ref) const;
    uint32_t decodePolyIdTile(dtRef ref) const;
    uint32_t decodePolyIdPoly(dtRef ref) const;

    int getMaxTiles() const { return m_MaxTiles; }
    int getTileCount() const { return m_TileCount; }
    const float* getOrigin() const { return m_Origin; }
    float getTileWidth() const { return m_TileWidth; }
    float getTileHeight() const { return m_TileHeight; }
    uint32_t getSaltBits() const { return m_SaltBits; }
    uint32_t getTileBits() const { return m_TileBits; }
    uint32_t getPolyBits() const { return m_PolyBits; }
    // Starts at 1, raised on every off-mesh change; skips 0 when it wraps.
    uint32_t getChangeCounter() const { return m_ChangeCounter; }
    void raiseChangeCounter();
    // For tests of the wrap.
    void setChangeCounter(uint32_t value) { m_ChangeCounter = value; }

  private:
    dtDynamicLinkTable* getDynamicLinkTable(const dtMeshTile* tile) const;
    dtDynamicOffMeshLink* findDynamicOffMeshLink(dtRef ref) const;
    void prepareDynamicLinkTable(int slot, int polyCount);
    void releaseDynamicLinkTable(int slot);
    void linkInternalEdges(dtMeshTile* tile);
    void linkTileBorders(dtMeshTile* tile, dtMeshTile* target, int side);
    void unlinkTileBorders(dtMeshTile* tile, dtMeshTile* target);
    int findTouchingPolys(const float* va, const float* vb, const dtMeshTile* target, int side, dtRef* refs,
                          float* ranges, int capacity) const;
    void linkOffMeshLinksInTile(dtMeshTile* tile);
    void linkBorderOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    dtQueryStatus addCopiedTile(const uint8_t* tileData, int dataSize, dtRef lastRef);

    dtDynamicLinkTable* m_DynamicLinkTables = nullptr;
    float m_Origin[3] = {0, 0, 0};
    float m_TileWidth = 0.0f;
    float m_TileHeight = 0.0f;
    int32_t m_MaxTiles = 0;
    int32_t m_LookupSize = 0;
    int32_t m_LookupMask = 0;
    int32_t m_TileCount = 0;
    dtMeshTile** m_Lookup = nullptr;
    dtMeshTile* m_FreeList = nullptr;
    dtMeshTile* m_Tiles = nullptr;
    uint32_t m_SaltBits = 0;
    uint32_t m_TileBits = 0;
    uint32_t m_PolyBits = 0;
    uint32_t m_ChangeCounter = 1;
};

// Null when the allocation fails.
dtNavMesh* createNavMesh();
// Null does nothing.
void destroyNavMesh(dtNavMesh* mesh);

// m(n) = 2^n - 1, with m(32) all ones.
inline uint32_t NavBitMask(uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u);
}
// 1 << area for areas below 32, 0 otherwise.
inline uint32_t NavAreaFlag(uint32_t area)
{
    return area < 32 ? (1u << area) : 0u;
}
inline int NavOppositeSide(int side)
{
    return (side + 4) & 7;
}
