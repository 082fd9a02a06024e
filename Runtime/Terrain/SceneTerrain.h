#pragma once

// A terrain placed in the scene: its data, the game object whose transform places it, the
// settings of its patches, its neighbours, and one camera set per camera that draws it. Its
// owner (the built-in "Terrain" behaviour) makes it, fills the settings and registers it.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

class GameObject;
class Material;
class PatchGeometrySink;
class PatchQuadTree;
class TerrainData;
class TreeRenderer;
class DetailPatchDrawer;

enum TerrainRenderFlags : int
{
    kTerrainDrawHeightmap = 1,
    kTerrainDrawTrees = 2,
    kTerrainDrawDetails = 4,
    kTerrainDrawAll = 7,
};

// A camera's renderers of one terrain.
struct TerrainCameraSet
{
    TerrainCameraSet();
    ~TerrainCameraSet();
    TerrainCameraSet(TerrainCameraSet&&) noexcept;
    TerrainCameraSet& operator=(TerrainCameraSet&&) noexcept;

    int32_t camera = 0; // instance ID
    std::unique_ptr<PatchQuadTree> heightmap;
    // None when no tree prototype has materials.
    std::unique_ptr<TreeRenderer> trees;
    std::unique_ptr<DetailPatchDrawer> details;
    uint32_t lastUsedFrame = 0;
};

class SceneTerrain
{
  public:
    SceneTerrain();
    ~SceneTerrain();
    SceneTerrain(const SceneTerrain&) = delete;
    SceneTerrain& operator=(const SceneTerrain&) = delete;

    PPtr<TerrainData> terrainData;
    Vector3f position; // last used for the renderers
    PPtr<GameObject> gameObject;
    float pixelError = 5.0f;
    int heightmapMaximumLOD = 0;
    float splatDistance = 1000.0f;
    int lightmapIndex = -1;
    float treeDistance = 5000.0f;
    float treeBillboardDistance = 50.0f;
    float treeCrossFadeLength = 5.0f;
    int treeMaximumFullLODCount = 50;
    float detailDistance = 80.0f;
    float detailDensity = 1.0f;
    bool castShadows = true;
    bool drawVegetation = true;
    bool detailWindowOnly = false;
    SceneTerrain* left = nullptr;
    SceneTerrain* right = nullptr;
    SceneTerrain* bottom = nullptr;
    SceneTerrain* top = nullptr;
    PPtr<Material> materialTemplate; // none: the default splat materials
    int renderFlags = kTerrainDrawAll;
    int pendingChanges = 0;
    // Where new heightmap renderers send their geometry; none: the device's buffers.
    PatchGeometrySink* geometrySink = nullptr;

    // The set of the camera, made when the data resolves; none when the layer is not in the mask.
    TerrainCameraSet* GetCameraSet(int32_t camera, uint32_t cullingMask, uint32_t frame);
    PatchQuadTree* FindHeightmapRenderer(int32_t camera, uint32_t cullingMask);
    void DestroyCameraSets();
    // Sets unused for more than 100 frames, or whose camera is gone, go.
    void ExpireCameraSets(uint32_t frame);
    void ApplyPendingChanges();
    void SetLightmapIndex(int index);
    int GetLayer() const;
    std::vector<TerrainCameraSet>& GetCameraSets() { return m_CameraSets; }

  private:
    std::unique_ptr<TreeRenderer> MakeTreeRenderer();

    std::vector<TerrainCameraSet> m_CameraSets;
};
