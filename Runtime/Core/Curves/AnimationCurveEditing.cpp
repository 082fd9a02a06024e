/*
 * Edits keyframe curves: smooths slopes, moves and inserts keys, merges float curves into the
 * components of a vector or quaternion curve, crops, and closes loops. Most operations rest on the
 * same few steps: find the keys around a time, interpolate a full key there, slopes included, and
 * derive slopes from neighbouring keys. Code that writes m_Curve directly must keep the times
 * sorted and invalidate the caches afterwards; AddKey and RemoveKeys do so themselves.
 */
#include "Runtime/Core/Curves/AnimationCurveEditing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace
{
constexpr float kCurveEditTimeEpsilon = 0.00001f;
constexpr float kInterpolationCutoff = 0.00001f;
// Segments no longer than this get the fixed slope below instead of a quotient by their length.
constexpr float kSmallSegment = 1.7453293e-7f;
constexpr float kSmallSegmentSlope = 5729578.0f;
constexpr float kMergeTimeEpsilon = 0.000002f;
constexpr float kCropEpsilon = 0.001f;

// Slope of the straight line from a to b, with b moved by timeShift. When guarded, keys closer
// than the tolerance give zero instead of a huge or infinite quotient.
template <class T>
T SegmentSlope(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float timeShift, bool guarded)
{
    const float dt = b.time + timeShift - a.time;
    T slope = CurveValue<T>::Zero();
    if (guarded && std::fabs(dt) <= kCurveEditTimeEpsilon)
        return slope;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
        CurveValue<T>::Get(slope, c) = (CurveValue<T>::Get(b.value, c) - CurveValue<T>::Get(a.value, c)) / dt;
    return slope;
}

// Weight 0 is the plain average, 1 takes only the previous slope and -1 only the next. With weight
// 0.5, next 4 and previous 0 the result is 0.25 * 4 = 1.
template <class T> T Blend(const T& next, const T& previous, float weight)
{
    T result;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
        CurveValue<T>::Get(result, c) = (1.0f - weight) * 0.5f * CurveValue<T>::Get(next, c) +
                                        (1.0f + weight) * 0.5f * CurveValue<T>::Get(previous, c);
    return result;
}

// Tells whether time is practically on a key. At or outside the end keys FindIndex gives -1 and
// the answer is false; AddKey still refuses an exact match there.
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

// The two keys whose segment holds time (the first or last segment outside the keys); the
// curve has at least two keys.
template <class T> std::pair<int, int> SegmentAround(const AnimationCurveTpl<T>& curve, float time)
{
    const int count = curve.GetKeyCount();
    const int index = curve.FindIndex(time);
    if (index >= 0)
        return {index, index + 1};
    return time <= curve.GetKey(0).time ? std::pair<int, int>{0, 1}
                                        : std::pair<int, int>{count - 2, count - 1};
}

// The key of the curve within the tolerance of time, or -1.
template <class T> int KeyNear(const AnimationCurveTpl<T>& curve, float time, float tolerance)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return -1;
    // SegmentAround needs two keys, so a lone key is compared directly.
    if (count == 1)
        return std::fabs(curve.GetKey(0).time - time) <= tolerance ? 0 : -1;
    const std::pair<int, int> segment = SegmentAround(curve, time);
    if (std::fabs(curve.GetKey(segment.first).time - time) <= tolerance)
        return segment.first;
    if (std::fabs(curve.GetKey(segment.second).time - time) <= tolerance)
        return segment.second;
    return -1;
}

// The nearest key to time (the curve has keys).
template <class T> int NearestKey(const AnimationCurveTpl<T>& curve, float time)
{
    const int count = curve.GetKeyCount();
    const auto& keys = curve.m_Curve;
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const KeyframeTpl<T>& key, float t) { return key.time < t; });
    int index = int(it - keys.begin());
    if (index >= count)
        return count - 1;
    // A tie goes to the earlier key: for time 1 between keys at 0 and 2, both distances are 1 and
    // index 0 is returned.
    if (index > 0 && std::fabs(keys[index - 1].time - time) <= std::fabs(keys[index].time - time))
        --index;
    return index;
}

template <class T> KeyframeTpl<T> InterpolateOnCurve(const AnimationCurveTpl<T>& curve, float time)
{
    const std::pair<int, int> segment = SegmentAround(curve, time);
    return InterpolateKeyframe(curve.GetKey(segment.first), curve.GetKey(segment.second), time);
}
} // namespace

