#pragma once

// Animation curves as piecewise cubic polynomials over normalised time 0..1, integrated once or
// twice in closed form (the particle system integrates velocity and force curves over a
// particle's lifetime). A segment (a, b, c, d) means a x^3 + b x^2 + c x + d, x the time since
// the segment's start. Fixed-size records, no allocation.

#include "Runtime/Core/Curves/AnimationCurve.h"

// Two segments: [0, split) and [split, 1]; for curves of at most three keys.
struct TwoSegmentPolynomialCurve
{
    float segments[2][4];
    float split;
    // After DoubleIntegrate: the first integral's value at the split.
    float offset;

    // At most 3 keys; with 2 or 3 the first within 0.0001 of time 0 and the last of time 1.
    static bool IsValid(const AnimationCurve& curve);
    bool BuildFromCurve(const AnimationCurve& curve, float scale);
    // The curve's keys become (0, value) and (1, value) with zero slopes; built with scale 1.
    void BuildConstant(AnimationCurve& curve, float value);
    void Integrate();
    void DoubleIntegrate();
    // After Integrate / DoubleIntegrate: the value at time t.
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    // The range of the (double) integral over 0..1, always including 0.
    void FindMinMaxIntegrated(float& outMin, float& outMax) const;
    void FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const;
};

// Up to eight segments; the last one ends at 1.01 so that time 1 falls inside it.
struct PolynomialCurve
{
    static constexpr int kMaxSegments = 8;

    float segments[kMaxSegments][4];
    float integralOffsets[kMaxSegments];       // I[i]: the integral from 0 to segment i's start
    float doubleIntegralOffsets[kMaxSegments]; // D[i]: the double integral up to there
    float segmentEndTimes[kMaxSegments];
    int segmentCount;

    // The segments needed (one per key pair, plus constant ones before a first key after 0 and
    // after a last key before 1) are at most 8.
    static bool IsValid(const AnimationCurve& curve);
    // False (nothing built) for a curve that is not valid.
    bool BuildFromCurve(const AnimationCurve& curve, float scale);
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    void FindMinMaxIntegrated(float& outMin, float& outMax) const;
    void FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const;

  private:
    int FindSegment(float t, float& outStart) const;
    void ComputeIntegralOffsets();
};
