/*
 * Finds the surface height at a position by gathering candidates from the polygon's detail
 * triangles and from the terrain heightmaps, then keeping the one nearest a raised probe. The
 * heightmap array is borrowed, so it must outlive this object; a null array leaves only the detail
 * triangles.
 */
#include "Runtime/Navigation/HeightMeshQuery.h"

#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/NavMesh.h"

#include <cmath>

HeightMeshQuery::HeightMeshQuery(const dynamic_array<HeightmapData>* heightmaps, float verticalOffset)
    : m_Heightmaps(heightmaps), m_VerticalOffset(verticalOffset)
{
}

dtQueryStatus HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                         float* height) const
{
    // Raising the probe favours the upper surface: at y 1.0 with offset 0.4, a height of 1.3 beats
    // 0.9, although 0.9 is nearer to the position itself.
    const float probe[3] = {pos[0], pos[1] + m_VerticalOffset, pos[2]};
    // The height of each source nearest the probe; of the two, the nearer, the terrain's on a tie.
    bool detailFound = false, terrainFound = false;
    float detail = 0.0f, terrain = 0.0f;
    const int index = (int)(poly - tile->polys);
    // Polygons numbered past the detail meshes have no triangles to test.
    if (index < tile->header->detailMeshCount)
    {
        const dtDetailSubMesh& mesh = tile->detailMeshes[index];
        for (int t = 0; t < mesh.triCount; ++t)
        {
            const dtDetailTri& tri = tile->detailTris[mesh.triBase + t];
            const float* v[3];
            // Indices below vertCount name the polygon's own corners; the rest count on from
            // vertBase. With 4 corners, index 6 is detail vertex vertBase + 2.
            for (int k = 0; k < 3; ++k)
                v[k] = tri.v[k] < poly->vertCount
                           ? &tile->verts[poly->verts[tri.v[k]] * 3]
                           : &tile->detailVerts[(mesh.vertBase + (tri.v[k] - poly->vertCount)) * 3];
            float h = 0.0f;
            if (triangleHeightAt(probe, v[0], v[1], v[2], h) &&
                (!detailFound || std::fabs(h - probe[1]) < std::fabs(detail - probe[1])))
            {
                detail = h;
                detailFound = true;
            }
        }
    }
    if (m_Heightmaps != nullptr)
    {
        ITerrainManager& terrains = GetTerrainManager();
        for (const HeightmapData& map : *m_Heightmaps)
        {
            float h = 0.0f;
            if (terrains.InterpolateHeightAt(map.terrainData.Dereference(), map.position,
                                             Vector3f(probe[0], probe[1], probe[2]), h) &&
                (!terrainFound || std::fabs(h - probe[1]) < std::fabs(terrain - probe[1])))
            {
                terrain = h;
                terrainFound = true;
            }
        }
    }
    const bool found = detailFound || terrainFound;
    const bool takeTerrain =
        terrainFound && (!detailFound || std::fabs(terrain - probe[1]) <= std::fabs(detail - probe[1]));
    // Without any hit the caller gets its own unraised y back, along with the failure status.
    if (height != nullptr)
        *height = !found ? pos[1] : (takeTerrain ? terrain : detail);
    return found ? kNavStatusSuccess : kNavStatusFailure;
}
