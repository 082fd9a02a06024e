#pragma once

// How an engine class takes part in serialization. Its header declares the four Object
// overrides and its field list:
//
//     class Thing : public NamedObject
//     {
//     public:
//         VORNA_DECLARE_SERIALIZE(Thing)
//         template <class TransferFunction>
//         void SerializeFields(TransferFunction& transfer);
//         ...
//     };
//
//     template <class TransferFunction>
//     void Thing::SerializeFields(TransferFunction& transfer)
//     {
//         NamedObject::SerializeFields(transfer); // the base class's fields come first
//         transfer.SetVersion(2);                 // only when the layout changed
//         transfer.Transfer(m_Count, "m_Count");
//         transfer.Transfer(m_Enabled, "m_Enabled");
//         transfer.Align();                       // after 1- and 2-byte fields that end a group
//         transfer.Transfer(m_Target, "m_Target", kStrongReferenceMetaFlag); // a PPtr
//     }
//
// and its .cpp instantiates it with
//
//     #include "Runtime/Serialize/SerializeImplementation.h"
//     VORNA_IMPLEMENT_SERIALIZE(Thing)
//
// (the type tree's root is named after the registered class, GetClassStringStatic; use
// VORNA_IMPLEMENT_SERIALIZE_NAMED(Type, "Name") for a class without one). The order of the Transfer calls is
// the binary layout: reader and writer agree only because they walk the same list.
//
// Transfer takes numbers, bool, enums, std::string, arrays (std::vector, dynamic_array),
// maps, sets, pairs, references (PPtr: a type with kSerializeAsReference, GetInstanceID,
// SetInstanceID and a static GetTypeString such as "PPtr<Transform>") and structures with
// their own SerializeFields or Transfer member plus a static GetTypeString (e.g. "Vector3f").
// Branch on TransferFunction::kIsReading / kIsWriting / kIsRemapping / kIsTypeTree or on
// transfer.GetFlags() (TransferFlags.h) where a class must differ by path.
//
// A library whose classes use VORNA_IMPLEMENT_SERIALIZE links vorna_serialize.

class BinaryWriteSerializer;
class BinaryReadSerializer;
class ReferenceRemapSerializer;
class TypeTreeGenerator;

#define VORNA_DECLARE_SERIALIZE(TYPE)                                                                        \
    void SerializeWrite(BinaryWriteSerializer& transfer) override;                                           \
    void SerializeRead(BinaryReadSerializer& transfer) override;                                             \
    void SerializeRemap(ReferenceRemapSerializer& transfer) override;                                        \
    void SerializeTypeTree(TypeTreeGenerator& transfer) override;
