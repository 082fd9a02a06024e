/*
 * Keeps the list of scene terrains, answers questions about terrain data for colliders and
 * navigation, and culls and submits the terrains for a view. CullAndSubmitTerrains turns the
 * current camera into a view; CullAndSubmit refreshes each terrain, settles patch levels across
 * neighbours and submits patches, and SubmitVegetation adds details and trees. The visible
 * terrains, drawn patches and tree nodes are members refilled by each CullAndSubmit, so what
 * callers read afterwards belongs to the last view culled. Terrains are held as plain pointers and
 * have to be removed before they go.
 */
#include "Runtime/Terrain/TerrainManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/DetailPatchDrawer.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <cfloat>

Heightmap* TerrainManager::GetHeightmap(Object* terrainData)
{
    // The heightmap is a member of the terrain data, so the returned pointer is good only while
    // that data lives.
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

void TerrainManager::GetTrees(Object* terrainData, std::vector<TerrainTreeRecord>& trees)
{
    // Cleared before the data is checked, so an object that is no terrain data leaves an empty
    // list and not the caller's earlier trees.
    trees.clear();
    TerrainData* data = CastResolvedObject<TerrainData>(terrainData);
    if (data == nullptr)
        return;
    const TreeDatabase& database = data->GetTreeDatabase();
    const std::vector<TreePrototype>& prototypes = database.GetPrototypes();
    // Each prefab is resolved once, not once per tree.
    std::vector<Object*> prefabs(prototypes.size());
    // A prefab that does not resolve keeps its slot as null, so the slots still match the
    // prototype indices and its trees are still listed, with a null prefab.
    for (size_t i = 0; i < prototypes.size(); ++i)
        prefabs[i] = prototypes[i].prefab.Dereference();
    trees.reserve(database.GetInstances().size());
    for (const TreeInstance& instance : database.GetInstances())
    {
        // With 3 prototypes, indices 0 to 2 pass while -1 and 3 are skipped, so the result may be
        // shorter than the instance list.
        if (instance.index < 0 || (size_t)instance.index >= prototypes.size())
            continue;
        trees.push_back(
            {instance.position, instance.widthScale, instance.heightScale, prefabs[instance.index]});
    }
}

void TerrainManager::LinkHeightFieldUser(Heightmap* heightmap, TerrainHeightFieldUser& user)
{
    if (heightmap != nullptr)
        heightmap->LinkUser(user);
}

void TerrainManager::UnlinkHeightFieldUser(TerrainHeightFieldUser& user)
{
    user.UnlinkFromHeightmap();
}

bool TerrainManager::InterpolateHeightAt(Object* terrainData, const Vector3f& position, const Vector3f& point,
                                         float& height)
{
    Heightmap* heightmap = GetHeightmap(terrainData);
    if (heightmap == nullptr || !heightmap->HasSamples())
        return false;
    const Vector3f size = heightmap->WorldSize();
    // Only the terrain's position and size count here, not a rotation. A terrain at x = 100 that
    // is 500 wide gives u = 0.5 for a point at x = 350; both edges, 0 and 1, belong to the
    // terrain.
    const float u = (point.x - position.x) / size.x;
    const float v = (point.z - position.z) / size.z;
    // The comparisons also refuse NaN (a zero size).
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    // The blended height is relative to the terrain, so its own y is added. The output is written
    // only on success; after false it holds what the caller put there.
    height = position.y + heightmap->BlendedHeightAt(u, v);
    return true;
}

void TerrainManager::AddTerrain(SceneTerrain& terrain)
{
    if (std::find(m_Terrains.begin(), m_Terrains.end(), &terrain) == m_Terrains.end())
        m_Terrains.push_back(&terrain);
    m_Active = &terrain;
}

void TerrainManager::RemoveTerrain(SceneTerrain& terrain)
{
    const auto it = std::find(m_Terrains.begin(), m_Terrains.end(), &terrain);
    if (it != m_Terrains.end())
        m_Terrains.erase(it);
    // The visible list keeps its pointers from one cull to the next, so the terrain has to leave
    // it too.
    m_Visible.erase(std::remove(m_Visible.begin(), m_Visible.end(), &terrain), m_Visible.end());
    // No other terrain takes its place: there is no active terrain until the next AddTerrain.
    if (m_Active == &terrain)
        m_Active = nullptr;
}

void TerrainManager::CullAndSubmitTerrains(uint32_t cullingMask)
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    // Returning here leaves the lists of the last cull as they were, since they are cleared only
    // in CullAndSubmit.
    if (camera == nullptr)
        return;
    TerrainView view;
    view.camera = camera->GetInstanceID();
    view.renderCamera = camera;
    view.patchCamera.position = camera->GetPosition();
    view.patchCamera.pixelHeight = camera->GetPixelRect(true).height;
    view.patchCamera.fieldOfView = camera->GetFov();
    TimeManager* time = GetTimeManagerPtr();
    view.frame = time != nullptr ? (uint32_t)time->GetRenderFrameCount() : 0;
    CullAndSubmit(view, cullingMask);
}

