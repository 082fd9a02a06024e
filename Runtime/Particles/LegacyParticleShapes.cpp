#include "Runtime/Particles/LegacyParticleShapes.h"

#include <cmath>

Vector3f RandomUnitVector(float u, float v)
{
    const float z = 2.0f * u - 1.0f;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    const float angle = 6.2831853f * v;
    return Vector3f(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3f TangentialVelocity(const Vector3f& n, const Vector3f& tangent)
{
    // A mesh vertex may have no normal: then there is no surface to run along.
    if (tangent == Vector3f::zero || !(SqrMagnitude(n) > 1e-12f))
        return Vector3f::zero;
    // Any axis not along n gives a tangent; y unless n is (nearly) vertical.
    const Vector3f up = std::fabs(n.y) < 0.99f ? Vector3f(0.0f, 1.0f, 0.0f) : Vector3f(1.0f, 0.0f, 0.0f);
    const Vector3f t = Normalize(Cross(up, n));
    const Vector3f b = Cross(n, t);
    return t * tangent.x + b * tangent.y + n * tangent.z;
}
