/*
 * Checks the clip record itself: its defaults, its byte form, the layout of streamed frames and
 * the rules that decide whether a clip is accepted. MakeMuscleClip builds one valid clip, and the
 * tests read it, write it and read it back, or break one thing in it and expect a refusal. Damage
 * shows up at two levels: a count that does not fit the bytes already fails in ReadBlob, while
 * indices and sizes that disagree within a record are found by the check functions, which also
 * give a reason. Records and arrays come from the test's allocator.
 */
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "tests/Animator/BlobTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace kinara;

namespace
{
// Copies into raw memory without running constructors, so it is meant for plain values; the
// allocator owns the result.
template <class T> T* Array(memory::Allocator& allocator, std::initializer_list<T> values)
{
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * values.size(), alignof(T)));
    std::copy(values.begin(), values.end(), elements);
    return elements;
}

// A muscle clip of 3 streamed, 2 dense and 4 constant curves, stopping at 1.
ClipMuscleConstant* MakeMuscleClip(memory::Allocator& allocator)
{
    // Curves 0 to 2 are streamed, 3 and 4 dense, 5 to 8 constant. The tests below count on these
    // numbers.
    ClipMuscleConstant* constant = memory::Construct<ClipMuscleConstant>(allocator);
    Clip* clip = memory::Construct<Clip>(allocator);
    constant->m_Clip.Set(clip);
    // Encodes to 26 words: 2 + 3 x 5 = 17 for the first frame, 2 + 5 = 7 for the second, and 2 for
    // the late frame without keys. The damage cases rely on this layout.
    const std::vector<uint32_t> words = EncodeStreamedClipFrames({
        {0.0f, {{0, {0, 0, 1, 0}}, {1, {0, 0, 0, 2}}, {2, {0, 0, 0, 3}}}},
        {0.5f, {{0, {0, 0, 0, 0.5f}}}},
        {std::numeric_limits<float>::infinity(), {}},
    });
    uint32_t* stream = static_cast<uint32_t*>(allocator.Allocate(words.size() * 4, 4));
    std::copy(words.begin(), words.end(), stream);
    clip->m_StreamedClip.data.Set(stream);
    clip->m_StreamedClip.dataCount = uint32_t(words.size());
    clip->m_StreamedClip.curveCount = 3;
    clip->m_DenseClip.m_FrameCount = 2;
    clip->m_DenseClip.m_CurveCount = 2;
    clip->m_DenseClip.m_SampleRate = 30.0f;
    clip->m_DenseClip.m_SampleArray.Set(Array(allocator, {1.0f, 2.0f, 3.0f, 4.0f}));
    clip->m_DenseClip.m_SampleArrayCount = 4;
    clip->m_ConstantClip.data.Set(Array(allocator, {10.0f, 11.0f, 12.0f, 13.0f}));
    clip->m_ConstantClip.dataCount = 4;
    constant->m_ValueArrayDelta.Set(Array(
        allocator, std::initializer_list<ValueDelta>(
                       {{0, 1}, {2, 2}, {3, 3}, {1, 2}, {3, 4}, {10, 10}, {11, 11}, {12, 12}, {13, 13}})));
    // One start and stop pair per curve, 3 + 2 + 4 = 9; a different count is refused.
    constant->m_ValueArrayDeltaCount = 9;
    // Curve 6 is the second constant, with the value 11.
    constant->m_IndexArray[muscleclip::kRootT] = 6;
    return constant;
}
} // namespace

TEST(ClipMuscleConstant, DefaultsAndTheirRoundTrip)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant constant;
    EXPECT_EQ(constant.m_StopTime, 1.0f);
    EXPECT_EQ(constant.m_StartTime, 0.0f);
    // -1 means that no curve drives the channel, so a new record refers to no curve, which is why
    // it passes the check with an empty clip.
    for (int32_t index : constant.m_IndexArray)
        EXPECT_EQ(index, -1);
    EXPECT_EQ(constant.m_StartX, xform());
    EXPECT_EQ(constant.m_DeltaPose.m_RootX, xform());
    EXPECT_TRUE(constant.m_KeepOriginalPositionY);
    EXPECT_FALSE(constant.m_KeepOriginalPositionXZ || constant.m_Mirror || constant.m_LoopTime ||
                 constant.m_HeightFromFeet);
    EXPECT_TRUE(constant.m_Clip.IsNull());

    // Writing gives it an empty Clip and binding; the same bytes as writing those explicitly.
    const std::vector<uint8_t> bytes = WriteBlob(constant, allocator);
    // Writing has changed the record in memory as well. The assertion has to stop the test here,
    // because the next line goes through the pointer.
    ASSERT_FALSE(constant.m_Clip.IsNull());
    EXPECT_FALSE(constant.m_Clip->m_Binding.IsNull());
    EXPECT_EQ(bytes.size() % 4, 0u);
    ClipMuscleConstant explicitClip;
    explicitClip.m_Clip.Set(memory::Construct<Clip>(allocator));
    explicitClip.m_Clip->m_Binding.Set(memory::Construct<ValueArrayConstant>(allocator));
    EXPECT_EQ(WriteBlob(explicitClip, allocator), bytes);

    ClipMuscleConstant read;
    const BlobReadResult result = ReadBlob(bytes, read, allocator);
    EXPECT_TRUE(result.streamIntact);
    // Reading has to use up the bytes exactly; a field read with the wrong size or skipped would
    // leave a difference.
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(read.m_StopTime, 1.0f);
    EXPECT_EQ(read.m_IndexArray[133], -1);
    EXPECT_TRUE(read.m_KeepOriginalPositionY);
    ASSERT_NE(read.m_Clip.Get(), nullptr);
    EXPECT_EQ(GetClipCurveCount(read), 0u);
    std::string reason;
    EXPECT_TRUE(CheckClipMuscleConstant(read, reason)) << reason;
}

