// Trees on a terrain drawn by Mesa: the run-time prototypes of a generated tree prefab, the
// distance classes of one camera, the imposter re-rendered only when the view turns, the
// billboard vertices, the mesh trees' properties under a test wind, the tree lights and the
// Tree component's wind.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/WindZone.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailPatchDrawer.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/Terrain/TreeImposter.h"
#include "Runtime/Terrain/TreeLights.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/RenderLoopTestSupport.h"
#include "tests/TerrainRendering/TreeTestPrefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
Vector4f ToVector(const float* values)
{
    return values != nullptr ? Vector4f(values[0], values[1], values[2], values[3])
                             : Vector4f(-1, -1, -1, -1);
}

// A wind that blows the same everywhere, for the tests only (the player has no wind zones).
class TestWind : public WindZone
{
  public:
    TestWind(const Vector3f& direction, float strength, float turbulence)
    {
        m_Direction = direction;
        windMain = strength;
        windTurbulence = turbulence;
        windPulseMagnitude = 0;
        AddToWindZoneList();
    }
    ~TestWind() { RemoveFromWindZoneList(); }
    Vector3f GetWorldPosition() const override { return Vector3f::zero; }
    Vector3f GetWorldForward() const override { return m_Direction; }

  private:
    Vector3f m_Direction;
};

class TreeRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_Previous = SetTerrainManager(&m_Manager);
        LoadSampleShader("Diffuse.shader");
        LoadSampleShader("Terrain-AddPass.shader");
        LoadSampleShader("Terrain-FirstPass.shader");
        LoadSampleShader("Tree-BarkRendertex.shader");
        LoadSampleShader("Tree-LeavesRendertex.shader");
        m_Bark = LoadSampleShader("Tree-Bark.shader");
        m_Leaves = LoadSampleShader("Tree-Leaves.shader");
        LoadSampleShader("Terrain-BillboardTree.shader");
    }
    void TearDown() override
    {
        m_Manager.RemoveTerrain(m_Terrain);
        m_Terrain.DestroyCameraSets();
        SetTerrainManager(m_Previous);
        RenderLoopTest::TearDown();
    }

    // The generated tree: a brown trunk and a green crown cut at 0.3.
    GameObject* MakeTreePrefab(const char* name = "Test Tree")
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        Keep(mesh);
        MakeTestTreeMesh(*mesh);
        GameObject* prefab =
            CreateGameObjectWithComponents(name, {"Transform", "MeshFilter", "MeshRenderer", nullptr});
        Keep(prefab);
        static_cast<MeshFilter*>(prefab->FindComponentOfExactClass(MeshFilter::kClassID))
            ->SetSharedMesh(mesh);
        auto& renderer =
            *static_cast<MeshRenderer*>(prefab->FindComponentOfExactClass(MeshRenderer::kClassID));
        Material* bark = MakeMaterial(m_Bark, ColorRGBAf(0.45f, 0.3f, 0.15f, 1));
        Material* leaves = MakeMaterial(m_Leaves, ColorRGBAf(0.2f, 0.6f, 0.2f, 1));
        leaves->SetFloat(FastPropertyName::GetID("_Cutoff"), 0.3f);
        const int mainTex = FastPropertyName::GetID("_MainTex");
        bark->SetTexture(mainTex,
                         MakeCheckerTexture(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.8f, 0.8f, 0.8f, 1)));
        leaves->SetTexture(mainTex,
                           MakeCheckerTexture(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.85f, 0.9f, 0.85f, 1)));
        renderer.SetMaterialCount(2);
        renderer.SetMaterial(PPtr<Material>(bark), 0);
        renderer.SetMaterial(PPtr<Material>(leaves), 1);
        // The prefab itself is not part of the scene.
        prefab->Deactivate(kNormalDeactivate);
        return prefab;
    }

    // A flat 65 x 65 terrain 256 units wide.
    TerrainData& MakeFlatTerrain()
    {
        TerrainData* data = CreateObjectFromCode<TerrainData>();
        Keep(data);
        const std::vector<int16_t> heights(65 * 65, (int16_t)1000);
        data->GetHeightmap().SetHeights(2, heights.data(), Vector3f(4, 40, 4));
        SplatDatabase& splats = data->GetSplatDatabase();
        SplatPrototype layer;
        layer.texture =
            MakeCheckerTexture(ColorRGBAf(0.35f, 0.5f, 0.25f, 1), ColorRGBAf(0.3f, 0.45f, 0.2f, 1));
        layer.tileSize = Vector2f(16, 16);
        splats.GetSplatPrototypes().push_back(layer);
        splats.SetAlphamapResolution(16);
        splats.SetBaseMapResolution(32);
        Texture2D* control = splats.MakeAlphaTexture(ColorRGBAf(1, 0, 0, 0));
        Keep(control);
        splats.GetAlphaTextures() = {PPtr<Texture2D>(control)};
        splats.RebuildBaseMap(true);
        return *data;
    }

    void AddTree(TerrainData& data, float x, float z, float scale = 1.0f, int prototype = 0)
    {
        TreeInstance tree;
        const Vector3f size = data.GetHeightmap().WorldSize();
        tree.position = Vector3f(
            x / size.x, data.GetHeightmap().BlendedHeightAt(x / size.x, z / size.z) / size.y, z / size.z);
        tree.widthScale = tree.heightScale = scale;
        tree.color = ColorRGBA32(255, 255, 255, 255);
        tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        tree.index = prototype;
        data.GetTreeDatabase().GetInstances().push_back(tree);
    }

    void PlaceTerrain(TerrainData& data)
    {
        GameObject* object = CreateGameObjectWithComponents("Terrain", {"Transform", nullptr});
        Keep(object);
        m_Terrain.terrainData = &data;
        m_Terrain.gameObject = object;
        m_Terrain.pixelError = 2;
        m_Terrain.treeBillboardDistance = 40;
        m_Terrain.treeDistance = 150;
        m_Terrain.treeCrossFadeLength = 20;
        m_Manager.AddTerrain(m_Terrain);
        AddDirectionalLight(Vector3f(-0.3f, -1.0f, -0.4f), ColorRGBAf(1, 0.95f, 0.85f, 1), 0.8f);
    }

    TreeRenderer* Trees()
    {
        return m_Terrain.GetCameraSets().empty() ? nullptr : m_Terrain.GetCameraSets()[0].trees.get();
    }

    TerrainManager m_Manager;
    ITerrainManager* m_Previous = nullptr;
    SceneTerrain m_Terrain;
    Shader* m_Bark = nullptr;
    Shader* m_Leaves = nullptr;
};
} // namespace

