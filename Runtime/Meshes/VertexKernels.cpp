/*
 * Holds the inner loops that skin vertices, transform batches of meshes and sprites, and rebuild
 * normals. A skinning entry point picks a bone count and a set of fields at compile time;
 * SkinVerticesDispatch then chooses between the four-lane loop and the AVX2 loop at run time. Both
 * blend the bone matrices into one matrix per vertex and then transform the fields with it. The
 * two paths must give identical bits, so a change in the order of multiplies and adds in one has
 * to be made in the other. The loops keep no state and do not check their pointers or bone
 * indices.
 */
#include "Runtime/Meshes/VertexKernels.h"

#include "Runtime/Core/Math/SimdLevel.h"
#include "Runtime/Meshes/Internal/VertexFloat4.h"
#include "Runtime/Meshes/Mesh.h"

#include <cmath>
#include <cstring>

#if VORNA_SIMD_X86
#include <immintrin.h>
#endif

namespace
{
// The blended matrix's four columns (upper three rows meaningful). Named members, not an
// array: the compiler then keeps them in registers.
struct SkinColumns
{
    VertexFloat4 c0, c1, c2, c3;
};

// Matrices are stored column by column, so column k starts at float 4k and c3 is the translation.
inline SkinColumns LoadSkinColumns(const Matrix4x4f& m)
{
    const float* p = m.GetPtr();
    return {VertexFloat4Load(p), VertexFloat4Load(p + 4), VertexFloat4Load(p + 8), VertexFloat4Load(p + 12)};
}

// Starts a blend by multiplying, not by adding to a zeroed sum: 0 + -0 gives +0, which would lose
// the sign of a negative zero.
inline SkinColumns WeightSkinColumns(const Matrix4x4f& m, VertexFloat4 w)
{
    const float* p = m.GetPtr();
    return {VertexFloat4Load(p) * w, VertexFloat4Load(p + 4) * w, VertexFloat4Load(p + 8) * w,
            VertexFloat4Load(p + 12) * w};
}

inline void AddWeightedSkinColumns(SkinColumns& a, const Matrix4x4f& m, VertexFloat4 w)
{
    const float* p = m.GetPtr();
    a.c0 = a.c0 + VertexFloat4Load(p) * w;
    a.c1 = a.c1 + VertexFloat4Load(p + 4) * w;
    a.c2 = a.c2 + VertexFloat4Load(p + 8) * w;
    a.c3 = a.c3 + VertexFloat4Load(p + 12) * w;
}

// Weights 0.75 and 0.25 on bones whose x translations are 2 and 6 give 1.5 + 1.5 = 3. Weights are
// used as they are, so if they do not sum to 1 the result is scaled by their sum. With one bone
// the influence is a bare 32-bit index without a weight. Indices must lie inside the matrix array.
template <int Bones> inline SkinColumns BlendSkinColumns(const Matrix4x4f* matrices, const void* influence)
{
    if constexpr (Bones == 1)
        return LoadSkinColumns(matrices[*static_cast<const int32_t*>(influence)]);
    else if constexpr (Bones == 2)
    {
        const BoneInfluence2& b = *static_cast<const BoneInfluence2*>(influence);
        SkinColumns a = WeightSkinColumns(matrices[b.boneIndex[0]], VertexFloat4Splat(b.weight[0]));
        AddWeightedSkinColumns(a, matrices[b.boneIndex[1]], VertexFloat4Splat(b.weight[1]));
        return a;
    }
    else
    {
        const BoneInfluence& b = *static_cast<const BoneInfluence*>(influence);
        SkinColumns a = WeightSkinColumns(matrices[b.boneIndex[0]], VertexFloat4Splat(b.weight[0]));
        AddWeightedSkinColumns(a, matrices[b.boneIndex[1]], VertexFloat4Splat(b.weight[1]));
        AddWeightedSkinColumns(a, matrices[b.boneIndex[2]], VertexFloat4Splat(b.weight[2]));
        AddWeightedSkinColumns(a, matrices[b.boneIndex[3]], VertexFloat4Splat(b.weight[3]));
        return a;
    }
}

// ((c0 x + c1 y) + c2 z) [+ c3]: the same order as the scalar routines.
inline VertexFloat4 TransformSkinDirection(const SkinColumns& a, VertexFloat4 v)
{
    return a.c0 * VertexFloat4Broadcast<0>(v) + a.c1 * VertexFloat4Broadcast<1>(v) +
           a.c2 * VertexFloat4Broadcast<2>(v);
}

// Input and output share one interleaved layout: position at 0, normal at 12, tangent at 24, for
// strides of 12, 24 or 40 bytes. The tangent's offset is fixed, so Tangents is valid only together
// with Normals. An empty range writes nothing.
template <int Bones, bool Normals, bool Tangents>
void SkinVerticesKernel(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                        const void* influences, void* destination)
{
    constexpr int kStride = 12 + (Normals ? 12 : 0) + (Tangents ? 16 : 0);
    // The influence step has to match the type that BlendSkinColumns reads, or later vertices
    // would take the wrong bones.
    constexpr size_t kInfluenceSize =
        Bones == 1 ? 4 : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    const uint8_t* influence = static_cast<const uint8_t*>(influences);
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (; in < end; in += kStride, out += kStride, influence += kInfluenceSize)
    {
        const SkinColumns a = BlendSkinColumns<Bones>(matrices, influence);
        const VertexFloat4 position = VertexFloat4Load3(reinterpret_cast<const float*>(in));
        // Only positions get the translation in c3. Each field is loaded before it is stored, so
        // working in place reads unskinned values.
        VertexFloat4Store3(reinterpret_cast<float*>(out), TransformSkinDirection(a, position) + a.c3);
        if constexpr (Normals)
        {
            // Normals and tangents use the same blended matrix as the position and are not
            // normalised afterwards, so a scale in the bones shows in their length.
            const VertexFloat4 normal = VertexFloat4Load3(reinterpret_cast<const float*>(in + 12));
            VertexFloat4Store3(reinterpret_cast<float*>(out + 12), TransformSkinDirection(a, normal));
        }
        if constexpr (Tangents)
        {
            const VertexFloat4 tangent = VertexFloat4Load3(reinterpret_cast<const float*>(in + 24));
            VertexFloat4Store3(reinterpret_cast<float*>(out + 24), TransformSkinDirection(a, tangent));
            // The tangent's fourth float is carried over unchanged, not transformed.
            std::memcpy(out + 36, in + 36, 4);
        }
    }
}

#if VORNA_SIMD_X86
// The skinning loop for AVX2 processors. A blended matrix is two 256-bit registers (columns 0-1
// and 2-3), which halves the multiplies and adds of the blend; one bone's columns are used as
// loaded. Weights and coordinates are broadcast from memory, and the vectors transformed in the
// order of TransformSkinDirection, so the results equal the four-lane kernels' bit for bit.
// Fields are stored 16 bytes wide where a later store of the same step covers the extra lane,
// the last field of a step exactly, so no store reaches a vertex the step has not read; every
// step reads its vertices before it writes, so the destination may be the source.
struct SkinColumnPairs
{
    __m256 c01, c23;
};

// Multiply and add stay separate. A fused multiply-add rounds once where the four-lane kernel
// rounds twice, and the results would no longer match.
VORNA_TARGET_AVX2 inline void AddWeightedSkinColumnPairs(SkinColumnPairs& a, const Matrix4x4f& m,
                                                         const float* w)
{
    const __m256 weight = _mm256_broadcast_ss(w);
    a.c01 = _mm256_add_ps(a.c01, _mm256_mul_ps(_mm256_loadu_ps(m.GetPtr()), weight));
    a.c23 = _mm256_add_ps(a.c23, _mm256_mul_ps(_mm256_loadu_ps(m.GetPtr() + 8), weight));
}

template <int Bones>
VORNA_TARGET_AVX2 inline SkinColumnPairs BlendSkinColumnPairs(const Matrix4x4f* matrices,
                                                              const uint8_t* influence)
{
    // One bone has no weight to apply and is handled by BlendSkinColumns4.
    static_assert(Bones == 2 || Bones == 4);
    const float* weight;
    const int32_t* bone;
    if constexpr (Bones == 2)
    {
        const BoneInfluence2& b = *reinterpret_cast<const BoneInfluence2*>(influence);
        weight = b.weight;
        bone = b.boneIndex;
    }
    else
    {
        const BoneInfluence& b = *reinterpret_cast<const BoneInfluence*>(influence);
        weight = b.weight;
        bone = b.boneIndex;
    }
    const __m256 w0 = _mm256_broadcast_ss(weight);
    const Matrix4x4f& m0 = matrices[bone[0]];
    SkinColumnPairs a{_mm256_mul_ps(_mm256_loadu_ps(m0.GetPtr()), w0),
                      _mm256_mul_ps(_mm256_loadu_ps(m0.GetPtr() + 8), w0)};
    // Bones are added in index order, as in BlendSkinColumns, because floating-point sums depend
    // on their order.
    for (int i = 1; i < Bones; ++i)
        AddWeightedSkinColumnPairs(a, matrices[bone[i]], weight + i);
    return a;
}

// The four columns in separate 128-bit registers, for transforming a single vertex.
struct SkinColumns4
{
    __m128 c0, c1, c2, c3;
};

template <int Bones>
VORNA_TARGET_AVX2 inline SkinColumns4 BlendSkinColumns4(const Matrix4x4f* matrices, const uint8_t* influence)
{
    if constexpr (Bones == 1)
    {
        // One bone: the columns straight from memory.
        const float* m = matrices[*reinterpret_cast<const int32_t*>(influence)].GetPtr();
        return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
    }
    else
    {
        // Each pair splits into its low half (columns 0 and 2) and its high half (columns 1 and
        // 3).
        const SkinColumnPairs pairs = BlendSkinColumnPairs<Bones>(matrices, influence);
        return {_mm256_castps256_ps128(pairs.c01), _mm256_extractf128_ps(pairs.c01, 1),
                _mm256_castps256_ps128(pairs.c23), _mm256_extractf128_ps(pairs.c23, 1)};
    }
}

// A vector's three coordinates, each broadcast from memory (loads, no shuffles).
struct SkinVectorLanes
{
    __m128 x, y, z;
};

// Reads exactly 12 bytes, so the last vertex of a buffer is not read past.
VORNA_TARGET_AVX2 inline SkinVectorLanes LoadSkinVectorLanes(const uint8_t* p)
{
    const float* f = reinterpret_cast<const float*>(p);
    return {_mm_broadcast_ss(f), _mm_broadcast_ss(f + 1), _mm_broadcast_ss(f + 2)};
}

VORNA_TARGET_AVX2 inline __m128 TransformSkinDirectionAVX2(const SkinColumns4& a, const SkinVectorLanes& v)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.c0, v.x), _mm_mul_ps(a.c1, v.y)), _mm_mul_ps(a.c2, v.z));
}

