#pragma once

#include "Runtime/Core/Curves/AnimationCurve.h"

// Key edits of float curves that scripts reach through the managed curve: automatic tangents,
// adding a key with them, and moving a key. Every edit invalidates the curve's caches.

// Gives key `index` one slope on both sides, blended from its two segments by weight (0: their
// mean, 1: the previous segment's slope, -1: the next one's); the end keys take the slope of
// their one segment. Nothing for a curve with fewer than two keys; the caller checks the index.
void SmoothCurveTangents(AnimationCurve& curve, int index, float weight);

// Inserts (time, value) in time order and smooths it and its direct neighbours with weight 0;
// the new key's index, or -1 (and no change) when a key with that time exists.
int AddCurveKeySmooth(AnimationCurve& curve, float time, float value);

// Removes key `index` (the caller checks it) and inserts `key` in time order; its new index. A
// new time within 0.00001 of a remaining key's time, or equal to it, keeps the key's old time,
// so a move never loses the key.
int MoveCurveKey(AnimationCurve& curve, int index, const Keyframe& key);
