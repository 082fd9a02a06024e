#pragma once

// LazyObjectRef<T>: a pointer-sized word holding either the object's address or its instance ID
// with bit 0 set (addresses are 16-byte aligned and IDs even, so bit 0 tells them apart).
// Serialized references are read in as tagged IDs; every read resolves a tagged word like a
// PPtr and writes the result (the address, or 0 when nothing resolves) back in place. Reads are
// const but write back: one thread uses a given field at a time (the main thread).

#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>

template <class T = Object> class LazyObjectRef
{
  public:
    static constexpr bool kSerializeAsReference = true;
    static constexpr uintptr_t kTagBit = 1;

    LazyObjectRef() = default;
    LazyObjectRef(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    // The object, resolving (and storing) a tagged ID first.
    T* Get() const
    {
        if (m_Word & kTagBit)
        {
            T* object = CastResolvedObject<T>(DereferenceInstanceID(GetTaggedInstanceID()));
            m_Word = reinterpret_cast<uintptr_t>(object);
        }
        return reinterpret_cast<T*>(m_Word);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

    void Set(T* object) { m_Word = reinterpret_cast<uintptr_t>(object); }
    LazyObjectRef& operator=(T* object)
    {
        Set(object);
        return *this;
    }

    // Without resolving: the tagged ID, or the stored object's ID (0 for null).
    int32_t GetInstanceID() const
    {
        if (m_Word & kTagBit)
            return GetTaggedInstanceID();
        const T* object = reinterpret_cast<const T*>(m_Word);
        return object ? static_cast<const Object*>(object)->GetInstanceID() : 0;
    }
    // Stores the ID tagged, to be resolved on the next read; 0 stores null.
    void SetInstanceID(int32_t instanceID)
    {
        m_Word = instanceID == 0 ? 0 : (static_cast<uintptr_t>(static_cast<uint32_t>(instanceID)) | kTagBit);
    }

    bool IsTagged() const { return (m_Word & kTagBit) != 0; }
    uintptr_t GetWord() const { return m_Word; }

    static const char* GetTypeString() { return PPtr<T>::GetTypeString(); }

  private:
    int32_t GetTaggedInstanceID() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(m_Word & ~kTagBit));
    }

    mutable uintptr_t m_Word = 0;
};

static_assert(sizeof(LazyObjectRef<>) == sizeof(void*), "a lazy reference is one pointer-sized word");
