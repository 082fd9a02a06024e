#include "Runtime/Core/Curves/AnimationCurveEditing.h"

#include <cmath>

namespace
{
constexpr float kCurveEditTimeEpsilon = 0.00001f;

float SegmentSlope(const Keyframe& a, const Keyframe& b)
{
    return (b.value - a.value) / (b.time - a.time);
}

// Zero for keys too close in time to divide by their distance.
float GuardedSegmentSlope(const Keyframe& a, const Keyframe& b)
{
    return std::fabs(b.time - a.time) <= kCurveEditTimeEpsilon ? 0.0f : SegmentSlope(a, b);
}

bool IsNearRemainingKey(const AnimationCurve& curve, float time)
{
    const int segment = curve.FindIndex(time);
    if (segment < 0)
        return false;
    const int count = curve.GetKeyCount();
    auto near = [&](int index)
    { return std::fabs(curve.GetKey(index).time - time) <= kCurveEditTimeEpsilon; };
    return (segment >= 1 && near(segment - 1)) || near(segment) ||
           (segment + 1 < count && near(segment + 1)) || near(count - 1);
}
} // namespace

void SmoothCurveTangents(AnimationCurve& curve, int index, float weight)
{
    const int count = curve.GetKeyCount();
    if (count < 2)
        return;
    const Keyframe* keys = curve.m_Curve.data();
    float slope;
    if (index == 0)
        slope = SegmentSlope(keys[0], keys[1]);
    else if (index == count - 1)
        slope = SegmentSlope(keys[index - 1], keys[index]);
    else
        slope = (1.0f - weight) * 0.5f * GuardedSegmentSlope(keys[index], keys[index + 1]) +
                (1.0f + weight) * 0.5f * GuardedSegmentSlope(keys[index - 1], keys[index]);
    Keyframe& key = curve.m_Curve[static_cast<size_t>(index)];
    key.inSlope = slope;
    key.outSlope = slope;
    curve.InvalidateCache();
}

int AddCurveKeySmooth(AnimationCurve& curve, float time, float value)
{
    const int index = curve.AddKey(Keyframe(time, value));
    if (index < 0)
        return -1;
    if (index > 0)
        SmoothCurveTangents(curve, index - 1, 0.0f);
    SmoothCurveTangents(curve, index, 0.0f);
    if (index + 1 < curve.GetKeyCount())
        SmoothCurveTangents(curve, index + 1, 0.0f);
    return index;
}

int MoveCurveKey(AnimationCurve& curve, int index, const Keyframe& key)
{
    const float oldTime = curve.GetKey(index).time;
    curve.RemoveKeys(index, index + 1);
    Keyframe moved = key;
    if (IsNearRemainingKey(curve, moved.time))
        moved.time = oldTime;
    int inserted = curve.AddKey(moved);
    if (inserted < 0 && moved.time != oldTime)
    {
        // Exactly on another key's time (or not a number): the key stays where it was.
        moved.time = oldTime;
        inserted = curve.AddKey(moved);
    }
    return inserted;
}
