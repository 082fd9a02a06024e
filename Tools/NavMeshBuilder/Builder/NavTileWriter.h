#pragma once

// Writes navigation data the runtime reads: a DNAV tile from explicit vertices, polygons and
// off-mesh connections (fan detail triangles, an optional bounding-volume tree), and an MSET
// tile set around such tiles. The runtime has no baker; these are for test meshes, tools and the
// sample bundle.

#include "Runtime/Navigation/Core/NavMeshTileFormat.h"

#include <cstdint>
#include <vector>

struct NavTilePolySource
{
    std::vector<uint16_t> verts; // 3 to 6 vertex indices, in the mesh's winding
    // Per edge: 0 wall, index + 1 of an inner neighbour, or kNavExternalLink | side.
    std::vector<uint16_t> neis;
    uint8_t area = 0;
    // 0: 1 << area.
    uint32_t flags = 0;
};

struct NavTileOffMeshSource
{
    float start[3];
    float end[3];
    float radius = 0.5f;
    bool bidirectional = true;
    uint8_t area = 0;
    uint32_t userId = 0;
};

struct NavTileSource
{
    int x = 0;
    int y = 0;
    int layer = 0;
    float bmin[3] = {0, 0, 0};
    float bmax[3] = {0, 0, 0};
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.4f;
    bool heightMesh = false;
    bool boundsTree = true;
    std::vector<float> verts; // 3 floats each
    std::vector<NavTilePolySource> polys;
    std::vector<NavTileOffMeshSource> offMeshLinks;
    // Links beyond the tile's own edges, for connections of neighbours that end here.
    int extraLinks = 16;
};

// The DNAV block of one tile. Its off-mesh connection polygons follow the ground polygons.
std::vector<uint8_t> WriteNavTile(const NavTileSource& tile);

struct NavTileSetEntry
{
    uint32_t tileRef; // 0 leaves the record empty
    std::vector<uint8_t> data;
};

// The reference a tile in the given slot has when it is first added under the set-up record.
uint32_t NavTileSetRef(const dtNavMeshSetup& setup, int slot);
std::vector<uint8_t> WriteNavTileSet(const dtNavMeshSetup& setup, const std::vector<NavTileSetEntry>& tiles);
