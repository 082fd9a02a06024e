#include "Runtime/Objects/Object.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/MemoryArena.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Internal/ObjectCoreStartup.h"
#include "Runtime/Objects/Internal/RunTimeInstanceIDCounter.h"
#include "Runtime/Objects/LoadedObjectCount.h"
#include "Runtime/Objects/PersistentObjectStore.h"

#include <algorithm>
#include <atomic>

namespace
{
InstanceIDMap* s_IDMap = nullptr;
RunTimeInstanceIDCounter s_RunTimeIDs;
std::atomic<bool> s_ImmediateDestroyForbidden{false};
// Written under the global object mutex, read by anyone.
std::atomic<uint64_t> s_IDMapErasures{0};

const bool s_ObjectRegistered =
    (RegisterInitAndCleanup(&CreateClassRegistryAndIDMap, &DestroyClassRegistryAndIDMap, 0), true);

void CreateIDMap()
{
    if (s_IDMap)
        return;
    void* memory = AllocateWithLabel(sizeof(InstanceIDMap), 16, MemoryLabel::BaseObject);
    if (!memory)
        throw std::bad_alloc();
    s_IDMap = new (memory) InstanceIDMap();
}

// Insertions before start-up (early statics, tools) bring the map up rather than lose objects.
InstanceIDMap& GetIDMapForInsertion()
{
    CreateIDMap();
    return *s_IDMap;
}
} // namespace

void CreateClassRegistryAndIDMap()
{
    CreateClassRegistryContainers();
    CreateIDMap();
}

void DestroyClassRegistryAndIDMap()
{
    if (s_IDMap)
    {
        InstanceIDMap* map = s_IDMap;
        s_IDMap = nullptr;
        s_IDMapErasures.fetch_add(1, std::memory_order_relaxed);
        map->~InstanceIDMap();
        FreeWithLabel(map, MemoryLabel::BaseObject);
    }
    DestroyClassRegistryContainers();
}

Object::Object(MemoryLabel label, ObjectCreationMode)
{
    m_Flags = (uint32_t)label & kMemoryLabelMask;
    // Bit 13: the label's allocator keeps a header in front of this block. A block of a memory
    // arena counts as the label's: its chunk came from that allocator.
    BaseAllocator* allocator = GetMemoryManager().GetAllocatorForLabel(label);
    if (allocator && (MemoryArena::Owns(this) || allocator->Contains(this)) &&
        allocator->GetProfilerHeader(this) != nullptr)
        m_Flags |= kAllocatorHeaderBit;
}

Object::~Object()
{
    if (m_ManagedWrapper)
        BindManagedWrapper(nullptr);
}

void Object::DeclareClass()
{
    AddClassToRegistry(kClassID, -1, GetClassStringStatic(), (int)sizeof(Object), nullptr, true);
}

bool Object::ReleaseGPUAndPhysicsResources()
{
    return false;
}

void Object::FinishLoading(int) {}

void Object::ThreadAwake() {}

void Object::CheckConsistency() {}

void Object::Reset() {}

void Object::ResetAfterAdd() {}

const char* Object::GetName() const
{
    return "";
}

void Object::SetName(const char*) {}

bool Object::SkipReferenceTracking() const
{
    return false;
}

void Object::SetHideFlags(int flags)
{
    m_Flags = (m_Flags & ~kHideFlagsMask) | (((uint32_t)flags & 0xFu) << kHideFlagsShift);
}

size_t Object::GetExtraMemoryUsage() const
{
    return 0;
}

int Object::GetClassIDVirtual() const
{
    return kClassID;
}

bool Object::IsTypeTreeInstanceDependent() const
{
    return false;
}

void Object::SerializeWrite(BinaryWriteSerializer&) {}

void Object::SerializeRead(BinaryReadSerializer&) {}

void Object::SerializeRemap(ReferenceRemapSerializer&) {}

void Object::SerializeTypeTree(TypeTreeGenerator&) {}