TEST(ClipMuscleConstant, CurvesShareOneIndexSpace)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* constant = MakeMuscleClip(allocator);
    // The total, 3 + 2 + 4, is the limit for each curve index in the record.
    EXPECT_EQ(GetClipCurveCount(*constant), 9u);
    // Curve 6 is entry 6 - 3 - 2 = 1 of the constants.
    const Clip& clip = *constant->m_Clip;
    const uint64_t curve = 6;
    EXPECT_EQ(
        clip.m_ConstantClip.data[curve - clip.m_StreamedClip.curveCount - clip.m_DenseClip.m_CurveCount],
        11.0f);
    std::string reason;
    EXPECT_TRUE(CheckClipMuscleConstant(*constant, reason)) << reason;

    const std::vector<uint8_t> bytes = WriteBlob(*constant, allocator);
    ClipMuscleConstant read;
    ASSERT_TRUE(ReadBlob(bytes, read, allocator).streamIntact);
    EXPECT_EQ(read.m_IndexArray[muscleclip::kRootT], 6);
    EXPECT_EQ(read.m_Clip->m_DenseClip.m_SampleArray[3], 4.0f);
    EXPECT_EQ(read.m_ValueArrayDelta[3].m_Stop, 2.0f);
    // Writing the copy again compares all the written fields at once, including those not checked
    // one by one above.
    EXPECT_EQ(WriteBlob(read, allocator), bytes);
}

TEST(StreamedClip, AFrameOfTwoKeysTakesFortyEightBytes)
{
    const std::vector<uint32_t> words = EncodeStreamedClipFrames(
        {{0.25f, {{1, {1, 2, 3, 4}}, {0, {5, 6, 7, 8}}}}, {2.0f, {{0, {0, 0, 0, 9}}}}});
    // 8 + 20 x 2 bytes, and the next frame right after it.
    ASSERT_EQ(words.size() * 4, 48u + 28u);
    // Word 1 is the key count and word 2 the curve index of the first key. Keys stay in the order
    // given: curve 1 comes first although curve 0 is in the same frame.
    EXPECT_EQ(words[1], 2u);
    EXPECT_EQ(words[2], 1u);
    float nextTime;
    // The stream holds a float's bits in a word, so the bits are copied rather than the number
    // converted. Word 12 is where the first frame's 2 + 2 x 5 words end.
    std::memcpy(&nextTime, &words[12], 4);
    EXPECT_EQ(nextTime, 2.0f);
    StreamedClipFrameReader reader(words.data(), uint32_t(words.size()));
    float time;
    uint32_t count;
    const StreamedKey* keys;
    ASSERT_TRUE(reader.Next(time, count, keys));
    EXPECT_EQ(time, 0.25f);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(keys[1].coefficients[3], 8.0f);
    // The position counts words, not bytes, and already stands at the next frame.
    EXPECT_EQ(reader.GetPosition(), 12u);
    ASSERT_TRUE(reader.Next(time, count, keys));
    EXPECT_FALSE(reader.Next(time, count, keys));
    // Next returns false both at a proper end and at a cut frame; IsTruncated tells them apart.
    EXPECT_FALSE(reader.IsTruncated());
}

