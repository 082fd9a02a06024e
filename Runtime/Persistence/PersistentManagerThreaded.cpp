// The persistent manager's loading-thread side: reading objects without registering them,
// the integration list, and integration on the main thread.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PostLoadQueue.h"
#include "Runtime/Persistence/LoadProgress.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"

#include <algorithm>

namespace
{
double SecondsNow()
{
    return static_cast<double>(AbsoluteTimeToNanoseconds(GetAbsoluteTime())) * 1e-9;
}

void Advance(LoadProgress* progress)
{
    if (progress != nullptr)
        progress->AddProcessed(1);
}
} // namespace

bool PersistentManager::IsWaitingForIntegration(int32_t instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return m_IntegrationMap.count(instanceID) != 0;
}

bool PersistentManager::IsObjectAwaitingIntegration(int32_t instanceID)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return m_IntegrationMap.count(instanceID) != 0 || m_LoadedByDereference.count(instanceID) != 0;
}

bool PersistentManager::HasObjectsToIntegrate()
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return !m_IntegrationList.empty();
}

void PersistentManager::ClearLoadedOrWaiting(std::vector<int32_t>& instanceIDs)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        for (int32_t& id : instanceIDs)
            if (m_IntegrationMap.count(id) != 0)
                id = 0;
    }
    LockObjectCreation();
    Object::ClearLoadedInstanceIDs(instanceIDs.data(), instanceIDs.size());
    UnlockObjectCreation();
}

Object* PersistentManager::ReadObjectThreaded(SerializedFile& file, int32_t localID, int32_t instanceID,
                                              bool persistent)
{
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        m_IntegrationList.push_back(IntegrationRecord{instanceID, nullptr, false});
        m_IntegrationMap[instanceID] = std::prev(m_IntegrationList.end());
    }
    Object* object = nullptr;
    file.ReadObject(localID, instanceID, kCreateObjectFromNonMainThread, persistent, object);
    if (object != nullptr)
        object->ThreadAwake();
    // The record is found again by ID: the main thread may have integrated others meanwhile.
    Mutex::AutoLock lock(m_IntegrationMutex);
    auto it = m_IntegrationMap.find(instanceID);
    if (it != m_IntegrationMap.end())
    {
        it->second->object = object;
        it->second->completed = true;
    }
    return object;
}

void PersistentManager::LoadFileCompletelyThreaded(const std::string& path, const int32_t* localIDs,
                                                   int32_t* instanceIDs, int count, bool preallocate,
                                                   LoadProgress* progress)
{
    Mutex::AutoLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, true);
    SerializedFile* file = fileIndex >= 0 ? OpenFile(fileIndex) : nullptr;
    if (file == nullptr)
        return;

    std::vector<int32_t> locals;
    if (count == -1 || localIDs == nullptr)
    {
        file->GetLiveObjectIDs(locals);
        if (progress != nullptr)
            progress->AddTotal(static_cast<int>(locals.size()));
    }
    else
        locals.assign(localIDs, localIDs + std::max(count, 0));

    std::vector<int32_t> ids(locals.size(), 0);
    bool persistent = true;
    int32_t first = 0;
    bool preallocated = false;
    if (preallocate && !locals.empty())
    {
        const int32_t largest = *std::max_element(locals.begin(), locals.end());
        preallocated = m_Remapper->PreallocateRange(fileIndex, largest, first);
    }
    if (preallocated)
    {
        persistent = false;
        for (size_t i = 0; i < locals.size(); ++i)
            ids[i] = locals[i] > 0 ? first + 2 * locals[i] : 0;
    }
    else
    {
        for (size_t i = 0; i < locals.size(); ++i)
            ids[i] = m_Remapper->GetOrCreateInstanceID(fileIndex, locals[i]);
        ClearLoadedOrWaiting(ids);
    }

    PushActiveFile(fileIndex);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const int32_t id = ids[i];
        bool skip = id == 0;
        if (!skip)
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            skip = m_LoadedByDereference.count(id) != 0;
        }
        if (!skip)
            ReadObjectThreaded(*file, locals[i], id, persistent);
        Advance(progress);
    }
    PopActiveFile();
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_LoadedByDereference.clear();
    }
    if (preallocated)
        m_Remapper->ClearPreallocatedRange();
    if (instanceIDs != nullptr && count >= 0)
        std::copy(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), static_cast<size_t>(count)),
                  instanceIDs);
}

