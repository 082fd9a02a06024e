#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

TEST(TerrainManagerTest, HeightsUnderPointsOnAndOffTheTerrain)
{
    TerrainManager manager;
    // 33 x 33 samples two units apart: 64 x 64 units, heights rising along x.
    TerrainData* data = MakeTerrainData(
        1, [](int x, int) { return x * 1000; }, Vector3f(2, 32766, 2));
    const Vector3f position(10, 5, -20);
    float height = -1;
    EXPECT_TRUE(manager.InterpolateHeightAt(data, position, Vector3f(10 + 3, 0, -20 + 7), height));
    EXPECT_FLOAT_EQ(height, 5 + 1500.0f);
    // The far edge belongs to the terrain; a little beyond it does not.
    EXPECT_TRUE(manager.InterpolateHeightAt(data, position, Vector3f(10 + 64, 0, -20 + 64), height));
    EXPECT_FLOAT_EQ(height, 5 + 32000.0f);
    EXPECT_FALSE(manager.InterpolateHeightAt(data, position, Vector3f(10 + 64.01f, 0, 0), height));
    EXPECT_FALSE(manager.InterpolateHeightAt(data, position, Vector3f(9.99f, 0, -10), height));
    EXPECT_FALSE(manager.InterpolateHeightAt(nullptr, position, position, height));
    EXPECT_EQ(manager.GetTerrainSize(&data->GetHeightmap()), Vector3f(64, 32766, 64));
    // Without a physic material the index is 0.
    EXPECT_EQ(manager.GetPhysicsMaterialIndex(&data->GetHeightmap()), 0);
    DestroyObjectImmediate(data);
}

TEST(TerrainManagerTest, NavigationHeightsComeFromTheTerrainUnderThePoint)
{
    TerrainManager manager;
    ITerrainManager* previous = SetTerrainManager(&manager);
    TerrainData* data = MakeTerrainData(
        0, [](int x, int) { return x * 100; }, Vector3f(1, 32766, 1));
    dynamic_array<HeightmapData> heightmaps(MemoryLabel::TempAlloc);
    heightmaps.push_back(HeightmapData{Vector3f(0, 2, 0), PPtr<Object>(data)});
    HeightMeshQuery query(&heightmaps, 0.5f);
    // A polygon without detail triangles: only the terrain answers.
    dtTileHeader header{};
    dtTilePoly poly{};
    dtMeshTile tile{};
    tile.header = &header;
    tile.polys = &poly;
    const float on[3] = {4.0f, 0.0f, 3.0f};
    float height = 0;
    EXPECT_EQ(query.getHeight(&tile, &poly, on, &height), kNavStatusSuccess);
    EXPECT_FLOAT_EQ(height, 2 + 400.0f);
    const float off[3] = {40.0f, 7.0f, 3.0f};
    EXPECT_EQ(query.getHeight(&tile, &poly, off, &height), kNavStatusFailure);
    EXPECT_FLOAT_EQ(height, 7.0f);
    SetTerrainManager(previous);
    DestroyObjectImmediate(data);
}
