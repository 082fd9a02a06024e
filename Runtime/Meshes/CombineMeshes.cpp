/*
 * Builds one mesh out of many inputs: the inputs are checked, vertices are gathered, index lists
 * are shifted to match, and then bounds and vertex format are refreshed. The passes that keep a
 * running vertex offset walk the inputs in the same order and skip the ones IsValidCombineInput
 * rejects, which keeps indices in step with vertices. An input contributes its whole vertex set
 * even though just one of its submeshes supplies triangles. Refusals come before the destination
 * is cleared, so a refused call leaves it as it was.
 */
#include "Runtime/Meshes/CombineMeshes.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ArrayTransforms.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/ScratchArray.h"
#include "Runtime/Meshes/VertexChannelAccess.h"

#include <cmath>
#include <string>

namespace
{
bool IsValidCombineInput(const CombineInstanceRecord& input)
{
    // The vertex and index passes must share this test; if one accepted an input the other
    // skipped, later offsets would drift apart. The negative check precedes the cast, which would
    // turn -1 into a huge index.
    return input.mesh != nullptr && input.mesh->GetVertexData().GetDataPtr() != nullptr &&
           input.subMeshIndex >= 0 && (uint32_t)input.subMeshIndex < input.mesh->GetSubMeshCount();
}

bool HasIdentityLightmapScaleOffset(const CombineInstanceRecord& input)
{
    // The comparison is exact: x and y are scales, z and w are offsets, so (1, 1, 0, 0) changes
    // nothing.
    const Vector4f& so = input.lightmapScaleOffset;
    return so.x == 1.0f && so.y == 1.0f && so.z == 0.0f && so.w == 0.0f;
}

bool CombineInputHasChannel(const CombineInstanceRecord& input, int channel)
{
    return input.mesh->GetVertexData().HasChannel(channel);
}

float CombineDeterminant3x3(const Matrix4x4f& m)
{
    // Expansion along the first row of the upper 3x3, so translation plays no part. A negative
    // result means the transform mirrors: scaling by (-1, 1, 1) gives -1.
    return m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
           m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
           m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
}

// The matrix normals and tangents go through, and whether they need renormalising after it.
struct CombineNormalMatrix
{
    Matrix4x4f matrix;
    bool renormalize;
};

CombineNormalMatrix MakeCombineNormalMatrix(const Matrix4x4f& transform)
{
    CombineNormalMatrix result{transform, false};
    float scale = 1.0f;
    const int kind = ClassifyMatrixScale(transform, scale, 0.00001f);
    // Kind 2 takes the inverse transpose, which keeps normals perpendicular to surfaces under
    // uneven scale. Lengths change on the way: scale (2, 1, 1) turns the direction (1, 1, 0) into
    // (0.5, 1, 0), hence the renormalising.
    if (kind == 2)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(transform, inverse);
        TransposeMatrix4x4(&inverse, &result.matrix);
        result.renormalize = true;
    }
    else
    {
        // For kind 1 the scale is divided out once in the matrix, for example times 0.25 for a
        // scale of 4, which spares a square root per vertex.
        const float inverseScale = kind == 1 ? 1.0f / scale : 1.0f;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                result.matrix.Get(r, c) = transform.Get(r, c) * inverseScale;
    }
    return result;
}

void TransformCombineDirection(const CombineNormalMatrix& m, float* xyz)
{
    Vector3f v = m.matrix.MultiplyVector3(Vector3f(xyz[0], xyz[1], xyz[2]));
    if (m.renormalize)
    {
        // A zero vector stays zero instead of being divided by its length.
        const float length = Magnitude(v);
        if (length > 0.0f)
            v = v / length;
    }
    // Three floats are written back, so the w of a four-float tangent keeps its value.
    xyz[0] = v.x;
    xyz[1] = v.y;
    xyz[2] = v.z;
}

