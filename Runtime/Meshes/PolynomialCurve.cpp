/*
 * Turns animation curves into cubic segments and evaluates their first or second integral in
 * closed form. A record is built from a curve, converted in place by either Integrate or
 * DoubleIntegrate, once, and then read by the matching evaluate and min/max methods. The
 * conversion overwrites the coefficients, so another one needs a new build. Both record types
 * share the helpers here and differ in how they find a segment and carry the integral across its
 * start.
 */
#include "Runtime/Meshes/PolynomialCurve.h"

#include "Runtime/Core/Math/SolveCubic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Key lhs + 1 must exist. The curve fills a local cache with the segment's cubic, of which only
// the four coefficients are kept.
void HermiteSegment(const AnimationCurve& curve, int lhs, float out[4])
{
    AnimationCurve::Cache cache;
    curve.ComputeSegment(cache, lhs, lhs + 1, 0.0f);
    for (int i = 0; i < 4; ++i)
        out[i] = cache.coeff[i];
}

// The integral over [0, L] of a x^3 + b x^2 + c x + d.
float IntegratePolynomialSegment(const float s[4], float length)
{
    // Needs the coefficients before they are integrated. For 2x + 1, that is (0, 0, 2, 1), and
    // length 0.5 it gives 0.5 * (1 + 0.5 * 1) = 0.75.
    return length * (s[3] + length * (s[2] / 2.0f + length * (s[1] / 3.0f + length * s[0] / 4.0f)));
}

// Divides by the new powers and leaves the extra factor x to HornerIntegrated; d stays as it is,
// since its integral is d x.
void IntegrateCoefficients(float s[4])
{
    s[0] /= 4.0f;
    s[1] /= 3.0f;
    s[2] /= 2.0f;
}

// Two integrations turn x^3 into x^5 / 20 and a constant into x^2 / 2. HornerIntegrated supplies
// one of the two extra factors x, the calling method multiplies by the other.
void DoubleIntegrateCoefficients(float s[4])
{
    s[0] /= 20.0f;
    s[1] /= 12.0f;
    s[2] /= 6.0f;
    s[3] /= 2.0f;
}

// x (d + x (c + x (b + x a))) over already integrated coefficients.
float HornerIntegrated(const float s[4], float x)
{
    return x * (s[3] + x * (s[2] + x * (s[1] + x * s[0])));
}

void Widen(float value, float& low, float& high)
{
    low = std::min(low, value);
    high = std::max(high, value);
}

// The roots of the integral's derivative (the unintegrated cubic 4a', 3b', 2c', d') of an
// integrated segment, within [start, end), widen the range by the integral there.
template <class Evaluate>
void WidenBySegmentExtremes(const float s[4], float start, float end, Evaluate&& evaluate, float& low,
                            float& high)
{
    float roots[3];
    // Roots count from the segment's start: a root of 0.1 in a segment starting at 0.5 is
    // evaluated at 0.6.
    const int count = SolveCubic(4.0f * s[0], 3.0f * s[1], 2.0f * s[2], s[3], roots);
    for (int r = 0; r < count; ++r)
        if (start <= start + roots[r] && start + roots[r] < end)
            Widen(evaluate(start + roots[r]), low, high);
    // A segment without an inner root has its extremes at its ends. The start needs no call: it is
    // the previous segment's end, or time 0, where the callers' range already holds 0.
    Widen(evaluate(end), low, high);
}
} // namespace

// ---- Two segments --------------------------------------------------------------------------------

bool TwoSegmentPolynomialCurve::IsValid(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys > 3)
        return false;
    // A single key passes at any time, as it only yields a constant.
    if (keys >= 2)
        return std::fabs(curve.GetKey(0).time) <= 0.0001f &&
               std::fabs(curve.GetKey(keys - 1).time - 1.0f) <= 0.0001f;
    return true;
}

