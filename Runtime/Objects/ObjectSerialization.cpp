/*
 * Runs whole objects through the serializers to describe, write, read and copy them and to collect
 * what they refer to. CopyObjectSerializedData joins the other steps: it compares classes and,
 * where needed, type trees, then writes the source to a temporary buffer and reads that into the
 * destination. The bytes are written by one object and read by another, so both must agree on the
 * layout before the copy starts.
 */
#include "Runtime/Objects/ObjectSerialization.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/IDCollectorFunctor.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

void BuildObjectTypeTree(Object& object, TypeTree& tree, uint32_t options)
{
    tree = TypeTree();
    const ClassRecord* record = FindClassRecord(object.GetClassIDVirtual());
    // An unregistered class or a record without a positive size gives 0, which also keeps a
    // negative size from turning into a huge size_t.
    const size_t size = record != nullptr && record->size > 0 ? static_cast<size_t>(record->size) : 0;
    TypeTreeGenerator generator(tree, options, &object, size);
    object.SerializeTypeTree(generator);
}

void WriteObjectToMemory(Object& object, dynamic_array<uint8_t>& buffer, uint32_t flags)
{
    buffer.clear();
    MemoryCacheWriter writer(buffer);
    BinaryWriteSerializer serializer(flags, kNoBuildTarget);
    serializer.GetStream().Init(writer);
    object.SerializeWrite(serializer);
    const size_t position = serializer.GetStream().GetPosition();
    // The position reached by the serializer must equal the bytes held: position 120 with a buffer
    // of 96 logs the error. The buffer is left as it is.
    if (!serializer.GetStream().CompleteWriting() || position != buffer.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromMemory(Object& object, const dynamic_array<uint8_t>& buffer, uint32_t flags)
{
    MemoryCacheReader reader(buffer);
    BinaryReadSerializer serializer(flags);
    serializer.GetStream().InitRead(reader, 0, buffer.size());
    object.SerializeRead(serializer);
    serializer.GetStream().End();
    if (serializer.GetStream().IsOutOfRange())
        ErrorString("Error while reading serialized data.");
}

bool CopyObjectSerializedData(Object& source, Object& destination)
{
    if (source.GetClassIDVirtual() != destination.GetClassIDVirtual())
    {
        ErrorString("Source and Destination Types do not match");
        return false;
    }
    // For other classes an equal class ID already settles the layout, so the cost of building two
    // trees is spent only here.
    if (source.IsTypeTreeInstanceDependent())
    {
        TypeTree sourceTree;
        TypeTree destinationTree;
        BuildObjectTypeTree(source, sourceTree, kTransferCopyInMemory);
        BuildObjectTypeTree(destination, destinationTree, kTransferCopyInMemory);
        if (!TypeTree::Equals(sourceTree, destinationTree))
        {
            ErrorString("Source and Destination Types do not match");
            return false;
        }
    }
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    WriteObjectToMemory(source, buffer, kTransferCopyInMemory);
    // Must use the same flags as the write above and the trees, since the flags are part of how
    // the fields are transferred.
    ReadObjectFromMemory(destination, buffer, kTransferCopyInMemory);
    destination.FinishLoading(kFinishLoadingFromCode);
    // True means that the types matched and the copy ran; read and write errors are only logged.
    return true;
}

void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs)
{
    IDCollectorFunctor collector(instanceIDs);
    // Seeds the walk by presenting the object's own ID as a strong reference; CollectPending then
    // works through what that queued.
    collector.GenerateInstanceID(object.GetInstanceID(), kStrongReferenceMetaFlag);
    collector.CollectPending();
}
