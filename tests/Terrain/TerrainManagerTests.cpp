#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/SceneTerrainOwners.h"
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

namespace
{
struct CullingScene
{
    TerrainManager manager;
    SceneTerrain terrain;
    TerrainData* data = MakeTerrainData(
        2, [](int x, int z) { return (x * 97 + z * 61) % 4000; }, Vector3f(2, 50, 2));
    GameObject* object = CreateGameObjectWithComponents("Terrain", {"Transform", nullptr});
    GameObject* camera = CreateGameObjectWithComponents("Camera stand-in", {"Transform", nullptr});
    CullingScene()
    {
        object->SetLayer(4);
        terrain.terrainData = data;
        terrain.gameObject = object;
        manager.AddTerrain(terrain);
    }
    ~CullingScene()
    {
        manager.RemoveTerrain(terrain);
        terrain.DestroyCameraSets();
        DestroyObjectImmediate(camera);
        DestroyObjectImmediate(object);
        DestroyObjectImmediate(data);
    }
    void Cull(uint32_t frame, uint32_t mask = 1u << 4)
    {
        TerrainView view;
        view.camera = camera->GetInstanceID();
        view.patchCamera.position = Vector3f(10, 20, 10);
        view.frame = frame;
        manager.CullAndSubmit(view, mask);
    }
};
} // namespace

TEST(TerrainManagerTest, CameraSetsAppearOnFirstCullingAndExpireAfterAHundredFrames)
{
    CullingScene scene;
    scene.Cull(1, 1u << 3); // the camera does not see the terrain's layer
    EXPECT_TRUE(scene.terrain.GetCameraSets().empty());
    scene.Cull(1);
    ASSERT_EQ(scene.terrain.GetCameraSets().size(), 1u);
    EXPECT_FALSE(scene.manager.GetDrawnPatches().empty());
    PatchQuadTree* first = scene.terrain.GetCameraSets()[0].heightmap.get();
    // A set last used exactly 100 frames ago survives; one more frame and it goes (the other
    // terrain keeps the culling running).
    SceneTerrain other;
    other.terrainData = scene.data;
    other.gameObject = scene.camera;
    scene.manager.AddTerrain(other);
    scene.Cull(101);
    EXPECT_EQ(scene.terrain.GetCameraSets()[0].heightmap.get(), first);
    scene.Cull(201, 1u << 0);
    EXPECT_EQ(scene.terrain.GetCameraSets().size(), 1u);
    scene.Cull(202, 1u << 4 | 1u << 0);
    ASSERT_EQ(scene.terrain.GetCameraSets().size(), 1u); // expired, then made again
    EXPECT_EQ(scene.terrain.GetCameraSets()[0].lastUsedFrame, 202u);
    scene.manager.RemoveTerrain(other);

    // Moving the terrain by any amount makes its renderers again.
    scene.object->QueryTransform()->SetPosition(Vector3f(0, 0.001f, 0));
    scene.Cull(203);
    ASSERT_EQ(scene.terrain.GetCameraSets().size(), 1u);
    EXPECT_EQ(scene.terrain.GetCameraSets()[0].heightmap->GetPosition(), Vector3f(0, 0.001f, 0));

    // Registering again keeps one entry and makes it active again.
    scene.manager.AddTerrain(scene.terrain);
    EXPECT_EQ(scene.manager.GetTerrainList().size(), 1u);
    EXPECT_EQ(scene.manager.GetActiveTerrain(), &scene.terrain);
}

TEST(TerrainManagerTest, HeightmapOnlyTerrainsNeverSwitchToTheBaseMap)
{
    for (int flags : {1, 3, 7})
    {
        CullingScene scene;
        scene.terrain.renderFlags = flags;
        scene.terrain.splatDistance = 5;
        scene.Cull(1);
        int far = 0;
        for (const PatchNode* node : scene.manager.GetDrawnPatches())
            far += (node->flags & PatchNode::kNear) == 0 ? 1 : 0;
        EXPECT_EQ(far == 0, flags == 1) << flags;
    }
}