void Object::SetPersistentFlag(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

const std::string& Object::GetClassName() const
{
    return ClassIDToName(GetClassID());
}

bool Object::IsDerivedFrom(int classID) const
{
    return IsDerivedFromClassID(GetClassID(), classID);
}

void Object::SetClassIDBits(int classID)
{
    AssertMsg(classID >= 0 && classID <= kMaxClassID, "class ID does not fit the flags word");
    const uint32_t flags = (m_Flags & ((1u << kClassIDShift) - 1u)) |
                           (((uint32_t)classID & (uint32_t)kMaxClassID) << kClassIDShift);
    // Objects read on the loading thread carry their bits already: registering a large load
    // then reads their memory without writing it back.
    if (flags != m_Flags)
        m_Flags = flags;
}

void Object::AssignNewInstanceID()
{
    // ID, class bits and map entry in one critical section: no thread sees the object in the
    // map without its class.
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    m_InstanceID = s_RunTimeIDs.Next();
    SetClassIDBits(GetClassIDVirtual());
    GetIDMapForInsertion().Insert(m_InstanceID, this);
}

void Object::RegisterWithClassID()
{
    RegisterWithClassID(GetClassIDVirtual());
}

bool Object::RegisterWithClassID(int classID)
{
    SetClassIDBits(classID);
    return InsertIntoIDMap();
}

bool Object::RegisterAll(const Registration* registrations, size_t count)
{
    // After a large load the buckets and the objects lie far apart in memory: each would be a
    // cache miss. Each ID is hashed once, for the prefetch and for the insertion.
    constexpr size_t kAhead = 16;
    InstanceIDMap& map = GetIDMapForInsertion();
    uint32_t hashes[kAhead];
    for (size_t i = 0; i < count && i < kAhead; ++i)
    {
        hashes[i] = InstanceIDMap::Hash(static_cast<uint32_t>(registrations[i].instanceID));
        map.PrefetchHash(hashes[i]);
        __builtin_prefetch(registrations[i].object);
    }
    bool all = true;
    for (size_t i = 0; i < count; ++i)
    {
        const Registration& registration = registrations[i];
        uint32_t& slot = hashes[i % kAhead];
        const uint32_t hash = slot;
        if (i + kAhead < count)
        {
            const Registration& ahead = registrations[i + kAhead];
            slot = InstanceIDMap::Hash(static_cast<uint32_t>(ahead.instanceID));
            map.PrefetchHash(slot);
            __builtin_prefetch(ahead.object);
        }
        Object& object = *registration.object;
        object.SetClassIDBits(registration.classID);
        // The map takes the ID the object holds, as InsertIntoIDMap does.
        const int32_t id = object.m_InstanceID;
        all &=
            map.Insert(id, &object,
                       id == registration.instanceID ? hash : InstanceIDMap::Hash(static_cast<uint32_t>(id)));
    }
    return all;
}

bool Object::InsertIntoIDMap()
{
    return GetIDMapForInsertion().Insert(m_InstanceID, this);
}

void Object::ReserveInstanceIDMap(size_t count)
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    GetIDMapForInsertion().Reserve(count);
}

void Object::ReleaseSpareIDMapBuckets()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    if (s_IDMap)
        s_IDMap->ReleaseSpareBuckets();
}

bool Object::InsertIntoIDMapLocked()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    return InsertIntoIDMap();
}

void Object::SetInstanceIDBeforeRegistration(int32_t instanceID)
{
    m_InstanceID = instanceID;
    SetClassIDBits(GetClassIDVirtual());
}

void Object::ReleaseInstanceID()
{
    if (m_EventListeners)
    {
        NotifyEventListeners(kObjectEventDeleted);
        FreeEventListeners();
    }
    // Only this object's own entry: a second object given the same ID never entered the map.
    if (s_IDMap && m_InstanceID != 0 && s_IDMap->Find(m_InstanceID) == this)
    {
        s_IDMap->Erase(m_InstanceID);
        s_IDMapErasures.fetch_add(1, std::memory_order_relaxed);
    }
    m_InstanceID = 0;
}

Object* Object::IDToPointer(int32_t instanceID)
{
    return s_IDMap ? s_IDMap->Find(instanceID) : nullptr;
}

