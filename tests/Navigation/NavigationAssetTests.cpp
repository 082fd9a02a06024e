/*
 * Takes NavMesh assets, the layers manager and the navigation components through creation,
 * loading, serialization and destruction, and checks what the navigation manager and the
 * serializer then report. Serialization tests compare the field names of an object's type tree,
 * while asset tests feed tile bytes made from short text descriptions through SetMeshData and then
 * FinishLoading, the call after which meshes and queries are looked for. Height tests probe points
 * around a flat surface at height 0. Tests that destroy a fixture-owned object themselves must
 * null its member so that TearDown does not destroy it again.
 */
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Navigation/NavigationComponentFixture.h"

#include <gtest/gtest.h>

namespace
{
// The names of the root's children in order.
std::vector<std::string> FieldNamesOf(Object& object)
{
    TypeTree tree;
    // Just the direct children of the root are collected, so the fields inside a nested structure
    // do not show up in the result.
    BuildObjectTypeTree(object, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST_F(NavigationComponentTest, LayersHaveTheirDefaultsAndNames)
{
    EXPECT_EQ(m_Layers->GetLayerCost(2), 2.0f);
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
    {
        // Layer 2 is the one layer that costs 2; the streamed index names the layer that fails.
        EXPECT_EQ(m_Layers->GetLayerCost(i), i == 2 ? 2.0f : 1.0f) << i;
    }
    EXPECT_EQ(m_Layers->GetLayer(1).name, "Not Walkable");
    LogCapture log;
    // 32 is one past the last index, and it must give cost 0 plus a log message. The capture has
    // to exist before this call to see that message.
    EXPECT_EQ(m_Layers->GetLayerCost(32), 0.0f);
    EXPECT_TRUE(log.Contains("Index out of bounds"));
    const std::vector<std::string> names = FieldNamesOf(*m_Layers);
    // An assertion, because the lookups below index up to 31.
    ASSERT_EQ(names.size(), 32u);
    EXPECT_EQ(names[0], "Built-in Layer 0");
    EXPECT_EQ(names[2], "Built-in Layer 2");
    // Field names count user layers from 0 again after the three built-in ones, so index 3 is user
    // layer 0 and index 31 is 31 - 3 = 28. They differ from the layers' own names: the field
    // "Built-in Layer 2" holds the layer named "Jump".
    EXPECT_EQ(names[3], "User Layer 0");
    EXPECT_EQ(names[31], "User Layer 28");

    // Read back through the stream.
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*m_Layers, bytes, 0);
    NavMeshLayers* copy = CreateObjectFromCode<NavMeshLayers>();
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->GetLayer(2).name, "Jump");
    EXPECT_EQ(copy->GetLayerCost(2), 2.0f);
    // The fixture does not know this copy, so the test destroys it itself.
    DestroyObjectImmediate(copy);
}

TEST_F(NavigationComponentTest, ComponentFieldsInTheirSerializedOrder)
{
    LogCapture log; // the agent finds no mesh
    GameObject* gameObject = MakeObject("Fields", Vector3f());
    NavMeshAgent* agent = AddTo<NavMeshAgent>(gameObject);
    // Whole vectors are compared, so an added, missing, renamed or reordered field fails, down to
    // the one name without the m_ prefix.
    EXPECT_EQ(FieldNamesOf(*agent),
              (std::vector<std::string>{
                  "m_GameObject", "m_Enabled", "m_Radius", "m_Speed", "m_Acceleration", "avoidancePriority",
                  "m_AngularSpeed", "m_StoppingDistance", "m_AutoTraverseOffMeshLink", "m_AutoBraking",
                  "m_AutoRepath", "m_Height", "m_BaseOffset", "m_WalkableMask", "m_ObstacleAvoidanceType"}));
    NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(MakeObject("Obstacle", Vector3f()));
    EXPECT_EQ(FieldNamesOf(*obstacle), (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Radius",
                                                                 "m_Height", "m_MoveThreshold", "m_Carve"}));
    std::string error;
    Component* link = AddComponentByName(*MakeObject("Link", Vector3f()), "OffMeshLink", error);
    EXPECT_EQ(FieldNamesOf(*link),
              (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_NavMeshLayer", "m_Start", "m_End",
                                        "m_DtPolyRef", "m_CostOverride", "m_BiDirectional", "m_Activated",
                                        "m_AutoUpdatePositions"}));
}