TEST(TerrainManagerTest, BehavioursOwnTheirTerrainsSettingsAndNeighboursByInstanceID)
{
    const int32_t a = 9001, b = 9002; // the owning behaviours' instance IDs
    TerrainData* data = MakeTerrainData(0, [](int, int) { return 0; });
    TerrainData* other = MakeTerrainData(0, [](int, int) { return 100; });
    GameObject* objectA = CreateGameObjectWithComponents("Terrain A", {"Transform", nullptr});
    GameObject* objectB = CreateGameObjectWithComponents("Terrain B", {"Transform", nullptr});
    {
        TerrainManager manager;
        SceneTerrainOwners& owners = *manager.GetSceneTerrainOwners();
        SceneTerrain& terrainA = owners.Acquire(a, objectA->GetInstanceID());
        EXPECT_EQ(&owners.Acquire(a, objectA->GetInstanceID()), &terrainA);
        EXPECT_EQ(terrainA.gameObject.GetInstanceID(), objectA->GetInstanceID());

        // A names B on its right before B has a terrain, and itself on its left.
        SceneTerrainSettings settings;
        settings.pixelError = 2.5f;
        settings.splatDistance = 40.0f;
        settings.flags = SceneTerrainSettings::kDetailWindowOnly;
        settings.renderFlags = 1 | 8;
        ASSERT_TRUE(owners.Apply(a, settings, data->GetInstanceID(), 0, {a, 0, b, 0}));
        EXPECT_FLOAT_EQ(terrainA.pixelError, 2.5f);
        EXPECT_FLOAT_EQ(terrainA.splatDistance, 40.0f);
        EXPECT_FALSE(terrainA.castShadows);
        EXPECT_FALSE(terrainA.drawVegetation);
        EXPECT_TRUE(terrainA.detailWindowOnly);
        EXPECT_EQ(terrainA.renderFlags, 1); // unknown bits dropped
        EXPECT_EQ(terrainA.left, nullptr);
        EXPECT_EQ(terrainA.right, nullptr);
        // Its game object hears the data's changes.
        EXPECT_EQ(data->GetUsers().count(objectA->GetInstanceID()), 1u);
        EXPECT_FALSE(owners.Apply(b, settings, 0, 0, {0, 0, 0, 0})); // B has no terrain yet

        SceneTerrain& terrainB = owners.Acquire(b, objectB->GetInstanceID());
        EXPECT_EQ(terrainA.right, &terrainB);
        ASSERT_TRUE(owners.Apply(b, SceneTerrainSettings(), data->GetInstanceID(), 0, {a, 0, 0, 0}));
        EXPECT_EQ(terrainB.left, &terrainA);
        EXPECT_TRUE(terrainB.castShadows && terrainB.drawVegetation);

        // Registered terrains are the manager's; the last one registered is active.
        owners.SetRegistered(a, true);
        owners.SetRegistered(b, true);
        EXPECT_EQ(manager.GetTerrainList().size(), 2u);
        EXPECT_EQ(manager.GetActiveTerrain(), &terrainB);
        owners.SetRegistered(b, false);
        EXPECT_EQ(manager.GetTerrainList(), std::vector<SceneTerrain*>{&terrainA});
        EXPECT_EQ(manager.GetActiveTerrain(), nullptr);

        // Changes add up until the next culling applies them.
        owners.AddPendingChanges(a, 1);
        owners.AddPendingChanges(a, 4);
        EXPECT_EQ(terrainA.pendingChanges, 5);

        // Other data: the game object leaves the old data's users.
        ASSERT_TRUE(owners.Apply(a, settings, other->GetInstanceID(), 0, {0, 0, b, 0}));
        EXPECT_EQ(data->GetUsers().count(objectA->GetInstanceID()), 0u);
        EXPECT_EQ(other->GetUsers().count(objectA->GetInstanceID()), 1u);

        // B goes: A's link to it goes with it.
        owners.Destroy(b);
        EXPECT_EQ(terrainA.right, nullptr);
        EXPECT_EQ(owners.Find(b), nullptr);
        EXPECT_EQ(data->GetUsers().count(objectB->GetInstanceID()), 0u);
        EXPECT_EQ(owners.GetCount(), 1u);
        // The manager goes with A still registered: A leaves its list and its data's users.
    }
    EXPECT_TRUE(other->GetUsers().empty());
    DestroyObjectImmediate(objectA);
    DestroyObjectImmediate(objectB);
    DestroyObjectImmediate(data);
    DestroyObjectImmediate(other);
}
