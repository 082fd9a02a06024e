// The persistent manager's loading-thread side: reading objects without registering them,
// the integration queue, and integration on the main thread.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryArena.h"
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

// Sets a field for the length of a scope and puts the old value back, also when an allocation
// throws on the way.
template <class T> class ScopedValue
{
  public:
    ScopedValue(T& field, T value) : m_Field(field), m_Saved(field) { field = value; }
    ~ScopedValue() { m_Field = m_Saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

  private:
    T& m_Field;
    T m_Saved;
};
} // namespace

bool PersistentManager::IsWaitingForIntegration(int32_t instanceID)
{
    Mutex::AutoLock integration(m_IntegrationMutex);
    return m_IntegrationQueue.Contains(instanceID);
}

bool PersistentManager::IsObjectAwaitingIntegration(int32_t instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    return IsWaitingForIntegration(instanceID) || m_LoadedByDereference.count(instanceID) != 0;
}

bool PersistentManager::HasObjectsToIntegrate()
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return !m_IntegrationQueue.IsEmpty();
}

void PersistentManager::ClearLoadedOrWaiting(std::vector<int32_t>& instanceIDs)
{
    // An ID listed twice (a preload list read from a file may hold one) waits once its first
    // copy is read: the later copies go.
    if (instanceIDs.size() > 1)
    {
        std::vector<std::pair<int32_t, size_t>> order;
        order.reserve(instanceIDs.size());
        for (size_t i = 0; i < instanceIDs.size(); ++i)
            if (instanceIDs[i] != 0)
                order.emplace_back(instanceIDs[i], i);
        std::sort(order.begin(), order.end());
        for (size_t k = 1; k < order.size(); ++k)
            if (order[k].first == order[k - 1].first)
                instanceIDs[order[k].second] = 0;
    }
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        if (!m_IntegrationQueue.IsEmpty())
            for (int32_t& id : instanceIDs)
                if (id != 0 && m_IntegrationQueue.Contains(id))
                    id = 0;
    }
    LockObjectCreation();
    Object::ClearLoadedInstanceIDs(instanceIDs.data(), instanceIDs.size());
    UnlockObjectCreation();
}

uint64_t PersistentManager::AddIntegrationRecord(int32_t instanceID, Object* object)
{
    const IntegrationRecord record{
        instanceID, object != nullptr ? static_cast<int16_t>(object->GetClassIDVirtual()) : int16_t(0), false,
        0, object};
    Mutex::AutoLock integration(m_IntegrationMutex);
    MarkCompletedRecords();
    return m_IntegrationQueue.AppendOne(record);
}

void PersistentManager::MarkCompletedRecords()
{
    for (size_t i = 0; i < m_CompletedReadCount; ++i)
        // Gone when the main thread took it meanwhile (a reference it followed).
        if (IntegrationRecord* record =
                m_IntegrationQueue.FindAt(m_CompletedReads[i].position, m_CompletedReads[i].instanceID))
            record->completed = true;
    m_CompletedReadCount = 0;
}

void PersistentManager::FlushCompletedReads()
{
    if (m_CompletedReadCount == 0)
        return;
    Mutex::AutoLock integration(m_IntegrationMutex);
    MarkCompletedRecords();
}

