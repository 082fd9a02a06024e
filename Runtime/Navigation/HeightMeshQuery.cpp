#include "Runtime/Navigation/HeightMeshQuery.h"

#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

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
    // Terrain heights join here once the terrain manager offers its height sampling.
    (void)m_Heightmaps;
    if (height != nullptr)
        *height = found ? best : pos[1];
    return found ? kNavStatusSuccess : kNavStatusFailure;
}
