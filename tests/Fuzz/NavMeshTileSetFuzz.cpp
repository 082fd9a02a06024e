// Feeds arbitrary bytes to the navigation tile-set reader as a level's baked mesh would come:
// the set and every tile checked, then, for what loads, the queries and the rebuild of a tile
// that read it in place. Bad input must be refused, never crash, hang or read outside the bytes.

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
void ExerciseLoadedNavMesh(const dtNavMesh& mesh, dtNavMeshQuery& query)
{
    dtQueryFilter filter;
    for (int slot = 0; slot < mesh.getMaxTiles() && slot < 4; ++slot)
    {
        const dtTileHeader* header = mesh.getTile(slot)->header;
        if (header == nullptr)
            continue;
        float a[3], b[3];
        for (int k = 0; k < 3; ++k)
        {
            a[k] = header->bmin[k] + (header->bmax[k] - header->bmin[k]) * 0.25f;
            b[k] = header->bmin[k] + (header->bmax[k] - header->bmin[k]) * 0.75f;
        }
        const float extents[3] = {2, 4, 2};
        dtRef aRef = 0, bRef = 0;
        float aOn[3], bOn[3];
        query.findNearestPoly(a, extents, &filter, &aRef, aOn);
        query.findNearestPoly(b, extents, &filter, &bRef, bOn);
        if (aRef == 0 || bRef == 0)
            continue;
        dtQueryStatus status = query.beginPathSearch(aRef, bRef, aOn, bOn, &filter);
        for (int i = 0; i < 64 && NavStatusInProgress(status); ++i)
            status = query.continuePathSearch(64, nullptr);
        dtRef path[64];
        int count = 0;
        query.endPathSearch(path, &count, 64);
        if (count > 0)
        {
            float points[16 * 3];
            int corners = 0;
            query.buildStraightPath(aOn, bOn, path, count, points, nullptr, nullptr, &corners, 16);
        }
        float t = 0, normal[3], hit[3];
        dtRef visited[16];
        int visitedCount = 0;
        query.raycast(aRef, aOn, bOn, &filter, &t, hit, normal, visited, &visitedCount, 16);
        float moved[3];
        query.moveOverSurface(aRef, aOn, bOn, &filter, moved, visited, &visitedCount, 16);
        float segments[16 * 6];
        dtRef refs[16];
        query.getPolyEdgeSegments(aRef, &filter, segments, refs, &count, 16);
        float cost = 0;
        uint32_t flags = 0;
        query.raycastWithCost(aRef, aOn, bOn, &filter, &t, normal, &flags, &cost, nullptr);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Attached = (AttachCurrentThreadToMemoryManager(), true);
    (void)s_Attached;
    // The reader is given bytes it does not own, aligned as an asset's array is.
    std::vector<uint32_t> aligned((size + 3) / 4);
    if (size > 0)
        std::memcpy(aligned.data(), data, size);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(aligned.data());
    dtNavMesh* mesh = createNavMesh();
    if (mesh == nullptr)
        return 0;
    if (!NavStatusFailed(mesh->LoadNavMeshTileSet(bytes, size)) && mesh->getTileCount() > 0)
    {
        if (dtNavMeshQuery* query = createNavMeshQuery(mesh, 256))
        {
            ExerciseLoadedNavMesh(*mesh, *query);
            mesh->RestoreNavMeshTile(bytes, size, 0);
            ExerciseLoadedNavMesh(*mesh, *query);
            destroyNavMeshQuery(query);
        }
    }
    destroyNavMesh(mesh);
    return 0;
}
