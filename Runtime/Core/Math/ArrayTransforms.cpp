#include "Runtime/Core/Math/ArrayTransforms.h"

#include <cstring>

#include "Runtime/Core/Math/Internal/Simd4f.h"
#include "Runtime/Core/Math/SimdLevel.h"

#if VORNA_SIMD_X86
#include <immintrin.h>
#endif

namespace
{
// The upper 3x4 of a matrix with every element in all four lanes; the translation is zero
// for directions.
struct SplatMatrix
{
    Simd4f e[4][3]; // [column][row]

    SplatMatrix(const Matrix4x4f& m, bool withTranslation)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                e[c][r] = Simd4fSplat(c < 3 || withTranslation ? m.Get(r, c) : 0.0f);
    }
};

// Four packed points (x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3) at once, summed in the same order
// as Matrix4x4f::MultiplyPoint3 (MultiplyVector3 without the translation) so the results match
// the one-point path. All twelve floats are loaded before any is stored, so in and out may be
// the same array.
template <bool Translate> inline void TransformFourPacked(const float* in, float* out, const SplatMatrix& m)
{
    const Simd4f v0 = Simd4fLoad(in), v1 = Simd4fLoad(in + 4), v2 = Simd4fLoad(in + 8);
    // One vector per coordinate.
    const Simd4f x = Simd4fShuffle<0, 3, 0, 2>(v0, Simd4fShuffle<2, 2, 1, 1>(v1, v2));
    const Simd4f y =
        Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<1, 1, 0, 0>(v0, v1), Simd4fShuffle<3, 3, 2, 2>(v1, v2));
    const Simd4f z =
        Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<2, 2, 1, 1>(v0, v1), Simd4fShuffle<0, 0, 3, 3>(v2, v2));

    Simd4f ox = (m.e[0][0] * x + m.e[1][0] * y) + m.e[2][0] * z;
    Simd4f oy = (m.e[0][1] * x + m.e[1][1] * y) + m.e[2][1] * z;
    Simd4f oz = (m.e[0][2] * x + m.e[1][2] * y) + m.e[2][2] * z;
    if constexpr (Translate)
    {
        ox = ox + m.e[3][0];
        oy = oy + m.e[3][1];
        oz = oz + m.e[3][2];
    }

    // Back to packed points.
    Simd4fStore(
        out, Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<0, 0, 0, 0>(ox, oy), Simd4fShuffle<0, 0, 1, 1>(oz, ox)));
    Simd4fStore(out + 4, Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<1, 1, 1, 1>(oy, oz),
                                                   Simd4fShuffle<2, 2, 2, 2>(ox, oy)));
    Simd4fStore(out + 8, Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<2, 2, 3, 3>(oz, ox),
                                                   Simd4fShuffle<3, 3, 3, 3>(oy, oz)));
}

#if VORNA_SIMD_X86
// The same sums on four or eight packed points, with blends in place of most shuffles. The
// coordinates come out of the blends in the point order (0, 3, 2, 1), (1, 0, 3, 2) and
// (2, 1, 0, 3); y and z are turned into the first order for the arithmetic and back for the
// blends that pack the results.
struct BlendMatrix4
{
    __m128 e[4][3];
};

template <int Order> VORNA_TARGET_SSE41 inline __m128 Permute(__m128 a)
{
    return _mm_shuffle_ps(a, a, Order);
}

