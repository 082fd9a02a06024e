#pragma once
// What an animator animates besides the human muscles, and a controller's parameters: values
// of a few types in one typed array each, addressed through a value-array constant that gives
// every value its identifier, its type code and its index in its typed array.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"

#include <cstdint>

namespace kinara
{
struct SkeletonPose;

// Type codes; a code outside the list counts in no typed array.
enum ValueType : uint32_t
{
    kFloatType = 1,
    kIntType = 3,
    kBoolType = 4,
    kPositionType = 6,
    kQuaternionType = 7,
    kScaleType = 8,
    kTriggerType = 9, // a bool that evaluation resets after use
    kLastType = 10,   // none: a fresh ValueConstant's
};

struct ValueConstant
{
    uint32_t m_ID = 0;
    // Carried and serialized, never interpreted here.
    uint32_t m_TypeID = 0;
    uint32_t m_Type = kLastType;
    uint32_t m_Index = 0;

    static const char* GetTypeString() { return "ValueConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_ID, "m_ID");
        blob.Transfer(m_TypeID, "m_TypeID");
        blob.Transfer(m_Type, "m_Type");
        blob.Transfer(m_Index, "m_Index");
    }
};
static_assert(sizeof(ValueConstant) == 16);

struct ValueArrayConstant
{
    uint32_t m_Count = 0;
    OffsetPtr<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_Count, m_ValueArray, "m_ValueArray");
    }
};

// Fresh values: false, 0, 0, (0, 0, 0, 0), rotations (0, 0, 0, 1), scales (1, 1, 1, 1).
struct ValueArray
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<bool> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<int32_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<float> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<float4> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<float4> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_BoolCount, m_BoolValues, "m_BoolValues");
        blob.TransferArray(m_IntCount, m_IntValues, "m_IntValues");
        blob.TransferArray(m_FloatCount, m_FloatValues, "m_FloatValues");
        blob.TransferArray(m_PositionCount, m_PositionValues, "m_PositionValues");
        blob.TransferArray(m_QuaternionCount, m_QuaternionValues, "m_QuaternionValues");
        blob.TransferArray(m_ScaleCount, m_ScaleValues, "m_ScaleValues");
    }
};

// One flag byte per value of the five typed arrays that can be masked; bools and triggers are
// never masked (count 0, no storage).
struct ValueArrayMask
{
    uint32_t m_BoolCount = 0;
    OffsetPtr<uint8_t> m_BoolValues;
    uint32_t m_IntCount = 0;
    OffsetPtr<uint8_t> m_IntValues;
    uint32_t m_FloatCount = 0;
    OffsetPtr<uint8_t> m_FloatValues;
    uint32_t m_PositionCount = 0;
    OffsetPtr<uint8_t> m_PositionValues;
    uint32_t m_QuaternionCount = 0;
    OffsetPtr<uint8_t> m_QuaternionValues;
    uint32_t m_ScaleCount = 0;
    OffsetPtr<uint8_t> m_ScaleValues;
};

// Per skeleton node, the value indices of its position, rotation and scale (-1: none).
struct SkeletonNodeValueIndices
{
    int32_t position;
    int32_t rotation;
    int32_t scale;
};

// One entry per code: its type, the index among the earlier entries of the same typed array
// (bools and triggers count together), ID 0.
ValueArrayConstant* CreateValueArrayConstant(const uint32_t* types, uint32_t count,
                                             memory::Allocator& allocator);
// count entries of one type, indices 0, 1, 2, ...
ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count,
                                                    memory::Allocator& allocator);
// The first count entries of the constant, copied.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& constant, uint32_t count,
                                           memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);

ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);

// For each typed array the first min(source count, destination count) values.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);

// Every flag 0 (bools and triggers have none).
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
// Every flag of the integer, float, position, rotation and scale values; the bool flags are left.
void ValueArrayMaskSetAll(ValueArrayMask& mask, bool value);

// For each source entry i with map[i] != -1 and the same type as destination entry map[i], the
// value at the source's index into the destination's; entries of other types are left.
void ValueArrayRemapCopy(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                         const ValueArrayConstant& destinationConstant, ValueArray& destination,
                         const int32_t* indexMap);

// Nodes firstNode..nodeCount-1 (those whose mask entry is -1, or all without a mask): each of t,
// q, s from the values at the node's index, or the default pose's where the index is -1.
void ValueArrayToSkeletonPose(uint32_t nodeCount, const SkeletonPose& defaultPose, const ValueArray& values,
                              const SkeletonNodeValueIndices* indices, SkeletonPose& output,
                              const int32_t* nodeMask, uint32_t firstNode);
// Each node's t, q, s into the values at its indices, skipping an index of -1.
void SkeletonPoseToValueArray(uint32_t nodeCount, const SkeletonPose& pose,
                              const SkeletonNodeValueIndices* indices, ValueArray& values);
} // namespace kinara
