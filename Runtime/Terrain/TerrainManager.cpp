#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Terrain/TerrainData.h"

Heightmap* TerrainManager::GetHeightmap(Object* terrainData)
{
    TerrainData* data = CastResolvedObject<TerrainData>(terrainData);
    return data != nullptr ? &data->GetHeightmap() : nullptr;
}

PkHeightField* TerrainManager::GetPhysicsHeightField(Heightmap* heightmap)
{
    return heightmap != nullptr ? heightmap->AcquireHeightField() : nullptr;
}

int TerrainManager::GetPhysicsMaterialIndex(Heightmap* heightmap)
{
    return heightmap != nullptr ? heightmap->PhysicsMaterialIndex() : 0;
}

Vector3f TerrainManager::GetTerrainSize(Heightmap* heightmap)
{
    return heightmap != nullptr ? heightmap->WorldSize() : Vector3f::zero;
}

void TerrainManager::LinkHeightFieldUser(Heightmap* heightmap, TerrainHeightFieldUser& user)
{
    if (heightmap != nullptr)
        heightmap->LinkUser(user);
}

void TerrainManager::UnlinkHeightFieldUser(TerrainHeightFieldUser& user)
{
    if (user.linkedHeightmap != nullptr)
        user.linkedHeightmap->UnlinkUser(user);
}

bool TerrainManager::InterpolateHeightAt(Object* terrainData, const Vector3f& position, const Vector3f& point,
                                         float& height)
{
    Heightmap* heightmap = GetHeightmap(terrainData);
    if (heightmap == nullptr || !heightmap->HasSamples())
        return false;
    const Vector3f size = heightmap->WorldSize();
    const float u = (point.x - position.x) / size.x;
    const float v = (point.z - position.z) / size.z;
    // The comparisons also refuse NaN (a zero size).
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    height = position.y + heightmap->BlendedHeightAt(u, v);
    return true;
}
