/*
 * Runs one skinning record from its source vertices to its destination. DeformSkinnedMesh chooses
 * the path: a plain copy without bones and blend shapes, otherwise blend shapes into a temporary
 * buffer and bone matrices after them. The vector kernels are tried first; when they refuse a
 * layout, before writing anything, the scalar templates take over. Skin and the job function both
 * lead into DeformSkinnedMesh. Allocate has to run before the matrices and blend weights are
 * filled in, and Release ends the life of that block.
 */
#include "Runtime/Meshes/Skinning.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Meshes/BlendShapes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexKernels.h"

#include <algorithm>
#include <cstring>

namespace
{
// The blended upper 3x4 of the vertex's matrices, element by element in column-major order.
template <int Bones>
inline void BlendScalarSkinMatrix(const Matrix4x4f* matrices, const uint8_t* influence, float a[16])
{
    // Bone indices are used as they are, so each must name an entry of matrices. Weights are not
    // normalised here: a sum other than 1 scales the result.
    if constexpr (Bones == 1)
    {
        // With one bone the influence is a bare 32-bit index without a weight.
        const float* m = matrices[*reinterpret_cast<const int32_t*>(influence)].GetPtr();
        for (int e = 0; e < 16; ++e)
            a[e] = m[e];
    }
    else if constexpr (Bones == 2)
    {
        const BoneInfluence2& b = *reinterpret_cast<const BoneInfluence2*>(influence);
        const float* m0 = matrices[b.boneIndex[0]].GetPtr();
        const float* m1 = matrices[b.boneIndex[1]].GetPtr();
        // Weights 0.75 and 0.25 on matrices that move x by 4 and 8 give a move of 3 + 2 = 5.
        for (int e = 0; e < 16; ++e)
            a[e] = m0[e] * b.weight[0] + m1[e] * b.weight[1];
    }
    else
    {
        const BoneInfluence& b = *reinterpret_cast<const BoneInfluence*>(influence);
        const float* m0 = matrices[b.boneIndex[0]].GetPtr();
        const float* m1 = matrices[b.boneIndex[1]].GetPtr();
        const float* m2 = matrices[b.boneIndex[2]].GetPtr();
        const float* m3 = matrices[b.boneIndex[3]].GetPtr();
        for (int e = 0; e < 16; ++e)
            a[e] = m0[e] * b.weight[0] + m1[e] * b.weight[1] + m2[e] * b.weight[2] + m3[e] * b.weight[3];
    }
}

// Without point the translation in a[12..14] is left out, as normals and tangents are directions.
// The result is not renormalised.
inline void TransformScalarSkinVector(const float a[16], const float* in, float* out, bool point)
{
    // Collected in a local first, so that in and out may be the same memory.
    float result[3];
    for (int r = 0; r < 3; ++r)
    {
        result[r] = a[r] * in[0] + a[4 + r] * in[1] + a[8 + r] * in[2];
        if (point)
            result[r] = result[r] + a[12 + r];
    }
    std::memcpy(out, result, sizeof(result));
}

// Bone count and channels are template arguments, so the vertex loop has no run-time branch on
// them. Only position, normal and tangent are written; other bytes of a destination vertex keep
// their content.
template <int Bones, bool Normals, bool Tangents> void SkinVerticesScalarRoutine(const SkinMeshRecord& record)
{
    // The influence stream is packed, so its step follows from the bone count and not from a
    // stride in the record.
    constexpr size_t kInfluenceSize =
        Bones == 1 ? 4 : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    const uint8_t* in = static_cast<const uint8_t*>(record.source);
    uint8_t* out = static_cast<uint8_t*>(record.destination);
    const uint8_t* influence = static_cast<const uint8_t*>(record.influences);
    for (int v = 0; v < record.vertexCount;
         ++v, in += record.sourceStride, out += record.destinationStride, influence += kInfluenceSize)
    {
        float a[16];
        BlendScalarSkinMatrix<Bones>(record.matrices, influence, a);
        float value[3];
        std::memcpy(value, in, sizeof(value));
        TransformScalarSkinVector(a, value, reinterpret_cast<float*>(out), true);
        if constexpr (Normals)
        {
            std::memcpy(value, in + record.normalOffset, sizeof(value));
            TransformScalarSkinVector(a, value, reinterpret_cast<float*>(out + record.normalOffset), false);
        }
        if constexpr (Tangents)
        {
            std::memcpy(value, in + record.tangentOffset, sizeof(value));
            TransformScalarSkinVector(a, value, reinterpret_cast<float*>(out + record.tangentOffset), false);
            // The tangent's fourth component is not part of the direction and is copied bit for
            // bit.
            std::memcpy(out + record.tangentOffset + 12, in + record.tangentOffset + 12, 4);
        }
    }
}

// Gives 12, 24 or 40 for the layouts the kernels accept. Tangents alone would give 28, but the
// caller has already refused that pair.
int GetPackedSkinStride(bool normals, bool tangents)
{
    return 12 + (normals ? 12 : 0) + (tangents ? 16 : 0);
}
} // namespace

