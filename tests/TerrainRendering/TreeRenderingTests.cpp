// Trees on a terrain drawn by Mesa: the run-time prototypes of a generated tree prefab, the
// distance classes of one camera, the imposter re-rendered only when the view turns, the
// billboard vertices, the reload on pending changes, the mesh trees' properties under a test wind,
// the tree lights and the Tree component's wind.

#include "tests/TerrainRendering/TreeRenderingFixture.h"

namespace
{
// A wind that blows the same everywhere, for the tests only (the player has no wind zones).
class TestWind : public WindZone
{
  public:
    // The pulse is switched off so that the expected wind is just direction times strength. The
    // zone joins the list last, once its fields are set.
    TestWind(const Vector3f& direction, float strength, float turbulence)
    {
        m_Direction = direction;
        windMain = strength;
        windTurbulence = turbulence;
        windPulseMagnitude = 0;
        AddToWindZoneList();
    }
    // The tests create the wind on the stack, so it has to leave the list here or the list would
    // keep a pointer to a dead object.
    ~TestWind() { RemoveFromWindZoneList(); }
    Vector3f GetWorldPosition() const override { return Vector3f::zero; }
    Vector3f GetWorldForward() const override { return m_Direction; }

  private:
    Vector3f m_Direction;
};
} // namespace

