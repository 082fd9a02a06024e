/*
 * Keeps a separate set of heightmap, tree and detail renderers for each camera, made when
 * GetCameraSet is first asked for that camera and dropped once it goes unused or its camera is
 * gone. Edits gather as bits in pendingChanges, and ApplyPendingChanges passes them on to the
 * existing sets in one go. A set's tree renderer can be null, so its users have to check it.
 */
#include "Runtime/Terrain/SceneTerrain.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/DetailPatchDrawer.h"
#include "Runtime/Terrain/DevicePatchSink.h"
#include "Runtime/Terrain/PatchQuadTree.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>

// Defaulted here, where the renderer classes are complete, because unique_ptr needs that to
// destroy what it holds.
TerrainCameraSet::TerrainCameraSet() = default;
TerrainCameraSet::~TerrainCameraSet() = default;
TerrainCameraSet::TerrainCameraSet(TerrainCameraSet&&) noexcept = default;
TerrainCameraSet& TerrainCameraSet::operator=(TerrainCameraSet&&) noexcept = default;

SceneTerrain::SceneTerrain() = default;
SceneTerrain::~SceneTerrain() = default;

int SceneTerrain::GetLayer() const
{
    const GameObject* object = gameObject.Dereference();
    return object != nullptr ? (int)object->GetLayer() : 0;
}

// The returned pointer goes into m_CameraSets, so adding, expiring or destroying sets can
// invalidate it. A terrain on layer 8, for example, needs bit 256 in the culling mask.
TerrainCameraSet* SceneTerrain::GetCameraSet(int32_t camera, uint32_t cullingMask, uint32_t frame)
{
    if ((cullingMask & (1u << GetLayer())) == 0)
        return nullptr;
    for (TerrainCameraSet& set : m_CameraSets)
        if (set.camera == camera)
        {
            if (set.heightmap->GetTerrainData().Dereference() != nullptr)
            {
                set.lastUsedFrame = frame;
                return &set;
            }
            // The data this set was built on is gone, so the sets are dropped together. Clearing
            // the vector invalidates the loop's iterators, hence the break; a new set follows if
            // terrainData refers to live data.
            DestroyCameraSets();
            break;
        }
    if (terrainData.Dereference() == nullptr)
        return nullptr;
    TerrainCameraSet set;
    set.camera = camera;
    set.heightmap = std::make_unique<PatchQuadTree>(terrainData, position, lightmapIndex);
    set.heightmap->SetGeometrySink(geometrySink != nullptr ? geometrySink : GetDevicePatchSink());
    set.trees = MakeTreeRenderer();
    set.details = std::make_unique<DetailPatchDrawer>(terrainData, position, lightmapIndex);
    set.lastUsedFrame = frame;
    m_CameraSets.push_back(std::move(set));
    return &m_CameraSets.back();
}

PatchQuadTree* SceneTerrain::FindHeightmapRenderer(int32_t camera, uint32_t cullingMask)
{
    if ((cullingMask & (1u << GetLayer())) == 0)
        return nullptr;
    for (TerrainCameraSet& set : m_CameraSets)
        if (set.camera == camera)
            return set.heightmap.get();
    return nullptr;
}

void SceneTerrain::DestroyCameraSets()
{
    m_CameraSets.clear();
}

void SceneTerrain::ExpireCameraSets(uint32_t frame)
{
    // Unsigned subtraction stays right when the frame counter wraps: frame 5 with a last use at
    // 4294967291 gives 10. A set last used 100 frames ago is kept and goes at 101.
    std::erase_if(m_CameraSets, [frame](const TerrainCameraSet& set)
                  { return frame - set.lastUsedFrame > 100u || Object::IDToPointer(set.camera) == nullptr; });
}

std::unique_ptr<TreeRenderer> SceneTerrain::MakeTreeRenderer()
{
    TerrainData* data = terrainData.Dereference();
    if (data == nullptr)
        return nullptr;
    data->GetTreeDatabase().EnsureRuntimePrototypes();
    auto trees = std::make_unique<TreeRenderer>(data->GetTreeDatabase(), position, lightmapIndex);
    if (trees->IsInert())
        return nullptr;
    return trees;
}

void SceneTerrain::ApplyPendingChanges()
{
    for (TerrainCameraSet& set : m_CameraSets)
    {
        if ((pendingChanges & kTerrainChangedDelayedHeightmapUpdate) != 0)
            set.heightmap->RecomputeErrors();
        // New prototypes need a new renderer; new heights or trees move the trees it has.
        if ((pendingChanges & kTerrainChangedTreePrototypes) != 0)
            set.trees = MakeTreeRenderer();
        else if ((pendingChanges & (kTerrainChangedHeightmap | kTerrainChangedTreeInstances)) != 0 &&
                 set.trees != nullptr)
            set.trees->ReloadTrees();
        if ((pendingChanges & kTerrainChangedHeightmap) != 0)
        {
            set.heightmap->Rebuild();
            if (set.details != nullptr)
                set.details->DiscardMeshes();
        }
    }
    // Cleared even when there are no sets, since a set made later starts from the current data.
    pendingChanges = 0;
}

void SceneTerrain::SetLightmapIndex(int index)
{
    // Stored as well as passed on, so that sets created later start with it.
    lightmapIndex = index;
    for (TerrainCameraSet& set : m_CameraSets)
    {
        set.heightmap->SetLightmapIndex(index);
        if (set.trees != nullptr)
            set.trees->SetLightmapIndex(index);
        if (set.details != nullptr)
            set.details->SetLightmapIndex(index);
    }
}
