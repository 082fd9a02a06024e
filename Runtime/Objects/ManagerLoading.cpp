/*
 * Fills the manager slots from a file's objects or from live ones, and destroys the level's
 * managers. Both global loads collect the file's managers sorted by class ID and search that list
 * for each slot's class; the full load then rebuilds the table from the live objects. The rebind
 * after a level load also works from live objects and fills gaps from code. The table's class IDs
 * must be set beforehand, since a slot with -1 gets no manager.
 */
#include "Runtime/Objects/ManagerLoading.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Objects/PostLoadQueue.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
struct ManagerInFile
{
    int classID;
    int32_t instanceID;
};

// The global managers of the file, sorted by class ID (file order among equal ones).
std::vector<ManagerInFile> CollectGlobalManagersOfFile(const std::string& path)
{
    std::vector<StoredObjectRecord> objects;
    GetPersistentObjectStore().ListObjectsOfFile(path, objects);
    std::vector<ManagerInFile> managers;
    for (const StoredObjectRecord& object : objects)
        if (IsDerivedFromClassID(object.classID, GlobalGameManager::kClassID))
            managers.push_back(ManagerInFile{object.classID, object.instanceID});
    // FindCollectedManager's binary search relies on this order. Being stable, the sort leaves the
    // file's first manager of a class in front.
    std::stable_sort(managers.begin(), managers.end(),
                     [](const ManagerInFile& a, const ManagerInFile& b) { return a.classID < b.classID; });
    return managers;
}

// The collected manager of the class, read from the file when needed; null when absent or
// not a manager.
GameManager* FindCollectedManager(const std::vector<ManagerInFile>& managers, int classID)
{
    // Finds the first entry whose class ID is not below the wanted one. With IDs 5, 5 and 9, a
    // search for 5 gives the first 5, while 7 lands on 9 and the next check treats it as absent.
    // Only the exact class matches, not a derived one.
    auto found = std::lower_bound(managers.begin(), managers.end(), classID,
                                  [](const ManagerInFile& entry, int id) { return entry.classID < id; });
    if (found == managers.end() || found->classID != classID)
        return nullptr;
    return PPtr<GameManager>(found->instanceID).Dereference();
}

// Makes a manager that the file or level did not supply. Returns null when the class cannot be
// produced; storing the result in the table is left to the callers.
GameManager* CreateManagerFromCode(int classID)
{
    Object* object = ProduceObject(classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    if (!object)
        return nullptr;
    if (!object->IsDerivedFrom(GameManager::kClassID))
    {
        // A class of that name that is no manager: our own registration bug.
        AssertString("A manager slot names a class that is not a manager");
        DeleteObjectAndUnpersist(object);
        return nullptr;
    }
    // Reset comes before FinishLoading so that the finishing step works on default values.
    object->Reset();
    object->FinishLoading(kFinishLoadingDefault);
    object->SetName(ClassIDToName(classID).c_str());
    return static_cast<GameManager*>(object);
}
} // namespace

void PreloadGlobalManagers(std::string& error, const std::string& path)
{
    static const int kPreloadSlots[5] = {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot,
                                         kGraphicsSettingsSlot, kQualitySettingsSlot};
    const std::vector<ManagerInFile> managers = CollectGlobalManagersOfFile(path);
    const ManagerTable& table = GetManagerTable();
    for (int i = 0; i < 5; ++i)
    {
        const int slot = kPreloadSlots[i];
        const int classID = table.classIDs[slot];
        GameManager* manager = classID == -1 ? nullptr : FindCollectedManager(managers, classID);
        // Stored before the test, so a failed lookup overwrites the slot with null instead of
        // leaving an older pointer.
        SetManagerInTable(slot, manager);
        if (!manager || !manager->IsDerivedFrom(classID))
        {
            error = FormatString("Could..... not preload global game manager #%i   i=%i", slot, i);
            return;
        }
    }
    error.clear();
}