// Refreshes one prototype four times, each time with the prefab in a worse state, and checks both
// what is logged and what is still filled in.
TEST_F(TreeRenderingTest, PrototypesTakeTheirMeasuresMaterialsAndBillboardShaders)
{
    TerrainData& data = MakeFlatTerrain();
    GameObject* prefab = MakeTreePrefab();
    data.GetTreeDatabase().GetPrototypes().push_back(TreePrototype{PPtr<GameObject>(prefab), 0.7f});
    // The capture has to exist before the refresh whose silence it proves.
    LogCapture log;
    data.GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(log.Entries().empty()) << log.ConsoleText();
    // Used only until the next refresh; the later checks fetch the run-time prototype again
    // instead of relying on this reference.
    const TreeDatabase::Prototype& p = data.GetTreeDatabase().GetRuntimePrototypes().at(0);
    EXPECT_FLOAT_EQ(p.treeHeight, 8.5f);
    EXPECT_FLOAT_EQ(p.treeVisibleHeight, 8.5f);
    // The width is 1.9 x 1.8 = 3.42, and the aspect ratio below is 3.42 / 8.5, about 0.402.
    EXPECT_NEAR(p.treeWidth, 1.9f * 1.8f, 1e-4f);
    EXPECT_NEAR(p.treeAspectRatio, 1.9f * 1.8f / 8.5f, 1e-5f);
    EXPECT_EQ(p.bendFactor, 0.7f);
    // An assertion rather than an expectation, because the lines below index both slots.
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_STREQ(p.materials[1]->GetShader()->GetName(), "Nature/Tree Leaves");
    EXPECT_STREQ(p.imposterMaterials[0]->GetShader()->GetName(), "Hidden/TerrainEngine/Tree Bark Rendertex");
    EXPECT_STREQ(p.imposterMaterials[1]->GetShader()->GetName(),
                 "Hidden/TerrainEngine/Tree Leaves Rendertex");
    EXPECT_EQ(p.inverseAlphaCutoff[0], 1.0f) << "no _Cutoff";
    // The value is 0.5 divided by the cutoff: 0.5 / 0.3 is about 1.667 for the leaves. The bark,
    // which has no cutoff, gets a plain 1.
    EXPECT_NEAR(p.inverseAlphaCutoff[1], 0.5f / 0.3f, 1e-5f);
    EXPECT_EQ(p.materialColors[0], ColorRGBAf(0.45f, 0.3f, 0.15f, 1));
    EXPECT_EQ(p.materials[0]->GetHideFlags(), 13);

    // A shader without "BillboardShader": one warning for the slot, the slot still filled.
    auto& renderer = *static_cast<MeshRenderer*>(prefab->FindComponentOfExactClass(MeshRenderer::kClassID));
    renderer.SetMaterial(PPtr<Material>(MakeMaterial(LoadSampleShader("Diffuse.shader"))), 0);
    // Cleared before each refresh so that a message can only come from the step being checked.
    log.Clear();
    data.GetTreeDatabase().RefreshPrototypes();
    EXPECT_TRUE(log.Contains("The tree Test Tree must use the Nature/Soft Occlusion shader."))
        << log.ConsoleText();
    // With no billboard shader to switch to, the imposter slot ends up with the shader of the
    // tree's own material.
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
    // The two valid materials are not kept either: one missing slot leaves the whole list empty,
    // while the mesh is already set.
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
    // The run-time prototypes have to be ready before the first frame builds a renderer from them.
    data.GetTreeDatabase().RefreshPrototypes();
    PlaceTerrain(data);
    // The camera stands at z = 10 and looks mostly along z, so a tree's distance is roughly its z
    // minus 10.
    MakeCamera("Walker", Vector3f(120, 16, 10), Vector3f(125, 10, 80));
    RenderFrame();
    TreeRenderer* trees = Trees();
    ASSERT_NE(trees, nullptr);
    ASSERT_TRUE(trees->GetImposter()->IsUsable());
    // The tree in the cross-fade band still counts as a mesh tree. Tree 3, beyond the limit,
    // appears in neither list.
    EXPECT_EQ(trees->GetMeshTrees(), (std::vector<int>{0, 1}));
    EXPECT_EQ(trees->GetSingleBillboards(), (std::vector<int>{2}));
    // No partition node is drawn as a batch here; the one distant tree goes through the single
    // billboards.
    EXPECT_TRUE(trees->GetVisibleNodes().empty());
    // The first frame has no earlier atlas to reuse, so it draws the imposter once.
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
        // Expected count after the frame. The first step adds a second tree but causes no reload,
        // so the count stays at 1; the heightmap step then picks up that tree together with its
        // own and gives 3.
        size_t meshTrees;
        bool newRenderer;
    };
    // Each step adds one near tree first.
    const Case cases[] = {{kTerrainChangedDelayedHeightmapUpdate, 1, false},
                          {kTerrainChangedHeightmap, 3, false},
                          {kTerrainChangedTreeInstances, 4, false},
                          {kTerrainChangedTreePrototypes, 5, true}};
    // The added trees stand at x = 121, 124, 127 and 130, all about 20 from the camera, so each
    // one counts as a mesh tree once it is loaded.
    float x = 121;
    for (const Case& c : cases)
    {
        AddTree(data, x, 30);
        x += 3;
        // Kept only to compare addresses. It must not be dereferenced after the frame, since the
        // prototype step replaces the renderer.
        const TreeRenderer* before = Trees();
        // Set by hand in place of a change reported by the terrain data. The frame must consume
        // it, which is why it is expected to be 0 afterwards.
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
    // Collects the counts of all frames so far, so that a failure in a later frame also prints
    // what led up to it.
    std::string lines;
    for (int frame = 0; frame < 4; ++frame)
    {
        RenderFrame();
        const TreeFrameCounts& counts = Trees()->GetFrameCounts();
        char line[160];
        std::snprintf(line, sizeof line, "mesh_trees=%d batch_leaves=%d crossfade=%d imposter_rerender=%d\n",
                      counts.meshTrees, counts.batchLeaves, counts.crossFade, counts.imposterRerenders);
        lines += line;
        // The counts belong to one frame and do not add up: the atlas is drawn in frame 0, and the
        // following frames report 0 although the camera has moved.
        EXPECT_EQ(counts.imposterRerenders, frame == 0 ? 1 : 0) << lines;
        EXPECT_GT(counts.meshTrees, 0) << lines;
        EXPECT_GT(counts.batchLeaves, 0) << lines;
        // Only the position changes. The rotation stays as it was, so the imposter must be reused.
        transform.SetPosition(transform.GetPosition() + Vector3f(6, 0, 9));
    }
    // Turning by 0.09 degree keeps the atlas, by 0.11 degree draws it again.
    const Quaternionf start = transform.GetRotation();
    // The Euler angles are passed in radians.
    const float degree = 3.14159265f / 180;
    transform.SetRotation(EulerToQuaternion(Vector3f(0, 0.09f * degree, 0)) * start);
    RenderFrame();
    EXPECT_EQ(Trees()->GetFrameCounts().imposterRerenders, 0);
    // The turn is applied to the starting rotation, not added to the last one. The view is now 0.2
    // degree from where the atlas was drawn and 0.11 degree from the previous frame.
    transform.SetRotation(EulerToQuaternion(Vector3f(0, 0.2f * degree, 0)) * start);
    RenderFrame();
    EXPECT_EQ(Trees()->GetFrameCounts().imposterRerenders, 1);
    // A batch leaf that stays visible keeps its mesh; the node list holds no stale ones.
    for (const TreePartitionNode* node : Trees()->GetVisibleNodes())
    {
        // Every node left in the list must have been visible in this last frame and must still own
        // a billboard mesh.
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
    // The two colours are chosen so that red is reduced only by the lightmap colour and green only
    // by the tree's own colour.
    data.GetTreeDatabase().GetInstances()[0].color = ColorRGBA32(255, 128, 0, 255);
    data.GetTreeDatabase().GetInstances()[0].lightmapColor = ColorRGBA32(128, 255, 255, 255);
    data.GetTreeDatabase().RefreshPrototypes();
    // A prototype 8 wide and 4 high: offsets from (-4, -2) to (4, 6), uv0.y -4 and 4.
    TreeDatabase::Prototype& p = data.GetTreeDatabase().GetRuntimePrototypes()[0];
    // Replaces the measures taken from the prefab, so this has to come after RefreshPrototypes and
    // before the mesh is built.
    p.treeHeight = 4;
    p.treeVisibleHeight = 4;
    p.treeWidth = 8;
    // Created directly, without a camera or a frame. With the terrain at the origin, vertex
    // positions equal the world positions given to AddTree.
    TreeRenderer renderer(data.GetTreeDatabase(), Vector3f(0, 0, 0), -1);
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    Keep(mesh);
    renderer.BuildBillboardMesh(*mesh, {0, 1}, true);
    // Must hold before the reads below: they write through bare pointers into buffers of exactly
    // eight elements, four vertices for each of the two trees.
    ASSERT_EQ(mesh->GetVertexCount(), 8u);
    std::vector<Vector2f> uv0(8), uv1(8);
    std::vector<ColorRGBA32> colors(8);
    std::vector<Vector3f> positions(8);
    mesh->GetUv(0, uv0.data());
    mesh->GetUv(1, uv1.data());
    mesh->GetColors32(colors.data());
    mesh->GetVertices(positions.data());
    const Rectf strip = renderer.GetImposter()->GetRectangles()[0];
    // The picture is 8 x 8, centred at half the tree's height: 2 - 4 = -2 at the bottom and 2 + 4
    // = 6 at the top.
    const Vector2f offsets[4] = {{-4, -2}, {4, -2}, {-4, 6}, {4, 6}};
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_EQ(uv1[v], offsets[v]) << v;
        EXPECT_EQ(uv0[v].y, v < 2 ? -4.0f : 4.0f) << v;
        // Even vertices take the left edge of the prototype's strip in the atlas, odd ones the
        // right edge.
        EXPECT_FLOAT_EQ(uv0[v].x, v % 2 == 0 ? strip.x : strip.x + strip.width) << v;
        // All four corners sit on the same point; only the offsets in uv1 tell them apart.
        EXPECT_EQ(positions[v], positions[0]);
        // The channels are multiplied: red 255 x 128 / 255 = 128, green 128 x 255 / 255 = 128, and
        // blue stays 0.
        EXPECT_EQ(colors[v], ColorRGBA32(128, 128, 0, 255)) << v;
        // The second tree is twice as big.
        EXPECT_EQ(uv1[4 + v], offsets[v] * 2.0f) << v;
    }
    std::vector<int> indices;
    mesh->GetTriangles(indices, 0);
    // Two triangles per tree sharing the edge between corners 1 and 2; the second tree repeats the
    // pattern with 4 added.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // Bounds: one box per tree around its picture.
    const AABB bounds = mesh->GetLocalAABB();
    // The box starts at 100 - 4 = 96. It ends at 140 + 8 = 148 because the second tree's scale of
    // 2 doubles its half width.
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
    // This index is set on the terrain but must not reach its trees, whose renderers are expected
    // to report 254 below.
    m_Terrain.lightmapIndex = 3;
    PlaceTerrain(data);
    // Has to be alive while the frame is rendered. A strength of 5 along (0.6, 0, 0.8) gives the
    // wind vector (3, 0, 4) expected below.
    TestWind wind(Vector3f(0.6f, 0, 0.8f), 5, 0);
    // The camera shares x = 120 with both trees, so their horizontal distances are exactly 20 and
    // 50.
    MakeCamera("Walker", Vector3f(120, 16, 10), Vector3f(120, 10, 80));
    RenderFrame();
    TreeRenderer* trees = Trees();
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(trees->GetMeshTrees().size(), 2u);
    const int squash = FastPropertyName::GetID("_SquashAmount"), windID = FastPropertyName::GetID("_Wind");
    const int cutoff = FastPropertyName::GetID("_Cutoff"), scale = FastPropertyName::GetID("_Scale");
    const int bend = FastPropertyName::GetID("_TerrainEngineBendTree");
    // Each call gives a pointer to the tree's renderers and their number, one per material: bark
    // first, then leaves.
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
    // The same 0.5 as for the bark, divided by the inverse cutoff of 0.5 / 0.3, leads back to the
    // leaf material's 0.3.
    EXPECT_NEAR(*near.first[1]->GetCustomProperties()->FindFloat(cutoff), 0.3f, 1e-6f);
    EXPECT_EQ(ToVector(full.FindVector(scale)), Vector4f(1, 1, 1, 1));
    // The wind of 5 bends the near tree by 7 x 0.5 x 5 degrees about (0.8, 0, -0.6).
    const MaterialPropertyBlock::Property* matrix = full.FindProperty(bend, 4, 4);
    ASSERT_NE(matrix, nullptr);
    const float* m = static_cast<const float*>(full.GetValues(*matrix));
    // Element 5 is on the diagonal, so it reads the same in row or column order. For a turn about
    // a horizontal axis it is the cosine of the angle: cos 17.5 degrees, about 0.954.
    EXPECT_NEAR(m[5], std::cos(17.5f * 3.14159265f / 180), 1e-4f) << "y stays y rotated by the bend angle";
    const MaterialPropertyBlock& half = *fading.first[0]->GetCustomProperties();
    EXPECT_NEAR(*half.FindFloat(squash), 0.52f, 1e-3f);
    // A tree that has begun to fade is still drawn as a mesh but casts no shadow.
    EXPECT_FALSE(fading.first[0]->GetCastShadows());
}

