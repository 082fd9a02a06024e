/*
 * Fills, refreshes and empties the slots of the manager table. Global managers are matched to
 * slots by class ID, loaded from a data file and, on request, made from defaults where a slot is
 * still empty. Level managers occupy the slots from kFirstLevelManagerSlot up and are looked up
 * among the objects already in memory.
 */
#include "Classes/Vorna/Internal/StandInGlobalManagers.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"

#include <utility>
#include <vector>

namespace
{
// Slots marked -1 have no class, so they are passed over even when the ID asked for is itself -1.
// The first matching slot wins, and -1 means no slot.
int SlotOfClass(int classID)
{
    const ManagerTable& table = GetManagerTable();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
        if (table.classIDs[slot] != -1 && table.classIDs[slot] == classID)
            return slot;
    return -1;
}
} // namespace

std::string LoadGlobalManagersFromFile(const std::string& path, unsigned slotsMask, bool createMissing)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (!persistent)
        return "no persistent manager";
    // (local ID, slot) of the managers the file holds.
    std::vector<std::pair<int32_t, int>> managers;
    // The lock covers only the listing. The pairs are copied out so that the loads below run after
    // this lock is released and no longer need the file pointer. A file that cannot be had leaves
    // the list empty, which is not an error.
    persistent->Lock();
    if (SerializedFile* file = persistent->GetSerializedFile(path))
    {
        std::vector<int32_t> live;
        file->GetLiveObjectIDs(live);
        for (int32_t localID : live)
        {
            int slot = SlotOfClass(file->GetClassIDOfObject(localID));
            // The range test comes first so that the shift never sees a negative slot. With bits
            // 0, 1, 6, 10 and 11 set the mask is 3139: slot 6 gives 3139 & 64 = 64 and is taken,
            // slot 5 gives 3139 & 32 = 0 and is not.
            if (slot >= 0 && slot < kGlobalManagerSlotCount && (slotsMask & (1u << slot)) != 0)
                managers.emplace_back(localID, slot);
        }
    }
    persistent->Unlock();
    for (const auto& [localID, slot] : managers)
    {
        // A filled slot is kept, so a second pass with a wider mask leaves earlier managers alone,
        // and of two objects of one class the first to load stays.
        if (GetManagerFromTable(slot))
            continue;
        Object* object = persistent->LoadObjectFromFile(persistent->PathAndLocalIDToInstanceID(path, localID));
        // The class is checked before the cast. An object that fails leaves its slot empty, which
        // the next step may fill.
        if (object && IsDerivedFromClassID(object->GetClassID(), GlobalGameManager::kClassID))
            SetManagerInTable(slot, static_cast<GameManager*>(object));
    }
    if (createMissing)
    {
        // A manager the file lacks starts from its defaults, so every subsystem finds one.
        const ManagerTable& table = GetManagerTable();
        for (int slot = 0; slot < kGlobalManagerSlotCount; ++slot)
        {
            if ((slotsMask & (1u << slot)) == 0 || GetManagerFromTable(slot) || table.classIDs[slot] == -1)
                continue;
            Object* object = ProduceObject(table.classIDs[slot], 0, MemoryLabel::BaseObject, kCreateObjectDefault);
            if (!object)
                continue;
            // Defaults are set before loading is finished, and the table gets the manager only
            // after both.
            object->Reset();
            object->FinishLoading(kFinishLoadingFromCode);
            SetManagerInTable(slot, static_cast<GameManager*>(object));
        }
    }
    return std::string();
}

void RebindLevelManagersToLoadedObjects()
{
    const ManagerTable& table = GetManagerTable();
    for (int slot = kFirstLevelManagerSlot; slot < kManagerSlotCount; ++slot)
    {
        if (table.classIDs[slot] == -1)
            continue;
        std::vector<int32_t> ids;
        Object::FindAllDerivedObjects(table.classIDs[slot], &ids, true);
        // The lowest instance ID when there are several, so the choice is the same every run.
        Object* manager = ids.empty() ? nullptr : Object::IDToPointer(ids.front());
        // Stored even when null, so a slot does not go on pointing at a manager of the previous
        // level.
        SetManagerInTable(slot, static_cast<GameManager*>(manager));
    }
}

void DestroyLevelManagersInTable()
{
    for (int slot = kFirstLevelManagerSlot; slot < kManagerSlotCount; ++slot)
        if (GameManager* manager = GetManagerFromTable(slot))
        {
            // The slot is emptied first, so a table lookup made during the deletion cannot return
            // the dying manager.
            SetManagerInTable(slot, nullptr);
            DeleteObjectAndUnpersist(manager);
        }
}
