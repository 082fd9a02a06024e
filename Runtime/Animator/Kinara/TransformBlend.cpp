/*
 * Blends translation, rotation and scale separately, so that partial weights give unit rotations
 * and scales keep a definite sign.
 */
#include "Runtime/Animator/Kinara/TransformBlend.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"

#include <cmath>

namespace kinara
{
float4 SignedPow(const float4& v, float w)
{
    float4 r;
    // pow of a negative base with a fractional exponent is NaN, so the sign is put back
    // afterwards: -4 with w = 0.5 gives -2.
    for (int k = 0; k < 4; ++k)
        r[k] = std::copysign(std::pow(std::fabs(v[k]), w), v[k]);
    return r;
}

xform OverrideTransformBlend(const xform& base, const xform& layer, float w)
{
    if (w >= 1.0f)
        return layer;
    xform r;
    r.t = math::Add(base.t, math::Mul(math::Sub(layer.t, base.t), w));
    const float sign = math::Dot(base.q, layer.q) < 0.0f ? -1.0f : 1.0f;
    r.q = math::Normalize(math::Add(base.q, math::Mul(math::Sub(math::Mul(layer.q, sign), base.q), w)));
    for (int k = 0; k < 4; ++k)
    {
        // Scales blend by ratio: 1 towards 4 at w = 0.5 gives 2.
        const float magnitude = std::pow(std::fabs(layer.s[k]), w) * std::pow(std::fabs(base.s[k]), 1.0f - w);
        r.s[k] = std::copysign(magnitude, w > 0.5f ? layer.s[k] : base.s[k]);
    }
    return r;
}

xform AdditiveTransformBlend(const xform& base, const xform& layer, float w)
{
    const xform weighted = XformWeight(layer, w);
    xform r;
    // The layer's offset is in the base's space: a base scale of 2 doubles it before the base
    // rotates it.
    r.t = math::Add(base.t, math::QuatMulVec(base.q, math::Mul(base.s, weighted.t)));
    r.q = math::Normalize(math::QuatMul(base.q, weighted.q));
    r.s = math::Mul(base.s, weighted.s);
    return r;
}
} // namespace kinara
