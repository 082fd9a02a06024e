#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <set>

class Object;
class TypeTree;

// Whole-object operations over the four serializers.

// Clears the tree and describes the object's fields (offsets relative to the object).
void BuildObjectTypeTree(Object& object, TypeTree& tree, uint32_t options);
// Replaces the buffer's contents with the object's fields; logs "Error while writing
// serialized data." when the bytes could not all be kept.
void WriteObjectToMemory(Object& object, dynamic_array<uint8_t>& buffer, uint32_t flags);
// Reads the object's fields from the buffer; logs "Error while reading serialized data." when
// the fields ran past its end (the object keeps what was read).
void ReadObjectFromMemory(Object& object, const dynamic_array<uint8_t>& buffer, uint32_t flags);
// Copies the fields of one object into another of the same class (and, for classes whose
// layout depends on the instance, the same type tree), then finishes it with mode 4. False,
// with "Source and Destination Types do not match", and nothing changed otherwise.
bool CopyObjectSerializedData(Object& source, Object& destination);
// Adds the object and everything reachable from it through strong references.
void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs);