void PersistentManager::LoadObjectsThreaded(const int32_t* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0 || instanceIDs == nullptr)
        return;
    Mutex::AutoLock lock(m_Mutex);
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    ClearLoadedOrWaiting(ids);
    for (const int32_t id : ids)
    {
        bool skip = id == 0;
        if (!skip)
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            skip = m_LoadedByDereference.count(id) != 0;
        }
        if (!skip)
        {
            const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(id);
            if (SerializedFile* file = where.fileIndex != -1 ? OpenFile(where.fileIndex) : nullptr)
            {
                PushActiveFile(where.fileIndex);
                ReadObjectThreaded(*file, where.localID, id, true);
                PopActiveFile();
            }
        }
        Advance(progress);
    }
    Mutex::AutoLock integration(m_IntegrationMutex);
    m_LoadedByDereference.clear();
}

Object* PersistentManager::LoadObjectForIntegration(int32_t instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        auto it = m_IntegrationMap.find(instanceID);
        if (it != m_IntegrationMap.end())
            return it->second->object;
    }
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    SerializedFile* file = where.fileIndex != -1 ? OpenFile(where.fileIndex) : nullptr;
    if (file == nullptr)
        return nullptr;
    const bool persistent = !m_Remapper->IsInPreallocatedRange(instanceID);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_LoadedByDereference.insert(instanceID);
    }
    PushActiveFile(where.fileIndex);
    Object* object = ReadObjectThreaded(*file, where.localID, instanceID, persistent);
    PopActiveFile();
    return object;
}

void PersistentManager::RegisterLoadedObject(Object& object)
{
    LockObjectCreation();
    object.RegisterWithClassID();
    UnlockObjectCreation();
}

void PersistentManager::IntegrateThreadedObjects(double limitSeconds)
{
    if (!m_IntegrationAllowed.load() || !m_IntegrationMutex.TryLock())
        return;
    const double start = SecondsNow();
    // The objects' map entries arrive one by one: make room for all of them at once. Here, on
    // the main thread, as its lookups take no lock and must not see the map rebuilt.
    Object::ReserveInstanceIDMap(m_IntegrationList.size());
    while (!m_IntegrationList.empty())
    {
        const IntegrationRecord record = m_IntegrationList.front();
        if (!record.completed)
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            break;
        }
        m_IntegrationMap.erase(record.instanceID);
        m_IntegrationList.pop_front();
        if (record.object != nullptr)
            RegisterLoadedObject(*record.object);
        // FinishLoading runs without the lock, so the loading thread can add records meanwhile.
        m_IntegrationMutex.Unlock();
        if (record.object != nullptr)
            record.object->FinishLoading(kFinishLoadingFromLoadingThread);
        if (!m_IntegrationAllowed.load() || !m_IntegrationMutex.TryLock())
            return;
        if (SecondsNow() - start > limitSeconds)
            break;
    }
    m_IntegrationMutex.Unlock();
}

Object* PersistentManager::IntegrateThreadedObject(int32_t instanceID)
{
    Object* object = nullptr;
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        auto it = m_IntegrationMap.find(instanceID);
        if (it == m_IntegrationMap.end())
            return nullptr;
        if (!it->second->completed)
        {
            ErrorString(
                "Internal thread activation error. Activating object that has not been fully thread loaded.");
            return nullptr;
        }
        object = it->second->object;
        m_IntegrationList.erase(it->second);
        m_IntegrationMap.erase(it);
        if (object != nullptr)
            RegisterLoadedObject(*object);
    }
    if (object != nullptr)
        object->FinishLoading(kFinishLoadingFromLoadingThread);
    return object;
}

void PersistentManager::ExtractAwakeQueue(PostLoadQueue& queue)
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    // Records still being read stay: their reader fills them in when it is done.
    for (auto it = m_IntegrationList.begin(); it != m_IntegrationList.end();)
    {
        if (!it->completed)
        {
            ++it;
            continue;
        }
        if (it->object != nullptr)
            queue.Add(*it->object);
        m_IntegrationMap.erase(it->instanceID);
        it = m_IntegrationList.erase(it);
    }
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    PostLoadQueue queue(MemoryLabel::TempAlloc);
    ExtractAwakeQueue(queue);
    Object::ReserveInstanceIDMap(queue.GetTotalCount());
    queue.RegisterObjectInstanceIDs();
    queue.FinishSortedByInstanceID(kFinishLoadingFromLoadingThread);
}

void PersistentManager::AllowIntegrationAndWait()
{
    m_IntegrationAllowed.store(true);
    while (HasObjectsToIntegrate())
        Thread::SleepSeconds(0.1);
    m_IntegrationAllowed.store(false);
}
