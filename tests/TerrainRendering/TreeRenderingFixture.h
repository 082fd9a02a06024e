/*
 * Builds a small tree scene that a test can render and then inspect. The helpers are meant to be
 * called in order: make the terrain and the prefab, add trees, refresh the run-time prototypes,
 * place the terrain and make a camera. Rendering a frame then gives the terrain its camera set,
 * which Trees() reads. All helpers work on the one m_Terrain member, so a test has a single placed
 * terrain at a time.
 */
#pragma once
// The fixture of the terrain rendering tests: a render-loop test with the terrain manager
// installed, the sample terrain and tree shaders loaded, a generated tree prefab, a flat terrain
// and a terrain placed under a directional light.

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
// Null gives (-1, -1, -1, -1), which matches none of the expected vectors, so a missing property
// fails its comparison instead of being read through a null pointer.
Vector4f ToVector(const float* values)
{
    return values != nullptr ? Vector4f(values[0], values[1], values[2], values[3])
                             : Vector4f(-1, -1, -1, -1);
}

class TreeRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        // The manager that was installed before is kept so that TearDown can put it back.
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
        // The terrain leaves the manager and drops its camera sets while the fixture's manager is
        // still installed. The base class comes last because its SetUp ran first.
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
        // Only the leaves set a cutoff. The tests rely on this difference: the bark shows the
        // values used without _Cutoff, the leaves those derived from 0.3.
        leaves->SetFloat(FastPropertyName::GetID("_Cutoff"), 0.3f);
        const int mainTex = FastPropertyName::GetID("_MainTex");
        bark->SetTexture(mainTex,
                         MakeCheckerTexture(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.8f, 0.8f, 0.8f, 1)));
        leaves->SetTexture(mainTex,
                           MakeCheckerTexture(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.85f, 0.9f, 0.85f, 1)));
        renderer.SetMaterialCount(2);
        // Slot 0 is bark and slot 1 leaves; the tests index materials and renderers in this order.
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
        // 65 samples a side make 64 cells, and 64 x 4 units give the width of 256.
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

    // Takes x and z in world units from the terrain's corner and stores fractions of its size, so
    // x = 64 on the 256-wide terrain becomes 0.25. The height is sampled from the heightmap, which
    // must therefore be filled first. A renderer that already exists doesn't see the new tree
    // until a pending change reloads it.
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

    // With these distances a tree is a mesh up to 40, fades into its billboard from 40 to 60,
    // stays a billboard up to 150 and is not drawn beyond.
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

    // Returns the tree renderer of the first camera set, or null while there is none. The set
    // keeps ownership and may replace the renderer during a frame, so fetch it again after each
    // RenderFrame.
    TreeRenderer* Trees()
    {
        return m_Terrain.GetCameraSets().empty() ? nullptr : m_Terrain.GetCameraSets()[0].trees.get();
    }

    TerrainManager m_Manager;
    ITerrainManager* m_Previous = nullptr;
    SceneTerrain m_Terrain;
    // Set by SetUp and used by MakeTreePrefab for the materials of the two slots.
    Shader* m_Bark = nullptr;
    Shader* m_Leaves = nullptr;
};
} // namespace