template <bool Translate>
VORNA_TARGET_SSE41 inline void TransformFourBlended(const float* in, float* out, const BlendMatrix4& m)
{
    const __m128 v0 = _mm_loadu_ps(in), v1 = _mm_loadu_ps(in + 4), v2 = _mm_loadu_ps(in + 8);
    const __m128 x = _mm_blend_ps(_mm_blend_ps(v0, v1, 0x4), v2, 0x2);
    const __m128 y = Permute<_MM_SHUFFLE(0, 3, 2, 1)>(_mm_blend_ps(_mm_blend_ps(v0, v1, 0x9), v2, 0x4));
    const __m128 z = Permute<_MM_SHUFFLE(1, 0, 3, 2)>(_mm_blend_ps(_mm_blend_ps(v0, v1, 0x2), v2, 0x9));
    __m128 ox =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.e[0][0], x), _mm_mul_ps(m.e[1][0], y)), _mm_mul_ps(m.e[2][0], z));
    __m128 oy =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.e[0][1], x), _mm_mul_ps(m.e[1][1], y)), _mm_mul_ps(m.e[2][1], z));
    __m128 oz =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.e[0][2], x), _mm_mul_ps(m.e[1][2], y)), _mm_mul_ps(m.e[2][2], z));
    if constexpr (Translate)
    {
        ox = _mm_add_ps(ox, m.e[3][0]);
        oy = _mm_add_ps(oy, m.e[3][1]);
        oz = _mm_add_ps(oz, m.e[3][2]);
    }
    oy = Permute<_MM_SHUFFLE(2, 1, 0, 3)>(oy);
    oz = Permute<_MM_SHUFFLE(1, 0, 3, 2)>(oz);
    _mm_storeu_ps(out, _mm_blend_ps(_mm_blend_ps(ox, oy, 0x2), oz, 0x4));
    _mm_storeu_ps(out + 4, _mm_blend_ps(_mm_blend_ps(oy, oz, 0x2), ox, 0x4));
    _mm_storeu_ps(out + 8, _mm_blend_ps(_mm_blend_ps(oz, ox, 0x2), oy, 0x4));
}

struct BlendMatrix8
{
    __m256 e[4][3];
};

// Eight points are three whole registers; blends gather each coordinate in the point order
// (0, 3, 6, 1, 4, 7, 2, 5) for x, that order turned by one lane for y and by two for z. One
// cross-lane permute each brings y and z into x's order and back.
template <bool Translate>
VORNA_TARGET_AVX2 inline void TransformEightBlended(const float* in, float* out, const BlendMatrix8& m,
                                                    __m256i toX1, __m256i toX2, __m256i fromX1,
                                                    __m256i fromX2)
{
    const __m256 v0 = _mm256_loadu_ps(in), v1 = _mm256_loadu_ps(in + 8), v2 = _mm256_loadu_ps(in + 16);
    const __m256 x = _mm256_blend_ps(_mm256_blend_ps(v0, v1, 0x92), v2, 0x24);
    const __m256 y = _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(v0, v1, 0x24), v2, 0x49), toX1);
    const __m256 z = _mm256_permutevar8x32_ps(_mm256_blend_ps(_mm256_blend_ps(v0, v1, 0x49), v2, 0x92), toX2);
    __m256 ox = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.e[0][0], x), _mm256_mul_ps(m.e[1][0], y)),
                              _mm256_mul_ps(m.e[2][0], z));
    __m256 oy = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.e[0][1], x), _mm256_mul_ps(m.e[1][1], y)),
                              _mm256_mul_ps(m.e[2][1], z));
    __m256 oz = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.e[0][2], x), _mm256_mul_ps(m.e[1][2], y)),
                              _mm256_mul_ps(m.e[2][2], z));
    if constexpr (Translate)
    {
        ox = _mm256_add_ps(ox, m.e[3][0]);
        oy = _mm256_add_ps(oy, m.e[3][1]);
        oz = _mm256_add_ps(oz, m.e[3][2]);
    }
    oy = _mm256_permutevar8x32_ps(oy, fromX1);
    oz = _mm256_permutevar8x32_ps(oz, fromX2);
    _mm256_storeu_ps(out, _mm256_blend_ps(_mm256_blend_ps(ox, oy, 0x92), oz, 0x24));
    _mm256_storeu_ps(out + 8, _mm256_blend_ps(_mm256_blend_ps(ox, oy, 0x24), oz, 0x49));
    _mm256_storeu_ps(out + 16, _mm256_blend_ps(_mm256_blend_ps(ox, oy, 0x49), oz, 0x92));
}