// Writes exactly 12 bytes: x and y as one 8-byte store, then z, which movehl brings down to lane
// 0. Used for the last field of a step, where a 16-byte store would overwrite bytes that no later
// store restores.
VORNA_TARGET_AVX2 inline void StoreSkinVector3(uint8_t* p, __m128 v)
{
    float* f = reinterpret_cast<float*>(p);
    _mm_store_sd(reinterpret_cast<double*>(f), _mm_castps_pd(v));
    _mm_store_ss(f + 2, _mm_movehl_ps(v, v));
}

// Everything is read before anything is written, so the destination may be the source.
template <int Bones, bool Normals, bool Tangents>
VORNA_TARGET_AVX2 inline void SkinOneVertexAVX2(const Matrix4x4f* matrices, const uint8_t* in,
                                                const uint8_t* influence, uint8_t* out)
{
    const SkinColumns4 a = BlendSkinColumns4<Bones>(matrices, influence);
    const SkinVectorLanes position = LoadSkinVectorLanes(in);
    SkinVectorLanes normal{}, tangent{};
    __m128 tangentW = _mm_setzero_ps();
    if constexpr (Normals)
        normal = LoadSkinVectorLanes(in + 12);
    if constexpr (Tangents)
    {
        tangent = LoadSkinVectorLanes(in + 24);
        // Loads bytes 24 to 39 of the vertex, which is the whole tangent; lane 3 holds the w that
        // is blended back in below.
        tangentW = _mm_loadu_ps(reinterpret_cast<const float*>(in + 24));
    }
    const __m128 skinnedPosition = _mm_add_ps(TransformSkinDirectionAVX2(a, position), a.c3);
    if constexpr (Normals)
    {
        // The stores must go in ascending order. The position covers bytes 0 to 15 and spills into
        // the normal's x, the normal covers 12 to 27 and repairs that but spills into the
        // tangent's x, and the tangent covers 24 to 39 and ends exactly at the stride.
        const __m128 skinnedNormal = TransformSkinDirectionAVX2(a, normal);
        _mm_storeu_ps(reinterpret_cast<float*>(out), skinnedPosition); // lane 3 rewritten below
        if constexpr (Tangents)
        {
            const __m128 skinnedTangent = TransformSkinDirectionAVX2(a, tangent);
            _mm_storeu_ps(reinterpret_cast<float*>(out + 12), skinnedNormal);
            // Mask 0x8 takes lane 3 from the source tangent, so w is kept.
            _mm_storeu_ps(reinterpret_cast<float*>(out + 24), _mm_blend_ps(skinnedTangent, tangentW, 0x8));
        }
        else
            StoreSkinVector3(out + 12, skinnedNormal);
    }
    else
        StoreSkinVector3(out, skinnedPosition);
}

