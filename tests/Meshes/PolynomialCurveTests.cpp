#include "Runtime/Meshes/PolynomialCurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
AnimationCurve MakePolynomialTestCurve(const std::vector<Keyframe>& keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}
} // namespace

TEST(PolynomialCurve, ValidityCountsTheSegmentsNeeded)
{
    std::vector<Keyframe> nine, shifted;
    for (int i = 0; i < 9; ++i)
    {
        nine.push_back(Keyframe(i / 8.0f, (float)i));
        shifted.push_back(Keyframe(0.1f + i * 0.9f / 8.0f, (float)i));
    }
    EXPECT_TRUE(PolynomialCurve::IsValid(MakePolynomialTestCurve(nine)));     // 8 segments
    EXPECT_FALSE(PolynomialCurve::IsValid(MakePolynomialTestCurve(shifted))); // 9 with the leading constant
    PolynomialCurve built;
    EXPECT_FALSE(built.BuildFromCurve(MakePolynomialTestCurve(shifted), 1.0f));

    EXPECT_TRUE(TwoSegmentPolynomialCurve::IsValid(MakePolynomialTestCurve({{0, 1}, {0.5f, 2}, {1, 3}})));
    EXPECT_FALSE(TwoSegmentPolynomialCurve::IsValid(MakePolynomialTestCurve({{0, 1}, {0.9f, 2}})));
    EXPECT_FALSE(
        TwoSegmentPolynomialCurve::IsValid(MakePolynomialTestCurve({{0, 1}, {0.3f, 2}, {0.6f, 2}, {1, 3}})));
}

TEST(PolynomialCurve, SegmentsFollowTheKeys)
{
    TwoSegmentPolynomialCurve two;
    ASSERT_TRUE(two.BuildFromCurve(MakePolynomialTestCurve({{0, 1}, {0.5f, 2}, {1, 3}}), 2.0f));
    EXPECT_EQ(two.split, 0.5f);
    EXPECT_FLOAT_EQ(two.segments[0][3], 2.0f); // d scaled
    EXPECT_FLOAT_EQ(two.segments[1][3], 4.0f);

    PolynomialCurve general;
    ASSERT_TRUE(general.BuildFromCurve(MakePolynomialTestCurve({{0.2f, 5}, {0.8f, 7}}), 1.0f));
    ASSERT_EQ(general.segmentCount, 3);
    EXPECT_FLOAT_EQ(general.segmentEndTimes[0], 0.2f);
    EXPECT_FLOAT_EQ(general.segmentEndTimes[1], 0.8f);
    EXPECT_FLOAT_EQ(general.segmentEndTimes[2], 1.01f);
    EXPECT_EQ(general.segments[0][3], 5.0f); // the constant before the first key
    EXPECT_EQ(general.segments[2][3], 7.0f); // and after the last
}

TEST(PolynomialCurve, IntegratingAConstantGivesTAndHalfTSquared)
{
    AnimationCurve curve;
    TwoSegmentPolynomialCurve two;
    two.BuildConstant(curve, 1.0f);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    TwoSegmentPolynomialCurve integrated = two;
    integrated.Integrate();
    EXPECT_EQ(integrated.segments[0][3], 1.0f);
    TwoSegmentPolynomialCurve doubled = two;
    doubled.DoubleIntegrate();
    EXPECT_EQ(doubled.segments[0][3], 0.5f);

    PolynomialCurve general;
    ASSERT_TRUE(general.BuildFromCurve(curve, 1.0f));
    PolynomialCurve generalIntegrated = general;
    generalIntegrated.Integrate();
    PolynomialCurve generalDoubled = general;
    generalDoubled.DoubleIntegrate();
    for (float t : {0.0f, 0.25f, 0.6f, 1.0f})
    {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(integrated.EvaluateIntegrated(t), t);
        EXPECT_FLOAT_EQ(doubled.EvaluateDoubleIntegrated(t), t * t / 2.0f);
        EXPECT_FLOAT_EQ(generalIntegrated.EvaluateIntegrated(t), t);
        EXPECT_FLOAT_EQ(generalDoubled.EvaluateDoubleIntegrated(t), t * t / 2.0f);
    }
}

TEST(PolynomialCurve, OffsetsCarryTheIntegralAcrossSegments)
{
    // Constant 2 up to 0.5, then rising linearly from 2 to 4.
    const AnimationCurve curve =
        MakePolynomialTestCurve({Keyframe(0, 2, 0, 0), Keyframe(0.5f, 2, 0, 4), Keyframe(1, 4, 4, 0)});
    PolynomialCurve general;
    ASSERT_TRUE(general.BuildFromCurve(curve, 1.0f));
    general.Integrate();
    EXPECT_FLOAT_EQ(general.integralOffsets[1], 1.0f); // 2 x 0.5
    EXPECT_FLOAT_EQ(general.EvaluateIntegrated(0.5f), 1.0f);
    EXPECT_NEAR(general.EvaluateIntegrated(1.0f), 1.0f + 1.5f, 1e-5f); // the linear ramp's area

    TwoSegmentPolynomialCurve two;
    ASSERT_TRUE(two.BuildFromCurve(curve, 1.0f));
    two.Integrate();
    EXPECT_NEAR(two.EvaluateIntegrated(1.0f), 2.5f, 1e-5f);
    TwoSegmentPolynomialCurve doubled;
    ASSERT_TRUE(doubled.BuildFromCurve(curve, 1.0f));
    doubled.DoubleIntegrate();
    EXPECT_FLOAT_EQ(doubled.offset, 1.0f);
    // Up to 0.5: t^2; beyond: 0.25 + (t - 0.5) + the ramp's double integral.
    EXPECT_FLOAT_EQ(doubled.EvaluateDoubleIntegrated(0.5f), 0.25f);
    const float x = 0.5f;
    EXPECT_NEAR(doubled.EvaluateDoubleIntegrated(1.0f), 0.25f + x * 1.0f + x * x + 4.0f * x * x * x / 6.0f,
                1e-5f);
}

TEST(PolynomialCurve, MinimumAndMaximumAlwaysIncludeZero)
{
    // Negative everywhere: the integral only falls.
    const AnimationCurve negative = MakePolynomialTestCurve({{0, -1}, {1, -3}});
    PolynomialCurve general;
    ASSERT_TRUE(general.BuildFromCurve(negative, 1.0f));
    general.Integrate();
    float low, high;
    general.FindMinMaxIntegrated(low, high);
    EXPECT_LT(low, 0.0f);
    EXPECT_EQ(high, 0.0f);

    // A sign change inside a segment: its root is an extreme of the integral.
    const AnimationCurve crossing =
        MakePolynomialTestCurve({Keyframe(0, 1, -2, -2), Keyframe(1, -1, -2, -2)});
    TwoSegmentPolynomialCurve two;
    ASSERT_TRUE(two.BuildFromCurve(crossing, 1.0f));
    two.Integrate();
    two.FindMinMaxIntegrated(low, high);
    EXPECT_NEAR(high, 0.25f, 1e-5f); // the integral of 1 - 2t peaks at t = 0.5
    EXPECT_NEAR(low, 0.0f, 1e-5f);

    TwoSegmentPolynomialCurve doubled;
    ASSERT_TRUE(doubled.BuildFromCurve(crossing, 1.0f));
    doubled.DoubleIntegrate();
    doubled.FindMinMaxDoubleIntegrated(low, high);
    EXPECT_EQ(low, 0.0f);
    EXPECT_NEAR(high, 1.0f / 6.0f, 1e-4f); // t^2/2 - t^3/3 rises to its value at 1
}
