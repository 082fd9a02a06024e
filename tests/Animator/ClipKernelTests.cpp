/*
 * Checks the clip kernels on small hand-built clips: mapping state time to clip time, sampling
 * curves through a cache, and deriving root motion and yaw. Sampling goes from a Clip through a
 * ClipMemory, which remembers the last time and stream position, into a ClipOutput, so the order
 * of the sampled times matters: a step back costs a rescan. The root motion tests put the Clip in
 * a ClipMuscleConstant, whose index array says which curve feeds which channel, with -1 for no
 * curve. Clips and their arrays live in a ChainedAllocator declared before them in the test.
 */
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipEvaluation.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Core/Curves/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace kinara;

// Expected values come from tests/Animator/Reference/kinara_kernels_reference.py (double
// precision); the kernels work in float. Tolerances: 1e-6 for sampling, 2e-5 for root motion
// (quaternion products and the yaw's square roots).
namespace
{
// Copies into raw memory without running constructors, which suits the plain words and floats
// passed here. The array belongs to the allocator, so callers do not delete it.
template <class T> T* Copy(memory::Allocator& allocator, const std::vector<T>& values)
{
    T* elements = static_cast<T*>(allocator.Allocate(sizeof(T) * values.size(), alignof(T)));
    std::copy(values.begin(), values.end(), elements);
    return elements;
}

// Three streamed curves (frames at 0, 0.25, 0.5 and the late sentinel), two dense curves of
// three frames at 4 per second from 0.1, two constants.
Clip* MakeClip(memory::Allocator& allocator)
{
    // The curves share one index space in this order: 0 to 2 streamed, 3 and 4 dense, 5 and 6
    // constant.
    Clip* clip = memory::Construct<Clip>(allocator);
    // A key is a curve index and four cubic coefficients, highest power first, applied to the time
    // since the key's own frame. Curve 1 at 0.4 uses the frame at 0.25: 3 - 2 x 0.15 = 2.7.
    const std::vector<uint32_t> words = EncodeStreamedClipFrames({
        {0.0f, {{0, {0, 0, 1, 0}}, {1, {1, 0, 0, 2}}, {2, {0, 0.5f, 0, -1}}}},
        {0.25f, {{1, {0, 0, -2, 3}}}},
        {0.5f, {{0, {0, 3, 0, 0.5f}}, {2, {0, 0, 0, 4}}}},
        {std::numeric_limits<float>::infinity(), {}},
    });
    clip->m_StreamedClip.data.Set(Copy(allocator, words));
    clip->m_StreamedClip.dataCount = uint32_t(words.size());
    clip->m_StreamedClip.curveCount = 3;
    DenseClip& dense = clip->m_DenseClip;
    dense.m_FrameCount = 3;
    dense.m_CurveCount = 2;
    dense.m_SampleRate = 4.0f;
    dense.m_BeginTime = 0.1f;
    // Samples are stored frame by frame, so frame f of curve c is entry 2f + c, and the count has
    // to be 3 frames x 2 curves = 6.
    dense.m_SampleArray.Set(Copy(allocator, std::vector<float>{1, 10, 2, 20, 4, 40}));
    dense.m_SampleArrayCount = 6;
    clip->m_ConstantClip.data.Set(Copy(allocator, std::vector<float>{7, 8}));
    clip->m_ConstantClip.dataCount = 2;
    return clip;
}
} // namespace