// Two vertices at once: one 256-bit register holds a column, a coordinate or a result of
// vertex A in its low half and vertex B in its high half, so the transform does one multiply
// or add for both. Each lane still sums in the order of TransformSkinDirection. Used where
// two or four bones are blended; one bone's columns are taken straight from memory.
struct SkinColumnsTwo
{
    __m256 c0, c1, c2, c3;
};

// Joins four floats from each address, a in the low half and b in the high half.
VORNA_TARGET_AVX2 inline __m256 LoadSkinHalves(const float* a, const float* b)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(a)), _mm_loadu_ps(b), 1);
}

template <int Bones>
VORNA_TARGET_AVX2 inline SkinColumnsTwo
BlendSkinColumnsTwo(const Matrix4x4f* matrices, const uint8_t* influenceA, const uint8_t* influenceB)
{
    const SkinColumnPairs a = BlendSkinColumnPairs<Bones>(matrices, influenceA);
    const SkinColumnPairs b = BlendSkinColumnPairs<Bones>(matrices, influenceB);
    // Selector 0x20 joins the low halves of its operands and 0x31 the high halves. As c01 holds
    // column 0 low and column 1 high, the first two results are column 0 of A and B, then column 1
    // of A and B; c23 gives columns 2 and 3 likewise.
    return {_mm256_permute2f128_ps(a.c01, b.c01, 0x20), _mm256_permute2f128_ps(a.c01, b.c01, 0x31),
            _mm256_permute2f128_ps(a.c23, b.c23, 0x20), _mm256_permute2f128_ps(a.c23, b.c23, 0x31)};
}

