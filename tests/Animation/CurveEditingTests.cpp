/*
 * Checks the curve editing functions on small curves whose results can be followed by hand. The
 * first tests work on keys in place: smoothing, adding, moving and interpolating. The next two
 * merge scalar curves into a vector curve and align the signs of quaternion keys, and the last two
 * cut a time range out of a whole clip and out of one curve. Every test builds its own curves, so
 * they share no state and can run in any order.
 */
#include "Runtime/Animation/CropClip.h"
#include "Runtime/Core/Curves/AnimationCurveEditing.h"
#include "tests/Animation/ClipTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// The expected numbers come from tests/Animation/Reference/animation_reference.py.

TEST(CurveEditing, SmoothingBlendsTheTwoSegmentsByWeight)
{
    // The segments around key 1 have slopes 2 (0 to 2 in one second) and 0.5 (2 to 3 in two).
    // Weight 0 gives their mean, 1.25; 1 takes the first alone and -1 the second. Weight 0.5 gives
    // 0.75 * 2 + 0.25 * 0.5 = 1.625.
    const std::pair<float, float> cases[] = {{0.0f, 1.25f}, {1.0f, 2.0f}, {-1.0f, 0.5f}, {0.5f, 1.625f}};
    for (const auto& [weight, slope] : cases)
    {
        SCOPED_TRACE(weight);
        // Built anew for each weight, so no slope is left over from the round before.
        AnimationCurve curve = MakeFloatCurve({{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 3.0f}});
        SmoothTangents(curve, 1, weight);
        EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, slope);
        EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, slope);
        // The ends take their one segment's slope.
        SmoothTangents(curve, 0, weight);
        SmoothTangents(curve, 2, weight);
        EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 2.0f);
        EXPECT_FLOAT_EQ(curve.GetKey(2).inSlope, 0.5f);
    }
    // A lone key has no segment to take a slope from and stays flat.
    AnimationCurve single = MakeFloatCurve({{0.0f, 4.0f}});
    SmoothTangents(single, 0, 0.0f);
    EXPECT_EQ(single.GetKey(0).outSlope, 0.0f);
}

TEST(CurveEditing, AddingAKeySmoothsItAndItsNeighbours)
{
    AnimationCurve curve;
    EXPECT_EQ(AddKeySmooth(curve, 1.0f, 2.0f), 0);
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0f);
    // The return value is the index of the new key in time order, so this earlier key gets 0 and
    // pushes the first one to 1.
    EXPECT_EQ(AddKeySmooth(curve, 0.0f, 0.0f), 0);
    EXPECT_EQ(AddKeySmooth(curve, 3.0f, 3.0f), 2);
    // The key at time 1 was flat when it was added alone. Its slope is now the even mean of 2 and
    // 0.5, which shows that adding a neighbour smooths it again.
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 1.25f);
    // The time is taken: -1 is returned and the old key keeps its value of 2.
    EXPECT_EQ(AddKeySmooth(curve, 1.0f, 9.0f), -1);
    EXPECT_EQ(curve.GetKey(1).value, 2.0f);
}

TEST(CurveEditing, MovingAKeyOntoAnotherKeepsItsTime)
{
    struct Case
    {
        const char* name;
        float to;
        int index;
        float time;
    };
    const Case cases[] = {
        {"a free time", 1.5f, 1, 1.5f},
        {"within 0.00001 of another key", 2.000005f, 1, 1.0f},
        // Inserting there fails: the key stays where it was rather than being lost.
        {"exactly on the first key", 0.0f, 1, 1.0f},
        {"past the last key", 5.0f, 3, 5.0f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        AnimationCurve curve = MakeFloatCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}});
        // The new value is taken over even where the new time is not. Moving to 5 passes the keys
        // at 2 and 3, so the index becomes 3.
        EXPECT_EQ(MoveKey(curve, 1, Keyframe(row.to, 7.0f)), row.index);
        EXPECT_EQ(curve.GetKeyCount(), 4);
        EXPECT_EQ(curve.GetKey(row.index).time, row.time);
        EXPECT_EQ(curve.GetKey(row.index).value, 7.0f);
    }
}