TEST(ClipSampling, ClipTime)
{
    struct Case
    {
        // The state time counts clip lengths; cycle is an offset in the same unit that is added
        // before looping or clamping.
        float state, start, stop, cycle;
        bool loop, reverse;
        float normalized, loops, seconds;
    };
    // Looping keeps the fraction: 2.25 + 0.5 = 2.75 gives 0.75 after 2 loops, and 1 + 0.75 x (3 -
    // 1) = 2.5 seconds. Without looping, 1.7 + 0.5 = 2.2 is clamped to 1 but still reports 2
    // loops. Reverse mirrors the normalized time last, so 0.25 becomes 0.75. The loop count is cut
    // towards zero: -0.3 gives 0, where rounding down would give -1.
    const Case cases[] = {
        {1.7, 0, 2, 0.5, false, false, 1, 2, 2},        {1.7, 0, 2, 0.5, false, true, 0, 2, 0},
        {2.25, 1, 3, 0.5, true, false, 0.75, 2, 2.5},   {1, 0, 1, 0, true, false, 0, 1, 0},
        {0.25, 0.5, 1.5, 0, true, true, 0.75, 0, 1.25}, {-0.3, 0, 1, 0, false, false, 0, -0, 0},
        {0.4, 0, 4, 0.25, true, false, 0.65, 0, 2.6},
    };
    for (const Case& c : cases)
    {
        // No row expects -1, so an output that the function failed to write would show up.
        float normalized = -1.0f, loops = -1.0f;
        const float seconds =
            ComputeClipTime(c.state, c.start, c.stop, c.cycle, c.loop, c.reverse, normalized, loops);
        EXPECT_NEAR(normalized, c.normalized, 1e-6f) << c.state;
        EXPECT_EQ(loops, c.loops) << c.state;
        EXPECT_NEAR(seconds, c.seconds, 1e-6f) << c.state;
    }
}

TEST(ClipSampling, StreamedDenseAndConstantCurves)
{
    memory::ChainedAllocator allocator(4096);
    const Clip* clip = MakeClip(allocator);
    ClipMemory* memory = CreateClipMemory(*clip, uint32_t(GetClipCurveCount(*clip)), allocator);
    ASSERT_EQ(memory->m_StreamedCount, 3u);
    EXPECT_EQ(memory->m_ConstantCount, 2u);
    // Minus infinity lies before any sample time, so the first sample counts as a move forward and
    // not as a rescan.
    EXPECT_EQ(memory->m_CachedTime, -std::numeric_limits<float>::infinity());
    ClipOutput* output = CreateClipOutput(7, allocator);

    // Forward, back once, forward: one rescan.
    const struct
    {
        float time;
        float values[3];
    } streamed[] = {
        {0, {0, 2, -1}},      {0.4, {0.4, 2.7, -0.92}}, {0.2, {0.2, 2.008, -0.98}},
        {0.5, {0.5, 2.5, 4}}, {0.9, {0.98, 1.7, 4}},
    };
    for (const auto& c : streamed)
    {
        // One memory serves the whole sequence, so a row also depends on the rows before it. The
        // step from 0.4 to 0.2 has to bring back the keys of frame 0, which the frame at 0.25 had
        // replaced for curve 1: 0.2 cubed + 2 = 2.008.
        SampleClip(*clip, c.time, *memory, *output);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(output->m_Values[i], c.values[i], 1e-6f) << c.time << " curve " << i;
        // Constants follow the 3 streamed and 2 dense curves, and have to be written whatever the
        // time is.
        EXPECT_EQ(output->m_Values[5], 7.0f);
        EXPECT_EQ(output->m_Values[6], 8.0f);
    }
    EXPECT_EQ(memory->m_Rescans, 1u);
    // The same time again changes nothing; a single curve reads through the same cache.
    const uint32_t position = memory->m_Position;
    SampleClip(*clip, 0.9f, *memory, *output);
    EXPECT_EQ(memory->m_Position, position);
    EXPECT_NEAR(SampleClipCurve(*clip, 0.9f, *memory, 1), 1.7f, 1e-6f);
    EXPECT_EQ(memory->m_Rescans, 1u);
    // Curve 6 is constant 6 - 3 - 2 = 1. Curve 7 is one past the last and reads as 0 rather than
    // some neighbouring value.
    EXPECT_EQ(SampleClipCurve(*clip, 0.9f, *memory, 6), 8.0f);
    EXPECT_EQ(SampleClipCurve(*clip, 0.9f, *memory, 7), 0.0f);

    // A time becomes the frame position (time - 0.1) x 4, so 0.225 is position 0.5, halfway
    // between the first two frames. The ends differ: past the last frame the value is held at 4
    // and 40, but before the first frame the line is extended. Time 0 is position -0.4, giving 1 -
    // 0.4 x (2 - 1) = 0.6.
    const struct
    {
        float time;
        float values[2];
    } dense[] = {{0.1, {1, 10}},     {0.35, {2, 20}}, {0.6, {4, 40}},
                 {0.225, {1.5, 15}}, {2, {4, 40}},    {0, {0.6, 6}}};
    for (const auto& c : dense)
    {
        SampleClip(*clip, c.time, *memory, *output);
        EXPECT_NEAR(output->m_Values[3], c.values[0], 1e-5f) << c.time;
        EXPECT_NEAR(output->m_Values[4], c.values[1], 1e-5f) << c.time;
        // The single-curve path has to agree with the full sample; curve 4 is the second dense
        // curve.
        EXPECT_NEAR(SampleClipCurve(*clip, c.time, *memory, 4), c.values[1], 1e-5f) << c.time;
    }
    // A time far past the clip does not overflow the frame index.
    EXPECT_EQ(SampleDenseCurve(clip->m_DenseClip, 0, 3.0e38f), 4.0f);
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}

