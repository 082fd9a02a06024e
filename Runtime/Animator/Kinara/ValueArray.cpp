/*
 * Creates, copies and frees typed value storage, its layout constants and its masks, and moves
 * values between arrays and skeleton poses. A constant's entries are counted per typed array, and
 * those counts size both the value arrays and the masks, so an index means the same value in
 * either. Storage comes from the caller's allocator and must go back to the same one through the
 * matching destroy function. A failed inner allocation leaves that array empty with count 0, so
 * code here loops over stored counts rather than requested ones. The pose conversions are the
 * exception: they index without bounds checks.
 */
#include "Runtime/Animator/Kinara/ValueArray.h"

#include "Runtime/Animator/Kinara/Skeleton.h"

#include <cstring>

namespace kinara
{
namespace
{
// The typed array a code counts in: 0 bools (and triggers), 1 ints, 2 floats, 3 positions,
// 4 rotations, 5 scales; -1 for none.
int TypedArrayOf(uint32_t type)
{
    switch (type)
    {
    case kBoolType:
    case kTriggerType:
        return 0;
    case kIntType:
        return 1;
    case kFloatType:
        return 2;
    case kPositionType:
        return 3;
    case kQuaternionType:
        return 4;
    case kScaleType:
        return 5;
    default:
        return -1;
    }
}

// Null means the constant itself could not be made. If just the entries fail, the result is a
// valid constant without entries, so callers must loop to m_Count and not to the count they asked
// for.
ValueArrayConstant* NewConstant(uint32_t count, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = memory::Construct<ValueArrayConstant>(allocator);
    if (constant == nullptr || count == 0)
        return constant;
    void* storage = allocator.Allocate(sizeof(ValueConstant) * count, 4);
    if (storage == nullptr)
        return constant;
    ValueConstant* entries = static_cast<ValueConstant*>(storage);
    for (uint32_t i = 0; i < count; ++i)
        new (entries + i) ValueConstant();
    constant->m_Count = count;
    constant->m_ValueArray.Set(entries);
    return constant;
}

// Counts entries, not the highest m_Index. The result fits as an array size when the indices of
// each typed array run 0, 1, 2, ... without gaps, as CreateValueArrayConstant numbers them.
// Entries whose code has no typed array add nothing.
void CountTypes(const ValueArrayConstant& constant, uint32_t (&counts)[6])
{
    for (uint32_t& count : counts)
        count = 0;
    const ValueConstant* entries = constant.m_ValueArray.Get();
    for (uint32_t i = 0; i < constant.m_Count; ++i)
    {
        const int array = TypedArrayOf(entries[i].m_Type);
        if (array >= 0)
            ++counts[array];
    }
}

// Clears count and pointer first and sets them together at the end, so a count above 0 implies
// storage. On failure the caller sees an empty array rather than an error.
template <class T>
void AllocateArray(uint32_t& count, OffsetPtr<T>& data, uint32_t wanted, const T& fresh,
                   memory::Allocator& allocator)
{
    count = 0;
    data.Reset();
    if (wanted == 0)
        return;
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * wanted, alignof(T)));
    if (elements == nullptr)
        return;
    for (uint32_t i = 0; i < wanted; ++i)
        new (elements + i) T(fresh);
    count = wanted;
    data.Set(elements);
}

// Runs no destructors, which suits the plain element types used here. The count beside the pointer
// is left as it was, so this belongs just before the owner is freed.
template <class T> void FreeArray(OffsetPtr<T>& data, memory::Allocator& allocator)
{
    if (T* elements = data.Get())
        allocator.Deallocate(elements);
    data.Reset();
}

