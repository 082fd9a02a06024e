#pragma once

// The process-wide table of managers: one slot per manager kind, from which every subsystem
// fetches its manager (the typed getters such as GetTimeManager read their slot). Slots 0-16
// hold the global managers, 17-21 the managers of the loaded level. Main thread only.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GameManager;

enum ManagerTableSlot : int
{
    kPlayerSettingsSlot = 0,
    kInputManagerSlot = 1,
    kTagManagerSlot = 2,
    kAudioManagerSlot = 3,
    kScriptMapperSlot = 4,
    kMonoManagerSlot = 5,
    kGraphicsSettingsSlot = 6,
    kTimeManagerSlot = 7,
    kDelayedCallManagerSlot = 8,
    kPhysicsManagerSlot = 9,
    kBuildSettingsSlot = 10,
    kQualitySettingsSlot = 11,
    kResourceManagerSlot = 12,
    // Never a registered class in the player: its slot stays empty.
    kNetworkManagerSlot = 13,
    kMasterServerInterfaceSlot = 14,
    kNavMeshLayersSlot = 15,
    kPhysics2DSettingsSlot = 16,
    kSceneSettingsSlot = 17,
    kRenderSettingsSlot = 18,
    kHaloManagerSlot = 19,
    kLightmapSettingsSlot = 20,
    kNavMeshSettingsSlot = 21,

    kGlobalManagerSlotCount = 17,
    kFirstLevelManagerSlot = 17,
    kManagerSlotCount = 22,
};

struct ManagerTable
{
    GameManager* managers[kManagerSlotCount];
    // The class ID of each slot's manager; -1 when the class is not registered in the player.
    int32_t classIDs[kManagerSlotCount];
};

// The class name a slot holds (e.g. "TimeManager" for slot 7); null outside 0-21.
const char* GetManagerSlotClassName(int slot);

// Null for an empty slot and for a slot outside 0-21.
GameManager* GetManagerFromTable(int slot);
inline GameManager* GetManagerPtrFromTable(int slot)
{
    return GetManagerFromTable(slot);
}
// A slot outside 0-21 is our own bug: asserted and ignored.
void SetManagerInTable(int slot, GameManager* manager);
ManagerTable& GetManagerTable();

// Fills the class IDs from the registered class names; run right after the class registry is
// initialised. A name the player does not register leaves -1.
void InitializeManagerTable();

// Appends, in slot order, the instance IDs of the table's managers that are level managers.
void CollectLevelManagerIDs(dynamic_array<int32_t>& out);

// The player always runs in play mode.
inline bool IsGamePlaying()
{
    return true;
}
