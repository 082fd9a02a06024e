#pragma once

// The scene terrains that the built-in "Terrain" behaviours own, one per behaviour, found by the
// behaviour's instance ID (so a script never holds a native pointer). The behaviour's internal
// calls make its terrain, hand it the serialized settings, register it with the terrain manager
// while it is enabled and turn the terrain data's change notifications into pending flags.
// Neighbours are named by their owners and linked whenever a terrain comes, changes or goes, so
// no terrain keeps a link to one that is gone. Main thread.

#include "Runtime/Terrain/SceneTerrain.h"

#include <cstdint>
#include <memory>
#include <vector>

class TerrainManager;

// The settings a behaviour hands its terrain, laid out as the engine assembly's TerrainSettings.
struct SceneTerrainSettings
{
    enum Flags : int32_t
    {
        kCastShadows = 1,
        kDrawVegetation = 2,
        kDetailWindowOnly = 4,
    };
    float pixelError = 5.0f;
    int32_t heightmapMaximumLOD = 0;
    float splatDistance = 1000.0f;
    int32_t lightmapIndex = -1;
    float treeDistance = 5000.0f;
    float treeBillboardDistance = 50.0f;
    float treeCrossFadeLength = 5.0f;
    int32_t treeMaximumFullLODCount = 50;
    float detailDistance = 80.0f;
    float detailDensity = 1.0f;
    int32_t flags = kCastShadows | kDrawVegetation;
    int32_t renderFlags = 7;
};
static_assert(sizeof(SceneTerrainSettings) == 48);

// The sides of the neighbour list: left (-x), top (+z), right (+x), bottom (-z).
enum SceneTerrainSide
{
    kSceneTerrainLeft,
    kSceneTerrainTop,
    kSceneTerrainRight,
    kSceneTerrainBottom,
};

class SceneTerrainOwners
{
  public:
    explicit SceneTerrainOwners(TerrainManager& manager) : m_Manager(manager) {}
    // Terrains still owned go (unregistered) with the table.
    ~SceneTerrainOwners();
    SceneTerrainOwners(const SceneTerrainOwners&) = delete;
    SceneTerrainOwners& operator=(const SceneTerrainOwners&) = delete;

    // The owner's terrain, made (placed by the game object) when it has none.
    SceneTerrain& Acquire(int32_t owner, int32_t gameObject);
    SceneTerrain* Find(int32_t owner) const;
    // Settings, terrain data, material template (none: the default splat materials) and the
    // owners of the neighbours (0: none). The owner's game object becomes a user of the data, so
    // it hears the data's changes. False when the owner has no terrain.
    bool Apply(int32_t owner, const SceneTerrainSettings& settings, int32_t terrainData,
               int32_t materialTemplate, const int32_t (&neighbours)[4]);
    // Registered terrains are culled and drawn by the terrain manager; the last one registered is
    // the active terrain.
    void SetRegistered(int32_t owner, bool registered);
    // "OnTerrainChanged" flags, applied on the terrain's next culling.
    void AddPendingChanges(int32_t owner, int flags);
    void Destroy(int32_t owner);
    size_t GetCount() const { return m_Entries.size(); }

  private:
    struct Entry
    {
        int32_t owner = 0;
        std::unique_ptr<SceneTerrain> terrain;
        int32_t neighbours[4] = {0, 0, 0, 0};
        bool registered = false;
    };
    Entry* FindEntry(int32_t owner);
    void SetUserOfData(Entry& entry, int32_t terrainData);
    void LinkNeighbours();
    void Release(Entry& entry);

    TerrainManager& m_Manager;
    std::vector<Entry> m_Entries;
};
