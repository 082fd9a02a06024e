#pragma once

#include "Runtime/Serialize/Internal/SerializeConcepts.h"
#include "Runtime/Serialize/Internal/SerializeTypeNames.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstddef>
#include <cstdint>

// Builds the TypeTree of an object by walking its SerializeFields. Nodes are numbered in
// visiting order; a field inside the described object records its byte offset. Element
// templates of arrays are visited once on a temporary and carry no direct pointer.
class TypeTreeGenerator
{
  public:
    static constexpr bool kIsReading = false;
    static constexpr bool kIsWriting = false;
    static constexpr bool kIsRemapping = false;
    static constexpr bool kIsTypeTree = true;

    TypeTreeGenerator(TypeTree& root, uint32_t options, const void* objectAddress = nullptr,
                      size_t objectSize = 0);

    uint32_t GetFlags() const { return m_Options; }
    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }

    template <class T> void Transfer(T& data, const char* name, uint32_t metaFlags = kNoTransferMetaFlags);

    // A reference held as a bare instance ID; see BinaryWriteSerializer::TransferInstanceID.
    void TransferInstanceID(int32_t& instanceID, const char* typeString, const char* name,
                            uint32_t metaFlags = kNoTransferMetaFlags)
    {
        TransferReferenceNode(&instanceID, typeString, name, metaFlags);
    }

    void BeginNode(const char* name, const char* typeName, const void* address, uint32_t metaFlags);
    void EndNode();
    void BeginArray(const char* name, const char* typeName, const void* address, uint32_t metaFlags);
    void EndArray();
    void SetVersion(int version);
    void Align();
    void AddTypelessDataNode(const char* name, uint32_t metaFlags);
    void EndTypelessData();

    // A raw byte block: the size, then TransferTypelessData with the bytes.
    void TransferTypeless(uint32_t* byteSize, const char* name, uint32_t metaFlags = kNoTransferMetaFlags)
    {
        (void)byteSize;
        AddTypelessDataNode(name, metaFlags);
    }
    void TransferTypelessData(uint32_t byteSize, void* data)
    {
        (void)byteSize;
        (void)data;
        EndTypelessData();
    }

    TypeTree& GetRoot() { return m_Root; }
    TypeTree* GetActiveNode() { return m_Active; }

  private:
    template <class T> void TransferElementTemplate(const char* name);
    void SetActiveByteSize(int32_t byteSize) { m_Active->m_ByteSize = byteSize; }
    void TransferReferenceNode(const void* address, const char* typeString, const char* name,
                               uint32_t metaFlags);

    uint32_t m_Options;
    TypeTree& m_Root;
    TypeTree* m_Active = nullptr;
    const uint8_t* m_ObjectAddress;
    size_t m_ObjectSize;
    int32_t m_NodeCounter = 0;
    int m_TemplateDepth = 0;
    bool m_InTypelessData = false;
};

template <class T> void TypeTreeGenerator::TransferElementTemplate(const char* name)
{
    T element{};
    ++m_TemplateDepth;
    Transfer(element, name);
    --m_TemplateDepth;
}

template <class T> void TypeTreeGenerator::Transfer(T& data, const char* name, uint32_t metaFlags)
{
    if constexpr (SerializeBasicType<T>)
    {
        BeginNode(name, SerializeBasicTypeName<T>(), &data, metaFlags);
        SetActiveByteSize(static_cast<int32_t>(sizeof(T)));
        EndNode();
    }
    else if constexpr (SerializeEnumType<T>)
    {
        using Underlying = std::underlying_type_t<T>;
        BeginNode(name, SerializeBasicTypeName<Underlying>(), &data, metaFlags);
        SetActiveByteSize(static_cast<int32_t>(sizeof(Underlying)));
        EndNode();
    }
    else if constexpr (SerializeStringType<T>)
    {
        BeginNode(name, "string", &data, metaFlags);
        BeginArray("Array", "Array", &data, kNoTransferMetaFlags);
        BeginNode("data", "char", nullptr, kNoTransferMetaFlags);
        SetActiveByteSize(1);
        EndNode();
        EndArray();
        Align();
        EndNode();
    }
    else if constexpr (SerializeReferenceType<T>)
    {
        TransferReferenceNode(&data, T::GetTypeString(), name, metaFlags);
    }
    else if constexpr (SerializePairType<T>)
    {
        BeginNode(name, "pair", &data, metaFlags);
        Transfer(data.first, "first");
        Transfer(data.second, "second");
        EndNode();
    }
    else if constexpr (SerializeMapType<T>)
    {
        using Element = std::pair<typename T::key_type, typename T::mapped_type>;
        BeginNode(name, "map", &data, metaFlags);
        BeginArray("Array", "Array", &data, kNoTransferMetaFlags);
        TransferElementTemplate<Element>("data");
        EndArray();
        EndNode();
    }
    else if constexpr (SerializeSetType<T>)
    {
        BeginNode(name, "set", &data, metaFlags);
        BeginArray("Array", "Array", &data, kNoTransferMetaFlags);
        TransferElementTemplate<typename T::value_type>("data");
        EndArray();
        EndNode();
    }
    else if constexpr (SerializeArrayType<T>)
    {
        BeginNode(name, "vector", &data, metaFlags);
        BeginArray("Array", "Array", &data, kNoTransferMetaFlags);
        TransferElementTemplate<typename T::value_type>("data");
        EndArray();
        EndNode();
    }
    else if constexpr (SerializeStructType<T, TypeTreeGenerator>)
    {
        BeginNode(name, T::GetTypeString(), &data, metaFlags);
        SerializeStructFields(data, *this);
        EndNode();
    }
    else
    {
        static_assert(sizeof(T) == 0, "this field type cannot be serialized");
    }
}
