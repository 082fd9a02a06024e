/*
 * Makes a vector pair orthonormal by removing u's share from v, and builds a perpendicular from
 * scratch when nothing usable is left.
 */
#include "Runtime/Core/Math/OrthoNormalize.h"

#include <cmath>

void OrthoNormalize(Vector3f* u, Vector3f* v)
{
    const float uLength = Magnitude(*u);
    if (uLength > 1e-5f)
        *u /= uLength;
    else
        *u = Vector3f::xAxis;

    *v -= *u * Dot(*u, *v);
    const float vLength = Magnitude(*v);
    if (vLength < 1e-5f)
        *v = OrthoNormalVector(*u);
    else
        *v /= vLength;
}

Vector3f OrthoNormalVector(const Vector3f& n)
{
    // For unit n, either branch divides by the root of at least about one half.
    if (std::fabs(n.z) > 0.70710677f)
    {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}