void SkinVerticesScalar1P(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<1, false, false>(r);
}
void SkinVerticesScalar1PN(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<1, true, false>(r);
}
void SkinVerticesScalar1PNT(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<1, true, true>(r);
}
void SkinVerticesScalar2P(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<2, false, false>(r);
}
void SkinVerticesScalar2PN(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<2, true, false>(r);
}
void SkinVerticesScalar2PNT(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<2, true, true>(r);
}
void SkinVerticesScalar4P(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<4, false, false>(r);
}
void SkinVerticesScalar4PN(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<4, true, false>(r);
}
void SkinVerticesScalar4PNT(const SkinMeshRecord& r)
{
    SkinVerticesScalarRoutine<4, true, true>(r);
}

// Sizes the block from boneCount and blendCount, so both must be set before the call; a negative
// count is taken as 0.
void SkinMeshRecord::Allocate()
{
    // A second call without Release would lose the pointer to the first block.
    Assert(storage == nullptr);
    const size_t size =
        (size_t)std::max(boneCount, 0) * sizeof(Matrix4x4f) + (size_t)std::max(blendCount, 0) * 4;
    matrices = nullptr;
    blendWeights = nullptr;
    if (size == 0)
        return;
    storage = AllocateWithLabel(size, 64, MemoryLabel::Skinning);
    if (boneCount > 0)
        matrices = static_cast<Matrix4x4f*>(storage);
    // The weights start right after the matrices, 64 bytes each: 3 bones and 2 weights take 200
    // bytes, with the weights at byte 192.
    if (blendCount > 0)
        blendWeights =
            reinterpret_cast<float*>(static_cast<uint8_t*>(storage) + (size_t)std::max(boneCount, 0) * 64);
}

// The two views point into the block, so they are cleared with it. Afterwards Allocate may be
// called again.
void SkinMeshRecord::Release()
{
    FreeWithLabel(storage, MemoryLabel::Skinning);
    storage = nullptr;
    matrices = nullptr;
    blendWeights = nullptr;
}

// Works on a copy because the method is const and the target is known only now. The copy shares
// matrices, weights and influences with this record, which must stay alive until the call returns.
void SkinMeshRecord::Skin(void* target, unsigned stride, unsigned count) const
{
    SkinMeshRecord job = *this;
    job.storage = nullptr; // the copy owns nothing
    job.destination = target;
    job.destinationStride = (int)stride;
    // The smaller count wins, so neither the source nor the target is overrun.
    job.vertexCount = std::min(vertexCount, (int)count);
    DeformSkinnedMesh(job);
}

