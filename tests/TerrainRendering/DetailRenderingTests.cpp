// Details on a terrain drawn by Mesa: the window of patches around the camera and its caches,
// density and the wave, patches built together on the job scheduler, grass in a forest, and
// mesh details from a prefab.

#include "tests/TerrainRendering/TreeRenderingFixture.h"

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
