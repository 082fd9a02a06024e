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
    const float probe[3] = {pos[0], pos[1] + m_VerticalOffset, pos[2]};
    bool found = false;
    float best = 0.0f;
    const int index = (int)(poly - tile->polys);
    if (index < tile->header->detailMeshCount)
    {
        const dtDetailSubMesh& mesh = tile->detailMeshes[index];
        for (int t = 0; t < mesh.triCount; ++t)
        {
            const dtDetailTri& tri = tile->detailTris[mesh.triBase + t];
            const float* v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = tri.v[k] < poly->vertCount
                           ? &tile->verts[poly->verts[tri.v[k]] * 3]
                           : &tile->detailVerts[(mesh.vertBase + (tri.v[k] - poly->vertCount)) * 3];
            float h = 0.0f;
            if (triangleHeightAt(probe, v[0], v[1], v[2], h) &&
                (!found || std::fabs(h - probe[1]) < std::fabs(best - probe[1])))
            {
                best = h;
                found = true;
            }
        }
    }
    // Terrains under the point answer too; the closest answer to the probe wins.
    if (m_Heightmaps != nullptr)
    {
        ITerrainManager& terrains = GetTerrainManager();
        for (const HeightmapData& map : *m_Heightmaps)
        {
            float h = 0.0f;
            if (terrains.InterpolateHeightAt(map.terrainData.Dereference(), map.position,
                                             Vector3f(pos[0], pos[1], pos[2]), h) &&
                (!found || std::fabs(h - probe[1]) < std::fabs(best - probe[1])))
            {
                best = h;
                found = true;
            }
        }
    }
    if (height != nullptr)
        *height = found ? best : pos[1];
    return found ? kNavStatusSuccess : kNavStatusFailure;
}