TEST(ClipSampling, HermiteCurvesEncodeToTheSameValues)
{
    // Smooth keys, a stepped segment, a curve that starts late and one of a single key; the
    // stream gives what the curves themselves give at every time.
    const float inf = std::numeric_limits<float>::infinity();
    // A key lists time, value, incoming slope and outgoing slope. An infinite outgoing slope makes
    // the segment a step: the second curve stays at 2 until 0.4 and then jumps to 3.
    const std::vector<std::vector<Keyframe>> curves = {
        {{0.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 1.0f, -2.0f, 0.5f}, {1.0f, -0.5f, 0.0f, 0.0f}},
        {{0.0f, 2.0f, 0.0f, inf}, {0.4f, 3.0f, 0.0f, 4.0f}, {0.9f, 1.0f, 1.0f, 1.0f}},
        {{0.3f, 5.0f, 0.0f, 0.0f}, {0.8f, 6.0f, 3.0f, 0.0f}},
        {{0.0f, 7.0f, 0.0f, 0.0f}},
    };
    const std::vector<StreamedFrame> frames = BuildStreamedClipFrames(curves, 0.0f);
    ASSERT_EQ(frames.size(), 8u); // 0, 0.3, 0.4, 0.5, 0.8, 0.9, 1, and the late one
    // The first frame has a key for all four curves, even the one whose own first key is at 0.3,
    // so no curve is without a value at time 0.
    EXPECT_EQ(frames.front().keys.size(), 4u);
    EXPECT_TRUE(frames.back().keys.empty());
    EXPECT_GT(frames.back().time, 1e30f);

    memory::ChainedAllocator allocator(4096);
    Clip* clip = memory::Construct<Clip>(allocator);
    const std::vector<uint32_t> words = EncodeStreamedClipFrames(frames);
    clip->m_StreamedClip.data.Set(Copy(allocator, words));
    clip->m_StreamedClip.dataCount = uint32_t(words.size());
    clip->m_StreamedClip.curveCount = uint32_t(curves.size());
    std::string reason;
    // The second argument is the stop time; the stream has to hold a frame later than that.
    EXPECT_TRUE(CheckStreamedClip(clip->m_StreamedClip, 1.0f, reason)) << reason;
    ClipMemory* memory = CreateClipMemory(*clip, 4, allocator);
    ClipOutput* output = CreateClipOutput(4, allocator);
    for (uint32_t c = 0; c < curves.size(); ++c)
    {
        AnimationCurve curve;
        for (const Keyframe& key : curves[c])
            curve.AddKey(key);
        // The times run from 0 to 1.2, so they also cover the stretch after the last keys. The
        // memory is shared between the curves, so starting the next curve at 0 also steps the
        // cache back from 1.2.
        for (int step = 0; step <= 24; ++step)
        {
            // Dividing two exact integers rounds to the nearest float, so 8 / 20 is the same float
            // as the 0.4f key, and the jump is tested exactly on its key.
            const float time = float(step) / 20.0f;
            SampleClip(*clip, time, *memory, *output);
            EXPECT_NEAR(output->m_Values[c], curve.Evaluate(time), 1e-5f) << "curve " << c << " at " << time;
        }
    }
}

