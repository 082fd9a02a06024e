#pragma once

// Object: the root of every engine object (game objects, components, assets, managers).
//
//   record      virtual table | instance ID | flags word | listener list | GC handle | wrapper
//   flags word  bits 0-12 memory label, 13 allocator header, 14 unused, 15-18 hide flags,
//               19 persistent, 20-31 class ID
//
// Objects are made by class ID through ProduceObject (ClassRegistry.h) or CreateObjectFromCode
// below, and deleted through DeleteObjectAndUnpersist / UnloadObject, never with delete.
// Instance IDs are even: negative for objects made at run time (-12, -14, ...), positive for
// objects a serialized file backs (given out by the persistent manager), 0 for none.

#include "Runtime/Core/Memory/MemoryLabel.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Objects/ScriptingObjectHost.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

class BinaryWriteSerializer;
class BinaryReadSerializer;
class ReferenceRemapSerializer;
class TypeTreeGenerator;
struct ObjectEventListenerNode;

// The creation mode every class's constructor and factory take.
enum ObjectCreationMode : int
{
    // Main thread: the object is registered in the instance-ID map right away.
    kCreateObjectDefault = 0,
    // Loading thread: produced with its ID and class bits, registered later on the main thread.
    kCreateObjectFromNonMainThread = 1,
};

// The mode word of Object::FinishLoading. Bit 0 means the data was just read from a file.
enum FinishLoadingMode : int
{
    kFinishLoadingDefault = 0,
    kFinishLoadingFromFile = 1,
    kFinishLoadingFromLoadingThread = 3,
    kFinishLoadingFromCode = 4,
    kFinishLoadingActivated = 8,
};
constexpr int kFinishLoadingFromFileBit = 1;

// Event kinds sent to an object's listeners.
enum ObjectEventKind : int
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    kObjectEventDeleted = 2,
    kObjectEventAnimatorClearing = 3,
};

// A listener: called with its own user data, the object and the event kind.
// Object hide flags (SetHideFlags / GetHideFlags).
enum HideFlags : int
{
    kHideInHierarchy = 1,
    kHideInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    kHideAndDontSave = kHideInHierarchy | kDontSave | kNotEditable,
};

typedef void (*ObjectEventCallback)(void* userData, class Object* sender, int eventKind);

class Object
{
  public:
    typedef Object Super; // no base: SerializeFields chains stop here
    static constexpr int kClassID = 0;
    static const char* GetClassStringStatic() { return "Object"; }
    // The registration callback of class 0 (abstract, no factory).
    static void DeclareClass();

    static constexpr uint32_t kMemoryLabelMask = 0x1FFFu;
    static constexpr uint32_t kAllocatorHeaderBit = 1u << 13;
    static constexpr int kHideFlagsShift = 15;
    static constexpr uint32_t kHideFlagsMask = 0xFu << kHideFlagsShift;
    static constexpr uint32_t kPersistentBit = 1u << 19;
    static constexpr int kClassIDShift = 20;
    static constexpr int kMaxClassID = 0xFFF;

