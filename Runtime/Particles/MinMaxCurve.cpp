/*
 * Builds the polynomial caches of a particle parameter curve, evaluates it from its keys when
 * those caches cannot serve, and finds the ranges of its values and integrals. BuildCurves folds
 * the scalar into both caches, so it must run again after a change to the curves, the scalar or
 * the mode. The integral ranges work on copies of the caches when they are valid and otherwise on
 * larger polynomials built for that call.
 */
#include "Runtime/Particles/MinMaxCurve.h"

#include "Runtime/Core/Math/SolveCubic.h"

#include <algorithm>
#include <limits>

namespace
{
void SetTwoKeys(AnimationCurve& curve, float value)
{
    curve.m_Curve.clear();
    curve.m_Curve.push_back(Keyframe(0.0f, value));
    curve.m_Curve.push_back(Keyframe(1.0f, value));
    // The keys were written directly into m_Curve, so a cached segment could still describe the
    // old ones.
    curve.InvalidateCache();
}

float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void Widen(float value, float& low, float& high)
{
    low = std::min(low, value);
    high = std::max(high, value);
}

// The values a key curve takes over its keys: the first key, then per segment its interior
// extremes and its end value. A curve without keys takes 0.
void WidenByCurve(const AnimationCurve& curve, float scale, float& low, float& high)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
    {
        Widen(0.0f, low, high);
        return;
    }
    Widen(curve.GetKey(0).value * scale, low, high);
    // The ends of a segment do not bound a cubic that bulges between them, so the zeros of its
    // derivative are tried too. With coefficients 0, -4, 4, 0 and length 1 both ends are 0, but
    // the derivative -8x + 4 is zero at x = 0.5, where the value is 1.
    for (int k = 0; k + 1 < keys; ++k)
    {
        AnimationCurve::Cache cache;
        curve.ComputeSegment(cache, k, k + 1, 0.0f);
        const float* c = cache.coeff; // c3, c2, c1, c0 of x = t - key time
        const float length = curve.GetKey(k + 1).time - curve.GetKey(k).time;
        float roots[3];
        const int count = SolveCubic(0.0f, 3.0f * c[0], 2.0f * c[1], c[2], roots);
        // Roots outside the segment belong to no value of the curve, and those at its ends are
        // covered by the key values.
        for (int r = 0; r < count; ++r)
            if (roots[r] > 0.0f && roots[r] < length)
            {
                const float x = roots[r];
                Widen((((c[0] * x + c[1]) * x + c[2]) * x + c[3]) * scale, low, high);
            }
        Widen(curve.GetKey(k + 1).value * scale, low, high);
    }
}

void CombineRanges(float aMin, float aMax, float bMin, float bMax, float& outMin, float& outMax)
{
    outMin = std::min(aMin, bMin);
    outMax = std::max(aMax, bMax);
}
} // namespace

MinMaxCurve::MinMaxCurve()
{
    SetTwoKeys(maxCurve, 1.0f);
    SetTwoKeys(minCurve, 0.0f);
    // Both caches take maxCurve because the default mode does not use minCurve. polynomialValid
    // stays false, so the curve modes evaluate the keys until BuildCurves has run.
    polynomialMax.BuildFromCurve(maxCurve, 1.0f);
    polynomialMin.BuildFromCurve(maxCurve, 1.0f);
}

MinMaxCurve MakeScalarMinMaxCurve(float value)
{
    MinMaxCurve curve;
    curve.scalar = value;
    // Must follow the scalar: the caches hold it, and the integral ranges read them even in Scalar
    // mode.
    curve.BuildCurves();
    return curve;
}

float MinMaxCurve::GetMinScalar() const
{
    return scalar * FirstKeyValue(minCurve);
}

float MinMaxCurve::GetMaxScalar() const
{
    return scalar * FirstKeyValue(maxCurve);
}

float MinMaxCurve::EvaluateTwoScalars(float r) const
{
    // With scalar 2, first keys 0.5 and 1 and r = 0.25, this is 0.75 * 1 + 0.25 * 2 = 1.25.
    return (1.0f - r) * GetMinScalar() + r * GetMaxScalar();
}