void CombineMeshVertices(const std::vector<CombineInstanceRecord>& inputs, const std::string& name,
                         Mesh& destination, bool useMatrices)
{
    uint32_t vertexCount = 0;
    // Positions are present whatever the inputs hold. The other channels are the union over the
    // inputs: if one input has normals, the result has normals for all its vertices.
    uint32_t channels = 1u << kShaderChannelVertex;
    bool needSkin = false;
    size_t bindposeCount = 0;
    for (const CombineInstanceRecord& input : inputs)
    {
        if (!IsValidCombineInput(input))
            continue;
        vertexCount += input.mesh->GetVertexCount();
        for (int c :
             {kShaderChannelNormal, kShaderChannelTangent, kShaderChannelTexCoord0, kShaderChannelColor})
            if (CombineInputHasChannel(input, c))
                channels |= 1u << c;
        // A lightmap scale and offset has to be baked into the second UV set, so it forces that
        // channel even where the input lacks it.
        if (CombineInputHasChannel(input, kShaderChannelTexCoord1) || !HasIdentityLightmapScaleOffset(input))
            channels |= 1u << kShaderChannelTexCoord1;
        if (!input.mesh->GetSkin().empty() && !input.mesh->GetBindposes().empty())
            needSkin = true;
        // Counted for unskinned inputs too, because the copy below advances its bind-pose offset
        // for every valid input.
        bindposeCount += input.mesh->GetBindposes().size();
    }

    destination.Clear(true);
    destination.ResizeVertices(vertexCount, channels, destination.GetStreamsLayout(),
                               destination.GetChannelsLayout());
    destination.SetName(name.c_str());
    // Input colours are copied as stored; the destination's then count as the device's order.
    const GfxDevice* device = PeekGfxDevice();
    destination.SetColorsInDeviceOrder(device != nullptr && device->GetGraphicsCaps().vertexColorsBGRA);
    if (needSkin)
    {
        // Vertices of inputs without usable skin data keep this zero influence. Clearing before
        // the resize makes every element take the fill value, not just newly added ones.
        BoneInfluence zero = {};
        destination.GetSkinForWriting().clear();
        destination.GetSkinForWriting().resize(vertexCount, zero);
        destination.GetBindposesForWriting().resize(bindposeCount);
        destination.GetBoneNameHashesForWriting().clear();
        destination.GetBoneNameHashesForWriting().resize(bindposeCount, 0u);
    }

    const bool directions = (channels & ((1u << kShaderChannelNormal) | (1u << kShaderChannelTangent))) != 0;
    // Built once per input, not per vertex, and indexed like inputs, rejected ones included, so
    // that the adjust callbacks can use the input's index directly. Left empty if the result has
    // neither normals nor tangents.
    ScratchArray<CombineNormalMatrix, 31> normalMatrices(directions ? inputs.size() : 0);
    for (size_t i = 0; directions && i < inputs.size(); ++i)
        normalMatrices[i] = MakeCombineNormalMatrix(inputs[i].transform);

    // Gathered as floats per channel, whatever the inputs store, then written once.
    VertexData& out = destination.GetVertexDataForWriting();
    // Gathers one channel from all valid inputs into a float array and writes it in one go. Values
    // that were read go through adjust; fallback values do not, so a missing normal stays (0, 1,
    // 0) whatever the input's transform.
    auto combineChannel = [&](int channel, int components, const float* fallback, auto&& adjust)
    {
        if ((channels & (1u << channel)) == 0)
            return;
        std::vector<float> values((size_t)vertexCount * components);
        uint32_t offset = 0;
        for (size_t i = 0; i < inputs.size(); ++i)
        {
            const CombineInstanceRecord& input = inputs[i];
            if (!IsValidCombineInput(input))
                continue;
            const uint32_t count = input.mesh->GetVertexCount();
            float* target = values.data() + (size_t)offset * components;
            // An input without a second UV set lends its first one, to which the lightmap scale
            // and offset is then applied.
            int from = channel;
            if (channel == kShaderChannelTexCoord1 && !CombineInputHasChannel(input, kShaderChannelTexCoord1))
                from = kShaderChannelTexCoord0;
            // A channel that exists but cannot be read as floats gets the fallback as well.
            if (!CombineInputHasChannel(input, from) ||
                !ReadVertexChannel(input.mesh->GetVertexData(), from, components, target))
                for (uint32_t v = 0; v < count; ++v)
                    std::copy(fallback, fallback + components, target + (size_t)v * components);
            else
                for (uint32_t v = 0; v < count; ++v)
                    adjust(i, target + (size_t)v * components);
            // Advances for fallback inputs too, as their vertices still take up room in the
            // result.
            offset += count;
        }
        WriteVertexChannel(out, channel, components, values.data());
    };

    const float kNoPosition[3] = {0, 0, 0};
    combineChannel(kShaderChannelVertex, 3, kNoPosition,
                   [&](size_t i, float* p)
                   {
                       // One point at a time, in place; the stride of 12 bytes is three floats.
                       if (useMatrices)
                           TransformPointArrayStrided(inputs[i].transform, p, 12, p, 12, 1);
                   });
    const float kNoNormal[3] = {0, 1, 0};
    combineChannel(kShaderChannelNormal, 3, kNoNormal,
                   [&](size_t i, float* n)
                   {
                       if (useMatrices)
                           TransformCombineDirection(normalMatrices[i], n);
                   });
    // The fallback w of 1 gives a complete tangent, since the adjust step does not touch w.
    const float kNoTangent[4] = {1, 0, 0, 1};
    combineChannel(kShaderChannelTangent, 4, kNoTangent,
                   [&](size_t i, float* t)
                   {
                       if (useMatrices)
                           TransformCombineDirection(normalMatrices[i], t);
                   });
    const float kNoUV[2] = {0, 0};
    combineChannel(kShaderChannelTexCoord0, 2, kNoUV, [](size_t, float*) {});
    combineChannel(kShaderChannelTexCoord1, 2, kNoUV,
                   [&](size_t i, float* uv)
                   {
                       // With (0.5, 0.5, 0.25, 0), the UV (1, 1) becomes (0.75, 0.5).
                       const Vector4f& so = inputs[i].lightmapScaleOffset;
                       if (!HasIdentityLightmapScaleOffset(inputs[i]))
                       {
                           uv[0] = uv[0] * so.x + so.z;
                           uv[1] = uv[1] * so.y + so.w;
                       }
                   });
    // Colours skip the float path and are copied as four bytes.
    if ((channels & (1u << kShaderChannelColor)) != 0)
    {
        StrideIterator<ColorRGBA32> target = out.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        uint32_t offset = 0;
        for (const CombineInstanceRecord& input : inputs)
        {
            if (!IsValidCombineInput(input))
                continue;
            const uint32_t count = input.mesh->GetVertexCount();
            StrideIterator<ColorRGBA32> source =
                input.mesh->GetVertexData().MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
            // Colours stored in another format are not converted; such inputs get white, as do
            // inputs without colours. The source iterator is not read when it is null.
            const bool bytes =
                !source.IsNull() &&
                input.mesh->GetVertexData().GetChannel(kShaderChannelColor).format == kChannelFormatColor;
            for (uint32_t v = 0; v < count; ++v)
                target[offset + v] = bytes ? source[v] : ColorRGBA32(255, 255, 255, 255);
            offset += count;
        }
    }

    if (needSkin)
    {
        BoneInfluence* skin = destination.GetSkinForWriting().data();
        Matrix4x4f* bindposes = destination.GetBindposesForWriting().data();
        uint32_t* hashes = destination.GetBoneNameHashesForWriting().data();
        uint32_t offset = 0;
        int bindposeOffset = 0;
        for (const CombineInstanceRecord& input : inputs)
        {
            if (!IsValidCombineInput(input))
                continue;
            const Mesh& mesh = *input.mesh;
            const uint32_t count = mesh.GetVertexCount();
            // Influences are taken only when there is one per vertex; otherwise this input's range
            // keeps the zero influence.
            if (mesh.GetSkin().size() == count)
                for (uint32_t v = 0; v < count; ++v)
                {
                    // Bone indices are relative to the input's own bind poses, so they shift by
                    // the poses already placed: after an input with 20 poses, bone 3 becomes 23.
                    // The change is made on a copy, leaving the input mesh as it was.
                    BoneInfluence influence = mesh.GetSkin()[v];
                    for (int& bone : influence.boneIndex)
                        bone += bindposeOffset;
                    skin[offset + v] = influence;
                }
            const size_t poses = mesh.GetBindposes().size();
            std::copy(mesh.GetBindposes().begin(), mesh.GetBindposes().end(), bindposes + bindposeOffset);
            // Without exactly one hash per bind pose, this input's hashes stay 0.
            if (mesh.GetBoneNameHashes().size() == poses)
                std::copy(mesh.GetBoneNameHashes().begin(), mesh.GetBoneNameHashes().end(),
                          hashes + bindposeOffset);
            // Both offsets advance even for an input without skin, matching how the arrays were
            // sized above.
            bindposeOffset += (int)poses;
            offset += count;
        }
    }
    // The root bone of the first input that has a mesh.
    for (const CombineInstanceRecord& input : inputs)
        if (input.mesh != nullptr)
        {
            destination.SetRootBoneNameHash(input.mesh->GetRootBoneNameHash());
            break;
        }
}

