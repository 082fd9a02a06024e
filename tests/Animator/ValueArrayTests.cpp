/*
 * Tests the Kinara value storage from its layout upwards: a constant built from a list of type
 * codes gives an entry its index within the array of its type, and value arrays and masks are then
 * sized from that constant. Further tests move values between two layouts, between skeleton poses
 * and values, and through a blob stream. The last two cover the CRC-based name hashes and the
 * table that turns a hash back into its string. Tests on a KinaraAllocator destroy what they
 * create by hand, while those on a ChainedAllocator make no destroy calls.
 */
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/TOSMap.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "tests/Animator/BlobTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

using namespace kinara;

namespace
{
// Collects the indices in entry order, so that a whole layout can be compared in one expectation.
std::vector<uint32_t> Indices(const ValueArrayConstant& constant)
{
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < constant.m_Count; ++i)
        indices.push_back(constant.m_ValueArray[i].m_Index);
    return indices;
}

// Gives zlib's CRC-32 of the whole text, started from 0. The length comes from size(), so the
// terminating zero is not hashed.
uint32_t ZlibCRC(const std::string& text)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}
} // namespace

TEST(ValueArray, ConstantIndicesCountPerTypedArray)
{
    memory::KinaraAllocator allocator(MemoryLabel::Animation);
    // A trigger shares the array of the bools, so the running counts give float 0, bool 0, bool 1,
    // float 1, position 0.
    const uint32_t types[] = {kFloatType, kBoolType, kTriggerType, kFloatType, kPositionType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 5, allocator);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(Indices(*constant), (std::vector<uint32_t>{0, 0, 1, 1, 0}));
    // The entry keeps its own type code, although its index points into the bools.
    EXPECT_EQ(constant->m_ValueArray[2].m_Type, uint32_t(kTriggerType));
    EXPECT_EQ(constant->m_ValueArray[0].m_ID, 0u);

    ValueArray* values = CreateValueArray(*constant, allocator);
    EXPECT_EQ(values->m_FloatCount, 2u);
    EXPECT_EQ(values->m_BoolCount, 2u);
    EXPECT_EQ(values->m_PositionCount, 1u);
    EXPECT_EQ(values->m_IntCount + values->m_QuaternionCount + values->m_ScaleCount, 0u);
    // A type without entries gets a null pointer, so code that reads the array must go by the
    // count.
    EXPECT_TRUE(values->m_QuaternionValues.IsNull());
    EXPECT_FALSE(values->m_BoolValues[1]);

    // Taking the first 3 of the 5 entries leaves their indices as they were.
    ValueArrayConstant* copy = CopyValueArrayConstant(*constant, 3, allocator);
    EXPECT_EQ(Indices(*copy), (std::vector<uint32_t>{0, 0, 1}));
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(copy, allocator);
    DestroyValueArrayConstant(constant, allocator);
    // Both destroy functions must accept null.
    DestroyValueArrayConstant(nullptr, allocator);
    DestroyValueArray(nullptr, allocator);
}

