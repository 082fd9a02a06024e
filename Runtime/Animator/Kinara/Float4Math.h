#pragma once
// Arithmetic on float4 and xform, in two forms that give the same bits: SSE2 lanes
// (kinara::sse2) and plain floats (kinara::scalar); kinara::math is the one this build uses
// (scalar when VORNA_KINARA_SCALAR is defined or SSE2 is missing). Both compute
//
//   reciprocal square root  1 / sqrt(a)
//   reciprocal              1 / a, kept within +-FLT_MAX
//
// with IEEE square roots and divisions, never the processor's estimates (rsqrtps and rcpps give
// other last bits on other makes of processor), and the kinara libraries compile without fused
// multiply-adds, so every form gives the same bits on every x86-64 machine. Normalising does
// not guard a zero vector (callers do).

#include "Runtime/Animator/Kinara/Float4.h"

#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kinara
{
namespace scalar
{
inline float4 Add(const float4& a, const float4& b)
{
    return float4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline float4 Sub(const float4& a, const float4& b)
{
    return float4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline float4 Mul(const float4& a, const float4& b)
{
    return float4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
inline float4 Mul(const float4& a, float s)
{
    return float4(a.x * s, a.y * s, a.z * s, a.w * s);
}
inline float Dot(const float4& a, const float4& b)
{
    return (a.x * b.x + a.y * b.y) + (a.z * b.z + a.w * b.w);
}
inline float ClampToFloatRange(float v)
{
    v = v < FLT_MAX ? v : FLT_MAX; // NaN becomes FLT_MAX, as the lane form's min does
    return v > -FLT_MAX ? v : -FLT_MAX;
}
inline float Rsqrt(float a)
{
    return 1.0f / std::sqrt(a);
}
inline float Rcp(float a)
{
    return ClampToFloatRange(1.0f / a);
}
inline float4 Rcp(const float4& a)
{
    return float4(Rcp(a.x), Rcp(a.y), Rcp(a.z), Rcp(a.w));
}
inline float4 Normalize(const float4& q)
{
    return Mul(q, Rsqrt(Dot(q, q)));
}
inline float4 QuatConjugate(const float4& q)
{
    return float4(-q.x, -q.y, -q.z, q.w);
}
// The Hamilton product a b.
inline float4 QuatMul(const float4& a, const float4& b)
{
    return float4(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
// v rotated by the unit quaternion q (w of the result is 0).
inline float4 QuatMulVec(const float4& q, const float4& v)
{
    const float4 p = QuatMul(QuatMul(q, float4(v.x, v.y, v.z, 0.0f)), QuatConjugate(q));
    return float4(p.x, p.y, p.z, 0.0f);
}
inline xform XformMul(const xform& a, const xform& b)
{
    xform r;
    r.t = Add(a.t, QuatMulVec(a.q, Mul(a.s, b.t)));
    r.q = Normalize(QuatMul(a.q, b.q));
    r.s = Mul(a.s, b.s);
    return r;
}
inline float4 XformMulPoint(const xform& x, const float4& p)
{
    return Add(x.t, QuatMulVec(x.q, Mul(x.s, p)));
}
} // namespace scalar

#if defined(__SSE2__)
namespace sse2
{
inline __m128 Load(const float4& a)
{
    return _mm_load_ps(&a.x);
}
inline float4 Store(__m128 v)
{
    float4 r;
    _mm_store_ps(&r.x, v);
    return r;
}
// (a, b, c, d) -> lanes picked by the indices.
template <int X, int Y, int Z, int W> inline __m128 Swizzle(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(W, Z, Y, X));
}
inline __m128 Sum4(__m128 v)
{
    // (x + y) + (z + w) in every lane, the scalar form's order.
    const __m128 pairs = _mm_add_ps(v, Swizzle<1, 0, 3, 2>(v));
    return _mm_add_ps(Swizzle<0, 0, 0, 0>(pairs), Swizzle<2, 2, 2, 2>(pairs));
}
inline __m128 ClampToFloatRange(__m128 v)
{
    return _mm_max_ps(_mm_min_ps(v, _mm_set1_ps(FLT_MAX)), _mm_set1_ps(-FLT_MAX));
}
inline __m128 Rsqrt(__m128 a)
{
    return _mm_div_ps(_mm_set1_ps(1.0f), _mm_sqrt_ps(a));
}
inline __m128 Rcp(__m128 a)
{
    return ClampToFloatRange(_mm_div_ps(_mm_set1_ps(1.0f), a));
}
inline __m128 QuatMul(__m128 a, __m128 b)
{
    // x = aw bx + ax bw + ay bz - az by, and the same pattern rotated for y and z;
    // w = aw bw - ax bx - ay by - az bz.
    const __m128 aw = Swizzle<3, 3, 3, 3>(a);
    const __m128 signs = _mm_castsi128_ps(_mm_set_epi32(static_cast<int>(0x80000000u), 0, 0, 0));
    const __m128 t0 = _mm_mul_ps(aw, b);
    const __m128 t1 = _mm_xor_ps(_mm_mul_ps(Swizzle<0, 1, 2, 0>(a), Swizzle<3, 3, 3, 0>(b)), signs);
    const __m128 t2 = _mm_xor_ps(_mm_mul_ps(Swizzle<1, 2, 0, 1>(a), Swizzle<2, 0, 1, 1>(b)), signs);
    const __m128 t3 = _mm_mul_ps(Swizzle<2, 0, 1, 2>(a), Swizzle<1, 2, 0, 2>(b));
    return _mm_sub_ps(_mm_add_ps(_mm_add_ps(t0, t1), t2), t3);
}
inline __m128 QuatConjugate(__m128 q)
{
    return _mm_xor_ps(
        q, _mm_castsi128_ps(_mm_set_epi32(0, static_cast<int>(0x80000000u), static_cast<int>(0x80000000u),
                                          static_cast<int>(0x80000000u))));
}
inline __m128 QuatMulVec(__m128 q, __m128 v)
{
    const __m128 pure = _mm_and_ps(v, _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)));
    const __m128 p = QuatMul(QuatMul(q, pure), QuatConjugate(q));
    return _mm_and_ps(p, _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)));
}
inline __m128 Normalize(__m128 q)
{
    return _mm_mul_ps(q, Rsqrt(Sum4(_mm_mul_ps(q, q))));
}

inline float4 Add(const float4& a, const float4& b)
{
    return Store(_mm_add_ps(Load(a), Load(b)));
}
inline float4 Sub(const float4& a, const float4& b)
{
    return Store(_mm_sub_ps(Load(a), Load(b)));
}
inline float4 Mul(const float4& a, const float4& b)
{
    return Store(_mm_mul_ps(Load(a), Load(b)));
}
inline float4 Mul(const float4& a, float s)
{
    return Store(_mm_mul_ps(Load(a), _mm_set1_ps(s)));
}
inline float Dot(const float4& a, const float4& b)
{
    return _mm_cvtss_f32(Sum4(_mm_mul_ps(Load(a), Load(b))));
}
inline float4 Rcp(const float4& a)
{
    return Store(Rcp(Load(a)));
}
inline float4 Normalize(const float4& q)
{
    return Store(Normalize(Load(q)));
}
inline float4 QuatConjugate(const float4& q)
{
    return Store(QuatConjugate(Load(q)));
}
inline float4 QuatMul(const float4& a, const float4& b)
{
    return Store(QuatMul(Load(a), Load(b)));
}
inline float4 QuatMulVec(const float4& q, const float4& v)
{
    return Store(QuatMulVec(Load(q), Load(v)));
}
inline xform XformMul(const xform& a, const xform& b)
{
    const __m128 aq = Load(a.q);
    const __m128 as = Load(a.s);
    xform r;
    r.t = Store(_mm_add_ps(Load(a.t), QuatMulVec(aq, _mm_mul_ps(as, Load(b.t)))));
    r.q = Store(Normalize(QuatMul(aq, Load(b.q))));
    r.s = Store(_mm_mul_ps(as, Load(b.s)));
    return r;
}
inline float4 XformMulPoint(const xform& x, const float4& p)
{
    return Store(_mm_add_ps(Load(x.t), QuatMulVec(Load(x.q), _mm_mul_ps(Load(x.s), Load(p)))));
}
} // namespace sse2
#endif

#if defined(__SSE2__) && !defined(VORNA_KINARA_SCALAR)
namespace math = sse2;
#else
namespace math = scalar;
#endif
} // namespace kinara
