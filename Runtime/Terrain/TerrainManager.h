#pragma once

// The terrain module's side of ITerrainManager: heightmaps of terrain data for the colliders,
// their height fields and sizes, and the heights navigation asks for.

#include "Runtime/Modules/ITerrainManager.h"

class TerrainManager : public ITerrainManager
{
  public:
    Heightmap* GetHeightmap(Object* terrainData) override;
    PkHeightField* GetPhysicsHeightField(Heightmap* heightmap) override;
    int GetPhysicsMaterialIndex(Heightmap* heightmap) override;
    Vector3f GetTerrainSize(Heightmap* heightmap) override;
    void LinkHeightFieldUser(Heightmap* heightmap, TerrainHeightFieldUser& user) override;
    void UnlinkHeightFieldUser(TerrainHeightFieldUser& user) override;
    bool InterpolateHeightAt(Object* terrainData, const Vector3f& position, const Vector3f& point,
                             float& height) override;
};
