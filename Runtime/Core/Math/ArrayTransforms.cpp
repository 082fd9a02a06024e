#include "Runtime/Core/Math/ArrayTransforms.h"

#include <cstddef>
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
// Every element of a matrix's upper 3x4 in all lanes, [column][row].
struct BlendMatrix4
{
    __m128 e[4][3];

    BlendMatrix4() = default;
    explicit BlendMatrix4(const Matrix4x4f& matrix)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                e[c][r] = _mm_set1_ps(matrix.Get(r, c));
    }
};

// Lanes of x, y and z through the matrix, summed in MultiplyPoint3's order (MultiplyVector3's
// without the translation), so each lane gives the one-vector path's bits.
template <bool Translate>
inline void MultiplyLanes(const BlendMatrix4& m, __m128 x, __m128 y, __m128 z, __m128& ox, __m128& oy,
                          __m128& oz)
{
    ox = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.e[0][0], x), _mm_mul_ps(m.e[1][0], y)), _mm_mul_ps(m.e[2][0], z));
    oy = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.e[0][1], x), _mm_mul_ps(m.e[1][1], y)), _mm_mul_ps(m.e[2][1], z));
    oz = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.e[0][2], x), _mm_mul_ps(m.e[1][2], y)), _mm_mul_ps(m.e[2][2], z));
    if constexpr (Translate)
    {
        ox = _mm_add_ps(ox, m.e[3][0]);
        oy = _mm_add_ps(oy, m.e[3][1]);
        oz = _mm_add_ps(oz, m.e[3][2]);
    }
}

// The same sums on four or eight packed points, with blends in place of most shuffles. The
// coordinates come out of the blends in the point order (0, 3, 2, 1), (1, 0, 3, 2) and
// (2, 1, 0, 3); y and z are turned into the first order for the arithmetic and back for the
// blends that pack the results.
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
    __m128 ox, oy, oz;
    MultiplyLanes<Translate>(m, x, y, z, ox, oy, oz);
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

template <bool Translate>
VORNA_TARGET_AVX2 inline void MultiplyLanes(const BlendMatrix8& m, __m256 x, __m256 y, __m256 z, __m256& ox,
                                            __m256& oy, __m256& oz)
{
    ox = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.e[0][0], x), _mm256_mul_ps(m.e[1][0], y)),
                       _mm256_mul_ps(m.e[2][0], z));
    oy = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.e[0][1], x), _mm256_mul_ps(m.e[1][1], y)),
                       _mm256_mul_ps(m.e[2][1], z));
    oz = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(m.e[0][2], x), _mm256_mul_ps(m.e[1][2], y)),
                       _mm256_mul_ps(m.e[2][2], z));
    if constexpr (Translate)
    {
        ox = _mm256_add_ps(ox, m.e[3][0]);
        oy = _mm256_add_ps(oy, m.e[3][1]);
        oz = _mm256_add_ps(oz, m.e[3][2]);
    }
}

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
    __m256 ox, oy, oz;
    MultiplyLanes<Translate>(m, x, y, z, ox, oy, oz);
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
    const BlendMatrix4 m(matrix);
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

// Strided vectors a group at a time: each read as 16 bytes, its 12 and the 4 after them (inside
// its vertex or the next one's, so a vector must follow it; LastIsEnd reads the group's last as
// exactly 12 bytes), transposed into x, y and z lanes, summed in MultiplyPoint3's order and
// written as exactly 8 and 4 bytes a vector. The whole group is read before any of it is written.
struct StridedBytes
{
    const unsigned char* in;
    unsigned char* out;
    ptrdiff_t inStride, outStride;
};

inline __m128 LoadStrided(const StridedBytes& v, int i, bool exactly12)
{
    const void* p = v.in + i * v.inStride;
    if (exactly12)
        return Simd4fLoad3(p).v;
    return _mm_loadu_ps(static_cast<const float*>(p));
}

inline void StoreStrided(const StridedBytes& v, int i, __m128 xy, bool high, __m128 z)
{
    unsigned char* p = v.out + i * v.outStride;
    if (high)
        _mm_storeh_pi(reinterpret_cast<__m64*>(p), xy);
    else
        _mm_storel_pi(reinterpret_cast<__m64*>(p), xy);
    _mm_store_ss(reinterpret_cast<float*>(p + 8), z);
}

template <bool Translate, bool LastIsEnd>
inline void TransformFourStrided(const StridedBytes& v, const BlendMatrix4& m)
{
    const __m128 r0 = LoadStrided(v, 0, false), r1 = LoadStrided(v, 1, false), r2 = LoadStrided(v, 2, false),
                 r3 = LoadStrided(v, 3, LastIsEnd);
    const __m128 xy01 = _mm_unpacklo_ps(r0, r1), xy23 = _mm_unpacklo_ps(r2, r3); // x0 x1 y0 y1
    const __m128 zw01 = _mm_unpackhi_ps(r0, r1), zw23 = _mm_unpackhi_ps(r2, r3);
    const __m128 x = _mm_movelh_ps(xy01, xy23), y = _mm_movehl_ps(xy23, xy01), z = _mm_movelh_ps(zw01, zw23);
    __m128 ox, oy, oz;
    MultiplyLanes<Translate>(m, x, y, z, ox, oy, oz);
    const __m128 oxy01 = _mm_unpacklo_ps(ox, oy), oxy23 = _mm_unpackhi_ps(ox, oy); // x0 y0 x1 y1
    StoreStrided(v, 0, oxy01, false, oz);
    StoreStrided(v, 1, oxy01, true, _mm_shuffle_ps(oz, oz, 1));
    StoreStrided(v, 2, oxy23, false, _mm_movehl_ps(oz, oz));
    StoreStrided(v, 3, oxy23, true, _mm_shuffle_ps(oz, oz, 3));
}

