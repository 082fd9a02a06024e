/*
 * Round-trips rotation curves through CompressedAnimationCurve and checks what the packed form
 * keeps and what it loses. One helper builds a curve from a list of key times; the other
 * compresses it, decompresses it into a fresh curve and can hand back the record in between. The
 * tests compare the decoded curve with expected numbers and, for slopes, also look into the packed
 * array. The last test changes a record after compression to see how decompression treats arrays
 * that no longer agree.
 */
#include "Runtime/Core/Curves/QuaternionCurve.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Key i holds (sin a, 0, 0, cos a) with a = 0.3 * i, which has length 1 for every i. Both slopes
// of a key start out equal, and the components of a single key already run from -0.2 to 0.05, so
// the slope range is above 0.
QuaternionCurve MakeRotationTestCurve(const std::vector<float>& times)
{
    QuaternionCurve curve;
    curve.path = "Root/Arm";
    for (size_t i = 0; i < times.size(); ++i)
    {
        const float angle = 0.3f * (float)i;
        KeyframeTpl<Quaternionf> key(times[i], Quaternionf(std::sin(angle), 0, 0, std::cos(angle)));
        key.inSlope = key.outSlope = Quaternionf(0.1f * (float)i, -0.2f, 0, 0.05f);
        curve.curve.m_Curve.push_back(key);
    }
    // The two modes differ, so a decoder that swapped them would be noticed.
    curve.curve.m_PreInfinity = 1;
    curve.curve.m_PostInfinity = 0;
    return curve;
}

QuaternionCurve RoundTripRotationCurve(const QuaternionCurve& curve,
                                       CompressedAnimationCurve* outRecord = nullptr)
{
    CompressedAnimationCurve record;
    record.CompressQuatCurve(curve);
    QuaternionCurve back;
    // An ASSERT cannot be used in a function that returns a value, so a failed decompression is
    // reported here and the caller still gets the curve.
    EXPECT_TRUE(record.DecompressQuatCurve(back));
    if (outRecord != nullptr)
        *outRecord = record;
    return back;
}
} // namespace

TEST(CompressedAnimationCurve, TimesKeepHundredthsTruncated)
{
    struct TimesCase
    {
        const char* name;
        std::vector<float> times;
        std::vector<float> decoded;
    };
    // Times are cut, not rounded: 0.0299 gives 0.02 and 9999.995 gives 9999.99 rather than 10000.
    // A first key below 0 moves the whole clip to start at 0, so from -0.5 the key at 0.25 lands
    // on 0.75.
    const TimesCase cases[] = {
        {"truncated to hundredths", {0.0f, 0.019f, 1.0f}, {0.0f, 0.01f, 1.0f}},
        {"just below the next hundredth", {0.0149f, 0.0299f, 0.999f}, {0.01f, 0.02f, 0.99f}},
        // 0.53f is 0.52999997 (and 1.05f and 2.1f fall short alike): each is its hundredth.
        {"times a float holds just short of a hundredth", {0.53f, 1.05f, 2.1f}, {0.53f, 1.05f, 2.1f}},
        {"long clips", {0.0f, 3600.07f, 9999.99f, 9999.995f}, {0.0f, 3600.07f, 9999.99f, 9999.99f}},
        {"a negative first key shifts every key", {-0.5f, 0.0f, 0.25f}, {0.0f, 0.5f, 0.75f}},
        {"a first key after 0 keeps its time", {0.5f, 2.0f}, {0.5f, 2.0f}},
    };
    for (const TimesCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const QuaternionCurve back = RoundTripRotationCurve(MakeRotationTestCurve(row.times));
        // Stops here on a wrong key count, because the loop below indexes the decoded keys by the
        // expected count.
        ASSERT_EQ((int)back.curve.m_Curve.size(), (int)row.decoded.size());
        for (size_t i = 0; i < row.decoded.size(); ++i)
            EXPECT_FLOAT_EQ(back.curve.m_Curve[i].time, row.decoded[i]);
        EXPECT_EQ(back.path, "Root/Arm");
        EXPECT_EQ(back.curve.m_PreInfinity, 1);
        EXPECT_EQ(back.curve.m_PostInfinity, 0);
    }
}