TEST_F(TreeRenderingTest, PrototypesTakeTheirMeasuresMaterialsAndBillboardShaders)
{
    TerrainData& data = MakeFlatTerrain();
    GameObject* prefab = MakeTreePrefab();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(prefab), 0.7f});
    LogCapture log;
    data.GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(log.Entries().empty()) << log.ConsoleText();
    const TreeDatabase::Prototype& p = data.GetTreeDatabase().GetRuntimePrototypes().at(0);
    EXPECT_FLOAT_EQ(p.treeHeight, 8.5f);
    EXPECT_FLOAT_EQ(p.treeVisibleHeight, 8.5f);
    EXPECT_NEAR(p.treeWidth, 1.9f * 1.8f, 1e-4f);
    EXPECT_NEAR(p.treeAspectRatio, 1.9f * 1.8f / 8.5f, 1e-5f);
    EXPECT_EQ(p.bendFactor, 0.7f);
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_STREQ(p.materials[1]->GetShader()->GetName(), "Nature/Tree Leaves");
    EXPECT_STREQ(p.imposterMaterials[0]->GetShader()->GetName(), "Hidden/TerrainEngine/Tree Bark Rendertex");
    EXPECT_STREQ(p.imposterMaterials[1]->GetShader()->GetName(),
                 "Hidden/TerrainEngine/Tree Leaves Rendertex");
    EXPECT_EQ(p.inverseAlphaCutoff[0], 1.0f) << "no _Cutoff";
    EXPECT_NEAR(p.inverseAlphaCutoff[1], 0.5f / 0.3f, 1e-5f);
    EXPECT_EQ(p.materialColors[0], ColorRGBAf(0.45f, 0.3f, 0.15f, 1));
    EXPECT_EQ(p.materials[0]->GetHideFlags(), 13);

    // A shader without "BillboardShader": one warning for the slot, the slot still filled.
    auto& renderer = *static_cast<MeshRenderer*>(prefab->FindComponentOfExactClass(MeshRenderer::kClassID));
    renderer.SetMaterial(PPtr<Material>(MakeMaterial(LoadSampleShader("Diffuse.shader"))), 0);
    log.Clear();
    data.GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(log.Contains("The tree Test Tree must use the Nature/Soft Occlusion shader."))
        << log.ConsoleText();
    EXPECT_STREQ(
        data.GetTreeDatabase().GetRuntimePrototypes()[0].imposterMaterials[0]->GetShader()->GetName(),
        "Diffuse");

    // A missing material stops the prototype after its mesh; a missing prefab before anything.
    renderer.SetMaterialCount(3);
    log.Clear();
    data.GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(
        log.Contains("The tree Test Tree couldn't be instanced because one of the materials is missing"));
    const TreeDatabase::Prototype& broken = data.GetTreeDatabase().GetRuntimePrototypes()[0];
    EXPECT_TRUE(broken.materials.empty());
    EXPECT_TRUE(broken.mesh.Dereference() != nullptr);
    data.GetTreeDatabase().GetPrototypes()[0].prefab = PPtr<GameObject>();
    log.Clear();
    data.GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(log.Contains("A tree couldn't be loaded because the prefab is missing."));
}