TEST(ClipSampling, DamagedStreamStopsAtItsEnd)
{
    memory::ChainedAllocator allocator(4096);
    // The first frame takes 2 + 3 x 5 = 17 words: time, key count, then five words for each key.
    // Its first curve index is therefore word 2.
    Clip* clip = MakeClip(allocator);
    // Cut into the second frame's key, and name a curve past the cache in the first.
    clip->m_StreamedClip.dataCount = 2 + 15 + 4;
    clip->m_StreamedClip.data[2] = 9;
    // Room for 7 curves, so the index 9 written above is out of range for this cache.
    ClipMemory* memory = CreateClipMemory(*clip, 7, allocator);
    ClipOutput* output = CreateClipOutput(7, allocator);
    SampleClip(*clip, 0.9f, *memory, *output);
    // The position stays at 17, the end of the first frame. The second frame needs 2 + 5 = 7 words
    // and only 4 are left, so none of it is applied.
    EXPECT_EQ(memory->m_Position, 17u);
    // The key with the bad index is dropped, so curve 0 stays at 0, while the frame's later keys
    // still take effect. Curve 1 goes on along its first cubic to 2.729; the cut frame would have
    // given 1.7.
    EXPECT_EQ(output->m_Values[0], 0.0f);
    EXPECT_EQ(output->m_Values[1], 2.0f + 0.9f * 0.9f * 0.9f);
}

namespace
{
// Motion curves as seven dense curves of 11 frames at 10 per second over [0, 1]: a walk that
// turns a quarter about the vertical while tilted 0.2 about x.
const std::vector<float> kMotionFrames = {
    0,
    0.100000001,
    0,
    0.099833414,
    0,
    0,
    0.995004177,
    0.200000003,
    0.104999997,
    0.00999999978,
    0.0995256603,
    0.0780671239,
    -0.00783283915,
    0.991936922,
    0.400000006,
    0.109999999,
    0.0399999991,
    0.0986042991,
    0.15565294,
    -0.0156173874,
    0.982753992,
    0.600000024,
    0.115000002,
    0.0900000036,
    0.0970750079,
    0.232279107,
    -0.0233056489,
    0.967512131,
    0.800000012,
    0.119999997,
    0.159999996,
    0.0949472189,
    0.307473183,
    -0.0308502223,
    0.946305215,
    1,
    0.125,
    0.25,
    0.0922340527,
    0.380771607,
    -0.0382045954,
    0.919263959,
    1.20000005,
    0.129999995,
    0.360000014,
    0.0889522284,
    0.451722443,
    -0.045323424,
    0.886555195,
    1.39999998,
    0.135000005,
    0.49000001,
    0.0851219818,
    0.519888222,
    -0.0521628186,
    0.848380506,
    1.60000002,
    0.140000001,
    0.639999986,
    0.0807669312,
    0.584848762,
    -0.0586806089,
    0.804975271,
    1.79999995,
    0.144999996,
    0.810000002,
    0.0759139284,
    0.646203518,
    -0.0648366213,
    0.756607115,
    2,
    0.150000006,
    1,
    0.0705928877,
    0.703574181,
    -0.0705928877,
    0.703574181,
};

// Binds curve k to motion channel k: translation x, y, z, then rotation x, y, z, w. That is also
// the order within a row of kMotionFrames, whose 11 x 7 = 77 values have to match the frame and
// curve counts. The start and stop times keep their defaults of 0 and 1.
ClipMuscleConstant* MakeMotionClip(memory::Allocator& allocator)
{
    ClipMuscleConstant* constant = memory::Construct<ClipMuscleConstant>(allocator);
    Clip* clip = memory::Construct<Clip>(allocator);
    clip->m_DenseClip.m_FrameCount = 11;
    clip->m_DenseClip.m_CurveCount = 7;
    clip->m_DenseClip.m_SampleRate = 10.0f;
    clip->m_DenseClip.m_SampleArray.Set(Copy(allocator, kMotionFrames));
    clip->m_DenseClip.m_SampleArrayCount = uint32_t(kMotionFrames.size());
    constant->m_Clip.Set(clip);
    for (int k = 0; k < 7; ++k)
        constant->m_IndexArray[k] = k;
    // These repeat the first and last rows of kMotionFrames, so a change to the table has to be
    // made here too.
    constant->m_MotionStartX.t = float4(0, 0.100000001f, 0, 0);
    constant->m_MotionStartX.q = float4(0.0998334128f, 0, 0, 0.995004166f);
    constant->m_MotionStopX.t = float4(2, 0.150000006f, 1, 0);
    constant->m_MotionStopX.q = float4(0.0705928889f, 0.703574192f, -0.0705928889f, 0.703574192f);
    return constant;
}

// Compares as many lanes as there are expected values; a list of three leaves the w of a
// translation unchecked.
void ExpectNear(const float4& actual, const std::vector<float>& expected, float tolerance, const char* what)
{
    int i = 0;
    for (float value : expected)
    {
        EXPECT_NEAR(actual[i], value, tolerance) << what << " lane " << i;
        ++i;
    }
}
} // namespace

