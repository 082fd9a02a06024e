// Native side of the rotation value type's internal calls: value types arrive by reference
// and the result returns by value.
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Mono/InternalCalls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Keeps interpolation between its end points: 1.5 becomes 1 and -0.2 becomes 0, so Slerp and Lerp
// never extrapolate.
float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

Quaternionf Quaternion_AngleAxis(float angle, const Vector3f* axis)
{
    const float length = Magnitude(*axis);
    if (!(length > 0.000001f))
        return Quaternionf::identity;
    const float half = angle / 360.0f * 2.0f * std::numbers::pi_v<float> * 0.5f;
    // One factor for the three components: the sine over the length.
    const float s = std::sin(half) / length;
    return Quaternionf(axis->x * s, axis->y * s, axis->z * s, std::cos(half));
}

Quaternionf Quaternion_FromToRotation(const Vector3f* from, const Vector3f* to)
{
    return FromToRotation(*from, *to);
}

Quaternionf Quaternion_LookRotation(const Vector3f* forward, const Vector3f* upwards)
{
    Quaternionf result = Quaternionf::identity;
    if (LookRotationToQuaternion(*forward, *upwards, result))
        return result;
    // Forward parallel to up: turn the z axis onto forward.
    const float length = Magnitude(*forward);
    // This fallback ignores upwards, so the roll about the forward axis is whatever FromToRotation
    // yields. Dividing by the length needs the test first; a forward vector that is too short is
    // logged and gives the identity.
    if (length > 0.00001f)
        return FromToRotation(Vector3f::zAxis, *forward / length);
    LogString("Look rotation viewing vector is zero");
    return Quaternionf::identity;
}

Quaternionf Quaternion_Slerp(const Quaternionf* a, const Quaternionf* b, float t)
{
    return Slerp(*a, *b, Clamp01(t));
}

Quaternionf Quaternion_Lerp(const Quaternionf* a, const Quaternionf* b, float t)
{
    t = Clamp01(t);
    // q and -q are the same rotation, so b is negated when it lies in the opposite hemisphere, to
    // blend along the shorter way. With a = (0, 0, 0, 1), b = (0, 0, 0, -1) and t = 0.5 the blend
    // would otherwise be zero and could not be normalized.
    const Quaternionf to = Dot(*a, *b) < 0.0f ? -*b : *b;
    return Normalize(*a + (to - *a) * t);
}

// The conjugate equals the inverse only for a unit quaternion; the length is not divided out here.
Quaternionf Quaternion_Inverse(const Quaternionf* q)
{
    return Conjugate(*q);
}

Vector3f Quaternion_Internal_ToEulerRad(const Quaternionf* q)
{
    const float length = Magnitude(*q);
    // Scripts can pass a quaternion of any length, so it is normalized before the conversion; one
    // close to zero, such as a default-constructed value, is read as no rotation.
    const Quaternionf unit = length < 0.00001f ? Quaternionf::identity : *q / length;
    Vector3f euler;
    QuaternionToEuler(euler, unit);
    return euler;
}

Quaternionf Quaternion_Internal_FromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}

const InternalCallBindingUnit s_QuaternionBindings(
    "Quaternion",
    {
        {"VornaEngine.Quaternion::INTERNAL_CALL_AngleAxis", BindInternalCall<&Quaternion_AngleAxis>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_FromToRotation",
         BindInternalCall<&Quaternion_FromToRotation>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_LookRotation", BindInternalCall<&Quaternion_LookRotation>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_Slerp", BindInternalCall<&Quaternion_Slerp>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_Lerp", BindInternalCall<&Quaternion_Lerp>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_Inverse", BindInternalCall<&Quaternion_Inverse>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
         BindInternalCall<&Quaternion_Internal_ToEulerRad>()},
        {"VornaEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
         BindInternalCall<&Quaternion_Internal_FromEulerRad>()},
    });
} // namespace