TEST(CurveEditing, InterpolatedKeysFollowTheHermiteSegment)
{
    // At time 1, halfway, the slopes 2 and -1 are scaled by the length 2 to 4 and -2. The value is
    // 0.5 * 1 + 0.125 * 4 + 0.5 * 3 + 0.125 * 2 = 2.75.
    const Keyframe a(0.0f, 1.0f, 0.0f, 2.0f);
    const Keyframe b(2.0f, 3.0f, -1.0f, 0.0f);
    struct Case
    {
        float time;
        float value;
        float slope;
    };
    // The last two times lie outside the segment. They give the value of the nearer end with slope
    // 0, not a continuation of the cubic.
    const Case cases[] = {
        {0.5f, 1.96875f, 1.8125f}, {1.0f, 2.75f, 1.25f}, {1.5f, 3.15625f, 0.3125f},
        {-1.0f, 1.0f, 0.0f},       {2.5f, 3.0f, 0.0f},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.time);
        const Keyframe key = InterpolateKeyframe(a, b, row.time);
        // The key keeps the requested time even when its value was clamped to an end.
        EXPECT_EQ(key.time, row.time);
        EXPECT_NEAR(key.value, row.value, 1e-6f);
        EXPECT_NEAR(key.inSlope, row.slope, 1e-6f);
        EXPECT_EQ(key.inSlope, key.outSlope);
    }
    // A stepped segment holds its first value with an infinite slope; a tiny one a large slope.
    const Keyframe stepped(0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity());
    const Keyframe steppedKey = InterpolateKeyframe(stepped, b, 1.0f);
    EXPECT_EQ(steppedKey.value, 1.0f);
    EXPECT_EQ(steppedKey.outSlope, std::numeric_limits<float>::infinity());
    // Past the segment's end too.
    const Keyframe steppedPast = InterpolateKeyframe(stepped, b, 2.5f);
    EXPECT_EQ(steppedPast.value, 1.0f);
    EXPECT_EQ(steppedPast.inSlope, std::numeric_limits<float>::infinity());
    // The plain quotient of this segment would be 1 / 1e-7, or ten million; the key gets the
    // finite slope 5729578.
    const Keyframe tiny = InterpolateKeyframe(Keyframe(0.0f, 0.0f), Keyframe(1e-7f, 1.0f), 0.5e-7f);
    EXPECT_EQ(tiny.inSlope, 5729578.0f);
}

TEST(CurveEditing, MergingComponentsGivesTheUnionOfKeyTimes)
{
    const AnimationCurve x = []
    {
        AnimationCurve c;
        c.AddKey(Keyframe(0.0f, 0.0f, 1.0f, 1.0f));
        c.AddKey(Keyframe(1.0f, 1.0f, 1.0f, 1.0f));
        // Only x sets a wrap mode, so the check near the end also shows that merging y and z
        // leaves it alone.
        c.SetPreInfinity(2);
        return c;
    }();
    const AnimationCurve y = MakeFloatCurve({{0.5f, 2.0f}, {2.0f, 2.0f}});
    const AnimationCurve z = MakeFloatCurve({{1.5f, 5.0f}});
    AnimationCurveVec3 curve;
    SetCurveComponent(x, 0, curve);
    SetCurveComponent(y, 1, curve);
    SetCurveComponent(z, 2, curve);
    // The order of merging shows at 1.5. Merging y adds a key at 2 where x is held at 1 with slope
    // 0. Then z needs x halfway between time 1 (value 1, slope 1) and that key: 0.5 + 0.125 + 0.5
    // = 1.125.
    const std::pair<float, Vector3f> expected[] = {{0.0f, {0.0f, 2.0f, 5.0f}},
                                                   {0.5f, {0.5f, 2.0f, 5.0f}},
                                                   {1.0f, {1.0f, 2.0f, 5.0f}},
                                                   {1.5f, {1.125f, 2.0f, 5.0f}},
                                                   {2.0f, {1.0f, 2.0f, 5.0f}}};
    ASSERT_EQ(curve.GetKeyCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(curve.GetKey(i).time, expected[i].first);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(curve.GetKey(i).value[c], expected[i].second[c], 1e-6f);
    }
    // Component 0 brought its wrap modes.
    EXPECT_EQ(curve.m_PreInfinity, AnimationCurveVec3::kRepeat);
    // A key within 0.000002 of an existing one adds none.
    SetCurveComponent(MakeFloatCurve({{0.5000015f, 9.0f}, {3.0f, 9.0f}}), 2, curve);
    // The key at 0.5000015 gives its value to the existing key at 0.5, so only the one at 3 is
    // new: five keys become six.
    EXPECT_EQ(curve.GetKeyCount(), 6);
    EXPECT_EQ(curve.GetKey(1).value.z, 9.0f);
}

