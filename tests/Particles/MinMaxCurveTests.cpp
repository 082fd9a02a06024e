/*
 * Checks how a curve of values is evaluated from a time and a blend factor, in its constant,
 * two-scalar, one-curve and two-curve states. Curves are built key by key, then read either from
 * the keys or from the polynomial caches that BuildCurves fills, and both ways must agree. The
 * scalar multiplies every result, so the expected numbers are key values times the scalar. The
 * value ranges, the integrated ranges and the cubic solver are checked against results worked out
 * by hand.
 */
#include "Runtime/Core/Math/SolveCubic.h"
#include "Runtime/Particles/MinMaxCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace
{
AnimationCurve MakeCurve(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    for (const auto& [time, value] : keys)
        curve.m_Curve.push_back(Keyframe(time, value));
    // The keys were written straight into the array, past the curve's own bookkeeping, so its
    // cache has to be dropped by hand.
    curve.InvalidateCache();
    return curve;
}

// Keys evenly from first to last time, value = time.
AnimationCurve EvenCurve(int keys, float first, float last)
{
    AnimationCurve curve;
    for (int i = 0; i < keys; ++i)
    {
        // Dividing by keys - 1 puts the last key exactly on last, and needs at least two keys.
        // Nine keys from 0 to 1 are 0.125 apart.
        const float t = first + (last - first) * float(i) / float(keys - 1);
        curve.m_Curve.push_back(Keyframe(t, t));
    }
    curve.InvalidateCache();
    return curve;
}
} // namespace

TEST(MinMaxCurve, TheDefaultIsTheConstantOne)
{
    MinMaxCurve curve;
    for (float t : {0.0f, 0.3f, 1.0f})
        for (float r : {0.0f, 0.5f, 1.0f})
            EXPECT_EQ(curve.Evaluate(t, r), 1.0f);
    float low, high;
    curve.GetScalarRange(low, high);
    EXPECT_EQ(low, 1.0f);
    EXPECT_EQ(high, 1.0f);
}

TEST(MinMaxCurve, TwoScalarsBlendTheFirstKeysWhateverTheTime)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurveTwoScalars;
    curve.scalar = 0.5f;
    // Only the first keys, 2 and 4, may count; 7 and 9 are there to show up if the time were used.
    curve.minCurve = MakeCurve({{0, 2}, {1, 7}});
    curve.maxCurve = MakeCurve({{0, 4}, {1, 9}});
    curve.BuildCurves();
    // The result is 0.5 * (2 + r * (4 - 2)), so r = 0.5 gives 1.5.
    const struct
    {
        float r, expected;
    } rows[] = {{0.0f, 1.0f}, {1.0f, 2.0f}, {0.5f, 1.5f}};
    for (const auto& row : rows)
        for (float t : {0.0f, 0.7f})
            EXPECT_FLOAT_EQ(curve.Evaluate(t, row.r), row.expected) << "r " << row.r << " t " << t;

    // A curve without keys reads 0 (a damaged file must not read past an empty key array).
    curve.minCurve.m_Curve.clear();
    curve.maxCurve.m_Curve.clear();
    curve.minCurve.InvalidateCache();
    curve.maxCurve.InvalidateCache();
    EXPECT_EQ(curve.Evaluate(0.5f, 0.5f), 0.0f);
}

TEST(MinMaxCurve, CurvesOutsideTheTwoSegmentFormFallBackOnTheKeys)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurveCurve;
    curve.scalar = 2.0f;
    // The last key is more than 0.0001 from time 1.
    curve.maxCurve = MakeCurve({{0, 0}, {0.99f, 1}});
    // A refusal is no error: Evaluate goes on with the keys, and still applies the scalar.
    EXPECT_FALSE(curve.BuildCurves());
    EXPECT_FALSE(curve.polynomialValid);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f, 1.0f), 2.0f) << "clamped after the last key";

    // Within the form the caches (with the scalar folded in) give the same values.
    curve.maxCurve = MakeCurve({{0, 0}, {1, 1}});
    EXPECT_TRUE(curve.BuildCurves());
    // The copy has the same keys, but with the flag off it evaluates them directly, giving a
    // reference for the cached path.
    MinMaxCurve keys = curve;
    keys.polynomialValid = false;
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(t, 0.3f), keys.Evaluate(t, 0.3f), 1e-5f) << t;

    // Two curves blend by r.
    curve.minMaxState = kMinMaxCurveTwoCurves;
    curve.minCurve = MakeCurve({{0, 1}, {1, 1}});
    // Built again because the state and the min curve have changed since the caches were filled.
    curve.BuildCurves();
    // Both curves reach 1 * 2 at time 1, so the blend is 2. At time 0 the max curve is 0 and only
    // the min curve's share is left, 0.75 * 2 = 1.5.
    EXPECT_NEAR(curve.Evaluate(1.0f, 0.25f), 0.75f * 2.0f + 0.25f * 2.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.0f, 0.25f), 0.75f * 2.0f, 1e-5f);
}