// One input's triangles (triangles: scratch), offset to where its vertices start in the
// combined mesh.
void CopyInstanceIndices(const CombineInstanceRecord& input, uint32_t vertexOffset,
                         std::vector<int>& triangles, std::vector<uint16_t>& list)
{
    // The indices come back relative to the input's own vertices: with an offset of 100, the
    // triangle 0, 1, 2 becomes 100, 101, 102. CombineMeshes has already limited the vertex total
    // so that shifted indices fit 16 bits. Reversing the whole list flips every winding and also
    // the triangle order: 0 1 2 3 4 5 becomes 5 4 3 2 1 0.
    input.mesh->GetTriangles(triangles, (uint32_t)input.subMeshIndex);
    list.resize(triangles.size());
    for (size_t k = 0; k < triangles.size(); ++k)
        list[k] = (uint16_t)(triangles[k] + (int)vertexOffset);
    // A mirroring transform flips every triangle's winding back.
    if (CombineDeterminant3x3(input.transform) < 0.0f)
        std::reverse(list.begin(), list.end());
}

void CombineMeshIndices(const std::vector<CombineInstanceRecord>& inputs, Mesh& destination,
                        bool mergeSubMeshes)
{
    // One list per input; a rejected input keeps an empty one, so list positions still equal input
    // positions.
    std::vector<std::vector<uint16_t>> lists(inputs.size());
    uint32_t vertexOffset = 0;
    std::vector<int> triangles;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const CombineInstanceRecord& input = inputs[i];
        if (!IsValidCombineInput(input))
            continue;
        CopyInstanceIndices(input, vertexOffset, triangles, lists[i]);
        // Advances by the full vertex count, not by the vertices the submesh uses, because the
        // vertex pass copied them all.
        vertexOffset += input.mesh->GetVertexCount();
    }
    if (mergeSubMeshes)
    {
        std::vector<uint16_t> merged;
        for (const std::vector<uint16_t>& list : lists)
            merged.insert(merged.end(), list.begin(), list.end());
        destination.SetSubMeshCount(1);
        destination.SetIndicesComplex(0, merged.data(), (uint32_t)merged.size(), kMeshTopologyTriangles,
                                      kMeshIndices16Bit);
        return;
    }
    // Submesh i belongs to input i. Rejected inputs still take up a submesh, which is given no
    // indices, so the numbering does not shift.
    destination.SetSubMeshCount((uint32_t)inputs.size());
    for (size_t i = 0; i < lists.size(); ++i)
        if (!lists[i].empty())
            destination.SetIndicesComplex((uint32_t)i, lists[i].data(), (uint32_t)lists[i].size(),
                                          kMeshTopologyTriangles, kMeshIndices16Bit);
}
} // namespace