void TerrainManager::CullAndSubmit(const TerrainView& view, uint32_t cullingMask)
{
    m_Visible.clear();
    m_Drawn.clear();
    m_TreeNodes.clear();
    m_TreeBounds.clear();
    for (SceneTerrain* terrain : m_Terrains)
    {
        const GameObject* object = terrain->gameObject.Dereference();
        // A terrain on layer 8 needs bit 256 of the mask. One whose game object is gone is skipped
        // as well.
        if (object == nullptr || (cullingMask & (1u << object->GetLayer())) == 0)
            continue;
        m_Visible.push_back(terrain);
        const Transform* transform = object->QueryTransform();
        const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
        // A move, however small, drops the sets of all cameras. This has to happen before
        // GetCameraSet, or the set taken below would be one just destroyed.
        if (!(position == terrain->position))
        {
            terrain->position = position;
            terrain->DestroyCameraSets();
        }
        terrain->ExpireCameraSets(view.frame);
        terrain->ApplyPendingChanges();
        TerrainCameraSet* set = terrain->GetCameraSet(view.camera, cullingMask, view.frame);
        // The terrain stays in the visible list without a set, which is why the loops below check
        // each tree for null.
        if (set == nullptr)
            continue;
        if (TerrainData* data = terrain->terrainData.Dereference())
            data->GetSplatDatabase().RebuildBaseMapIfStale();
        if ((terrain->renderFlags & kTerrainDrawHeightmap) != 0)
        {
            // Without trees and details nothing switches to the base map at distance.
            const float splat =
                terrain->renderFlags == kTerrainDrawHeightmap ? FLT_MAX : terrain->splatDistance;
            set->heightmap->SelectLevels(view.patchCamera, terrain->heightmapMaximumLOD, terrain->pixelError,
                                         splat);
        }
    }
    // Finds a terrain's patch tree for this view. A side without a neighbour is a null terrain and
    // gives a null tree, so the four links can be passed on unchecked.
    auto renderer = [&](SceneTerrain* terrain) -> PatchQuadTree*
    { return terrain != nullptr ? terrain->FindHeightmapRenderer(view.camera, cullingMask) : nullptr; };
    // Linking, restricting and submitting are separate loops because each needs the one before
    // finished for all terrains: levels can be evened out across a border only when both sides
    // have chosen theirs and are linked.
    for (SceneTerrain* terrain : m_Visible)
        if (PatchQuadTree* tree = renderer(terrain);
            tree != nullptr && (terrain->renderFlags & kTerrainDrawHeightmap))
            tree->SetNeighbors(renderer(terrain->left), renderer(terrain->top), renderer(terrain->right),
                               renderer(terrain->bottom));
    for (SceneTerrain* terrain : m_Visible)
        if (PatchQuadTree* tree = renderer(terrain);
            tree != nullptr && (terrain->renderFlags & kTerrainDrawHeightmap))
            tree->RestrictNeighbourLevels();
    // Each terrain in turn: its patches, then its details, then its trees.
    dynamic_array<Light*> lights(MemoryLabel::TempAlloc);
    for (SceneTerrain* terrain : m_Visible)
    {
        if (PatchQuadTree* tree = renderer(terrain);
            tree != nullptr && (terrain->renderFlags & kTerrainDrawHeightmap))
        {
            // With a camera the tree hands over renderers and m_Drawn stays empty; only a view
            // without one fills the list that GetDrawnPatches returns.
            if (view.renderCamera != nullptr)
                tree->SubmitRenderers(view.renderCamera, terrain->GetLayer(), terrain->castShadows,
                                      terrain->materialTemplate.Dereference());
            else
            {
                tree->UpdateDrawnNodes(m_DrawnOfOne);
                for (PatchNode* node : m_DrawnOfOne)
                    tree->PrepareNodeGeometry(*node);
                m_Drawn.insert(m_Drawn.end(), m_DrawnOfOne.begin(), m_DrawnOfOne.end());
            }
        }
        // Independent of the heightmap flag, so a terrain that hides its ground can still show
        // trees and details. The camera is needed because SubmitVegetation dereferences it.
        if (view.renderCamera != nullptr)
            SubmitVegetation(*terrain, view, lights);
    }
}

