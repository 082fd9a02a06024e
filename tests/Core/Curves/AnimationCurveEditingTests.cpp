/*
 * Checks the editing helpers that work on top of AnimationCurve: smoothing a key's slopes, adding
 * a key with smoothing, and moving a key. Each case builds a small curve, applies a helper and
 * reads the keys back by index, which follows time order, so a key's index can change with its
 * time.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Curves/AnimationCurveEditing.h"

namespace
{
AnimationCurve EditingCurve(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        EXPECT_GE(curve.AddKey(key), 0);
    return curve;
}
} // namespace

TEST(AnimationCurveEditing, SmoothTangentsBlendsTheTwoSegmentSlopesByWeight)
{
    // Slopes 2 into the middle key and -1 out of it.
    const AnimationCurve base = EditingCurve({Keyframe(0, 0), Keyframe(1, 2), Keyframe(3, 0)});
    struct Row
    {
        const char* name;
        int index;
        float weight;
        // The rows fit previous * (1 + weight) / 2 + next * (1 - weight) / 2, so weight 0 gives (2
        // - 1) / 2 = 0.5. The end keys have one segment and ignore the weight.
        float slope;
    } rows[] = {
        {"mean at weight 0", 1, 0.0f, 0.5f},        {"previous at weight 1", 1, 1.0f, 2.0f},
        {"next at weight -1", 1, -1.0f, -1.0f},     {"first key: its segment", 0, 0.7f, 2.0f},
        {"last key: its segment", 2, -0.3f, -1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationCurve curve = base;
        SmoothTangents(curve, row.index, row.weight);
        EXPECT_FLOAT_EQ(curve.GetKey(row.index).inSlope, row.slope);
        EXPECT_FLOAT_EQ(curve.GetKey(row.index).outSlope, row.slope);
    }
}

TEST(AnimationCurveEditing, SmoothTangentsIgnoresSegmentsTooShortToDivideBy)
{
    AnimationCurve curve = EditingCurve({Keyframe(0, 0), Keyframe(1, 2), Keyframe(1.000005f, 9)});
    SmoothTangents(curve, 1, 0.0f);
    // The last segment is 0.000005 long and would give a slope of about 1.4 million; it counts as
    // 0 instead, so the mean with the first slope is (2 + 0) / 2 = 1.
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 1.0f);

    AnimationCurve single = EditingCurve({Keyframe(0, 1, 5, 5)});
    SmoothTangents(single, 0, 0.0f);
    EXPECT_EQ(single.GetKey(0).inSlope, 5.0f);
}

TEST(AnimationCurveEditing, AddKeySmoothSetsTheSlopesOfTheKeyAndItsNeighbours)
{
    AnimationCurve curve;
    EXPECT_EQ(AddKeySmooth(curve, 0, 0), 0);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.0f); // alone: no smoothing
    EXPECT_EQ(AddKeySmooth(curve, 2, 4), 1);
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 2.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, 2.0f);
    EXPECT_EQ(AddKeySmooth(curve, 1, 0), 1);
    EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, 2.0f); // mean of 0 and 4
    // The neighbours are smoothed again after the insert: key 0 drops from 2 to the new segment's
    // 0, and the last key rises from 2 to 4.
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(2).inSlope, 4.0f);

    // A key at a time already taken is refused and the curve stays as it was.
    EXPECT_EQ(AddKeySmooth(curve, 1, 7), -1);
    EXPECT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(1).value, 0.0f);
}

TEST(AnimationCurveEditing, MoveKeyReordersAndNeverLosesTheKey)
{
    const AnimationCurve base = EditingCurve({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    struct Row
    {
        const char* name;
        int index;
        float newTime;
        int newIndex;
        float landedTime;
    } rows[] = {
        {"past the last key", 0, 5.0f, 2, 5.0f},
        {"between two keys", 2, 0.5f, 1, 0.5f},
        {"within a hair of another key keeps its time", 0, 1.000004f, 0, 0.0f},
        {"exactly on the first key keeps its time", 2, 0.0f, 2, 2.0f},
        {"exactly on the last key keeps its time", 0, 2.0f, 0, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AnimationCurve curve = base;
        EXPECT_EQ(MoveKey(curve, row.index, Keyframe(row.newTime, 9)), row.newIndex);
        ASSERT_EQ(curve.GetKeyCount(), 3);
        EXPECT_EQ(curve.GetKey(row.newIndex).time, row.landedTime);
        // The new value is taken even where the new time is refused, so such a move changes the
        // key in place.
        EXPECT_EQ(curve.GetKey(row.newIndex).value, 9.0f);
    }

    AnimationCurve only = EditingCurve({Keyframe(3, 3)});
    EXPECT_EQ(MoveKey(only, 0, Keyframe(-4, 1)), 0);
    EXPECT_EQ(only.GetKey(0).time, -4.0f);
}