TEST(CompressedAnimationCurve, OutSlopesAreStoredOnlyWhenAnyDiffers)
{
    QuaternionCurve same = MakeRotationTestCurve({0.0f, 0.5f, 1.0f});
    CompressedAnimationCurve record;
    const QuaternionCurve back = RoundTripRotationCurve(same, &record);
    // Four components for each of 3 keys: 12 items are the in slopes alone, and decoding uses them
    // for the out slopes as well.
    EXPECT_EQ(record.m_Slopes.m_NumItems, 4u * 3);
    EXPECT_EQ(record.m_Slopes.m_BitSize, 6);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(back.curve.m_Curve[k].inSlope, back.curve.m_Curve[k].outSlope);

    QuaternionCurve different = same;
    // One differing component is enough to store all 24. It is also the largest slope, so the
    // range runs from -0.2 to 0.5 and a step is 0.7 / 63, about 0.011.
    different.curve.m_Curve[1].outSlope.w = 0.5f;
    const QuaternionCurve back2 = RoundTripRotationCurve(different, &record);
    EXPECT_EQ(record.m_Slopes.m_NumItems, 8u * 3);
    // Six bits over the range of every stored slope: 64 levels, truncated down.
    const float start = record.m_Slopes.m_Start;
    const float step = record.m_Slopes.m_Range / 63.0f;
    const float stored = back2.curve.m_Curve[1].outSlope.w;
    EXPECT_LE(stored, 0.5f + 1e-6f);
    EXPECT_GT(stored, 0.5f - step - 1e-6f);
    // A decoded slope is the start plus a whole number of steps, so undoing that must land close
    // to an integer.
    const float levels = (stored - start) / step;
    EXPECT_NEAR(levels, std::round(levels), 1e-3f);
}

TEST(CompressedAnimationCurve, EqualSlopesStoreZeroLevelsOverAnEmptyRange)
{
    // A constant or linear curve: every slope alike, so the range is 0 and every level 0.
    QuaternionCurve linear = MakeRotationTestCurve({0.0f, 0.5f, 1.0f});
    for (auto& key : linear.curve.m_Curve)
        key.inSlope = key.outSlope = Quaternionf(0.25f, 0.25f, 0.25f, 0.25f);
    CompressedAnimationCurve record;
    const QuaternionCurve back = RoundTripRotationCurve(linear, &record);
    // With no range the start alone carries the 0.25, which is why the decoded slopes can be
    // compared exactly.
    EXPECT_EQ(record.m_Slopes.m_Range, 0.0f);
    for (uint8_t byte : record.m_Slopes.m_Data)
        EXPECT_EQ(byte, 0u);
    for (const auto& key : back.curve.m_Curve)
        EXPECT_EQ(key.outSlope, Quaternionf(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(CompressedAnimationCurve, ValuesComeBackAsUnitQuaternions)
{
    const QuaternionCurve curve = MakeRotationTestCurve({0.0f, 0.25f, 0.5f, 0.75f});
    const QuaternionCurve back = RoundTripRotationCurve(curve);
    // Components are compared one by one, so the sign has to survive too, although q and -q are
    // the same rotation.
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(back.curve.m_Curve[k].value[c], curve.curve.m_Curve[k].value[c], 0.004f);
}

TEST(CompressedAnimationCurve, EmptyAndDamagedRecordsGiveEmptyCurves)
{
    QuaternionCurve empty;
    empty.path = "Nothing";
    empty.curve.m_PostInfinity = 1;
    // No keys is a valid input: decompression succeeds, and the path and infinity modes still come
    // through.
    const QuaternionCurve back = RoundTripRotationCurve(empty);
    EXPECT_EQ((int)back.curve.m_Curve.size(), 0);
    EXPECT_EQ(back.path, "Nothing");
    EXPECT_EQ(back.curve.m_PostInfinity, 1);

    // Fewer values than times: the missing keys are identity rotations.
    CompressedAnimationCurve record;
    record.CompressQuatCurve(MakeRotationTestCurve({0.0f, 1.0f}));
    // Only the count shrinks while the bytes stay, so the array is still long enough for what it
    // claims and the record decodes.
    record.m_Values.m_NumItems = 1;
    QuaternionCurve partial;
    EXPECT_TRUE(record.DecompressQuatCurve(partial));
    ASSERT_EQ((int)partial.curve.m_Curve.size(), 2);
    EXPECT_EQ(partial.curve.m_Curve[1].value, Quaternionf::identity);

    // One byte is too short even for the single value still claimed; this is refused and the
    // output curve keeps no keys.
    record.m_Values.m_Data.resize(1);
    QuaternionCurve refused;
    EXPECT_FALSE(record.DecompressQuatCurve(refused));
    EXPECT_EQ((int)refused.curve.m_Curve.size(), 0);
}
