#pragma once

#include "Runtime/Core/Curves/Internal/CurveValue.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// A curve key: value and tangents at a time. A +inf out-slope on the left key or in-slope on
// the right key makes the segment between them stepped (it holds the left value).
template <class T> struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    // All zero (also for quaternions: zero slopes, not the identity).
    KeyframeTpl()
        : time(0.0f), value(CurveValue<T>::Zero()), inSlope(CurveValue<T>::Zero()),
          outSlope(CurveValue<T>::Zero())
    {
    }
    // Both slopes 0.
    KeyframeTpl(float inTime, const T& inValue)
        : time(inTime), value(inValue), inSlope(CurveValue<T>::Zero()), outSlope(CurveValue<T>::Zero())
    {
    }
    KeyframeTpl(float inTime, const T& inValue, const T& inIn, const T& inOut)
        : time(inTime), value(inValue), inSlope(inIn), outSlope(inOut)
    {
    }

    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

using Keyframe = KeyframeTpl<float>;

static_assert(sizeof(KeyframeTpl<float>) == 16);
static_assert(sizeof(KeyframeTpl<Vector3f>) == 40);
static_assert(sizeof(KeyframeTpl<Quaternionf>) == 52);

// For code that interpolates two keys itself: the stepped value is lhs.value and the stepped
// tangent +inf, wherever lhs.outSlope or rhs.inSlope is +inf (per component; a quaternion value
// is replaced whole when any of its eight slope components is infinite).
void ApplySteppedValue(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& value);
void ApplySteppedValue(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs, Vector3f& value);
void ApplySteppedValue(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                       Quaternionf& value);
void ApplySteppedTangent(const KeyframeTpl<float>& lhs, const KeyframeTpl<float>& rhs, float& tangent);
void ApplySteppedTangent(const KeyframeTpl<Vector3f>& lhs, const KeyframeTpl<Vector3f>& rhs,
                         Vector3f& tangent);
void ApplySteppedTangent(const KeyframeTpl<Quaternionf>& lhs, const KeyframeTpl<Quaternionf>& rhs,
                         Quaternionf& tangent);