template <class T> T* TypedValue(const ValueArray& values, int array, uint32_t index)
{
    // The index is added to the typed pointer before the cast, so it counts elements and not
    // bytes: index 2 of the floats starts 8 bytes in. An index at or past the count gives null,
    // which also covers an array that was never allocated.
    switch (array)
    {
    case 0:
        return index < values.m_BoolCount ? reinterpret_cast<T*>(values.m_BoolValues.Get() + index) : nullptr;
    case 1:
        return index < values.m_IntCount ? reinterpret_cast<T*>(values.m_IntValues.Get() + index) : nullptr;
    case 2:
        return index < values.m_FloatCount ? reinterpret_cast<T*>(values.m_FloatValues.Get() + index)
                                           : nullptr;
    case 3:
        return index < values.m_PositionCount ? reinterpret_cast<T*>(values.m_PositionValues.Get() + index)
                                              : nullptr;
    case 4:
        return index < values.m_QuaternionCount
                   ? reinterpret_cast<T*>(values.m_QuaternionValues.Get() + index)
                   : nullptr;
    case 5:
        return index < values.m_ScaleCount ? reinterpret_cast<T*>(values.m_ScaleValues.Get() + index)
                                           : nullptr;
    default:
        return nullptr;
    }
}

// There is no range check: array must be 0 to 5, so the -1 of TypedArrayOf has to be filtered out
// first, as ValueArrayRemapCopy does.
size_t TypedValueSize(int array)
{
    static const size_t kSizes[6] = {sizeof(bool),   sizeof(int32_t), sizeof(float),
                                     sizeof(float4), sizeof(float4),  sizeof(float4)};
    return kSizes[array];
}
} // namespace

ValueArrayConstant* CreateValueArrayConstant(const uint32_t* types, uint32_t count,
                                             memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewConstant(count, allocator);
    if (constant == nullptr)
        return nullptr;
    uint32_t next[6] = {};
    ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i)
    {
        entries[i].m_Type = types[i];
        const int array = TypedArrayOf(types[i]);
        // Types float, bool, float, trigger get indices 0, 0, 1, 1: the trigger follows the bool
        // because both live in the bool array. A code without a typed array gets 0 and uses up no
        // index.
        entries[i].m_Index = array >= 0 ? next[array]++ : 0;
    }
    return constant;
}

ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count,
                                                    memory::Allocator& allocator)
{
    ValueArrayConstant* constant = NewConstant(count, allocator);
    if (constant == nullptr)
        return nullptr;
    ValueConstant* entries = constant->m_ValueArray.Get();
    for (uint32_t i = 0; i < constant->m_Count; ++i)
    {
        entries[i].m_Type = type;
        // With a single type the position in the list is also the index in the typed array, so no
        // per-type counters are needed.
        entries[i].m_Index = i;
    }
    return constant;
}

ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& constant, uint32_t count,
                                           memory::Allocator& allocator)
{
    // A count that is too large is cut down, so the copy below cannot read past the source's
    // entries.
    if (count > constant.m_Count)
        count = constant.m_Count;
    ValueArrayConstant* copy = NewConstant(count, allocator);
    // Indices are copied unchanged. They still fit a shortened constant if the source was numbered
    // in entry order: float, bool, float, trigger cut to 3 leaves floats 0 and 1 and bool 0,
    // matching counts of 2 and 1.
    if (copy != nullptr && copy->m_Count != 0)
        std::memcpy(copy->m_ValueArray.Get(), constant.m_ValueArray.Get(),
                    sizeof(ValueConstant) * copy->m_Count);
    return copy;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The entries go first, because the pointer to them is stored inside the constant.
    FreeArray(constant->m_ValueArray, allocator);
    allocator.Deallocate(constant);
}

// Null is returned only when the ValueArray itself cannot be allocated. A typed array that fails
// stays empty while the others are filled, so a non-null result does not prove that every value
// has storage.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    ValueArray* values = memory::Construct<ValueArray>(allocator);
    if (values == nullptr)
        return nullptr;
    uint32_t counts[6];
    CountTypes(constant, counts);
    AllocateArray(values->m_BoolCount, values->m_BoolValues, counts[0], false, allocator);
    AllocateArray(values->m_IntCount, values->m_IntValues, counts[1], int32_t(0), allocator);
    AllocateArray(values->m_FloatCount, values->m_FloatValues, counts[2], 0.0f, allocator);
    AllocateArray(values->m_PositionCount, values->m_PositionValues, counts[3], float4(0, 0, 0, 0),
                  allocator);
    AllocateArray(values->m_QuaternionCount, values->m_QuaternionValues, counts[4], float4(0, 0, 0, 1),
                  allocator);
    AllocateArray(values->m_ScaleCount, values->m_ScaleValues, counts[5], float4(1, 1, 1, 1), allocator);
    return values;
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    // The typed arrays are reached through pointers inside the struct, so they must be freed
    // before it.
    FreeArray(values->m_BoolValues, allocator);
    FreeArray(values->m_IntValues, allocator);
    FreeArray(values->m_FloatValues, allocator);
    FreeArray(values->m_PositionValues, allocator);
    FreeArray(values->m_QuaternionValues, allocator);
    FreeArray(values->m_ScaleValues, allocator);
    allocator.Deallocate(values);
}