TEST_F(TreeRenderingTest, TreeLightsFillFourSlots)
{
    Shadeline::PropertySheet& sheet = *Shadeline::GetGlobalPropertySheet();
    const int color0 = FastPropertyName::GetID("_TerrainTreeLightColors0");
    const int color3 = FastPropertyName::GetID("_TerrainTreeLightColors3");
    const int direction3 = FastPropertyName::GetID("_TerrainTreeLightDirections3");
    std::vector<Light*> lights;
    // The intensities run from 1 to 6, so the value found in a slot tells which light went into
    // it.
    for (int i = 0; i < 6; ++i)
        lights.push_back(&AddDirectionalLight(Vector3f(0, -1, 0), ColorRGBAf(1, 0.5f, 0, 1), (float)(i + 1)));
    SetTreeLights(lights.data(), 6);
    EXPECT_EQ(sheet.GetVectors().at(color0), Vector4f(1, 0.5f, 0, 1));
    // Colour times intensity, alpha included: (1, 0.5, 0, 1) x 4.
    EXPECT_EQ(sheet.GetVectors().at(color3), Vector4f(4, 2, 0, 4)) << "the fourth light, not the sixth";
    // The lights shine down but the stored y is +1: the sheet holds the direction towards the
    // light.
    EXPECT_NEAR(sheet.GetVectors().at(direction3).y, 1, 1e-5f);
    // With fewer than four lights the unused colours must be set to zero, or the light from the
    // previous call would go on shining.
    SetTreeLights(lights.data(), 2);
    EXPECT_EQ(sheet.GetVectors().at(color3), Vector4f(0, 0, 0, 0));
    EXPECT_NEAR(sheet.GetVectors().at(direction3).y, 1, 1e-5f) << "directions stay";
    // A null array is valid with a count of zero and turns every slot dark.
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
    // An override from elsewhere, added first to show that the component empties the block before
    // it writes the wind.
    renderer.GetOrCreatePropertyBlock().AddFloat(other, 1);
    // Called directly, so the test needs neither a camera nor a frame.
    tree.OnWillRenderObject();
    const MaterialPropertyBlock* block = renderer.GetCustomProperties();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ToVector(block->FindVector(windID)), Vector4f(0, 0, 0, 0)) << "no wind";
    EXPECT_EQ(block->FindFloat(other), nullptr) << "other overrides are cleared";
    // Turned so that its local z points along world x: the wind along x arrives along local z.
    object->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0, 3.14159265f / 2, 0)));
    TestWind wind(Vector3f(1, 0, 0), 1, 0.5f);
    tree.OnWillRenderObject();
    // Looked up again because the second call has refilled the block.
    const float* w = renderer.GetCustomProperties()->FindVector(windID);
    EXPECT_NEAR(w[0], 0, 1e-5f);
    EXPECT_NEAR(w[2], 1, 1e-5f);
    // The fourth component carries the turbulence, which the object's rotation doesn't affect.
    EXPECT_NEAR(w[3], 0.5f, 1e-5f);
    // Still a single property after two calls: the wind is replaced, not appended.
    EXPECT_EQ(renderer.GetCustomProperties()->GetProperties().size(), 1u);
}
