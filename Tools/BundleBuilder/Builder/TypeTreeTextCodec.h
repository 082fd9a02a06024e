#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TypeTree;

// Converts an object's serialized bytes to named text fields and back, walking the object's
// type tree the way the binary serializers walk its field list:
//
//   numbers, bool      JSON numbers and true/false, checked against the field's width
//   string             a JSON string
//   vector/map/set     a JSON array of the elements (map elements are {first, second})
//   structures, PPtr   a JSON object of the children in order ({m_FileID, m_PathID})
//   TypelessData       a string of hex digits (a JSON array of bytes is read too)
//
// and aligning the stream after every node marked with the align flag, relative to the
// object's first byte (objects start 4-byte aligned in files).

// Fields of the root node's children from bytes; false with a reason (naming the field) when
// the bytes end early, hold an impossible count, or are left over.
bool BytesToFields(const TypeTree& root, const uint8_t* data, size_t size, nlohmann::ordered_json& fields,
                   std::string& error);

// Bytes from fields; false with a reason for a missing, unknown or ill-typed field, or a
// reference (PPtr) whose m_FileID names no external (0 is the file itself, 1..externalCount
// its externals).
bool FieldsToBytes(const TypeTree& root, const nlohmann::ordered_json& fields, int32_t externalCount,
                   std::vector<uint8_t>& bytes, std::string& error);