TEST(ClipEvaluation, GenericRootMotion)
{
    struct Case
    {
        const char* name;
        std::function<void(ClipMuscleConstant&, ClipMotionInput&)> set;
        float time, previous;
        // Expected translation and rotation of the delta since the previous time, of the motion at
        // the current time, and of the start and stop transforms.
        std::vector<float> dt, dq, mt, mq, st, sq, et, eq;
    };
    // With m_LoopTime set, a jump of more than half the clip is taken as a wrap.
    const auto loop = [](ClipMuscleConstant& c, ClipMotionInput&) { c.m_LoopTime = true; };
    // The delta is measured in the previous heading. In the first row the walk moves (0.2, 0.005,
    // 0.05) while the heading at 0.2 is 18 degrees, so x is 0.2 cos 18 - 0.05 sin 18 = 0.1748.
    // From 0.9 to 0.1 the delta joins 0.9 to 1 and 0 to 0.1, a turn of 18 degrees, not -72. From
    // 0.45 to 0.9 is under half the clip and stays a plain difference. Reverse reads at 1 - time,
    // so 0.2 to 0.25 runs from 0.8 to 0.75 and turns by -4.5 degrees.
    const Case cases[] = {
        {"loop",
         loop,
         0.3f,
         0.2f,
         {0.174760469, 0.00500000268, 0.109356234},
         {0, 0.0784590918, 0, 0.996917334},
         {0.600000024, 0.0150000006, 0.0900000036},
         {0, 0.233445359, 0, 0.972369921},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0.707106781, 0, 0.707106781}},
        {"loop wrap forward",
         loop,
         0.1f,
         0.9f,
         {0.0427281356, 0.0100000054, 0.205850253},
         {0, 0.156434464, 0, 0.987688341},
         {0.200000003, 0.00499999523, 0.00999999978},
         {0, 0.0784590908, 0, 0.996917334},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0.707106781, 0, 0.707106781}},
        {"loop wrap backward",
         loop,
         0.9f,
         0.1f,
         {0.0229743543, -0.0100000054, -0.208978944},
         {0, -0.156434464, 0, 0.987688341},
         {1.79999995, 0.0449999943, 0.810000002},
         {0, 0.649448045, 0, 0.760405968},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0.707106781, 0, 0.707106781}},
        {"loop no wrap",
         loop,
         0.9f,
         0.45f,
         {0.291449271, 0.0224999972, 1.04454882},
         {0, 0.346117059, 0, 0.938191335},
         {1.79999995, 0.0449999943, 0.810000002},
         {0, 0.649448045, 0, 0.760405968},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0.707106781, 0, 0.707106781}},
        {"offset 90 level",
         [](ClipMuscleConstant& c, ClipMotionInput&)
         {
             // The offset adds to the yaw, 54 + 90 = 144 degrees at 0.6, and turns the delta with
             // it, but leaves x and z of the motion alone. With m_KeepOriginalPositionY cleared
             // the start height 0.1 is not subtracted, so the start is at 0.1 + 0.5 = 0.6.
             c.m_OrientationOffsetY = 90;
             c.m_Level = 0.5f;
             c.m_KeepOriginalPositionY = false;
         },
         0.6f,
         0.5f,
         {-0.219203147, 0.00499999523, 0.0636396307},
         {0, 0.0784590963, 0, 0.996917334},
         {1.20000005, 0.629999995, 0.360000014},
         {0, 0.951056519, 0, 0.309016987},
         {0, 0.600000001, 0},
         {0, 0.707106781, 0, 0.707106781},
         {2, 0.650000006, 1},
         {0, 1, 0, 1.11022302e-16}},
        {"keep original",
         [](ClipMuscleConstant& c, ClipMotionInput&)
         {
             // The clip starts at x = z = 0 without yaw, so the start transform matches the loop
             // row in x, z and rotation. The level alone lifts it to 0.5; the height flag keeps
             // its default of true.
             c.m_KeepOriginalOrientation = c.m_KeepOriginalPositionXZ = true;
             c.m_Level = 0.5f;
         },
         0.6f,
         0.5f,
         {0.0636396307, 0.00499999523, 0.219203147},
         {0, 0.0784590963, 0, 0.996917334},
         {1.20000005, 0.529999994, 0.360000014},
         {0, 0.453990507, 0, 0.891006521},
         {0, 0.5, 0},
         {0, 0, 0, 1},
         {2, 0.550000004, 1},
         {0, 0.707106781, 0, 0.707106781}},
        {"loop blend",
         [](ClipMuscleConstant& c, ClipMotionInput&)
         { c.m_LoopBlendOrientation = c.m_LoopBlendPositionY = c.m_LoopBlendPositionXZ = true; },
         0.6f,
         0.5f,
         {0, 0, 0},
         {0, 0, 0, 1},
         {1.20000005, 0.0299999937, 0.360000014},
         {0, 0, 0, 1},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0, 0, 1}},
        {"still",
         loop,
         0.4f,
         0.4f,
         {0, 0, 0},
         {0, 0, 0, 1},
         {0.800000012, 0.0199999958, 0.159999996},
         {0, 0.309016976, 0, 0.951056522},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0.707106781, 0, 0.707106781}},
        {"reverse",
         [](ClipMuscleConstant&, ClipMotionInput& i) { i.m_Reverse = true; },
         0.25f,
         0.2f,
         {0.0404275192, -0.00249999762, -0.118281946},
         {0, -0.0392598216, 0, 0.999229036},
         {1.5, 0.0375000015, 0.564999998},
         {0, 0.555570223, 0, 0.831469619},
         {0, 0, 0},
         {0, 0, 0, 1},
         {2, 0.0500000045, 1},
         {0, 0.707106781, 0, 0.707106781}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new allocator and constant for each row, so that what one row sets cannot reach the
        // next.
        memory::ChainedAllocator allocator(4096);
        ClipMuscleConstant* constant = MakeMotionClip(allocator);
        ClipMotionInput input;
        input.m_Time = c.time;
        input.m_PreviousTime = c.previous;
        // Runs after the times are filled in and before the memory is created, so a row can
        // override either the clip's settings or the input.
        c.set(*constant, input);
        ClipMemory* memory = CreateClipMemory(*constant->m_Clip, 7, allocator);
        MotionOutput output;
        EvaluateGenericRootMotion(*constant, input, output, *memory);
        ExpectNear(output.m_DX.t, c.dt, 2e-5f, "dx.t");
        ExpectNear(output.m_DX.q, c.dq, 2e-5f, "dx.q");
        EXPECT_EQ(output.m_DX.s, float4(1, 1, 1, 1));
        // A quaternion and its negative are the same rotation. The lane-by-lane comparison needs
        // one fixed sign, and w > 0 settles it.
        EXPECT_GT(output.m_DX.q.w, 0.0f);
        ExpectNear(output.m_MotionX.t, c.mt, 2e-5f, "motion.t");
        ExpectNear(output.m_MotionX.q, c.mq, 2e-5f, "motion.q");
        ExpectNear(output.m_MotionStartX.t, c.st, 2e-5f, "start.t");
        ExpectNear(output.m_MotionStartX.q, c.sq, 2e-5f, "start.q");
        ExpectNear(output.m_MotionStopX.t, c.et, 2e-5f, "stop.t");
        ExpectNear(output.m_MotionStopX.q, c.eq, 2e-5f, "stop.q");
    }
}