    // Every class's constructor takes (label, mode) and passes the label on; the mode matters
    // only to some subclasses.
    Object(MemoryLabel label, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The virtual operations, in slot order after the destructors.
    virtual bool ReleaseGPUAndPhysicsResources();
    // Main thread, after the object was read from a file, created from code or copied.
    virtual void FinishLoading(int mode);
    // Loading thread, right after the object was read there.
    virtual void ThreadAwake();
    virtual void CheckConsistency();
    virtual void Reset();
    virtual void ResetAfterAdd();
    virtual const char* GetName() const;
    virtual void SetName(const char* name);
    virtual bool SkipReferenceTracking() const;
    // Keeps the low four bits.
    virtual void SetHideFlags(int flags);
    virtual size_t GetExtraMemoryUsage() const;
    virtual int GetClassIDVirtual() const;
    virtual bool IsTypeTreeInstanceDependent() const;
    virtual void SerializeWrite(BinaryWriteSerializer& transfer);
    virtual void SerializeRead(BinaryReadSerializer& transfer);
    virtual void SerializeRemap(ReferenceRemapSerializer& transfer);
    virtual void SerializeTypeTree(TypeTreeGenerator& transfer);

    // Object contributes no fields; every class's list starts with its base's.
    template <class TransferFunction> void SerializeFields(TransferFunction&) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    // The class ID written at registration (0 before).
    int GetClassID() const { return (int)(m_Flags >> kClassIDShift); }
    MemoryLabel GetMemoryLabel() const { return (MemoryLabel)(m_Flags & kMemoryLabelMask); }
    int GetHideFlags() const { return (int)((m_Flags & kHideFlagsMask) >> kHideFlagsShift); }
    bool IsPersistent() const { return (m_Flags & kPersistentBit) != 0; }
    void SetPersistentFlag(bool persistent);
    bool HasAllocatorHeader() const { return (m_Flags & kAllocatorHeaderBit) != 0; }
    uint32_t GetFlagsWord() const { return m_Flags; }
    // The registered name of the class ID in the flags word.
    const std::string& GetClassName() const;
    // Whether this object's class is classID or derives from it.
    bool IsDerivedFrom(int classID) const;
    // "null", or "<name> (<type>)": the type is "VornaEngine." + the registered class name,
    // except for a script component (class 114 exactly), which shows its script's full class
    // name (ObjectDisplayName.cpp).
    static std::string ToString(const Object* object);

    // Registration. AssignNewInstanceID takes the global object mutex; RegisterWithClassID and
    // InsertIntoIDMap expect the caller to hold it.
    void AssignNewInstanceID();
    void RegisterWithClassID();
    // The same for a caller that asked GetClassIDVirtual already; false when the ID was in the
    // map already (the old entry stays).
    bool RegisterWithClassID(int classID);
    // An ID already present keeps its old entry (false).
    bool InsertIntoIDMap();
    bool InsertIntoIDMapLocked();
    // An object to register with the instance ID and class ID it carries.
    struct Registration
    {
        Object* object;
        int32_t instanceID;
        int32_t classID;
    };
    // RegisterWithClassID(classID) for each in order, with the map buckets and objects of those
    // further on fetched meanwhile; false when any ID was in the map already. The caller holds
    // the global object mutex.
    static bool RegisterAll(const Registration* registrations, size_t count);
    // Makes room in the map for count more objects at once, so a load that registers them
    // does not grow it step by step. Main thread (its lookups take no lock); takes the global
    // object mutex.
    static void ReserveInstanceIDMap(size_t count);
    // Gives back the bucket array the map keeps after shrinking (InstanceIDMap.h); takes the
    // global object mutex.
    static void ReleaseSpareIDMapBuckets();
    // For file-backed objects: the ID the persistent manager gave out and the class bits, before
    // the object goes into the map.
    void SetInstanceIDBeforeRegistration(int32_t instanceID);
    // Tells the listeners the object is going away, frees them, erases the map entry and sets
    // the ID to 0. The caller holds the global object mutex.
    void ReleaseInstanceID();

    // Lookup without loading. IDToPointer takes no lock (main thread); the Locked form does.
    static Object* IDToPointer(int32_t instanceID);
    static Object* IDToPointerLocked(int32_t instanceID);
    // A hint that instanceID is about to be looked up or inserted: starts fetching its map
    // bucket. Changes nothing; the thread rules of a lookup apply.
    static void PrefetchIDMapEntry(int32_t instanceID);
    // Counts the entries ever erased from the map (and the map's destruction). While it stays,
    // an ID found in the map still maps to the same object: entries are never replaced.
    static uint64_t GetIDMapEraseCount();
    // Replaces every ID that is in the map with 0; the caller holds the global object mutex.
    static void ClearLoadedInstanceIDs(int32_t* instanceIDs, size_t count);
    // Counts live objects whose class derives from classID and, with out, appends their IDs
    // (ascending when sorted). Main thread only.
    static int FindAllDerivedObjects(int classID, std::vector<int32_t>* out, bool sorted);
    static int FindAllDerivedObjectPointers(int classID, std::vector<Object*>* out, bool sorted);

    // Event listeners (main thread only). The same pair may be added more than once.
    void AddEventListener(ObjectEventCallback callback, void* userData);
    // Removes the first matching pair from the head; nothing when there is none.
    void RemoveEventListener(ObjectEventCallback callback, void* userData);
    bool HasEventListener(ObjectEventCallback callback, void* userData) const;
    // Head to end; a callback may remove its own node.
    void NotifyEventListeners(int eventKind);

    // Managed binding. A non-null wrapper gets a pinned GC handle; null unbinds: the wrapper's
    // native address becomes null (it keeps the instance ID) and the handle is freed.
    void BindManagedWrapper(ScriptingObjectPtr wrapper);
    ScriptingObjectPtr GetManagedWrapper() const { return m_ManagedWrapper; }
    uint32_t GetGCHandle() const { return m_GCHandle; }

  protected:
    // Objects go through DeleteObjectNoLock / DestroyAndFreeObject; the Object part unbinds the
    // managed wrapper.
    virtual ~Object();

  private:
    friend void DeleteObjectNoLock(Object* object);
    friend void DestroyAndFreeObject(Object* object);
    void FreeEventListeners();
    void SetClassIDBits(int classID);

    int32_t m_InstanceID = 0;
    uint32_t m_Flags = 0;
    ObjectEventListenerNode* m_EventListeners = nullptr;
    uint32_t m_GCHandle = 0;
    ScriptingObjectPtr m_ManagedWrapper = nullptr;
};

// Sets the run-time ID counter to -10000 unless it is already at or below -10000; called once
// the global managers have loaded, so run-time IDs continue at -10002.
void ReserveRunTimeInstanceIDs();

// True when the map holds the object, else the persistent manager's answer.
bool IsObjectAvailable(int32_t instanceID);

// Deletion. Null is ignored. DeleteObjectAndUnpersist detaches a file-backed object from the
// persistent manager first (outside the mutex); UnloadObject keeps the file's record so the ID
// reads the object again later. Both then lock and call DeleteObjectNoLock.
void DeleteObjectAndUnpersist(Object* object);
void UnloadObject(Object* object);
// ReleaseInstanceID, the destructor, then the memory back under the object's own label. The
// caller holds the global object mutex.
void DeleteObjectNoLock(Object* object);
// For objects whose ID the caller released already: the destructor and the memory.
void DestroyAndFreeObject(Object* object);

// Set around physics callbacks and animation events; immediate destruction refuses meanwhile.
void SetImmediateDestroyForbidden(bool forbidden);
bool IsImmediateDestroyForbidden();

// Storage for an object of class T from the label, at least 16-byte aligned; null after the
// out-of-memory report.
template <class T> void* AllocateObjectStorage(MemoryLabel label)
{
    constexpr int alignment = alignof(T) > 16 ? (int)alignof(T) : 16;
    return AllocateWithLabel(sizeof(T), alignment, label);
}

// Creates an object from code: storage under the label, the constructor, a new run-time
// instance ID. The caller resets, names and finishes it as its class requires.
template <class T>
T* CreateObjectFromCode(MemoryLabel label = MemoryLabel::BaseObject,
                        ObjectCreationMode mode = kCreateObjectDefault)
{
    void* memory = AllocateObjectStorage<T>(label);
    if (!memory)
        return nullptr;
    T* object = new (memory) T(label, mode);
    object->AssignNewInstanceID();
    return object;
}
