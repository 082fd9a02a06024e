#pragma once

// Meshes for the navigation tests, built from the text descriptions of the test-mesh writer.

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Tools/NavMeshBuilder/Builder/NavMeshDescription.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct NavMeshDeleter
{
    void operator()(dtNavMesh* mesh) const { destroyNavMesh(mesh); }
};
struct NavMeshQueryDeleter
{
    void operator()(dtNavMeshQuery* query) const { destroyNavMeshQuery(query); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, NavMeshQueryDeleter>;

inline std::vector<uint8_t> TileSetFromText(const std::string& text)
{
    NavMeshDescription description;
    std::string error;
    EXPECT_TRUE(ParseNavMeshDescription(text, description, error)) << error;
    return BuildNavMeshTileSet(description);
}

// A loaded mesh; fails the test when the tile set does not load.
inline NavMeshPtr LoadTestNavMesh(const std::vector<uint8_t>& tileSet)
{
    NavMeshPtr mesh(createNavMesh());
    const dtQueryStatus status = mesh->LoadNavMeshTileSet(tileSet.data(), tileSet.size());
    EXPECT_EQ(status, kNavStatusSuccess);
    return mesh;
}

inline NavMeshPtr LoadTestNavMesh(const std::string& text)
{
    return LoadTestNavMesh(TileSetFromText(text));
}

inline NavMeshQueryPtr MakeTestQuery(const dtNavMesh& mesh, int maxNodes = 2048)
{
    return NavMeshQueryPtr(createNavMeshQuery(&mesh, maxNodes));
}

// The polygon under a point (searched within a small box).
inline dtRef TestPolyAt(const dtNavMeshQuery& query, float x, float y, float z, float* nearest = nullptr)
{
    const float center[3] = {x, y, z};
    const float extents[3] = {0.1f, 1.0f, 0.1f};
    dtQueryFilter filter;
    dtRef ref = 0;
    float point[3];
    query.findNearestPoly(center, extents, &filter, &ref, nearest ? nearest : point);
    return ref;
}

// A quad from (x0, z0) to (x1, z1) at height y in a hand-made tile: its vertices appended to the
// tile, its edges facing -x, +z, +x, -z given as neis.
inline void AddTestQuad(NavTileSource& tile, float x0, float z0, float x1, float z1, float y,
                        std::vector<uint16_t> neis)
{
    const uint16_t base = (uint16_t)(tile.verts.size() / 3);
    const float corners[4][2] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
    for (const auto& corner : corners)
    {
        tile.verts.push_back(corner[0]);
        tile.verts.push_back(y);
        tile.verts.push_back(corner[1]);
    }
    NavTilePolySource poly;
    poly.verts = {base, (uint16_t)(base + 1), (uint16_t)(base + 2), (uint16_t)(base + 3)};
    poly.neis = std::move(neis);
    tile.polys.push_back(poly);
}

inline NavTileSource MakeTestTile(int x, int y, float size)
{
    NavTileSource tile;
    tile.x = x;
    tile.y = y;
    tile.bmin[0] = (float)x * size;
    tile.bmin[1] = -1.0f;
    tile.bmin[2] = (float)y * size;
    tile.bmax[0] = tile.bmin[0] + size;
    tile.bmax[1] = 1.0f;
    tile.bmax[2] = tile.bmin[2] + size;
    return tile;
}

// A mesh of hand-made tiles of the given size, in slot order.
inline NavMeshPtr LoadTestTiles(const std::vector<NavTileSource>& tiles, float size)
{
    dtNavMeshSetup setup = {};
    setup.tileWidth = setup.tileHeight = size;
    setup.maxTiles = (int)tiles.size();
    setup.maxPolys = 256;
    std::vector<NavTileSetEntry> entries;
    for (size_t i = 0; i < tiles.size(); ++i)
        entries.push_back(NavTileSetEntry{NavTileSetRef(setup, (int)i), WriteNavTile(tiles[i])});
    return LoadTestNavMesh(WriteNavTileSet(setup, entries));
}

// The links of a polygon, in list order.
inline std::vector<dtTileLink> TestPolyLinks(const dtMeshTile* tile, int poly)
{
    std::vector<dtTileLink> links;
    for (uint32_t l = tile->polys[poly].firstLink; l != kNavNullLink; l = tile->links[l].next)
        links.push_back(tile->links[l]);
    return links;
}
