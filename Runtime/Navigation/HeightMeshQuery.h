#pragma once

// The height query a navigation mesh asset installs where heights must be refined: the closest
// answer to a probe raised by the climb height, over the polygon's detail triangles.
// Read-only, so the crowd's jobs may call it together.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

struct HeightmapData;

class HeightMeshQuery : public dtHeightQuery
{
  public:
    HeightMeshQuery(const dynamic_array<HeightmapData>* heightmaps, float verticalOffset);

    dtQueryStatus getHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                            float* height) const override;

    float GetVerticalOffset() const { return m_VerticalOffset; }

  private:
    const dynamic_array<HeightmapData>* m_Heightmaps;
    float m_VerticalOffset;
};
