/*
 * Keeps a table of scene terrains keyed by the owner's instance ID and carries each one from
 * creation through its settings to teardown. Acquire has to come first: Apply, SetRegistered and
 * AddPendingChanges look the owner up and change nothing when it has no entry. An entry stores its
 * neighbours as owner IDs, and LinkNeighbours turns these into raw pointers again after an entry
 * is added, applied or removed. Release undoes what an entry set up outside the table, its
 * registration and its use of the terrain data, before the entry itself is freed.
 */
#include "Runtime/Terrain/SceneTerrainOwners.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/SceneTerrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>

namespace
{
// Terrain data already in memory; never loads it (the table may go at shutdown).
TerrainData* LoadedTerrainData(const PPtr<TerrainData>& data)
{
    return CastResolvedObject<TerrainData>(Object::IDToPointer(data.GetInstanceID()));
}
} // namespace

SceneTerrainOwners::~SceneTerrainOwners()
{
    for (Entry& entry : m_Entries)
        Release(entry);
}

// The pointer is good only until m_Entries grows or shrinks, since entries sit in the vector
// itself. The SceneTerrain behind an entry keeps its address, because the entry holds it by
// unique_ptr.
SceneTerrainOwners::Entry* SceneTerrainOwners::FindEntry(int32_t owner)
{
    for (Entry& entry : m_Entries)
        if (entry.owner == owner)
            return &entry;
    return nullptr;
}

SceneTerrain* SceneTerrainOwners::Find(int32_t owner) const
{
    for (const Entry& entry : m_Entries)
        if (entry.owner == owner)
            return entry.terrain.get();
    return nullptr;
}

SceneTerrain& SceneTerrainOwners::Acquire(int32_t owner, int32_t gameObject)
{
    // An owner that already has a terrain gets the same one back, and gameObject is then ignored.
    if (Entry* entry = FindEntry(owner))
        return *entry->terrain;
    Entry entry;
    entry.owner = owner;
    entry.terrain = std::make_unique<SceneTerrain>();
    entry.terrain->gameObject = PPtr<GameObject>(gameObject);
    m_Entries.push_back(std::move(entry));
    // Terrains that name this owner as their neighbour reach it now.
    LinkNeighbours();
    return *m_Entries.back().terrain;
}

void SceneTerrainOwners::SetUserOfData(Entry& entry, int32_t terrainData)
{
    SceneTerrain& terrain = *entry.terrain;
    // The user is the game object's ID, not the owner's; Release has to remove this same ID.
    const int32_t user = terrain.gameObject.GetInstanceID();
    if (terrain.terrainData.GetInstanceID() != terrainData)
    {
        // The old data loses its user while terrainData still names it, so this must precede the
        // assignment.
        if (TerrainData* old = LoadedTerrainData(terrain.terrainData))
            old->RemoveUser(user);
        terrain.terrainData = PPtr<TerrainData>(terrainData);
        // Renderers of the old data go; new ones are made on the next culling.
        terrain.DestroyCameraSets();
    }
    // Runs on every Apply, even when the ID is unchanged, so data that could not be resolved
    // before gets its user once it can.
    if (TerrainData* data = terrain.terrainData.Dereference())
        data->AddUser(user);
}

bool SceneTerrainOwners::Apply(int32_t owner, const SceneTerrainSettings& settings, int32_t terrainData,
                               int32_t materialTemplate, const int32_t (&neighbours)[4])
{
    Entry* entry = FindEntry(owner);
    if (entry == nullptr)
        return false;
    SetUserOfData(*entry, terrainData);
    SceneTerrain& terrain = *entry->terrain;
    terrain.pixelError = settings.pixelError;
    terrain.heightmapMaximumLOD = settings.heightmapMaximumLOD;
    terrain.splatDistance = settings.splatDistance;
    terrain.treeDistance = settings.treeDistance;
    terrain.treeBillboardDistance = settings.treeBillboardDistance;
    terrain.treeCrossFadeLength = settings.treeCrossFadeLength;
    terrain.treeMaximumFullLODCount = settings.treeMaximumFullLODCount;
    terrain.detailDistance = settings.detailDistance;
    terrain.detailDensity = settings.detailDensity;
    terrain.castShadows = (settings.flags & SceneTerrainSettings::kCastShadows) != 0;
    terrain.drawVegetation = (settings.flags & SceneTerrainSettings::kDrawVegetation) != 0;
    terrain.detailWindowOnly = (settings.flags & SceneTerrainSettings::kDetailWindowOnly) != 0;
    // Bits outside the three draw flags are dropped: 15 becomes 7.
    terrain.renderFlags = settings.renderFlags & kTerrainDrawAll;
    terrain.materialTemplate = PPtr<Material>(materialTemplate);
    if (terrain.lightmapIndex != settings.lightmapIndex)
        terrain.SetLightmapIndex(settings.lightmapIndex);
    // The IDs are kept even when a neighbour has no terrain yet; Acquire links again when it
    // appears.
    std::copy(std::begin(neighbours), std::end(neighbours), entry->neighbours);
    LinkNeighbours();
    return true;
}

void SceneTerrainOwners::SetRegistered(int32_t owner, bool registered)
{
    Entry* entry = FindEntry(owner);
    if (entry == nullptr)
        return;
    entry->registered = registered;
    if (registered)
        m_Manager.AddTerrain(*entry->terrain);
    else
        m_Manager.RemoveTerrain(*entry->terrain);
}

void SceneTerrainOwners::AddPendingChanges(int32_t owner, int flags)
{
    // Flags gather by OR until the terrain takes them: 1 followed by 4 leaves 5.
    if (Entry* entry = FindEntry(owner))
        entry->terrain->pendingChanges |= flags;
}

// Leaves the entry in the table; the caller erases it or is destroying the whole table.
void SceneTerrainOwners::Release(Entry& entry)
{
    if (entry.registered)
        m_Manager.RemoveTerrain(*entry.terrain);
    if (TerrainData* data = LoadedTerrainData(entry.terrain->terrainData))
        data->RemoveUser(entry.terrain->gameObject.GetInstanceID());
}

void SceneTerrainOwners::Destroy(int32_t owner)
{
    const auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                                 [owner](const Entry& entry) { return entry.owner == owner; });
    if (it == m_Entries.end())
        return;
    Release(*it);
    m_Entries.erase(it);
    // The erase freed the terrain, so its neighbours hold dangling pointers until this sets them
    // to null.
    LinkNeighbours();
}

void SceneTerrainOwners::LinkNeighbours()
{
    for (Entry& entry : m_Entries)
    {
        SceneTerrain& terrain = *entry.terrain;
        // A terrain is never its own neighbour.
        auto link = [&](int side) -> SceneTerrain*
        {
            const int32_t owner = entry.neighbours[side];
            // An owner ID without an entry also gives null, through Find.
            return owner != 0 && owner != entry.owner ? Find(owner) : nullptr;
        };
        terrain.left = link(kSceneTerrainLeft);
        terrain.top = link(kSceneTerrainTop);
        terrain.right = link(kSceneTerrainRight);
        terrain.bottom = link(kSceneTerrainBottom);
    }
}