TEST(ValueArray, FreshValuesAndMasks)
{
    memory::KinaraAllocator allocator(MemoryLabel::Animation);
    const uint32_t types[] = {kQuaternionType, kScaleType, kIntType, kBoolType, 42};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 5, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    // A new value starts as the neutral one of its type: the identity rotation, a scale of one,
    // zero for an integer.
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(values->m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(values->m_IntValues[0], 0);
    // An unknown code counts nowhere.
    EXPECT_EQ(constant->m_ValueArray[4].m_Index, 0u);

    // A mask holds no flags for bools, though the layout has one. The other types get one flag per
    // value, starting at 0.
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    EXPECT_EQ(mask->m_BoolCount, 0u);
    EXPECT_EQ(mask->m_IntCount, 1u);
    EXPECT_EQ(mask->m_QuaternionValues[0], 0);
    ValueArrayMaskSetAll(*mask, true);
    EXPECT_EQ(mask->m_ScaleValues[0], 1);

    // Bools and triggers are both left out of masks, so a layout made of these alone gives a mask
    // whose counts are all 0.
    const uint32_t bools[] = {kBoolType, kTriggerType};
    ValueArrayConstant* onlyBools = CreateValueArrayConstant(bools, 2, allocator);
    ValueArrayMask* boolMask = CreateValueArrayMask(*onlyBools, allocator);
    EXPECT_EQ(boolMask->m_BoolCount + boolMask->m_IntCount + boolMask->m_FloatCount +
                  boolMask->m_PositionCount + boolMask->m_QuaternionCount + boolMask->m_ScaleCount,
              0u);

    // A null type list is accepted with a count of 0, and the value array made from it has null
    // pointers.
    ValueArrayConstant* empty = CreateValueArrayConstant(nullptr, 0, allocator);
    ValueArray* none = CreateValueArray(*empty, allocator);
    EXPECT_TRUE(none->m_BoolValues.IsNull() && none->m_FloatValues.IsNull() && none->m_ScaleValues.IsNull());

    DestroyValueArray(none, allocator);
    DestroyValueArrayConstant(empty, allocator);
    DestroyValueArrayMask(boolMask, allocator);
    DestroyValueArrayConstant(onlyBools, allocator);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
}

TEST(ValueArray, RemapCopySkipsUnmappedAndMistypedEntries)
{
    memory::KinaraAllocator allocator(MemoryLabel::Animation);
    // Both layouts hold two floats and a position but in a different order, so entry numbers and
    // typed indices differ between them.
    const uint32_t fromTypes[] = {kFloatType, kPositionType, kFloatType};
    const uint32_t toTypes[] = {kPositionType, kFloatType, kFloatType};
    ValueArrayConstant* from = CreateValueArrayConstant(fromTypes, 3, allocator);
    ValueArrayConstant* to = CreateValueArrayConstant(toTypes, 3, allocator);
    ValueArray* source = CreateValueArray(*from, allocator);
    ValueArray* destination = CreateValueArray(*to, allocator);
    source->m_FloatValues[0] = 1.5f;
    // No expected result holds 2.5: the second source float has no partner in the first map.
    source->m_FloatValues[1] = 2.5f;
    source->m_PositionValues[0] = float4(1, 2, 3, 0);
    // Entry 0 to 1 (floats), entry 1 to 0 (positions), entry 2 to 0 (a position: skipped).
    const int32_t map[] = {1, 0, -1};
    ValueArrayRemapCopy(*from, *source, *to, *destination, map);
    EXPECT_EQ(destination->m_FloatValues[0], 1.5f);
    // The unmapped float keeps the 0 it was created with.
    EXPECT_EQ(destination->m_FloatValues[1], 0.0f);
    EXPECT_EQ(destination->m_PositionValues[0], float4(1, 2, 3, 0));
    const int32_t mistyped[] = {-1, -1, 0};
    ValueArrayRemapCopy(*from, *source, *to, *destination, mistyped);
    // The position written by the first copy must survive the second, which has no position to
    // offer.
    EXPECT_EQ(destination->m_PositionValues[0], float4(1, 2, 3, 0));
    DestroyValueArray(destination, allocator);
    DestroyValueArray(source, allocator);
    DestroyValueArrayConstant(to, allocator);
    DestroyValueArrayConstant(from, allocator);
}

TEST(ValueArray, PosesToValuesAndBack)
{
    memory::ChainedAllocator allocator(4096);
    const uint32_t types[] = {kPositionType, kQuaternionType, kScaleType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 3, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    xform poses[2];
    poses[0].t = float4(1, 2, 3, 0);
    poses[1].t = float4(4, 5, 6, 0);
    poses[1].s = float4(2, 2, 2, 1);
    SkeletonPose pose;
    pose.m_Count = 2;
    pose.m_X.Set(poses);
    // One row per node with its three value indices. With -1 node 0 is bound to nothing, while
    // node 1 uses slot 0 of each array.
    const SkeletonNodeValueIndices indices[] = {{-1, -1, -1}, {0, 0, 0}};
    SkeletonPoseToValueArray(2, pose, indices, *values);
    // Slot 0 holds the position of node 1. A write from node 0 would have brought 1, 2, 3.
    EXPECT_EQ(values->m_PositionValues[0], float4(4, 5, 6, 0));
    EXPECT_EQ(values->m_ScaleValues[0], float4(2, 2, 2, 1));

    // The default position differs from the poses and from the values, so the source of each
    // output can be told apart.
    xform defaults[2];
    defaults[0].t = float4(9, 9, 9, 0);
    SkeletonPose defaultPose;
    defaultPose.m_Count = 2;
    defaultPose.m_X.Set(defaults);
    xform out[2];
    SkeletonPose output;
    output.m_Count = 2;
    output.m_X.Set(out);
    values->m_PositionValues[0] = float4(7, 7, 7, 0);
    // The null mask lets both nodes through: node 0, bound to no value, takes its default of 9,
    // and node 1 takes the 7 from the array.
    ValueArrayToSkeletonPose(2, defaultPose, *values, indices, output, nullptr, 0);
    EXPECT_EQ(out[0].t, float4(9, 9, 9, 0));
    EXPECT_EQ(out[1].t, float4(7, 7, 7, 0));
    // A masked node keeps what it had.
    const int32_t mask[] = {-1, 0};
    // Zeroes the 7, 7, 7 of the call before, so that a write to the masked node would show.
    out[1].t = float4(0, 0, 0, 0);
    ValueArrayToSkeletonPose(2, defaultPose, *values, indices, output, mask, 0);
    EXPECT_EQ(out[1].t, float4(0, 0, 0, 0));
}

TEST(ValueArray, StreamsAsSixArraysWithTheBoolsAligned)
{
    memory::ChainedAllocator allocator(4096);
    const uint32_t types[] = {kBoolType, kBoolType, kBoolType, kFloatType};
    ValueArrayConstant* constant = CreateValueArrayConstant(types, 4, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    values->m_BoolValues[1] = true;
    values->m_FloatValues[0] = 0.25f;
    const std::vector<uint8_t> bytes = WriteBlob(*values, allocator);
    // 3 bools and one padding byte after their count; then five counts (one with a float).
    ASSERT_EQ(bytes.size(), 4u + 4u + 4u + 4u + 4u + 4u + 4u + 4u);
    EXPECT_EQ(WordAt(bytes, 0), 3u);
    // The count fills bytes 0 to 3 and the bools bytes 4 to 6, so byte 5 is the one set to true
    // and byte 7 the padding.
    EXPECT_EQ(bytes[5], 1u);
    EXPECT_EQ(bytes[7], 0u);
    ValueArray read;
    const BlobReadResult result = ReadBlob(bytes, read, allocator);
    EXPECT_TRUE(result.streamIntact);
    // Reading must use up the whole stream. If it missed the padding, the counts after the bools
    // would be read from the wrong place.
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(read.m_BoolCount, 3u);
    EXPECT_TRUE(read.m_BoolValues[1]);
    EXPECT_EQ(read.m_FloatValues[0], 0.25f);
    // A count of 0 reads back as a null pointer, as in a newly created array.
    EXPECT_TRUE(read.m_IntValues.IsNull());

    const TypeTree tree = BlobTypeTree<ValueArray>(allocator);
    EXPECT_EQ(tree.m_Type, "ValueArray");
    // A count and its pointer make one vector child, so there are six children and not twelve.
    ASSERT_EQ(tree.m_Children.size(), 6u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "m_BoolValues");
    EXPECT_EQ(tree.m_Children.front().m_Type, "vector");
}

TEST(NameHash, PathsHashIncrementallyAsTheirJoinedText)
{
    // From tests/Animation/Reference/animation_reference.py (zlib's crc32).
    struct Case
    {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x00000000u},
        {"Hips", 0xDED10611u},
        {"Hips/Spine", 0x8C21C2CEu},
        {"Hips/Spine/Chest", 0xF309932Eu},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(NameHash(row.text), row.hash);
        EXPECT_EQ(NameHash(row.text), ZlibCRC(row.text));
    }
    // The register is the running state and not the hash. PathHashOf gives the hash at that point,
    // and the same register can then go on to the next name.
    uint32_t path = kEmptyPathRegister;
    EXPECT_EQ(PathHashOf(path), 0u);
    path = AppendPathHash(path, "Hips");
    EXPECT_EQ(PathHashOf(path), ZlibCRC("Hips"));
    // From the second name on a slash is hashed first, so the result equals the hash of the joined
    // text; the first name gets none.
    path = AppendPathHash(path, "Spine");
    EXPECT_EQ(PathHashOf(path), ZlibCRC("Hips/Spine"));
    EXPECT_EQ(PathHashOf(AppendPathHash(path, "Chest")), 0xF309932Eu);
}

TEST(TOSMap, NamesBehindHashesAndTheFirstStringOfARepeatedKey)
{
    TOSMap table;
    table[NameHash("Hips")] = "Hips";
    EXPECT_EQ(StringFromID(table, NameHash("Hips")), "Hips");
    EXPECT_EQ(StringFromID(table, 12345u), "");

    // A stream with key 5 twice: the first string stays.
    std::vector<uint8_t> bytes;
    // The stream opens with the number of pairs.
    AppendWord(bytes, 2);
    for (const char* text : {"ab", "cd"})
    {
        AppendWord(bytes, 5);
        AppendWord(bytes, 2);
        bytes.push_back(uint8_t(text[0]));
        bytes.push_back(uint8_t(text[1]));
        // Two zero bytes fill the two characters up to four, where the next pair begins.
        bytes.push_back(0);
        bytes.push_back(0);
    }
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    buffer.assign(bytes.begin(), bytes.end());
    MemoryCacheReader reader(buffer);
    BinaryReadSerializer serializer(0);
    serializer.GetStream().InitRead(reader, 0, buffer.size());
    TOSMap read;
    // An entry from before the read must go: the size of 1 below holds only if the old contents
    // are dropped.
    read[1] = "stale";
    serializer.Transfer(read, "m_TOS");
    serializer.GetStream().End();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[5], "ab");
}