// One tree in each band of a camera looking along the terrain: a mesh tree, one fading into
// its billboard, a billboard, and one beyond the tree distance.
TEST_F(TreeRenderingTest, OneTreeInEachDistanceClass)
{
    TerrainData& data = MakeFlatTerrain();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 1.0f});
    AddTree(data, 118, 30);        // 20 away: mesh
    AddTree(data, 133, 60, 1.3f);  // 50: cross-fade band (40 to 60)
    AddTree(data, 115, 120, 2.0f); // 110: billboard
    AddTree(data, 128, 200, 2.0f); // 190: beyond 150
    data.GetTreeDatabase().RefreshPrototypes();
    PlaceTerrain(data);
    MakeCamera("Walker", Vector3f(120, 16, 10), Vector3f(125, 10, 80));
    RenderFrame();
    TreeRenderer* trees = Trees();
    ASSERT_NE(trees, nullptr);
    ASSERT_TRUE(trees->GetImposter()->IsUsable());
    EXPECT_EQ(trees->GetMeshTrees(), (std::vector<int>{0, 1}));
    EXPECT_EQ(trees->GetSingleBillboards(), (std::vector<int>{2}));
    EXPECT_TRUE(trees->GetVisibleNodes().empty());
    EXPECT_EQ(trees->GetFrameCounts().imposterRerenders, 1);
    ExpectFrameMatchesGolden("trees-distance-classes");
}

// Changes the terrain data reports reach the camera's renderers on the next culling: new heights
// or trees reload the trees, new patch errors alone do not, new prototypes make a new renderer.
TEST_F(TreeRenderingTest, PendingChangesReloadTheTreesOfEveryCameraSet)
{
    TerrainData& data = MakeFlatTerrain();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 1.0f});
    AddTree(data, 118, 30);
    data.GetTreeDatabase().RefreshPrototypes();
    PlaceTerrain(data);
    MakeCamera("Walker", Vector3f(120, 16, 10), Vector3f(125, 10, 80));
    RenderFrame();
    ASSERT_NE(Trees(), nullptr);
    struct Case
    {
        int changes;
        size_t meshTrees;
        bool newRenderer;
    };
    // Each step adds one near tree first.
    const Case cases[] = {{kTerrainChangedDelayedHeightmapUpdate, 1, false},
                          {kTerrainChangedHeightmap, 3, false},
                          {kTerrainChangedTreeInstances, 4, false},
                          {kTerrainChangedTreePrototypes, 5, true}};
    float x = 121;
    for (const Case& c : cases)
    {
        AddTree(data, x, 30);
        x += 3;
        const TreeRenderer* before = Trees();
        m_Terrain.pendingChanges = c.changes;
        RenderFrame();
        ASSERT_NE(Trees(), nullptr) << c.changes;
        EXPECT_EQ(Trees()->GetMeshTrees().size(), c.meshTrees) << c.changes;
        EXPECT_EQ(Trees() != before, c.newRenderer) << c.changes;
        EXPECT_EQ(m_Terrain.pendingChanges, 0) << c.changes;
    }
}

TEST_F(TreeRenderingTest, ImposterRerendersOnlyWhenTheViewTurns)
{
    TerrainData& data = MakeFlatTerrain();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 1.0f});
    // 1,200 trees on a grid: several leaves, the far ones batched.
    for (int i = 0; i < 1200; ++i)
        AddTree(data, 8 + (i % 30) * 8.0f, 8 + (i / 30) * 6.0f);
    data.GetTreeDatabase().RefreshPrototypes();
    PlaceTerrain(data);
    Camera& camera = MakeCamera("Walker", Vector3f(20, 14, 5), Vector3f(120, 8, 200));
    Transform& transform = *camera.GetGameObject()->QueryTransform();
    std::string lines;
    for (int frame = 0; frame < 4; ++frame)
    {
        RenderFrame();
        const TreeFrameCounts& counts = Trees()->GetFrameCounts();
        char line[160];
        std::snprintf(line, sizeof line, "mesh_trees=%d batch_leaves=%d crossfade=%d imposter_rerender=%d\n",
                      counts.meshTrees, counts.batchLeaves, counts.crossFade, counts.imposterRerenders);
        lines += line;
        EXPECT_EQ(counts.imposterRerenders, frame == 0 ? 1 : 0) << lines;
        EXPECT_GT(counts.meshTrees, 0) << lines;
        EXPECT_GT(counts.batchLeaves, 0) << lines;
        transform.SetPosition(transform.GetPosition() + Vector3f(6, 0, 9));
    }
    // Turning by 0.09 degree keeps the atlas, by 0.11 degree draws it again.
    const Quaternionf start = transform.GetRotation();
    const float degree = 3.14159265f / 180;
    transform.SetRotation(EulerToQuaternion(Vector3f(0, 0.09f * degree, 0)) * start);
    RenderFrame();
    EXPECT_EQ(Trees()->GetFrameCounts().imposterRerenders, 0);
    transform.SetRotation(EulerToQuaternion(Vector3f(0, 0.2f * degree, 0)) * start);
    RenderFrame();
    EXPECT_EQ(Trees()->GetFrameCounts().imposterRerenders, 1);
    // A batch leaf that stays visible keeps its mesh; the node list holds no stale ones.
    for (const TreePartitionNode* node : Trees()->GetVisibleNodes())
    {
        EXPECT_EQ(node->visibleState, 1);
        EXPECT_NE(node->billboardMesh, nullptr);
    }
}