TEST_F(NavigationComponentTest, AssetBuildsItsMeshAndHeightQueryAsItsDataAsks)
{
    struct Row
    {
        const char* name;
        const char* description;
        bool heightQuery;
    } rows[] = {{"plain tiles", "tile-size 4\n", false},
                {"height-mesh tiles", "tile-size 4\nheightmesh on\n", true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        NavMesh* asset = CreateObjectFromCode<NavMesh>();
        const std::vector<uint8_t> bytes = TileSetFromText(row.description);
        asset->SetMeshData(bytes.data(), bytes.size());
        // The mesh data must be set before this call, since the mesh and its queries are expected
        // right after it.
        asset->FinishLoading(kFinishLoadingDefault);
        ASSERT_NE(asset->GetNavMesh(), nullptr);
        ASSERT_NE(asset->GetNavMeshQuery(), nullptr);
        EXPECT_EQ(asset->GetHeightMeshQuery() != nullptr, row.heightQuery);
        if (row.heightQuery)
        {
            // The offset comes to 0.42. A point at height -0.4 is therefore probed from 0.02,
            // still just above the surface at 0.
            EXPECT_FLOAT_EQ(asset->GetHeightMeshQuery()->GetVerticalOffset(), 0.4f * 1.05f);
            // A point just below the surface still finds it.
            const dtRef ref = TestPolyAt(*asset->GetNavMeshQuery(), 1.5f, 0, 1.5f);
            const float below[3] = {1.5f, -0.4f, 1.5f};
            // The surface lies at 0, so 9 can only remain if the query wrote nothing.
            float height = 9;
            EXPECT_EQ(asset->GetNavMeshQuery()->getPolyHeight(ref, below, &height), kNavStatusSuccess);
            EXPECT_FLOAT_EQ(height, 0.0f);
            const float far[3] = {1.5f, -3.0f, 1.5f};
            // With the offset this probe is at -2.58, well under the surface, yet the query must
            // still succeed. Only the status is checked here, not the height.
            EXPECT_EQ(asset->GetNavMeshQuery()->getPolyHeight(ref, far, &height), kNavStatusSuccess);
        }
        DestroyObjectImmediate(asset);
    }
}

// Heightmaps ask for the height query without the height-mesh flag; it answers with whichever of
// the detail mesh and the terrains lies nearer the probe, the terrain on a tie.
TEST_F(NavigationComponentTest, HeightQueryTakesTheHeightNearerItsProbe)
{
    // Stands in for the terrains with one height for all positions. It writes that height even
    // when it answers false, so the "detail alone" row also shows that the return value decides,
    // not the output.
    struct FixedTerrain : ITerrainManager
    {
        bool answers = true;
        float height = 0.0f;
        bool InterpolateHeightAt(Object*, const Vector3f&, const Vector3f&, float& out) override
        {
            out = height;
            return answers;
        }
    } terrain;
    // The manager is global and this one lives on the stack, so the previous one is kept and put
    // back before the test returns.
    ITerrainManager* previous = SetTerrainManager(&terrain);
    NavMesh* asset = CreateObjectFromCode<NavMesh>();
    const std::vector<uint8_t> bytes = TileSetFromText("tile-size 4\n");
    asset->SetMeshData(bytes.data(), bytes.size());
    const HeightmapData heightmap = {Vector3f(0, 0, 0), PPtr<Object>()};
    // The heightmap alone must bring the height query into being, as the description has no
    // heightmesh line. Its empty object pointer does no harm because FixedTerrain ignores that
    // argument.
    asset->SetHeightmaps(&heightmap, 1);
    asset->FinishLoading(kFinishLoadingDefault);
    ASSERT_NE(asset->GetHeightMeshQuery(), nullptr);
    const dtRef ref = TestPolyAt(*asset->GetNavMeshQuery(), 1.5f, 0, 1.5f);
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    ASSERT_EQ(asset->GetNavMesh()->getTileAndPoly(ref, &tile, &poly), kNavStatusSuccess);
    // The probe sits 0.5 above the point, on a flat mesh at height 0.
    const HeightMeshQuery query(&asset->GetHeightmaps(), 0.5f);
    struct Row
    {
        const char* name;
        bool terrainAnswers;
        float terrainHeight;
        // With the probe at 0.5 the detail mesh is 0.5 away. Terrain at 0.3 is 0.2 away and wins,
        // at 1.0 it is also 0.5 away and wins the tie, and at -2.0 it is 2.5 away and loses.
        float expected;
    } rows[] = {{"terrain nearer", true, 0.3f, 0.3f},
                {"a tie goes to the terrain", true, 1.0f, 1.0f},
                {"detail nearer", true, -2.0f, 0.0f},
                {"detail alone", false, 0.3f, 0.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        terrain.answers = row.terrainAnswers;
        terrain.height = row.terrainHeight;
        const float point[3] = {1.5f, 0.0f, 1.5f};
        float height = 9.0f;
        EXPECT_EQ(query.getHeight(tile, poly, point, &height), kNavStatusSuccess);
        EXPECT_FLOAT_EQ(height, row.expected);
    }
    SetTerrainManager(previous);
    DestroyObjectImmediate(asset);
}

TEST_F(NavigationComponentTest, RefusedTileDataLeavesTheAssetWithoutAMesh)
{
    struct Row
    {
        const char* name;
        // A negative cut empties the data altogether, which must leave no mesh but also log no
        // failure message.
        int cut;       // bytes cut off the end
        int corruptAt; // a byte turned to 0xFF, -1 none
        bool message;
    } rows[] = {{"truncated", 100, -1, true}, {"foreign magic", 0, 0, true}, {"empty", -1, -1, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes = TileSetFromText("tiles 2 1\ntile-size 4\n");
        if (row.cut > 0)
            bytes.resize(bytes.size() - (size_t)row.cut);
        if (row.cut < 0)
            bytes.clear();
        // The row with emptied data has -1 here, so no byte of an empty vector is written.
        if (row.corruptAt >= 0)
            bytes[(size_t)row.corruptAt] = 0xFF;
        // One capture per row, so a message from an earlier row cannot satisfy this one.
        LogCapture log;
        NavMesh* asset = CreateObjectFromCode<NavMesh>();
        asset->SetName("Tiles");
        asset->SetMeshData(bytes.data(), bytes.size());
        asset->FinishLoading(kFinishLoadingDefault);
        EXPECT_EQ(asset->GetNavMesh(), nullptr);
        EXPECT_EQ(asset->GetNavMeshQuery(), nullptr);
        EXPECT_EQ(log.Contains("Creating NavMesh failed: NavMesh 'Tiles' holds "), row.message);
        // The level runs on without a crowd.
        m_Asset = asset;
        LoadLevel("");
        m_Settings->SetNavMesh(asset);
        m_Settings->FinishLoading(kFinishLoadingDefault);
        EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
        DestroyObjectImmediate(m_Settings);
        DestroyObjectImmediate(asset);
        // Both members are cleared so that the next row starts afresh and TearDown leaves the
        // destroyed objects alone.
        m_Settings = nullptr;
        m_Asset = nullptr;
    }
}

TEST_F(NavigationComponentTest, DestroyingTheAssetStopsTheCrowd)
{
    LoadLevel("tile-size 8\n");
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    // Shows that a crowd existed, so its absence below is due to destroying the asset.
    ASSERT_NE(GetNavMeshManager()->GetCrowd(), nullptr);
    DestroyObjectImmediate(m_Asset);
    m_Asset = nullptr;
    EXPECT_EQ(GetNavMeshManager()->GetCrowd(), nullptr);
    EXPECT_FALSE(agent->IsInCrowd());
    // The agent still exists here, and stepping the manager without a crowd must simply get
    // through.
    Step(2);
}