// A false result tells the caller to use the scalar path; true means the record is finished, even
// if there was nothing to do.
bool SkinVerticesVector(const SkinMeshRecord& record)
{
    if (record.skinTangents && !record.skinNormals)
        return false;
    const int stride = GetPackedSkinStride(record.skinNormals, record.skinTangents);
    // The kernels receive no stride or offsets, so any gap or other order in the vertex has to be
    // refused here.
    if (record.sourceStride != stride || record.destinationStride != stride ||
        (record.skinNormals && record.normalOffset != 12) ||
        (record.skinTangents && record.tangentOffset != 24))
        return false;
    static const SkinKernel kSkinKernels[3][3] = {{&SkinKernel1P, &SkinKernel1PN, &SkinKernel1PNT},
                                                  {&SkinKernel2P, &SkinKernel2PN, &SkinKernel2PNT},
                                                  {&SkinKernel4P, &SkinKernel4PN, &SkinKernel4PNT}};
    const int row = record.bonesPerVertex == 1   ? 0
                    : record.bonesPerVertex == 2 ? 1
                    : record.bonesPerVertex == 4 ? 2
                                                 : -1;
    // True and not false, because the scalar path would find nothing to do either.
    if (row < 0 || record.vertexCount <= 0)
        return true; // nothing to skin
    const int column = record.skinTangents ? 2 : (record.skinNormals ? 1 : 0);
    const uint8_t* source = static_cast<const uint8_t*>(record.source);
    // The kernel's first vertices wait on these lines otherwise: the matrices it gathers from
    // (up to 4 KB) and the vertices after the first (up to 512 bytes).
    const size_t matrixBytes = std::min<size_t>((size_t)std::max(record.boneCount, 0) * 64, 4096);
    // 100 matrices are 6400 bytes, capped to 4096, so 64 lines are requested.
    for (size_t b = 0; b < matrixBytes; b += 64)
        __builtin_prefetch(reinterpret_cast<const uint8_t*>(record.matrices) + b);
    // Counting vertexCount - 1 keeps the range inside the source: 5 vertices of 40 bytes give 160
    // bytes, or three requests.
    const size_t sourceBytes = std::min<size_t>((size_t)stride * (size_t)(record.vertexCount - 1), 512);
    for (size_t b = 0; b < sourceBytes; b += 64)
        __builtin_prefetch(source + stride + b);
    // The kernel gets the end of the source instead of a count, so the end must lie a whole number
    // of strides after the start.
    kSkinKernels[row][column](record.matrices, source, source + (size_t)stride * record.vertexCount,
                              record.influences, record.destination);
    return true;
}

void SkinVerticesScalar(const SkinMeshRecord& record)
{
    const int column = record.skinNormals && record.skinTangents ? 2 : (record.skinNormals ? 1 : 0);
    typedef void (*ScalarSkinRoutine)(const SkinMeshRecord&);
    static const ScalarSkinRoutine kScalarSkinRoutines[3][3] = {
        {&SkinVerticesScalar1P, &SkinVerticesScalar1PN, &SkinVerticesScalar1PNT},
        {&SkinVerticesScalar2P, &SkinVerticesScalar2PN, &SkinVerticesScalar2PNT},
        {&SkinVerticesScalar4P, &SkinVerticesScalar4PN, &SkinVerticesScalar4PNT}};
    const int row = record.bonesPerVertex == 1   ? 0
                    : record.bonesPerVertex == 2 ? 1
                    : record.bonesPerVertex == 4 ? 2
                                                 : -1;
    // Other bone counts leave the destination untouched.
    if (row >= 0)
        kScalarSkinRoutines[row][column](record);
}

void DeformSkinnedMesh(const SkinMeshRecord& record)
{
    const size_t bytes = (size_t)std::max(record.sourceStride, 0) * (size_t)std::max(record.vertexCount, 0);
    Assert(record.sourceStride == record.destinationStride);
    // With no bones and no blend shapes the vertices pass through unchanged, including bytes
    // outside the three channels.
    if (record.boneCount == 0 && record.blendCount == 0)
    {
        // memcpy must not get null pointers even for 0 bytes, and an empty record may hold them.
        if (bytes != 0)
            std::memcpy(record.destination, record.source, bytes);
        return;
    }
    if (record.blendCount > 0)
    {
        // The 16 extra bytes keep the request above zero when there are no vertices.
        void* scratch = AllocateWithLabel(bytes + 16, 16, MemoryLabel::TempAlloc);
        ApplyBlendShapes(record, scratch);
        if (record.boneCount > 0)
        {
            // The second stage reads the blended vertices from scratch with the same stride and
            // offsets, so only the source changes. The copy does not take over the storage.
            SkinMeshRecord blended = record;
            blended.storage = nullptr;
            blended.source = scratch;
            if (!SkinVerticesVector(blended))
                SkinVerticesScalar(blended);
        }
        else if (bytes != 0)
            std::memcpy(record.destination, scratch, bytes);
        // Freed only here, after the bones or the copy have read it.
        FreeWithLabel(scratch, MemoryLabel::TempAlloc);
        return;
    }
    if (!SkinVerticesVector(record))
        SkinVerticesScalar(record);
}

// The pointer must have been made from a SkinMeshRecord, not from its base class, as the cast from
// void* adjusts nothing. The record has to live until the job ends.
int DeformSkinnedMeshJob(void* record)
{
    DeformSkinnedMesh(*static_cast<const SkinMeshRecord*>(record));
    return 0;
}