TEST_F(TreeRenderingTest, BillboardVerticesCarryTheCornerOffsetsAndColours)
{
    TerrainData& data = MakeFlatTerrain();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 1.0f});
    AddTree(data, 100, 100);
    AddTree(data, 140, 100, 2.0f);
    data.GetTreeDatabase().GetInstances()[0].color = ColorRGBA32(255, 128, 0, 255);
    data.GetTreeDatabase().GetInstances()[0].lightmapColor = ColorRGBA32(128, 255, 255, 255);
    data.GetTreeDatabase().RefreshPrototypes();
    // A prototype 8 wide and 4 high: offsets from (-4, -2) to (4, 6), uv0.y -4 and 4.
    TreeDatabase::Prototype& p = data.GetTreeDatabase().GetRuntimePrototypes()[0];
    p.treeHeight = 4;
    p.treeVisibleHeight = 4;
    p.treeWidth = 8;
    TreeRenderer renderer(data.GetTreeDatabase(), Vector3f(0, 0, 0), -1);
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    Keep(mesh);
    renderer.BuildBillboardMesh(*mesh, {0, 1}, true);
    ASSERT_EQ(mesh->GetVertexCount(), 8u);
    std::vector<Vector2f> uv0(8), uv1(8);
    std::vector<ColorRGBA32> colors(8);
    std::vector<Vector3f> positions(8);
    mesh->GetUv(0, uv0.data());
    mesh->GetUv(1, uv1.data());
    mesh->GetColors32(colors.data());
    mesh->GetVertices(positions.data());
    const Rectf strip = renderer.GetImposter()->GetRectangles()[0];
    const Vector2f offsets[4] = {{-4, -2}, {4, -2}, {-4, 6}, {4, 6}};
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_EQ(uv1[v], offsets[v]) << v;
        EXPECT_EQ(uv0[v].y, v < 2 ? -4.0f : 4.0f) << v;
        EXPECT_FLOAT_EQ(uv0[v].x, v % 2 == 0 ? strip.x : strip.x + strip.width) << v;
        EXPECT_EQ(positions[v], positions[0]);
        EXPECT_EQ(colors[v], ColorRGBA32(128, 128, 0, 255)) << v;
        // The second tree is twice as big.
        EXPECT_EQ(uv1[4 + v], offsets[v] * 2.0f) << v;
    }
    std::vector<int> indices;
    mesh->GetTriangles(indices, 0);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // Bounds: one box per tree around its picture.
    const AABB bounds = mesh->GetLocalAABB();
    EXPECT_FLOAT_EQ(bounds.GetMin().x, 100 - 4);
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 140 + 8);
}

TEST_F(TreeRenderingTest, MeshTreesGetFadeBendAndWindEachFrame)
{
    TerrainData& data = MakeFlatTerrain();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 0.5f});
    AddTree(data, 120, 30);
    AddTree(data, 120, 60); // 50 away: half-way through the 40..60 band
    data.GetTreeDatabase().RefreshPrototypes();
    m_Terrain.lightmapIndex = 3;
    PlaceTerrain(data);
    TestWind wind(Vector3f(0.6f, 0, 0.8f), 5, 0);
    MakeCamera("Walker", Vector3f(120, 16, 10), Vector3f(120, 10, 80));
    RenderFrame();
    TreeRenderer* trees = Trees();
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(trees->GetMeshTrees().size(), 2u);
    const int squash = FastPropertyName::GetID("_SquashAmount"), windID = FastPropertyName::GetID("_Wind");
    const int cutoff = FastPropertyName::GetID("_Cutoff"), scale = FastPropertyName::GetID("_Scale");
    const int bend = FastPropertyName::GetID("_TerrainEngineBendTree");
    auto near = trees->GetTreeRenderers(0), fading = trees->GetTreeRenderers(1);
    ASSERT_EQ(near.second, 2);
    ASSERT_EQ(fading.second, 2);
    const MaterialPropertyBlock& full = *near.first[0]->GetCustomProperties();
    EXPECT_EQ(*full.FindFloat(squash), 1.0f);
    EXPECT_TRUE(near.first[0]->GetCastShadows());
    EXPECT_EQ(near.first[0]->GetLightmapIndexInt(), 254);
    const float* w = full.FindVector(windID);
    EXPECT_NEAR(w[0], 3, 1e-4f);
    EXPECT_NEAR(w[2], 4, 1e-4f);
    EXPECT_EQ(*full.FindFloat(cutoff), 0.5f) << "bark has no cutoff";
    EXPECT_NEAR(*near.first[1]->GetCustomProperties()->FindFloat(cutoff), 0.3f, 1e-6f);
    EXPECT_EQ(ToVector(full.FindVector(scale)), Vector4f(1, 1, 1, 1));
    // The wind of 5 bends the near tree by 7 x 0.5 x 5 degrees about (0.8, 0, -0.6).
    const MaterialPropertyBlock::Property* matrix = full.FindProperty(bend, 4, 4);
    ASSERT_NE(matrix, nullptr);
    const float* m = static_cast<const float*>(full.GetValues(*matrix));
    EXPECT_NEAR(m[5], std::cos(17.5f * 3.14159265f / 180), 1e-4f) << "y stays y rotated by the bend angle";
    const MaterialPropertyBlock& half = *fading.first[0]->GetCustomProperties();
    EXPECT_NEAR(*half.FindFloat(squash), 0.52f, 1e-3f);
    EXPECT_FALSE(fading.first[0]->GetCastShadows());
}