void PlayerLoadGlobalManagers(std::string& error, const std::string& path)
{
    const std::vector<ManagerInFile> managers = CollectGlobalManagersOfFile(path);
    const ManagerTable& table = GetManagerTable();
    for (int slot = 0; slot < kGlobalManagerSlotCount; ++slot)
    {
        const int classID = table.classIDs[slot];
        GameManager* manager = nullptr;
        if (classID != -1)
        {
            manager = FindCollectedManager(managers, classID);
            if (!manager)
            {
                manager = CreateManagerFromCode(classID);
                PrintConsole("Loading manager failed, creating from code %d\n", classID);
            }
        }
        SetManagerInTable(slot, manager);
    }

    // Every live manager, checked against the slots.
    std::string text;
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(GameManager::kClassID, &live, false);
    // This pass decides the final contents: a slot is cleared, then refilled only when exactly one
    // live object is of its class or derived from it. Two such objects give count 2, so the slot
    // stays null and the error lists the class. Slots from 17 up are left out of the error.
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        SetManagerInTable(slot, nullptr);
        const int classID = table.classIDs[slot];
        if (classID == -1)
            continue;
        GameManager* match = nullptr;
        int count = 0;
        for (Object* object : live)
            if (object->IsDerivedFrom(classID))
            {
                match = static_cast<GameManager*>(object);
                ++count;
            }
        if (count == 1)
            SetManagerInTable(slot, match);
        else if (slot < kGlobalManagerSlotCount)
            text += (count == 0 ? " Missing " : " Too many instances of ") + ClassIDToName(classID);
    }

    if (!text.empty())
    {
        error = FormatString("PlayerLoadGlobalManagers: %s\n", text.c_str());
        return;
    }
    // Reached only with no global manager missing or duplicated; after an error no ranges are
    // reserved here.
    GetPersistentObjectStore().ReserveInstanceIDRanges();
    error.clear();
}

void RebindManagersToLoadedObjects(PostLoadQueue& queue)
{
    queue.FinishQueue(0, kFinishLoadingFromLoadingThread);
    queue.Clear(0);

    // By exact class; within a class by instance ID, so a duplicate is resolved the same way on
    // every run.
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(GameManager::kClassID, &live, false);
    auto byInstanceID = [](const Object* a, const Object* b)
    { return a->GetInstanceID() < b->GetInstanceID(); };
    std::map<int, std::set<Object*, decltype(byInstanceID)>> groups;
    for (Object* object : live)
        groups.try_emplace(object->GetClassID(), byInstanceID).first->second.insert(object);

    const ManagerTable& table = GetManagerTable();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        // Cleared first, so code that runs while a replacement is created finds an empty slot, not
        // the previous manager.
        SetManagerInTable(slot, nullptr);
        const int classID = table.classIDs[slot];
        if (classID == -1)
            continue;
        GameManager* manager = nullptr;
        auto group = groups.find(classID);
        if (group == groups.end() || group->second.empty())
            manager = CreateManagerFromCode(classID);
        else
        {
            if (group->second.size() > 1)
                ErrorString("Multiple managers are loaded of type: " + ClassIDToName(classID));
            // The set's first element has the lowest ID: of 12 and 40, 12 is bound, while 40 is
            // reported but stays alive outside the table.
            manager = static_cast<GameManager*>(*group->second.begin());
        }
        SetManagerInTable(slot, manager);
    }
}

void DestroyLevelManagers()
{
    // The IDs are gathered before anything is destroyed, because destruction changes the table
    // being walked. Each is resolved again just before use, so a manager that went away with an
    // earlier one is skipped.
    dynamic_array<int32_t> ids(MemoryLabel::DynamicArray);
    CollectLevelManagerIDs(ids);
    for (int32_t id : ids)
        if (Object* manager = Object::IDToPointer(id))
            DestroyObjectImmediate(manager, false);
}
