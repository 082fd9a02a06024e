#pragma once

// Instantiates a class's SerializeFields for the four serializers; see SerializeDeclaration.h.

#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

// The type tree wraps the fields in a root node "Base" whose type is the class name.
#define VORNA_IMPLEMENT_SERIALIZE_NAMED(TYPE, CLASS_NAME)                                                    \
    void TYPE::SerializeWrite(BinaryWriteSerializer& transfer)                                               \
    {                                                                                                        \
        SerializeFields(transfer);                                                                           \
    }                                                                                                        \
    void TYPE::SerializeRead(BinaryReadSerializer& transfer)                                                 \
    {                                                                                                        \
        SerializeFields(transfer);                                                                           \
    }                                                                                                        \
    void TYPE::SerializeRemap(ReferenceRemapSerializer& transfer)                                            \
    {                                                                                                        \
        SerializeFields(transfer);                                                                           \
    }                                                                                                        \
    void TYPE::SerializeTypeTree(TypeTreeGenerator& transfer)                                                \
    {                                                                                                        \
        transfer.BeginNode("Base", CLASS_NAME, this, kNoTransferMetaFlags);                                  \
        SerializeFields(transfer);                                                                           \
        transfer.EndNode();                                                                                  \
    }

// The registered class name (TYPE::GetClassStringStatic, from the class declaration).
#define VORNA_IMPLEMENT_SERIALIZE(TYPE) VORNA_IMPLEMENT_SERIALIZE_NAMED(TYPE, TYPE::GetClassStringStatic())