TEST(ClipMuscleConstant, UnsafeIndicesAreRefusedWithAReason)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(ClipMuscleConstant&);
        const char* reason;
    };
    // Dropping 2 of the 26 words removes just the late frame, while dropping 3 also cuts the key
    // of the frame at 0.5, hence two different reasons. Valid curve indices stop one below the
    // count, so 3 of 3 and 9 of 9 are the smallest bad ones. Three dense frames of 2 curves would
    // need 6 samples, not 4.
    const Case cases[] = {
        {"a stream without its late frame",
         [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.dataCount -= 2; },
         "without a frame after the clip's stop"},
        {"a frame that runs past the words",
         [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.dataCount -= 3; }, "runs past the"},
        {"a key naming a curve beyond the streamed count",
         [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.data[2] = 3; }, "names curve 3 of 3"},
        {"frames out of time order",
         [](ClipMuscleConstant& c)
         {
             // Word 0 is the time of the first frame; 5 puts it after the second frame at 0.5.
             const float late = 5.0f;
             std::memcpy(&c.m_Clip->m_StreamedClip.data[0], &late, 4);
         },
         "out of time order"},
        {"a late frame before the stop",
         [](ClipMuscleConstant& c) { c.m_StopTime = std::numeric_limits<float>::infinity(); },
         "without a frame after the clip's stop"},
        {"dense samples that are not frames x curves",
         [](ClipMuscleConstant& c) { c.m_Clip->m_DenseClip.m_FrameCount = 3; }, "hold 4 samples"},
        {"a negative frame count", [](ClipMuscleConstant& c) { c.m_Clip->m_DenseClip.m_FrameCount = -2; },
         "negative frame count"},
        {"a muscle curve index beyond the curves", [](ClipMuscleConstant& c) { c.m_IndexArray[50] = 9; },
         "names curve 9 of 9"},
        {"fewer start and stop values than curves",
         [](ClipMuscleConstant& c) { c.m_ValueArrayDeltaCount = 8; }, "8 start and stop values for 9 curves"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        memory::ChainedAllocator allocator(4096);
        ClipMuscleConstant* constant = MakeMuscleClip(allocator);
        row.damage(*constant);
        std::string reason;
        EXPECT_FALSE(CheckClipMuscleConstant(*constant, reason));
        // Matching part of the reason shows that the intended rule refused the clip, not some
        // other one.
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
}

TEST(ClipMuscleConstant, ReferenceCurveValuesMustSelectAnEntry)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* constant = MakeMuscleClip(allocator);
    const Clip& clip = *constant->m_Clip;
    std::string reason;
    // Streamed curve 1 holds 2, dense curve 3 holds 1 and 3, constant curve 5 holds 10.
    EXPECT_TRUE(CheckClipCurveIndexValues(clip, 1, 3, reason)) << reason;
    // The third argument is the number of entries to choose from, so a value has to be below it: 2
    // fits among 3 entries but not among 2.
    EXPECT_FALSE(CheckClipCurveIndexValues(clip, 1, 2, reason));
    EXPECT_TRUE(CheckClipCurveIndexValues(clip, 3, 4, reason)) << reason;
    // Each sample of a dense curve counts: 1 would fit among 3 entries, but the later sample 3
    // does not.
    EXPECT_FALSE(CheckClipCurveIndexValues(clip, 3, 3, reason));
    EXPECT_TRUE(CheckClipCurveIndexValues(clip, 5, 11, reason)) << reason;
    EXPECT_FALSE(CheckClipCurveIndexValues(clip, 5, 10, reason));
    EXPECT_NE(reason.find("selects entry 10"), std::string::npos) << reason;
}

TEST(ClipMuscleConstant, CountsThatDoNotFitTheStreamStopIt)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* constant = MakeMuscleClip(allocator);
    std::vector<uint8_t> bytes = WriteBlob(*constant, allocator);
    struct Case
    {
        const char* name;
        int32_t count;
    };
    // -1 tests the sign. 0x7FFFFFFF is positive but stands for almost 8 GiB of words, more than a
    // 32-bit byte size can hold.
    for (const Case row : {Case{"a negative count", -1}, Case{"a count beyond the bytes", 0x7FFFFFFF}})
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> damaged = bytes;
        // The streamed word count: the word holding it, followed by frame 0 (time 0, 3 keys).
        size_t offset = 0;
        for (size_t at = 0; at + 4 <= damaged.size(); at += 4)
            if (WordAt(damaged, at) == constant->m_Clip->m_StreamedClip.dataCount &&
                WordAt(damaged, at + 8) == 3u)
            {
                // The match is the count 26, then one word for the time of frame 0, then its key
                // count 3. Checking both numbers makes a chance match with another field less
                // likely.
                offset = at;
                break;
            }
        // 0 doubles as "not found", so the test stops here rather than overwrite the first word.
        ASSERT_NE(offset, 0u);
        std::memcpy(damaged.data() + offset, &row.count, 4);
        ClipMuscleConstant read;
        // The bad count has to show as a stream failure while reading, before the record reaches
        // the index checks.
        EXPECT_FALSE(ReadBlob(damaged, read, allocator).streamIntact);
    }
}