// One coordinate of A in the low half and of B in the high half, from memory.
VORNA_TARGET_AVX2 inline __m256 BroadcastSkinHalves(const uint8_t* a, const uint8_t* b)
{
    // Mask 0xF0 takes lanes 4 to 7 from the second broadcast, which holds B's coordinate.
    return _mm256_blend_ps(_mm256_broadcast_ss(reinterpret_cast<const float*>(a)),
                           _mm256_broadcast_ss(reinterpret_cast<const float*>(b)), 0xF0);
}

// The grouping (c0 x + c1 y) + c2 z is the one of the single-vertex routines, so a vertex gets the
// same bits whether it is handled in a pair or alone.
VORNA_TARGET_AVX2 inline __m256 TransformSkinDirectionTwo(const SkinColumnsTwo& a, __m256 x, __m256 y,
                                                          __m256 z)
{
    return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(a.c0, x), _mm256_mul_ps(a.c1, y)),
                         _mm256_mul_ps(a.c2, z));
}

// Four position-only vertices (48 bytes in, 48 out): the twelve coordinates come from two
// loads, and the results leave in two whole stores.
template <int Bones>
VORNA_TARGET_AVX2 inline void SkinFourPositionsAVX2(const Matrix4x4f* matrices, const uint8_t* in,
                                                    const uint8_t* influence, uint8_t* out)
{
    constexpr size_t kInfluenceSize =
        Bones == 1 ? 4 : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    const SkinColumnsTwo ab = BlendSkinColumnsTwo<Bones>(matrices, influence, influence + kInfluenceSize);
    const SkinColumnsTwo cd =
        BlendSkinColumnsTwo<Bones>(matrices, influence + 2 * kInfluenceSize, influence + 3 * kInfluenceSize);
    const float* f = reinterpret_cast<const float*>(in);
    // The loads overlap: first holds floats 0 to 7 and second floats 4 to 11, so nothing past the
    // 48 bytes is read. Lane i of second is float 4 + i.
    const __m256 first = _mm256_loadu_ps(f), second = _mm256_loadu_ps(f + 4);
    // A's coordinates are floats 0 to 2 and B's 3 to 5, so x comes from lanes 0 and 3 of first.
    const __m256 xAB = _mm256_permutevar8x32_ps(first, _mm256_setr_epi32(0, 0, 0, 0, 3, 3, 3, 3));
    const __m256 yAB = _mm256_permutevar8x32_ps(first, _mm256_setr_epi32(1, 1, 1, 1, 4, 4, 4, 4));
    const __m256 zAB = _mm256_permutevar8x32_ps(first, _mm256_setr_epi32(2, 2, 2, 2, 5, 5, 5, 5));
    // C starts at float 6 and D at float 9, which are lanes 2 and 5 of second.
    const __m256 xCD = _mm256_permutevar8x32_ps(second, _mm256_setr_epi32(2, 2, 2, 2, 5, 5, 5, 5));
    const __m256 yCD = _mm256_permutevar8x32_ps(second, _mm256_setr_epi32(3, 3, 3, 3, 6, 6, 6, 6));
    const __m256 zCD = _mm256_permutevar8x32_ps(second, _mm256_setr_epi32(4, 4, 4, 4, 7, 7, 7, 7));
    const __m256 rAB = _mm256_add_ps(TransformSkinDirectionTwo(ab, xAB, yAB, zAB), ab.c3);
    const __m256 rCD = _mm256_add_ps(TransformSkinDirectionTwo(cd, xCD, yCD, zCD), cd.c3);
    // (A B C0 C1) and (C2 D): C0 and C1 ride in packedCD's top lanes.
    const __m256 packedAB = _mm256_permutevar8x32_ps(rAB, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 6, 6));
    // Lanes 0 to 3 become C's z and D's xyz, and lanes 6 and 7 C's x and y.
    const __m256 packedCD = _mm256_permutevar8x32_ps(rCD, _mm256_setr_epi32(2, 4, 5, 6, 6, 6, 0, 1));
    float* o = reinterpret_cast<float*>(out);
    // Mask 0xC0 puts C's x and y behind B, which fills floats 0 to 7; the next store writes floats
    // 8 to 11. Together they cover 48 bytes exactly, and all four inputs have been read by then.
    _mm256_storeu_ps(o, _mm256_blend_ps(packedAB, packedCD, 0xC0));
    _mm_storeu_ps(o + 8, _mm256_castps256_ps128(packedCD));
}

