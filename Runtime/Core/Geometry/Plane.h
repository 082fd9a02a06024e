#pragma once

#include <cmath>

#include "Runtime/Core/Math/Vector3f.h"

// n . p + d = 0. A point is in front (kept, inside) when its signed distance is >= 0.
// 16 bytes: a, b, c, d.
struct Plane
{
    Vector3f normal;
    float distance;

    constexpr Plane() : normal(), distance(0.0f) {}
    constexpr Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}
    constexpr Plane(const Vector3f& n, float d) : normal(n), distance(d) {}

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }

    // Scales (a, b, c, d) so that the normal has unit length; signed distances then come out
    // in world units. A zero normal is left as it is.
    void Normalize()
    {
        const float length = Magnitude(normal);
        if (length > 0.0f)
        {
            const float inverse = 1.0f / length;
            normal *= inverse;
            distance *= inverse;
        }
    }
};

static_assert(sizeof(Plane) == 16);
