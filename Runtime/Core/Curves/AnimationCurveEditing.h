#pragma once

#include "Runtime/Core/Curves/AnimationCurve.h"

// Key edits that scripts and clips reach: automatic tangents, adding and moving keys, keys
// interpolated between two others, merging a float curve into one component of a vector or
// quaternion curve, rotation continuity, and cropping. Every edit invalidates the curve's
// caches. The vector and quaternion forms exist for Vector3f and Quaternionf keys.

// Gives key `index` one slope on both sides, per component, blended from its two segments by
// weight (0: their mean, 1: the previous segment's slope, -1: the next one's). Without cyclic,
// the end keys take the slope of their one segment; with cyclic (a curve whose last key closes a
// loop onto the first) key n-2 precedes key 0 and key 1 follows the last, shifted by the loop's
// length, and the ends blend too. Nothing for a curve with fewer than two keys; the caller
// checks the index.
template <class T> void SmoothKeyTangents(AnimationCurveTpl<T>& curve, int index, float weight, bool cyclic);
inline void SmoothTangents(AnimationCurve& curve, int index, float weight)
{
    SmoothKeyTangents(curve, index, weight, false);
}

// Inserts (time, value) in time order and smooths it and its direct neighbours with weight 0;
// the new key's index, or -1 (and no change) when a key with that time exists.
int AddKeySmooth(AnimationCurve& curve, float time, float value);

// Removes key `index` (the caller checks it) and inserts `key` in time order; its new index. A
// new time within 0.00001 of a remaining key's time, or equal to it, keeps the key's old time,
// so a move never loses the key.
int MoveKey(AnimationCurve& curve, int index, const Keyframe& key);

// The key at time on the Hermite segment from a to b, per component: its value and the
// segment's slope there (in and out alike). Before a (by more than 0.00001 of the segment) a's
// value, after b b's, both with slope 0; a stepped segment gives a's value with slope +inf.
template <class T>
KeyframeTpl<T> InterpolateKeyframe(const KeyframeTpl<T>& a, const KeyframeTpl<T>& b, float time);

// Merges the float curve into component `component` of curve: the result has a key at every
// time either had (within 0.000002), component `component` of each taken from the float curve
// there and the other components from curve. Component 0 also takes the float curve's wrap
// modes. An empty curve takes one key per float key, its other components 0.
template <class T>
void SetCurveComponent(const AnimationCurve& from, int component, AnimationCurveTpl<T>& curve);

// Negates every key whose value points away from the one before (the first compares with the
// last), then gives every key the tangents of SmoothKeyTangents (weight 0, ends not cyclic).
// Nothing for fewer than two keys.
void EnsureQuaternionContinuity(AnimationCurveQuat& curve);

// The part of source between start and end (swapped when start > end), each clamped into the
// key range, with times relative to start: the key at a clamped end when one lies within
// 0.001 of it, else a key interpolated there, and the keys between. False (and out left alone)
// for fewer than two keys or when the clamped ends lie within 0.001 of each other.
template <class T>
bool CropCurve(const AnimationCurveTpl<T>& source, float start, float end, AnimationCurveTpl<T>& out);

// Closes a cropped curve's loop: a key at time with the first key's value and the first key's
// out slope on both sides, then the first and last keys smoothed cyclically (weight 0). A
// rotation's loop key also turns to the side of the key before it first.
template <class T> void AddLoopFrame(AnimationCurveTpl<T>& curve, float time);