// Gives one key the same slope on both sides, a blend of the slopes to its neighbours. Without
// cyclic, or with only two keys, an end key takes the slope of its single segment.
template <class T> void SmoothKeyTangents(AnimationCurveTpl<T>& curve, int index, float weight, bool cyclic)
{
    const int count = curve.GetKeyCount();
    if (count < 2)
        return;
    const auto& keys = curve.m_Curve;
    // One loop's duration. With keys at 0, 1 and 3 it is 3: seen from key 0, the predecessor
    // segment runs from 1 to 0 + 3 and is 2 long; seen from the last key, the successor lies at 1
    // + 3 = 4 and is 1 away.
    const float loop = keys[count - 1].time - keys[0].time;
    T slope;
    if (cyclic && count >= 3 && (index == 0 || index == count - 1))
    {
        // The loop key (last) equals the first: the first's predecessor is key n-2 one loop
        // earlier, the last's successor key 1 one loop later.
        const KeyframeTpl<T>& key = keys[index];
        const T previous = index == 0 ? SegmentSlope(keys[count - 2], key, loop, true)
                                      : SegmentSlope(keys[count - 2], key, 0.0f, true);
        const T next =
            index == 0 ? SegmentSlope(key, keys[1], 0.0f, true) : SegmentSlope(key, keys[1], loop, true);
        slope = Blend(next, previous, weight);
    }
    else if (index == 0)
        slope = SegmentSlope(keys[0], keys[1], 0.0f, false);
    else if (index == count - 1)
        slope = SegmentSlope(keys[index - 1], keys[index], 0.0f, false);
    else
        slope = Blend(SegmentSlope(keys[index], keys[index + 1], 0.0f, true),
                      SegmentSlope(keys[index - 1], keys[index], 0.0f, true), weight);
    KeyframeTpl<T>& key = curve.m_Curve[static_cast<size_t>(index)];
    key.inSlope = slope;
    key.outSlope = slope;
    curve.InvalidateCache();
}

int AddKeySmooth(AnimationCurve& curve, float time, float value)
{
    const int index = curve.AddKey(Keyframe(time, value));
    // Refused for a time already taken or NaN; no slope has been touched yet.
    if (index < 0)
        return -1;
    // The neighbours are smoothed too, since the new key is now the far end of one of their
    // segments.
    if (index > 0)
        SmoothTangents(curve, index - 1, 0.0f);
    SmoothTangents(curve, index, 0.0f);
    if (index + 1 < curve.GetKeyCount())
        SmoothTangents(curve, index + 1, 0.0f);
    return index;
}

