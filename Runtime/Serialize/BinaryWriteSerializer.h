/*
 * Turns C++ fields into a flat byte stream: Transfer picks one branch per field type at compile
 * time, and containers and structs recurse through it until plain values reach the block stream.
 * Field names never enter the bytes, so the visiting order is the format, and a reader must visit
 * the same fields in the same order.
 */
#pragma once

#include "Runtime/Serialize/BlockStreamWriter.h"
#include "Runtime/Serialize/Internal/SerializeConcepts.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstddef>
#include <cstdint>

// Writes fields as bytes, in visiting order, little-endian, with no tags: strings and arrays
// as a signed 32-bit count then the elements, references as (m_FileID, m_PathID). Built on the
// stack for one object.
class BinaryWriteSerializer
{
  public:
    // Compile-time flags for if constexpr, so that one SerializeFields body can leave out
    // read-only work, such as the sort ResourceManager does after reading.
    static constexpr bool kIsReading = false;
    static constexpr bool kIsWriting = true;
    static constexpr bool kIsRemapping = false;
    static constexpr bool kIsTypeTree = false;

    explicit BinaryWriteSerializer(uint32_t flags, int32_t targetPlatform = kNoBuildTarget)
        : m_Flags(flags), m_TargetPlatform(targetPlatform)
    {
    }

    uint32_t GetFlags() const { return m_Flags; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    BlockStreamWriter& GetStream() { return m_Stream; }

    template <class T> void Transfer(T& data, const char* name, uint32_t metaFlags = kNoTransferMetaFlags);
    // A reference held as a bare instance ID (tagged words and the like); typeString names it
    // in type trees, e.g. "PPtr<Transform>".
    void TransferInstanceID(int32_t& instanceID, const char* typeString, const char* name,
                            uint32_t metaFlags = kNoTransferMetaFlags);

    void Align() { m_Stream.Align(); }
    // The version is accepted and dropped; nothing of it reaches the stream.
    void SetVersion(int) {}
    void WriteBytes(const void* data, size_t size) { m_Stream.Write(data, size); }
    void WriteTypelessDataSize(int32_t size) { WriteValue(size); }
    void WriteTypelessDataBytes(const void* data, size_t size);

    // A raw byte block: the size, then TransferTypelessData with the bytes.
    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = kNoTransferMetaFlags)
    {
        (void)name;
        (void)metaFlags;
        WriteTypelessDataSize(static_cast<int32_t>(*byteSize));
    }
    void TransferTypelessData(uint32_t byteSize, void* data) { WriteTypelessDataBytes(data, byteSize); }

  private:
    template <class T> void WriteValue(const T& value) { m_Stream.Write(&value, sizeof(T)); }
    // The count is stored as a signed 32-bit number, so a container may hold at most 2147483647
    // elements.
    void WriteCount(size_t count) { WriteValue(static_cast<int32_t>(count)); }

    uint32_t m_Flags;
    int32_t m_TargetPlatform;
    BlockStreamWriter m_Stream;
};

template <class T> void BinaryWriteSerializer::Transfer(T& data, const char* name, uint32_t metaFlags)
{
    // Raw memory, sizeof(T) bytes with no padding: an enum takes the size of its underlying type,
    // which is what the reader takes back.
    if constexpr (SerializeBasicType<T> || SerializeEnumType<T>)
    {
        WriteValue(data);
    }
    else if constexpr (SerializeStringType<T>)
    {
        WriteCount(data.size());
        m_Stream.Write(data.data(), data.size());
        // The reader aligns at this same point, after the characters, so the two must change
        // together.
        Align();
    }
    else if constexpr (SerializeReferenceType<T>)
    {
        int32_t instanceID = data.GetInstanceID();
        TransferInstanceID(instanceID, T::GetTypeString(), name, metaFlags);
    }
    else if constexpr (SerializePairType<T>)
    {
        Transfer(data.first, "first");
        Transfer(data.second, "second");
    }
    else if constexpr (SerializeMapType<T> || SerializeSetType<T>)
    {
        WriteCount(data.size());
        for (auto& element : data)
        {
            if constexpr (SerializeMapType<T>)
            {
                // Map keys are const while Transfer takes a non-const reference, so a copy is
                // written. The mapped value can be passed in place.
                auto key = element.first;
                Transfer(key, "first");
                Transfer(element.second, "second");
            }
            else
            {
                auto value = element;
                Transfer(value, "data");
            }
        }
    }
    else if constexpr (SerializeArrayType<T>)
    {
        using Element = typename T::value_type;
        // Basic elements follow the count as one block: three int32_t values make 4 + 12 = 16
        // bytes. Other elements go through Transfer one by one, with whatever padding their own
        // type adds.
        WriteCount(data.size());
        if constexpr (SerializeBasicType<Element>)
            m_Stream.Write(data.data(), data.size() * sizeof(Element));
        else
            for (auto& element : data)
                Transfer(element, "data");
    }
    else if constexpr (SerializeStructType<T, BinaryWriteSerializer>)
    {
        SerializeStructFields(data, *this);
    }
    else
    {
        // The condition depends on T, so it fails only when an unsupported type actually reaches
        // this branch.
        static_assert(sizeof(T) == 0, "this field type cannot be serialized");
    }
}
