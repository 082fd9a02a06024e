#pragma once

// The terrain module's side of ITerrainManager: heightmaps of terrain data for the colliders,
// their height fields and sizes, and the heights navigation asks for.

#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Terrain/PatchQuadTree.h"
#include "Runtime/Terrain/SceneTerrainOwners.h"

#include <vector>

class Camera;
class SceneTerrain;

// What culling a camera needs of it: who it is, where it looks from, and the render frame.
struct TerrainView
{
    int32_t camera = 0;
    // The camera that gets the patches' renderers; without one the drawn patches' geometry is
    // made right away (tools and tests).
    Camera* renderCamera = nullptr;
    PatchCamera patchCamera;
    uint32_t frame = 0;
};

class TerrainManager : public ITerrainManager
{
  public:
    // The render manager's current camera.
    void CullAndSubmitTerrains(uint32_t cullingMask) override;
    // Brings every terrain on a layer of the mask up to date for the view, makes its camera set,
    // selects its patch levels, links neighbours, keeps their levels within one and updates the
    // drawn patches; returns the drawn patches of every visible terrain.
    void CullAndSubmit(const TerrainView& view, uint32_t cullingMask);
    const std::vector<PatchNode*>& GetDrawnPatches() const { return m_Drawn; }
    int CollectTreeSceneNodes(const SceneNode*& nodes, const AABB*& bounds) override;
    void SetLightmapIndexOfAll(int index) override;
    void ReleaseGpuResources() override;
    void RestoreGpuResources() override {}

    // Appended once; made the active terrain every time.
    void AddTerrain(SceneTerrain& terrain);
    void RemoveTerrain(SceneTerrain& terrain);
    SceneTerrain* GetActiveTerrain() const { return m_Active; }
    const std::vector<SceneTerrain*>& GetTerrainList() const { return m_Terrains; }
    SceneTerrainOwners* GetSceneTerrainOwners() override { return &m_Owners; }

    Heightmap* GetHeightmap(Object* terrainData) override;
    PkHeightField* GetPhysicsHeightField(Heightmap* heightmap) override;
    int GetPhysicsMaterialIndex(Heightmap* heightmap) override;
    Vector3f GetTerrainSize(Heightmap* heightmap) override;
    void GetTrees(Object* terrainData, std::vector<TerrainTreeRecord>& trees) override;
    void LinkHeightFieldUser(Heightmap* heightmap, TerrainHeightFieldUser& user) override;
    void UnlinkHeightFieldUser(TerrainHeightFieldUser& user) override;
    bool InterpolateHeightAt(Object* terrainData, const Vector3f& position, const Vector3f& point,
                             float& height) override;

  private:
    // The terrain's details and trees for the view's camera, lit by the directional lights of its
    // layer.
    void SubmitVegetation(SceneTerrain& terrain, const TerrainView& view,
                          dynamic_array<class Light*>& lights);
    std::vector<SceneTerrain*> m_Visible;
    std::vector<SceneTerrain*> m_Terrains;
    SceneTerrain* m_Active = nullptr;
    std::vector<PatchNode*> m_Drawn;
    std::vector<PatchNode*> m_DrawnOfOne;
    dynamic_array<SceneNode> m_TreeNodes{MemoryLabel::Terrain};
    dynamic_array<AABB> m_TreeBounds{MemoryLabel::Terrain};
    // Last, so that its terrains leave the lists above before those go.
    SceneTerrainOwners m_Owners{*this};
};