bool TwoSegmentPolynomialCurve::BuildFromCurve(const AnimationCurve& curve, float scale)
{
    if (!IsValid(curve))
        return false;
    std::memset(segments, 0, sizeof(segments));
    // With fewer than three keys the split stays at 1, so for times up to 1 only the first segment
    // counts.
    split = 1.0f;
    offset = 0.0f;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        // This path returns before the scaling loop, so it applies the scale itself.
        segments[0][3] = segments[1][3] = scale * curve.GetKey(0).value;
        return true;
    }
    HermiteSegment(curve, 0, segments[0]);
    if (keys == 3)
    {
        HermiteSegment(curve, 1, segments[1]);
        split = curve.GetKey(1).time;
    }
    else
        std::memcpy(segments[1], segments[0], sizeof(segments[0]));
    for (auto& segment : segments)
        for (float& c : segment)
            c *= scale;
    return true;
}

void TwoSegmentPolynomialCurve::BuildConstant(AnimationCurve& curve, float value)
{
    curve.m_Curve.clear();
    curve.m_Curve.push_back(AnimationCurve::KeyType(0.0f, value));
    curve.m_Curve.push_back(AnimationCurve::KeyType(1.0f, value));
    // The keys were written straight into m_Curve, so data cached for the old ones has to go
    // before the curve is read again.
    curve.InvalidateCache();
    BuildFromCurve(curve, 1.0f);
}

void TwoSegmentPolynomialCurve::Integrate()
{
    for (auto& segment : segments)
        IntegrateCoefficients(segment);
}

void TwoSegmentPolynomialCurve::DoubleIntegrate()
{
    // Has to come before the division below, as it needs the coefficients still undivided.
    offset = IntegratePolynomialSegment(segments[0], split);
    for (auto& segment : segments)
        DoubleIntegrateCoefficients(segment);
}

float TwoSegmentPolynomialCurve::EvaluateIntegrated(float t) const
{
    // The time is shared out: with split 0.4 and t = 0.7 the first segment covers its full 0.4 and
    // the second 0.3.
    const float x0 = std::min(t, split);
    const float x1 = std::max(t - split, 0.0f);
    return HornerIntegrated(segments[0], x0) + HornerIntegrated(segments[1], x1);
}

float TwoSegmentPolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    const float x0 = std::min(t, split);
    const float x1 = std::max(t - split, 0.0f);
    // Past the split the first integral continues from offset, which adds x1 * offset. For a
    // constant 2 split at 0.5, t = 1 gives 0.25 + 0.5 + 0.25 = 1.
    return x0 * HornerIntegrated(segments[0], x0) + x1 * offset + x1 * HornerIntegrated(segments[1], x1);
}

void TwoSegmentPolynomialCurve::FindMinMaxIntegrated(float& outMin, float& outMax) const
{
    outMin = outMax = 0.0f;
    auto evaluate = [this](float t) { return EvaluateIntegrated(t); };
    WidenBySegmentExtremes(segments[0], 0.0f, split, evaluate, outMin, outMax);
    WidenBySegmentExtremes(segments[1], split, 1.0f, evaluate, outMin, outMax);
}

void TwoSegmentPolynomialCurve::FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const
{
    outMin = outMax = 0.0f;
    float t = 0.0f;
    // The slope of a double integral is a quartic, which SolveCubic cannot solve. The range comes
    // from 20 samples 0.05 apart, so a peak between two samples is only approximated.
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        Widen(EvaluateDoubleIntegrated(t), outMin, outMax);
    }
}

// ---- Up to eight segments ------------------------------------------------------------------------

bool PolynomialCurve::IsValid(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    // Eight keys from 0.1 to 0.9 need 7 + 1 + 1 = 9 segments and are refused; nine keys from 0 to
    // 1 need 8 and pass.
    const int needed =
        (keys - 1) + (curve.GetKey(0).time != 0.0f ? 1 : 0) + (curve.GetKey(keys - 1).time != 1.0f ? 1 : 0);
    return needed <= kMaxSegments;
}