void TerrainManager::SubmitVegetation(SceneTerrain& terrain, const TerrainView& view,
                                      dynamic_array<Light*>& lights)
{
    // A distance of 0.001 or less switches the details off, as it does the trees below.
    const bool drawDetails = (terrain.renderFlags & kTerrainDrawDetails) != 0 && terrain.drawVegetation &&
                             terrain.detailDistance > 0.001f;
    for (TerrainCameraSet& set : terrain.GetCameraSets())
        if (set.camera == view.camera && set.details != nullptr && drawDetails)
            set.details->Render(*view.renderCamera, terrain.detailDistance, terrain.GetLayer(),
                                terrain.detailDensity, terrain.detailWindowOnly);
    // Written as a negated comparison so that a NaN distance also returns.
    if ((terrain.renderFlags & kTerrainDrawTrees) == 0 || !terrain.drawVegetation ||
        !(terrain.treeDistance > 0.001f))
        return;
    for (TerrainCameraSet& set : terrain.GetCameraSets())
        if (set.camera == view.camera && set.trees != nullptr)
        {
            // The buffer is shared by all terrains of the pass, so the lights found for the
            // previous terrain's layer go first.
            lights.clear();
            GetLightManager().GetLights(kLightDirectional, terrain.GetLayer(), lights);
            set.trees->Render(*view.renderCamera, lights.data(), (int)lights.size(),
                              terrain.treeBillboardDistance, terrain.treeDistance,
                              terrain.treeCrossFadeLength, terrain.GetLayer());
            // The lists gather over all visible terrains of the view; CullAndSubmit empties them
            // once at its start.
            set.trees->CollectTreeRenderers(m_TreeNodes, m_TreeBounds);
        }
}

int TerrainManager::CollectTreeSceneNodes(const SceneNode*& nodes, const AABB*& bounds)
{
    // Both pointers lead into member arrays that run in parallel, so one count serves both. They
    // hold until the next cull refills the arrays.
    nodes = m_TreeNodes.data();
    bounds = m_TreeBounds.data();
    return (int)m_TreeNodes.size();
}

void TerrainManager::SetLightmapIndexOfAll(int index)
{
    for (SceneTerrain* terrain : m_Terrains)
        terrain->SetLightmapIndex(index);
}

void TerrainManager::ReleaseGpuResources()
{
    // Covers the sets of all cameras on all listed terrains, visible or not, and relies on each
    // set having a heightmap renderer.
    for (SceneTerrain* terrain : m_Terrains)
        for (TerrainCameraSet& set : terrain->GetCameraSets())
            set.heightmap->ReleaseGpuResources();
}