TEST(ClipEvaluation, TransformsFromSomeCurves)
{
    memory::ChainedAllocator allocator(4096);
    ClipMuscleConstant* constant = MakeMotionClip(allocator);
    ClipMemory* memory = CreateClipMemory(*constant->m_Clip, 7, allocator);
    EXPECT_TRUE(ClipHasMotionCurves(*constant));

    // Without "MotionT.x": identity delta and motion; start and stop untouched.
    constant->m_IndexArray[0] = -1;
    MotionOutput output;
    // The nines are a marker: they survive only if the evaluation leaves the start transform
    // alone.
    output.m_MotionStartX.t = float4(9, 9, 9, 0);
    ClipMotionInput input;
    input.m_Time = 0.6f;
    input.m_PreviousTime = 0.5f;
    EvaluateGenericRootMotion(*constant, input, output, *memory);
    EXPECT_EQ(output.m_DX, xform());
    EXPECT_EQ(output.m_MotionX, xform());
    EXPECT_EQ(output.m_MotionStartX.t, float4(9, 9, 9, 0));

    // Without rotation curves the rotation is the identity; translation read as given.
    for (int k = 3; k < 7; ++k)
        constant->m_IndexArray[k] = -1;
    // This reads the raw curves. Height 0.125 at time 0.5 still contains the start height of 0.1,
    // which the root motion evaluation takes off. Channel x has no curve since the step above and
    // reads 0.
    const xform motion = GetClipMotionX(*constant, *memory, 0.5f);
    EXPECT_EQ(motion.q, float4(0, 0, 0, 1));
    EXPECT_EQ(motion.t.x, 0.0f);
    EXPECT_NEAR(motion.t.y, 0.125f, 1e-6f);
    for (int k = 0; k < 7; ++k)
        constant->m_IndexArray[k] = -1;
    EXPECT_FALSE(ClipHasMotionCurves(*constant));

    // Root and goals read their own curves: root T.y is curve 1, the right foot's Q.w curve 6.
    constant->m_IndexArray[7 + 1] = 1;
    // Channels come in groups of seven: 0 to 6 motion, 7 to 13 root, then seven for each goal from
    // 14 on. Goal 1 starts at 21, so its Q.w is channel 27.
    constant->m_IndexArray[14 + 7 + 6] = 6;
    EXPECT_NEAR(GetClipRootX(*constant, *memory, 1.0f).t.y, 0.15f, 1e-6f);
    // With w as its only curve the goal still gets a unit rotation, not the raw sample (0, 0, 0,
    // 0.7036).
    EXPECT_EQ(GetClipGoalX(*constant, *memory, 1.0f, 1).q, float4(0, 0, 0, 1));
    // The previous transforms are read at the previous time, so 1.0 gives the last row's height of
    // 0.15.
    input.m_PreviousTime = 1.0f;
    EvaluatePreviousHumanTransforms(*constant, input, output, *memory);
    EXPECT_NEAR(output.m_PrevRootX.t.y, 0.15f, 1e-6f);
    // No channel of the left foot has a curve, so it comes out as the identity.
    EXPECT_EQ(output.m_PrevLeftFootX, xform());
}