TEST(CurveEditing, QuaternionCurvesBecomeSignContinuous)
{
    AnimationCurveQuat curve;
    const float h = std::sqrt(0.5f);
    // The first key faces away from the last, so it turns; then each follows the one before.
    curve.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1)));
    // Its product with the turned first key is h, which is positive, so it stays. The third key
    // then gives -h against this one and is turned, and the fourth agrees with the turned third.
    curve.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(0, 0, -h, -h)));
    curve.AddKey(KeyframeTpl<Quaternionf>(2.0f, Quaternionf(0, 0, 1, 0)));
    curve.AddKey(KeyframeTpl<Quaternionf>(4.0f, Quaternionf(0, 0, -h, -h)));
    EnsureQuaternionContinuity(curve);
    const Quaternionf expected[] = {{0, 0, 0, -1}, {0, 0, -h, -h}, {0, 0, -1, 0}, {0, 0, -h, -h}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(curve.GetKey(i).value, expected[i]);
    }
    // Tangents from the neighbours: the ends their one segment, inner keys the mean.
    EXPECT_NEAR(curve.GetKey(0).outSlope.z, -h, 1e-6f);
    // Slopes are taken after the signs are settled: w runs from -1 to -h in one second, which
    // gives 1 - h.
    EXPECT_NEAR(curve.GetKey(0).outSlope.w, 1.0f - h, 1e-6f);
    EXPECT_NEAR(curve.GetKey(1).inSlope.z, 0.5f * (-h + (h - 1.0f)), 1e-6f);
    // The last segment is two seconds long, from 2 to 4, hence the division by 2.
    EXPECT_NEAR(curve.GetKey(3).inSlope.z, (1.0f - h) / 2.0f, 1e-6f);
    EXPECT_EQ(curve.GetKey(2).inSlope, curve.GetKey(2).outSlope);
}

