#pragma once

// Four float lanes for the vertex kernels: SSE2 on x86-64 builds, plain arrays otherwise (or
// with VORNA_MATH_SCALAR). Each lane does the same single-precision multiply and add as the
// scalar routines, never fused, so both paths give bit-identical results.

#include <cstring>

#if defined(__SSE2__) && !defined(VORNA_MATH_SCALAR)
#include <emmintrin.h>
#define VORNA_VERTEX_FLOAT4_SSE 1
#endif

struct VertexFloat4
{
#if VORNA_VERTEX_FLOAT4_SSE
    __m128 v;
#else
    float v[4];
#endif
};

#if VORNA_VERTEX_FLOAT4_SSE

inline VertexFloat4 VertexFloat4Load(const float* p)
{
    return {_mm_loadu_ps(p)};
}
// Three floats; lane 3 is 0.
inline VertexFloat4 VertexFloat4Load3(const float* p)
{
    const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p));
    return {_mm_movelh_ps(xy, _mm_load_ss(p + 2))};
}
inline void VertexFloat4Store(float* p, VertexFloat4 a)
{
    _mm_storeu_ps(p, a.v);
}
// Lanes 0-2 only: never writes past a 12-byte field.
inline void VertexFloat4Store3(float* p, VertexFloat4 a)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), a.v);
    _mm_store_ss(p + 2, _mm_movehl_ps(a.v, a.v));
}
inline VertexFloat4 VertexFloat4Splat(float f)
{
    return {_mm_set1_ps(f)};
}
inline VertexFloat4 operator+(VertexFloat4 a, VertexFloat4 b)
{
    return {_mm_add_ps(a.v, b.v)};
}
inline VertexFloat4 operator-(VertexFloat4 a, VertexFloat4 b)
{
    return {_mm_sub_ps(a.v, b.v)};
}
inline VertexFloat4 operator*(VertexFloat4 a, VertexFloat4 b)
{
    return {_mm_mul_ps(a.v, b.v)};
}
template <int lane> inline VertexFloat4 VertexFloat4Broadcast(VertexFloat4 a)
{
    return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(lane, lane, lane, lane))};
}

#else

inline VertexFloat4 VertexFloat4Load(const float* p)
{
    return {{p[0], p[1], p[2], p[3]}};
}
inline VertexFloat4 VertexFloat4Load3(const float* p)
{
    return {{p[0], p[1], p[2], 0.0f}};
}
inline void VertexFloat4Store(float* p, VertexFloat4 a)
{
    std::memcpy(p, a.v, sizeof(a.v));
}
inline void VertexFloat4Store3(float* p, VertexFloat4 a)
{
    std::memcpy(p, a.v, 3 * sizeof(float));
}
inline VertexFloat4 VertexFloat4Splat(float f)
{
    return {{f, f, f, f}};
}
inline VertexFloat4 operator+(VertexFloat4 a, VertexFloat4 b)
{
    return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}
inline VertexFloat4 operator-(VertexFloat4 a, VertexFloat4 b)
{
    return {{a.v[0] - b.v[0], a.v[1] - b.v[1], a.v[2] - b.v[2], a.v[3] - b.v[3]}};
}
inline VertexFloat4 operator*(VertexFloat4 a, VertexFloat4 b)
{
    return {{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
}
template <int lane> inline VertexFloat4 VertexFloat4Broadcast(VertexFloat4 a)
{
    return VertexFloat4Splat(a.v[lane]);
}

#endif