Object* PersistentManager::ReadObjectThreaded(SerializedFile& file, int32_t localID, int32_t instanceID,
                                              bool persistent, bool byDereference)
{
    Object* object = nullptr;
    uint64_t position = 0;
    {
        // The object and what its fields allocate; ThreadAwake may reach shared state
        // (queues, caches) that must not keep the arena's chunks alive.
        MemoryArenaScope objectMemory(m_LoadArena);
        const SerializedObjectEntry* entry = file.FindEntry(localID);
        if (entry != nullptr && entry->destroyed == 0)
            object = file.ProduceObjectToRead(*entry, instanceID, kCreateObjectFromNonMainThread);
        // The record exists, with its object, before a field is read: a reference back to it
        // from what it reads (a script field naming its own behaviour, or one that names it in
        // turn) finds the object instead of reading it again, and a script field gets it.
        position = AddIntegrationRecord(instanceID, object);
        if (byDereference)
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            m_LoadedByDereference.insert(instanceID);
        }
        if (object != nullptr)
            file.ReadObject(*entry, kCreateObjectFromNonMainThread, persistent, *object);
    }
    if (object != nullptr)
        object->ThreadAwake();
    // Marked completed under the integration mutex the next record takes, or at the end of the
    // load: one lock per object (a full list is marked at once).
    if (m_CompletedReadCount == kMaxCompletedReads)
        FlushCompletedReads();
    m_CompletedReads[m_CompletedReadCount++] = CompletedRead{position, instanceID};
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

    // The ID lists of the last load, kept with their capacity (a nested load gets fresh ones).
    std::vector<int32_t> locals;
    std::vector<int32_t> ids;
    locals.swap(m_SpareLocalIDs);
    ids.swap(m_SpareInstanceIDs);
    locals.clear();
    if (count == -1 || localIDs == nullptr)
    {
        locals.reserve(file->GetObjects().size());
        file->GetLiveObjectIDsAndAverageBytes(locals);
        if (progress != nullptr)
            progress->AddTotal(static_cast<int>(locals.size()));
    }
    else
        locals.assign(localIDs, localIDs + std::max(count, 0));

    ids.assign(locals.size(), 0);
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

    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        m_IntegrationQueue.Reserve(ids.size());
    }
    // The objects of the file and their small arrays come from one arena, its chunks sized from
    // the file's object table. Objects freed later give their memory back chunk by chunk.
    MemoryArena arena(file->GetAverageObjectBytes() * ids.size());
    {
        ScopedValue<MemoryArena*> fileArena(m_LoadArena, &arena);
        PushActiveFile(fileIndex);
        for (size_t i = 0; i < ids.size(); ++i)
        {
            const int32_t id = ids[i];
            const bool skip =
                id == 0 || (!m_LoadedByDereference.empty() && m_LoadedByDereference.count(id) != 0);
            if (!skip)
                ReadObjectThreaded(*file, locals[i], id, persistent, false);
            Advance(progress);
        }
        PopActiveFile();
    }
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        MarkCompletedRecords();
        m_LoadedByDereference.clear();
    }
    if (preallocated)
        m_Remapper->ClearPreallocatedRange();
    if (instanceIDs != nullptr && count >= 0)
        std::copy(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), static_cast<size_t>(count)),
                  instanceIDs);
    if (locals.capacity() > m_SpareLocalIDs.capacity())
        locals.swap(m_SpareLocalIDs);
    if (ids.capacity() > m_SpareInstanceIDs.capacity())
        ids.swap(m_SpareInstanceIDs);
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
        const bool skip = id == 0 || m_LoadedByDereference.count(id) != 0;
        if (!skip)
        {
            const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(id);
            if (SerializedFile* file =
                    where.fileIndex != -1 ? OpenFileForObject(where.fileIndex, where.localID) : nullptr)
            {
                PushActiveFile(where.fileIndex);
                ReadObjectThreaded(*file, where.localID, id, true, false);
                PopActiveFile();
            }
        }
        Advance(progress);
    }
    Mutex::AutoLock integration(m_IntegrationMutex);
    MarkCompletedRecords();
    m_LoadedByDereference.clear();
}

