#pragma once

// The baked navigation data: DNAV tiles inside an MSET tile set. All fields little-endian, used
// in place (the mesh points into the tile's block and fills its link area).
//
// DNAV tile: a 104-byte header, then without padding
//   vertices        vertCount       x 12  (3 floats)
//   polygons        polyCount       x 36
//   links           maxLinkCount    x 12  (filled when the tile is added)
//   detail meshes   detailMeshCount x 12  (one per ground polygon)
//   detail vertices detailVertCount x 12
//   detail tris     detailTriCount  x  8
//   bv nodes        bvNodeCount     x 16  (0: no tree)
//   off-mesh links  offMeshConCount x 40
//
// MSET tile set: magic, version, numTiles, the 28-byte set-up record, then numTiles records
// {tileRef, dataSize, dataSize bytes of one DNAV tile} back to back.

#include <cstddef>
#include <cstdint>

constexpr uint32_t kNavTileMagic = 0x444E4156u; // 'D' 'N' 'A' 'V'
constexpr int32_t kNavTileVersion = 13;
constexpr uint32_t kNavTileSetMagic = 0x4D534554u; // 'M' 'S' 'E' 'T'
constexpr int32_t kNavTileSetVersion = 1;

constexpr int kNavMaxPolyVerts = 6;
constexpr uint16_t kNavExternalLink = 0x8000; // a border edge: low 8 bits are the side
constexpr uint32_t kNavNullLink = 0xFFFFFFFFu;
constexpr uint8_t kNavSideInside = 0xFF;
constexpr uint32_t kNavTileHeightMeshFlag = 1u; // header flags bit 0
constexpr int kNavTileOwnsData = 1;             // tile flags bit 0

// Polygon types in bits 6-7 of areaAndType.
constexpr uint8_t kNavPolyTypeGround = 0;
constexpr uint8_t kNavPolyTypeOffMeshConnection = 1;
constexpr uint8_t kNavOffMeshBidirectional = 1;

struct dtNavMeshSetup
{
    float origin[3];
    float tileWidth;  // along x
    float tileHeight; // along z
    int32_t maxTiles;
    int32_t maxPolys; // the most polygons one tile may hold
};
static_assert(sizeof(dtNavMeshSetup) == 28);

struct dtTileHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t userId;
    int32_t polyCount;
    int32_t vertCount;
    int32_t maxLinkCount;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    int32_t offMeshConCount;
    int32_t offMeshBase;
    uint32_t flags;
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};
static_assert(sizeof(dtTileHeader) == 104);
static_assert(offsetof(dtTileHeader, flags) == 60 && offsetof(dtTileHeader, bmin) == 76);
static_assert(offsetof(dtTileHeader, bvQuantFactor) == 100);

struct dtTilePoly
{
    uint32_t firstLink; // built when the tile is added
    uint16_t verts[kNavMaxPolyVerts];
    // Per edge j (verts[j] to verts[j+1]): 0 wall, 1-0x7FFF inner neighbour + 1, 0x8000|side border.
    uint16_t neis[kNavMaxPolyVerts];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t areaAndType; // bits 0-5 area, 6-7 type

    uint8_t padding[2];

    uint8_t GetArea() const { return areaAndType & 0x3F; }
    uint8_t GetType() const { return areaAndType >> 6; }
};
static_assert(sizeof(dtTilePoly) == 36);
static_assert(offsetof(dtTilePoly, flags) == 28 && offsetof(dtTilePoly, vertCount) == 32);

struct dtTileLink
{
    uint32_t ref;  // the polygon reached
    uint32_t next; // next link of the same list, kNavNullLink at the end
    uint8_t edge;  // edge of the owning polygon, or 0xFF
    uint8_t side;  // side crossed, kNavSideInside inside the tile
    // For a border link the shared part of the edge, in 1/255 of it from verts[edge].
    uint8_t bmin;
    uint8_t bmax;
};
static_assert(sizeof(dtTileLink) == 12);

struct dtDetailSubMesh
{
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};
static_assert(sizeof(dtDetailSubMesh) == 12);

// Three indices and one not read: an index below the polygon's vertCount names the polygon
// vertex verts[k], any other the detail vertex vertBase + k - vertCount.
struct dtDetailTri
{
    uint16_t v[3];
    uint16_t flags;
};
static_assert(sizeof(dtDetailTri) == 8);

struct dtBoundsNode
{
    uint16_t bmin[3]; // quantised tile coordinates
    uint16_t bmax[3];
    int32_t i; // >= 0 a leaf naming polygon i; < 0 an inner node spanning -i nodes
};
static_assert(sizeof(dtBoundsNode) == 16);

struct dtStoredOffMeshLink
{
    float pos[6]; // start x, y, z, end x, y, z
    float rad;
    float costOverride; // -1 for none
    uint16_t poly;
    uint8_t flags; // bit 0 bidirectional
    uint8_t side;  // side of the tile holding the end, kNavSideInside in this tile
    uint32_t userId;
};
static_assert(sizeof(dtStoredOffMeshLink) == 40);

struct dtTileSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t numTiles;
    dtNavMeshSetup setup;
};
static_assert(sizeof(dtTileSetHeader) == 40);

struct dtTileSetRecordHeader
{
    uint32_t tileRef;
    int32_t dataSize;
};
static_assert(sizeof(dtTileSetRecordHeader) == 8);

// Size of a DNAV block with the header's counts; 0 when a count is negative. 64-bit, so no
// count can wrap it.
uint64_t NavTileDataSizeForCounts(const dtTileHeader& header);
