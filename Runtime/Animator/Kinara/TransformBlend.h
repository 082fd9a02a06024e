#pragma once
// The blends of one transform over another that the layer blends share: override (a lerp,
// a sign-corrected rotation lerp, a geometric scale lerp) and additive (the layer transform,
// weighted, composed onto the base); and the signed power of scales.

#include "Runtime/Animator/Kinara/Float4.h"

namespace kinara
{
// sign(v) |v|^w per lane (C library powf).
float4 SignedPow(const float4& v, float w);
// w >= 1 gives the layer; the scale takes the layer's sign above w = 0.5, the base's below.
xform OverrideTransformBlend(const xform& base, const xform& layer, float w);
// base o weighted layer (translation w t, rotation shortened towards the identity).
xform AdditiveTransformBlend(const xform& base, const xform& layer, float w);
} // namespace kinara