// Two vertices with normals (and tangents). Each field is stored 16 bytes wide where a later
// store covers the extra lane; the pair's last field exactly.
template <int Bones, bool Tangents>
VORNA_TARGET_AVX2 inline void SkinTwoVerticesAVX2(const Matrix4x4f* matrices, const uint8_t* in,
                                                  const uint8_t* influence, uint8_t* out)
{
    constexpr int kStride = 24 + (Tangents ? 16 : 0);
    constexpr size_t kInfluenceSize =
        Bones == 1 ? 4 : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    const SkinColumnsTwo a = BlendSkinColumnsTwo<Bones>(matrices, influence, influence + kInfluenceSize);
    // A is at in and B one stride further. The coordinates of both are loaded before the first
    // store, which in-place skinning relies on.
    const uint8_t* b = in + kStride;
    const __m256 position = _mm256_add_ps(TransformSkinDirectionTwo(a, BroadcastSkinHalves(in, b),
                                                                    BroadcastSkinHalves(in + 4, b + 4),
                                                                    BroadcastSkinHalves(in + 8, b + 8)),
                                          a.c3);
    const __m256 normal =
        TransformSkinDirectionTwo(a, BroadcastSkinHalves(in + 12, b + 12),
                                  BroadcastSkinHalves(in + 16, b + 16), BroadcastSkinHalves(in + 20, b + 20));
    __m256 tangent = _mm256_setzero_ps();
    if constexpr (Tangents)
    {
        // Only lanes 3 and 7 of these whole tangents are used: mask 0x88 puts the two w values
        // back into the transformed result.
        const __m256 w =
            LoadSkinHalves(reinterpret_cast<const float*>(in + 24), reinterpret_cast<const float*>(b + 24));
        tangent = _mm256_blend_ps(TransformSkinDirectionTwo(a, BroadcastSkinHalves(in + 24, b + 24),
                                                            BroadcastSkinHalves(in + 28, b + 28),
                                                            BroadcastSkinHalves(in + 32, b + 32)),
                                  w, 0x88);
    }
    float* o = reinterpret_cast<float*>(out);
    float* p = reinterpret_cast<float*>(out + kStride);
    // The order of the stores matters. Without tangents the stride is 24 bytes, so A's normal,
    // stored over bytes 12 to 27, spills into B's x, and B's position must be stored after it.
    // With tangents that spill falls on A's own tangent, which is stored later.
    _mm_storeu_ps(o, _mm256_castps256_ps128(position));
    _mm_storeu_ps(o + 3, _mm256_castps256_ps128(normal));
    _mm_storeu_ps(p, _mm256_extractf128_ps(position, 1));
    if constexpr (Tangents)
    {
        _mm_storeu_ps(o + 6, _mm256_castps256_ps128(tangent));
        _mm_storeu_ps(p + 3, _mm256_extractf128_ps(normal, 1));
        _mm_storeu_ps(p + 6, _mm256_extractf128_ps(tangent, 1));
    }
    else
        StoreSkinVector3(out + kStride + 12, _mm256_extractf128_ps(normal, 1));
}