// Returns how many leading vectors it transformed (a multiple of four); the caller does the rest.
template <bool Translate>
VORNA_TARGET_SSE41 int TransformArraySSE41(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out,
                                           int count)
{
    BlendMatrix4 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            m.e[c][r] = _mm_set1_ps(matrix.Get(r, c));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        TransformFourBlended<Translate>(&in[i].x, &out[i].x, m);
    return i;
}

template <bool Translate>
VORNA_TARGET_AVX2 int TransformArrayAVX2(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out,
                                         int count)
{
    BlendMatrix8 m;
    BlendMatrix4 m4;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
        {
            m.e[c][r] = _mm256_set1_ps(matrix.Get(r, c));
            m4.e[c][r] = _mm256_castps256_ps128(m.e[c][r]);
        }
    const __m256i toX1 = _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 0),
                  toX2 = _mm256_setr_epi32(2, 3, 4, 5, 6, 7, 0, 1);
    const __m256i fromX1 = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6),
                  fromX2 = _mm256_setr_epi32(6, 7, 0, 1, 2, 3, 4, 5);
    int i = 0;
    for (; i + 8 <= count; i += 8)
        TransformEightBlended<Translate>(&in[i].x, &out[i].x, m, toX1, toX2, fromX1, fromX2);
    for (; i + 4 <= count; i += 4)
        TransformFourBlended<Translate>(&in[i].x, &out[i].x, m4);
    return i;
}
#endif

// The leading multiple of four through the widest variant the level allows.
template <bool Translate>
int TransformArrayWide(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
#if VORNA_SIMD_X86
    switch (GetSimdLevel())
    {
    case SimdLevel::AVX2:
        return TransformArrayAVX2<Translate>(m, in, out, count);
    case SimdLevel::SSE41:
        return TransformArraySSE41<Translate>(m, in, out, count);
    default:
        break;
    }
#endif
    const SplatMatrix wide(m, Translate);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        TransformFourPacked<Translate>(&in[i].x, &out[i].x, wide);
    return i;
}

// One strided vector at a time: the matrix's columns times the splatted coordinates, summed in
// MultiplyPoint3's order (MultiplyVector3's without the translation), so each lane gives the
// one-vector path's bits. Exactly 12 bytes are read and written a vector; in and out may be the
// same array.
template <bool Translate>
void TransformStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count)
{
    const Simd4f c0 = Simd4fSet(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0.0f);
    const Simd4f c1 = Simd4fSet(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), 0.0f);
    const Simd4f c2 = Simd4fSet(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0.0f);
    const Simd4f c3 = Simd4fSet(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3), 0.0f);
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    for (int i = 0; i < count; ++i)
    {
        const Simd4f v = Simd4fLoad3(src);
        Simd4f r = (c0 * Simd4fBroadcast<0>(v) + c1 * Simd4fBroadcast<1>(v)) + c2 * Simd4fBroadcast<2>(v);
        if constexpr (Translate)
            r = r + c3;
        Simd4fStore3(dst, r);
        src += inStride;
        dst += outStride;
    }
}
} // namespace

void TransformPointArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    int i = TransformArrayWide<true>(m, in, out, count);
    const Matrix4x4f local = m; // stores to out cannot change a local copy
    for (; i < count; ++i)
    {
        const Vector3f p = in[i];
        out[i] = local.MultiplyPoint3(p);
    }
}

void TransformPointArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                int count)
{
    TransformStrided<true>(m, in, inStride, out, outStride, count);
}

void TransformDirectionArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    int i = TransformArrayWide<false>(m, in, out, count);
    const Matrix3x3f local(m);
    for (; i < count; ++i)
    {
        const Vector3f v = in[i];
        out[i] = local.MultiplyVector3(v);
    }
}

void TransformDirectionArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                    int outStride, int count)
{
    TransformStrided<false>(m, in, inStride, out, outStride, count);
}