void CombineMeshes(const std::vector<CombineInstanceRecord>& inputs, Mesh& destination, bool mergeSubMeshes,
                   bool useMatrices)
{
    if (!destination.CanAccessFromScript())
    {
        ErrorString(
            FormatString("Cannot combine into mesh that does not allow access: %s", destination.GetName()));
        return;
    }
    // Summed in 64 bits so that a very large total cannot wrap and slip under the limit.
    uint64_t vertexCount = 0;
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const CombineInstanceRecord& input = inputs[i];
        if (input.mesh == nullptr)
        {
            WarningString(FormatString("Combine mesh instance %zu is null.", i));
            continue;
        }
        // A bad submesh index draws a warning and the input is skipped later by
        // IsValidCombineInput, while an inaccessible mesh below stops the whole combine.
        if (input.subMeshIndex < 0 || (uint32_t)input.subMeshIndex >= input.mesh->GetSubMeshCount())
            WarningString(FormatString("Submesh index %d is invalid for mesh %s.", input.subMeshIndex,
                                       input.mesh->GetName()));
        if (!input.mesh->CanAccessFromScript())
        {
            ErrorString(
                FormatString("Cannot combine mesh that does not allow access: %s", input.mesh->GetName()));
            return;
        }
        // The destination is cleared before the inputs are read, so it would lose its own vertices
        // as an input.
        if (input.mesh == &destination)
        {
            ErrorString(
                FormatString("Cannot combine into a mesh that is also in the CombineInstances input: %s",
                             destination.GetName()));
            return;
        }
        if (IsValidCombineInput(input))
            vertexCount += input.mesh->GetVertexCount();
    }
    // Only inputs that will be copied are counted; a total equal to the limit is accepted.
    if (vertexCount > Mesh::kMaxVertexCount)
    {
        ErrorString(FormatString(
            "Cannot combine meshes into %s: the result would have %llu vertices, more than 65535.",
            destination.GetName(), (unsigned long long)vertexCount));
        return;
    }
    // Copied out before the destination is cleared, then set again by CombineMeshVertices.
    const std::string name = destination.GetName();
    CombineMeshVertices(inputs, name, destination, useMatrices);
    // Runs after the vertices, since the indices point into them; the bounds come last as they
    // depend on the finished mesh.
    CombineMeshIndices(inputs, destination, mergeSubMeshes);
    destination.RecalculateBounds();
    destination.UpdateVertexFormat();
}