// Lanes 0 to 2 hold the position. Lane 3 is left over and must not reach the output.
VORNA_TARGET_AVX2 inline __m128 SkinOnePositionAVX2(const Matrix4x4f* matrices, const uint8_t* in,
                                                    const uint8_t* influence)
{
    const SkinColumns4 a = BlendSkinColumns4<1>(matrices, influence);
    return _mm_add_ps(TransformSkinDirectionAVX2(a, LoadSkinVectorLanes(in)), a.c3);
}

// Four one-bone positions, each transformed in a 128-bit register with the columns read as
// operands, then packed into three whole stores.
VORNA_TARGET_AVX2 inline void SkinFourPositionsOneBoneAVX2(const Matrix4x4f* matrices, const uint8_t* in,
                                                           const uint8_t* influence, uint8_t* out)
{
    // All four vertices are read and transformed before the first store, so the output may overlay
    // the input. One-bone influences are 4 bytes apart, positions 12.
    const __m128 r0 = SkinOnePositionAVX2(matrices, in, influence);
    const __m128 r1 = SkinOnePositionAVX2(matrices, in + 12, influence + 4);
    const __m128 r2 = SkinOnePositionAVX2(matrices, in + 24, influence + 8);
    const __m128 r3 = SkinOnePositionAVX2(matrices, in + 36, influence + 12);
    float* o = reinterpret_cast<float*>(out);
    // (r0.xyz r1.x), (r1.yz r2.xy), (r2.z r3.xyz).
    _mm_storeu_ps(o, _mm_blend_ps(r0, _mm_shuffle_ps(r1, r1, 0), 0x8));
    // Takes lanes 1 and 2 of r1, then lanes 0 and 1 of r2.
    _mm_storeu_ps(o + 4, _mm_shuffle_ps(r1, r2, _MM_SHUFFLE(1, 0, 2, 1)));
    // Lane 0 gets r2's z and lane 2 r3's x. A single shuffle can take just two lanes from each
    // operand, so the last group of one and three needs this extra step.
    const __m128 zx = _mm_shuffle_ps(r2, r3, _MM_SHUFFLE(0, 0, 2, 2));
    _mm_storeu_ps(o + 8, _mm_shuffle_ps(zx, r3, _MM_SHUFFLE(2, 1, 2, 0)));
}

template <int Bones, bool Normals, bool Tangents>
VORNA_TARGET_AVX2 void SkinVerticesKernelAVX2(const Matrix4x4f* matrices, const void* source,
                                              const void* sourceEnd, const void* influences,
                                              void* destination)
{
    constexpr int kStride = 12 + (Normals ? 12 : 0) + (Tangents ? 16 : 0);
    constexpr size_t kInfluenceSize =
        Bones == 1 ? 4 : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    const uint8_t* in = static_cast<const uint8_t*>(source);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    const uint8_t* influence = static_cast<const uint8_t*>(influences);
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Groups of four run while at least 48 bytes remain, and the loop at the end takes what is
    // left: 10 positions go as 4 + 4 + 1 + 1.
    if constexpr (!Normals)
        for (; end - in >= 4 * kStride;
             in += 4 * kStride, out += 4 * kStride, influence += 4 * kInfluenceSize)
        {
            if constexpr (Bones == 1)
                SkinFourPositionsOneBoneAVX2(matrices, in, influence, out);
            else
                SkinFourPositionsAVX2<Bones>(matrices, in, influence, out);
        }
    // With normals, one bone stays one vertex at a time: its columns are multiplied straight
    // from memory, where pairing them would cost a shuffle each.
    else if constexpr (Bones > 1)
        for (; end - in >= 2 * kStride;
             in += 2 * kStride, out += 2 * kStride, influence += 2 * kInfluenceSize)
            SkinTwoVerticesAVX2<Bones, Tangents>(matrices, in, influence, out);
    // Handles the remaining vertices one by one, and the whole range for one bone with normals.
    // With 7 vertices in pairs, the seventh is done here.
    for (; in < end; in += kStride, out += kStride, influence += kInfluenceSize)
        SkinOneVertexAVX2<Bones, Normals, Tangents>(matrices, in, influence, out);
}
#endif