bool PolynomialCurve::BuildFromCurve(const AnimationCurve& curve, float scale)
{
    if (!IsValid(curve))
        return false;
    // Clearing the whole record zeroes the offsets too, and leaves a, b and c at 0 in the constant
    // segments, which only set d.
    std::memset(this, 0, sizeof(*this));
    segmentCount = 1;
    segmentEndTimes[0] = 1.01f;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        segments[0][3] = scale * curve.GetKey(0).value;
        return true;
    }
    int count = 0;
    // Keys at 0.2 and 1 give a constant segment up to 0.2, then the cubic.
    if (curve.GetKey(0).time != 0.0f)
    {
        segments[count][3] = curve.GetKey(0).value;
        segmentEndTimes[count++] = curve.GetKey(0).time;
    }
    for (int k = 0; k + 1 < keys; ++k)
    {
        HermiteSegment(curve, k, segments[count]);
        segmentEndTimes[count++] = curve.GetKey(k + 1).time;
    }
    if (curve.GetKey(keys - 1).time != 1.0f)
    {
        segments[count][3] = curve.GetKey(keys - 1).value;
        segmentEndTimes[count++] = 1.0f;
    }
    // Has to follow the constant segment above, as it replaces whichever end time was stored last.
    segmentEndTimes[count - 1] = 1.01f;
    segmentCount = count;
    for (int s = 0; s < count; ++s)
        for (float& c : segments[s])
            c *= scale;
    return true;
}

// Reads undivided coefficients, so both integrating methods call it before they divide. The last
// segment's length is not needed, since no segment starts after it.
void PolynomialCurve::ComputeIntegralOffsets()
{
    integralOffsets[0] = 0.0f;
    for (int i = 1; i < segmentCount; ++i)
    {
        const float start = i >= 2 ? segmentEndTimes[i - 2] : 0.0f;
        const float length = segmentEndTimes[i - 1] - start;
        integralOffsets[i] = integralOffsets[i - 1] + IntegratePolynomialSegment(segments[i - 1], length);
    }
}

void PolynomialCurve::Integrate()
{
    ComputeIntegralOffsets();
    for (int i = 0; i < segmentCount; ++i)
        IntegrateCoefficients(segments[i]);
}

void PolynomialCurve::DoubleIntegrate()
{
    ComputeIntegralOffsets();
    for (int i = 0; i < segmentCount; ++i)
        DoubleIntegrateCoefficients(segments[i]);
    // Uses the divided coefficients, so it follows the loop above. Each step adds the segment's
    // own double integral plus length * I[i], the part due to the first integral reached before
    // it.
    doubleIntegralOffsets[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float start = i >= 1 ? segmentEndTimes[i - 1] : 0.0f;
        const float length = segmentEndTimes[i] - start;
        doubleIntegralOffsets[i + 1] = doubleIntegralOffsets[i] + length * integralOffsets[i] +
                                       length * HornerIntegrated(segments[i], length);
    }
}

// Intervals are half open: with ends 0.25, 0.5 and 1.01, t = 0.5 yields segment 2 and start 0.5.
// The last end is not compared, so later times stay in the last segment.
int PolynomialCurve::FindSegment(float t, float& outStart) const
{
    outStart = 0.0f;
    for (int i = 0; i < segmentCount - 1; ++i)
    {
        if (t < segmentEndTimes[i])
            return i;
        outStart = segmentEndTimes[i];
    }
    return segmentCount - 1;
}

float PolynomialCurve::EvaluateIntegrated(float t) const
{
    float start;
    const int i = FindSegment(t, start);
    return integralOffsets[i] + HornerIntegrated(segments[i], t - start);
}

float PolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    float start;
    const int i = FindSegment(t, start);
    const float x = t - start;
    // With x at the segment's full length this equals the next segment's offset, so the value does
    // not jump between segments.
    return doubleIntegralOffsets[i] + x * integralOffsets[i] + x * HornerIntegrated(segments[i], x);
}

void PolynomialCurve::FindMinMaxIntegrated(float& outMin, float& outMax) const
{
    outMin = outMax = 0.0f;
    float start = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        const float end = segmentEndTimes[i];
        // Evaluated within segment i itself, also at its end.
        auto evaluate = [this, i, start](float t)
        { return integralOffsets[i] + HornerIntegrated(segments[i], t - start); };
        WidenBySegmentExtremes(segments[i], start, end, evaluate, outMin, outMax);
        start = end;
    }
}

void PolynomialCurve::FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const
{
    outMin = outMax = 0.0f;
    float t = 0.0f;
    // Sampled as in the two-segment form; time 0 is covered by the initial 0.
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        Widen(EvaluateDoubleIntegrated(t), outMin, outMax);
    }
}
