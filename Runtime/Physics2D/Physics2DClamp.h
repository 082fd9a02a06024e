#pragma once

#include <algorithm>
#include <cmath>

// The limits of the 2D components' fields: below the minimum (and NaN) becomes the minimum,
// otherwise at most the maximum.
inline float ClampPhysics2D(float value, float low, float high)
{
    return !(value >= low) ? low : std::min(value, high);
}

constexpr float kPhysics2DLargeValue = 1000000.0f;
constexpr float kDegreesToRadians2D = 0.017453292f;
constexpr float kRadiansToDegrees2D = 57.29578f;
