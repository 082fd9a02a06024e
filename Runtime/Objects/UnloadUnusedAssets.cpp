/*
 * Runs a mark-and-sweep pass over the loaded engine objects in four phases that must follow one
 * another: record objects and roots, map instance IDs to entries, mark, destroy. The phases share
 * one array of entries, and the mark stack and ID maps hold positions in it, so its order must not
 * change once recording ends. Marking drains an explicit stack: references found in serialized
 * fields or reported by the managed host reach MarkInstanceID, which pushes entries not yet
 * marked. What is still unmarked afterwards is destroyed by instance ID.
 */
#include "Runtime/Objects/UnloadUnusedAssets.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryArena.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/ManagedLivenessHost.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"

#include <unordered_map>
#include <vector>

namespace
{
// Positive IDs up to here are mapped through a direct table instead of the hash map.
constexpr int32_t kDirectTableLimit = 64000;
constexpr uint32_t kCollectorTransferOptions = 0x2002000;

// Marked but never traversed: nothing is kept alive through them.
bool IsLeafClass(int classID)
{
    // A class belongs here only if nothing else depends on it for survival: an object referenced
    // solely by one of these stays unmarked and is destroyed.
    switch (classID)
    {
    case 27:  // Texture
    case 28:  // Texture2D
    case 43:  // Mesh
    case 78:  // TagManager
    case 84:  // RenderTexture
    case 89:  // Cubemap
    case 94:  // ScriptMapper
    case 115: // MonoScript
    case 117: // Texture3D
    case 147: // ResourceManager
    case 150: // PreloadData
    case 158: // WebCamTexture
        return true;
    default:
        return false;
    }
}

size_t CountRegisteredObjects()
{
    return (size_t)Object::FindAllDerivedObjectPointers(Object::kClassID, nullptr, false);
}

// Nanoseconds become seconds, then milliseconds: 2,500,000 ns gives 2.5.
double MillisecondsSince(uint64_t start)
{
    return (double)((float)AbsoluteTimeToNanoseconds(GetAbsoluteTime() - start) * 1e-9f * 1000.0f);
}

// One loaded object: its address, and class ID (bits 0-28), marked (29) and persistent (30).
struct UnloadEntry
{
    // The three masks must not overlap. Class ID 28, marked and persistent, packs to 0x6000001C.
    static constexpr uint32_t kClassIDMask = 0x1FFFFFFFu;
    static constexpr uint32_t kMarkedBit = 1u << 29;
    static constexpr uint32_t kPersistentBit = 1u << 30;

    Object* object;
    uint32_t word;

    int ClassID() const { return (int)(word & kClassIDMask); }
    bool IsMarked() const { return (word & kMarkedBit) != 0; }
    bool IsPersistent() const { return (word & kPersistentBit) != 0; }
};

// Good for a single collection: after DeleteObjects the entries still hold the addresses of
// destroyed objects, and only the recorded count may be read.
class GenericSlowGarbageCollector : public GenerateIDFunctor, public ManagedLivenessHost::Marker
{
  public:
    explicit GenericSlowGarbageCollector(bool includeManagedReferences)
        : m_IncludeManaged(includeManagedReferences), m_Remap(*this, kCollectorTransferOptions, false)
    {
    }

    void FindLiveObjects();
    void CreateObjectMapping();
    void MarkObjects();
    void DeleteObjects();

    size_t GetRecordedCount() const { return m_RecordedCount; }

    // Called by m_Remap for the references it visits. Returning the ID unchanged turns the
    // remapping pass into a plain visit that leaves the object's fields as they were.
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        MarkInstanceID(oldInstanceID);
        return oldInstanceID;
    }
    void MarkInstanceID(int32_t instanceID) override;
    void MarkObject(Object* object)
    {
        if (object)
            MarkInstanceID(object->GetInstanceID());
    }

  private:
    void Mark(int32_t index);
    void MarkChildren(int32_t index);
    int32_t Lookup(int32_t instanceID) const;

    bool m_IncludeManaged;
    // True only between a successful BeginWalk and EndWalk, so MarkChildren calls the managed host
    // only while its walk is open.
    bool m_Walking = false;
    size_t m_RecordedCount = 0;
    dynamic_array<UnloadEntry> m_Entries{MemoryLabel::TempAlloc};
    // Positions in m_Entries that are marked but whose references are still to be visited. An
    // explicit stack keeps long reference chains off the thread's stack.
    dynamic_array<int32_t> m_MarkStack{MemoryLabel::TempAlloc};
    // Indexed by instance ID, with -1 for no entry. While it is empty, positive IDs are looked up
    // in m_HashTable; zero and negative IDs never use it.
    dynamic_array<int32_t> m_DirectTable{MemoryLabel::TempAlloc};
    std::unordered_map<int32_t, int32_t, std::hash<int32_t>, std::equal_to<int32_t>,
                       StlLabelledAllocator<std::pair<const int32_t, int32_t>, MemoryLabel::TempAlloc>>
        m_HashTable;
    ReferenceRemapSerializer m_Remap;
};