namespace
{
template <class T>
void CopyTyped(uint32_t sourceCount, const OffsetPtr<T>& source, uint32_t destinationCount,
               const OffsetPtr<T>& destination)
{
    const uint32_t count = sourceCount < destinationCount ? sourceCount : destinationCount;
    // The test keeps null pointers of empty arrays away from memcpy, which also requires that
    // source and destination do not overlap.
    if (count > 0)
        std::memcpy(destination.Get(), source.Get(), sizeof(T) * count);
}
} // namespace

// Matches values by their place in the typed arrays, without looking at IDs or constants, so it
// suits arrays with the same layout or a shared beginning. With 3 source floats and 5 destination
// floats, the last 2 keep their values.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    CopyTyped(source.m_BoolCount, source.m_BoolValues, destination.m_BoolCount, destination.m_BoolValues);
    CopyTyped(source.m_IntCount, source.m_IntValues, destination.m_IntCount, destination.m_IntValues);
    CopyTyped(source.m_FloatCount, source.m_FloatValues, destination.m_FloatCount, destination.m_FloatValues);
    CopyTyped(source.m_PositionCount, source.m_PositionValues, destination.m_PositionCount,
              destination.m_PositionValues);
    CopyTyped(source.m_QuaternionCount, source.m_QuaternionValues, destination.m_QuaternionCount,
              destination.m_QuaternionValues);
    CopyTyped(source.m_ScaleCount, source.m_ScaleValues, destination.m_ScaleCount, destination.m_ScaleValues);
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    ValueArrayMask* mask = memory::Construct<ValueArrayMask>(allocator);
    if (mask == nullptr)
        return nullptr;
    uint32_t counts[6];
    CountTypes(constant, counts);
    const uint8_t cleared = 0;
    // counts[0] is left unused, so the mask's bool count stays 0. The other counts match those
    // CreateValueArray takes from the same constant, so flag k of an array belongs to value k
    // there.
    AllocateArray(mask->m_IntCount, mask->m_IntValues, counts[1], cleared, allocator);
    AllocateArray(mask->m_FloatCount, mask->m_FloatValues, counts[2], cleared, allocator);
    AllocateArray(mask->m_PositionCount, mask->m_PositionValues, counts[3], cleared, allocator);
    AllocateArray(mask->m_QuaternionCount, mask->m_QuaternionValues, counts[4], cleared, allocator);
    AllocateArray(mask->m_ScaleCount, mask->m_ScaleValues, counts[5], cleared, allocator);
    ValueArrayMaskSetAll(*mask, false);
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    FreeArray(mask->m_IntValues, allocator);
    FreeArray(mask->m_FloatValues, allocator);
    FreeArray(mask->m_PositionValues, allocator);
    FreeArray(mask->m_QuaternionValues, allocator);
    FreeArray(mask->m_ScaleValues, allocator);
    allocator.Deallocate(mask);
}

void ValueArrayMaskSetAll(ValueArrayMask& mask, bool value)
{
    const uint8_t flag = value ? 1 : 0;
    auto fill = [flag](uint32_t count, const OffsetPtr<uint8_t>& data)
    {
        // Each flag is one byte, so memset can write the whole array; an empty one is skipped.
        if (count != 0 && !data.IsNull())
            std::memset(data.Get(), flag, count);
    };
    // Bools and triggers are never masked: their flags are left.
    fill(mask.m_IntCount, mask.m_IntValues);
    fill(mask.m_FloatCount, mask.m_FloatValues);
    fill(mask.m_PositionCount, mask.m_PositionValues);
    fill(mask.m_QuaternionCount, mask.m_QuaternionValues);
    fill(mask.m_ScaleCount, mask.m_ScaleValues);
}