float MinMaxCurve::EvaluateKeyCurves(float t, float r) const
{
    const float m = maxCurve.Evaluate(t) * scalar;
    // TwoScalars also returns here, with maxCurve alone. In TwoCurves, values 3 and 1 with scalar
    // 2 and r = 0.25 give 0.25 * 6 + 0.75 * 2 = 3.
    if (minMaxState != kMinMaxCurveTwoCurves)
        return m;
    return r * m + (1.0f - r) * minCurve.Evaluate(t) * scalar;
}

bool MinMaxCurve::BuildCurves()
{
    bool valid = polynomialMax.BuildFromCurve(maxCurve, scalar);
    // Once the first build fails the second is skipped, as one flag covers both caches and neither
    // is then read by Evaluate.
    if (valid)
        valid = polynomialMin.BuildFromCurve(UsesMinCurve() ? minCurve : maxCurve, scalar);
    polynomialValid = valid;
    return valid;
}

bool MinMaxCurve::IsPolynomialCompatible() const
{
    if (!PolynomialCurve::IsValid(maxCurve))
        return false;
    return !UsesMinCurve() || PolynomialCurve::IsValid(minCurve);
}

bool MinMaxCurve::BuildPolynomialCurves(PolynomialCurve& outMax, PolynomialCurve& outMin) const
{
    // Both are built before the results are combined, so a failure of the first does not skip the
    // second.
    const bool maxBuilt = outMax.BuildFromCurve(maxCurve, scalar);
    const bool minBuilt = outMin.BuildFromCurve(UsesMinCurve() ? minCurve : maxCurve, scalar);
    return maxBuilt && minBuilt;
}

void MinMaxCurve::GetScalarRange(float& outMin, float& outMax) const
{
    // Inverted infinities let the first value set both ends. WidenByCurve adds at least one value,
    // even for a curve without keys, so they do not remain.
    outMin = std::numeric_limits<float>::infinity();
    outMax = -std::numeric_limits<float>::infinity();
    WidenByCurve(maxCurve, scalar, outMin, outMax);
    if (UsesMinCurve())
        WidenByCurve(minCurve, scalar, outMin, outMax);
}

void MinMaxCurve::GetIntegratedRange(float& outMin, float& outMax) const
{
    float aMin = 0.0f, aMax = 0.0f, bMin = 0.0f, bMax = 0.0f;
    if (polynomialValid)
    {
        // Integrate changes a curve in place, so it gets copies; the members must keep the plain
        // values that evaluation reads.
        TwoSegmentPolynomialCurve a = polynomialMax, b = polynomialMin;
        a.Integrate();
        b.Integrate();
        a.FindMinMaxIntegrated(aMin, aMax);
        b.FindMinMaxIntegrated(bMin, bMax);
    }
    else
    {
        PolynomialCurve a, b;
        // When a curve does not fit, the four bounds keep their zeros and the range comes out as 0
        // to 0.
        if (BuildPolynomialCurves(a, b))
        {
            a.Integrate();
            b.Integrate();
            a.FindMinMaxIntegrated(aMin, aMax);
            b.FindMinMaxIntegrated(bMin, bMax);
        }
    }
    // With one curve in use both pairs are equal and this changes nothing; with two, 0 to 2 and -1
    // to 1 give -1 to 2.
    CombineRanges(aMin, aMax, bMin, bMax, outMin, outMax);
}

void MinMaxCurve::GetDoubleIntegratedRange(float& outMin, float& outMax) const
{
    float aMin = 0.0f, aMax = 0.0f, bMin = 0.0f, bMax = 0.0f;
    if (polynomialValid)
    {
        // Copies again, for DoubleIntegrate also works in place.
        TwoSegmentPolynomialCurve a = polynomialMax, b = polynomialMin;
        a.DoubleIntegrate();
        b.DoubleIntegrate();
        a.FindMinMaxDoubleIntegrated(aMin, aMax);
        b.FindMinMaxDoubleIntegrated(bMin, bMax);
    }
    else
    {
        PolynomialCurve a, b;
        if (BuildPolynomialCurves(a, b))
        {
            a.DoubleIntegrate();
            b.DoubleIntegrate();
            a.FindMinMaxDoubleIntegrated(aMin, aMax);
            b.FindMinMaxDoubleIntegrated(bMin, bMax);
        }
    }
    CombineRanges(aMin, aMax, bMin, bMax, outMin, outMax);
}
