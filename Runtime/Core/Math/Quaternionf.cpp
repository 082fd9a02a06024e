/*
 * Interpolates between rotations and measures the angle between them, treating q and -q as the
 * same rotation.
 */
#include "Runtime/Core/Math/Quaternionf.h"

#include <algorithm>

Quaternionf Slerp(const Quaternionf& q1, const Quaternionf& q2In, float t)
{
    Quaternionf q2 = q2In;
    float d = Dot(q1, q2);
    if (d < 0.0f)
    {
        q2 = -q2;
        d = -d;
    }
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        const float sinAngle = std::sin(angle);
        return (q1 * std::sin((1.0f - t) * angle) + q2 * std::sin(t * angle)) / sinAngle;
    }
    return Normalize(q1 + (q2 - q1) * t);
}

float AngleBetween(const Quaternionf& q1, const Quaternionf& q2)
{
    // Rounding can push the dot product of unit quaternions past 1, where acos returns NaN.
    const float d = std::min(std::fabs(Dot(q1, q2)), 1.0f);
    return 2.0f * std::acos(d);
}