TEST(CurveEditing, CroppingAClipToFramesWithALoopFrame)
{
    TestClip source = MakeTestClip("Walk");
    source->SetSampleRate(30.0f);
    AnimationCurve x;
    for (int frame = 0; frame <= 30; frame += 5)
    {
        const float f = float(frame) / 10.0f;
        x.AddKey(Keyframe(float(frame) / 30.0f, f * f, 0.6f * f, 0.6f * f));
    }
    // Given by attribute name, this curve must end up among the clip's position curves, while
    // "m_Intensity" stays a float curve.
    source->SetCurve("Arm", 4, 0, "m_LocalPosition.x", &x);
    source->SetCurve("Arm", 108, 0, "m_Intensity", &x);
    // A curve outside the range is dropped.
    const AnimationCurve early = MakeFloatCurve({{0.0f, 1.0f}, {0.2f, 1.0f}});
    // It ends at 0.2 s, which is frame 6, before the range starts at frame 10.
    source->SetCurve("Early", 108, 0, "m_Range", &early);

    // Frames 10, 15 and 20 hold 1, 2.25 and 4. Their times count from frame 10, so frame 15
    // becomes 5 / 30.
    const float expected[][2] = {{0.0f, 1.0f}, {0.166666657f, 2.25f}, {0.333333343f, 4.0f}};
    for (bool loop : {false, true})
    {
        SCOPED_TRACE(loop ? "with a loop frame" : "without");
        TestClip cropped = MakeTestClip("Walk - part");
        // The later end is passed first, and the result must still run forward from frame 10 to
        // frame 20.
        CropClip(*source, *cropped, 20.0f / 30.0f, 10.0f / 30.0f, loop);
        ASSERT_EQ(cropped->GetPositionCurves().size(), 1u);
        ASSERT_EQ(cropped->GetFloatCurves().size(), 1u);
        EXPECT_EQ(cropped->GetFloatCurves()[0].attribute, "m_Intensity");
        EXPECT_EQ(cropped->GetFloatCurves()[0].classID, 108);
        const AnimationCurveVec3& curve = cropped->GetPositionCurves()[0].curve;
        ASSERT_EQ(curve.GetKeyCount(), loop ? 4 : 3);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(curve.GetKey(i).time, expected[i][0], 1e-6f);
            EXPECT_NEAR(curve.GetKey(i).value.x, expected[i][1], 1e-6f);
        }
        EXPECT_EQ(curve.m_PreInfinity, AnimationCurveVec3::kClamp);
        EXPECT_EQ(curve.m_PostInfinity, AnimationCurveVec3::kClamp);
        if (loop)
        {
            // The loop frame lies one frame after the last key, at 11 / 30, and repeats the first
            // value so that the clip closes on itself.
            EXPECT_NEAR(curve.GetKey(3).time, 0.366666675f, 1e-6f);
            EXPECT_EQ(curve.GetKey(3).value.x, curve.GetKey(0).value.x);
            // Both ends smoothed across the loop: the first key's incoming segment is the last
            // one, shifted by the loop's length.
            const float previous = (1.0f - 4.0f) / (0.366666675f - 0.333333343f);
            // With these numbers the incoming slope is -3 * 30 = -90 and the outgoing one 7.5, so
            // the smoothed slope is -41.25.
            const float next = (2.25f - 1.0f) / 0.166666657f;
            EXPECT_NEAR(curve.GetKey(0).outSlope.x, 0.5f * (previous + next), 1e-3f);
        }
        EXPECT_FLOAT_EQ(cropped->GetRange().second, loop ? 0.366666675f : 0.333333343f);
    }
}

TEST(CurveEditing, CroppingOneCurve)
{
    const AnimationCurve curve = MakeFloatCurve({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    AnimationCurve out;
    // Three refusals: a range past the last key, a range that is too short, and a curve with a
    // single key.
    EXPECT_FALSE(CropCurve(curve, 5.0f, 6.0f, out));
    EXPECT_FALSE(CropCurve(curve, 1.0f, 1.0005f, out));
    EXPECT_FALSE(CropCurve(MakeFloatCurve({{0.0f, 1.0f}}), 0.0f, 1.0f, out));
    // The ends away from keys are interpolated; times count from the requested start.
    ASSERT_TRUE(CropCurve(curve, 0.5f, 1.5f, out));
    ASSERT_EQ(out.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(out.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(out.GetKey(0).value, 0.5f);
    EXPECT_FLOAT_EQ(out.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(out.GetKey(2).value, 0.5f);
    // A requested start before the keys is clamped, the times still count from it.
    ASSERT_TRUE(CropCurve(curve, -1.0f, 1.0f, out));
    // The first key was at 0, one second after the requested start of -1, so it now sits at 1. No
    // key is made up for the empty second before it.
    EXPECT_FLOAT_EQ(out.GetKey(0).time, 1.0f);
    EXPECT_EQ(out.GetKeyCount(), 2);
}