// Replaces a key and returns its new index, which can differ from the old one: with keys at 0, 1
// and 2, moving key 0 to 1.5 returns 1. The index must be valid, as GetKey does not check it.
int MoveKey(AnimationCurve& curve, int index, const Keyframe& key)
{
    const float oldTime = curve.GetKey(index).time;
    // Removed first, so that the key cannot collide with itself and its old time is free to fall
    // back on.
    curve.RemoveKeys(index, index + 1);
    Keyframe moved = key;
    // Only the time falls back; the new value and slopes are still applied.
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

// Builds the key that a curve has at time between a and b. Inserting it leaves the segment's shape
// unchanged, because it carries the cubic's own value and slope at that point. Further outside the
// two keys than the cutoff, the nearer key's value is held with slope 0.
template <class T>
KeyframeTpl<T> InterpolateKeyframe(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float time)
{
    KeyframeTpl<T> result;
    result.time = time;
    const float d = b.time - a.time;
    // Keys at the same time give u = 0, and so the value of a.
    const float u = d != 0.0f ? (time - a.time) / d : 0.0f;
    for (int c = 0; c < CurveValue<T>::kComponents; ++c)
    {
        float& value = CurveValue<T>::Get(result.value, c);
        float slope = 0.0f;
        const float va = CurveValue<T>::Get(a.value, c);
        const float vb = CurveValue<T>::Get(b.value, c);
        const float ma = CurveValue<T>::Get(a.outSlope, c);
        const float mb = CurveValue<T>::Get(b.inSlope, c);
        // A stepped segment holds its first value wherever the time lies.
        if (IsSteppedSlope(ma) || IsSteppedSlope(mb))
        {
            value = va;
            slope = std::numeric_limits<float>::infinity();
        }
        else if (u < -kInterpolationCutoff)
            value = va;
        else if (u > 1.0f + kInterpolationCutoff)
            value = vb;
        else
        {
            const float u2 = u * u;
            const float u3 = u2 * u;
            // With a at (0, 0), b at (2, 4), flat slopes and time 1, u is 0.5 and the value 0.5 *
            // 4 = 2. The derivative is (3 - 1.5) * 4 = 6 per unit of u, and divided by d = 2 the
            // slope is 3 per unit of time.
            value = (2.0f * u3 - 3.0f * u2 + 1.0f) * va + (u3 - 2.0f * u2 + u) * d * ma +
                    (3.0f * u2 - 2.0f * u3) * vb + (u3 - u2) * d * mb;
            const float derivative = (6.0f * u - 6.0f * u2) * (vb - va) +
                                     (3.0f * u2 - 4.0f * u + 1.0f) * d * ma + (3.0f * u2 - 2.0f * u) * d * mb;
            slope = d > kSmallSegment ? derivative / d : kSmallSegmentSlope;
        }
        CurveValue<T>::Get(result.inSlope, c) = slope;
        CurveValue<T>::Get(result.outSlope, c) = slope;
    }
    return result;
}

// Writes a float curve into one component of a wider curve. The first curve merged supplies the
// keys; for later ones the key times of both are united first, then the component is sampled at
// each of them. Component 0 decides the wrap modes.
template <class T>
void SetCurveComponent(const AnimationCurve& from, int component, AnimationCurveTpl<T>& curve)
{
    if (component == 0)
    {
        // Both sides hold stored numbers, so they are copied directly; the setters would take them
        // for scripting numbers and convert them.
        curve.m_PreInfinity = from.m_PreInfinity;
        curve.m_PostInfinity = from.m_PostInfinity;
    }
    if (curve.GetKeyCount() == 0)
    {
        curve.m_Curve.reserve(from.m_Curve.size());
        for (const Keyframe& source : from.m_Curve)
        {
            KeyframeTpl<T> key;
            key.time = source.time;
            CurveValue<T>::Get(key.value, component) = source.value;
            CurveValue<T>::Get(key.inSlope, component) = source.inSlope;
            CurveValue<T>::Get(key.outSlope, component) = source.outSlope;
            // Appending without a search is enough because the source's keys are already in time
            // order.
            curve.m_Curve.push_back(key);
        }
        curve.InvalidateCache();
        return;
    }
    for (const Keyframe& source : from.m_Curve)
    {
        if (curve.GetKeyCount() < 2)
        {
            // Interpolation needs two keys, so a lone key is repeated at the new time. AddKey
            // refuses the copy if the times are equal.
            KeyframeTpl<T> copy = curve.GetKey(0);
            copy.time = source.time;
            curve.AddKey(copy);
        }
        else if (KeyNear(curve, source.time, kMergeTimeEpsilon) < 0)
            curve.AddKey(InterpolateOnCurve(curve, source.time));
    }
    // Keys that came from the curve itself may have no partner in the source. For source keys at 0
    // and 2 and curve keys at 0 and 1, the first pass adds 2 and this one interpolates the source
    // at 1.
    const int fromCount = from.GetKeyCount();
    for (KeyframeTpl<T>& key : curve.m_Curve)
    {
        // A source without keys leaves the component at zero.
        Keyframe value(key.time, 0.0f);
        if (fromCount == 1)
            value.value = from.GetKey(0).value;
        else if (fromCount >= 2)
        {
            const int near = KeyNear(from, key.time, kMergeTimeEpsilon);
            value = near >= 0 ? from.GetKey(near) : InterpolateOnCurve(from, key.time);
        }
        CurveValue<T>::Get(key.value, component) = value.value;
        CurveValue<T>::Get(key.inSlope, component) = value.inSlope;
        CurveValue<T>::Get(key.outSlope, component) = value.outSlope;
    }
    curve.InvalidateCache();
}

// q and -q are the same rotation, but blending components between opposite signs takes the long
// way round. A negative dot product reveals such a pair, and the later key is negated.
void EnsureQuaternionContinuity(AnimationCurveQuat& curve)
{
    const int count = curve.GetKeyCount();
    if (count < 2)
        return;
    // The first key is compared with the last one as stored; every later key is compared with its
    // predecessor after any sign change.
    Quaternionf reference = curve.GetKey(count - 1).value;
    for (KeyframeTpl<Quaternionf>& key : curve.m_Curve)
    {
        if (Dot(reference, key.value) < 0.0f)
            key.value = -key.value;
        reference = key.value;
    }
    // A second pass, because slopes depend on the neighbours' final signs. It replaces whatever
    // slopes the keys had.
    for (int i = 0; i < count; ++i)
        SmoothKeyTangents(curve, i, 0.0f, false);
}

// Copies the part of source between two times, in either order, into out. Returns false with out
// untouched when there are fewer than two keys or the clamped range is too short.
template <class T>
bool CropCurve(const AnimationCurveTpl<T>& source, float start, float end, AnimationCurveTpl<T>& out)
{
    const int count = source.GetKeyCount();
    if (count < 2)
        return false;
    if (start > end)
        std::swap(start, end);
    const float first = source.GetKey(0).time;
    const float last = source.GetKey(count - 1).time;
    const float a = std::clamp(start, first, last);
    const float b = std::clamp(end, first, last);
    if (std::fabs(a - b) < kCropEpsilon)
        return false;
    const int nearA = NearestKey(source, a);
    int nearB = NearestKey(source, b);
    // An edge this close to an existing key uses that key, which avoids two nearly coincident
    // keys.
    const bool keyAtA = std::fabs(source.GetKey(nearA).time - a) <= kCropEpsilon;
    // One key cannot serve both edges; if it is nearest to both, the end is interpolated.
    const bool keyAtB = nearB != nearA && std::fabs(source.GetKey(nearB).time - b) <= kCropEpsilon;
    const float from = keyAtA ? source.GetKey(nearA).time : a;
    const float to = keyAtB ? source.GetKey(nearB).time : b;

    // out must be a different curve from source, whose keys are still read below.
    out.m_Curve.clear();
    out.m_Curve.push_back(keyAtA ? source.GetKey(nearA) : InterpolateOnCurve(source, a));
    // Strict comparisons leave out the edge keys, which are added separately.
    for (const KeyframeTpl<T>& key : source.m_Curve)
        if (key.time > from && key.time < to)
            out.m_Curve.push_back(key);
    out.m_Curve.push_back(keyAtB ? source.GetKey(nearB) : InterpolateOnCurve(source, b));
    // Shifted by the requested start, not the clamped one: cropping keys from 2 to 6 to the range
    // 1 to 4 puts the first key at 1 and the last at 3.
    for (KeyframeTpl<T>& key : out.m_Curve)
        key.time -= start;
    out.InvalidateCache();
    return true;
}

// Repeats the first key at time as the loop's closing key. The cyclic smoothing takes the last key
// for that copy, so time must lie after the existing keys.
template <class T> void AddLoopFrame(AnimationCurveTpl<T>& curve, float time)
{
    if (curve.GetKeyCount() == 0)
        return;
    // Copied by value, since adding a key may move the storage.
    const KeyframeTpl<T> first = curve.GetKey(0);
    KeyframeTpl<T> loop(time, first.value, first.outSlope, first.outSlope);
    // The sign nearest to the current last key is chosen, so the final segment blends the short
    // way.
    if constexpr (std::is_same_v<T, Quaternionf>)
        if (Dot(curve.GetKey(curve.GetKeyCount() - 1).value, loop.value) < 0.0f)
            loop.value = -loop.value;
    if (curve.AddKey(loop) < 0)
        return;
    const int count = curve.GetKeyCount();
    // With three or more keys both calls blend the same two segments, so the curve passes the seam
    // without a kink.
    SmoothKeyTangents(curve, 0, 0.0f, true);
    SmoothKeyTangents(curve, count - 1, 0.0f, true);
}

#define INSTANTIATE_CURVE_EDITING(T)                                                                         \
    template void SmoothKeyTangents<T>(AnimationCurveTpl<T>&, int, float, bool);                             \
    template KeyframeTpl<T> InterpolateKeyframe<T>(const KeyframeTpl<T>&, const KeyframeTpl<T>&, float);     \
    template bool CropCurve<T>(const AnimationCurveTpl<T>&, float, float, AnimationCurveTpl<T>&);            \
    template void AddLoopFrame<T>(AnimationCurveTpl<T>&, float);
// The template bodies are visible only here, so a further value type needs its own line.
INSTANTIATE_CURVE_EDITING(float)
INSTANTIATE_CURVE_EDITING(Vector3f)
INSTANTIATE_CURVE_EDITING(Quaternionf)
#undef INSTANTIATE_CURVE_EDITING
template void SetCurveComponent<Vector3f>(const AnimationCurve&, int, AnimationCurveVec3&);
template void SetCurveComponent<Quaternionf>(const AnimationCurve&, int, AnimationCurveQuat&);
