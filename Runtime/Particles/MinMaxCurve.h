#pragma once

// A particle parameter that may vary over a particle's life or the system's loop: a constant, a
// curve, or a random blend between two constants or two curves, the blend chosen by a value in
// [0, 1] the caller derives from the particle's seed. Curves of at most three keys over exactly
// [0, 1] are also kept as two cubic segments with the scalar folded in, so evaluation on the
// update jobs needs no key search and touches no shared cache.
//
// Evaluation must not run on two threads at once for one curve (the key-curve fallback writes
// the curve's segment cache): a system's curves are evaluated only by its own update.

#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Meshes/PolynomialCurve.h"

#include <cstdint>

enum MinMaxCurveState : int16_t
{
    kMinMaxCurveScalar = 0,     // scalar
    kMinMaxCurveCurve = 1,      // maxCurve(t) * scalar
    kMinMaxCurveTwoCurves = 2,  // lerp(minCurve(t), maxCurve(t), r) * scalar
    kMinMaxCurveTwoScalars = 3, // lerp(first key of minCurve, first key of maxCurve, r) * scalar
};

struct MinMaxCurve
{
    // maxCurve * scalar.
    TwoSegmentPolynomialCurve polynomialMax;
    // minCurve * scalar in the two-value modes, else maxCurve * scalar again.
    TwoSegmentPolynomialCurve polynomialMin;
    float scalar = 1.0f;
    int16_t minMaxState = kMinMaxCurveScalar;
    // Both caches hold the curves (set by BuildCurves).
    bool polynomialValid = false;
    // Normalized time 0..1; (0, 1) and (1, 1) by default.
    AnimationCurve maxCurve;
    // (0, 0) and (1, 0) by default.
    AnimationCurve minCurve;

    MinMaxCurve();
    MinMaxCurve(const MinMaxCurve&) = default;
    MinMaxCurve& operator=(const MinMaxCurve&) = default;

    // t the normalized time, r the random blend in [0, 1].
    float Evaluate(float t, float r = 1.0f) const
    {
        if (minMaxState == kMinMaxCurveScalar)
            return scalar;
        if (minMaxState == kMinMaxCurveTwoScalars)
            return EvaluateTwoScalars(r);
        if (polynomialValid)
            return (1.0f - r) * EvaluateCache(polynomialMin, t) + r * EvaluateCache(polynomialMax, t);
        return EvaluateKeyCurves(t, r);
    }
    // The two constants of the TwoScalars mode (a curve without keys gives 0).
    float GetMinScalar() const;
    float GetMaxScalar() const;

    // Rebuilds both caches from the curves, the scalar and the mode; true when both could be.
    bool BuildCurves();
    // Each curve the mode uses fits a PolynomialCurve (at most eight segments).
    bool IsPolynomialCompatible() const;
    // With the scalar: max from maxCurve, min from minCurve in the two-value modes, else from
    // maxCurve. False when a curve does not fit.
    bool BuildPolynomialCurves(PolynomialCurve& outMax, PolynomialCurve& outMin) const;
    // The range of the values (the used curves over their keys, times the scalar).
    void GetScalarRange(float& outMin, float& outMax) const;
    // The range over t in [0, 1] of the integral (or double integral) of both curves.
    void GetIntegratedRange(float& outMin, float& outMax) const;
    void GetDoubleIntegratedRange(float& outMin, float& outMax) const;
    bool UsesMinCurve() const
    {
        return minMaxState == kMinMaxCurveTwoCurves || minMaxState == kMinMaxCurveTwoScalars;
    }

    // "scalar", "maxCurve", "minCurve", "minMaxState", then alignment; reading rebuilds the caches.
    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if constexpr (TransferFunction::kIsReading)
            BuildCurves();
    }

    // The paths the module loops pick once per call: one cache alone, and the key curves times
    // the scalar (blended by r only in the TwoCurves mode).
    static float EvaluateCache(const TwoSegmentPolynomialCurve& curve, float t)
    {
        const float* s = t <= curve.split ? curve.segments[0] : curve.segments[1];
        const float x = t <= curve.split ? t : t - curve.split;
        return ((s[0] * x + s[1]) * x + s[2]) * x + s[3];
    }
    float EvaluateKeyCurves(float t, float r) const;
    // What a single-curve module's loop takes: the scalar; with valid caches, the two blended
    // by r in the two-value modes (TwoScalars as well) or the max one alone; else the key curves.
    float EvaluateInLoop(float t, float r) const
    {
        if (minMaxState == kMinMaxCurveScalar)
            return scalar;
        if (!polynomialValid)
            return EvaluateKeyCurves(t, r);
        if (!UsesMinCurve())
            return EvaluateCache(polynomialMax, t);
        return r * EvaluateCache(polynomialMax, t) + (1.0f - r) * EvaluateCache(polynomialMin, t);
    }

  private:
    float EvaluateTwoScalars(float r) const;
};

// A curve of constant value (Scalar mode).
MinMaxCurve MakeScalarMinMaxCurve(float value);
