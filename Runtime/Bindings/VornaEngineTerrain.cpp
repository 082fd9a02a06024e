// Native side of the built-in "Terrain" behaviour's internal calls: its scene terrain is found by
// the behaviour's instance ID in the terrain manager's table, so the script holds no pointer.
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Terrain/SceneTerrainOwners.h"

#include <cstddef>

namespace
{
// Pairs each managed field name with the offset where the native struct keeps that value. Some
// names differ between the sides: basemapDistance is splatDistance, detailObjectDistance is
// detailDistance and detailObjectDensity is detailDensity. A field added to or moved in either
// struct must be changed in the other and listed here.
const ManagedRecordLayout s_TerrainSettingsLayout(
    "TerrainSettings", sizeof(SceneTerrainSettings),
    {{"pixelError", offsetof(SceneTerrainSettings, pixelError)},
     {"heightmapMaximumLOD", offsetof(SceneTerrainSettings, heightmapMaximumLOD)},
     {"basemapDistance", offsetof(SceneTerrainSettings, splatDistance)},
     {"lightmapIndex", offsetof(SceneTerrainSettings, lightmapIndex)},
     {"treeDistance", offsetof(SceneTerrainSettings, treeDistance)},
     {"treeBillboardDistance", offsetof(SceneTerrainSettings, treeBillboardDistance)},
     {"treeCrossFadeLength", offsetof(SceneTerrainSettings, treeCrossFadeLength)},
     {"treeMaximumFullLODCount", offsetof(SceneTerrainSettings, treeMaximumFullLODCount)},
     {"detailObjectDistance", offsetof(SceneTerrainSettings, detailDistance)},
     {"detailObjectDensity", offsetof(SceneTerrainSettings, detailDensity)},
     {"flags", offsetof(SceneTerrainSettings, flags)},
     {"renderFlags", offsetof(SceneTerrainSettings, renderFlags)}});

// The key under which the owners table keeps this behaviour's terrain. It comes from the checked
// conversion, so a usable ID implies a living behaviour.
int32_t OwnerID(MonoObject* self)
{
    return ScriptingToObjectChecked<MonoBehaviour>(self).GetInstanceID();
}

// The object behind a managed reference, 0 for none (or one already destroyed).
int32_t InstanceIDOf(MonoObject* object)
{
    // The unchecked conversion is used on purpose of the optional references: neighbours, data and
    // material may each be absent.
    const Object* native = ScriptingToObject<Object>(object);
    return native != nullptr ? native->GetInstanceID() : 0;
}

// First call in a terrain's life: it enters the behaviour's ID, together with its game object's
// ID, in the table that the later calls look up.
void Terrain_Internal_Create(MonoObject* self)
{
    MonoBehaviour& behaviour = ScriptingToObjectChecked<MonoBehaviour>(self);
    const GameObject* gameObject = behaviour.GetGameObject();
    // The table can be absent; each call here then does nothing and raises no exception.
    SceneTerrainOwners* owners = GetTerrainManager().GetSceneTerrainOwners();
    // Both are needed, since the entry records the game object's ID too.
    if (owners != nullptr && gameObject != nullptr)
        owners->Acquire(behaviour.GetInstanceID(), gameObject->GetInstanceID());
}

void Terrain_Internal_Apply(MonoObject* self, const SceneTerrainSettings* settings, MonoObject* terrainData,
                            MonoObject* materialTemplate, MonoObject* left, MonoObject* top,
                            MonoObject* right, MonoObject* bottom)
{
    // Worked out before anything else, so a bad `self` raises even when there is no owners table.
    // The three short calls below keep the same order.
    const int32_t owner = OwnerID(self);
    // Must come before `*settings` is read: the pointer leads to a managed struct, and reading it
    // through the native type is right only if both have the same layout.
    if (!s_TerrainSettingsLayout.Matches())
        RaiseVornaException("VornaEngine.TerrainSettings does not lie as the engine reads it");
    SceneTerrainOwners* owners = GetTerrainManager().GetSceneTerrainOwners();
    if (owners == nullptr || settings == nullptr)
        return;
    // The order left, top, right, bottom is part of the contract with Apply. A terrain with only a
    // right neighbour, of ID 52, passes {0, 0, 52, 0}.
    const int32_t neighbours[4] = {InstanceIDOf(left), InstanceIDOf(top), InstanceIDOf(right),
                                   InstanceIDOf(bottom)};
    // Only the settings travel as a struct; each object is passed as an ID, with 0 for none.
    owners->Apply(owner, *settings, InstanceIDOf(terrainData), InstanceIDOf(materialTemplate), neighbours);
}

void Terrain_Internal_SetRegistered(MonoObject* self, MonoBoolean registered)
{
    const int32_t owner = OwnerID(self);
    // Any non-zero byte counts as true.
    if (SceneTerrainOwners* owners = GetTerrainManager().GetSceneTerrainOwners())
        owners->SetRegistered(owner, registered != 0);
}

// The flags go on as a plain int, without masking or checking here.
void Terrain_Internal_AddPendingChanges(MonoObject* self, int flags)
{
    const int32_t owner = OwnerID(self);
    if (SceneTerrainOwners* owners = GetTerrainManager().GetSceneTerrainOwners())
        owners->AddPendingChanges(owner, flags);
}

// Uses the same key as Internal_Create; the game object is not needed to find the entry.
void Terrain_Internal_Destroy(MonoObject* self)
{
    const int32_t owner = OwnerID(self);
    if (SceneTerrainOwners* owners = GetTerrainManager().GetSceneTerrainOwners())
        owners->Destroy(owner);
}

// The names carry an Internal_ prefix on both sides, and each string must match the managed
// declaration to the letter.
const InternalCallBindingUnit s_TerrainBindings(
    "Terrain",
    {
        {"VornaEngine.Terrain::Internal_Create", BindInternalCall<&Terrain_Internal_Create>()},
        {"VornaEngine.Terrain::Internal_Apply", BindInternalCall<&Terrain_Internal_Apply>()},
        {"VornaEngine.Terrain::Internal_SetRegistered", BindInternalCall<&Terrain_Internal_SetRegistered>()},
        {"VornaEngine.Terrain::Internal_AddPendingChanges",
         BindInternalCall<&Terrain_Internal_AddPendingChanges>()},
        {"VornaEngine.Terrain::Internal_Destroy", BindInternalCall<&Terrain_Internal_Destroy>()},
    });
} // namespace