// The processor is tested once per call, so the loops themselves have no branch for it. Builds for
// other processors have the four-lane kernel alone.
template <int Bones, bool Normals, bool Tangents>
void SkinVerticesDispatch(const Matrix4x4f* matrices, const void* source, const void* sourceEnd,
                          const void* influences, void* destination)
{
#if VORNA_SIMD_X86
    if (GetSimdLevel() >= SimdLevel::AVX2)
        return SkinVerticesKernelAVX2<Bones, Normals, Tangents>(matrices, source, sourceEnd, influences,
                                                                destination);
#endif
    SkinVerticesKernel<Bones, Normals, Tangents>(matrices, source, sourceEnd, influences, destination);
}

// Writes a packed vertex: position, normal for Group 1 and 2, then Words copied 4-byte words, then
// the tangent for Group 2. Group 2 with 3 words gives 12 + 12 + 12 + 16 = 52 bytes, whatever the
// input stride is.
template <int Group, int Words>
void TransformVerticesKernel(const uint8_t* source, const uint8_t* sourceEnd, const uint8_t* extras,
                             const Matrix4x4f& matrix, const Matrix4x4f& normalMatrix, uint8_t* destination,
                             int stride, const uint8_t* tangents)
{
    const SkinColumns m = LoadSkinColumns(matrix);
    const SkinColumns n = LoadSkinColumns(normalMatrix);
    // The three input pointers move by the same stride, so extras and tangents must point into
    // vertices interleaved like those of source. The end is tested on source alone.
    for (; source < sourceEnd; source += stride, extras += stride, tangents += stride)
    {
        const VertexFloat4 position = VertexFloat4Load3(reinterpret_cast<const float*>(source));
        // Positions use matrix with its translation; normals and tangents use the first three
        // columns of normalMatrix and are not normalised here.
        VertexFloat4Store3(reinterpret_cast<float*>(destination), TransformSkinDirection(m, position) + m.c3);
        destination += 12;
        if constexpr (Group >= 1)
        {
            // The normal is expected directly behind the position in the input.
            const VertexFloat4 normal = VertexFloat4Load3(reinterpret_cast<const float*>(source + 12));
            VertexFloat4Store3(reinterpret_cast<float*>(destination), TransformSkinDirection(n, normal));
            destination += 12;
        }
        if constexpr (Words > 0)
        {
            // Extras are copied as raw bytes, so their formats do not matter as long as they fill
            // whole 4-byte words.
            std::memcpy(destination, extras, 4 * Words);
            destination += 4 * Words;
        }
        if constexpr (Group == 2)
        {
            const VertexFloat4 tangent = VertexFloat4Load3(reinterpret_cast<const float*>(tangents));
            VertexFloat4Store3(reinterpret_cast<float*>(destination), TransformSkinDirection(n, tangent));
            // The tangent's w is copied from the source, not transformed.
            std::memcpy(destination + 12, tangents + 12, 4);
            destination += 16;
        }
    }
}

// Source vertices are 20 bytes: a position and 8 bytes that are copied unchanged. Output vertices
// are 24 bytes for Kind 0, 36 with a normal for Kind 1 and 52 with a normal and a tangent for Kind
// 2.
template <int Kind>
void TransformSpriteVerticesKernel(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                                   uint8_t* destination, uint32_t color)
{
    const SkinColumns m = LoadSkinColumns(matrix);
    // Four floats, because the store below writes a whole register; 12 bytes of it are copied into
    // a vertex.
    float normal[4];
    float tangent[4];
    // The normal is the direction (0, 0, -1) put through the matrix, which is its third column
    // negated. It is the same for the whole call and keeps the matrix's scale.
    VertexFloat4Store(normal, VertexFloat4Splat(0.0f) - m.c2);
    const float* c0 = matrix.GetPtr();
    tangent[0] = c0[0];
    tangent[1] = c0[1];
    tangent[2] = c0[2];
    // The tangent is the vector (1, 0, 0, -1) put through the matrix, with the last column used
    // for w alone. For a matrix whose bottom row is 0 0 0 1 this gives w = 0 - 1 = -1.
    tangent[3] = c0[3] - c0[15];
    for (; source < sourceEnd; source += 20)
    {
        const VertexFloat4 position = VertexFloat4Load3(reinterpret_cast<const float*>(source));
        VertexFloat4Store3(reinterpret_cast<float*>(destination), TransformSkinDirection(m, position) + m.c3);
        destination += 12;
        if constexpr (Kind >= 1)
        {
            std::memcpy(destination, normal, 12);
            destination += 12;
        }
        // The caller's colour goes into each vertex unchanged, directly before the 8 copied bytes.
        std::memcpy(destination, &color, 4);
        std::memcpy(destination + 4, source + 12, 8);
        destination += 12;
        if constexpr (Kind == 2)
        {
            std::memcpy(destination, tangent, 16);
            destination += 16;
        }
    }
}
} // namespace