TEST(ClipEvaluation, YawStaysFiniteWhenFlipped)
{
    // A pure turn about the vertical is its own yaw.
    const float4 turn(0, std::sin(0.4f), 0, std::cos(0.4f));
    const float4 yaw = YawOf(turn);
    EXPECT_NEAR(yaw.y, turn.y, 1e-6f);
    EXPECT_NEAR(yaw.w, turn.w, 1e-6f);
    // Up turned straight down (half a turn about x or z, with or without a yaw): finite, unit.
    const float4 flips[] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {std::cos(0.4f), 0, std::sin(0.4f), 0}};
    // In these rotations y and w are both 0, so scaling (0, y, 0, w) to unit length would divide 0
    // by 0. No particular heading is expected, just a unit turn about the vertical.
    for (const float4& q : flips)
    {
        const float4 y = YawOf(q);
        EXPECT_TRUE(std::isfinite(y.y) && std::isfinite(y.w));
        EXPECT_NEAR(y.y * y.y + y.w * y.w, 1.0f, 1e-6f);
        EXPECT_EQ(y.x, 0.0f);
        EXPECT_EQ(y.z, 0.0f);
    }
    const float4 offset = OrientationOffsetRotation(90.0f);
    // A turn of 90 degrees has a half angle of 45, whose sine and cosine are both the square root
    // of 0.5.
    EXPECT_NEAR(offset.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(offset.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(OrientationOffsetRotation(0.0f), float4(0, 0, 0, 1));
}