// The map needs an entry for every source entry. If two source entries map to the same
// destination, the later one wins. Destination values that nothing maps to are left as they were.
void ValueArrayRemapCopy(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                         const ValueArrayConstant& destinationConstant, ValueArray& destination,
                         const int32_t* indexMap)
{
    const ValueConstant* from = sourceConstant.m_ValueArray.Get();
    const ValueConstant* to = destinationConstant.m_ValueArray.Get();
    for (uint32_t i = 0; i < sourceConstant.m_Count; ++i)
    {
        const int32_t target = indexMap[i];
        // The exact codes are compared, not the typed arrays: a bool does not copy to a trigger,
        // although both are stored as bools.
        if (target < 0 || static_cast<uint32_t>(target) >= destinationConstant.m_Count ||
            from[i].m_Type != to[target].m_Type)
            continue;
        const int array = TypedArrayOf(from[i].m_Type);
        if (array < 0)
            continue;
        // Both lookups check the index against the array's real count, so an entry whose storage
        // is missing is skipped instead of read or written.
        const uint8_t* value = TypedValue<const uint8_t>(source, array, from[i].m_Index);
        uint8_t* slot = TypedValue<uint8_t>(destination, array, to[target].m_Index);
        if (value != nullptr && slot != nullptr)
            std::memcpy(slot, value, TypedValueSize(array));
    }
}

// The node's indices point straight into the typed arrays, not at entries of a constant, and must
// be -1 or below that array's count. Nodes before firstNode or held back by the mask keep what
// output already has.
void ValueArrayToSkeletonPose(uint32_t nodeCount, const SkeletonPose& defaultPose, const ValueArray& values,
                              const SkeletonNodeValueIndices* indices, SkeletonPose& output,
                              const int32_t* nodeMask, uint32_t firstNode)
{
    const xform* defaults = defaultPose.m_X.Get();
    xform* out = output.m_X.Get();
    const float4* positions = values.m_PositionValues.Get();
    const float4* rotations = values.m_QuaternionValues.Get();
    const float4* scales = values.m_ScaleValues.Get();
    for (uint32_t node = firstNode; node < nodeCount; ++node)
    {
        if (nodeMask != nullptr && nodeMask[node] != -1)
            continue;
        const SkeletonNodeValueIndices& index = indices[node];
        // Position, rotation and scale are chosen independently: a node with just a rotation index
        // takes q from the values and t and s from the default pose.
        out[node].t = index.position != -1 ? positions[index.position] : defaults[node].t;
        out[node].q = index.rotation != -1 ? rotations[index.rotation] : defaults[node].q;
        out[node].s = index.scale != -1 ? scales[index.scale] : defaults[node].s;
    }
}

// The reverse of ValueArrayToSkeletonPose, but over all nodes and without a mask. Parts with index
// -1 are dropped, so converting back gives the default pose for them. When nodes share an index,
// the highest-numbered node's value remains.
void SkeletonPoseToValueArray(uint32_t nodeCount, const SkeletonPose& pose,
                              const SkeletonNodeValueIndices* indices, ValueArray& values)
{
    const xform* x = pose.m_X.Get();
    float4* positions = values.m_PositionValues.Get();
    float4* rotations = values.m_QuaternionValues.Get();
    float4* scales = values.m_ScaleValues.Get();
    for (uint32_t node = 0; node < nodeCount; ++node)
    {
        const SkeletonNodeValueIndices& index = indices[node];
        if (index.position != -1)
            positions[index.position] = x[node].t;
        if (index.rotation != -1)
            rotations[index.rotation] = x[node].q;
        if (index.scale != -1)
            scales[index.scale] = x[node].s;
    }
}
} // namespace kinara