TEST_F(TreeRenderingTest, TreeLightsFillFourSlots)
{
    Shadeline::PropertySheet& sheet = *Shadeline::GetGlobalPropertySheet();
    const int color0 = FastPropertyName::GetID("_TerrainTreeLightColors0");
    const int color3 = FastPropertyName::GetID("_TerrainTreeLightColors3");
    const int direction3 = FastPropertyName::GetID("_TerrainTreeLightDirections3");
    std::vector<Light*> lights;
    for (int i = 0; i < 6; ++i)
        lights.push_back(&AddDirectionalLight(Vector3f(0, -1, 0), ColorRGBAf(1, 0.5f, 0, 1), (float)(i + 1)));
    SetTreeLights(lights.data(), 6);
    EXPECT_EQ(sheet.GetVectors().at(color0), Vector4f(1, 0.5f, 0, 1));
    EXPECT_EQ(sheet.GetVectors().at(color3), Vector4f(4, 2, 0, 4)) << "the fourth light, not the sixth";
    EXPECT_NEAR(sheet.GetVectors().at(direction3).y, 1, 1e-5f);
    SetTreeLights(lights.data(), 2);
    EXPECT_EQ(sheet.GetVectors().at(color3), Vector4f(0, 0, 0, 0));
    EXPECT_NEAR(sheet.GetVectors().at(direction3).y, 1, 1e-5f) << "directions stay";
    SetTreeLights(nullptr, 0);
    EXPECT_EQ(sheet.GetVectors().at(color0), Vector4f(0, 0, 0, 0));
}

TEST_F(TreeRenderingTest, TreeComponentPassesTheLocalWind)
{
    GameObject* object = CreateGameObjectWithComponents(
        "Wind Tree", {"Transform", "MeshFilter", "MeshRenderer", "Tree", nullptr});
    Keep(object);
    auto& renderer = *static_cast<MeshRenderer*>(object->FindComponentOfExactClass(MeshRenderer::kClassID));
    Tree& tree = *static_cast<Tree*>(object->FindComponentOfExactClass(Tree::kClassID));
    EXPECT_EQ(tree.GetHandledMessageMask(), 16u);
    const int windID = FastPropertyName::GetID("_Wind"), other = FastPropertyName::GetID("_Other");
    renderer.GetOrCreatePropertyBlock().AddFloat(other, 1);
    tree.OnWillRenderObject();
    const MaterialPropertyBlock* block = renderer.GetCustomProperties();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ToVector(block->FindVector(windID)), Vector4f(0, 0, 0, 0)) << "no wind";
    EXPECT_EQ(block->FindFloat(other), nullptr) << "other overrides are cleared";
    // Turned so that its local z points along world x: the wind along x arrives along local z.
    object->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0, 3.14159265f / 2, 0)));
    TestWind wind(Vector3f(1, 0, 0), 1, 0.5f);
    tree.OnWillRenderObject();
    const float* w = renderer.GetCustomProperties()->FindVector(windID);
    EXPECT_NEAR(w[0], 0, 1e-5f);
    EXPECT_NEAR(w[2], 1, 1e-5f);
    EXPECT_NEAR(w[3], 0.5f, 1e-5f);
    EXPECT_EQ(renderer.GetCustomProperties()->GetProperties().size(), 1u);
}

namespace
{
class DetailRenderingTest : public TreeRenderingTest
{
  protected:
    void SetUp() override
    {
        TreeRenderingTest::SetUp();
        LoadSampleShader("TerrainDetails-BillboardWaving.shader");
        LoadSampleShader("TerrainDetails-Vertexlit.shader");
        LoadSampleShader("TerrainDetails-Waving.shader");
    }

    // Blades: a light green texture whose alpha is cut in vertical stripes.
    Texture2D* MakeGrassTexture()
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Keep(texture);
        texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1);
        uint8_t* pixels = texture->GetRawImageData();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                uint8_t* p = pixels + (y * 8 + x) * 4;
                const bool blade = (x % 3 != 2) && y < 8 - (x % 3) * 2;
                p[0] = 140;
                p[1] = (uint8_t)(200 + y * 6);
                p[2] = 90;
                p[3] = blade ? 255 : 0;
            }
        texture->SetFilterMode(0);
        texture->Apply(false, false);
        return texture;
    }

    // Grass (waving, or billboard grass) on every cell of a 16 x 16 patch grid, 4 samples each.
    void AddGrass(TerrainData& data, int mode, int count = 1)
    {
        DetailDatabase& details = data.GetDetailDatabase();
        DetailPrototype grass;
        grass.prototypeTexture = MakeGrassTexture();
        grass.renderMode = mode;
        grass.minWidth = 0.8f;
        grass.maxWidth = 1.4f;
        grass.minHeight = 0.6f;
        grass.maxHeight = 1.2f;
        grass.noiseSpread = 0.1f;
        details.GetPrototypes().push_back(grass);
        details.SetPatchGrid(16, 4);
        for (DetailPatch& patch : details.GetPatches())
        {
            patch.layerIndices = {0};
            patch.numberOfObjects.assign(16, (uint8_t)count);
        }
        details.MarkPrototypesDirty();
    }
};
} // namespace

