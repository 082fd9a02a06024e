#pragma once

// Four float lanes for the math kernels. SSE2 where the compiler targets it (every x86-64
// build), plain arrays otherwise; both forms give bit-identical results because each lane
// does the same single-precision multiply and add (no fused multiply-add).

#if defined(__SSE2__) && !defined(VORNA_MATH_SCALAR)
#include <emmintrin.h>
#define VORNA_SIMD4F_SSE 1
#endif

struct Simd4f
{
#if VORNA_SIMD4F_SSE
    __m128 v;
#else
    float v[4];
#endif
};

#if VORNA_SIMD4F_SSE

inline Simd4f Simd4fLoad(const float* p)
{
    return {_mm_loadu_ps(p)};
}
inline void Simd4fStore(float* p, Simd4f a)
{
    _mm_storeu_ps(p, a.v);
}
// Three floats at any alignment into lanes 0-2 (lane 3 zero), and lanes 0-2 back: exactly 12
// bytes each way, in loads and stores that forward from and to neighbouring ones.
inline Simd4f Simd4fLoad3(const void* p)
{
    const __m128 xy = _mm_castpd_ps(_mm_load_sd(static_cast<const double*>(p)));
    return {_mm_movelh_ps(xy, _mm_load_ss(static_cast<const float*>(p) + 2))};
}
inline void Simd4fStore3(void* p, Simd4f a)
{
    _mm_store_sd(static_cast<double*>(p), _mm_castps_pd(a.v));
    _mm_store_ss(static_cast<float*>(p) + 2, _mm_movehl_ps(a.v, a.v));
}
inline Simd4f Simd4fSplat(float f)
{
    return {_mm_set1_ps(f)};
}
inline Simd4f Simd4fZero()
{
    return {_mm_setzero_ps()};
}
inline Simd4f Simd4fSet(float a, float b, float c, float d)
{
    return {_mm_setr_ps(a, b, c, d)};
}
inline Simd4f operator+(Simd4f a, Simd4f b)
{
    return {_mm_add_ps(a.v, b.v)};
}
inline Simd4f operator*(Simd4f a, Simd4f b)
{
    return {_mm_mul_ps(a.v, b.v)};
}
inline Simd4f Simd4fAbs(Simd4f a)
{
    return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)};
}
// Bit i set where lane i of a is below lane i of b.
inline int Simd4fLessMask(Simd4f a, Simd4f b)
{
    return _mm_movemask_ps(_mm_cmplt_ps(a.v, b.v));
}
// Lane i of the result is lane `lane` of a.
template <int lane> inline Simd4f Simd4fBroadcast(Simd4f a)
{
    return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(lane, lane, lane, lane))};
}
// Rows become columns.
inline void Simd4fTranspose(Simd4f& a, Simd4f& b, Simd4f& c, Simd4f& d)
{
    _MM_TRANSPOSE4_PS(a.v, b.v, c.v, d.v);
}
// (a[i0], a[i1], b[i2], b[i3]).
template <int i0, int i1, int i2, int i3> inline Simd4f Simd4fShuffle(Simd4f a, Simd4f b)
{
    return {_mm_shuffle_ps(a.v, b.v, _MM_SHUFFLE(i3, i2, i1, i0))};
}

#else

#include <cmath>
#include <cstring>

inline Simd4f Simd4fLoad(const float* p)
{
    return {{p[0], p[1], p[2], p[3]}};
}
inline void Simd4fStore(float* p, Simd4f a)
{
    for (int i = 0; i < 4; ++i)
        p[i] = a.v[i];
}
inline Simd4f Simd4fLoad3(const void* p)
{
    Simd4f a = {{0.0f, 0.0f, 0.0f, 0.0f}};
    std::memcpy(a.v, p, 3 * sizeof(float));
    return a;
}
inline void Simd4fStore3(void* p, Simd4f a)
{
    std::memcpy(p, a.v, 3 * sizeof(float));
}
inline Simd4f Simd4fSplat(float f)
{
    return {{f, f, f, f}};
}
inline Simd4f Simd4fZero()
{
    return {{0.0f, 0.0f, 0.0f, 0.0f}};
}
inline Simd4f Simd4fSet(float a, float b, float c, float d)
{
    return {{a, b, c, d}};
}
inline Simd4f operator+(Simd4f a, Simd4f b)
{
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
inline Simd4f operator*(Simd4f a, Simd4f b)
{
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}
inline Simd4f Simd4fAbs(Simd4f a)
{
    return {{std::fabs(a.v[0]), std::fabs(a.v[1]), std::fabs(a.v[2]), std::fabs(a.v[3])}};
}
inline int Simd4fLessMask(Simd4f a, Simd4f b)
{
    int mask = 0;
    for (int i = 0; i < 4; ++i)
        mask |= (a.v[i] < b.v[i]) << i;
    return mask;
}
template <int lane> inline Simd4f Simd4fBroadcast(Simd4f a)
{
    return Simd4fSplat(a.v[lane]);
}
template <int i0, int i1, int i2, int i3> inline Simd4f Simd4fShuffle(Simd4f a, Simd4f b)
{
    return Simd4fSet(a.v[i0], a.v[i1], b.v[i2], b.v[i3]);
}
inline void Simd4fTranspose(Simd4f& a, Simd4f& b, Simd4f& c, Simd4f& d)
{
    const Simd4f r[4] = {a, b, c, d};
    a = Simd4fSet(r[0].v[0], r[1].v[0], r[2].v[0], r[3].v[0]);
    b = Simd4fSet(r[0].v[1], r[1].v[1], r[2].v[1], r[3].v[1]);
    c = Simd4fSet(r[0].v[2], r[1].v[2], r[2].v[2], r[3].v[2]);
    d = Simd4fSet(r[0].v[3], r[1].v[3], r[2].v[3], r[3].v[3]);
}

#endif
