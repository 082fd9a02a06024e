/*
 * Gathers the instance IDs from all load queues, runs the hierarchy check over them and supplies
 * the callback that names an object. The level's ID pairs reach that callback through the untyped
 * context pointer.
 */
#include "Runtime/Player/LevelHierarchyCheck.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Objects/LoadedHierarchyCheck.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Persistence/PersistentManager.h"

#include <algorithm>

namespace
{
// Tries the level's own ID pairs first, then the persistent manager's mapping, and falls back to
// the bare instance ID. Local ID 12 of level0 reads: "level0" path ID 12.
std::string NameLevelObject(int32_t instanceID, const void* context)
{
    const LevelObjectIDs& level = *static_cast<const LevelObjectIDs*>(context);
    const size_t count = std::min(level.localIDs.size(), level.instanceIDs.size());
    for (size_t i = 0; i < count; ++i)
        if (level.instanceIDs[i] == instanceID)
            return "\"" + GetPathLastComponent(level.levelPath) + "\" path ID " +
                   std::to_string(level.localIDs[i]);
    if (PersistentManager* persistent = GetPersistentManagerPtr())
    {
        const Remapper::FileAndLocalID place = persistent->InstanceIDToFileIndexAndLocalID(instanceID);
        if (place.fileIndex >= 0)
            return "\"" + GetPathLastComponent(persistent->GetPathName(place.fileIndex)) + "\" path ID " +
                   std::to_string(place.localID);
    }
    return "instance " + std::to_string(instanceID);
}
} // namespace

int CheckLevelHierarchy(const PostLoadQueue& loaded, const LevelObjectIDs& level)
{
    std::vector<int32_t> ids;
    for (int queue = 0; queue < PostLoadQueue::kQueueCount; ++queue)
        for (const PostLoadQueue::Item& item : loaded.GetQueue(queue))
            ids.push_back(item.instanceID);
    return LoadedHierarchyCheck::Run(ids, &NameLevelObject, &level);
}