TEST_F(DetailRenderingTest, WindowAroundTheCameraAndItsCaches)
{
    TerrainData& data = MakeFlatTerrain();
    AddGrass(data, kDetailWavingGrass);
    // A patch with nothing in it gets no record.
    data.GetDetailDatabase().GetPatches()[3 + 2 * 16].numberOfObjects.clear();
    DetailPatchDrawer drawer(PPtr<TerrainData>(&data), Vector3f::zero, -1);
    // Patches are 16 wide; a detail distance of 10 reaches two patches each side of the centre.
    DetailView view;
    view.position = Vector3f(40, 12, 40);
    for (Plane& plane : view.planes)
        plane = Plane(0, 1, 0, 1000); // everything inside
    drawer.Render(view, 10, 0, 1.0f, true, 0.1f);
    std::vector<unsigned> keys;
    for (const auto& entry : drawer.GetCache(kDetailWavingGrass))
        keys.push_back(entry.first);
    std::vector<unsigned> expected;
    for (int z = 1; z <= 5; ++z)
        for (int x = 1; x <= 5; ++x)
            if (!(x == 3 && z == 2))
                expected.push_back((unsigned)(x + z * 16));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(drawer.GetCache(kDetailVertexLit).at(2 + 2 * 16).empty)
        << "a mode without layers builds nothing";
    EXPECT_GT(drawer.GetDrawnCount(), 0);
    EXPECT_LT(drawer.GetDrawnCount(), 24) << "the window's corners are beyond the distance";

    // Window only: patches leaving the window lose their meshes on the same draw.
    view.position = Vector3f(200, 12, 200);
    drawer.Render(view, 10, 0, 1.0f, true, 0.1f);
    EXPECT_EQ(drawer.GetCache(kDetailWavingGrass).count(3 + 3 * 16), 0u);
    EXPECT_EQ(drawer.GetCache(kDetailWavingGrass).count(12 + 12 * 16), 1u);
    // Without the flag they stay; near the border the window is clamped.
    view.position = Vector3f(2, 12, 2);
    drawer.Render(view, 10, 0, 1.0f, false, 0.1f);
    EXPECT_EQ(drawer.GetCache(kDetailWavingGrass).count(12 + 12 * 16), 1u);
    EXPECT_EQ(drawer.GetCache(kDetailWavingGrass).count(0), 1u);
    EXPECT_EQ(drawer.GetCache(kDetailWavingGrass).count(3 + 3 * 16), 0u) << "outside the clamped window";
}

TEST_F(DetailRenderingTest, DensityWaveAndParameters)
{
    TerrainData& data = MakeFlatTerrain();
    AddGrass(data, kDetailWavingGrass, 2);
    data.GetDetailDatabase().SetWaving(ColorRGBAf(0.7f, 0.6f, 0.5f, 0), 0.8f, 0.5f, 0.5f);
    DetailView view;
    view.position = Vector3f(40, 12, 40);
    for (Plane& plane : view.planes)
        plane = Plane(0, 1, 0, 1000);
    auto vertices = [&](float density)
    {
        DetailPatchDrawer drawer(PPtr<TerrainData>(&data), Vector3f::zero, -1);
        drawer.Render(view, 10, 0, density, true, 0.0f);
        const DetailPatchMesh& record = drawer.GetCache(kDetailWavingGrass).at(2 + 2 * 16);
        return record.mesh != nullptr ? (int)record.mesh->GetVertexCount() : 0;
    };
    EXPECT_EQ(vertices(1.0f), 16 * 2 * 4);
    EXPECT_EQ(vertices(3.0f), vertices(1.0f)) << "above 1 behaves like 1";
    EXPECT_EQ(vertices(-1.0f), 0);

    DetailPatchDrawer drawer(PPtr<TerrainData>(&data), Vector3f::zero, -1);
    EXPECT_EQ(*drawer.GetMaterial(0)->GetShader()->GetName(), 'H');
    EXPECT_EQ(drawer.GetMaterial(1)->GetFloat(FastPropertyName::GetID("_Cutoff")), 0.375f);
    drawer.Render(view, 10, 0, 1.0f, true, 0.5f);
    EXPECT_FLOAT_EQ(drawer.GetWaveTime(), 0.5f * 0.8f * 0.05f);
    const int wave = FastPropertyName::GetID("_WaveAndDistance");
    EXPECT_EQ(ToVector(drawer.GetProperties(kDetailWavingGrass).FindVector(wave)),
              Vector4f(drawer.GetWaveTime(), 0.2f, 3.0f, 100.0f));
    EXPECT_EQ(drawer.GetProperties(kDetailVertexLit).FindVector(wave)[2], 0.0f)
        << "vertex-lit details never wave";

    // No patches: nothing drawn, but the wave time and the counter go on.
    data.GetDetailDatabase().SetPatchGrid(0, 4);
    const int counter = drawer.GetDrawCounter();
    drawer.Render(view, 10, 0, 1.0f, true, 0.5f);
    EXPECT_EQ(drawer.GetDrawCounter(), counter + 1);
    EXPECT_FLOAT_EQ(drawer.GetWaveTime(), 2 * 0.5f * 0.8f * 0.05f);
    EXPECT_EQ(drawer.GetDrawnCount(), 0);
}