// Callers check that the entry is unmarked first, so an object is pushed at most once and
// reference cycles end.
void GenericSlowGarbageCollector::Mark(int32_t index)
{
    UnloadEntry& entry = m_Entries[(size_t)index];
    entry.word |= UnloadEntry::kMarkedBit;
    if (!IsLeafClass(entry.ClassID()))
        m_MarkStack.push_back(index);
}

void GenericSlowGarbageCollector::FindLiveObjects()
{
    m_RecordedCount = CountRegisteredObjects();
    std::vector<Object*> objects;
    objects.reserve(m_RecordedCount);
    Object::FindAllDerivedObjectPointers(Object::kClassID, &objects, false);
    m_Entries.reserve(objects.size());
    for (Object* object : objects)
        m_Entries.push_back(
            UnloadEntry{object, ((uint32_t)object->GetClassID() & UnloadEntry::kClassIDMask) |
                                    (object->IsPersistent() ? UnloadEntry::kPersistentBit : 0u)});

    // The index advances only past entries that are kept. A dropped one is overwritten by the last
    // entry, which then gets examined at the same position. Positions already pushed by Mark lie
    // below i, so the swap never moves them.
    size_t i = 0;
    while (i < m_Entries.size())
    {
        const UnloadEntry entry = m_Entries[i];
        const int classID = entry.ClassID();
        if (!entry.IsPersistent() && (classID == kGameObjectClassID || classID == kTransformClassID))
        {
            // Scene game objects and transforms are never deleted; references to them are ignored.
            m_Entries[i] = m_Entries.back();
            m_Entries.pop_back();
            continue;
        }
        // A non-persistent component is a root unless it is a MonoBehaviour with no game object;
        // such a detached script, like any persistent object or plain asset, needs the kDontSave
        // flag to be one.
        bool root;
        if (!entry.IsPersistent() && IsDerivedFromClassID(classID, kComponentClassID))
            root = !IsDerivedFromClassID(classID, kMonoBehaviourClassID) ||
                   static_cast<Component*>(entry.object)->GetGameObject() != nullptr ||
                   (entry.object->GetHideFlags() & kDontSave) != 0;
        else
            root = (entry.object->GetHideFlags() & kDontSave) != 0;
        if (root)
            Mark((int32_t)i);
        ++i;
    }
}

void GenericSlowGarbageCollector::CreateObjectMapping()
{
    // Roots are already marked, so they are left out of the maps; a later reference to one finds
    // nothing and is ignored, which is the right outcome for an object already on its way through
    // marking.
    int32_t largest = 0;
    for (const UnloadEntry& entry : m_Entries)
        if (!entry.IsMarked() && entry.object->GetInstanceID() > largest)
            largest = entry.object->GetInstanceID();
    // With 63999 as the largest unmarked ID the table gets 64000 slots; with 64000 the positive
    // IDs go to the hash map instead. Negative IDs use the hash map either way.
    const bool direct = largest < kDirectTableLimit;
    if (direct)
        m_DirectTable.resize((size_t)largest + 1, -1);
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const UnloadEntry& entry = m_Entries[i];
        if (entry.IsMarked())
            continue;
        const int32_t id = entry.object->GetInstanceID();
        if (id > 0 && direct)
            m_DirectTable[(size_t)id] = (int32_t)i;
        else
            m_HashTable.emplace(id, (int32_t)i);
    }
}

int32_t GenericSlowGarbageCollector::Lookup(int32_t instanceID) const
{
    // A filled direct table covers every positive ID that was mapped, so an ID beyond its end is
    // simply unknown and the hash map need not be asked.
    if (instanceID > 0 && !m_DirectTable.empty())
        return (size_t)instanceID < m_DirectTable.size() ? m_DirectTable[(size_t)instanceID] : -1;
    auto found = m_HashTable.find(instanceID);
    return found != m_HashTable.end() ? found->second : -1;
}

void GenericSlowGarbageCollector::MarkInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return;
    // A negative index means the ID was never recorded, was dropped as a scene object, or belongs
    // to a root.
    const int32_t index = Lookup(instanceID);
    if (index < 0 || m_Entries[(size_t)index].IsMarked())
        return;
    Mark(index);
}

