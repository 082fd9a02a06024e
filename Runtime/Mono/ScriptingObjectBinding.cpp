#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingGCHandle.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

#include <cstring>
#include <utility>

namespace
{
constexpr uint32_t kFieldAttributeStatic = 0x10;

void SetRecordPointer(ScriptingObjectPtr wrapper, void* record)
{
    const uint32_t offset = GetScriptingHandleRecordOffset(mono_object_get_class(wrapper));
    if (offset != 0)
        memcpy(reinterpret_cast<char*>(wrapper) + offset, &record, sizeof(void*));
}
} // namespace

namespace
{
uint32_t FindHandleRecordOffset(ScriptingClassPtr klass)
{
    // The first field may be inherited (AnimationState keeps its base's): the fields of the
    // furthest base that has any come first in the object.
    uint32_t offset = 0;
    for (ScriptingClassPtr current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(current, &iterator))
        {
            if ((mono_field_get_flags(field) & kFieldAttributeStatic) == 0)
            {
                offset = mono_field_get_offset(field);
                break;
            }
        }
    }
    return offset;
}

// Classes live as long as the runtime (no domain is unloaded), so a class's offset never changes;
// every handle-record call asks for it, and walking the fields costs more than the call's work.
// Each bucket holds two classes, the last found first: two classes a frame alternates between
// (an event's and a style's offsets) may share a bucket without walking their fields each time.
struct RecordOffsetSlot
{
    ScriptingClassPtr klass = nullptr;
    uint32_t offset = 0;
};
constexpr unsigned kRecordOffsetBucketBits = 4;
thread_local RecordOffsetSlot t_RecordOffsets[(size_t{1} << kRecordOffsetBucketBits) * 2];
} // namespace

uint32_t GetScriptingHandleRecordOffset(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return 0;
    // Classes sit in the runtime's memory pools at strides that share their low bits: the bucket
    // comes from all of the address.
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(klass)) * 0x9E3779B97F4A7C15ull;
    RecordOffsetSlot* bucket = &t_RecordOffsets[(hash >> (64 - kRecordOffsetBucketBits)) * 2];
    if (bucket[0].klass == klass)
        return bucket[0].offset;
    if (bucket[1].klass != klass)
    {
        bucket[1].offset = FindHandleRecordOffset(klass);
        bucket[1].klass = klass;
    }
    std::swap(bucket[0], bucket[1]);
    return bucket[0].offset;
}

void* GetScriptingHandleRecord(ScriptingObjectPtr wrapper)
{
    void* record = nullptr;
    if (wrapper == nullptr)
        return nullptr;
    const uint32_t offset = GetScriptingHandleRecordOffset(mono_object_get_class(wrapper));
    if (offset != 0)
        memcpy(&record, reinterpret_cast<char*>(wrapper) + offset, sizeof(void*));
    return record;
}

void SetScriptingHandleRecord(ScriptingObjectPtr wrapper, void* record)
{
    if (wrapper != nullptr)
        SetRecordPointer(wrapper, record);
}

ScriptingObjectPtr BindScriptingObject(ScriptingObjectPtr wrapper, Object* object)
{
    LockObjectCreation();
    ScriptingObjectPtr bound = object->GetManagedWrapper();
    if (bound == nullptr)
    {
        SetScriptingObjectNativePointer(wrapper, object);
        SetScriptingObjectInstanceID(wrapper, object->GetInstanceID());
        object->BindManagedWrapper(wrapper);
        bound = wrapper;
    }
    UnlockObjectCreation();
    return bound;
}

ScriptingObjectPtr GetOrCreateScriptingObject(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (ScriptingObjectPtr wrapper = object->GetManagedWrapper())
        return wrapper;
    if (object->GetClassID() == kMonoBehaviourClassID)
        return nullptr;
    ScriptingObjectPtr wrapper = NewScriptingObjectForClassID(object->GetClassID());
    return wrapper != nullptr ? BindScriptingObject(wrapper, object) : nullptr;
}

ScriptingObjectPtr ComponentToScriptingObject(Object* component)
{
    return GetOrCreateScriptingObject(component);
}

ScriptingObjectPtr InstanceIDToScriptingObject(int32_t instanceID)
{
    return instanceID != 0 ? GetOrCreateScriptingObject(DereferenceInstanceID(instanceID)) : nullptr;
}

ScriptingObjectPtr InstanceIDToScriptingObject(int32_t instanceID, bool loadingThread)
{
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateScriptingObject(loadingThread ? DereferenceInstanceIDThreadSafe(instanceID)
                                                    : DereferenceInstanceID(instanceID));
}

ScriptingObjectPtr GetOrCreateHandleWrapper(void* record, ScriptingGCHandle& recordHandle,
                                            ScriptingClassPtr klass)
{
    if (record == nullptr)
        return nullptr;
    if (ScriptingObjectPtr existing = GetScriptingGCHandleTarget(recordHandle))
        return existing;
    FreeScriptingGCHandle(recordHandle);
    ScriptingObjectPtr wrapper = mono_object_new(mono_domain_get(), klass);
    recordHandle = NewScriptingGCHandle(wrapper);
    SetRecordPointer(wrapper, record);
    return wrapper;
}

void ReleaseHandleWrapper(ScriptingGCHandle& recordHandle)
{
    if (ScriptingObjectPtr wrapper = GetScriptingGCHandleTarget(recordHandle))
        SetRecordPointer(wrapper, nullptr);
    FreeScriptingGCHandle(recordHandle);
    recordHandle = 0;
}

void* ScriptingHandleToRecord(ScriptingObjectPtr wrapper)
{
    void* record = GetScriptingHandleRecord(wrapper);
    if (record == nullptr)
        RaiseNullReferenceException("GetRef");
    return record;
}