TEST_F(DetailRenderingTest, PatchesBuiltTogetherMatchOneByOne)
{
    TerrainData& data = MakeFlatTerrain();
    AddGrass(data, kDetailBillboardGrass, 3);
    DetailView view;
    view.position = Vector3f(100, 12, 100);
    for (Plane& plane : view.planes)
        plane = Plane(0, 1, 0, 1000);
    DetailPatchDrawer together(PPtr<TerrainData>(&data), Vector3f::zero, -1);
    together.Render(view, 20, 0, 1.0f, true, 0.0f);
    EXPECT_GT(together.GetBuiltCount(), 1);
    DetailPatchDrawer single(PPtr<TerrainData>(&data), Vector3f::zero, -1);
    single.Render(view, 0.001f, 0, 1.0f, true, 0.0f); // only sets the terrain size
    for (const auto& entry : together.GetCache(kDetailBillboardGrass))
    {
        const DetailPatchMesh& built =
            single.GetPatchMesh(entry.second.x, entry.second.z, kDetailBillboardGrass, 1.0f);
        ASSERT_NE(built.mesh, nullptr);
        ASSERT_EQ(built.mesh->GetVertexCount(), entry.second.mesh->GetVertexCount());
        std::vector<Vector3f> a(built.mesh->GetVertexCount()), b(a.size());
        built.mesh->GetVertices(a.data());
        entry.second.mesh->GetVertices(b.data());
        EXPECT_EQ(a, b) << entry.first;
        std::vector<Vector4f> ta(a.size()), tb(a.size());
        built.mesh->GetTangents(ta.data());
        entry.second.mesh->GetTangents(tb.data());
        EXPECT_EQ(ta, tb) << entry.first;
    }
    // The atlas holds the grass texture; the prototype's uvs point into it.
    ASSERT_NE(data.GetDetailDatabase().GetAtlas(), nullptr);
    EXPECT_EQ(data.GetDetailDatabase().GetAtlasRects().size(), 1u);
}

// The sample's kind of forest: near mesh trees, far billboards, the cross-fade band and grass.
TEST_F(DetailRenderingTest, ForestWithGrass)
{
    TerrainData& data = MakeFlatTerrain();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 1.0f});
    uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8 & 0xFFFF; };
    for (int i = 0; i < 700; ++i)
    {
        const float x = 4 + (float)(next() % 248), z = 30 + (float)(next() % 222);
        AddTree(data, x, z, 0.8f + (float)(next() % 60) / 100);
    }
    data.GetTreeDatabase().RefreshPrototypes();
    AddGrass(data, kDetailBillboardGrass, 1);
    DetailPrototype& grass = data.GetDetailDatabase().GetPrototypes()[0];
    grass.minHeight = 1.5f;
    grass.maxHeight = 2.5f;
    grass.minWidth = 1.5f;
    grass.maxWidth = 2.5f;
    PlaceTerrain(data);
    m_Terrain.detailDistance = 30;
    // Near the horizon the billboards shrink to a few texels, where the two devices' mip maps
    // differ; the far edge stays well above it.
    m_Terrain.treeDistance = 90;
    MakeCamera("Walker", Vector3f(128, 5, 4), Vector3f(128, 3, 60));
    RenderFrame();
    ASSERT_NE(Trees(), nullptr);
    EXPECT_GT(Trees()->GetFrameCounts().meshTrees, 0);
    EXPECT_GT(Trees()->GetFrameCounts().batchLeaves + Trees()->GetFrameCounts().crossFade, 0);
    EXPECT_GT(m_Terrain.GetCameraSets()[0].details->GetDrawnCount(), 0);
    ExpectFrameMatchesGolden("forest-with-grass");
}

namespace
{
class DetailMeshTest : public DetailRenderingTest
{
  protected:
    // A stone for mesh details: a four-sided pyramid 1 wide and 1 high, twelve vertices with uvs
    // but neither normals nor colours, under one material whose "_MainTex" is a grey checker.
    GameObject* MakeStonePrefab(Material*& material);
};

GameObject* DetailMeshTest::MakeStonePrefab(Material*& material)
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    const Vector3f apex(0, 1, 0);
    const Vector3f base[4] = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    for (int side = 0; side < 4; ++side)
        for (const Vector3f& p : {base[side], apex, base[(side + 1) % 4]})
        {
            indices.push_back((uint32_t)positions.size());
            positions.push_back(p);
            uvs.push_back(Vector2f(p.x + 0.5f, p.y));
        }
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    Keep(mesh);
    mesh->SetVertices(positions.data(), (uint32_t)positions.size());
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    mesh->SetSubMeshCount(1);
    mesh->SetIndices(0, indices.data(), (uint32_t)indices.size(), kMeshTopologyTriangles);
    mesh->RecalculateBounds();
    GameObject* prefab =
        CreateGameObjectWithComponents("Stone", {"Transform", "MeshFilter", "MeshRenderer", nullptr});
    Keep(prefab);
    static_cast<MeshFilter*>(prefab->FindComponentOfExactClass(MeshFilter::kClassID))->SetSharedMesh(mesh);
    auto& renderer = *static_cast<MeshRenderer*>(prefab->FindComponentOfExactClass(MeshRenderer::kClassID));
    material = MakeMaterial(m_Bark);
    material->SetTexture(
        FastPropertyName::GetID("_MainTex"),
        MakeCheckerTexture(ColorRGBAf(0.6f, 0.6f, 0.65f, 1), ColorRGBAf(0.45f, 0.45f, 0.5f, 1)));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(material), 0);
    prefab->Deactivate(kNormalDeactivate);
    return prefab;
}
} // namespace