uint64_t Object::GetIDMapEraseCount()
{
    return s_IDMapErasures.load(std::memory_order_relaxed);
}

size_t GetLoadedObjectCount()
{
    return s_IDMap ? s_IDMap->GetCount() : 0;
}

void Object::PrefetchIDMapEntry(int32_t instanceID)
{
    if (const InstanceIDMap* map = s_IDMap)
        map->Prefetch(instanceID);
}

Object* Object::IDToPointerLocked(int32_t instanceID)
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    return IDToPointer(instanceID);
}

void Object::ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count)
{
    if (!s_IDMap || !instanceIDs)
        return;
    for (size_t i = 0; i < count; ++i)
        if (s_IDMap->Find(instanceIDs[i]))
            instanceIDs[i] = 0;
}

int Object::FindAllDerivedObjects(int classID, std::vector<int32_t>* out, bool sorted)
{
    if (!s_IDMap)
        return 0;
    int count = 0;
    const size_t first = out ? out->size() : 0;
    s_IDMap->ForEach(
        [&](int32_t id, Object* object)
        {
            if (!object || !IsDerivedFromClassID(object->GetClassID(), classID))
                return;
            ++count;
            if (out)
                out->push_back(id);
        });
    if (out && sorted && count > 0)
        std::sort(out->begin() + (std::ptrdiff_t)first, out->end());
    return count;
}

int Object::FindAllDerivedObjectPointers(int classID, std::vector<Object*>* out, bool sorted)
{
    if (!s_IDMap)
        return 0;
    int count = 0;
    const size_t first = out ? out->size() : 0;
    s_IDMap->ForEach(
        [&](int32_t, Object* object)
        {
            if (!object || !IsDerivedFromClassID(object->GetClassID(), classID))
                return;
            ++count;
            if (out)
                out->push_back(object);
        });
    if (out && sorted && count > 0)
        std::sort(out->begin() + (std::ptrdiff_t)first, out->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return count;
}

void Object::BindManagedWrapper(ScriptingObjectPtr wrapper)
{
    IScriptingObjectHost& host = GetScriptingObjectHost();
    if (m_ManagedWrapper)
    {
        // The wrapper outlives us and keeps the ID; only its address goes.
        host.SetWrapperNativePointer(m_ManagedWrapper, nullptr);
        host.FreeGCHandle(m_GCHandle);
        m_GCHandle = 0;
        m_ManagedWrapper = nullptr;
    }
    if (wrapper)
    {
        m_GCHandle = host.NewGCHandle(wrapper);
        m_ManagedWrapper = wrapper;
    }
}

void ReserveRunTimeInstanceIDs()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    s_RunTimeIDs.Reserve();
}

bool IsObjectAvailable(int32_t instanceID)
{
    if (Object::IDToPointer(instanceID))
        return true;
    return GetPersistentObjectStore().IsObjectAvailable(instanceID);
}

void DeleteObjectNoLock(Object* object)
{
    if (!object)
        return;
    const MemoryLabel label = object->GetMemoryLabel();
    object->ReleaseInstanceID();
    object->~Object();
    FreeWithLabel(object, label);
}

void DestroyAndFreeObject(Object* object)
{
    if (!object)
        return;
    const MemoryLabel label = object->GetMemoryLabel();
    object->~Object();
    FreeWithLabel(object, label);
}

void DeleteObjectAndUnpersist(Object* object)
{
    if (!object)
        return;
    // Outside the object mutex: the persistent manager's lock comes first in the lock order.
    if (object->IsPersistent())
        GetPersistentObjectStore().DetachObjectFromFile(*object, 1);
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    DeleteObjectNoLock(object);
}

void UnloadObject(Object* object)
{
    if (!object)
        return;
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    DeleteObjectNoLock(object);
}

void SetImmediateDestroyForbidden(bool forbidden)
{
    s_ImmediateDestroyForbidden.store(forbidden, std::memory_order_relaxed);
}

bool IsImmediateDestroyForbidden()
{
    return s_ImmediateDestroyForbidden.load(std::memory_order_relaxed);
}
