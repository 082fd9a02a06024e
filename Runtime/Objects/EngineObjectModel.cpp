/*
 * Adapts the object model interface to free functions, turning their error out-parameters into
 * returned strings.
 */
#include "Runtime/Objects/EngineObjectModel.h"

#include "Runtime/Objects/ManagerLoading.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Objects/UnloadUnusedAssets.h"

std::string EngineObjectModel::PreloadGlobalManagers(const std::string& path)
{
    std::string error;
    ::PreloadGlobalManagers(error, path);
    return error;
}

std::string EngineObjectModel::LoadGlobalManagers(const std::string& path)
{
    std::string error;
    PlayerLoadGlobalManagers(error, path);
    return error;
}

void EngineObjectModel::RebindManagersToLoadedObjects()
{
    // The queue lives for this one call. The leading `::` below reaches the free function; without
    // it the name would find this member.
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    ::RebindManagersToLoadedObjects(queue);
}

void EngineObjectModel::DestroyLevelManagers()
{
    ::DestroyLevelManagers();
}

void EngineObjectModel::CollectUnusedAssets()
{
    ::CollectUnusedAssets(true);
}