// Mesh details copy their prefab's mesh (white without colours, upward without normals) and
// stand each instance turned about y and scaled on the ground; a renderer with two materials
// makes the prototype draw nothing.
TEST_F(DetailMeshTest, MeshPrototypesDrawTheirPrefabMesh)
{
    TerrainData& data = MakeFlatTerrain();
    Material* material = nullptr;
    GameObject* stone = MakeStonePrefab(material);
    DetailDatabase& details = data.GetDetailDatabase();
    DetailPrototype prototype;
    prototype.prototype = stone;
    prototype.usePrototypeMesh = 1;
    prototype.renderMode = kDetailVertexLit;
    prototype.minWidth = prototype.maxWidth = 1.5f;
    prototype.minHeight = prototype.maxHeight = 1.5f;
    details.GetPrototypes().push_back(prototype);
    details.SetPatchGrid(16, 4);
    for (DetailPatch& patch : details.GetPatches())
    {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(16, 1);
    }
    details.MarkPrototypesDirty();
    details.RefreshPrototypesIfDirty();
    const DetailPrototypeMesh& copied = details.GetPrototypeMeshes()[0];
    ASSERT_EQ(copied.vertices.size(), 12u);
    EXPECT_EQ(copied.vertices[1], Vector3f(0, 1, 0));
    EXPECT_EQ(copied.triangles.size(), 12u);
    for (size_t v = 0; v < 12; ++v)
    {
        EXPECT_EQ(copied.colors[v], ColorRGBA32(255, 255, 255, 255)) << v;
        EXPECT_EQ(copied.normals[v], Vector3f(0, 1, 0)) << v;
    }
    EXPECT_EQ(details.GetAtlasRects().size(), 1u) << "the material's texture is in the atlas";

    DetailPatchDrawer drawer(PPtr<TerrainData>(&data), Vector3f::zero, -1);
    DetailView view;
    view.position = Vector3f(40, 12, 40);
    drawer.Render(view, 0.001f, 0, 1.0f, true, 0.0f); // only sets the terrain size
    const DetailPatchMesh& patch = drawer.GetPatchMesh(2, 2, kDetailVertexLit, 1.0f);
    ASSERT_NE(patch.mesh, nullptr);
    ASSERT_EQ(patch.mesh->GetVertexCount(), 16u * 12u);
    std::vector<Vector3f> positions(patch.mesh->GetVertexCount()), normals(positions.size());
    std::vector<Vector2f> places(positions.size());
    patch.mesh->GetVertices(positions.data());
    patch.mesh->GetNormals(normals.data());
    patch.mesh->GetUv(1, places.data());
    const Vector3f size = data.GetHeightmap().WorldSize();
    for (size_t v = 0; v < 12; ++v)
    {
        const Vector3f centre(places[0].x * size.x,
                              data.GetHeightmap().BlendedHeightAt(places[0].x, places[0].y),
                              places[0].y * size.z);
        const Vector3f local = copied.vertices[v] * 1.5f;
        const Vector3f offset = positions[v] - centre;
        // A turn about y keeps the height and the distance from the axis.
        EXPECT_NEAR(offset.y, local.y, 1e-4f) << v;
        EXPECT_NEAR(std::hypot(offset.x, offset.z), std::hypot(local.x, local.z), 1e-4f) << v;
        EXPECT_NEAR(normals[v].y, 1.0f, 1e-5f) << v;
    }

    // The details take the tree lights, which a tree renderer sets: one tree behind the camera.
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(MakeTreePrefab()), 1.0f});
    AddTree(data, 128, 80);
    data.GetTreeDatabase().RefreshPrototypes();
    PlaceTerrain(data);
    m_Terrain.detailDistance = 30;
    MakeCamera("Walker", Vector3f(128, 6, 100), Vector3f(128, 3, 112));
    RenderFrame();
    EXPECT_GT(m_Terrain.GetCameraSets()[0].details->GetDrawnCount(), 0);
    ExpectFrameMatchesGolden("detail-mesh-stones");

    auto& renderer = *static_cast<MeshRenderer*>(stone->FindComponentOfExactClass(MeshRenderer::kClassID));
    renderer.SetMaterialCount(2);
    renderer.SetMaterial(PPtr<Material>(material), 1);
    details.MarkPrototypesDirty();
    details.RefreshPrototypesIfDirty();
    EXPECT_TRUE(details.GetPrototypeMeshes()[0].vertices.empty());
    DetailPatchDrawer after(PPtr<TerrainData>(&data), Vector3f::zero, -1);
    after.Render(view, 0.001f, 0, 1.0f, true, 0.0f);
    EXPECT_EQ(after.GetPatchMesh(2, 2, kDetailVertexLit, 1.0f).mesh, nullptr);
}
