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