// Vectors i and i + 4 share a register, one in each half, so the four-vector steps run on both.
VORNA_TARGET_AVX2 inline __m256 LoadStridedPair(const StridedBytes& v, int i, bool exactly12)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(LoadStrided(v, i, false)),
                                LoadStrided(v, i + 4, exactly12), 1);
}

// Vectors i and i + 4 from (z, any, x, y) in each half.
VORNA_TARGET_AVX2 inline void StoreStridedPair(const StridedBytes& v, int i, __m256 zxy)
{
    const __m128 low = _mm256_castps256_ps128(zxy), high = _mm256_extractf128_ps(zxy, 1);
    StoreStrided(v, i, low, true, low);
    StoreStrided(v, i + 4, high, true, high);
}

template <bool Translate, bool LastIsEnd>
VORNA_TARGET_AVX2 inline void TransformEightStrided(const StridedBytes& v, const BlendMatrix8& m)
{
    const __m256 r0 = LoadStridedPair(v, 0, false), r1 = LoadStridedPair(v, 1, false),
                 r2 = LoadStridedPair(v, 2, false), r3 = LoadStridedPair(v, 3, LastIsEnd);
    const __m256 xy01 = _mm256_unpacklo_ps(r0, r1), xy23 = _mm256_unpacklo_ps(r2, r3);
    const __m256 zw01 = _mm256_unpackhi_ps(r0, r1), zw23 = _mm256_unpackhi_ps(r2, r3);
    const __m256 x = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(xy01), _mm256_castps_pd(xy23)));
    const __m256 y = _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(xy01), _mm256_castps_pd(xy23)));
    const __m256 z = _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(zw01), _mm256_castps_pd(zw23)));
    __m256 ox, oy, oz;
    MultiplyLanes<Translate>(m, x, y, z, ox, oy, oz);
    const __m256 oxy01 = _mm256_unpacklo_ps(ox, oy), oxy23 = _mm256_unpackhi_ps(ox, oy); // x0 y0 x1 y1
    StoreStridedPair(v, 0, _mm256_shuffle_ps(oz, oxy01, _MM_SHUFFLE(1, 0, 0, 0)));
    StoreStridedPair(v, 1, _mm256_shuffle_ps(oz, oxy01, _MM_SHUFFLE(3, 2, 1, 1)));
    StoreStridedPair(v, 2, _mm256_shuffle_ps(oz, oxy23, _MM_SHUFFLE(1, 0, 2, 2)));
    StoreStridedPair(v, 3, _mm256_shuffle_ps(oz, oxy23, _MM_SHUFFLE(3, 2, 3, 3)));
}

// Returns how many leading vectors it transformed; the caller does the rest one at a time.
template <bool Translate> int TransformStridedSSE2(const Matrix4x4f& matrix, StridedBytes v, int count)
{
    const BlendMatrix4 m(matrix);
    int i = 0;
    for (; i + 4 < count; i += 4, v.in += 4 * v.inStride, v.out += 4 * v.outStride)
        TransformFourStrided<Translate, false>(v, m);
    if (i + 4 == count)
    {
        TransformFourStrided<Translate, true>(v, m);
        i += 4;
    }
    return i;
}

template <bool Translate>
VORNA_TARGET_AVX2 int TransformStridedAVX2(const Matrix4x4f& matrix, StridedBytes v, int count)
{
    BlendMatrix8 m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            m.e[c][r] = _mm256_set1_ps(matrix.Get(r, c));
    int i = 0;
    for (; i + 8 < count; i += 8, v.in += 8 * v.inStride, v.out += 8 * v.outStride)
        TransformEightStrided<Translate, false>(v, m);
    if (i + 8 == count)
    {
        TransformEightStrided<Translate, true>(v, m);
        return count;
    }
    return i + TransformStridedSSE2<Translate>(matrix, v, count - i);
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

// Groups of four or eight vectors where both strides leave 12 bytes a vector, then one strided
// vector at a time: the matrix's columns times the splatted coordinates, summed in
// MultiplyPoint3's order (MultiplyVector3's without the translation), so each lane gives the
// one-vector path's bits. Exactly 12 bytes are written a vector and none read past the last;
// in and out may be the same array.
template <bool Translate>
void TransformStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride, int count)
{
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    int i = 0;
#if VORNA_SIMD_X86
    if (inStride >= 12 && outStride >= 12 && count >= 4)
    {
        const StridedBytes bytes = {src, dst, inStride, outStride};
        i = GetSimdLevel() == SimdLevel::AVX2 ? TransformStridedAVX2<Translate>(m, bytes, count)
                                              : TransformStridedSSE2<Translate>(m, bytes, count);
        src += ptrdiff_t(i) * inStride;
        dst += ptrdiff_t(i) * outStride;
    }
#endif
    const Simd4f c0 = Simd4fSet(m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0.0f);
    const Simd4f c1 = Simd4fSet(m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), 0.0f);
    const Simd4f c2 = Simd4fSet(m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0.0f);
    const Simd4f c3 = Simd4fSet(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3), 0.0f);
    for (; i < count; ++i)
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
