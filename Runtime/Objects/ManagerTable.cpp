/*
 * Holds the static table that pairs each manager slot with a pointer and a class ID.
 * InitializeManagerTable turns the slot names into class IDs, the loading code uses those IDs to
 * choose the object for a slot, and the getters read the pointers. GetManagerTable hands out the
 * table itself, so its users must keep their own indexes in range.
 */
#include "Runtime/Objects/ManagerTable.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameManager.h"

namespace
{
// Keep in step with ManagerTableSlot.
constexpr const char* kSlotClassNames[kManagerSlotCount] = {
    "PlayerSettings",   "InputManager",      "TagManager",      "AudioManager",       "ScriptMapper",
    "MonoManager",      "GraphicsSettings",  "TimeManager",     "DelayedCallManager", "PhysicsManager",
    "BuildSettings",    "QualitySettings",   "ResourceManager", "NetworkManager",     "MasterServerInterface",
    "NavMeshLayers",    "Physics2DSettings", "SceneSettings",   "RenderSettings",     "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

// Constant-initialised, so it is usable before and after every static constructor.
ManagerTable s_ManagerTable = {
    {},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
} // namespace

const char* GetManagerSlotClassName(int slot)
{
    if (slot < 0 || slot >= kManagerSlotCount)
        return nullptr;
    return kSlotClassNames[slot];
}

GameManager* GetManagerFromTable(int slot)
{
    if (slot < 0 || slot >= kManagerSlotCount)
        return nullptr;
    return s_ManagerTable.managers[slot];
}

void SetManagerInTable(int slot, GameManager* manager)
{
    // The test repeats the assert so that a bad slot leaves the array untouched even where the
    // assert does not stop the run.
    Assert(slot >= 0 && slot < kManagerSlotCount);
    if (slot < 0 || slot >= kManagerSlotCount)
        return;
    s_ManagerTable.managers[slot] = manager;
}

ManagerTable& GetManagerTable()
{
    return s_ManagerTable;
}

void InitializeManagerTable()
{
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        s_ManagerTable.classIDs[slot] = -1;
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        s_ManagerTable.classIDs[slot] = ClassNameToID(kSlotClassNames[slot]);
}

void CollectLevelManagerIDs(dynamic_array<int32_t>& out)
{
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        GameManager* manager = s_ManagerTable.managers[slot];
        // The manager's class decides, not its slot number. A live level manager that is not bound
        // to a slot, such as a duplicate, is not collected.
        if (manager && manager->IsDerivedFrom(LevelGameManager::kClassID))
            out.push_back(manager->GetInstanceID());
    }
}
