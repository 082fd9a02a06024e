/*
 * Corrects a value or tangent that the caller has already interpolated, for segments that are
 * stepped. The last argument is both input and output: components that are not stepped keep what
 * the caller passed in. The overloads for float and Vector3f share the per-component templates,
 * while a quaternion value has its own loop.
 */
#include "Runtime/Core/Curves/Keyframe.h"

#include <limits>

namespace
{
const float kSteppedTangent = std::numeric_limits<float>::infinity();

template <class T> bool IsStepped(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, int i)
{
    // Only the two slopes facing the segment count; lhs.inSlope and rhs.outSlope belong to the
    // neighbouring segments. A slope of -inf does not step.
    return IsSteppedSlope(CurveValue<T>::Get(lhs.outSlope, i)) ||
           IsSteppedSlope(CurveValue<T>::Get(rhs.inSlope, i));
}

template <class T>
void SteppedValuePerComponent(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& value)
{
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
        if (IsStepped(lhs, rhs, i))
            CurveValue<T>::Get(value, i) = CurveValue<T>::Get(lhs.value, i);
}

template <class T>
void SteppedTangentPerComponent(const KeyframeTpl<T>& lhs, const KeyframeTpl<T>& rhs, T& tangent)
{
    for (int i = 0; i < CurveValue<T>::kComponents; ++i)
        if (IsStepped(lhs, rhs, i))
            CurveValue<T>::Get(tangent, i) = kSteppedTangent;
}
} // namespace

void ApplySteppedValue(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value)
{
    SteppedValuePerComponent(lhs, rhs, value);
}

void ApplySteppedValue(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value)
{
    SteppedValuePerComponent(lhs, rhs, value);
}

void ApplySteppedValue(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                       Quaternionf& value)
{
    // One stepped component is enough to copy all four, since mixing held and interpolated
    // components would give a rotation that belongs to neither.
    for (int i = 0; i < 4; ++i)
    {
        if (IsStepped(lhs, rhs, i))
        {
            value = lhs.value;
            return;
        }
    }
}

void ApplySteppedTangent(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& tangent)
{
    SteppedTangentPerComponent(lhs, rhs, tangent);
}

void ApplySteppedTangent(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs,
                         Vector3f& tangent)
{
    SteppedTangentPerComponent(lhs, rhs, tangent);
}

void ApplySteppedTangent(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                         Quaternionf& tangent)
{
    // Unlike the value, the tangent becomes +inf only in the components that are stepped.
    SteppedTangentPerComponent(lhs, rhs, tangent);
}
