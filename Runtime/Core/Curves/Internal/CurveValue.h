#pragma once

#include <limits>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Per-component access to the value types curves interpolate, so one implementation serves
// float, Vector3f and Quaternionf keys.
template <class T> struct CurveValue;

template <> struct CurveValue<float>
{
    static constexpr int kComponents = 1;
    static constexpr bool kStepsAsWhole = false;
    static float& Get(float& v, int) { return v; }
    static float Get(const float& v, int) { return v; }
    static float Zero() { return 0.0f; }
};

template <> struct CurveValue<Vector3f>
{
    static constexpr int kComponents = 3;
    static constexpr bool kStepsAsWhole = false;
    static float& Get(Vector3f& v, int i) { return v[i]; }
    static float Get(const Vector3f& v, int i) { return v[i]; }
    static Vector3f Zero() { return Vector3f(0, 0, 0); }
};

// Quaternion keys step all four components together when any one is stepped.
template <> struct CurveValue<Quaternionf>
{
    static constexpr int kComponents = 4;
    static constexpr bool kStepsAsWhole = true;
    static float& Get(Quaternionf& v, int i) { return v[i]; }
    static float Get(const Quaternionf& v, int i) { return v[i]; }
    static Quaternionf Zero() { return Quaternionf(0, 0, 0, 0); }
};

inline bool IsSteppedSlope(float slope)
{
    return slope == std::numeric_limits<float>::infinity();
}
