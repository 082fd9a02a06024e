#pragma once

#include "Runtime/Serialize/BlockStreamReader.h"
#include "Runtime/Serialize/Internal/SerializeConcepts.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

// Reads what BinaryWriteSerializer wrote. Every count and length read from the stream is
// checked against the bytes left before anything is allocated; a bad one stops the stream
// (one message, zeros from then on) and leaves the container empty. The caller compares the
// bytes consumed with the size it expected. Built for one object, or kept for the objects of a
// file read one after another (the stream set up again for each).
class BinaryReadSerializer
{
  public:
    static constexpr bool kIsReading = true;
    static constexpr bool kIsWriting = false;
    static constexpr bool kIsRemapping = false;
    static constexpr bool kIsTypeTree = false;

    explicit BinaryReadSerializer(uint32_t flags) : m_Flags(flags) {}

    uint32_t GetFlags() const { return m_Flags; }
    // For a serializer kept from one object to the next.
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    BlockStreamReader& GetStream() { return m_Stream; }

    template <class T> void Transfer(T& data, const char* name, uint32_t metaFlags = kNoTransferMetaFlags);
    // A reference held as a bare instance ID; see BinaryWriteSerializer::TransferInstanceID.
    void TransferInstanceID(int32_t& instanceID, const char* typeString, const char* name,
                            uint32_t metaFlags = kNoTransferMetaFlags);

    void Align() { m_Stream.Align(); }
    void SetVersion(int) {}
    void ReadBytes(void* destination, size_t size) { m_Stream.Read(destination, size); }
    // The length of a raw byte block; 0 (after the stream's message) when it does not fit.
    int32_t ReadTypelessDataSize();
    // Copies the bytes (or skips them without a destination), then aligns; 0 does nothing.
    void ReadTypelessDataBytes(void* destination, size_t size);

    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = kNoTransferMetaFlags)
    {
        (void)name;
        (void)metaFlags;
        *byteSize = static_cast<uint32_t>(ReadTypelessDataSize());
    }
    void TransferTypelessData(uint32_t byteSize, void* data) { ReadTypelessDataBytes(data, byteSize); }

    // The next array of numbers is read from this image of the stream's group instead of the
    // stream: (element count, byte offset) come from the stream.
    void SetPendingResourceImage(ResourceImageKind kind)
    {
        m_Stream.SetPendingImage(m_Stream.GetImageGroup().images[kind]);
    }

  private:
    template <class T> void ReadValue(T& value) { m_Stream.Read(&value, sizeof(T)); }
    // The count of a container of elements at least elementSize bytes each; -1 when it does
    // not fit (the stream has stopped).
    int32_t ReadCount(size_t elementSize);
    template <class Array> void ReadBasicArray(Array& data);
    [[gnu::cold]] void ReadBasicArrayFromImage(void* (*resize)(void*, size_t), void* array,
                                               size_t elementSize);

    uint32_t m_Flags;
    BlockStreamReader m_Stream;
};

inline int32_t BinaryReadSerializer::ReadCount(size_t elementSize)
{
    int32_t count = 0;
    ReadValue(count);
    if (m_Stream.IsOutOfRange() || !m_Stream.CheckCountFits(count, elementSize))
        return -1;
    return count;
}

template <class Array> void BinaryReadSerializer::ReadBasicArray(Array& data)
{
    using Element = typename Array::value_type;
    if (m_Stream.HasPendingImage())
    {
        auto resize = [](void* array, size_t count) -> void*
        {
            Array& target = *static_cast<Array*>(array);
            target.resize(count);
            return target.data();
        };
        ReadBasicArrayFromImage(resize, &data, sizeof(Element));
        return;
    }
    const int32_t count = ReadCount(sizeof(Element));
    if (count < 0)
    {
        data.resize(0);
        return;
    }
    // Every element is overwritten: skip the zero fill where the array allows it.
    if constexpr (requires { data.resize_uninitialized(size_t()); })
        data.resize_uninitialized(static_cast<size_t>(count));
    else
        data.resize(static_cast<size_t>(count));
    m_Stream.Read(data.data(), static_cast<size_t>(count) * sizeof(Element));
}

template <class T> void BinaryReadSerializer::Transfer(T& data, const char* name, uint32_t metaFlags)
{
    if constexpr (SerializeBasicType<T>)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // Any non-zero byte is true; never load an invalid bool representation.
            uint8_t byte;
            ReadValue(byte);
            data = byte != 0;
        }
        else
            ReadValue(data);
    }
    else if constexpr (SerializeEnumType<T>)
    {
        std::underlying_type_t<T> value;
        ReadValue(value);
        data = static_cast<T>(value);
    }
    else if constexpr (SerializeStringType<T>)
    {
        const int32_t length = ReadCount(1);
        // Most strings lie whole in the block: copied from there, without a zero fill first.
        const uint8_t* bytes = nullptr;
        if constexpr (requires { data.append(static_cast<const char*>(nullptr), size_t()); })
            if (length > 0)
                bytes = m_Stream.TryTake(static_cast<size_t>(length));
        if (bytes != nullptr)
        {
            data.clear();
            data.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
        }
        else
        {
            data.resize(length < 0 ? 0 : static_cast<size_t>(length));
            if (length > 0)
                m_Stream.Read(data.data(), static_cast<size_t>(length));
        }
        Align();
    }
    else if constexpr (SerializeReferenceType<T>)
    {
        int32_t instanceID = 0;
        TransferInstanceID(instanceID, T::GetTypeString(), name, metaFlags);
        data.SetInstanceID(instanceID);
    }
    else if constexpr (SerializePairType<T>)
    {
        Transfer(data.first, "first");
        Transfer(data.second, "second");
    }
    else if constexpr (SerializeMapType<T> || SerializeSetType<T>)
    {
        data.clear();
        const int32_t count = ReadCount(SerializeMinimumByteSize<typename T::value_type>());
        for (int32_t i = 0; i < count && !m_Stream.IsOutOfRange(); ++i)
        {
            if constexpr (SerializeMapType<T>)
            {
                std::pair<std::remove_const_t<typename T::key_type>, typename T::mapped_type> element{};
                Transfer(element.first, "first");
                Transfer(element.second, "second");
                data.insert(std::move(element));
            }
            else
            {
                typename T::value_type element{};
                Transfer(element, "data");
                data.insert(std::move(element));
            }
        }
    }
    else if constexpr (SerializeArrayType<T>)
    {
        using Element = typename T::value_type;
        if constexpr (SerializeBasicType<Element> && !std::is_same_v<Element, bool>)
        {
            ReadBasicArray(data);
        }
        else
        {
            const int32_t count = ReadCount(SerializeMinimumByteSize<Element>());
            data.resize(count < 0 ? 0 : static_cast<size_t>(count));
            for (auto& element : data)
                Transfer(element, "data");
        }
    }
    else if constexpr (SerializeStructType<T, BinaryReadSerializer>)
    {
        SerializeStructFields(data, *this);
    }
    else
    {
        static_assert(sizeof(T) == 0, "this field type cannot be serialized");
    }
}