// Eight segments are the most allowed. Eight keys make only seven, but starting at 0.1 and ending
// at 0.9 they leave a stretch at each end, which makes nine.
TEST(MinMaxCurve, PolynomialCompatibilityCountsSegments)
{
    const struct
    {
        const char* name;
        AnimationCurve curve;
        bool compatible;
    } rows[] = {
        {"four keys", EvenCurve(4, 0.0f, 1.0f), true},
        {"nine keys, eight segments", EvenCurve(9, 0.0f, 1.0f), true},
        {"ten keys", EvenCurve(10, 0.0f, 1.0f), false},
        {"eight keys from 0.1 to 0.9", EvenCurve(8, 0.1f, 0.9f), false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        MinMaxCurve curve;
        curve.minMaxState = kMinMaxCurveCurve;
        curve.maxCurve = row.curve;
        EXPECT_EQ(curve.IsPolynomialCompatible(), row.compatible);
        // The min curve counts only in the two-value modes.
        curve.minCurve = EvenCurve(12, 0.0f, 1.0f);
        EXPECT_EQ(curve.IsPolynomialCompatible(), row.compatible);
        curve.minMaxState = kMinMaxCurveTwoCurves;
        EXPECT_FALSE(curve.IsPolynomialCompatible());
    }
}

TEST(MinMaxCurve, ScalarRangeCoversTheCurvesAndTheirBulges)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurveTwoScalars;
    curve.scalar = 2.0f;
    curve.minCurve = MakeCurve({{0, 0.5f}, {1, 0.5f}});
    curve.maxCurve = MakeCurve({{0, 1.5f}, {1, 1.5f}});
    float low, high;
    curve.GetScalarRange(low, high);
    // The scalar is included: 0.5 * 2 and 1.5 * 2.
    EXPECT_FLOAT_EQ(low, 1.0f);
    EXPECT_FLOAT_EQ(high, 3.0f);

    // A key with a slope bulges the segment above both end values.
    curve.minMaxState = kMinMaxCurveCurve;
    curve.scalar = 1.0f;
    curve.maxCurve.m_Curve.clear();
    // The slopes are 4 at the start and -4 at the end. The curve 4t(1 - t) has these ends and
    // slopes and peaks at 1 halfway, where a range taken from the keys alone would be 0 to 0.
    curve.maxCurve.m_Curve.push_back(Keyframe(0.0f, 0.0f, 4.0f, 4.0f));
    curve.maxCurve.m_Curve.push_back(Keyframe(1.0f, 0.0f, -4.0f, -4.0f));
    curve.maxCurve.InvalidateCache();
    curve.GetScalarRange(low, high);
    EXPECT_FLOAT_EQ(low, 0.0f);
    EXPECT_NEAR(high, curve.maxCurve.Evaluate(0.5f), 1e-4f);
    EXPECT_GT(high, 0.5f);
}

TEST(MinMaxCurve, IntegratedRangeOfAConstantIsItsRamp)
{
    MinMaxCurve curve = MakeScalarMinMaxCurve(3.0f);
    curve.minMaxState = kMinMaxCurveCurve;
    curve.BuildCurves();
    float low, high;
    curve.GetIntegratedRange(low, high);
    // The integral of 3 from 0 to t is 3t, running from 0 to 3; integrated again it is 1.5t^2,
    // which ends at 1.5.
    EXPECT_NEAR(low, 0.0f, 1e-5f);
    EXPECT_NEAR(high, 3.0f, 1e-5f);
    curve.GetDoubleIntegratedRange(low, high);
    EXPECT_NEAR(high, 1.5f, 1e-4f);
}

TEST(MinMaxCurve, SolveCubicCases)
{
    // The coefficients go from the cube down to the constant, and the return value says how many
    // entries of roots are filled. Leading zeros lower the degree: x^2 - 4, then 2x - 6. The roots
    // come in no promised order, hence the sorting.
    float roots[3];
    EXPECT_EQ(SolveCubic(0, 0, 0, 5, roots), 0) << "no unknown left";
    ASSERT_EQ(SolveCubic(0, 1, 0, -4, roots), 2);
    EXPECT_FLOAT_EQ(std::min(roots[0], roots[1]), -2.0f);
    EXPECT_FLOAT_EQ(std::max(roots[0], roots[1]), 2.0f);
    ASSERT_EQ(SolveCubic(0, 0, 2, -6, roots), 1);
    EXPECT_FLOAT_EQ(roots[0], 3.0f);
    // (x - 1)(x - 2)(x - 3)
    ASSERT_EQ(SolveCubic(1, -6, 11, -6, roots), 3);
    std::sort(roots, roots + 3);
    EXPECT_NEAR(roots[0], 1.0f, 1e-4f);
    EXPECT_NEAR(roots[1], 2.0f, 1e-4f);
    EXPECT_NEAR(roots[2], 3.0f, 1e-4f);
    // Repeated roots, where a cube root of zero would be divided by: x^3 and (x - 1)^2 (x + 2).
    ASSERT_EQ(SolveCubic(1, 0, 0, 0, roots), 1);
    EXPECT_EQ(roots[0], 0.0f);
    const int repeated = SolveCubic(1, 0, -3, 2, roots);
    // The double root at 1 may be reported once or twice, so only the count's lower bound and the
    // two outer roots are checked.
    ASSERT_GE(repeated, 2);
    std::sort(roots, roots + repeated);
    EXPECT_NEAR(roots[0], -2.0f, 1e-4f);
    EXPECT_NEAR(roots[repeated - 1], 1.0f, 1e-4f);
}
