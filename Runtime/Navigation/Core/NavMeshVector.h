/*
 * Componentwise arithmetic, lengths and distances on raw float arrays, with no state. The
 * functions that write a point finish one component before reading the next, so the output may be
 * the same array as an input.
 */
#pragma once

// Small helpers on the core's points (three floats, y up). "2D" means the x-z plane.

#include <cmath>

inline void NavVSet(float* out, float x, float y, float z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
}
inline void NavVCopy(float* out, const float* a)
{
    out[0] = a[0];
    out[1] = a[1];
    out[2] = a[2];
}
inline void NavVAdd(float* out, const float* a, const float* b)
{
    out[0] = a[0] + b[0];
    out[1] = a[1] + b[1];
    out[2] = a[2] + b[2];
}
inline void NavVSub(float* out, const float* a, const float* b)
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}
inline void NavVScale(float* out, const float* a, float s)
{
    out[0] = a[0] * s;
    out[1] = a[1] * s;
    out[2] = a[2] * s;
}
// out = a + b * s
inline void NavVMad(float* out, const float* a, const float* b, float s)
{
    out[0] = a[0] + b[0] * s;
    out[1] = a[1] + b[1] * s;
    out[2] = a[2] + b[2] * s;
}
// t is not clamped, so values outside 0 to 1 extrapolate. From 2 to 6 with t = 0.25 gives 3.
inline void NavVLerp(float* out, const float* a, const float* b, float t)
{
    out[0] = a[0] + (b[0] - a[0]) * t;
    out[1] = a[1] + (b[1] - a[1]) * t;
    out[2] = a[2] + (b[2] - a[2]) * t;
}
// Grows a lower corner in place, so inOut must hold a real point or a large start value first. A
// NaN in a loses the comparison and leaves inOut as it was.
inline void NavVMin(float* inOut, const float* a)
{
    inOut[0] = a[0] < inOut[0] ? a[0] : inOut[0];
    inOut[1] = a[1] < inOut[1] ? a[1] : inOut[1];
    inOut[2] = a[2] < inOut[2] ? a[2] : inOut[2];
}
inline void NavVMax(float* inOut, const float* a)
{
    inOut[0] = a[0] > inOut[0] ? a[0] : inOut[0];
    inOut[1] = a[1] > inOut[1] ? a[1] : inOut[1];
    inOut[2] = a[2] > inOut[2] ? a[2] : inOut[2];
}
inline float NavVDot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline float NavVDot2D(const float* a, const float* b)
{
    return a[0] * b[0] + a[2] * b[2];
}
inline float NavVLenSqr(const float* a)
{
    return NavVDot(a, a);
}
inline float NavVLen(const float* a)
{
    return std::sqrt(NavVLenSqr(a));
}
// Enough for comparing distances, without the square root; compare it with a squared radius.
inline float NavVDistSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float NavVDist(const float* a, const float* b)
{
    return std::sqrt(NavVDistSqr(a, b));
}
// Height is ignored: (0, 5, 0) and (3, 9, 4) give 25 here but 41 from NavVDistSqr.
inline float NavVDist2DSqr(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline float NavVDist2D(const float* a, const float* b)
{
    return std::sqrt(NavVDist2DSqr(a, b));
}
// Unchanged when the length is 0.
inline void NavVNormalize(float* v)
{
    const float length = NavVLen(v);
    if (length > 0.0f)
    {
        const float inverse = 1.0f / length;
        v[0] *= inverse;
        v[1] *= inverse;
        v[2] *= inverse;
    }
}
// Expects lo <= hi. A NaN v fails both comparisons and comes back unchanged.
inline float NavClamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
