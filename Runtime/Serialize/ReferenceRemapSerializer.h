#pragma once

#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/Internal/SerializeConcepts.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <vector>

// Visits every object reference of an object and passes its instance ID through a functor;
// with write-back on, the result replaces the reference. Fields that cannot hold references
// are not visited. The meta flags of the enclosing fields are OR-ed down to each reference.
class ReferenceRemapSerializer
{
  public:
    static constexpr bool kIsReading = false;
    static constexpr bool kIsWriting = false;
    static constexpr bool kIsRemapping = true;
    static constexpr bool kIsTypeTree = false;

    ReferenceRemapSerializer(GenerateIDFunctor& functor, uint32_t options, bool writeBack);

    uint32_t GetFlags() const { return m_Options; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool GetWriteBack() const { return m_WriteBack; }

    template <class T> void Transfer(T& data, const char* name, uint32_t metaFlags = kNoTransferMetaFlags);
    // A reference held as a bare instance ID: replaced by the functor's result with write-back.
    void TransferInstanceID(int32_t& instanceID, const char* typeString, const char* name,
                            uint32_t metaFlags = kNoTransferMetaFlags);
    // The functor's answer for one ID under the field's flags, without storing anything.
    int32_t RemapInstanceID(int32_t instanceID, uint32_t metaFlags);

    void PushFieldFlags(uint32_t flags);
    void PopFieldFlags();
    uint32_t GetCurrentMetaFlags() const { return m_CurrentMetaFlags; }

    void Align() {}
    void SetVersion(int) {}
    void TransferTypeless(uint32_t*, const char*, uint32_t = kNoTransferMetaFlags) {}
    void TransferTypelessData(uint32_t, void*) {}

  private:
    uint32_t m_Options;
    GenerateIDFunctor& m_Functor;
    std::vector<uint32_t> m_MetaFlagStack;
    uint32_t m_CurrentMetaFlags = 0;
    bool m_WriteBack;
};

template <class T> void ReferenceRemapSerializer::Transfer(T& data, const char* name, uint32_t metaFlags)
{
    if constexpr (!SerializeMayHoldReferences<T>())
    {
        (void)data;
        (void)name;
        (void)metaFlags;
    }
    else if constexpr (SerializeReferenceType<T>)
    {
        int32_t instanceID = data.GetInstanceID();
        TransferInstanceID(instanceID, T::GetTypeString(), name, metaFlags);
        if (m_WriteBack)
            data.SetInstanceID(instanceID);
    }
    else if constexpr (SerializePairType<T>)
    {
        PushFieldFlags(metaFlags);
        Transfer(data.first, "first");
        Transfer(data.second, "second");
        PopFieldFlags();
    }
    else if constexpr (SerializeMapType<T>)
    {
        // Keys cannot change in place; only the mapped values are remapped.
        PushFieldFlags(metaFlags);
        for (auto& element : data)
        {
            if constexpr (SerializeMayHoldReferences<std::remove_const_t<typename T::key_type>>())
            {
                auto key = element.first;
                Transfer(key, "first");
            }
            Transfer(element.second, "second");
        }
        PopFieldFlags();
    }
    else if constexpr (SerializeSetType<T>)
    {
        PushFieldFlags(metaFlags);
        for (auto& element : data)
        {
            auto value = element;
            Transfer(value, "data");
        }
        PopFieldFlags();
    }
    else if constexpr (SerializeArrayType<T>)
    {
        PushFieldFlags(metaFlags);
        for (auto& element : data)
            Transfer(element, "data");
        PopFieldFlags();
    }
    else if constexpr (SerializeStructType<T, ReferenceRemapSerializer>)
    {
        PushFieldFlags(metaFlags);
        SerializeStructFields(data, *this);
        PopFieldFlags();
    }
    else
    {
        static_assert(sizeof(T) == 0, "this field type cannot be serialized");
    }
}