Object* PersistentManager::LoadObjectForIntegration(int32_t instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    // What opening another file or noting the ID allocates is not the object's.
    MemoryArenaScope bookkeeping(nullptr);
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        if (const IntegrationRecord* waiting = m_IntegrationQueue.Find(instanceID))
            return waiting->object;
    }
    const Remapper::FileAndLocalID where = m_Remapper->InstanceIDToFileAndLocalID(instanceID);
    SerializedFile* file =
        where.fileIndex != -1 ? OpenFileForObject(where.fileIndex, where.localID) : nullptr;
    if (file == nullptr)
        return nullptr;
    const bool persistent = !m_Remapper->IsInPreallocatedRange(instanceID);
    PushActiveFile(where.fileIndex);
    Object* object = ReadObjectThreaded(*file, where.localID, instanceID, persistent, true);
    PopActiveFile();
    // Outside a batch nothing else marks it.
    FlushCompletedReads();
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
    Object::ReserveInstanceIDMap(m_IntegrationQueue.GetCount());
    while (!m_IntegrationQueue.IsEmpty())
    {
        const IntegrationRecord record = m_IntegrationQueue.Front();
        if (!record.completed)
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            break;
        }
        m_IntegrationQueue.PopFront();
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
    Mutex::AutoLock lock(m_Mutex);
    // A batch run on this thread may have read it without marking it yet.
    FlushCompletedReads();
    Object* object = nullptr;
    {
        Mutex::AutoLock integration(m_IntegrationMutex);
        IntegrationRecord* record = m_IntegrationQueue.Find(instanceID);
        if (record == nullptr)
            return nullptr;
        // Still being read further up this thread's stack (a batch run on the main thread).
        if (!record->completed)
        {
            ErrorString(
                "Internal thread activation error. Activating object that has not been fully thread loaded.");
            return nullptr;
        }
        object = record->object;
        m_IntegrationQueue.Take(*record);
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
    if (m_IntegrationQueue.IsEmpty())
        return;
    // Each class queue sized first from the classes the records carry: one block per queue,
    // and no object touched on the way; then the items are written in place.
    int lastClassID = -1;
    int lastQueue = 0;
    auto queueOf = [&](int classID)
    {
        if (classID != lastClassID)
        {
            lastClassID = classID;
            lastQueue = PostLoadQueue::QueueOfClass(classID);
        }
        return lastQueue;
    };
    size_t counts[PostLoadQueue::kQueueCount] = {};
    m_IntegrationQueue.ForEach(
        [&](const IntegrationRecord& record)
        {
            if (record.object != nullptr)
                ++counts[queueOf(record.classID)];
        });
    PostLoadQueue::Item* next[PostLoadQueue::kQueueCount];
    for (int i = 0; i < PostLoadQueue::kQueueCount; ++i)
        next[i] = queue.AddUninitialized(i, counts[i]);
    m_IntegrationQueue.ExtractAll(
        [&](const IntegrationRecord& record)
        {
            if (record.object != nullptr)
                *next[queueOf(record.classID)]++ =
                    PostLoadQueue::Item{record.object, record.instanceID, record.classID};
        });
}

bool PersistentManager::BorrowKeptQueue(PostLoadQueue& queue)
{
    if (queue.GetTotalCount() != 0 || m_AwakeQueueInUse.exchange(true))
        return false;
    queue.Swap(m_AwakeQueue);
    return true;
}

void PersistentManager::ReturnKeptQueue(PostLoadQueue& queue)
{
    queue.Reset();
    m_AwakeQueue.Swap(queue);
    queue.ClearAll();
    m_AwakeQueueInUse.store(false);
}

void PersistentManager::IntegrateAllThreadedObjects()
{
    // The kept queue, unless an object finishing its load integrates again: that call takes a
    // queue of its own.
    const bool kept = !m_AwakeQueueInUse.exchange(true);
    PostLoadQueue own(MemoryLabel::TempAlloc);
    PostLoadQueue& queue = kept ? m_AwakeQueue : own;
    struct Release
    {
        PersistentManager& manager;
        bool kept;
        ~Release()
        {
            if (!kept)
                return;
            manager.m_AwakeQueue.Reset();
            manager.m_AwakeQueueInUse.store(false);
        }
    } release{*this, kept};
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
