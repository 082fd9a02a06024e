#pragma once

// PPtr<T>: a reference to an engine object held as its instance ID, resolved on use. Instance ID
// 0 is null; otherwise the instance-ID map answers, and a positive ID not in memory is read
// from its file by the persistent manager. An object that does not derive from T resolves to
// null, so a reference in corrupt data can never be used as the wrong class.
//
// Serialized as a reference (m_FileID, m_PathID); the type tree names it "PPtr<T's class>".

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"

#include <cstdint>
#include <string>

// The resolution every PPtr shares. Main thread, no lock: null for 0, the map's entry, else
// LoadPersistentObject.
Object* DereferenceInstanceID(int32_t instanceID);
// Any thread: on the main thread as above; elsewhere the map under the global object mutex,
// and on a miss (after unlocking) the persistent manager's load for later integration.
Object* DereferenceInstanceIDThreadSafe(int32_t instanceID);

// The resolved object when its class derives from T's, else null.
template <class T> T* CastResolvedObject(Object* object)
{
    if (!object)
        return nullptr;
    if constexpr (T::kClassID != Object::kClassID)
    {
        if (!IsDerivedFromClassID(object->GetClassID(), T::kClassID))
            return nullptr;
    }
    return static_cast<T*>(object);
}

template <class T> class PPtr
{
  public:
    static constexpr bool kSerializeAsReference = true;

    PPtr() = default;
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object ? object->GetInstanceID() : 0) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    static const char* GetTypeString()
    {
        static const std::string s_TypeString = std::string("PPtr<") + T::GetClassStringStatic() + ">";
        return s_TypeString.c_str();
    }

    T* Dereference() const { return CastResolvedObject<T>(DereferenceInstanceID(m_InstanceID)); }
    // The loading thread's form.
    T* DereferenceThreadSafe() const
    {
        return CastResolvedObject<T>(DereferenceInstanceIDThreadSafe(m_InstanceID));
    }

    operator T*() const { return Dereference(); }
    T* operator->() const { return Dereference(); }
    T& operator*() const { return *Dereference(); }

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object ? object->GetInstanceID() : 0;
        return *this;
    }

    friend bool operator==(const PPtr& a, const PPtr& b) { return a.m_InstanceID == b.m_InstanceID; }
    friend bool operator!=(const PPtr& a, const PPtr& b) { return a.m_InstanceID != b.m_InstanceID; }
    friend bool operator<(const PPtr& a, const PPtr& b) { return a.m_InstanceID < b.m_InstanceID; }

  private:
    int32_t m_InstanceID = 0;
};