// In these entry points the digit is the number of bones, and the letters give the fields: P is a
// 12-byte vertex, PN one of 24 and PNT one of 40. The one-bone versions read a 4-byte index per
// vertex.
void SkinKernel1P(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<1, false, false>(m, s, e, i, d);
}
void SkinKernel1PN(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<1, true, false>(m, s, e, i, d);
}
void SkinKernel1PNT(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<1, true, true>(m, s, e, i, d);
}
// The two-bone versions step through BoneInfluence2 records, one per vertex.
void SkinKernel2P(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<2, false, false>(m, s, e, i, d);
}
void SkinKernel2PN(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<2, true, false>(m, s, e, i, d);
}
void SkinKernel2PNT(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<2, true, true>(m, s, e, i, d);
}
// The four-bone versions step through BoneInfluence records and apply all four weights, including
// those that are zero.
void SkinKernel4P(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<4, false, false>(m, s, e, i, d);
}
void SkinKernel4PN(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<4, true, false>(m, s, e, i, d);
}
void SkinKernel4PNT(const Matrix4x4f* m, const void* s, const void* e, const void* i, void* d)
{
    SkinVerticesDispatch<4, true, true>(m, s, e, i, d);
}

// One row holds the kernels of a group for 0 to 5 copied words. Its length has to stay equal to
// kTransformKernelMaxWords + 1, or the rows behind it shift in the table.
#define VORNA_TRANSFORM_KERNEL_ROW(GROUP)                                                                    \
    &TransformVerticesKernel<GROUP, 0>, &TransformVerticesKernel<GROUP, 1>,                                  \
        &TransformVerticesKernel<GROUP, 2>, &TransformVerticesKernel<GROUP, 3>,                              \
        &TransformVerticesKernel<GROUP, 4>, &TransformVerticesKernel<GROUP, 5>
// The entry for a group and a word count is group x (kTransformKernelMaxWords + 1) + words: group
// 2 with 3 words is 2 x 6 + 3 = 15.
const TransformKernel kTransformKernels[kTransformKernelGroups * (kTransformKernelMaxWords + 1)] = {
    VORNA_TRANSFORM_KERNEL_ROW(0), VORNA_TRANSFORM_KERNEL_ROW(1), VORNA_TRANSFORM_KERNEL_ROW(2)};
#undef VORNA_TRANSFORM_KERNEL_ROW

void TransformSpriteKernelP(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                            uint8_t* destination, uint32_t color)
{
    TransformSpriteVerticesKernel<0>(source, sourceEnd, matrix, destination, color);
}

void TransformSpriteKernelPN(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                             uint8_t* destination, uint32_t color)
{
    TransformSpriteVerticesKernel<1>(source, sourceEnd, matrix, destination, color);
}

void TransformSpriteKernelPNT(const uint8_t* source, const uint8_t* sourceEnd, const Matrix4x4f& matrix,
                              uint8_t* destination, uint32_t color)
{
    TransformSpriteVerticesKernel<2>(source, sourceEnd, matrix, destination, color);
}

// Adds up face normals per vertex index, so vertices that share a position but not an index keep
// separate normals. Positions and normals may be interleaved in one stream, but must not be the
// same channel, because the normals are cleared first.
void RecalculateNormalsKernel(const StrideIterator<Vector3f>& positions, uint32_t vertexCount,
                              const int* triangles, size_t indexCount,
                              const StrideIterator<Vector3f>& normals)
{
    for (uint32_t v = 0; v < vertexCount; ++v)
        normals[v] = Vector3f::zero;
    // Leftover indices that do not form a triangle are ignored: with 8 indices the loop stops
    // after two triangles.
    for (size_t t = 0; t + 3 <= indexCount; t += 3)
    {
        const uint32_t a = (uint32_t)triangles[t], b = (uint32_t)triangles[t + 1],
                       c = (uint32_t)triangles[t + 2];
        // The casts turn a negative index into a very large one, so this one comparison also drops
        // triangles with negative indices.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        // Not normalised: larger triangles weigh more.
        const Vector3f n = Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        Vector3f& n = normals[v];
        const float s = n.x * n.x + n.y * n.y + n.z * n.z;
        // A vertex that no triangle uses, or whose face normals cancel out, keeps a zero normal;
        // dividing by its length would give infinities or NaNs.
        if (s != 0.0f)
            n *= 1.0f / std::sqrt(s);
    }
}