void GenericSlowGarbageCollector::MarkChildren(int32_t index)
{
    // Every class goes through its reference list: it visits the IDs without resolving them, so
    // marking never loads anything.
    const UnloadEntry entry = m_Entries[(size_t)index];
    entry.object->SerializeRemap(m_Remap);
    if (m_Walking && IsDerivedFromClassID(entry.ClassID(), kMonoBehaviourClassID))
        GetManagedLivenessHost().TraverseScriptComponent(*static_cast<Component*>(entry.object), *this);
}

void GenericSlowGarbageCollector::MarkObjects()
{
    const ManagerTable& table = GetManagerTable();
    // Managers are marked after the mapping exists because MarkObject finds them by ID. Null slots
    // in the table are skipped.
    for (GameManager* manager : table.managers)
        MarkObject(manager);

    ManagedLivenessHost& host = GetManagedLivenessHost();
    m_Walking = m_IncludeManaged && host.BeginWalk(m_Entries.size());
    if (m_Walking)
        host.MarkFromRoots(*this);

    // Visiting one entry may push more, so the loop ends only when nothing reachable is left
    // unvisited. The managed walk must stay open until then, since MarkChildren traverses scripts
    // through it.
    while (!m_MarkStack.empty())
    {
        const int32_t index = m_MarkStack.back();
        m_MarkStack.pop_back();
        MarkChildren(index);
    }

    if (m_Walking)
        host.EndWalk();
    m_Walking = false;

    // An object loaded during marking has no entry, so its own references were not followed. The
    // mismatch is only logged; deletion still goes ahead.
    if (CountRegisteredObjects() != m_RecordedCount)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause "
                    "deadlocks or crashes.");
}

void GenericSlowGarbageCollector::DeleteObjects()
{
    // IDs are collected rather than pointers, because a disable callback may destroy other
    // objects; each ID is resolved again just before use.
    dynamic_array<int32_t> unused(MemoryLabel::DynamicArray);
    dynamic_array<int32_t> scripts(MemoryLabel::DynamicArray);
    for (const UnloadEntry& entry : m_Entries)
    {
        if (entry.IsMarked())
            continue;
        unused.push_back(entry.object->GetInstanceID());
        if (IsDerivedFromClassID(entry.ClassID(), kMonoBehaviourClassID))
            scripts.push_back(entry.object->GetInstanceID());
    }
    // The callbacks run before any object is destroyed, so a script being disabled can still reach
    // the other unused objects.
    ManagedLivenessHost& host = GetManagedLivenessHost();
    for (int32_t id : scripts)
        if (Object* script = Object::IDToPointer(id))
            host.CallDisableCallbacks(*static_cast<Component*>(script));

    DestroyObjectsByInstanceID(unused.data(), unused.size());
    GetPersistentObjectStore().UnloadUnusedSerializedFiles();
}
} // namespace

void DestroyObjectsByInstanceID(const int32_t* instanceIDs, size_t count)
{
    // IDs that no longer resolve are skipped. The IDs must be distinct: every pointer is gathered
    // before the first object is freed, so a repeated ID would be freed twice.
    std::vector<Object*> objects;
    objects.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (Object* object = Object::IDToPointer(instanceIDs[i]))
            objects.push_back(object);
    LockObjectCreation();
    for (Object* object : objects)
    {
        // The ID is released first, while the object's memory is still valid.
        object->ReleaseInstanceID();
        DestroyAndFreeObject(object);
    }
    UnlockObjectCreation();
}

void CollectUnusedAssets(bool includeManagedReferences)
{
    GenericSlowGarbageCollector collector(includeManagedReferences);

    const uint64_t start = GetAbsoluteTime();
    collector.FindLiveObjects();
    const double findLiveObjects = MillisecondsSince(start);

    uint64_t phase = GetAbsoluteTime();
    collector.CreateObjectMapping();
    const double createObjectMapping = MillisecondsSince(phase);

    phase = GetAbsoluteTime();
    collector.MarkObjects();
    const double markObjects = MillisecondsSince(phase);

    phase = GetAbsoluteTime();
    collector.DeleteObjects();
    // What the unused assets held goes back to the system, not into the blocks kept for reuse.
    LowLevelAllocator::ReleaseCachedBlocks();
    MemoryArena::ReleaseSpareChunks();
    Object::ReleaseSpareIDMapBuckets();
    const double deleteObjects = MillisecondsSince(phase);
    const double total = MillisecondsSince(start);

    const size_t now = CountRegisteredObjects();
    const size_t recorded = collector.GetRecordedCount();
    // The comparison guards the unsigned subtraction: with 1200 recorded and 1250 now it prints 0
    // instead of a wrapped value.
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 recorded > now ? (int)(recorded - now) : 0, (int)now);
    PrintConsole(
        "Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: "
        "%f ms)\n\n",
        total, findLiveObjects, createObjectMapping, markObjects, deleteObjects);
}
