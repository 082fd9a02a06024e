#pragma once
// What the engine asks of the terrain module: culling and submitting terrains per camera, the
// heights navigation refines its paths with, and the heightmap's physics height field for terrain
// colliders. The interface is its null form: no terrains.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Heightmap;
class Object;
struct AABB;
struct SceneNode;
class PkHeightField;
class SceneTerrainOwners;

// A user of a heightmap's height field (a terrain collider's shape). The heightmap keeps its
// users linked; it asks each to make its shape again when the heights change and to drop it
// before the height field is released.
class TerrainHeightFieldUser
{
  public:
    virtual void RecreateHeightFieldShape() = 0;
    virtual void DropHeightFieldShape() = 0;

    // Leaves the heightmap's list (nothing while not linked); needs no terrain module.
    void UnlinkFromHeightmap()
    {
        if (listHead == nullptr)
            return;
        if (previousUser != nullptr)
            previousUser->nextUser = nextUser;
        else
            *listHead = nextUser;
        if (nextUser != nullptr)
            nextUser->previousUser = previousUser;
        linkedHeightmap = nullptr;
        listHead = nullptr;
        previousUser = nextUser = nullptr;
    }

    // The links the heightmap keeps; null while not linked.
    Heightmap* linkedHeightmap = nullptr;
    TerrainHeightFieldUser** listHead = nullptr;
    TerrainHeightFieldUser* previousUser = nullptr;
    TerrainHeightFieldUser* nextUser = nullptr;

  protected:
    ~TerrainHeightFieldUser() = default;
};

// One tree of a terrain data as its collider sees it: the place (normalized to the terrain size),
// the scales and the prototype's prefab (null when that does not resolve).
struct TerrainTreeRecord
{
    Vector3f position;
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    Object* prefab = nullptr;
};

class ITerrainManager
{
  public:
    virtual ~ITerrainManager() = default;

    // The heightmap of a terrain-data object; null when the object is none or not terrain data.
    virtual Heightmap* GetHeightmap(Object* /*terrainData*/) { return nullptr; }
    // The heightmap's physics height field, made on first use; null without physics.
    virtual PkHeightField* GetPhysicsHeightField(Heightmap* /*heightmap*/) { return nullptr; }
    virtual int GetPhysicsMaterialIndex(Heightmap* /*heightmap*/) { return 0; }
    // ((width - 1) * scale.x, scale.y, (height - 1) * scale.z).
    virtual Vector3f GetTerrainSize(Heightmap* /*heightmap*/) { return Vector3f::zero; }
    // The trees of a terrain-data object in their stored order; none when it is not terrain data.
    // Trees whose prototype index is outside the prototypes are left out.
    virtual void GetTrees(Object* /*terrainData*/, std::vector<TerrainTreeRecord>& trees) { trees.clear(); }
    virtual void LinkHeightFieldUser(Heightmap* /*heightmap*/, TerrainHeightFieldUser& /*user*/) {}
    virtual void UnlinkHeightFieldUser(TerrainHeightFieldUser& /*user*/) {}
    // The world height under a point of a terrain placed at position; false off the terrain.
    virtual bool InterpolateHeightAt(Object* /*terrainData*/, const Vector3f& /*position*/,
                                     const Vector3f& /*point*/, float& /*height*/)
    {
        return false;
    }
    // Called by the current camera's culling with its culling mask (never 0).
    virtual void CullAndSubmitTerrains(uint32_t /*cullingMask*/) {}
    // The near trees' renderers that the last CullAndSubmitTerrains drew as meshes, for the
    // camera's scene culling; returns their count.
    virtual int CollectTreeSceneNodes(const SceneNode*& nodes, const AABB*& bounds)
    {
        nodes = nullptr;
        bounds = nullptr;
        return 0;
    }
    virtual void SetLightmapIndexOfAll(int /*index*/) {}
    virtual void ReleaseGpuResources() {}
    virtual void RestoreGpuResources() {}
    // The scene terrains of the built-in "Terrain" behaviours; null without a terrain module.
    virtual SceneTerrainOwners* GetSceneTerrainOwners() { return nullptr; }
};

// The installed terrain manager, or the null form while there is none.
ITerrainManager& GetTerrainManager();
ITerrainManager* SetTerrainManager(ITerrainManager* manager);
